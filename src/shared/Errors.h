#pragma once
// The one archive-error reporter and the error log of the company and year.

#include <QString>

// Operation numbers passed to ReportArchiveError.
enum ArchiveOperation : qint16 {
    OpCreate = 1,
    OpOpen = 2,
    OpClose = 3,
    OpWrite = 4,
    OpRead = 5,
    OpDelete = 6,
    OpKill = 7,
};

// Turns a non-zero IsamStatus into a beep, the operator's messages and a log
// entry; never stops the caller.  Leaves IsamStatus as it found it.
void ReportArchiveError(int operation, int archiveNumber, int position);

// Reports `status` (when not 0) as ReportArchiveError reports IsamStatus,
// for the archive numbered `number`; answers the status and leaves IsamStatus
// as it was.
qint16 ReportStatus(qint16 status, int operation, int number, int position);

// Appends PendingLogText as one entry of the error log; failures are ignored.
void AppendErrorLog();

QString OperationName(int operation);
QString ArchiveDisplayName(int archiveNumber);
// The error log file of the current company and year.
QString ErrorLogPath();
