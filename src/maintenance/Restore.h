#pragma once
// The restore of a backup made by the backup window: the entries stored from
// a data folder at the same path are extracted into a staging folder, checked
// whole, and only then put in place, file by file, with a list on disk of
// what is being swapped that the next start finishes.  A bad zip replaces
// nothing; nothing is written outside the data folder (or the folder chosen
// instead).

#include "maintenance/Backup.h"

#include <QString>
#include <QStringList>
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
    CheckFailed,     // an entry of this data folder is refused (`entry`, `fault`): nothing replaced
    RegisterNotSaved,// the register could not be set aside: nothing replaced
    SwapFailed,      // a file could not be put in place: the next start finishes the swap
    NoWorkFolder,    // no working folder could be made: nothing replaced
};

// Why an entry of this data folder is refused.
enum class EntryFault {
    None,
    Absolute,     // an absolute path
    LeavesFolder, // a path through ".."
    Subfolder,    // a path with separators below the data folder
    NotAKind,     // no database, backup date file or error log of the data folder
    NotRegular,   // a link or another kind of file
    Twice,        // the same name twice
    TooBig,       // more than the destination's disk has room for
    Unreadable,   // its bytes cannot be read whole, or their CRC is wrong
    Damaged,      // a database that fails its integrity check
    OtherLayout,  // a database whose archives have layouts other than the program's
};

struct RestoreOutcome {
    RestoreResult result = RestoreResult::Unreadable;
    int restored = 0;  // files put in place
    QString entry;     // the entry refused, or the file a swap could not put in place
    EntryFault fault = EntryFault::None;
    // Entries stored from another data folder: never extracted.
    QStringList otherFolder;
    // Files of companies that the register in place after the restore does
    // not list, and other databases no register entry names: not put in the
    // data folder.
    QStringList notListed;
};

// The message that tells the operator how a restore ended: the window's own
// sentence ("Ripristino effettuato" or "Il ripristino non è stato
// effettuato") first, then why it was refused and what was left out, one
// line each.
QString RestoreMessage(const RestoreOutcome& outcome);

// True when `name`, what follows the data folder's path in an entry's name,
// is a bare file name of a kind a backup writes: a database, a backup date
// file or an error log of the data folder.
bool RestorableEntryName(const QString& name);

// The restore, one decision for the whole zip: every entry stored from this
// data folder is checked (its name, its kind, its bytes, each database whole
// and with the catalogue's layouts) before anything is replaced, and a single
// refused entry refuses the restore.  In place it holds the installation for
// itself alone (InUse when another workstation has it open; the caller has
// closed its own archives), finishes first a swap an earlier restore left
// unfinished, and puts in place only the files of the installation and of
// the companies that the register in place afterwards lists.  Before
// anything is replaced the register is copied to the data folder's `tmpdataz`
// (a database holding the register alone), which stays there; without
// `withRegister` the register put in place is that copy.  Everything is
// extracted into a working folder marked as this run's (see WorkFolder).
RestoreOutcome RunRestore(const RestoreChoice& choice, const std::function<void(int)>& progress = {},
                          const VolumeQuestion& askVolume = {});

// Finishes a swap that a restore left unfinished (the program stopped in the
// middle): every file of the list is put in place and what was set aside
// goes, with the working folder.  Called at start, before any archive is
// opened.
void FinishPendingRestore(const QString& dataPath);

// The working folders that the unfinished swap list of `dataPath` still
// needs.
QStringList PendingRestoreFolders(const QString& dataPath);

// The name of the register copy's database in the data folder.
inline const char* kRegisterCopyFile = "tmpdataz.tdb";

}  // namespace maintenance
