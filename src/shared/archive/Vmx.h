#pragma once
// The indexed-archive library: named archives of fixed-layout records with a
// primary key and secondary indexes, record locks shared by every process on
// the data directory, and walks in key order.  Built on SQLite: the archives
// of one scope (installation, company, company year) are tables of one
// database, and the process holds one connection with every database it uses
// attached, so that one transaction spans every archive an operation writes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <functional>

namespace vmx {

// Statuses returned by every call.
enum Status : qint16 {
    Ok = 0,
    NotFound = 1,       // no such key, or no further record in the order walked
    DuplicateKey = 2,   // add of a key that exists: nothing written
    BadHandle = 9,      // handle not open
    DiskFull = 11,
    OutOfMemory = 12,
    Missing = 13,       // the archive does not exist
    DiskError = 14,     // damaged file, I/O failure, no permission
    AlreadyExists = 17, // create over an existing archive: nothing touched
    TooManyFiles = 18,
    BadArgument = 22,   // unknown mode or key field, record of another layout, a number not finite
    RecordLocked = 107, // the record lock is held by another handle or process
    Busy = 108,         // another workstation kept the archive busy past the wait
    Aborted = 109,      // the operation was rolled back: nothing more is written in it
    LinkRefused = 110,  // the database or its lock file is a symbolic link: never opened, made or written
};

// Read modes of VmxGet and write modes of VmxPut.
enum ReadMode { Find = 1, Next = 2, Previous = 4 };
enum WriteMode { Store = 0, Add = 1, Replace = 2 };

struct FieldDef {
    char type = '$';      // '$' text, '#' double, '%' 16-bit, '&' 32-bit
    int count = 0;        // 0 for a scalar, N for an array of N elements
    int indexWidth = 0;   // > 0: a text field that is also a secondary index
};

struct Layout {
    QString text;
    QVector<FieldDef> fields;  // fields[0] is field 1 of the layout
    // Parses a layout text ("x40$,$,A31$,#"); false when it is malformed.
    bool parse(const QString& layoutText);
    // The layout with the index prefixes left out: what a record type lists.
    QString signature() const;
    bool isIndexed(int fieldNo) const {
        return fieldNo >= 1 && fieldNo <= fields.size() && fields[fieldNo - 1].indexWidth > 0;
    }
};

// Where an archive lives: a database file and a table in it.
struct Location {
    QString database;
    QString table;
};
// The one place that maps an archive's name to its database and table.  The
// program installs the catalogue's mapping; without one an archive named N is
// the table "rec" of the database N".tdb".
using Locator = std::function<Location(const QString& name)>;
void setLocator(Locator locator);
Location locate(const QString& name);

using Handle = int;  // 0 = not open

// The database file that holds the archive named `name`.
QString databaseFile(const QString& name);
// The files of that database that exist (the database and its journal).
QStringList archiveFiles(const QString& name);
// False only when the archive is surely not there: a database that cannot be
// read now counts as holding it, so that nothing is made over it.
bool archiveExists(const QString& name);

// `columns` names the table's columns, one per field; without them they are
// "f1", "f2", ….
qint16 VmxCreate(const QString& name, int keyLength, int sizeHint, int, int, const QString& layoutText,
                 const QStringList& columns = {});
qint16 VmxOpen(const QString& name, int, int, Handle& handle, const QString& password);
qint16 VmxClose(Handle& handle);
qint16 VmxKill(const QString& name);
qint16 VmxBOF(Handle handle, int keyField);
qint16 VmxDelete(Handle handle, const QString& primaryKey);
qint16 VmxLock(Handle handle, const QString& primaryKey);
qint16 VmxUnlock(Handle handle, const QString& primaryKey);
// The lock of a whole archive, for work that rewrites many of its records in
// one operation: seen by every process, honoured by every record lock of the
// archive (none is granted while another process holds it), and granted only
// when no other process holds a record lock of the archive.  Inside an
// operation only (BadArgument otherwise); held until the operation ends.
// RecordLocked while another holds it or one of its records: the caller
// waits and tries again, as for a record (and, having written nothing, lets
// the writers' lock go meanwhile).
qint16 VmxLockArchive(Handle handle);
qint16 VmxFlush(Handle handle);

// A record crosses the library field by field, in layout order.
class FieldSink {
public:
    virtual ~FieldSink() = default;
    virtual void text(const QString& value) = 0;
    virtual void real(double value) = 0;
    virtual void integer(qint64 value) = 0;
    virtual void array(const QByteArray& json) = 0;  // an "A" field, as a JSON array
};
class FieldSource {
public:
    virtual ~FieldSource() = default;
    virtual QString text() = 0;
    virtual double real() = 0;
    virtual qint64 integer() = 0;
    virtual QByteArray array() = 0;
};
qint16 VmxPutFields(Handle handle, const QString& primaryKey, int mode, const std::function<void(FieldSink&)>& fill);
qint16 VmxGetFields(Handle handle, int keyField, int mode, const QString& keySought, QString& keyFound,
                    QString& primaryKey, const std::function<bool(FieldSource&)>& take);

const Layout* layoutOf(Handle handle);
int keyLengthOf(Handle handle);
// The key that a find, a write or a lock of `key` stands for in an archive
// of key length `width` (0: no cut): cut to `width` characters, never inside
// one, without the blanks at its end.  Blanks at its start belong to it:
// " C3" and "C3" are two keys.
QStringView keyAsStored(QStringView key, int width);
QString nameOf(Handle handle);

// A commit point outside any operation: commits what earlier writes left
// pending.  Called before a message is shown and whenever control goes back
// to the event loop; inside an operation it does nothing.
void commitAll();
// Number of handles open in this process (tests and leak checks).
int openHandleCount();

// How long a busy database is waited for before a call answers Busy; a
// negative value (the program's) waits without limit.
void setBusyTimeoutMs(int ms);
// What runs while the process waits for another workstation (a busy
// database, the writers' lock, a locked record): `started` when a wait turns
// out to last (its first failed try), `between` between two tries (the
// program keeps painting) and `ended` when that wait is over, whatever its
// outcome.  Waits can nest: painting during one may run another.
struct WaitHooks {
    std::function<void()> started;
    std::function<void()> between;
    std::function<void()> ended;
};
void setWaitHooks(WaitHooks hooks);
// One wait for another workstation: tick() between two tries; the hooks
// hear of its start at the first tick and of its end when it goes.
class WaitScope {
public:
    WaitScope() = default;
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
    void tick();

private:
    bool waited_ = false;
};

// Copies a live archive to a new one (the target must not exist), records and
// layout, in one transaction.  Returns a status.
qint16 copyArchive(const QString& fromName, const QString& toName);
// Copies each live database of `databases` (absolute names) into the file of
// the same place in `copies`, which must not exist, with VACUUM INTO, while
// holding the writers' lock of the data folder `dataFolder`: no operation of
// any process commits between two copies, so together they are one moment of
// the data.  The lock goes before the call returns.  Not inside an operation
// (BadArgument); what this process left pending is committed first.  Ok, or
// the status of the first copy that failed.
qint16 snapshotDatabases(const QString& dataFolder, const QStringList& databases, const QStringList& copies);
// Lets go of the databases no open handle uses (before their files are moved).
void releaseUnusedDatabases();

// Removes the database file `file` (absolute), with its journal and lock
// file, when it holds nothing at all once SQLite has played back what a
// killed writer left: what a creation killed before its commit leaves.  A
// journal or lock file left without its database goes too.  A database on
// the connection, one another workstation is using, one that is a link and
// one holding anything are left as they are.  The caller holds the lock under
// which such a database is made.  True when nothing of it is left.
bool removeEmptyDatabase(const QString& file);
// Plays back, or clears, the journal a killed writer left beside the database
// `file` (absolute) that is not on the connection, as its next reader would.
void settleJournal(const QString& file);

// Keeps the database of the archive named `name` on the connection while it
// lives (made when `create` and missing), so that an operation begun after it
// reaches that database: one that has begun can no longer add a database.
class DatabaseUse {
public:
    DatabaseUse(const QString& name, bool create);
    ~DatabaseUse();
    DatabaseUse(const DatabaseUse&) = delete;
    DatabaseUse& operator=(const DatabaseUse&) = delete;
    qint16 status() const { return status_; }

private:
    void* db_ = nullptr;
    qint16 status_ = Ok;
};

// Writes of several records that must stand together.  While an operation is
// open every write of the process belongs to it, on every archive: from its
// first read, write or record lock it holds the writers' lock of the data
// directory (one writer at a time), commits at commit() and rolls everything
// back when it ends otherwise.  Flushes, unlocks and closes inside it commit
// nothing; record locks taken inside it are held until it ends.  Waiting for
// a record before it has written, it lets the writers' lock go.  Operations
// nest: an inner one that ends without commit takes back only its own writes
// (or, when its savepoint is gone, the whole operation).
class Operation {
public:
    Operation();
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    qint16 commit();
    void rollback();
    // Ok, or why the operation can write nothing (could not begin, or aborted).
    qint16 status() const;

private:
    bool savepointStands() const;
    int level_ = 0;
    bool done_ = false;
    bool savepoint_ = true;
    quint64 transaction_ = 0;
};
bool inOperation();
// True while the process's open transaction holds writes not yet committed.
bool holdsWrites();
// Rolls the whole open operation back (the archive-error reporter does it
// before its message); every later write of it answers Aborted.
void abortOperation();

// A lock by name on a lock file, seen by every process (and held until
// released or the process ends): for operations that must not run twice at
// once, such as the making of a company or a year.  Within one process the
// same lock taken again, by a routine the holder calls, is granted.
class NamedLock {
public:
    NamedLock() = default;
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;
    // Ok, RecordLocked when another holds it, DiskError when the lock file
    // cannot be made.
    qint16 tryLock(const QString& lockFile, const QString& name);
    void unlock();

private:
    QString key_;  // lock file and name, while held
};

}  // namespace vmx
