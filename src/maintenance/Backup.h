#pragma once
// The backup of the archives into one zip file: which files a choice takes
// and under which entry names, the run that makes the zip from a consistent
// copy of the databases, and what a successful backup records.  The backup
// window calls these; the restore reads back the entry names made here.

#include "shared/Catalogue.h"

#include <QString>
#include <functional>
#include <vector>

namespace maintenance {

// What the operator chose in the backup window.
struct BackupChoice {
    QString dataPath;  // the data folder, ending in a separator
    QString company;   // the code of the company chosen
    QString year;      // the year chosen
    bool commonArchives = true;  // with the installation's archives
    bool wholeFolder = false;    // every database and error log of the folder instead
};

// One file of a backup: where it is and the zip entry that holds it.
struct BackupFile {
    QString path;
    QString entry;
    bool database = false;  // copied as a snapshot, never read live
};

// The entry name of the file `fileName` of the data folder: the folder's
// path below the root, then the file name, separated by "/".
QString BackupEntryName(const QString& dataPath, const QString& fileName);

// The files a choice takes that exist, in the order they are zipped: the
// chosen company-year database with that year's backup date file and error
// log, the company database, then (with the common archives) the
// installation database; or, for the whole folder, every database and error
// log of the data folder in name order.
std::vector<BackupFile> BackupFileSet(const BackupChoice& choice);

// True when the backup file name holds a character it may not hold.
bool BackupNameRefused(const QString& name);

enum class BackupResult {
    Done,
    NothingToBackUp,  // the choice takes no file
    SnapshotFailed,   // a database could not be copied
    ZipFailed,        // the zip could not be written whole
};

// Makes the zip `zipFile` (the full name, ".zip" included): every database of
// the set is copied in one moment under the writers' lock (see
// vmx::snapshotDatabases), the lock goes, and the zip is made from the copies
// under another name, then renamed into place when whole: a backup that
// fails leaves the file that was there.  `progress` receives 0 to 100.
BackupResult RunBackup(const BackupChoice& choice, const QString& zipFile,
                       const std::function<void(int)>& progress = {});

// What a successful backup records for the current company and year of the
// run state, whatever company and year it backed up: the backup date file,
// one line `today` and CR LF, and the log entry "Effettuato backup " and the
// chosen company's name.  Failures are ignored.
void RecordBackup(const QString& today, const QString& companyName);

}  // namespace maintenance
