#pragma once
// Whether the file system of the data folder shows the byte-range locks of
// one computer to the others.  The writers' lock, the record locks and
// SQLite's own locks all rest on that: a client that keeps its locks to
// itself (any FUSE file system; a CIFS mount with "nobrl"; an NFS mount with
// "nolock" or with POSIX locks kept local) lets two workstations write the
// same data at once, and nothing else would tell anyone.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vmx {

// One line of /proc/self/mountinfo.
struct MountEntry {
    QString mountPoint;   // with its escapes ("\040") turned back
    QString fsType;       // "ext4", "cifs", "nfs4", "fuse.sshfs" …
    QString source;
    QStringList options;  // the mount's options, then the file system's
};

// The entries of a text in /proc/self/mountinfo's form; lines that are not
// entries are passed over.
QList<MountEntry> ParseMountInfo(const QByteArray& text);

// The entry that holds `path` (absolute, its links resolved): the one with
// the longest mount point above it, the last mounted among equals.  False
// when none does.
bool MountHolding(const QList<MountEntry>& entries, const QString& path, MountEntry& out);

enum class LockSharing {
    Shared,   // a local file system, or a network mount that forwards locks to its server
    Dropped,  // a mount known to keep its locks to itself, or any FUSE file system
};

// What a mount does with locks, by its type and options.
LockSharing LockSharingOf(const MountEntry& entry);

// The answer for a folder: its file system as statfs sees it (FUSE, whatever
// the entry says), and the options of its entry in `mountInfoFile`.  A folder
// whose mount cannot be told counts as sharing its locks.  `fsType` receives
// the file system's type, for the message and the log.
LockSharing FolderLockSharing(const QString& folder, const QString& mountInfoFile = QStringLiteral("/proc/self/mountinfo"),
                              QString* fsType = nullptr);

}  // namespace vmx
