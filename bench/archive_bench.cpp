// Measures the archive library (typed VmxGet/VmxPut on stock movements, with
// their secondary indexes) against hand-written SQLite calls on the table the
// library makes (RawSchema.h: named columns, _seq, _pk, _i<n> and their
// indexes), read and written through prepared statements.  Both sides run
// with journal_mode=DELETE and synchronous=FULL in one temporary folder, and
// both hand back the same thing, a StockMovementRecord filled with QStrings,
// so a ratio shows what the library adds on top of SQLite.
//
// Arguments are Google Benchmark's (--benchmark_filter=key_read, ...).  The
// figures the performance targets speak of come last, one line each:
// "library X, raw SQLite Y, ratio Z".  TAVRO_BENCH_DIR chooses the folder the
// temporary data goes under (default: the system temporary folder).

#include "MedianTiming.h"
#include "RawSchema.h"
#include "shared/archive/Records.h"
#include "shared/records/StockMovementRecord.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "SyncCount.h"

namespace {

using Movement = StockMovementRecord;
using benchtiming::Clock;

constexpr int kRecords = 100000;   // the archive the reads and walks run on
constexpr int kBulk = 20000;       // records of the bulk add
constexpr int kFlushEach = 1000;   // records of the add that flushes after each one
constexpr int kArticleField = 4;   // secondary index with ~50 records per value
constexpr int kTypeField = 1;      // secondary index with 5 values, ~20,000 records each

[[noreturn]] void fatal(const std::string& what) {
    std::fprintf(stderr, "archive_bench: %s\n", what.c_str());
    std::exit(2);
}

QString g_dir;  // temporary folder of this run

// ---------------------------------------------------------------- the data

Movement makeMovement(int i, std::mt19937& rng) {
    static const char* const types[] = {"ca", "sc", "sg", "rc", "rf"};
    static const char* const provinces[] = {"MI", "TO", "RM", "NA", "BO", "FI", "VE"};
    Movement m;
    m.movementType = QLatin1String(types[rng() % 5]);
    m.movementDate = QDate(2024, 1, 1).addDays(qint64(i) * 366 / kRecords).toString(QStringLiteral("yyyyMMdd"));
    m.documentNumber = QString::number(1 + i / 4);
    m.articleCode = QStringLiteral("ART%1").arg(qulonglong(rng() % 2000), 5, 10, QLatin1Char('0'));
    m.quantity = double(1 + rng() % 50);
    m.value = m.quantity * (0.5 + double(rng() % 10000) / 100.0);
    m.partyCode = QStringLiteral("C%1").arg(qulonglong(rng() % 300), 4, 10, QLatin1Char('0'));
    m.partyProvince = QLatin1String(provinces[rng() % 7]);
    m.articleCategory = QStringLiteral("CAT%1").arg(qulonglong(rng() % 20));
    return m;
}

struct Dataset {
    std::vector<QString> keys;  // eight-digit movement numbers, in the order added
    std::vector<Movement> records;
};

const Dataset& dataset() {
    static const Dataset d = [] {
        Dataset d;
        std::mt19937 rng(20240101);
        for (int i = 0; i < kRecords; ++i) {
            d.keys.push_back(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
            d.records.push_back(makeMovement(i, rng));
        }
        return d;
    }();
    return d;
}

const vmx::Layout& movementLayout() {
    static const vmx::Layout l = [] {
        vmx::Layout l;
        if (!l.parse(QString::fromLatin1(Movement::layoutText))) fatal("stock movement layout does not parse");
        return l;
    }();
    return l;
}

// ---------------------------------------------------------- the raw side

const QStringList& movementColumns() {
    static const QStringList c = vmx::columnsOf<Movement>();
    return c;
}

std::string column(int fieldNo) { return rawschema::quoted(movementColumns()[fieldNo - 1]); }
// The index text of a field, the column the library orders by.
std::string indexColumn(int keyField) { return keyField == 0 ? "_pk" : "_i" + std::to_string(keyField); }

// insertion order, key, then the fields: what every raw read selects.
std::string selectList() {
    std::string s = "_seq, _pk";
    for (int n = 1; n <= movementColumns().size(); ++n) s += ", " + column(n);
    return s;
}

using rawschema::bindText;
using rawschema::columnText;

class RawDb {
public:
    explicit RawDb(const QString& file) {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fatal("cannot open " + file.toStdString());
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
    }
    ~RawDb() {
        for (auto& [sql, s] : stmts_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : "?";
            sqlite3_free(err);
            fatal(sql + ": " + msg);
        }
    }
    // Prepared once, kept for the life of the connection; the caller resets
    // it after use.
    sqlite3_stmt* stmt(const std::string& sql) {
        auto it = stmts_.find(sql);
        if (it != stmts_.end()) return it->second;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            fatal(sql + ": " + sqlite3_errmsg(db_));
        stmts_.emplace(sql, s);
        return s;
    }
    // The archive's own table (see RawSchema.h).
    void createSchema() { exec(rawschema::createSql("mm", movementLayout(), movementColumns())); }
    // A read that needed a sort or a whole-table scan would not measure what
    // it claims to.
    void requireIndexedPlan(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        const std::string q = "EXPLAIN QUERY PLAN " + sql;
        if (sqlite3_prepare_v2(db_, q.c_str(), -1, &s, nullptr) != SQLITE_OK) fatal(q + ": " + sqlite3_errmsg(db_));
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            if (detail.find("TEMP B-TREE") != std::string::npos || detail == "SCAN mm")
                fatal("raw query not served by an index (" + detail + "): " + sql);
        }
        sqlite3_finalize(s);
    }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> stmts_;
};

std::string insertSql() { return rawschema::insertSql("mm", movementLayout(), movementColumns()); }
std::string findSql() { return "SELECT " + selectList() + " FROM mm WHERE _pk = ?1"; }
// One statement stepped along an order: the plain way to walk in SQLite.
std::string cursorSql(int keyField) {
    if (keyField == 0) return "SELECT " + selectList() + " FROM mm ORDER BY _pk";
    const std::string c = indexColumn(keyField);
    return "SELECT " + selectList() + " FROM mm WHERE " + c + " IS NOT NULL ORDER BY " + c + ", _seq";
}
// One query per step from a remembered position: the way the library walks,
// because its position must survive other reads and writes between steps.
std::string seekPkSql() { return "SELECT " + selectList() + " FROM mm WHERE _pk > ?1 ORDER BY _pk LIMIT 1"; }
std::string seekSameSql(int keyField) {
    return "SELECT " + selectList() + " FROM mm WHERE " + indexColumn(keyField) +
           " = ?1 AND _seq > ?2 ORDER BY _seq LIMIT 1";
}
std::string seekAfterSql(int keyField) {
    const std::string c = indexColumn(keyField);
    return "SELECT " + selectList() + " FROM mm WHERE " + c + " > ?1 ORDER BY " + c + ", _seq LIMIT 1";
}

void bindMovement(sqlite3_stmt* s, const QString& key, const Movement& m) {
    rawschema::bindRecord(s, movementLayout(), key, m);
}

void readMovement(sqlite3_stmt* s, QString& key, Movement& m) {
    key = columnText(s, 1);
    int col = 2;
    m.fields([&](auto& f) {
        using T = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<T, QString>)
            f = columnText(s, col);
        else
            f = sqlite3_column_double(s, col);
        ++col;
    });
}

// ------------------------------------------------------ the library side

vmx::Handle createArchive(const QString& name, int sizeHint) {
    if (qint16 st = vmx::VmxCreate(name, Movement::keyLength, sizeHint, 0, 0, QString::fromLatin1(Movement::layoutText),
                                   movementColumns()))
        fatal("VmxCreate " + name.toStdString() + ": status " + std::to_string(st));
    vmx::Handle h = 0;
    if (qint16 st = vmx::VmxOpen(name, 0, 0, h, QString()))
        fatal("VmxOpen " + name.toStdString() + ": status " + std::to_string(st));
    return h;
}

// ------------------------------------------------------- the read fixture

struct ReadFixture {
    vmx::Handle lib = 0;
    std::unique_ptr<RawDb> raw;
    std::vector<QString> probes;  // every key once, in random order
    double libBuildS = 0, rawBuildS = 0;
    double libMB = 0, rawMB = 0;  // file sizes
};

using benchtiming::since;

// Both sides walk `keyField` in full; they must give the same records in the
// same order, or the comparison would be of different work.
void checkSameWalk(ReadFixture& f, int keyField) {
    QString found, key, rawKey;
    Movement m, r;
    sqlite3_stmt* s = f.raw->stmt(cursorSql(keyField));
    vmx::VmxBOF(f.lib, keyField);
    int n = 0;
    while (vmx::VmxGet(f.lib, keyField, vmx::Next, QString(), found, key, m) == vmx::Ok) {
        if (sqlite3_step(s) != SQLITE_ROW) fatal("raw walk ended early");
        readMovement(s, rawKey, r);
        if (rawKey != key || vmx::encodeRecord(m) != vmx::encodeRecord(r))
            fatal("library and raw walks differ at record " + std::to_string(n));
        ++n;
    }
    if (sqlite3_step(s) != SQLITE_DONE || n != kRecords) fatal("library and raw walks differ in length");
    sqlite3_reset(s);
}

const ReadFixture* g_fixture = nullptr;  // once built

ReadFixture& readFixture() {
    static ReadFixture* fixture = [] {
        auto* f = new ReadFixture;
        const Dataset& d = dataset();
        std::fprintf(stderr, "building %d stock movements on each side...\n", kRecords);

        auto t0 = Clock::now();
        f->lib = createArchive(g_dir + QStringLiteral("/movements"), kRecords);
        for (int i = 0; i < kRecords; ++i)
            if (qint16 st = vmx::VmxPut(f->lib, d.keys[i], d.records[i], vmx::Add))
                fatal("VmxPut: status " + std::to_string(st));
        if (vmx::VmxFlush(f->lib) != vmx::Ok) fatal("VmxFlush failed");
        f->libBuildS = since(t0);

        t0 = Clock::now();
        f->raw = std::make_unique<RawDb>(g_dir + QStringLiteral("/movements-raw.db"));
        f->raw->createSchema();
        f->raw->exec("BEGIN IMMEDIATE");
        sqlite3_stmt* ins = f->raw->stmt(insertSql());
        for (int i = 0; i < kRecords; ++i) {
            bindMovement(ins, d.keys[i], d.records[i]);
            if (sqlite3_step(ins) != SQLITE_DONE) fatal("raw insert failed");
            sqlite3_reset(ins);
        }
        f->raw->exec("COMMIT");
        f->rawBuildS = since(t0);
        for (const QString& file : vmx::archiveFiles(g_dir + QStringLiteral("/movements")))
            f->libMB += double(QFileInfo(file).size()) / 1e6;
        f->rawMB = double(QFileInfo(g_dir + QStringLiteral("/movements-raw.db")).size()) / 1e6;

        for (int kf : {0, kArticleField, kTypeField}) {
            f->raw->requireIndexedPlan(cursorSql(kf));
            if (kf) {
                f->raw->requireIndexedPlan(seekSameSql(kf));
                f->raw->requireIndexedPlan(seekAfterSql(kf));
            }
        }
        f->raw->requireIndexedPlan(findSql());
        f->raw->requireIndexedPlan(seekPkSql());

        // The library's reads share one read transaction until the next
        // commit point; the raw side reads inside one as well.
        f->raw->exec("BEGIN");
        f->probes = d.keys;
        std::shuffle(f->probes.begin(), f->probes.end(), std::mt19937(7));
        checkSameWalk(*f, kArticleField);  // also brings both files into the page cache
        std::fprintf(stderr, "built: library %.2f s, raw SQLite %.2f s; walks by article agree\n", f->libBuildS,
                     f->rawBuildS);
        g_fixture = f;
        return f;
    }();
    return *fixture;
}

// ------------------------------------------------------------ benchmarks

void keyReadLibrary(benchmark::State& st) {
    ReadFixture& f = readFixture();
    QString found, key;
    Movement m;
    std::size_t i = 0;
    for (auto _ : st) {
        const QString& probe = f.probes[i++ % f.probes.size()];
        if (vmx::VmxGet(f.lib, 0, vmx::Find, probe, found, key, m) != vmx::Ok) {
            st.SkipWithError("find failed");
            break;
        }
        benchmark::DoNotOptimize(m);
    }
}

void keyReadRaw(benchmark::State& st) {
    ReadFixture& f = readFixture();
    sqlite3_stmt* s = f.raw->stmt(findSql());
    QString key;
    Movement m;
    std::size_t i = 0;
    for (auto _ : st) {
        bindText(s, 1, f.probes[i++ % f.probes.size()]);
        if (sqlite3_step(s) != SQLITE_ROW) {
            st.SkipWithError("find failed");
            break;
        }
        readMovement(s, key, m);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(m);
    }
    sqlite3_reset(s);
}

void nextLibrary(benchmark::State& st, int keyField) {
    ReadFixture& f = readFixture();
    QString found, key;
    Movement m;
    vmx::VmxBOF(f.lib, keyField);
    for (auto _ : st) {
        qint16 rc = vmx::VmxGet(f.lib, keyField, vmx::Next, QString(), found, key, m);
        if (rc == vmx::NotFound) {  // off the end: start again
            vmx::VmxBOF(f.lib, keyField);
            rc = vmx::VmxGet(f.lib, keyField, vmx::Next, QString(), found, key, m);
        }
        if (rc != vmx::Ok) {
            st.SkipWithError("next failed");
            break;
        }
        benchmark::DoNotOptimize(m);
    }
}

void nextRawCursor(benchmark::State& st, int keyField) {
    ReadFixture& f = readFixture();
    sqlite3_stmt* s = f.raw->stmt(cursorSql(keyField));
    QString key;
    Movement m;
    for (auto _ : st) {
        int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(s);
            rc = sqlite3_step(s);
        }
        if (rc != SQLITE_ROW) {
            st.SkipWithError("step failed");
            break;
        }
        readMovement(s, key, m);
        benchmark::DoNotOptimize(m);
    }
    sqlite3_reset(s);
}

void nextRawSeekPk(benchmark::State& st) {
    ReadFixture& f = readFixture();
    sqlite3_stmt* s = f.raw->stmt(seekPkSql());
    QString key;  // before the first key
    Movement m;
    for (auto _ : st) {
        bindText(s, 1, key);
        int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(s);
            bindText(s, 1, QString());
            rc = sqlite3_step(s);
        }
        if (rc != SQLITE_ROW) {
            st.SkipWithError("seek failed");
            break;
        }
        readMovement(s, key, m);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(m);
    }
}

// Next among records of the same index value, else the first of the next
// value: two single-column seeks, since SQLite does not seek on a row value
// that ends in the rowid.
void nextRawSeekIndex(benchmark::State& st, int keyField) {
    ReadFixture& f = readFixture();
    sqlite3_stmt* same = f.raw->stmt(seekSameSql(keyField));
    sqlite3_stmt* after = f.raw->stmt(seekAfterSql(keyField));
    QString value, key;
    qint64 rowid = -1;
    Movement m;
    for (auto _ : st) {
        bindText(same, 1, value);
        sqlite3_bind_int64(same, 2, rowid);
        sqlite3_stmt* s = same;
        int rc = sqlite3_step(same);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(same);
            s = after;
            bindText(after, 1, value);
            rc = sqlite3_step(after);
            if (rc == SQLITE_DONE) {  // off the end: start again
                sqlite3_reset(after);
                bindText(after, 1, QString());
                rc = sqlite3_step(after);
            }
        }
        if (rc != SQLITE_ROW) {
            st.SkipWithError("seek failed");
            break;
        }
        rowid = sqlite3_column_int64(s, 0);
        value = rawschema::indexText(columnText(s, 1 + keyField), movementLayout().fields[keyField - 1].indexWidth);
        readMovement(s, key, m);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(m);
    }
}

void walkLibrary(benchmark::State& st, int keyField) {
    ReadFixture& f = readFixture();
    QString found, key;
    Movement m;
    for (auto _ : st) {
        vmx::VmxBOF(f.lib, keyField);
        int n = 0;
        while (vmx::VmxGet(f.lib, keyField, vmx::Next, QString(), found, key, m) == vmx::Ok) {
            benchmark::DoNotOptimize(m);
            ++n;
        }
        if (n != kRecords) {
            st.SkipWithError("walk did not see every record");
            break;
        }
    }
    st.counters["records"] = kRecords;
}

void walkRaw(benchmark::State& st, int keyField) {
    ReadFixture& f = readFixture();
    sqlite3_stmt* s = f.raw->stmt(cursorSql(keyField));
    QString key;
    Movement m;
    for (auto _ : st) {
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            readMovement(s, key, m);
            benchmark::DoNotOptimize(m);
            ++n;
        }
        sqlite3_reset(s);
        if (n != kRecords) {
            st.SkipWithError("walk did not see every record");
            break;
        }
    }
    st.counters["records"] = kRecords;
}

// Adds the first `count` movements to a new, empty archive: in one operation
// with one flush at the end, or with a flush after every record.  Only the
// adds and flushes are timed.
void addLibrary(benchmark::State& st, int count, bool flushEach) {
    const Dataset& d = dataset();
    static int round = 0;
    long syncs = 0;
    for (auto _ : st) {
        const QString name = QStringLiteral("%1/add-lib-%2").arg(g_dir).arg(++round);
        vmx::Handle h = createArchive(name, count);
        const long before = g_syncCalls;
        const auto t0 = Clock::now();
        bool ok = true;
        for (int i = 0; i < count && ok; ++i) {
            ok = vmx::VmxPut(h, d.keys[i], d.records[i], vmx::Add) == vmx::Ok;
            if (flushEach && ok) ok = vmx::VmxFlush(h) == vmx::Ok;
        }
        ok = ok && vmx::VmxFlush(h) == vmx::Ok;
        st.SetIterationTime(since(t0));
        syncs += g_syncCalls - before;
        vmx::VmxClose(h);
        vmx::VmxKill(name);
        if (!ok) {
            st.SkipWithError("add failed");
            break;
        }
    }
    st.counters["syncs"] = double(syncs) / double(st.iterations());
    st.counters["records"] = count;
}

void addRaw(benchmark::State& st, int count, bool flushEach) {
    const Dataset& d = dataset();
    static int round = 0;
    long syncs = 0;
    for (auto _ : st) {
        const QString file = QStringLiteral("%1/add-raw-%2.db").arg(g_dir).arg(++round);
        bool ok = true;
        {
            RawDb db(file);
            db.createSchema();
            sqlite3_stmt* ins = db.stmt(insertSql());
            const long before = g_syncCalls;
            const auto t0 = Clock::now();
            if (!flushEach) db.exec("BEGIN IMMEDIATE");
            for (int i = 0; i < count && ok; ++i) {
                bindMovement(ins, d.keys[i], d.records[i]);
                ok = sqlite3_step(ins) == SQLITE_DONE;
                sqlite3_reset(ins);
            }
            if (!flushEach) db.exec("COMMIT");
            st.SetIterationTime(since(t0));
            syncs += g_syncCalls - before;
        }
        QFile::remove(file);
        if (!ok) {
            st.SkipWithError("insert failed");
            break;
        }
    }
    st.counters["syncs"] = double(syncs) / double(st.iterations());
    st.counters["records"] = count;
}

// ------------------------------------------------- several processes at once

// Each measure's figure for the summary (see SummaryReporter).
struct Figure {
    double seconds = 0;  // per iteration (median when repeated)
    std::map<std::string, double> counters;
};
std::map<std::string, Figure> g_figures;

constexpr int kWorkers = 4;       // workstations drawing numbers at once
constexpr int kDrawsEach = 100;   // numbers each of them draws
constexpr int kMultiRounds = 50;  // operations of the multi-archive measure
constexpr int kDrawTurns = 5;      // runs of each draw measure

// A child process (bench_worker, beside this program) with a pipe to its
// standard input and one from its standard output.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
    int in = -1;
};

std::string workerPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) fatal("cannot find this program's folder");
    std::string self(buf, size_t(n));
    return self.substr(0, self.rfind('/') + 1) + "bench_worker";
}

Child spawnWorker(const std::vector<std::string>& args) {
    static const std::string path = workerPath();
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) fatal("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child c;
    if (posix_spawn(&c.pid, path.c_str(), &fa, nullptr, argv.data(), environ) != 0) fatal("cannot start " + path);
    posix_spawn_file_actions_destroy(&fa);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    c.in = toChild[1];
    c.out = ::fdopen(fromChild[0], "r");
    return c;
}

std::string readLine(Child& c) {
    char buf[256];
    if (!std::fgets(buf, sizeof buf, c.out)) return {};
    std::string line(buf);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// Waits for the child's end; returns the disk syncs it counted.
long finish(Child& c, const std::string& what) {
    long syncs = -1;
    for (std::string line = readLine(c); !line.empty(); line = readLine(c))
        if (line.rfind("syncs ", 0) == 0) syncs = std::stol(line.substr(6));
    std::fclose(c.out);
    if (c.in >= 0) ::close(c.in);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || syncs < 0) fatal(what + " failed");
    return syncs;
}

// A company and year of their own for each measure, made by the library.
QString freshCompanyYear(const std::string& tag) {
    static int round = 0;
    const QString dir = QStringLiteral("%1/%2-%3").arg(g_dir, QString::fromStdString(tag)).arg(++round);
    QDir().mkpath(dir);
    Child c = spawnWorker({"setup", dir.toStdString()});
    finish(c, "bench_worker setup");
    return dir;
}

// `workers` processes draw kWorkers * kDrawsEach numbers in all with their
// movements, all started together.  Returns the seconds from the start signal
// to the last one's end; adds the disk syncs they counted to `syncs`.
double drawsTogether(const char* how, int workers, long& syncs) {
    const int each = kWorkers * kDrawsEach / workers;
    const QString dir = freshCompanyYear(std::string("draws-") + how);
    std::vector<Child> children;
    for (int i = 0; i < workers; ++i)
        children.push_back(spawnWorker({"draw", dir.toStdString(), how, std::to_string(each)}));
    for (Child& c : children)
        if (readLine(c) != "ready") fatal(std::string("draw worker (") + how + ") did not start");
    const auto t0 = Clock::now();
    for (Child& c : children) {
        if (::write(c.in, "go\n", 3) != 3) fatal("start signal");
        ::close(c.in);
        c.in = -1;
    }
    for (Child& c : children) syncs += finish(c, std::string("draw worker (") + how + ")");
    return since(t0);
}

// The draw measures, run in turns (raw, library, raw, library, ...) so that a
// disk whose speed drifts with the machine's other work weighs on each side
// alike; each one's median goes to the summary as "draws/<name>".
void drawsInTurns(benchmark::State& st) {
    struct Config {
        const char* name;
        const char* how;
        int workers;
        std::vector<double> seconds;
        long syncs = 0;
    };
    std::vector<Config> configs = {{"raw", "raw", kWorkers, {}},
                                   {"operation", "operation", kWorkers, {}},
                                   {"library", "library", kWorkers, {}},
                                   {"operation_register", "operation+register", kWorkers, {}},
                                   {"raw_one_process", "raw", 1, {}}};
    for (auto _ : st) {
        const auto t0 = Clock::now();
        for (int turn = 0; turn < kDrawTurns; ++turn)
            for (Config& c : configs) c.seconds.push_back(drawsTogether(c.how, c.workers, c.syncs));
        st.SetIterationTime(since(t0));
    }
    const double draws = double(kWorkers) * kDrawsEach;
    for (Config& c : configs) {
        Figure f;
        f.seconds = benchtiming::median(c.seconds);
        f.counters["draws"] = draws;
        f.counters["syncs_per_draw"] = double(c.syncs) / double(c.seconds.size()) / draws;
        g_figures[std::string("draws/") + c.name] = f;
        st.counters[std::string(c.name) + "_per_s"] = draws / f.seconds;
    }
}

// One process runs kMultiRounds operations of five records in three
// archives; only the disk syncs count here.
void multiArchive(benchmark::State& st, const char* how) {
    long syncs = 0;
    for (auto _ : st) {
        const QString dir = freshCompanyYear(std::string("multi-") + how);
        const auto t0 = Clock::now();
        Child c = spawnWorker({"multi", dir.toStdString(), how, std::to_string(kMultiRounds)});
        syncs += finish(c, std::string("multi worker (") + how + ")");
        st.SetIterationTime(since(t0));
    }
    st.counters["syncs_per_op"] = double(syncs) / double(st.iterations()) / kMultiRounds;
}

// ------------------------------------------------------------- the summary

// The console table as usual, and each benchmark's median kept for the
// summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = r.run_name.function_name;
            if (!median && medians_.count(name)) continue;
            if (median) medians_.insert(name);
            Figure f;
            f.seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const auto& [k, c] : r.counters) f.counters[k] = c.value;
            g_figures[name] = f;
        }
    }

private:
    std::set<std::string> medians_;
};

std::string fmtTime(double s) {
    char buf[32];
    if (s < 1e-3)
        std::snprintf(buf, sizeof buf, "%.2f us", s * 1e6);
    else if (s < 1)
        std::snprintf(buf, sizeof buf, "%.1f ms", s * 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}

const Figure* figure(const std::string& name) {
    auto it = g_figures.find(name);
    return it == g_figures.end() ? nullptr : &it->second;
}

// "library X, raw SQLite Y, ratio Z"; returns the ratio, or 0 when either
// side did not run.
double compare(const char* what, const std::string& lib, const std::string& raw) {
    const Figure* l = figure(lib);
    const Figure* r = figure(raw);
    if (!l || !r || r->seconds <= 0) return 0;
    const double ratio = l->seconds / r->seconds;
    std::printf("%s:\n    library %s, raw SQLite %s, ratio %.2f\n", what, fmtTime(l->seconds).c_str(),
                fmtTime(r->seconds).c_str(), ratio);
    return ratio;
}

void verdict(bool shown, bool met, const char* target) {
    if (shown) std::printf("    target %s: %s\n", target, met ? "met" : "MISSED");
}

void printSummary() {
    std::printf("\n==== archive library vs raw SQLite, %d records, medians of 5 repetitions ====\n", kRecords);
    std::printf("machine: %u processors; SQLite %s; data in %s\n", std::thread::hardware_concurrency(),
                sqlite3_libversion(), qPrintable(g_dir));
    if (g_fixture)
        std::printf("setup, %d adds in one transaction: library %.2f s (%.1f MB), raw SQLite %.2f s (%.1f MB)\n",
                    kRecords, g_fixture->libBuildS, g_fixture->libMB, g_fixture->rawBuildS, g_fixture->rawMB);
    double q;
    q = compare("1. key read (find by primary key)", "key_read/library", "key_read/raw");
    verdict(q > 0, q <= 1.5, "within 1.5x");

    q = compare("2a. next step along the primary key (raw SQLite steps one open statement)", "next_pk/library",
                "next_pk/raw_cursor");
    verdict(q > 0, q <= 1.5, "within 1.5x");
    compare("    the same, raw SQLite running one query per step from the last key",
            "next_pk/library", "next_pk/raw_seek");
    q = compare("2b. next step along a secondary index, article code (raw SQLite steps one open statement)",
                "next_article/library", "next_article/raw_cursor");
    verdict(q > 0, q <= 1.5, "within 1.5x");
    compare("    the same, raw SQLite running one query per step from the last position",
            "next_article/library", "next_article/raw_seek");

    q = compare("3a. walk of 100,000 records by a secondary index (article code, ~50 records per value)",
                "walk_article/library", "walk_article/raw");
    verdict(q > 0, q <= 2, "within 2x of an open cursor");
    if (const Figure* l = figure("walk_article/library")) verdict(q > 0, l->seconds < 1.0, "under 1 s");
    q = compare("3b. walk of 100,000 records by a secondary index (movement type, 5 values)", "walk_type/library",
                "walk_type/raw");
    verdict(q > 0, q <= 2, "within 2x of an open cursor");
    if (const Figure* l = figure("walk_type/library")) verdict(q > 0, l->seconds < 1.0, "under 1 s");

    q = compare("4. bulk add of 20,000 records in one operation (one flush at the end)", "bulk_add/library",
                "bulk_add/raw");
    const Figure* lb = figure("bulk_add/library");
    const Figure* rb = figure("bulk_add/raw");
    const Figure* le = figure("flush_each/library");
    const Figure* re = figure("flush_each/raw");
    if (lb && rb)
        std::printf("    disk syncs (fsync/fdatasync) for the whole add: library %.0f, raw SQLite %.0f in one transaction\n",
                    lb->counters.at("syncs"), rb->counters.at("syncs"));
    if (compare("   control: a flush after every record (1,000 records)", "flush_each/library", "flush_each/raw") > 0)
        std::printf("    disk syncs per record: library %.2f, raw SQLite %.2f\n",
                    le->counters.at("syncs") / kFlushEach, re->counters.at("syncs") / kFlushEach);
    if (lb && rb && le) {
        // The bulk add must pay the syncs of one SQLite transaction (what the
        // raw side pays for its single BEGIN...COMMIT), not those of a commit
        // per record, which the control shows.
        const double perRecordFlushed = le->counters.at("syncs") / kFlushEach;
        const double bulk = lb->counters.at("syncs");
        const bool counted = perRecordFlushed > 0;
        if (!counted)
            std::printf("    disk syncs were not counted on this build: check with strace -f -c -e trace=fsync,fdatasync\n");
        else
            std::printf("    flushed per record the add would pay about %.0f syncs; it paid %.0f, %.4f per record\n",
                        perRecordFlushed * kBulk, bulk, bulk / kBulk);
        // One commit's syncs, plus what the page cache's spills add, which
        // the raw side pays too: the library's own commit may cost more than
        // raw SQLite's (another database attached, see RESULTS.md).
        const double rawPerCommit = re ? re->counters.at("syncs") / kFlushEach : 0;
        verdict(counted && re, bulk - perRecordFlushed <= rb->counters.at("syncs") - rawPerCommit,
                "one commit's disk syncs for the whole add");
    }

    // Throughputs: the ratio is the library's draws per second over raw
    // SQLite's commits per second, the inverse of the ratio of times.
    const Figure* dr = figure("draws/raw");
    if (dr) {
        const double draws = dr->counters.at("draws");
        std::printf("5. %d processes drawing %d numbers each with their movement record (medians of %d runs, in turns):\n",
                    kWorkers, kDrawsEach, kDrawTurns);
        std::printf("    raw SQLite, BEGIN IMMEDIATE; UPDATE counter; INSERT movement; COMMIT: %.1f commits/s"
                    " (%.2f syncs each)\n",
                    draws / dr->seconds, dr->counters.at("syncs_per_draw"));
        for (const auto& [name, what] :
             std::vector<std::pair<std::string, const char*>>{
                 {"draws/operation", "AddStockMovement inside one vmx::Operation"},
                 {"draws/library", "AddStockMovement alone (two commits)"},
                 {"draws/operation_register",
                  "inside one vmx::Operation, with the installation's company register open as in the program"}}) {
            const Figure* l = figure(name);
            if (!l) continue;
            const double ratio = dr->seconds / l->seconds;
            std::printf("    %s: %.1f draws/s (%.2f syncs each), ratio %.2f\n", what, draws / l->seconds,
                        l->counters.at("syncs_per_draw"), ratio);
            verdict(true, ratio >= 0.7, "at least 0.7 times raw");
        }
        if (const Figure* one = figure("draws/raw_one_process"))
            std::printf("    for reference, raw SQLite in one process alone: %.1f commits/s\n", draws / one->seconds);
    }
    const Figure* mo = figure("multi/operation");
    const Figure* mr = figure("multi/raw");
    if (mo && mr) {
        std::printf("6. one operation of 5 records in 3 archives (counter, 2 movements, 2 account lines),"
                    " disk syncs per operation:\n");
        std::printf("    vmx::Operation %.2f; raw SQLite in one transaction %.2f\n", mo->counters.at("syncs_per_op"),
                    mr->counters.at("syncs_per_op"));
        if (const Figure* m2 = figure("multi/two-databases"))
            std::printf("    vmx::Operation over two databases (2 assets of the company instead of the lines) %.2f\n",
                        m2->counters.at("syncs_per_op"));
        if (const Figure* mf = figure("multi/flush-each"))
            std::printf("    control: a flush after each of the 5 records %.2f\n", mf->counters.at("syncs_per_op"));
        verdict(true, mo->counters.at("syncs_per_op") <= mr->counters.at("syncs_per_op"), "one commit");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const QString parent = qEnvironmentVariableIsSet("TAVRO_BENCH_DIR") ? qEnvironmentVariable("TAVRO_BENCH_DIR")
                                                                       : QDir::tempPath();
    QTemporaryDir dir(parent + QStringLiteral("/archive_bench-XXXXXX"));
    if (!dir.isValid()) fatal("cannot make a temporary folder under " + parent.toStdString());
    g_dir = dir.path();
    struct statfs fs {};
    const bool tmpfs = ::statfs(QFile::encodeName(g_dir).constData(), &fs) == 0 && fs.f_type == 0x01021994;
    std::fprintf(stderr, "data folder %s%s; %u processors; SQLite %s\n", qPrintable(g_dir),
                 tmpfs ? " (tmpfs: disk syncs cost nothing here, set TAVRO_BENCH_DIR)" : "",
                 std::thread::hardware_concurrency(), sqlite3_libversion());

    using benchmark::RegisterBenchmark;
    // Medians of five repetitions: a shared machine's load comes and goes.
    auto perStep = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    auto perWalk = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    auto perAdd = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    perStep(RegisterBenchmark("key_read/library", keyReadLibrary));
    perStep(RegisterBenchmark("key_read/raw", keyReadRaw));
    perStep(RegisterBenchmark("next_pk/library", nextLibrary, 0));
    perStep(RegisterBenchmark("next_pk/raw_cursor", nextRawCursor, 0));
    perStep(RegisterBenchmark("next_pk/raw_seek", nextRawSeekPk));
    perStep(RegisterBenchmark("next_article/library", nextLibrary, kArticleField));
    perStep(RegisterBenchmark("next_article/raw_cursor", nextRawCursor, kArticleField));
    perStep(RegisterBenchmark("next_article/raw_seek", nextRawSeekIndex, kArticleField));
    perWalk(RegisterBenchmark("walk_article/library", walkLibrary, kArticleField));
    perWalk(RegisterBenchmark("walk_article/raw", walkRaw, kArticleField));
    perWalk(RegisterBenchmark("walk_type/library", walkLibrary, kTypeField));
    perWalk(RegisterBenchmark("walk_type/raw", walkRaw, kTypeField));
    perAdd(RegisterBenchmark("bulk_add/library", addLibrary, kBulk, false));
    perAdd(RegisterBenchmark("bulk_add/raw", addRaw, kBulk, false));
    perAdd(RegisterBenchmark("flush_each/library", addLibrary, kFlushEach, true));
    perAdd(RegisterBenchmark("flush_each/raw", addRaw, kFlushEach, true));
    RegisterBenchmark("draws", drawsInTurns)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    auto once = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    };
    for (const char* how : {"operation", "two-databases", "flush-each", "raw"})
        once(RegisterBenchmark((std::string("multi/") + how).c_str(), multiArchive, how));

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary();
    std::fflush(stdout);
    return 0;
}
