#pragma once
// The restore of a backup made by the backup window: the entries stored from
// a data folder at the same path are extracted into a staging folder, checked
// whole, and only then put in place, file by file, with a list on disk of
// what is being swapped that the next start finishes.  A bad zip replaces
// nothing; nothing is written outside the data folder (or the folder chosen
// instead).

#include "maintenance/Backup.h"

#include <QString>
#include <functional>

namespace maintenance {

struct RestoreChoice {
    QString dataPath;           // the data folder, ending in a separator
    QString zipFile;            // the backup file as typed (the last volume of a set)
    QString alternativeFolder;  // empty: each file back to its place
    bool withRegister = true;   // the company register comes from the backup too
    // The bytes the entries may take; -1: the free space of the destination.
    qint64 room = -1;
};

enum class RestoreResult {
    Done,
    InUse,           // another workstation (or an archive of this one) has the data open: nothing done
    Unreadable,      // the zip (or a volume) could not be read, or was cancelled
    NothingToRestore,// no entry of the zip belongs to this data folder
    CheckFailed,     // a file of the zip is damaged: nothing replaced
    RegisterNotSaved,// the register could not be set aside: nothing replaced
    SwapFailed,      // a file could not be put in place: the next start finishes the swap
};

struct RestoreOutcome {
    RestoreResult result = RestoreResult::Unreadable;
    int restored = 0;  // files put in place
    int skipped = 0;   // entries refused: unsafe names, links, other kinds, too big
};

// True when `name`, what follows the data folder's path in an entry's name,
// is a bare file name of a kind a backup writes: a database, a backup date
// file or an error log of the data folder.
bool RestorableEntryName(const QString& name);

// The restore.  In place it holds the installation for itself alone
// (InUse when another workstation has it open); the caller has closed its
// own archives.  Before anything is replaced the register is copied to the
// data folder's `tmpdataz` (a database holding the register alone); without
// `withRegister` the register put in place is that copy.
RestoreOutcome RunRestore(const RestoreChoice& choice, const std::function<void(int)>& progress = {},
                          const VolumeQuestion& askVolume = {});

// Finishes a swap that a restore left unfinished (the program stopped in the
// middle): every file of the list is put in place and what was set aside
// goes.  Called at start, before any archive is opened.
void FinishPendingRestore(const QString& dataPath);

// The name of the register copy's database in the data folder.
inline const char* kRegisterCopyFile = "tmpdataz.tdb";

}  // namespace maintenance
