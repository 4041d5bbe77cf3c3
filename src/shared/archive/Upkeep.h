#pragma once
// The archive library's calls for the upkeep of the data: the rebuild of an
// archive's indexes, the replacement of an archive's records from a copy, and
// the locks by name that tell which workstations are using the data.

#include <QString>

namespace vmx {

// Rebuilds every index of the archive `name` from its records and checks the
// archive, in one transaction of its own: REINDEX of its table, then SQLite's
// integrity check of that table and its indexes, in its quick form: the
// REINDEX has just made every index from the table's rows, refusing
// duplicates where an index is unique, so the full form's comparison of each
// row with its index entries could find nothing more, and it costs ten times
// the rest.  Every page of the table and of its indexes is still checked.  Ok
// with `problem` empty when the check passes; otherwise the storage's status
// and the first problem found.
qint16 rebuildIndexes(const QString& name, QString& problem);

// Replaces every record of the archive `toName` with those of `fromName`,
// which has the same layout, in one transaction of its own: either every
// record of `fromName` is in `toName` afterwards, or `toName` is left as it
// was.  `copied` receives the records copied.
qint16 replaceRecords(const QString& fromName, const QString& toName, qint64& copied);

// A lock by name on a lock file, seen by every process and held until
// released or the process ends, shared or exclusive: a shared hold is kept by
// any number of processes at once and keeps out an exclusive one, and the
// other way round.  Within one process a shared and an exclusive hold of the
// same name are two holds: whoever wants a name for itself lets its own
// shared hold go first.
class UseLock {
public:
    UseLock() = default;
    ~UseLock();
    UseLock(const UseLock&) = delete;
    UseLock& operator=(const UseLock&) = delete;
    // Ok, RecordLocked when another hold stands in the way, or why the lock
    // file cannot be used.
    qint16 tryLock(const QString& lockFile, const QString& name, bool exclusive);
    void unlock();

private:
    int fd_ = -1;
};

}  // namespace vmx
