#include "shared/archive/Vmx.h"
#include "shared/archive/FieldSet.h"
#include "shared/archive/Upkeep.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <memory>
#include <unistd.h>

namespace vmx {
namespace {

int g_busyTimeoutMs = -1;
WaitHooks g_waitHooks;

constexpr const char* kLockSuffix = ".lck";
// Record and name locks take bytes below 2^40 of a lock file.
constexpr off_t kWriterByte = off_t(1) << 40;
constexpr const char* kLayouts = "_layouts";
constexpr int kMaxDatabases = 10;  // main and nine attached
// The number of the kept statement of a walk in the order records were
// added (reads and writes use the numbers below it).
constexpr int kStoredOrderQuery = 14;
// The number of the kept statement that replaces chosen columns.
constexpr int kChosenColumnsWrite = 15;

// How every database is opened (and attached: an attach takes the flags of
// the connection): one that exists, never through a symbolic link.  A new
// database is made apart, as a new empty file (see makeDatabaseFile).
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;

// True when the name holds anything: a file, a folder or a link, dangling too.
bool pathTaken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The status of a file the system would not open or make.
qint16 fileStatus(int err) {
    if (err == ELOOP) return LinkRefused;
    return err == EMFILE || err == ENFILE ? TooManyFiles : DiskError;
}

// Makes the empty file of a new database: made by this call alone, never
// through a link planted at its name.  Ok also when another workstation made
// it a moment before.
qint16 makeDatabaseFile(const QString& file) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);  // a new file: no lock of this process is on it
        return Ok;
    }
    if (errno == EEXIST) return isLink(file) ? LinkRefused : Ok;
    return fileStatus(errno);
}

// Opens (making it when missing) a lock file beside a database, never
// through a link: a descriptor, or -1 with errno set.
int openLockFile(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;  // made meanwhile by another: opened at the next round
    }
    return -1;
}

// The status of an open or attach SQLite refused.
qint16 mapOpenFailure(sqlite3* db, int rc, int err);

qint16 mapSqlite(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return Ok;
    case SQLITE_FULL: return DiskFull;
    case SQLITE_NOMEM: return OutOfMemory;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Busy;
    case SQLITE_CANTOPEN: return errno == EMFILE || errno == ENFILE ? TooManyFiles : DiskError;
    default: return DiskError;
    }
}

qint16 mapOpenFailure(sqlite3* db, int rc, int err) {
    if (rc == SQLITE_CANTOPEN_SYMLINK || (db && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK)) return LinkRefused;
    errno = err;
    return mapSqlite(rc);
}

// Keys and indexed texts compare without their trailing blanks, so a key
// padded to its width and the same key typed short are one key.  They are cut
// by characters, never inside one.
QString normalise(const QString& text, int width) {
    const QStringView t = keyAsStored(text, width);
    return t.size() == text.size() ? text : t.toString();
}

QString quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void bindText(sqlite3_stmt* s, int i, const QString& t) {
    QByteArray u = t.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}
QString columnText(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

void closeCursors();

// The places of the records that a step filter judged by its field's index
// wants (see wantedPlaces), with what their archive's data was when they
// were read.
struct WantedPlaces {
    QString table;
    int field = 0;
    QStringList values;
    quint64 generation = 0;         // the connection's statements' generation
    sqlite3_int64 changes = 0;      // rows this connection had changed
    sqlite3_int64 dataVersion = 0;  // of the database, moved by other connections' commits
    std::vector<qint64> places;     // ascending
};

// One database of the connection.
struct Database {
    QString file;   // absolute
    QString alias;  // "main", "d1" …
    int refs = 0;   // open handles on its archives
    QHash<QString, sqlite3_stmt*> stmts;
    // The places of the wanted records of the step filters last used on its
    // archives, the latest first.
    std::vector<std::shared_ptr<const WantedPlaces>> wanted;
    void finalizeAll();
};
void Database::finalizeAll() {
    closeCursors();
    for (auto* s : stmts) sqlite3_finalize(s);
    stmts.clear();
}

// Where a walk stands in one key order.
struct Position {
    enum Kind { Bof, Eof, At } kind = Bof;
    QString value;     // index value (or primary key) reached or sought
    qint64 seq = -1;   // place among equal index values; -1 = before them all
};

struct Archive {
    Handle id = 0;
    QString name;
    Location location;
    Database* db = nullptr;
    Layout layout;
    QStringList columns;
    int keyLength = 0;
    QString table;  // qualified: "d1"."pc"
    QMap<int, Position> positions;  // by key field
    QHash<int, sqlite3_stmt*> reads;
    quint64 readsGeneration = 0;
    int lockFd = -1;
};

struct HeldLock {
    int fd;
    off_t offset;
    bool operator==(const HeldLock&) const = default;
    bool operator<(const HeldLock& o) const { return fd != o.fd ? fd < o.fd : offset < o.offset; }
};
size_t qHash(const HeldLock& l, size_t seed = 0) { return qHashMulti(seed, l.fd, qint64(l.offset)); }

// A walk's statement left open after the row it answered, so that the next
// step in the same direction takes the following row from it instead of
// seeking again from the position.  It is given up before anything that could
// change what it reads or where the walk stands: every statement run through
// exec() (transaction ends, savepoints, tables made or dropped), every write,
// a reuse of the statement, a BOF and a close.  So none outlives its
// transaction, and none holds a read lock past a commit point.
struct Cursor {
    sqlite3_stmt* s = nullptr;
    Handle owner = 0;
    int keyField = 0;
    bool forward = true;
    bool sameValue = false;  // it walks one index value only
    int columns = 0;         // the columns it reads: 0 every one, else a column set's number
    StepFilter filter;       // what its steps pass over (field 0: nothing)
    std::shared_ptr<const WantedPlaces> places;  // the filter's, which its statement reads
};

// The one connection of the process.
struct Connection {
    sqlite3* db = nullptr;
    std::vector<std::unique_ptr<Database>> dbs;  // dbs[0] is main
    enum Tx { None, Read, Write } tx = None;
    int depth = 0;         // open operations
    bool aborted = false;  // the open operation was rolled back
    bool waiting = false;  // inside a wait: commit points do nothing
    // Record locks let go by their holder while the writes made under them
    // were not yet committed: they go when the transaction ends.  Sets, not
    // lists: an operation that rewrites a whole archive holds one lock per
    // record, and each lock and unlock looks its record up here.
    QSet<HeldLock> held;
    // Every record byte this process holds now, through which descriptor.
    QSet<HeldLock> owned;
    // Locks of whole archives taken inside the open operation, each on a
    // descriptor of its own: they go when the operation ends.
    struct ArchiveLock {
        QString file;
        int fd;
        off_t offset;
    };
    QVector<ArchiveLock> archiveLocks;
    QVector<int> fdsToClose;  // lock files of handles closed inside an operation
    // Record locks taken inside the open operation (theirs are its writes):
    // by offset, the lock files' descriptors that took it.
    QHash<off_t, QVarLengthArray<int, 2>> takenInOperation;
    // Writes lost by a failed commit that no caller saw (one made at a commit
    // point of the event loop): the next flush, unlock or close says so.
    qint16 lost = Ok;
    bool wrote = false;  // the write transaction holds writes that answered Ok
    quint64 generation = 1;  // changes whenever prepared statements are dropped
    quint64 transactionNumber = 1;  // changes whenever a transaction ends
    // The writers' lock of the data directory (see takeWriterLock).
    int writerFd = -1;
    QString writerFile;
    bool writerHeld = false;
    QVector<Cursor> cursors;  // walks' open statements (see Cursor)
};

Connection g;
std::map<Handle, std::unique_ptr<Archive>>& handles() {
    static std::map<Handle, std::unique_ptr<Archive>> t;
    return t;
}
Handle g_nextHandle = 1;

void closeCursors() {
    for (const Cursor& c : g.cursors) sqlite3_reset(c.s);
    g.cursors.clear();
}

// The statement is being run anew by a read: its walk, if any, has lost it.
void forgetCursor(sqlite3_stmt* s) {
    for (int i = g.cursors.size(); i-- > 0;)
        if (g.cursors[i].s == s) g.cursors.remove(i);
}

// The open statement of a walk (s null when there is none), taken out of the
// list; the caller steps it or resets it.
Cursor takeCursor(Handle owner, int keyField) {
    for (int i = 0; i < g.cursors.size(); ++i)
        if (g.cursors[i].owner == owner && g.cursors[i].keyField == keyField) {
            const Cursor c = g.cursors[i];
            g.cursors.remove(i);
            return c;
        }
    return {};
}

void closeCursorsOf(Handle owner) {
    for (int i = g.cursors.size(); i-- > 0;)
        if (g.cursors[i].owner == owner) {
            sqlite3_reset(g.cursors[i].s);
            g.cursors.remove(i);
        }
}

Archive* find(Handle h) {
    auto& t = handles();
    auto it = t.find(h);
    return it == t.end() ? nullptr : it->second.get();
}

int shortWaitMs() { return g_busyTimeoutMs >= 0 ? qMin(g_busyTimeoutMs, 50) : 50; }

int exec(const char* sql) {
    closeCursors();
    const int rc = sqlite3_exec(g.db, sql, nullptr, nullptr, nullptr);
    return rc;
}

qint16 beginRead();
qint16 commitTx();

sqlite3_stmt* prepare(Database& d, const QString& sql) {
    auto it = d.stmts.find(sql);
    if (it != d.stmts.end()) {
        forgetCursor(*it);
        sqlite3_reset(*it);
        sqlite3_clear_bindings(*it);
        return *it;
    }
    sqlite3_stmt* s = nullptr;
    QByteArray u = sql.toUtf8();
    // Preparing reads the schema, which waits for another workstation's
    // commit like any read: without limit in the program, a read transaction
    // let go between tries as a read does.
    QElapsedTimer timer;
    timer.start();
    WaitScope waits;
    for (;;) {
        const int rc = sqlite3_prepare_v3(g.db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc == SQLITE_OK) break;
        if (((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) || g.tx == Connection::Write) return nullptr;
        if (g_busyTimeoutMs >= 0 && timer.elapsed() >= g_busyTimeoutMs) return nullptr;
        const bool reading = g.tx == Connection::Read;
        if (reading) commitTx();
        waits.tick();
        if (reading && beginRead() != Ok) return nullptr;
    }
    d.stmts.insert(sql, s);
    return s;
}

// Runs a statement that may have to wait for another workstation: waits in
// short slices, the program kept painting between them, for as long as the
// bound allows (without limit in the program).  Nothing is committed meanwhile.
int execWaiting(const char* sql) {
    QElapsedTimer timer;
    timer.start();
    g.waiting = true;
    int rc;
    WaitScope waits;
    for (;;) {
        int slice = 50;
        if (g_busyTimeoutMs >= 0) slice = int(qMax<qint64>(0, qMin<qint64>(slice, g_busyTimeoutMs - timer.elapsed())));
        sqlite3_busy_timeout(g.db, slice);
        rc = exec(sql);
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) break;
        if (g_busyTimeoutMs >= 0 && timer.elapsed() >= g_busyTimeoutMs) break;
        waits.tick();
    }
    sqlite3_busy_timeout(g.db, shortWaitMs());
    g.waiting = false;
    return rc;
}


// Steps a read.  A read that finds a database busy lets its own read
// transaction go before it tries again, so that a writer waiting for it can
// finish; inside a write transaction nobody else can be writing.
int stepRead(sqlite3_stmt* s) {
    QElapsedTimer timer;
    timer.start();
    WaitScope waits;
    for (;;) {
        const int rc = sqlite3_step(s);
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return rc;
        if (g.tx == Connection::Write) return rc;
        if (g_busyTimeoutMs >= 0 && timer.elapsed() >= g_busyTimeoutMs) return rc;
        sqlite3_reset(s);
        const bool reading = g.tx == Connection::Read;
        if (reading) commitTx();
        waits.tick();
        if (reading && beginRead() != Ok) return rc;
    }
}

// Steps a write inside its write transaction: a wait here is for readers
// leaving a database whose pages must be written early.
int stepWrite(sqlite3_stmt* s) {
    closeCursors();
    sqlite3_busy_timeout(g.db, g_busyTimeoutMs >= 0 ? g_busyTimeoutMs : 3600 * 1000);
    const int rc = sqlite3_step(s);
    sqlite3_busy_timeout(g.db, shortWaitMs());
    return rc;
}

bool setRecordLock(int fd, off_t offset, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

quint64 fnv1a(const QByteArray& u) {
    quint64 h = 1469598103934665603ULL;
    for (char ch : u) {
        h ^= quint8(ch);
        h *= 1099511628211ULL;
    }
    return h;
}

// The bytes below 2^40 of a lock file are cut into 4096 regions of 2^28
// bytes: region 0 holds the locks by name, each table's record locks lie in
// a region of its own (shared by chance with another table at worst, which
// makes a wait longer, never wrong), so that the lock of a whole archive can
// see every record lock of its table with one query over its region.
constexpr int kRegionBits = 28;
constexpr quint64 kRegions = quint64(1) << (40 - kRegionBits);

bool isLockName(const QString& table) {
    return table.startsWith(QLatin1Char('\x1e')) || table.startsWith(QLatin1Char('\x1d'));
}

quint64 lockRegion(const QString& table) {
    return isLockName(table) ? 0 : 1 + fnv1a(table.toUtf8()) % (kRegions - 1);
}

off_t lockOffset(const QString& table, const QString& key) {
    // FNV-1a over the table's and the key's UTF-8 bytes, folded into the
    // table's region.
    const quint64 h = fnv1a(table.toUtf8() + '\x1f' + key.toUtf8());
    return off_t((lockRegion(table) << kRegionBits) | (h & ((quint64(1) << kRegionBits) - 1)));
}

// The byte of a whole archive's lock: past the writers' byte, one per region.
off_t archiveLockOffset(const QString& table) { return kWriterByte + 1 + off_t(lockRegion(table)); }

// Whether a process other than this one holds a lock conflicting with
// `type` on the bytes [start, start + length) of the file `fd` opens (this
// process's locks through `fd` itself never conflict).  The first such lock
// found is answered in `found`.
bool otherHolds(int fd, off_t start, off_t length, short type, off_t* found = nullptr) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return true;  // unknown: as held, so nobody goes on blind
    if (fl.l_type == F_UNLCK) return false;
    if (found) *found = fl.l_start;
    return true;
}

bool unlockRecordByte(int fd, off_t offset) {
    g.owned.remove(HeldLock{fd, offset});
    return setRecordLock(fd, offset, F_UNLCK);
}

// Closes a handle's lock file: every record lock taken through it goes.
void closeLockFd(int fd) {
    for (auto it = g.owned.begin(); it != g.owned.end();) it = it->fd == fd ? g.owned.erase(it) : std::next(it);
    ::close(fd);
}

// The transaction has ended: record locks kept for it go.
// One writer at a time in a data directory: a byte lock in the lock file of
// the folder's installation database (past every record lock's byte), taken
// before a write transaction begins and let go when it ends.  The transaction itself then begins deferred, so that SQLite takes
// the write lock only of the databases the transaction writes: a commit that
// writes one database pays no master journal, and no two writers ever wait
// on each other's databases.
void releaseWriterLock() {
    if (!g.writerHeld) return;
    setRecordLock(g.writerFd, kWriterByte, F_UNLCK);
    g.writerHeld = false;
}

qint16 waitForWriterByte(int fd);

// The lock file holding the writers' byte of the folder of `database`.
QString writersLockFile(const QString& database) {
    return QFileInfo(database).absolutePath() + QStringLiteral("/archivi.tdb") + QLatin1String(kLockSuffix);
}

qint16 takeWriterLock() {
    const QString file = writersLockFile(g.dbs[0]->file);
    if (g.writerFile != file) {
        if (g.writerFd >= 0) ::close(g.writerFd);
        g.writerFd = openLockFile(file);
        g.writerFile = g.writerFd >= 0 ? file : QString();
    }
    if (g.writerFd < 0) return fileStatus(errno);
    const qint16 st = waitForWriterByte(g.writerFd);
    g.writerHeld = st == Ok;
    return st;
}

// Waits for the writers' byte of the lock file open on `fd`, painting the
// windows between tries, without limit in the program.
qint16 waitForWriterByte(int fd) {
    QElapsedTimer timer;
    timer.start();
    g.waiting = true;
    qint16 st = Ok;
    WaitScope waits;
    while (!setRecordLock(fd, kWriterByte, F_WRLCK)) {
        if (errno != EAGAIN && errno != EACCES) {
            st = DiskError;
            break;
        }
        if (g_busyTimeoutMs >= 0 && timer.elapsed() >= g_busyTimeoutMs) {
            st = Busy;
            break;
        }
        waits.tick();
        ::usleep(500);
    }
    g.waiting = false;
    return st;
}

// Record locks kept for writes that are now committed or taken back go, in
// the order of their bytes: the kernel keeps a holder's locks sorted and
// finds each from the first, so that order lets each go at once.
void releaseHeld() {
    std::vector<HeldLock> order(g.held.cbegin(), g.held.cend());
    std::sort(order.begin(), order.end());
    for (const HeldLock& l : order) unlockRecordByte(l.fd, l.offset);
    g.held.clear();
    for (int fd : g.fdsToClose) closeLockFd(fd);
    g.fdsToClose.clear();
}

// The operation has ended: the locks of whole archives it took go.
void releaseArchiveLocks() {
    for (const Connection::ArchiveLock& l : g.archiveLocks) ::close(l.fd);
    g.archiveLocks.clear();
}

// The transaction has ended: record locks kept for it go, and the
// savepoints of open operations with it.
void endOfTransaction() {
    releaseHeld();
    releaseWriterLock();
    g.tx = Connection::None;
    g.wrote = false;
    ++g.transactionNumber;
}

qint16 commitTx() {
    if (g.tx == Connection::None) return Ok;
    if (g.tx == Connection::Read) {
        exec("COMMIT");
        g.tx = Connection::None;
        return Ok;
    }
    if (!g.wrote) {
        // Nothing was written: there is nothing to wait for.
        exec("ROLLBACK");
        endOfTransaction();
        return Ok;
    }
    const int rc = execWaiting("COMMIT");
    if (rc != SQLITE_OK) {
        // A busy commit keeps its transaction: it is tried again at the next
        // commit point, so nothing written is lost.
        if (sqlite3_get_autocommit(g.db)) {
            if (g.wrote) g.lost = mapSqlite(rc);
            endOfTransaction();
        }
        return mapSqlite(rc);
    }
    endOfTransaction();
    return Ok;
}

// A commit whose status reaches the caller: it also answers writes lost by an
// earlier commit that nobody saw, once.
qint16 commitReported() {
    qint16 st = commitTx();
    if (st == Ok) st = g.lost;
    g.lost = Ok;
    return st;
}

qint16 beginWrite() {
    if (g.depth > 0 && g.aborted) return Aborted;
    if (g.tx == Connection::Write) return Ok;
    // A read transaction holds no writes: it ends, so that the write lock is
    // never wanted while holding a read lock another writer waits on.
    if (g.tx == Connection::Read) commitTx();
    if (const qint16 st = takeWriterLock()) return st;
    const int rc = exec("BEGIN");
    if (rc != SQLITE_OK) {
        releaseWriterLock();
        return mapSqlite(rc);
    }
    g.tx = Connection::Write;
    return Ok;
}

// A write statement failed: when SQLite took the whole transaction back,
// earlier writes went with it, and whoever counts on them is told.
qint16 afterFailedWrite(int rc) {
    const qint16 st = mapSqlite(rc);
    if (g.tx == Connection::Write && sqlite3_get_autocommit(g.db)) {
        if (g.depth > 0) g.aborted = true;
        else if (g.wrote) g.lost = st;
        endOfTransaction();
    }
    return st;
}

qint16 beginRead() {
    if (g.tx != Connection::None) return Ok;
    // Inside an operation every read belongs to its write transaction, so a
    // read never has to be raised to a write while another writer waits.
    if (g.depth > 0 && !g.aborted) return beginWrite();
    const int rc = exec("BEGIN");
    if (rc != SQLITE_OK) return mapSqlite(rc);
    g.tx = Connection::Read;
    return Ok;
}

void closeConnection() {
    releaseWriterLock();
    for (auto& d : g.dbs) d->finalizeAll();
    g.dbs.clear();
    if (g.db) sqlite3_close(g.db);
    g.db = nullptr;
    g.tx = Connection::None;
    ++g.generation;
}

// What every database of the connection is opened with: a rollback journal
// and a full sync at each commit, and room for 16 MB of its pages (SQLite's
// own 2 MB made a walk along an index whose rows lie scattered in the table
// read the same pages again and again from the system).
void setSchemaPragmas(sqlite3* db, const QString& alias) {
    for (const char* pragma : {"journal_mode=DELETE", "synchronous=FULL", "cache_size=-16384"})
        sqlite3_exec(db, QStringLiteral("PRAGMA %1.%2").arg(alias, QLatin1String(pragma)).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
}

// The type of the pointer to a WantedPlaces that the filtered walks bind.
constexpr const char* kPlacesPointer = "vmx_places";

// vmx_wanted(places, place): 1 when a record's place is among the places a
// step filter wants, else 0.
void placeWanted(sqlite3_context* c, int, sqlite3_value** v) {
    const auto* p = static_cast<const WantedPlaces*>(sqlite3_value_pointer(v[0], kPlacesPointer));
    sqlite3_result_int(c, p && std::binary_search(p->places.begin(), p->places.end(), sqlite3_value_int64(v[1])));
}

// The functions of our own that the connection's statements call.
void addFunctions(sqlite3* db) {
    sqlite3_create_function_v2(db, "vmx_wanted", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, placeWanted, nullptr,
                               nullptr, nullptr);
}

qint16 openConnection(const QString& file, bool create) {
    // Databases attached later take these flags: they may be new ones.  A
    // database that must exist was looked for before.
    (void)create;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &g.db, kOpenFlags, nullptr);
    if (rc != SQLITE_OK) {
        const qint16 st = mapOpenFailure(g.db, rc, errno);
        sqlite3_close(g.db);
        g.db = nullptr;
        return st;
    }
    sqlite3_extended_result_codes(g.db, 0);
    sqlite3_busy_timeout(g.db, shortWaitMs());
    setSchemaPragmas(g.db, QStringLiteral("main"));
    addFunctions(g.db);
    auto d = std::make_unique<Database>();
    d->file = file;
    d->alias = QStringLiteral("main");
    g.dbs.push_back(std::move(d));
    ++g.generation;
    return Ok;
}

Database* attached(const QString& file) {
    for (auto& d : g.dbs)
        if (d->file == file) return d.get();
    return nullptr;
}

void detach(Database* d) {
    d->finalizeAll();
    exec(QStringLiteral("DETACH DATABASE %1").arg(d->alias).toUtf8().constData());
    for (auto it = g.dbs.begin(); it != g.dbs.end(); ++it)
        if (it->get() == d) {
            g.dbs.erase(it);
            break;
        }
    ++g.generation;
}

int attachAs(sqlite3* db, const QString& file, const QString& alias) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(alias).toUtf8().constData(), -1, &s, nullptr);
    bindText(s, 1, file);
    errno = 0;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    else rc = sqlite3_extended_errcode(db);  // tells a refused link from other failures
    sqlite3_finalize(s);
    if (rc != SQLITE_OK) return rc;
    setSchemaPragmas(db, alias);
    return SQLITE_OK;
}
// Attaching reads the database's schema: another workstation's commit is
// waited for like any read.
int attachAs(const QString& file, const QString& alias) {
    closeCursors();
    QElapsedTimer timer;
    timer.start();
    WaitScope waits;
    for (;;) {
        const int rc = attachAs(g.db, file, alias);
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return rc;
        if (g_busyTimeoutMs >= 0 && timer.elapsed() >= g_busyTimeoutMs) return rc;
        waits.tick();
        ::usleep(1000);
    }
}

// Lets go of databases no handle uses; when none is used at all the
// connection closes, and a main database no handle uses gives its place to
// one that is used (its folder may go away, and the commit of several
// databases writes its master journal beside the main one).
void releaseUnused() {
    if (!g.db || g.tx != Connection::None || g.depth > 0) return;
    for (size_t i = g.dbs.size(); i-- > 1;)
        if (g.dbs[i]->refs == 0) detach(g.dbs[i].get());
    if (g.dbs[0]->refs > 0) return;
    if (g.dbs.size() == 1) {
        closeConnection();
        return;
    }
    // Reopen on a used database and attach the others again, on a new
    // connection made whole first: when it cannot be made, the old one stays
    // as it is.  The handles keep their Database objects, with new aliases.
    sqlite3* fresh = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(g.dbs[1]->file).constData(), &fresh, kOpenFlags, nullptr) != SQLITE_OK) {
        sqlite3_close(fresh);
        return;
    }
    sqlite3_extended_result_codes(fresh, 0);
    sqlite3_busy_timeout(fresh, shortWaitMs());
    setSchemaPragmas(fresh, QStringLiteral("main"));
    addFunctions(fresh);
    for (size_t i = 2; i < g.dbs.size(); ++i)
        if (attachAs(fresh, g.dbs[i]->file, QStringLiteral("d%1").arg(i - 1)) != SQLITE_OK) {
            sqlite3_close(fresh);
            return;
        }
    for (auto& d : g.dbs) d->finalizeAll();
    sqlite3_close(g.db);
    g.db = fresh;
    g.dbs.erase(g.dbs.begin());  // the main one no handle used
    for (size_t i = 0; i < g.dbs.size(); ++i) g.dbs[i]->alias = i == 0 ? QStringLiteral("main") : QStringLiteral("d%1").arg(i);
    for (auto& [h, a] : handles()) a->table = quoted(a->db->alias) + QLatin1Char('.') + quoted(a->location.table);
    ++g.generation;
}

// What a process killed inside a commit can leave that SQLite never takes
// away by itself: a journal whose header was not yet written (no hot journal,
// so nothing rolls it back; its database was not yet touched) and the master
// journal of a commit across databases that no hot journal names any more.
// Both are cleared when their database comes onto the connection, under the
// writers' byte of the folder and the write lock of every database
// concerned, so that no transaction of another workstation is under way on
// them; while another workstation writes they are left for another time.
namespace leftovers {

// A connection of its own holding the write lock of `file`; SQLite rolls a
// hot journal of it back on the way.  Null when the lock is not free now.
sqlite3* lockForWrite(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, kOpenFlags, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
        return db;
    sqlite3_close(db);
    return nullptr;
}

void release(sqlite3* db) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The writers' byte of the folder of `file`, tried once: the descriptor that
// holds it (closing it lets the byte go), or -1 when a workstation is
// writing there now.
int tryWritersByte(const QString& file) {
    const int fd = openLockFile(writersLockFile(file));
    if (fd < 0) return -1;
    if (setRecordLock(fd, kWriterByte, F_WRLCK)) return fd;
    ::close(fd);
    return -1;
}

// Runs `work` holding the write lock of `file` while nobody writes in its
// folder (the writers' byte tried once, as clear() does, so that no writer
// between its first read and its first write is made to give up); false,
// nothing run, when either is not free now.
template <class Work> bool aloneWithWriteLock(const QString& file, Work work) {
    const int writers = tryWritersByte(file);
    if (writers < 0) return false;
    bool done = false;
    if (sqlite3* own = lockForWrite(file)) {
        work();
        release(own);
        done = true;
    }
    ::close(writers);
    return done;
}

QByteArray readAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A journal whose header was never written: nothing in it is to be played back.
bool isCold(const QByteArray& journal) { return journal.isEmpty() || journal.at(0) == 0; }

// A journal names its master journal at its end: the name, its length and
// checksum (4 bytes each) and the journal magic (8 bytes).  The name is
// compared by its file name, which SQLite makes unique.
bool names(const QByteArray& journal, const QString& master) {
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    const int size = int(journal.size());
    if (size < 16 || journal.mid(size - 8) != magic) return false;
    const auto* p = reinterpret_cast<const uchar*>(journal.constData()) + size - 16;
    const int length = int((quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]));
    if (length <= 0 || length > size - 16) return false;
    const QByteArray name = journal.mid(size - 16 - length, length);
    const QByteArray wanted = QFile::encodeName(QFileInfo(master).fileName());
    return name == wanted || name.endsWith('/' + wanted);
}

void clear(const QString& file) {
    const QFileInfo info(file);
    const QString journal = file + QStringLiteral("-journal");
    const QStringList masters =
        info.absoluteDir().entryList({info.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden);
    // A link at the journal's name is no journal SQLite made: it would only
    // stop every write (SQLite never writes through it), so it goes.
    if (isLink(journal)) ::unlink(QFile::encodeName(journal).constData());
    if (masters.isEmpty() && !QFileInfo::exists(journal)) return;
    // Only while nobody writes in the folder.  A writer reads before it
    // writes, and SQLite refuses at once, without waiting, the write lock of
    // a database the connection already reads when another connection holds
    // that lock: taken here beside a writer's transaction, between its first
    // read and its first write, it would make that writer give up.  A
    // database being written is left for another time.
    const int writers = tryWritersByte(file);
    if (writers < 0) return;
    const struct LetGo {
        int fd;
        ~LetGo() { ::close(fd); }
    } letGo{writers};
    if (sqlite3* own = lockForWrite(file)) {
        if (QFileInfo::exists(journal) && isCold(readAll(journal))) QFile::remove(journal);
        release(own);
    }
    for (const QString& name : masters) {
        const QString master = info.absoluteDir().filePath(name);
        QStringList children;
        for (const QByteArray& child : readAll(master).split('\0'))
            if (!child.isEmpty()) children << QFile::decodeName(child);
        std::vector<sqlite3*> locks;
        bool needed = false;
        for (const QString& child : children) {
            if (!child.endsWith(QLatin1String("-journal"))) continue;
            const QString database = child.left(child.size() - 8);
            if (!QFileInfo::exists(database)) continue;
            sqlite3* l = lockForWrite(database);
            if (!l) {
                needed = true;  // being written: leave it be
                break;
            }
            locks.push_back(l);
            const QByteArray content = readAll(child);
            if (QFileInfo::exists(child) && !isCold(content) && names(content, master)) needed = true;
        }
        if (!needed) {
            for (const QString& child : children)
                if (child.endsWith(QLatin1String("-journal")) && QFileInfo::exists(child)) {
                    const QByteArray content = readAll(child);
                    if (isCold(content) && names(content, master)) QFile::remove(child);
                }
            QFile::remove(master);
        }
        for (sqlite3* l : locks) release(l);
    }
}

}  // namespace leftovers

// The database of `file` on the connection, attached when needed.  A database
// is attached only between transactions: an operation reaches the databases
// it opened before its first read or write.
qint16 useDatabase(const QString& file, bool create, Database*& out) {
    // A database is never reached through a link: it could be anywhere.
    if (isLink(file)) return LinkRefused;
    if (!create && !QFileInfo::exists(file)) return Missing;
    if (g.db)
        if (Database* d = attached(file)) {
            out = d;
            return Ok;
        }
    if (g.tx != Connection::None) {
        if (g.depth > 0) return BadArgument;
        // Outside an operation this is a commit point like any other.
        const qint16 st = commitReported();
        if (st != Ok) return st;
    }
    releaseUnused();
    if (QFileInfo::exists(file)) leftovers::clear(file);
    else if (const qint16 st = makeDatabaseFile(file)) return st;
    if (!g.db) {
        const qint16 st = openConnection(file, create);
        if (st != Ok) return st;
        out = g.dbs[0].get();
        return Ok;
    }
    if (int(g.dbs.size()) >= kMaxDatabases) return TooManyFiles;
    QString alias;
    for (int n = 1;; ++n) {
        alias = QStringLiteral("d%1").arg(n);
        bool used = false;
        for (auto& d : g.dbs) used = used || d->alias == alias;
        if (!used) break;
    }
    const int rc = attachAs(file, alias);
    if (rc != SQLITE_OK) return mapOpenFailure(g.db, rc, errno);
    auto d = std::make_unique<Database>();
    d->file = file;
    d->alias = alias;
    out = d.get();
    g.dbs.push_back(std::move(d));
    return Ok;
}

Locator& locator() {
    static Locator l;
    return l;
}

struct LayoutRow {
    QString layout;
    int keyLength = 0;
    QStringList columns;
};

// Reads an archive's row of the layouts table: Ok, Missing or an error.
qint16 readLayout(Database& d, const QString& table, LayoutRow& row) {
    sqlite3_stmt* s = prepare(d, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ?1")
                                     .arg(quoted(d.alias)));
    if (!s) return mapSqlite(sqlite3_errcode(g.db));
    bindText(s, 1, QString::fromLatin1(kLayouts));
    int rc = stepRead(s);
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) return Missing;
    if (rc != SQLITE_ROW) return mapSqlite(rc);
    s = prepare(d, QStringLiteral("SELECT layout, keylength, columns FROM %1.%2 WHERE tbl = ?1")
                       .arg(quoted(d.alias), QString::fromLatin1(kLayouts)));
    if (!s) return mapSqlite(sqlite3_errcode(g.db));
    bindText(s, 1, table);
    rc = stepRead(s);
    if (rc == SQLITE_ROW) {
        row.layout = columnText(s, 0);
        row.keyLength = sqlite3_column_int(s, 1);
        row.columns = columnText(s, 2).split(QLatin1Char(','));
    }
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) return Missing;
    return rc == SQLITE_ROW ? qint16(Ok) : mapSqlite(rc);
}

// A create or a removal outside any operation is a transaction of its own;
// inside one it is part of it.
qint16 beginSchemaChange(bool own) {
    qint16 st = Ok;
    if (own && g.tx != Connection::None) st = commitReported();
    return st == Ok ? beginWrite() : st;
}
qint16 endSchemaChange(bool own, qint16 st) {
    if (st == Ok) g.wrote = true;
    if (!own || g.tx != Connection::Write) return st;
    if (st == Ok) return commitReported();
    exec("ROLLBACK");
    endOfTransaction();
    return st;
}

QString columnType(const FieldDef& f) {
    if (f.count > 0 || f.type == '$') return QStringLiteral("TEXT");
    return f.type == '#' ? QStringLiteral("REAL") : QStringLiteral("INTEGER");
}

void unreference(Database* d) {
    if (d && d->refs > 0) --d->refs;
}

// Sends a record's fields to a write statement: field n to parameter n+1,
// the index texts after them.  With `chosen`, the values of those fields
// alone come, in layout order: the n-th value handed is bound to parameter
// n + 1.
class Binder : public FieldSink {
public:
    Binder(sqlite3_stmt* s, const Layout& l, QVector<QString>& idx, const QVector<int>* chosen = nullptr)
        : s_(s), l_(l), idx_(idx), chosen_(chosen) {}
    void text(const QString& v) override {
        if (const int n = next(); n > 0) {
            bindText(s_, place_ + 1, v);
            if (l_.isIndexed(n)) idx_[n - 1] = v;
        }
    }
    // SQLite would keep NaN as NULL (read back as 0): a number that is not
    // finite refuses the whole record.
    void real(double v) override {
        if (next() > 0) {
            refused_ = refused_ || !std::isfinite(v);
            sqlite3_bind_double(s_, place_ + 1, v);
        }
    }
    void integer(qint64 v) override {
        if (next() > 0) sqlite3_bind_int64(s_, place_ + 1, v);
    }
    void array(const QByteArray& json) override {
        if (next() > 0) sqlite3_bind_text(s_, place_ + 1, json.constData(), int(json.size()), SQLITE_TRANSIENT);
    }
    int count() const { return place_; }
    bool refused() const { return refused_; }

private:
    // The field number of the value handed now, 0 past the last.
    int next() {
        ++place_;
        if (chosen_) return place_ <= chosen_->size() ? (*chosen_)[place_ - 1] : 0;
        return place_ <= l_.fields.size() ? place_ : 0;
    }
    bool refused_ = false;
    sqlite3_stmt* s_;
    const Layout& l_;
    QVector<QString>& idx_;
    const QVector<int>* chosen_;
    int place_ = 0;
};

// Hands a row's fields to a record, from column `first` on.
class Taker : public FieldSource {
public:
    Taker(sqlite3_stmt* s, int first) : s_(s), col_(first) {}
    // A number column holding text, or any column holding bytes, is a
    // damaged record, not a zero.
    QString text() override {
        damaged_ = damaged_ || sqlite3_column_type(s_, col_) == SQLITE_BLOB;
        return columnText(s_, col_++);
    }
    double real() override {
        check();
        return sqlite3_column_double(s_, col_++);
    }
    qint64 integer() override {
        check();
        return sqlite3_column_int64(s_, col_++);
    }
    bool damaged() const { return damaged_; }
    QByteArray array() override {
        const int c = col_++;
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s_, c)), sqlite3_column_bytes(s_, c));
    }

private:
    void check() {
        const int t = sqlite3_column_type(s_, col_);
        damaged_ = damaged_ || t == SQLITE_TEXT || t == SQLITE_BLOB;
    }
    sqlite3_stmt* s_;
    int col_;
    bool damaged_ = false;
};

QString col(int keyField) { return keyField == 0 ? QStringLiteral("_pk") : QStringLiteral("_i%1").arg(keyField); }

template <class Sql> sqlite3_stmt* prepareRead(Archive& a, int keyField, int query, Sql sql) {
    if (a.readsGeneration != g.generation) {
        a.reads.clear();
        a.readsGeneration = g.generation;
    }
    const int key = keyField * 16 + query;
    auto it = a.reads.find(key);
    if (it != a.reads.end()) {
        forgetCursor(*it);
        sqlite3_reset(*it);
        sqlite3_clear_bindings(*it);
        return *it;
    }
    sqlite3_stmt* s = prepare(*a.db, sql());
    if (s) a.reads.insert(key, s);
    return s;
}

}  // namespace

bool Layout::parse(const QString& layoutText) {
    text = layoutText;
    fields.clear();
    if (layoutText.isEmpty()) return false;
    const QStringList items = layoutText.split(QLatin1Char(','));
    for (const QString& item : items) {
        if (item.isEmpty()) return false;
        FieldDef f;
        int i = 0;
        auto number = [&](int& out) {
            int start = i;
            while (i < item.size() && item.at(i).isDigit()) ++i;
            if (i == start) return false;
            out = item.mid(start, i - start).toInt();
            return out > 0;
        };
        if (i < item.size() && (item.at(i) == QLatin1Char('x') || item.at(i) == QLatin1Char('X'))) {
            ++i;
            if (!number(f.indexWidth)) return false;
        }
        if (i < item.size() && item.at(i) == QLatin1Char('A')) {
            ++i;
            if (!number(f.count)) return false;
        }
        if (i != item.size() - 1) {
            // A run of type characters with no commas ("#############") is a
            // list of scalar fields.
            if (f.indexWidth == 0 && f.count == 0 && i == 0) {
                for (QChar ch : item) {
                    if (QStringLiteral("$#%&").indexOf(ch) < 0) return false;
                    FieldDef g2;
                    g2.type = char(ch.unicode());
                    fields.push_back(g2);
                }
                continue;
            }
            return false;
        }
        QChar t = item.at(i);
        if (QStringLiteral("$#%&").indexOf(t) < 0) return false;
        f.type = char(t.unicode());
        if (f.indexWidth > 0 && (f.type != '$' || f.count > 0)) return false;
        fields.push_back(f);
    }
    return true;
}

// Every typed read and write compares this against its record type, so it is
// built in one string rather than from a list of parts.
QString Layout::signature() const {
    QString out;
    out.reserve(fields.size() * 2);
    for (const FieldDef& f : fields) {
        if (!out.isEmpty()) out += QLatin1Char(',');
        if (f.count > 0) {
            out += QLatin1Char('A');
            out += QString::number(f.count);
        }
        out += QLatin1Char(f.type);
    }
    return out;
}

void setLocator(Locator l) { locator() = std::move(l); }

Location locate(const QString& name) {
    Location l;
    if (locator()) l = locator()(name);
    if (l.database.isEmpty()) l = Location{name + QStringLiteral(".tdb"), QStringLiteral("rec")};
    // The folder with its links resolved (a data folder may well be reached
    // through one), so that the only link SQLite can meet is one at the
    // database's own name, which it refuses.
    const QFileInfo info(l.database);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    l.database = folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
    return l;
}

QString databaseFile(const QString& name) { return locate(name).database; }

QStringList archiveFiles(const QString& name) {
    QStringList out;
    const QString file = databaseFile(name);
    for (const QString& f : {file, file + QStringLiteral("-journal")})
        if (QFileInfo::exists(f)) out << f;
    return out;
}

bool archiveExists(const QString& name) {
    const Location l = locate(name);
    // Whatever the name holds, a link included, may be the archive's.
    if (!pathTaken(l.database)) return false;
    // Only a definite "not there" answers false: a database that cannot be
    // read now (damaged, a link, no permission) may hold the archive, and
    // nothing may be created over it.  The answer comes from a read, after
    // SQLite has played back what a killed writer left in the journal: the
    // file alone tells nothing of what it holds.
    if (Database* d = attached(l.database)) {
        LayoutRow row;
        return readLayout(*d, l.table, row) != Missing;
    }
    // A look of its own, so that nothing is attached for it; one that may
    // write, as playing a journal back writes the database.
    sqlite3* db = nullptr;
    bool present = true;
    if (sqlite3_open_v2(QFile::encodeName(l.database).constData(), &db, kOpenFlags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, shortWaitMs());
        QElapsedTimer timer;
        timer.start();
        WaitScope waits;
        for (;;) {
            sqlite3_stmt* s = nullptr;
            int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM _layouts WHERE tbl = ?1", -1, &s, nullptr);
            if (rc == SQLITE_OK) {
                bindText(s, 1, l.table);
                rc = sqlite3_step(s);
                if (rc == SQLITE_DONE) present = false;
            } else if (rc == SQLITE_ERROR) {
                present = false;  // a database with no archive at all
            }
            sqlite3_finalize(s);
            // Another workstation's commit is waited for, as by any read.
            if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
            if (g_busyTimeoutMs >= 0 && timer.elapsed() >= g_busyTimeoutMs) break;
            waits.tick();
        }
    }
    sqlite3_close(db);
    return present;
}

void setBusyTimeoutMs(int ms) { g_busyTimeoutMs = ms; }
void setWaitHooks(WaitHooks hooks) { g_waitHooks = std::move(hooks); }

WaitScope::~WaitScope() {
    if (waited_ && g_waitHooks.ended) g_waitHooks.ended();
}

void WaitScope::tick() {
    if (!waited_) {
        waited_ = true;
        if (g_waitHooks.started) g_waitHooks.started();
    }
    if (g_waitHooks.between) g_waitHooks.between();
}

qint16 VmxCreate(const QString& name, int keyLength, int sizeHint, int, int, const QString& layoutText,
                 const QStringList& columnNames) {
    Layout layout;
    if (!layout.parse(layoutText) || keyLength <= 0) return BadArgument;
    QStringList columns = columnNames;
    if (columns.isEmpty())
        for (int n = 1; n <= layout.fields.size(); ++n) columns << QStringLiteral("f%1").arg(n);
    if (columns.size() != layout.fields.size()) return BadArgument;
    const Location loc = locate(name);
    QDir().mkpath(QFileInfo(loc.database).absolutePath());
    if (!QFileInfo(loc.database).absoluteDir().exists()) return DiskError;
    Database* d = nullptr;
    qint16 st = useDatabase(loc.database, true, d);
    if (st != Ok) return st;
    ++d->refs;  // kept while the create runs
    // Outside an operation the create is a transaction of its own.
    const bool own = g.depth == 0;
    st = beginSchemaChange(own);
    if (st != Ok) {
        unreference(d);
        return st;
    }
    auto run = [&](const QString& sql) { return exec(sql.toUtf8().constData()); };
    const QString schema = quoted(d->alias);
    const QString table = schema + QLatin1Char('.') + quoted(loc.table);
    int rc = run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2(tbl TEXT PRIMARY KEY, layout TEXT NOT NULL, "
                                "keylength INTEGER NOT NULL, sizehint INTEGER NOT NULL, columns TEXT NOT NULL)")
                     .arg(schema, QString::fromLatin1(kLayouts)));
    LayoutRow existing;
    if (rc == SQLITE_OK) {
        const qint16 e = readLayout(*d, loc.table, existing);
        if (e == Ok) st = AlreadyExists;
        else if (e != Missing) st = e;
    }
    if (rc == SQLITE_OK && st == Ok) {
        QString sql = QStringLiteral("CREATE TABLE %1(_seq INTEGER PRIMARY KEY, _pk TEXT NOT NULL UNIQUE").arg(table);
        for (int n = 1; n <= layout.fields.size(); ++n)
            sql += QStringLiteral(", %1 %2").arg(quoted(columns[n - 1]), columnType(layout.fields[n - 1]));
        for (int n = 1; n <= layout.fields.size(); ++n)
            if (layout.isIndexed(n)) sql += QStringLiteral(", _i%1 TEXT").arg(n);
        sql += QStringLiteral(")");
        rc = run(sql);
        for (int n = 1; rc == SQLITE_OK && n <= layout.fields.size(); ++n)
            if (layout.isIndexed(n))
                rc = run(QStringLiteral("CREATE INDEX %1.%2 ON %3(_i%4, _seq)")
                             .arg(schema, quoted(loc.table + QStringLiteral("_i%1").arg(n)), quoted(loc.table))
                             .arg(n));
        if (rc == SQLITE_OK) {
            sqlite3_stmt* s = prepare(*d, QStringLiteral("INSERT INTO %1.%2 VALUES(?1, ?2, ?3, ?4, ?5)")
                                              .arg(schema, QString::fromLatin1(kLayouts)));
            if (!s) rc = sqlite3_errcode(g.db);
            else {
                bindText(s, 1, loc.table);
                bindText(s, 2, layoutText);
                sqlite3_bind_int(s, 3, keyLength);
                sqlite3_bind_int(s, 4, sizeHint);
                bindText(s, 5, columns.join(QLatin1Char(',')));
                rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(g.db);
                sqlite3_reset(s);
            }
        }
        if (rc != SQLITE_OK) st = mapSqlite(rc);
    } else if (rc != SQLITE_OK) {
        st = mapSqlite(rc);
    }
    st = endSchemaChange(own, st);
    unreference(d);
    releaseUnused();
    return st;
}

qint16 VmxOpen(const QString& name, int, int, Handle& handle, const QString& /*password*/) {
    const Location loc = locate(name);
    Database* d = nullptr;
    qint16 st = useDatabase(loc.database, false, d);
    if (st != Ok) return st;
    LayoutRow row;
    // Inside an operation that has not begun its transaction the look is a
    // statement of its own, so that the operation can still open archives.
    if (g.depth == 0) st = beginRead();
    if (st == Ok) st = readLayout(*d, loc.table, row);
    auto a = std::make_unique<Archive>();
    if (st == Ok && (!a->layout.parse(row.layout) || row.keyLength <= 0 || row.columns.size() != a->layout.fields.size()))
        st = DiskError;
    if (st != Ok) {
        if (g.tx == Connection::Read) commitTx();
        releaseUnused();
        return st;
    }
    a->name = name;
    a->location = loc;
    a->db = d;
    a->keyLength = row.keyLength;
    a->columns = row.columns;
    a->table = quoted(d->alias) + QLatin1Char('.') + quoted(loc.table);
    ++d->refs;
    a->id = g_nextHandle++;
    handle = a->id;
    handles().emplace(a->id, std::move(a));
    return Ok;
}

qint16 VmxClose(Handle& handle) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    qint16 st = Ok;
    if (g.depth == 0) {
        st = commitReported();
        if (st != Ok && g.tx == Connection::Write) {
            exec("ROLLBACK");
            endOfTransaction();
        }
        if (a->lockFd >= 0) closeLockFd(a->lockFd);
    } else if (a->lockFd >= 0) {
        // Its record locks belong to the operation until it ends.
        g.fdsToClose.push_back(a->lockFd);
    }
    closeCursorsOf(a->id);
    unreference(a->db);
    handles().erase(handle);
    handle = 0;
    releaseUnused();
    return st;
}

qint16 VmxKill(const QString& name) {
    const Location loc = locate(name);
    if (!QFileInfo::exists(loc.database)) return Ok;
    Database* d = nullptr;
    qint16 st = useDatabase(loc.database, false, d);
    if (st != Ok) return st;
    ++d->refs;
    const bool own = g.depth == 0;
    st = beginSchemaChange(own);
    LayoutRow row;
    if (st == Ok) {
        const qint16 e = readLayout(*d, loc.table, row);
        if (e == Ok) {
            int rc = exec(QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(quoted(d->alias), quoted(loc.table)).toUtf8().constData());
            if (rc == SQLITE_OK) {
                sqlite3_stmt* s = prepare(*d, QStringLiteral("DELETE FROM %1.%2 WHERE tbl = ?1")
                                                  .arg(quoted(d->alias), QString::fromLatin1(kLayouts)));
                bindText(s, 1, loc.table);
                rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(g.db);
                sqlite3_reset(s);
            }
            st = mapSqlite(rc);
            // Statements on the table are gone with it.
            d->finalizeAll();
            ++g.generation;
        } else if (e != Missing) {
            st = e;
        }
    }
    st = endSchemaChange(own, st);
    // The lock file stays: another workstation may hold a record lock in it,
    // and an archive made again under this name must see that lock.
    unreference(d);
    releaseUnused();
    return st;
}

qint16 VmxBOF(Handle handle, int keyField) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    if (keyField != 0 && !a->layout.isIndexed(keyField)) return BadArgument;
    a->positions[keyField] = Position{};
    if (const Cursor c = takeCursor(a->id, keyField); c.s) sqlite3_reset(c.s);
    return Ok;
}

namespace {

// The column sets reads have asked for, numbered from 1 in the order first
// asked: a read's statements are kept per set.
int columnSetNumber(const std::vector<bool>& wanted) {
    static std::vector<std::vector<bool>> sets;
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i] == wanted) return int(i) + 1;
    sets.push_back(wanted);
    return int(sets.size());
}

// The shapes of the step filters reads have used (field, number of values,
// bounds), numbered from 1 in the order first used: the filtered statements
// are kept per shape, the texts compared are their parameters.
int filterShapeNumber(const StepFilter& f, bool bounded, bool byIndex) {
    static std::vector<std::array<int, 4>> shapes;
    const std::array<int, 4> shape{f.field, int(f.values.size()), f.prefix.isEmpty() ? 0 : bounded ? 2 : 1, byIndex};
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i] == shape) return int(i) + 1;
    shapes.push_back(shape);
    return int(shapes.size());
}

// Whether a step filter can judge the records by the index of its field
// alone: the field has an index of its own, and each text sought is one its
// index holds as it is (not empty, within the index's width, no blanks at
// its end).  The walk then passes over the records of other kinds without
// reading them: many customers among the names cost their index entries,
// not their rows.
bool filterByIndex(const Archive& a, const StepFilter& f) {
    if (!a.layout.isIndexed(f.field) || f.values.isEmpty()) return false;
    const int width = a.layout.fields[f.field - 1].indexWidth;
    for (const QString& v : f.values)
        if (v.isEmpty() || normalise(v, width) != v) return false;
    return true;
}

qint64 g_placesReads = 0;

// The places of the records whose index text of the filter's field is among
// its values, read from that index once and kept with the database while
// the data they were read from stays as it was: the walks of one list and
// the keys typed one after another into a name field each test their index
// entries against the same places, instead of reading the places of every
// customer again at each query.  The data stays as it was while this
// connection changes no row, no other connection commits to the database
// and no statement is dropped (a table made or taken away).  Places read
// inside a write transaction serve the query that read them only: a
// rollback may take back the writes they saw.  Null, with the status in
// `st`, when the database could not be read.
std::shared_ptr<const WantedPlaces> wantedPlaces(const Archive& a, const StepFilter& f, qint16& st) {
    Database& d = *a.db;
    sqlite3_stmt* v = prepare(d, QStringLiteral("PRAGMA %1.data_version").arg(quoted(d.alias)));
    if (!v) {
        st = mapSqlite(sqlite3_errcode(g.db));
        return nullptr;
    }
    int rc = stepRead(v);
    const sqlite3_int64 version = sqlite3_column_int64(v, 0);
    sqlite3_reset(v);
    if (rc != SQLITE_ROW) {
        st = mapSqlite(rc);
        return nullptr;
    }
    const sqlite3_int64 changes = sqlite3_total_changes64(g.db);
    for (auto it = d.wanted.begin(); it != d.wanted.end(); ++it) {
        const WantedPlaces& w = **it;
        if (w.table != a.location.table || w.field != f.field || w.values != f.values) continue;
        if (w.generation == g.generation && w.changes == changes && w.dataVersion == version) {
            std::rotate(d.wanted.begin(), it, it + 1);
            return d.wanted.front();
        }
        d.wanted.erase(it);
        break;
    }
    QStringList in;
    for (int i = 0; i < f.values.size(); ++i) in << QStringLiteral("?%1").arg(i + 1);
    sqlite3_stmt* q =
        prepare(d, QStringLiteral("SELECT _seq FROM %1 WHERE %2 IN (%3)").arg(a.table, col(f.field), in.join(u", ")));
    if (!q) {
        st = mapSqlite(sqlite3_errcode(g.db));
        return nullptr;
    }
    for (int i = 0; i < f.values.size(); ++i) bindText(q, i + 1, f.values.at(i));
    auto w = std::make_shared<WantedPlaces>();
    w->table = a.location.table;
    w->field = f.field;
    w->values = f.values;
    w->generation = g.generation;
    w->changes = changes;
    w->dataVersion = version;
    while ((rc = stepRead(q)) == SQLITE_ROW) w->places.push_back(sqlite3_column_int64(q, 0));
    sqlite3_reset(q);
    if (rc != SQLITE_DONE) {
        st = mapSqlite(rc);
        return nullptr;
    }
    ++g_placesReads;
    std::sort(w->places.begin(), w->places.end());
    if (g.tx == Connection::Read) {
        // A few filters serve a program's lists (customers, suppliers,
        // accounts, the chart): the latest few are kept.
        constexpr std::size_t kKept = 8;
        d.wanted.insert(d.wanted.begin(), w);
        if (d.wanted.size() > kKept) d.wanted.pop_back();
    }
    return w;
}

// The least text above every text that begins with `prefix`, in the order of
// the indexes (by code point, as their UTF-8 bytes compare); null when none
// is.
QString pastPrefix(const QString& prefix) {
    QList<uint> points = prefix.toUcs4();
    while (!points.isEmpty()) {
        uint c = points.takeLast();
        if (c >= 0x10FFFF) continue;
        points << (c + 1 == 0xD800 ? 0xE000 : c + 1);
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
    }
    return QString();
}

// The SQL of the reads along `keyField`: the columns of the fields marked in
// `wanted` (every one when null; the others as NULL, in their places, so the
// fields keep their columns) after the record's place, its primary key and
// its index value; then the query's conditions, `where` (a step filter's)
// after them.  Queries: 0 a find; 1 and 2 from the first or the last; 3 and
// 4 past a primary key; 5 and 6 on among the records of one index value; 7
// and 8 past an index value (each forward, then backward); 9 a record by its
// place; every record in stored order.
QString readSql(const Archive& a, int keyField, const std::vector<bool>* wanted, int query, const QString& where) {
    const QString k = col(keyField);
    QString cols;
    for (int i = 0; i < a.columns.size(); ++i)
        cols += QStringLiteral(", ") +
                (!wanted || (std::size_t(i) < wanted->size() && (*wanted)[std::size_t(i)]) ? quoted(a.columns[i])
                                                                                           : QStringLiteral("NULL"));
    const QString head = QStringLiteral("SELECT _seq, _pk, %1%2 FROM %3 ").arg(k, cols, a.table);
    switch (query) {
    case 0: return head + QStringLiteral("WHERE %1 = ?1 ORDER BY %1, _seq LIMIT 1").arg(k);
    case 1: return head + QStringLiteral("WHERE %1 IS NOT NULL%2 ORDER BY %1 ASC, _seq ASC").arg(k, where);
    case 2: return head + QStringLiteral("WHERE %1 IS NOT NULL%2 ORDER BY %1 DESC, _seq DESC").arg(k, where);
    case 3: return head + QStringLiteral("WHERE _pk > ?1%1 ORDER BY _pk").arg(where);
    case 4: return head + QStringLiteral("WHERE _pk < ?1%1 ORDER BY _pk DESC").arg(where);
    case 5: return head + QStringLiteral("WHERE %1 = ?1 AND _seq > ?2%2 ORDER BY _seq").arg(k, where);
    case 6: return head + QStringLiteral("WHERE %1 = ?1 AND _seq < ?2%2 ORDER BY _seq DESC").arg(k, where);
    case 7: return head + QStringLiteral("WHERE %1 > ?1%2 ORDER BY %1, _seq").arg(k, where);
    case 8: return head + QStringLiteral("WHERE %1 < ?1%2 ORDER BY %1 DESC, _seq DESC").arg(k, where);
    case kStoredOrderQuery: return head + QStringLiteral("ORDER BY _seq");
    default: return head + QStringLiteral("WHERE _seq = ?1");
    }
}

qint16 getFields(Handle handle, int keyField, int mode, const QString& keySought, QString& keyFound,
                 QString& primaryKey, const std::vector<bool>* wanted, const std::function<bool(FieldSource&)>& take,
                 const StepFilter* filter = nullptr);

}  // namespace

qint64 StepFilterPlacesReads() { return g_placesReads; }

qint16 VmxGetFields(Handle handle, int keyField, int mode, const QString& keySought, QString& keyFound,
                    QString& primaryKey, const std::function<bool(FieldSource&)>& take) {
    return getFields(handle, keyField, mode, keySought, keyFound, primaryKey, nullptr, take);
}

qint16 VmxGetFieldsOnly(Handle handle, int keyField, int mode, const QString& keySought, QString& keyFound,
                        QString& primaryKey, const std::vector<bool>& wanted,
                        const std::function<bool(FieldSource&)>& take, const StepFilter* filter) {
    return getFields(handle, keyField, mode, keySought, keyFound, primaryKey, &wanted, take, filter);
}

namespace {

qint16 getFields(Handle handle, int keyField, int mode, const QString& keySought, QString& keyFound,
                 QString& primaryKey, const std::vector<bool>* wanted, const std::function<bool(FieldSource&)>& take,
                 const StepFilter* filter) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    if (keyField != 0 && !a->layout.isIndexed(keyField)) return BadArgument;
    if (mode != Find && mode != Next && mode != Previous) return BadArgument;
    if (filter && (mode == Find || filter->field < 1 || filter->field > a->layout.fields.size() ||
                   a->layout.fields[filter->field - 1].type != '$' || a->layout.fields[filter->field - 1].count != 0))
        return BadArgument;
    qint16 st = beginRead();
    if (st != Ok) return st;
    Position& pos = a->positions[keyField];
    const bool primary = keyField == 0;
    const bool forward = mode == Next;
    sqlite3_stmt* s = nullptr;
    int rc = -1;  // -1 until the query that answers has been stepped
    // A step on from the statement the last step of this order left open
    // gives the row a new query from the position would give.
    bool valueDone = false;  // the open statement ran out of the position's index value
    // Columns not wanted are read as NULL, in their places, so the fields
    // keep their columns; each column set has statements of its own.
    const int columns = wanted ? columnSetNumber(*wanted) : 0;
    const StepFilter noFilter;
    const StepFilter& f = filter ? *filter : noFilter;
    const QString past = f.prefix.isEmpty() ? QString() : pastPrefix(f.prefix);
    const bool byIndex = filter && filterByIndex(*a, f);
    // Statements are kept per key field, column set and filter shape.
    const int readKey = keyField + (columns << 10) + (filter ? filterShapeNumber(f, !past.isNull(), byIndex) << 18 : 0);
    Cursor c = takeCursor(a->id, keyField);
    if (c.s) {
        if (mode != Find && pos.kind == Position::At && c.forward == forward && c.columns == columns && c.filter == f) {
            rc = sqlite3_step(c.s);
            if (rc == SQLITE_ROW) s = c.s;
            else valueDone = rc == SQLITE_DONE && c.sameValue;
        }
        if (!s) {
            sqlite3_reset(c.s);
            rc = -1;
        }
    }
    // The SQL texts are built only the first time a query is prepared.
    const auto k = [keyField] { return col(keyField); };
    // The filter's conditions, after a query's own: parameters from ?3 on
    // (the prefix, the text past it, then the values or, judged by an index,
    // the places wanted).  The field's column is no index's, so the query
    // keeps to the walked index.
    const auto where = [&] {
        if (!filter) return QString();
        QString w;
        if (!f.prefix.isEmpty()) w += QStringLiteral(" AND %1 >= ?3").arg(k());
        if (!past.isNull()) w += QStringLiteral(" AND %1 < ?4").arg(k());
        QStringList in;
        for (int i = 0; i < f.values.size(); ++i) in << QStringLiteral("?%1").arg(i + 5);
        if (byIndex) {
            // Each entry of the walked index tested against the places of
            // the records wanted (see wantedPlaces), bound as ?5, before its
            // record is read.
            w += QStringLiteral(" AND vmx_wanted(?5, _seq)");
            return w;
        }
        const QString field = quoted(a->columns[f.field - 1]);
        w += QStringLiteral(" AND (%1 IN (%2) OR typeof(%1) <> 'text')").arg(field, in.join(QStringLiteral(", ")));
        return w;
    };
    // The places a filter judged by an index wants: those the walk's open
    // statement read, while it stays on the same filter, else looked up
    // when a query is bound.
    std::shared_ptr<const WantedPlaces> places = c.s && c.filter == f ? c.places : nullptr;
    qint16 placesStatus = Ok;
    const auto bindFilter = [&](sqlite3_stmt* st) {
        if (!filter || !st) return true;
        if (!f.prefix.isEmpty()) bindText(st, 3, f.prefix);
        if (!past.isNull()) bindText(st, 4, past);
        if (byIndex) {
            if (!places) places = wantedPlaces(*a, f, placesStatus);
            if (!places) return false;
            sqlite3_bind_pointer(st, 5, const_cast<WantedPlaces*>(places.get()), kPlacesPointer, nullptr);
            return true;
        }
        for (int i = 0; i < f.values.size(); ++i) bindText(st, i + 5, f.values.at(i));
        return true;
    };
    bool sameValue = false;  // s walks the records of one index value only
    if (s) {
    } else if (mode == Find) {
        const int width = primary ? a->keyLength : a->layout.fields[keyField - 1].indexWidth;
        const QString sought = normalise(keySought, width);
        s = prepareRead(*a, readKey, 0, [&] { return readSql(*a, keyField, wanted, 0, QString()); });
        if (!s) return mapSqlite(sqlite3_errcode(g.db));
        bindText(s, 1, sought);
        pos = Position{Position::At, sought, -1};
    } else if (pos.kind == Position::Bof || pos.kind == Position::Eof) {
        if ((forward && pos.kind == Position::Eof) || (!forward && pos.kind == Position::Bof)) return NotFound;
        // The steps' queries run on in their order, with no limit, so that
        // the next step can go on with them.
        s = prepareRead(*a, readKey, forward ? 1 : 2,
                        [&] { return readSql(*a, keyField, wanted, forward ? 1 : 2, where()); });
        if (!s) return mapSqlite(sqlite3_errcode(g.db));
        if (!bindFilter(s)) return placesStatus;
    } else {
        if (primary)
            s = prepareRead(*a, readKey, forward ? 3 : 4,
                            [&] { return readSql(*a, keyField, wanted, forward ? 3 : 4, where()); });
        else {
            // Among the records of the same index value first, then past it.
            // One row-value query "(i, seq) > (?1, ?2)" would say the same, but
            // SQLite seeks on its first column only when the last is the rowid,
            // and each step would read every earlier record of the value again.
            if (!valueDone) {
                s = prepareRead(*a, readKey, forward ? 5 : 6,
                                [&] { return readSql(*a, keyField, wanted, forward ? 5 : 6, where()); });
                if (!s) return mapSqlite(sqlite3_errcode(g.db));
                if (!bindFilter(s)) return placesStatus;
                bindText(s, 1, pos.value);
                sqlite3_bind_int64(s, 2, pos.seq);
                rc = stepRead(s);
                sameValue = true;
            }
            if (valueDone || rc == SQLITE_DONE) {
                if (s) sqlite3_reset(s);
                s = prepareRead(*a, readKey, forward ? 7 : 8,
                                [&] { return readSql(*a, keyField, wanted, forward ? 7 : 8, where()); });
                rc = -1;
                sameValue = false;
            }
        }
        if (!s) return mapSqlite(sqlite3_errcode(g.db));
        if (rc < 0) {
            if (!bindFilter(s)) return placesStatus;
            bindText(s, 1, pos.value);
        }
    }
    if (rc < 0) rc = stepRead(s);
    if (rc == SQLITE_ROW) {
        const qint64 seq = sqlite3_column_int64(s, 0);
        primaryKey = columnText(s, 1);
        keyFound = columnText(s, 2);
        Taker t(s, 3);
        const bool ok = take(t) && !t.damaged();
        pos = Position{Position::At, keyFound, primary ? -1 : seq};
        if (ok && mode != Find)
            g.cursors.push_back(
                Cursor{s, a->id, keyField, forward, c.s == s ? c.sameValue : sameValue, columns, filter ? f : noFilter,
                       places});
        else
            sqlite3_reset(s);
        return ok ? qint16(Ok) : qint16(DiskError);
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return mapSqlite(rc);
    // Off the end of the order: the next step in the other direction comes
    // back from that end.  A failed find keeps its place before the key.
    if (mode == Next) pos = Position{Position::Eof, {}, -1};
    if (mode == Previous) pos = Position{Position::Bof, {}, -1};
    return NotFound;
}

}  // namespace

QStringView keyAsStored(QStringView key, int width) {
    qsizetype units = key.size();
    if (width > 0) {
        units = 0;
        int chars = 0;
        while (units < key.size() && chars < width) {
            units += (key.at(units).isHighSurrogate() && units + 1 < key.size() && key.at(units + 1).isLowSurrogate()) ? 2 : 1;
            ++chars;
        }
    }
    while (units > 0 && key.at(units - 1) == QLatin1Char(' ')) --units;
    return key.first(units);
}

qint64 ColumnRow::place() const { return sqlite3_column_int64(static_cast<sqlite3_stmt*>(s_), 0); }
// The fields' columns follow the place, the primary key and the index value.
QString ColumnRow::primaryKey() const { return QString::fromUtf8(primaryKeyUtf8()); }
QByteArrayView ColumnRow::primaryKeyUtf8() const {
    auto* s = static_cast<sqlite3_stmt*>(s_);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return p ? QByteArrayView(p, sqlite3_column_bytes(s, 1)) : QByteArrayView();
}
double ColumnRow::real(int field) const { return sqlite3_column_double(static_cast<sqlite3_stmt*>(s_), field + 2); }
qint64 ColumnRow::integer(int field) const { return sqlite3_column_int64(static_cast<sqlite3_stmt*>(s_), field + 2); }
QByteArrayView ColumnRow::utf8(int field) const {
    auto* s = static_cast<sqlite3_stmt*>(s_);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, field + 2));
    return p ? QByteArrayView(p, sqlite3_column_bytes(s, field + 2)) : QByteArrayView();
}

namespace {

// The columns of a lean walk's fields that a damaged record shows in: a
// number column holding text, any column holding bytes (as a step's read of
// the same fields judges).  False when a field wanted is no scalar field of
// the archive.
using CheckedColumns = std::vector<std::pair<int, bool>>;  // column, a number's
bool lean(const Archive& a, const std::vector<bool>& wanted, CheckedColumns& checked) {
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!wanted[i]) continue;
        if (i >= std::size_t(a.layout.fields.size()) || a.layout.fields[int(i)].count != 0) return false;
        checked.push_back({int(i) + 3, a.layout.fields[int(i)].type != '$'});
    }
    return true;
}

bool damagedRow(sqlite3_stmt* s, const CheckedColumns& checked) {
    bool damaged = false;
    for (const auto& [column, number] : checked) {
        const int type = sqlite3_column_type(s, column);
        damaged = damaged || type == SQLITE_BLOB || (number && type == SQLITE_TEXT);
    }
    return damaged;
}

}  // namespace

qint16 VmxWalkColumns(Handle handle, int keyField, const std::vector<bool>& wanted,
                      const std::function<bool(const ColumnRow&)>& take) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    if (keyField != 0 && !a->layout.isIndexed(keyField)) return BadArgument;
    CheckedColumns checked;
    if (!lean(*a, wanted, checked)) return BadArgument;
    qint16 st = beginRead();
    if (st != Ok) return st;
    if (const Cursor c = takeCursor(a->id, keyField); c.s) sqlite3_reset(c.s);
    Position& pos = a->positions[keyField];
    if (pos.kind == Position::Eof) return Ok;
    const int readKey = keyField + (columnSetNumber(wanted) << 10);
    const auto query = [&](int q) { return prepareRead(*a, readKey, q, [&] { return readSql(*a, keyField, &wanted, q, QString()); }); };
    // The queries a run of steps makes, one after the other: from the first;
    // or, from a record reached, past its primary key, or on among the
    // records of its index value and then past that value.
    std::vector<int> queries;
    if (pos.kind == Position::Bof) queries = {1};
    else if (keyField == 0) queries = {3};
    else queries = {5, 7};
    for (const int q : queries) {
        sqlite3_stmt* s = query(q);
        if (!s) return mapSqlite(sqlite3_errcode(g.db));
        if (q != 1) bindText(s, 1, pos.value);
        if (q == 5) sqlite3_bind_int64(s, 2, pos.seq);
        const ColumnRow row(s);
        // Only the first step can find a database busy: from then on the
        // read transaction holds it.
        int rc = stepRead(s);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) {
            const bool damaged = damagedRow(s, checked);
            if (damaged || !take(row)) {
                pos = Position{Position::At, columnText(s, 2), keyField == 0 ? -1 : row.place()};
                sqlite3_reset(s);
                return damaged ? qint16(DiskError) : qint16(Ok);
            }
        }
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) return mapSqlite(rc);
    }
    pos = Position{Position::Eof, {}, -1};
    return Ok;
}

qint16 VmxWalkStored(Handle handle, const std::vector<bool>& wanted,
                     const std::function<bool(const ColumnRow&)>& take) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    CheckedColumns checked;
    if (!lean(*a, wanted, checked)) return BadArgument;
    qint16 st = beginRead();
    if (st != Ok) return st;
    // Its own statement: the steps' open cursors and positions stay as they
    // are.
    sqlite3_stmt* s = prepareRead(*a, columnSetNumber(wanted) << 10, kStoredOrderQuery,
                                  [&] { return readSql(*a, 0, &wanted, kStoredOrderQuery, QString()); });
    if (!s) return mapSqlite(sqlite3_errcode(g.db));
    const ColumnRow row(s);
    int rc = stepRead(s);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) {
        const bool damaged = damagedRow(s, checked);
        if (damaged || !take(row)) {
            sqlite3_reset(s);
            return damaged ? qint16(DiskError) : qint16(Ok);
        }
    }
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? qint16(Ok) : mapSqlite(rc);
}

qint16 VmxGetAtFields(Handle handle, qint64 place, QString& primaryKey, const std::vector<bool>& wanted,
                      const std::function<bool(FieldSource&)>& take) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    qint16 st = beginRead();
    if (st != Ok) return st;
    sqlite3_stmt* s =
        prepareRead(*a, columnSetNumber(wanted) << 10, 9, [&] { return readSql(*a, 0, &wanted, 9, QString()); });
    if (!s) return mapSqlite(sqlite3_errcode(g.db));
    sqlite3_bind_int64(s, 1, place);
    const int rc = stepRead(s);
    if (rc == SQLITE_ROW) {
        primaryKey = columnText(s, 1);
        Taker t(s, 3);
        const bool ok = take(t) && !t.damaged();
        sqlite3_reset(s);
        return ok ? qint16(Ok) : qint16(DiskError);
    }
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? qint16(NotFound) : mapSqlite(rc);
}

namespace {
// Binds the index texts of the fields `indexed` (as the record's texts
// `idx` give them, cut to their index width) from parameter `first` on; an
// empty text is left out of its index's order.
void bindIndexTexts(sqlite3_stmt* s, const Archive& a, const QVector<int>& indexed, const QVector<QString>& idx,
                    int first) {
    for (int i = 0; i < indexed.size(); ++i) {
        const int n = indexed[i];
        const QString t = normalise(idx[n - 1], a.layout.fields[n - 1].indexWidth);
        if (t.isEmpty())
            sqlite3_bind_null(s, first + i);
        else
            bindText(s, first + i, t);
    }
}
}  // namespace

qint16 VmxPutFields(Handle handle, const QString& primaryKey, int mode, const std::function<void(FieldSink&)>& fill) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    if (mode != Store && mode != Add && mode != Replace) return BadArgument;
    qint16 st = beginWrite();
    if (st != Ok) return st;
    const QString key = normalise(primaryKey, a->keyLength);
    const int nf = a->layout.fields.size();
    QVector<int> indexed;
    for (int n = 1; n <= nf; ++n)
        if (a->layout.isIndexed(n)) indexed << n;
    sqlite3_stmt* s = prepareRead(*a, 0, 10 + mode, [&] {
        QStringList cols, params, sets;
        for (int n = 1; n <= nf; ++n) {
            cols << quoted(a->columns[n - 1]);
            params << QStringLiteral("?%1").arg(n + 1);
            sets << QStringLiteral("%1 = ?%2").arg(quoted(a->columns[n - 1])).arg(n + 1);
        }
        for (int i = 0; i < indexed.size(); ++i) {
            cols << QStringLiteral("_i%1").arg(indexed[i]);
            params << QStringLiteral("?%1").arg(nf + 2 + i);
            sets << QStringLiteral("_i%1 = ?%2").arg(indexed[i]).arg(nf + 2 + i);
        }
        const QString c = cols.join(QStringLiteral(", ")), p = params.join(QStringLiteral(", ")),
                      u = sets.join(QStringLiteral(", "));
        if (mode == Add) return QStringLiteral("INSERT INTO %1(_pk, %2) VALUES(?1, %3)").arg(a->table, c, p);
        if (mode == Store)
            return QStringLiteral("INSERT INTO %1(_pk, %2) VALUES(?1, %3) ON CONFLICT(_pk) DO UPDATE SET %4")
                .arg(a->table, c, p, u);
        return QStringLiteral("UPDATE %1 SET %2 WHERE _pk = ?1").arg(a->table, u);
    });
    if (!s) return mapSqlite(sqlite3_errcode(g.db));
    bindText(s, 1, key);
    QVector<QString> idx(nf);
    Binder b(s, a->layout, idx);
    fill(b);
    if (b.count() != nf || b.refused()) {
        sqlite3_reset(s);
        return BadArgument;
    }
    bindIndexTexts(s, *a, indexed, idx, nf + 2);
    const int rc = stepWrite(s);
    sqlite3_reset(s);
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return DuplicateKey;
    if (rc != SQLITE_DONE) return afterFailedWrite(rc);
    if (mode == Replace && sqlite3_changes(g.db) == 0) return NotFound;
    g.wrote = true;
    return Ok;
}

qint16 VmxReplaceFieldsOnly(Handle handle, const QString& primaryKey, const std::vector<bool>& wanted,
                            const std::function<void(FieldSink&)>& fill) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    const int nf = a->layout.fields.size();
    QVector<int> chosen, indexed;
    for (int n = 1; n <= nf; ++n) {
        if (std::size_t(n - 1) >= wanted.size() || !wanted[std::size_t(n - 1)]) continue;
        chosen << n;
        if (a->layout.isIndexed(n)) indexed << n;
    }
    if (chosen.isEmpty()) return BadArgument;
    qint16 st = beginWrite();
    if (st != Ok) return st;
    sqlite3_stmt* s = prepareRead(*a, columnSetNumber(wanted) << 10, kChosenColumnsWrite, [&] {
        QStringList sets;
        for (int i = 0; i < chosen.size(); ++i)
            sets << QStringLiteral("%1 = ?%2").arg(quoted(a->columns[chosen[i] - 1])).arg(i + 2);
        for (int i = 0; i < indexed.size(); ++i)
            sets << QStringLiteral("_i%1 = ?%2").arg(indexed[i]).arg(chosen.size() + 2 + i);
        return QStringLiteral("UPDATE %1 SET %2 WHERE _pk = ?1").arg(a->table, sets.join(QStringLiteral(", ")));
    });
    if (!s) return mapSqlite(sqlite3_errcode(g.db));
    bindText(s, 1, normalise(primaryKey, a->keyLength));
    QVector<QString> idx(nf);
    Binder b(s, a->layout, idx, &chosen);
    fill(b);
    if (b.count() != chosen.size() || b.refused()) {
        sqlite3_reset(s);
        return BadArgument;
    }
    bindIndexTexts(s, *a, indexed, idx, int(chosen.size()) + 2);
    const int rc = stepWrite(s);
    sqlite3_reset(s);
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return DuplicateKey;
    if (rc != SQLITE_DONE) return afterFailedWrite(rc);
    if (sqlite3_changes(g.db) == 0) return NotFound;
    g.wrote = true;
    return Ok;
}

qint16 VmxDelete(Handle handle, const QString& primaryKey) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    qint16 st = beginWrite();
    if (st != Ok) return st;
    sqlite3_stmt* s = prepareRead(*a, 0, 9, [&] { return QStringLiteral("DELETE FROM %1 WHERE _pk = ?1").arg(a->table); });
    if (!s) return mapSqlite(sqlite3_errcode(g.db));
    bindText(s, 1, normalise(primaryKey, a->keyLength));
    const int rc = stepWrite(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return afterFailedWrite(rc);
    if (sqlite3_changes(g.db) == 0) return NotFound;
    g.wrote = true;
    return Ok;
}

namespace {
// Whether the open operation holds the lock at `offset` of the lock file
// `fd` opens, through another descriptor of that file.
bool lockedInOperation(int fd, off_t offset) {
    const auto taken = g.takenInOperation.constFind(offset);
    if (taken == g.takenInOperation.cend()) return false;
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return false;
    for (int other : *taken) {
        struct stat theirs {};
        if (other != fd && ::fstat(other, &theirs) == 0 && theirs.st_dev == mine.st_dev && theirs.st_ino == mine.st_ino)
            return true;
    }
    return false;
}

bool takenInOperation(int fd, off_t offset) {
    const auto taken = g.takenInOperation.constFind(offset);
    return taken != g.takenInOperation.cend() && taken->contains(fd);
}

void noteTakenInOperation(int fd, off_t offset) {
    auto& fds = g.takenInOperation[offset];
    if (!fds.contains(fd)) fds.append(fd);
}
}  // namespace

namespace {
QString lockFileOf(const Archive& a) { return a.location.database + QLatin1String(kLockSuffix); }

bool holdsArchiveLock(const QString& file, off_t offset) {
    for (const Connection::ArchiveLock& l : g.archiveLocks)
        if (l.offset == offset && l.file == file) return true;
    return false;
}

// Sets the byte of a record lock, honouring the lock of its whole archive
// that another process holds: a record lock is never taken under it.  The
// byte is set first and the archive's byte looked at afterwards, while the
// whole archive's locker sets its byte first and looks at the record bytes
// afterwards: whichever comes second sees the other.  A byte this process
// held already stays held (the whole archive's locker saw it and waits).
bool takeRecordByte(const Archive& a, off_t offset) {
    const off_t whole = archiveLockOffset(a.location.table);
    // The lock file's name is made only while this process holds a lock of
    // a whole archive: a posting's many record locks pay nothing for it.
    const bool mine = !g.archiveLocks.isEmpty() && holdsArchiveLock(lockFileOf(a), whole);
    if (!mine && otherHolds(a.lockFd, whole, 1, F_RDLCK)) {
        errno = EAGAIN;
        return false;
    }
    const bool before = g.owned.contains(HeldLock{a.lockFd, offset});
    if (!setRecordLock(a.lockFd, offset, F_WRLCK)) return false;
    if (mine || before || !otherHolds(a.lockFd, whole, 1, F_RDLCK)) return true;
    unlockRecordByte(a.lockFd, offset);
    errno = EAGAIN;
    return false;
}

// Whether a record lock of this process's open operation, through another
// descriptor of the same lock file as `fd`, or one let go in it and kept to
// its end, stands at `offset`.  A lock this process took outside the
// operation (a window holding an article) is waited for like another's.
bool ownRecordLock(int fd, off_t offset) {
    if (lockedInOperation(fd, offset) || takenInOperation(fd, offset)) return true;
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return false;
    for (const HeldLock& l : std::as_const(g.held)) {
        if (l.offset != offset) continue;
        struct stat theirs {};
        if (::fstat(l.fd, &theirs) == 0 && theirs.st_dev == mine.st_dev && theirs.st_ino == mine.st_ino) return true;
    }
    return false;
}

// Whether another process holds a record lock of the table in its region of
// the lock file `fd` opens; this process's own ones are passed over.
bool otherRecordLocks(int fd, const QString& table) {
    // The kernel answers one conflicting lock of a range, not always its
    // lowest: a range whose answer is this process's own is looked at again
    // on both sides of it.
    const off_t first = off_t(lockRegion(table) << kRegionBits);
    std::vector<std::pair<off_t, off_t>> ranges{{first, first + (off_t(1) << kRegionBits)}};
    while (!ranges.empty()) {
        const auto [from, end] = ranges.back();
        ranges.pop_back();
        if (from >= end) continue;
        off_t found = 0;
        if (!otherHolds(fd, from, end - from, F_WRLCK, &found)) continue;
        if (found < from || found >= end || !ownRecordLock(fd, found)) return true;
        ranges.emplace_back(from, found);
        ranges.emplace_back(found + 1, end);
    }
    return false;
}
}  // namespace

qint16 VmxLockArchive(Handle handle) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    if (g.depth == 0) return BadArgument;
    const QString file = lockFileOf(*a);
    const off_t whole = archiveLockOffset(a->location.table);
    if (holdsArchiveLock(file, whole)) return Ok;
    // The database's write lock comes first, as for a record.
    const bool hadWrite = g.tx == Connection::Write;
    qint16 st = beginWrite();
    if (st != Ok) return st;
    const int fd = openLockFile(file);
    if (fd < 0) return fileStatus(errno);
    if (setRecordLock(fd, whole, F_WRLCK)) {
        // Record locks already held are waited for: the archive's byte is
        // let go meanwhile, so that their holders, which may want another
        // record of the archive before they let theirs go, never wait on it.
        if (!otherRecordLocks(fd, a->location.table)) {
            g.archiveLocks.push_back(Connection::ArchiveLock{file, fd, whole});
            return Ok;
        }
        errno = EAGAIN;
    }
    st = (errno == EAGAIN || errno == EACCES) ? RecordLocked : DiskError;
    ::close(fd);
    if (!g.wrote && (!hadWrite || g.depth > 0)) {
        exec("ROLLBACK");
        endOfTransaction();
    }
    return st;
}

qint16 VmxLock(Handle handle, const QString& primaryKey) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    if (a->lockFd < 0) {
        a->lockFd = openLockFile(a->location.database + QLatin1String(kLockSuffix));
        if (a->lockFd < 0) return fileStatus(errno);
    }
    // The database's write lock comes first: whoever holds a record lock can
    // then always write, and two workstations never wait on each other.
    const bool hadWrite = g.tx == Connection::Write;
    qint16 st = beginWrite();
    if (st != Ok) return st;
    const off_t offset = lockOffset(a->location.table, normalise(primaryKey, a->keyLength));
    // A record this operation has locked already, through another handle on
    // the same archive, is the operation's: what it writes under either
    // stands or falls together (two rows of one article in one posting).
    if (g.depth > 0 && lockedInOperation(a->lockFd, offset)) {
        noteTakenInOperation(a->lockFd, offset);
        return Ok;
    }
    if (takeRecordByte(*a, offset)) {
        // Taken again: the end of the transaction must not release it.
        g.held.remove(HeldLock{a->lockFd, offset});
        g.owned.insert(HeldLock{a->lockFd, offset});
        if (g.depth > 0) noteTakenInOperation(a->lockFd, offset);
        return Ok;
    }
    st = (errno == EAGAIN || errno == EACCES) ? RecordLocked : DiskError;
    // A write transaction that holds no writes goes while the record is
    // waited for, inside an operation too: the holder of the record may need
    // the database before it lets the record go.  It is begun again at the
    // next try.
    if (!g.wrote && (!hadWrite || g.depth > 0)) {
        exec("ROLLBACK");
        endOfTransaction();
    }
    return st;
}

qint16 VmxUnlock(Handle handle, const QString& primaryKey) {
    Archive* a = find(handle);
    if (!a) return BadHandle;
    const off_t offset = lockOffset(a->location.table, normalise(primaryKey, a->keyLength));
    if (g.depth > 0 && !g.aborted && takenInOperation(a->lockFd, offset)) {
        // What was written under it is the operation's: it stays locked until
        // the operation ends.
        g.held.insert(HeldLock{a->lockFd, offset});
        return Ok;
    }
    if (g.depth > 0 && a->lockFd < 0) return NotFound;
    if (g.depth > 0) {
        // Taken before the operation began (its writes were committed then),
        // or the operation was taken back: nothing of the operation is under it.
        return unlockRecordByte(a->lockFd, offset) ? qint16(Ok) : qint16(DiskError);
    }
    // What was written under the lock is committed before the lock goes, so
    // the next holder reads it.
    const qint16 st = commitReported();
    if (a->lockFd < 0) return st == Ok ? qint16(NotFound) : st;
    if (g.tx == Connection::Write) {
        // The commit failed and the writes wait for the next commit point:
        // until then nobody else may read the record and write it anew.
        g.held.insert(HeldLock{a->lockFd, offset});
        return st;
    }
    if (!unlockRecordByte(a->lockFd, offset)) return DiskError;
    return st;
}

qint16 VmxFlush(Handle handle) {
    if (!find(handle)) return BadHandle;
    if (g.depth > 0) return Ok;
    return commitReported();
}

const Layout* layoutOf(Handle handle) {
    Archive* a = find(handle);
    return a ? &a->layout : nullptr;
}
int keyLengthOf(Handle handle) {
    Archive* a = find(handle);
    return a ? a->keyLength : 0;
}
QString nameOf(Handle handle) {
    Archive* a = find(handle);
    return a ? a->name : QString();
}

void commitAll() {
    if (!g.db || g.depth > 0 || g.waiting) return;
    commitTx();
    releaseUnused();
}

int openHandleCount() { return int(handles().size()); }

void releaseUnusedDatabases() {
    if (g.depth == 0 && !g.waiting) commitTx();
    releaseUnused();
}

qint16 snapshotDatabases(const QString& dataFolder, const QStringList& databases, const QStringList& copies) {
    if (g.depth > 0 || databases.size() != copies.size()) return BadArgument;
    commitAll();
    if (g.tx == Connection::Write) return Busy;  // our own writes still wait for their commit
    const int fd = openLockFile(QDir(dataFolder).absoluteFilePath(QStringLiteral("archivi.tdb")) + QLatin1String(kLockSuffix));
    if (fd < 0) return fileStatus(errno);
    qint16 st = waitForWriterByte(fd);
    for (int i = 0; st == Ok && i < databases.size(); ++i) {
        // A connection of its own, on a database that must exist: it plays
        // back a journal a killed writer left, as any reader would.
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(databases[i]).constData(), &db, kOpenFlags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, g_busyTimeoutMs >= 0 ? g_busyTimeoutMs : 3600 * 1000);
            sqlite3_stmt* s = nullptr;
            rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr);
            if (rc == SQLITE_OK) {
                const QByteArray target = QFile::encodeName(copies[i]);
                sqlite3_bind_text(s, 1, target.constData(), target.size(), SQLITE_TRANSIENT);
                rc = sqlite3_step(s);
            }
            sqlite3_finalize(s);
            st = rc == SQLITE_DONE ? qint16(Ok) : mapOpenFailure(db, rc, errno);
        } else {
            st = mapOpenFailure(db, rc, errno);
        }
        sqlite3_close(db);
    }
    // Closing the lock file's one descriptor lets its byte go.
    ::close(fd);
    return st;
}

qint16 copyArchive(const QString& fromName, const QString& toName) {
    Handle from = 0;
    qint16 st = VmxOpen(fromName, 0, 3, from, QString());
    if (st != Ok) return st;
    const Archive* a = find(from);
    const QString layoutText = a->layout.text;
    const QStringList columns = a->columns;
    st = VmxCreate(toName, a->keyLength, 0, 0, 0, layoutText, columns);
    const bool created = st == Ok;
    Handle to = 0;
    if (st == Ok) st = VmxOpen(toName, 0, 3, to, QString());
    if (st == Ok) {
        Operation op;
        st = beginWrite();
        if (st == Ok)
            st = mapSqlite(exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                                    .arg(find(to)->table, find(from)->table)
                                    .toUtf8()
                                    .constData()));
        if (st == Ok) {
            g.wrote = true;
            st = op.commit();
        }
    }
    if (to) VmxClose(to);
    VmxClose(from);
    if (st != Ok && created) VmxKill(toName);
    return st;
}

qint16 rebuildIndexes(const QString& name, QString& problem) {
    problem.clear();
    if (g.depth > 0) return BadArgument;
    Handle h = 0;
    qint16 st = VmxOpen(name, 0, 3, h, QString());
    if (st != Ok) return st;
    const Archive* a = find(h);
    {
        Operation op;
        st = beginWrite();
        if (st == Ok) {
            const int rc = exec(QStringLiteral("REINDEX %1").arg(a->table).toUtf8().constData());
            if (rc != SQLITE_OK) {
                problem = QString::fromUtf8(sqlite3_errmsg(g.db));
                st = afterFailedWrite(rc);
            }
        }
        if (st == Ok) {
            g.wrote = true;
            closeCursors();
            sqlite3_stmt* s = nullptr;
            // Quick: the indexes were made from the rows a moment ago (see
            // the header).
            const QByteArray sql = QStringLiteral("PRAGMA %1.quick_check(%2)")
                                       .arg(quoted(a->db->alias), quoted(a->location.table))
                                       .toUtf8();
            int rc = sqlite3_prepare_v2(g.db, sql.constData(), -1, &s, nullptr);
            if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
                const QString first = columnText(s, 0);
                if (first != QLatin1String("ok")) {
                    problem = first;
                    st = DiskError;
                }
            } else {
                problem = QString::fromUtf8(sqlite3_errmsg(g.db));
                st = mapSqlite(rc);
                if (st == Ok) st = DiskError;
            }
            sqlite3_finalize(s);
        }
        const qint16 committed = st == Ok ? op.commit() : qint16(Ok);
        if (st == Ok) st = committed;
    }
    VmxClose(h);
    return st;
}

qint16 replaceRecords(const QString& fromName, const QString& toName, qint64& copied) {
    copied = 0;
    if (g.depth > 0) return BadArgument;
    Handle from = 0, to = 0;
    qint16 st = VmxOpen(fromName, 0, 3, from, QString());
    if (st == Ok) st = VmxOpen(toName, 0, 3, to, QString());
    if (st == Ok && (find(from)->layout.text != find(to)->layout.text || find(from)->columns != find(to)->columns))
        st = BadArgument;
    if (st == Ok) {
        Operation op;
        st = beginWrite();
        const QString target = find(to)->table, source = find(from)->table;
        qint64 expected = -1;
        if (st == Ok) {
            sqlite3_stmt* s = nullptr;
            closeCursors();
            if (sqlite3_prepare_v2(g.db, QStringLiteral("SELECT count(*) FROM %1").arg(source).toUtf8().constData(), -1, &s,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                expected = sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
            if (expected < 0) st = DiskError;
        }
        if (st == Ok) {
            int rc = exec(QStringLiteral("DELETE FROM %1").arg(target).toUtf8().constData());
            if (rc == SQLITE_OK) {
                // In the source's key order, so that records of equal index
                // values keep their order in the rebuilt indexes.
                rc = exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 ORDER BY rowid").arg(target, source).toUtf8().constData());
                if (rc == SQLITE_OK) copied = sqlite3_changes64(g.db);
            }
            st = rc == SQLITE_OK ? qint16(Ok) : afterFailedWrite(rc);
        }
        if (st == Ok && copied != expected) st = DiskError;
        if (st == Ok) {
            g.wrote = true;
            st = op.commit();
        }
        if (st != Ok) copied = 0;
    }
    if (to) VmxClose(to);
    if (from) VmxClose(from);
    return st;
}

void settleJournal(const QString& file) {
    if (attached(file) || isLink(file) || !pathTaken(file) || !pathTaken(file + QStringLiteral("-journal"))) return;
    leftovers::clear(file);
    leftovers::aloneWithWriteLock(file, [] {});
}

bool removeEmptyDatabase(const QString& file) {
    if (attached(file) || isLink(file)) return false;
    const QString journal = file + QStringLiteral("-journal");
    // Only a journal can take a database that holds something back to nothing.
    if (QFileInfo(file).size() > 0 && !pathTaken(journal)) return false;
    if (pathTaken(file)) {
        leftovers::clear(file);
        // The write lock, taken after the playback of a hot journal: nobody
        // else is reading or writing it while it is looked at and removed.
        bool empty = false;
        const bool looked = leftovers::aloneWithWriteLock(file, [&] {
            // Its size, not SQLite's page count: a write transaction counts
            // the first page of an empty database before anything is written.
            struct stat st {};
            empty = ::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
            if (empty) empty = ::unlink(QFile::encodeName(file).constData()) == 0;
        });
        if (!looked || !empty) return false;
    }
    for (const QString& f : {journal, file + QLatin1String(kLockSuffix)})
        if (pathTaken(f) && ::unlink(QFile::encodeName(f).constData()) != 0) return false;
    return true;
}

DatabaseUse::DatabaseUse(const QString& name, bool create) {
    const Location loc = locate(name);
    if (create) QDir().mkpath(QFileInfo(loc.database).absolutePath());
    Database* d = nullptr;
    status_ = useDatabase(loc.database, create, d);
    if (status_ != Ok) return;
    ++d->refs;
    db_ = d;
}

DatabaseUse::~DatabaseUse() {
    unreference(static_cast<Database*>(db_));
    releaseUnused();
}

Operation::Operation() {
    if (g.depth == 0) {
        // What earlier writes outside any operation left pending is theirs,
        // not this operation's; a loss is answered by the next flush, unlock
        // or close, as for any commit point.
        if (g.tx != Connection::None) commitTx();
        g.aborted = false;
        g.depth = 1;
        level_ = 1;
        // The write lock is taken at the first read, write or record lock,
        // so that the archives of the operation can be opened first.
        return;
    }
    level_ = ++g.depth;
    if (g.aborted) return;
    if (g.db && beginWrite() == Ok) exec(QStringLiteral("SAVEPOINT op%1").arg(level_).toUtf8().constData());
    else savepoint_ = false;
    transaction_ = g.transactionNumber;
}

// An inner operation can take back its own writes only through the
// savepoint made in the transaction that is still open.
bool Operation::savepointStands() const { return savepoint_ && transaction_ == g.transactionNumber && g.tx == Connection::Write; }

Operation::~Operation() {
    if (!done_) rollback();
}

qint16 Operation::status() const {
    return g.aborted ? qint16(Aborted) : qint16(Ok);
}

qint16 Operation::commit() {
    if (done_) return Ok;
    done_ = true;
    if (level_ != g.depth) return BadArgument;  // an inner operation is still open
    if (level_ > 1) {
        --g.depth;
        if (g.aborted) return Aborted;
        if (savepointStands()) exec(QStringLiteral("RELEASE op%1").arg(level_).toUtf8().constData());
        return Ok;
    }
    g.depth = 0;
    qint16 st = g.aborted ? qint16(Aborted) : qint16(Ok);
    if (st == Ok) {
        st = commitTx();
        // The caller hears of a failed commit here: it is not told again.
        g.lost = Ok;
        if (st != Ok && g.tx == Connection::Write) {
            exec("ROLLBACK");
            endOfTransaction();
        }
    } else if (g.tx != Connection::None) {
        exec("ROLLBACK");
        endOfTransaction();
    }
    releaseHeld();
    g.takenInOperation.clear();
    releaseArchiveLocks();
    g.aborted = false;
    releaseUnused();
    return st;
}

void Operation::rollback() {
    if (done_) return;
    done_ = true;
    if (level_ != g.depth) return;
    if (level_ > 1) {
        --g.depth;
        if (g.aborted) return;
        if (savepointStands()) {
            exec(QStringLiteral("ROLLBACK TO op%1; RELEASE op%1").arg(level_).toUtf8().constData());
            return;
        }
        // Without its savepoint its writes cannot be told from the outer
        // operation's: the whole operation is taken back.
        abortOperation();
        return;
    }
    g.depth = 0;
    if (g.tx != Connection::None) {
        exec("ROLLBACK");
        endOfTransaction();
    }
    releaseHeld();
    g.takenInOperation.clear();
    releaseArchiveLocks();
    g.aborted = false;
    releaseUnused();
}

bool inOperation() { return g.depth > 0; }
bool holdsWrites() { return g.tx == Connection::Write && g.wrote; }

void abortOperation() {
    if (g.depth == 0 || g.aborted) return;
    if (g.tx != Connection::None) {
        exec("ROLLBACK");
        endOfTransaction();
    }
    g.aborted = true;
}

namespace {
struct HeldName {
    int fd = -1;
    int count = 0;
};
std::map<QString, HeldName>& heldNames() {
    static std::map<QString, HeldName> m;
    return m;
}
}  // namespace

NamedLock::~NamedLock() { unlock(); }

qint16 NamedLock::tryLock(const QString& lockFile, const QString& name) {
    unlock();
    const QString key = QFileInfo(lockFile).absoluteFilePath() + QLatin1Char('\x1f') + name;
    auto it = heldNames().find(key);
    if (it != heldNames().end()) {
        ++it->second.count;
        key_ = key;
        return Ok;
    }
    const int fd = openLockFile(lockFile);
    if (fd < 0) return fileStatus(errno);
    if (!setRecordLock(fd, lockOffset(QStringLiteral("\x1e") + name, QString()), F_WRLCK)) {
        const qint16 st = (errno == EAGAIN || errno == EACCES) ? RecordLocked : DiskError;
        ::close(fd);
        // Whoever holds it may be waiting for our reads to end before it can
        // commit: a read transaction outside any operation goes.
        if (g.depth == 0 && g.tx == Connection::Read) commitTx();
        return st;
    }
    heldNames()[key] = HeldName{fd, 1};
    key_ = key;
    return Ok;
}

void NamedLock::unlock() {
    if (key_.isEmpty()) return;
    auto it = heldNames().find(key_);
    if (it != heldNames().end() && --it->second.count == 0) {
        ::close(it->second.fd);  // the lock goes with its file description
        heldNames().erase(it);
    }
    key_.clear();
}

UseLock::~UseLock() { unlock(); }

qint16 UseLock::tryLock(const QString& lockFile, const QString& name, bool exclusive) {
    unlock();
    // Each hold has a file description of its own: its lock goes with it.
    const int fd = openLockFile(lockFile);
    if (fd < 0) return fileStatus(errno);
    if (!setRecordLock(fd, lockOffset(QStringLiteral("\x1d") + name, QString()), exclusive ? F_WRLCK : F_RDLCK)) {
        const qint16 st = (errno == EAGAIN || errno == EACCES) ? RecordLocked : DiskError;
        ::close(fd);
        return st;
    }
    fd_ = fd;
    return Ok;
}

void UseLock::unlock() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace vmx
