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
    bool multiVolume = false;    // spread over removable disks
    // The most a volume holds; 0: what the destination's disk has free when
    // its turn comes.
    qint64 volumeSize = 0;
};

// What asks the operator for the next disk of a set of volumes: receives the
// message's text and answers false when the operator gives up.
using VolumeQuestion = std::function<bool(const QString& text)>;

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
    Cancelled,        // the operator gave up at a disk of the set
};

// The comment of a database's entry in a backup whose copy passed SQLite's
// whole integrity check when the backup was made.  A restore that finds the
// entry's bytes as they were (its CRC) checks only their structure: the
// whole check, which compares every index entry with its row, costs three
// times the extraction, and would find again what was found.
inline constexpr char kCheckedEntryComment[] = "integrity_check ok";

// True when the database `file` passes SQLite's integrity check: the whole
// one, or with `structureOnly` the quick one (every page, record and b-tree,
// not each index entry against its row).
bool DatabaseIntact(const QString& file, bool structureOnly);

// Makes the zip `zipFile` (the full name, ".zip" included): what killed
// backups and restores left goes first (see RemoveAbandonedWorkFolders); every
// database of the set is copied, into a working folder marked as this run's,
// in one moment under the writers' lock (see
// vmx::snapshotDatabases), the lock goes, each copy is checked whole (side by
// side) and its entry marked when it passes, and the zip is made from the
// copies under another name, then renamed into place when whole: a backup
// that fails leaves the file that was there.  `progress` receives 0 to 100.
// With `multiVolume` the whole zip is made in the data folder first, then
// spread over the volumes (see SplitIntoVolumes) through `askDisk`.
BackupResult RunBackup(const BackupChoice& choice, const QString& zipFile,
                       const std::function<void(int)>& progress = {}, const VolumeQuestion& askDisk = {});

// The name of volume `n` (from 1) of a set whose last volume is `zipFile`:
// the zip's name with ".z01", ".z02", … in place of ".zip".
QString VolumeName(const QString& zipFile, int n);

// Spreads the finished zip `wholeZip` over volumes of at most `volumeSize`
// bytes (0: the free space of the destination's disk when its turn comes):
// before each volume the operator is asked "Inserire il disco numero " and
// the volume's number; every volume but the last is written under its
// volume name, the last under `zipFile`, each whole or not at all.  Volumes
// of an older, longer set at those names go.  False when a volume could not
// be written; `cancelled` tells when the operator gave up.  The new files
// beside the volumes carry `tag` (see ReplaceFixedNameFile).
bool SplitIntoVolumes(const QString& wholeZip, const QString& zipFile, qint64 volumeSize, const VolumeQuestion& askDisk,
                      bool* cancelled = nullptr, const QString& tag = QString());

// Whether `zipFile` is a whole zip, no set of volumes: it is read where it
// is, with nothing to join.
bool IsWholeZip(const QString& zipFile);

// Joins the set whose last volume is `zipFile` into the new file `joined`:
// the volumes are read from the zip's folder in their order, the operator
// asked "Inserire il disco " with the volume's number and ". " before each
// but the first ("Inserire il primo disco " when the first is not there).  A
// zip that is no set is copied as it is.  False when a volume is missing and
// the operator gives up, or a volume cannot be read.
bool JoinVolumes(const QString& zipFile, const QString& joined, const VolumeQuestion& askDisk);

// The lines of the speed list for a writer whose highest speed is `top`:
// from `top` down, 4 less while above 4, then halved (halves to even); an
// empty list below 1.
std::vector<int> WriteSpeeds(int top);

// The folder the backup window proposes: the data folder's parent, where
// the operator finds it beside the data; the home folder when that parent
// cannot be written (or is the root).
QString ProposedBackupFolder(const QString& dataPath);

// The message of a backup made into a folder: "Operazione effettuata" and,
// on the next line, the file made (the last volume of a set).
QString BackupDoneMessage(const QString& zipFile);

// What a successful backup records for the current company and year of the
// run state, whatever company and year it backed up: the backup date file,
// one line `today` and CR LF, and the log entry "Effettuato backup " and the
// chosen company's name.  Failures are ignored.
void RecordBackup(const QString& today, const QString& companyName);

}  // namespace maintenance
