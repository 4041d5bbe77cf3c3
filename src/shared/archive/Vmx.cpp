#include "shared/archive/Vmx.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace vmx {
namespace {

int g_busyTimeoutMs = 20000;

constexpr const char* kDbSuffix = ".tdb";
constexpr const char* kLockSuffix = ".lck";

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

// Keys and indexed texts compare without their trailing blanks, so a key
// padded to its width and the same key typed short are one key.
QString normalise(const QString& text, int width) {
    QString t = width > 0 ? text.left(width) : text;
    int n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) --n;
    t.truncate(n);
    return t;
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// Where a walk stands in one key order.
struct Position {
    enum Kind { Bof, Eof, At } kind = Bof;
    QString value;     // index value (or primary key) reached or sought
    qint64 seq = -1;   // place among equal index values; -1 = before them all
};

struct Connection {
    Handle id = 0;
    QString name;
    QString file;
    sqlite3* db = nullptr;
    Layout layout;
    int keyLength = 0;
    enum Tx { None, Read, Write } tx = None;
    QMap<int, Position> positions;  // by key field
    QHash<QString, sqlite3_stmt*> stmts;
    int lockFd = -1;
    int busyMs = 0;  // the bound this connection waits for a busy database
    // Record locks released by the handle while the writes made under them
    // were still uncommitted: they go when the transaction is committed.
    QVector<off_t> heldUntilCommit;
    // Writes lost by a failed commit that no caller saw (one made before a
    // message or at the event loop): the next flush, unlock or close says so.
    qint16 lost = Ok;
    bool wrote = false;  // the write transaction holds writes that answered Ok

    ~Connection() {
        for (auto* s : stmts) sqlite3_finalize(s);
        if (db) sqlite3_close(db);
        if (lockFd >= 0) ::close(lockFd);
    }
    sqlite3_stmt* prepare(const QString& sql) {
        auto it = stmts.find(sql);
        if (it != stmts.end()) {
            sqlite3_reset(*it);
            sqlite3_clear_bindings(*it);
            return *it;
        }
        sqlite3_stmt* s = nullptr;
        QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            return nullptr;
        stmts.insert(sql, s);
        return s;
    }
    // The statements of the reads once more, by key field and query, so that a
    // step finds its statement without building and hashing its SQL text.
    QHash<int, sqlite3_stmt*> reads;
    template <class Sql> sqlite3_stmt* prepareRead(int keyField, int query, Sql sql) {
        const int key = keyField * 16 + query;
        auto it = reads.find(key);
        if (it != reads.end()) {
            sqlite3_reset(*it);
            sqlite3_clear_bindings(*it);
            return *it;
        }
        sqlite3_stmt* s = prepare(sql());
        if (s) reads.insert(key, s);
        return s;
    }
};

std::map<Handle, std::unique_ptr<Connection>>& table() {
    static std::map<Handle, std::unique_ptr<Connection>> t;
    return t;
}
Handle g_nextHandle = 1;

Connection* find(Handle h) {
    auto& t = table();
    auto it = t.find(h);
    return it == t.end() ? nullptr : it->second.get();
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool setRecordLock(int fd, off_t offset, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

void releaseHeldLocks(Connection& c) {
    for (off_t offset : c.heldUntilCommit) setRecordLock(c.lockFd, offset, F_UNLCK);
    c.heldUntilCommit.clear();
}

qint16 commit(Connection& c);

// Runs a statement that takes a database lock another workstation may hold.
// It is tried first without waiting; when busy, this process first lets go
// of what it holds on other archives (the other workstation may be waiting
// for exactly that, and the two would wait on each other until the bound),
// then waits with the bound.  Read transactions always go; other write
// transactions go when `commitWrites` (a transaction being started: nothing
// of it is held yet).
int execWaiting(Connection& c, const char* sql, bool commitWrites) {
    sqlite3_busy_timeout(c.db, 0);
    int rc = exec(c.db, sql);
    sqlite3_busy_timeout(c.db, c.busyMs);
    if ((rc & 0xff) != SQLITE_BUSY) return rc;
    for (auto& [h, other] : table())
        if (other.get() != &c && (other->tx == Connection::Read || (commitWrites && other->tx == Connection::Write)))
            commit(*other);
    return exec(c.db, sql);
}

qint16 commit(Connection& c) {
    if (c.tx == Connection::None) return Ok;
    const bool writes = c.tx == Connection::Write;
    int rc = writes ? execWaiting(c, "COMMIT", false) : exec(c.db, "COMMIT");
    if (rc != SQLITE_OK) {
        // A busy commit keeps its transaction: it is tried again at the next
        // commit point, so nothing written is lost.
        if (sqlite3_get_autocommit(c.db)) {
            c.tx = Connection::None;
            releaseHeldLocks(c);  // nothing is pending any more
            if (c.wrote) c.lost = mapSqlite(rc);
            c.wrote = false;
        }
        return mapSqlite(rc);
    }
    c.tx = Connection::None;
    c.wrote = false;
    releaseHeldLocks(c);
    return Ok;
}

// A commit whose status reaches the caller: it also answers writes lost by an
// earlier commit that nobody saw, once.
qint16 commitReported(Connection& c) {
    qint16 st = commit(c);
    if (st == Ok) st = c.lost;
    c.lost = Ok;
    return st;
}

// After a write statement failed: SQLite may have rolled the whole
// transaction back, with the earlier writes of the operation.
void afterFailedWrite(Connection& c, qint16 st) {
    if (c.tx == Connection::Write && sqlite3_get_autocommit(c.db)) {
        c.tx = Connection::None;
        releaseHeldLocks(c);
        if (c.wrote) c.lost = st;
        c.wrote = false;
    }
}

// Another handle of this process on the same file must not hold a transaction
// while this one starts its own: the two connections would wait on each other.
void commitOthers(Connection& c) {
    for (auto& [h, other] : table())
        if (other.get() != &c && other->file == c.file && other->tx != Connection::None) commit(*other);
}

qint16 beginRead(Connection& c) {
    if (c.tx != Connection::None) return Ok;
    commitOthers(c);
    int rc = exec(c.db, "BEGIN");
    if (rc != SQLITE_OK) return mapSqlite(rc);
    c.tx = Connection::Read;
    return Ok;
}

qint16 beginWrite(Connection& c) {
    if (c.tx == Connection::Write) return Ok;
    if (c.tx == Connection::Read) {
        qint16 st = commit(c);
        if (st != Ok) return st;
    }
    commitOthers(c);
    int rc = execWaiting(c, "BEGIN IMMEDIATE", true);
    if (rc != SQLITE_OK) return mapSqlite(rc);
    c.tx = Connection::Write;
    return Ok;
}

QString col(int keyField) { return keyField == 0 ? QStringLiteral("pk") : QStringLiteral("i%1").arg(keyField); }

void bindText(sqlite3_stmt* s, int i, const QString& t) {
    QByteArray u = t.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}
QString columnText(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

qint16 openDb(const QString& file, int flags, sqlite3** db) {
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), db, flags, nullptr);
    if (rc != SQLITE_OK) {
        int err = errno;
        sqlite3_close(*db);
        *db = nullptr;
        errno = err;
        return mapSqlite(rc);
    }
    sqlite3_busy_timeout(*db, g_busyTimeoutMs);
    exec(*db, "PRAGMA journal_mode=DELETE");
    exec(*db, "PRAGMA synchronous=FULL");
    return Ok;
}

off_t lockOffset(const QString& key) {
    // FNV-1a over the key's UTF-8 bytes, folded into a positive offset.
    QByteArray u = key.toUtf8();
    quint64 h = 1469598103934665603ULL;
    for (char ch : u) {
        h ^= quint8(ch);
        h *= 1099511628211ULL;
    }
    return off_t(h & ((1ULL << 40) - 1));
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
                    FieldDef g;
                    g.type = char(ch.unicode());
                    fields.push_back(g);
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

QString databaseFile(const QString& name) { return name + QLatin1String(kDbSuffix); }

QStringList archiveFiles(const QString& name) {
    QStringList out;
    for (const QString& f : {databaseFile(name), databaseFile(name) + QStringLiteral("-journal")})
        if (QFileInfo::exists(f)) out << f;
    return out;
}

bool archiveExists(const QString& name) { return QFileInfo::exists(databaseFile(name)); }

void setBusyTimeoutMs(int ms) { g_busyTimeoutMs = ms; }

qint16 VmxCreate(const QString& name, int keyLength, int sizeHint, int, int, const QString& layoutText) {
    Layout layout;
    if (!layout.parse(layoutText) || keyLength <= 0) return BadArgument;
    const QString file = databaseFile(name);
    if (QFileInfo::exists(file)) return AlreadyExists;
    const QString tmp = QStringLiteral("%1.new-%2-%3").arg(file).arg(::getpid()).arg(QRandomGenerator::global()->generate());
    sqlite3* db = nullptr;
    qint16 st = openDb(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, &db);
    if (st != Ok) return errno == ENOENT ? qint16(DiskError) : st;
    QString sql = QStringLiteral("BEGIN;CREATE TABLE meta(k TEXT PRIMARY KEY, v TEXT);"
                                 "CREATE TABLE rec(seq INTEGER PRIMARY KEY, pk TEXT NOT NULL UNIQUE");
    for (int n = 1; n <= layout.fields.size(); ++n)
        if (layout.isIndexed(n)) sql += QStringLiteral(", i%1 TEXT").arg(n);
    sql += QStringLiteral(", data BLOB NOT NULL);");
    for (int n = 1; n <= layout.fields.size(); ++n)
        if (layout.isIndexed(n)) sql += QStringLiteral("CREATE INDEX ix%1 ON rec(i%1, seq);").arg(n);
    int rc = exec(db, sql.toUtf8().constData());
    if (rc == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db, "INSERT INTO meta VALUES(?, ?)", -1, &s, nullptr);
        const std::pair<const char*, QString> rows[] = {{"layout", layoutText},
                                                        {"keylength", QString::number(keyLength)},
                                                        {"sizehint", QString::number(sizeHint)},
                                                        {"format", QStringLiteral("1")}};
        for (const auto& [k, v] : rows) {
            if (rc != SQLITE_OK) break;
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, k, -1, SQLITE_STATIC);
            bindText(s, 2, v);
            rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        }
        sqlite3_finalize(s);
    }
    if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
    st = mapSqlite(rc);
    sqlite3_close(db);
    const QByteArray tmpName = QFile::encodeName(tmp);
    if (st == Ok) {
        // link() refuses an existing target, so two workstations creating the
        // same archive at once never overwrite each other.
        if (::link(tmpName.constData(), QFile::encodeName(file).constData()) != 0)
            st = errno == EEXIST ? AlreadyExists : (errno == ENOSPC ? DiskFull : DiskError);
    }
    ::unlink(tmpName.constData());
    ::unlink((tmpName + "-journal").constData());
    return st;
}

qint16 VmxOpen(const QString& name, int, int, Handle& handle, const QString& /*password*/) {
    const QString file = databaseFile(name);
    if (!QFileInfo::exists(file)) return Missing;
    auto c = std::make_unique<Connection>();
    c->name = name;
    c->file = QFileInfo(file).absoluteFilePath();
    c->busyMs = g_busyTimeoutMs;
    qint16 st = openDb(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &c->db);
    if (st != Ok) return st;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(c->db, "SELECT k, v FROM meta", -1, &s, nullptr);
    QString layoutText;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(s)) != SQLITE_ROW) break;
        const QString k = columnText(s, 0);
        if (k == QLatin1String("layout")) layoutText = columnText(s, 1);
        if (k == QLatin1String("keylength")) c->keyLength = columnText(s, 1).toInt();
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(s);
    if (rc != SQLITE_OK) return mapSqlite(rc);
    if (!c->layout.parse(layoutText) || c->keyLength <= 0) return DiskError;
    c->id = g_nextHandle++;
    handle = c->id;
    table().emplace(c->id, std::move(c));
    return Ok;
}

qint16 VmxClose(Handle& handle) {
    Connection* c = find(handle);
    if (!c) return BadHandle;
    qint16 st = commitReported(*c);
    if (st != Ok) {
        exec(c->db, "ROLLBACK");
    }
    table().erase(handle);
    handle = 0;
    return st;
}

qint16 VmxKill(const QString& name) {
    const QString file = databaseFile(name);
    if (!QFileInfo::exists(file)) return Ok;
    if (::unlink(QFile::encodeName(file).constData()) != 0) return DiskError;
    ::unlink(QFile::encodeName(file + QStringLiteral("-journal")).constData());
    // The lock file stays: another workstation may hold a record lock in it,
    // and an archive made again under this name must see that lock.
    return Ok;
}

qint16 VmxBOF(Handle handle, int keyField) {
    Connection* c = find(handle);
    if (!c) return BadHandle;
    if (keyField != 0 && !c->layout.isIndexed(keyField)) return BadArgument;
    c->positions[keyField] = Position{};
    return Ok;
}

qint16 VmxGetRaw(Handle handle, int keyField, int mode, const QString& keySought, QString& keyFound,
                 QString& primaryKey, QByteArray& blob) {
    Connection* c = find(handle);
    if (!c) return BadHandle;
    if (keyField != 0 && !c->layout.isIndexed(keyField)) return BadArgument;
    if (mode != Find && mode != Next && mode != Previous) return BadArgument;
    qint16 st = beginRead(*c);
    if (st != Ok) return st;
    Position& pos = c->positions[keyField];
    const bool primary = keyField == 0;
    // The SQL texts are built only the first time a query is prepared.
    const auto k = [keyField] { return col(keyField); };
    const auto head = [&] { return QStringLiteral("SELECT seq, pk, data, %1 FROM rec ").arg(k()); };
    sqlite3_stmt* s = nullptr;
    int rc = -1;  // -1 until the query that answers has been stepped
    if (mode == Find) {
        const int width = primary ? c->keyLength : c->layout.fields[keyField - 1].indexWidth;
        const QString sought = normalise(keySought, width);
        s = c->prepareRead(keyField, 0, [&] {
            return head() + QStringLiteral("WHERE %1 = ?1 ORDER BY %1, seq LIMIT 1").arg(k());
        });
        if (!s) return mapSqlite(sqlite3_errcode(c->db));
        bindText(s, 1, sought);
        pos = Position{Position::At, sought, -1};
    } else if (pos.kind == Position::Bof || pos.kind == Position::Eof) {
        const bool forward = mode == Next;
        if ((forward && pos.kind == Position::Eof) || (!forward && pos.kind == Position::Bof)) return NotFound;
        s = c->prepareRead(keyField, forward ? 1 : 2, [&] {
            return head() + QStringLiteral("WHERE %1 IS NOT NULL ORDER BY %1 %2, seq %2 LIMIT 1")
                                .arg(k(), forward ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        });
        if (!s) return mapSqlite(sqlite3_errcode(c->db));
    } else {
        const bool forward = mode == Next;
        if (primary)
            s = c->prepareRead(keyField, forward ? 3 : 4, [&] {
                return head() + (forward ? QStringLiteral("WHERE pk > ?1 ORDER BY pk LIMIT 1")
                                         : QStringLiteral("WHERE pk < ?1 ORDER BY pk DESC LIMIT 1"));
            });
        else {
            // Among the records of the same index value first, then past it.
            // One row-value query "(i, seq) > (?1, ?2)" would say the same, but
            // SQLite seeks on its first column only when the last is the rowid,
            // and each step would read every earlier record of the value again.
            s = c->prepareRead(keyField, forward ? 5 : 6, [&] {
                return head() + (forward ? QStringLiteral("WHERE %1 = ?1 AND seq > ?2 ORDER BY seq LIMIT 1")
                                         : QStringLiteral("WHERE %1 = ?1 AND seq < ?2 ORDER BY seq DESC LIMIT 1"))
                                    .arg(k());
            });
            if (!s) return mapSqlite(sqlite3_errcode(c->db));
            bindText(s, 1, pos.value);
            sqlite3_bind_int64(s, 2, pos.seq);
            rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) {
                sqlite3_reset(s);
                s = c->prepareRead(keyField, forward ? 7 : 8, [&] {
                    return head() + (forward ? QStringLiteral("WHERE %1 > ?1 ORDER BY %1, seq LIMIT 1")
                                             : QStringLiteral("WHERE %1 < ?1 ORDER BY %1 DESC, seq DESC LIMIT 1"))
                                        .arg(k());
                });
                rc = -1;
            }
        }
        if (!s) return mapSqlite(sqlite3_errcode(c->db));
        if (rc < 0) bindText(s, 1, pos.value);
    }
    if (rc < 0) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const qint64 seq = sqlite3_column_int64(s, 0);
        primaryKey = columnText(s, 1);
        blob = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, 2)), sqlite3_column_bytes(s, 2));
        keyFound = columnText(s, 3);
        pos = Position{Position::At, keyFound, primary ? -1 : seq};
        sqlite3_reset(s);
        return Ok;
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return mapSqlite(rc);
    // Off the end of the order: the next step in the other direction comes
    // back from that end.  A failed find keeps its place before the key.
    if (mode == Next) pos = Position{Position::Eof, {}, -1};
    if (mode == Previous) pos = Position{Position::Bof, {}, -1};
    return NotFound;
}

qint16 VmxPutRaw(Handle handle, const QString& primaryKey, const QByteArray& blob,
                 const QVector<QString>& indexTexts, int mode) {
    Connection* c = find(handle);
    if (!c) return BadHandle;
    if (mode != Store && mode != Add && mode != Replace) return BadArgument;
    qint16 st = beginWrite(*c);
    if (st != Ok) return st;
    const QString key = normalise(primaryKey, c->keyLength);
    QStringList cols, params, sets;
    QVector<int> indexed;
    for (int n = 1; n <= c->layout.fields.size(); ++n)
        if (c->layout.isIndexed(n)) {
            indexed << n;
            cols << QStringLiteral("i%1").arg(n);
            params << QStringLiteral("?%1").arg(indexed.size() + 2);
            sets << QStringLiteral("i%1 = ?%2").arg(n).arg(indexed.size() + 2);
        }
    QString sql;
    const QString colList = cols.isEmpty() ? QString() : QStringLiteral(", ") + cols.join(QStringLiteral(", "));
    const QString parList = params.isEmpty() ? QString() : QStringLiteral(", ") + params.join(QStringLiteral(", "));
    const QString setList = sets.isEmpty() ? QString() : sets.join(QStringLiteral(", ")) + QStringLiteral(", ");
    if (mode == Add)
        sql = QStringLiteral("INSERT INTO rec(pk, data%1) VALUES(?1, ?2%2)").arg(colList, parList);
    else if (mode == Store)
        sql = QStringLiteral("INSERT INTO rec(pk, data%1) VALUES(?1, ?2%2) ON CONFLICT(pk) DO UPDATE SET %3data = ?2")
                  .arg(colList, parList, setList);
    else
        sql = QStringLiteral("UPDATE rec SET %1data = ?2 WHERE pk = ?1").arg(setList);
    sqlite3_stmt* s = c->prepare(sql);
    if (!s) return mapSqlite(sqlite3_errcode(c->db));
    bindText(s, 1, key);
    sqlite3_bind_blob(s, 2, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    for (int i = 0; i < indexed.size(); ++i) {
        const int n = indexed[i];
        const QString t = normalise(n - 1 < indexTexts.size() ? indexTexts[n - 1] : QString(),
                                    c->layout.fields[n - 1].indexWidth);
        if (t.isEmpty())
            sqlite3_bind_null(s, i + 3);  // an empty text is left out of the order
        else
            bindText(s, i + 3, t);
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_CONSTRAINT || (rc & 0xff) == SQLITE_CONSTRAINT) return DuplicateKey;
    if (rc != SQLITE_DONE) {
        afterFailedWrite(*c, mapSqlite(rc));
        return mapSqlite(rc);
    }
    if (mode == Replace && sqlite3_changes(c->db) == 0) return NotFound;
    c->wrote = true;
    return Ok;
}

qint16 VmxDelete(Handle handle, const QString& primaryKey) {
    Connection* c = find(handle);
    if (!c) return BadHandle;
    qint16 st = beginWrite(*c);
    if (st != Ok) return st;
    sqlite3_stmt* s = c->prepare(QStringLiteral("DELETE FROM rec WHERE pk = ?1"));
    if (!s) return mapSqlite(sqlite3_errcode(c->db));
    bindText(s, 1, normalise(primaryKey, c->keyLength));
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        afterFailedWrite(*c, mapSqlite(rc));
        return mapSqlite(rc);
    }
    if (sqlite3_changes(c->db) == 0) return NotFound;
    c->wrote = true;
    return Ok;
}

qint16 VmxLock(Handle handle, const QString& primaryKey) {
    Connection* c = find(handle);
    if (!c) return BadHandle;
    if (c->lockFd < 0) {
        c->lockFd = ::open(QFile::encodeName(c->name + QLatin1String(kLockSuffix)).constData(),
                           O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (c->lockFd < 0) return errno == EMFILE || errno == ENFILE ? TooManyFiles : DiskError;
    }
    const off_t offset = lockOffset(normalise(primaryKey, c->keyLength));
    if (setRecordLock(c->lockFd, offset, F_WRLCK)) {
        // Taken again: the commit of earlier writes must not release it.
        c->heldUntilCommit.removeAll(offset);
        return Ok;
    }
    return (errno == EAGAIN || errno == EACCES) ? RecordLocked : DiskError;
}

qint16 VmxUnlock(Handle handle, const QString& primaryKey) {
    Connection* c = find(handle);
    if (!c) return BadHandle;
    // What was written under the lock is committed before the lock goes, so
    // the next holder reads it.
    qint16 st = commitReported(*c);
    if (c->lockFd < 0) return st == Ok ? qint16(NotFound) : st;
    const off_t offset = lockOffset(normalise(primaryKey, c->keyLength));
    if (c->tx == Connection::Write) {
        // The commit failed and the writes wait for the next commit point:
        // until then nobody else may read the record and write it anew.
        if (!c->heldUntilCommit.contains(offset)) c->heldUntilCommit.push_back(offset);
        return st;
    }
    if (!setRecordLock(c->lockFd, offset, F_UNLCK)) return DiskError;
    return st;
}

qint16 VmxFlush(Handle handle) {
    Connection* c = find(handle);
    if (!c) return BadHandle;
    return commitReported(*c);
}

const Layout* layoutOf(Handle handle) {
    Connection* c = find(handle);
    return c ? &c->layout : nullptr;
}
int keyLengthOf(Handle handle) {
    Connection* c = find(handle);
    return c ? c->keyLength : 0;
}
QString nameOf(Handle handle) {
    Connection* c = find(handle);
    return c ? c->name : QString();
}

void commitAll() {
    for (auto& [h, c] : table()) commit(*c);
}

int openHandleCount() { return int(table().size()); }

qint16 copyArchive(const QString& fromName, const QString& toName) {
    const QString from = databaseFile(fromName);
    if (!QFileInfo::exists(from)) return Missing;
    const QString to = databaseFile(toName);
    if (QFileInfo::exists(to)) return AlreadyExists;
    commitAll();
    sqlite3* src = nullptr;
    qint16 st = openDb(from, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &src);
    if (st != Ok) return st;
    const QString tmp = QStringLiteral("%1.new-%2-%3").arg(to).arg(::getpid()).arg(QRandomGenerator::global()->generate());
    sqlite3* dst = nullptr;
    st = openDb(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, &dst);
    if (st != Ok) {
        sqlite3_close(src);
        return st;
    }
    int rc = SQLITE_ERROR;
    if (sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main")) {
        do {
            rc = sqlite3_backup_step(b, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(5);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    } else {
        rc = sqlite3_errcode(dst);
    }
    st = mapSqlite(rc);
    sqlite3_close(src);
    sqlite3_close(dst);
    const QByteArray tmpName = QFile::encodeName(tmp);
    if (st == Ok && ::link(tmpName.constData(), QFile::encodeName(to).constData()) != 0)
        st = errno == EEXIST ? AlreadyExists : DiskError;
    ::unlink(tmpName.constData());
    ::unlink((tmpName + "-journal").constData());
    return st;
}

}  // namespace vmx
