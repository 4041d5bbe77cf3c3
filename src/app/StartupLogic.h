#pragma once
// The logic of the program's start and exit, apart from the main window that
// shows them: the data directory made ready, the parameters read (and given
// their defaults on a first start), the print settings copied from them, the
// printer's fonts checked, the backup reminder and the file `www` written at
// the exit.

#include <QString>
#include <QStringList>

namespace app {

// Creates "Temp", "Immagini", "ImmaginiModuli", "ImmaginiArticoli" and
// "Spesometro" under the data directory; a folder that cannot be made is
// passed over.  One that is a symbolic link is left as it is and the
// operator is told (nothing is written through it).
void CreateWorkFolders();

// When the data folder's file system keeps locks to each computer (see
// vmx::FolderLockSharing), tells the operator that the folder must be used
// from one workstation at a time, and writes it to the error log.
void WarnIfDataFolderDropsLocks(const QString& mountInfoFile = QStringLiteral("/proc/self/mountinfo"));

// True when `dir` holds no company's year archives: a fresh installation,
// whose company register may be made empty.
bool HoldsNoCompany(const QString& dir);

// A data directory that exists receives the installation archives of
// `installFolder` it lacks, and a fresh one (no company yet) a company
// register with the trial company and its archives for the current year,
// fitted out with its revenue account and print layouts (TrialCompany.h).
// What could not be installed is said in a message.  Then what a killed
// creation left is cleared, and the operator is told when the folder's file
// system does not keep locks between computers.
void PrepareDataDirectory(const QString& installFolder);

// Reads the parameters record into G.param.rb; a record not there, or never
// saved, receives the first start's defaults and is stored.  After any other
// failure the record on disk is left alone.
void ReadStartParameters();

// The print font, size, lines per page and margins of the parameters, the
// currency mode and the month names, as the start sets them.
void ApplyStartSettings();

// The printer's fonts: "Courier New" (or its fixed-pitch stand-in) takes the
// place of a print font the printer lacks; with neither the operator is told
// to choose one.  False when there is nothing to print on at all (no printer
// and no Temp folder for the PDF stand-in).
bool CheckPrinterFonts();

// The backup reminder of the exit: due when the last backup of the current
// company and year is unknown or older than the parameters' days.
struct BackupReminder {
    bool due = false;
    bool lastKnown = false;  // a date of the last backup was read
    QString question;        // what the operator is asked
};
BackupReminder BackupReminderDue();
void LogExitWithoutBackup();

// Writes `www` in the data directory: the name of the company in use.  False
// when it could not be written.
bool WriteExitFile();

}  // namespace app
