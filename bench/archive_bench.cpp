// Measures the archive library (typed VmxGet/VmxPut on stock movements, with
// their secondary indexes) against hand-written SQLite calls on the table the
// library makes (RawSchema.h: named columns, _seq, _pk, _i<n> and their
// indexes), read and written through prepared statements.  Both sides run
// with journal_mode=DELETE, synchronous=FULL and a 16 MB page cache in one
// temporary folder, and both hand back the same thing, a StockMovementRecord
// filled with QStrings, so a ratio shows what the library adds on top of
// SQLite.  Each comparison runs its two sides in pairs, one after the other,
// the first side alternating, and its ratio is the median of the pairs' own
// ratios; the sides must read or add every record, or the benchmark stops.
//
// Arguments are Google Benchmark's (--benchmark_filter=key_read, ...): each
// comparison is one benchmark of one iteration, its time the pairs' in all.
// The figures the performance targets speak of come last, one line each:
// "library X, raw SQLite Y (medians), ratio Z (median of N pairs)".  TAVRO_BENCH_DIR chooses the folder the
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
#include <functional>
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
        // The library's journal, syncs and page cache.
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA cache_size=-16384");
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

// ------------------------------------------------------------ the figures

// Each comparison's outcome for the summary: the pairs' medians (in seconds
// per step, per walk or per add) and the median of the pairs' own ratios,
// and what was counted beside.
struct Figure {
    benchtiming::Paired paired;
    std::map<std::string, double> counters;
};
std::map<std::string, Figure> g_figures;

// The pairs of one comparison, run as one Google Benchmark iteration whose
// time is theirs in all: the figure kept for the summary, each side's median
// divided by the `units` (steps) one side's run holds, and shown as the
// iteration's counters.
void keep(benchmark::State& st, const std::string& name, benchtiming::Paired p, double seconds, int units = 1) {
    p.library /= units;
    p.raw /= units;
    p.cpuLibrary /= units;
    p.cpuRaw /= units;
    g_figures[name].paired = p;
    st.SetIterationTime(seconds);
    st.counters["library_us"] = p.library * 1e6;
    st.counters["raw_us"] = p.raw * 1e6;
    st.counters["ratio"] = p.ratio;
    st.counters["pairs"] = p.pairs;
}

// ------------------------------------------------------------ reads, steps

constexpr int kStepPairs = 21;    // pairs of each step comparison
constexpr int kStepsEach = 5000;  // steps of one side's run in a pair
constexpr int kWalkPairs = 7;     // pairs of whole walks

using Step = std::function<void(long)>;

// `library` and `raw` take kStepsEach steps each in their turn, kStepPairs
// pairs, the first side alternating; each is given its step's number from
// the comparison's start, so that both sides take the same steps.
void pairedSteps(benchmark::State& st, const std::string& name, const Step& library, const Step& raw) {
    for (auto _ : st) {
        long libStep = 0, rawStep = 0;
        const auto t0 = Clock::now();
        const benchtiming::Paired p = benchtiming::medianOfPairs(
            [&] {
                for (int i = 0; i < kStepsEach; ++i) library(libStep++);
            },
            [&] {
                for (int i = 0; i < kStepsEach; ++i) raw(rawStep++);
            },
            kStepPairs);
        keep(st, name, p, since(t0), kStepsEach);
    }
}

// The find of every key once, in a random order.
void keyRead(benchmark::State& st) {
    ReadFixture& f = readFixture();
    sqlite3_stmt* s = f.raw->stmt(findSql());
    const long n = long(f.probes.size());
    QString found, key, rawKey;
    Movement m, r;
    pairedSteps(
        st, "key_read",
        [&](long i) {
            if (vmx::VmxGet(f.lib, 0, vmx::Find, f.probes[std::size_t(i % n)], found, key, m) != vmx::Ok)
                fatal("the library's find failed");
            benchmark::DoNotOptimize(m);
        },
        [&](long i) {
            bindText(s, 1, f.probes[std::size_t(i % n)]);
            if (sqlite3_step(s) != SQLITE_ROW) fatal("the raw find failed");
            readMovement(s, rawKey, r);
            sqlite3_reset(s);
            benchmark::DoNotOptimize(r);
        });
}

// The library's next step along `keyField`, from before the first record,
// starting again after the last.
Step libraryNext(ReadFixture& f, int keyField) {
    vmx::VmxBOF(f.lib, keyField);
    return [&f, keyField, found = QString(), key = QString(), m = Movement()](long) mutable {
        qint16 rc = vmx::VmxGet(f.lib, keyField, vmx::Next, QString(), found, key, m);
        if (rc == vmx::NotFound) {
            vmx::VmxBOF(f.lib, keyField);
            rc = vmx::VmxGet(f.lib, keyField, vmx::Next, QString(), found, key, m);
        }
        if (rc != vmx::Ok) fatal("the library's step failed");
        benchmark::DoNotOptimize(m);
    };
}

// Raw SQLite's step of one open statement along `keyField`, the same way.
Step rawCursor(ReadFixture& f, int keyField) {
    sqlite3_stmt* s = f.raw->stmt(cursorSql(keyField));
    sqlite3_reset(s);
    return [s, key = QString(), m = Movement()](long) mutable {
        int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(s);
            rc = sqlite3_step(s);
        }
        if (rc != SQLITE_ROW) fatal("the raw step failed");
        readMovement(s, key, m);
        benchmark::DoNotOptimize(m);
    };
}

// Raw SQLite's step along the primary key by one query from the last key.
Step rawSeekPk(ReadFixture& f) {
    sqlite3_stmt* s = f.raw->stmt(seekPkSql());
    return [s, key = QString(), m = Movement()](long) mutable {  // the key before the first one
        bindText(s, 1, key);
        int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(s);
            bindText(s, 1, QString());
            rc = sqlite3_step(s);
        }
        if (rc != SQLITE_ROW) fatal("the raw seek failed");
        readMovement(s, key, m);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(m);
    };
}

// Raw SQLite's step along a secondary index by query: the next among records
// of the same index value, else the first of the next value: two
// single-column seeks, since SQLite does not seek on a row value that ends in
// the rowid.
Step rawSeekIndex(ReadFixture& f, int keyField) {
    sqlite3_stmt* same = f.raw->stmt(seekSameSql(keyField));
    sqlite3_stmt* after = f.raw->stmt(seekAfterSql(keyField));
    return [same, after, keyField, value = QString(), key = QString(), rowid = qint64(-1), m = Movement()](long) mutable {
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
        if (rc != SQLITE_ROW) fatal("the raw seek failed");
        rowid = sqlite3_column_int64(s, 0);
        value = rawschema::indexText(columnText(s, 1 + keyField), movementLayout().fields[keyField - 1].indexWidth);
        readMovement(s, key, m);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(m);
    };
}

// The library's steps along `keyField` against raw SQLite's open statement,
// or (`seek`) against its query per step.
void nextSteps(benchmark::State& st, const std::string& name, int keyField, bool seek) {
    ReadFixture& f = readFixture();
    const Step raw = !seek ? rawCursor(f, keyField) : keyField == 0 ? rawSeekPk(f) : rawSeekIndex(f, keyField);
    pairedSteps(st, name, libraryNext(f, keyField), raw);
    sqlite3_reset(f.raw->stmt(cursorSql(keyField)));
}

// Whole walks along `keyField`, in pairs; each side must see every record.
void walks(benchmark::State& st, const std::string& name, int keyField) {
    ReadFixture& f = readFixture();
    sqlite3_stmt* s = f.raw->stmt(cursorSql(keyField));
    for (auto _ : st) {
        int libRecords = 0, rawRecords = 0;
        const auto t0 = Clock::now();
        const benchtiming::Paired p = benchtiming::medianOfPairs(
            [&] {
                QString found, key;
                Movement m;
                vmx::VmxBOF(f.lib, keyField);
                libRecords = 0;
                while (vmx::VmxGet(f.lib, keyField, vmx::Next, QString(), found, key, m) == vmx::Ok) {
                    benchmark::DoNotOptimize(m);
                    ++libRecords;
                }
            },
            [&] {
                QString key;
                Movement m;
                rawRecords = 0;
                while (sqlite3_step(s) == SQLITE_ROW) {
                    readMovement(s, key, m);
                    benchmark::DoNotOptimize(m);
                    ++rawRecords;
                }
                sqlite3_reset(s);
            },
            kWalkPairs, {},
            benchtiming::First::Alternating, [&](benchtiming::Side ran) {
                if ((ran == benchtiming::Side::Library ? libRecords : rawRecords) != kRecords)
                    fatal(name + ": a walk did not see every record");
            });
        keep(st, name, p, since(t0));
        st.counters["records"] = kRecords;
    }
}

// ------------------------------------------------------------------- adds

constexpr int kAddPairs = 5;

// The first `count` movements added to a new, empty archive on each side of
// a pair: in one operation with one flush at the end (raw SQLite: one
// transaction), or with a flush after every record (raw SQLite: a commit of
// its own each).  The archive or database is made before its side, untimed;
// after it, untimed, its records are counted and it is thrown away.  Only the
// adds and flushes are timed; their disk syncs are counted.
void adds(benchmark::State& st, const std::string& name, int count, bool flushEach) {
    const Dataset& d = dataset();
    static int round = 0;
    for (auto _ : st) {
        long libSyncs = 0, rawSyncs = 0;
        QString libName, rawFile;
        vmx::Handle h = 0;
        std::unique_ptr<RawDb> db;
        sqlite3_stmt* ins = nullptr;
        const auto t0 = Clock::now();
        const benchtiming::Paired p = benchtiming::medianOfPairs(
            counted(libSyncs,
                    [&] {
                        for (int i = 0; i < count; ++i) {
                            if (vmx::VmxPut(h, d.keys[std::size_t(i)], d.records[std::size_t(i)], vmx::Add) != vmx::Ok)
                                fatal("VmxPut failed");
                            if (flushEach && vmx::VmxFlush(h) != vmx::Ok) fatal("VmxFlush failed");
                        }
                        if (vmx::VmxFlush(h) != vmx::Ok) fatal("VmxFlush failed");
                    }),
            counted(rawSyncs,
                    [&] {
                        if (!flushEach) db->exec("BEGIN IMMEDIATE");
                        for (int i = 0; i < count; ++i) {
                            bindMovement(ins, d.keys[std::size_t(i)], d.records[std::size_t(i)]);
                            if (sqlite3_step(ins) != SQLITE_DONE) fatal("raw insert failed");
                            sqlite3_reset(ins);
                        }
                        if (!flushEach) db->exec("COMMIT");
                    }),
            kAddPairs,
            [&](benchtiming::Side next) {
                ++round;
                if (next == benchtiming::Side::Library) {
                    libName = QStringLiteral("%1/add-lib-%2").arg(g_dir).arg(round);
                    h = createArchive(libName, count);
                } else {
                    rawFile = QStringLiteral("%1/add-raw-%2.db").arg(g_dir).arg(round);
                    db = std::make_unique<RawDb>(rawFile);
                    db->createSchema();
                    ins = db->stmt(insertSql());
                }
            },
            benchtiming::First::Alternating,
            [&](benchtiming::Side ran) {
                int added = 0;
                if (ran == benchtiming::Side::Library) {
                    QString found, key;
                    Movement m;
                    vmx::VmxBOF(h, 0);
                    while (vmx::VmxGet(h, 0, vmx::Next, QString(), found, key, m) == vmx::Ok) ++added;
                    vmx::VmxClose(h);
                    vmx::VmxKill(libName);
                } else {
                    sqlite3_stmt* c = db->stmt("SELECT count(*) FROM mm");
                    if (sqlite3_step(c) == SQLITE_ROW) added = sqlite3_column_int(c, 0);
                    sqlite3_reset(c);
                    db.reset();
                    QFile::remove(rawFile);
                }
                if (added != count)
                    fatal(name + (ran == benchtiming::Side::Library ? ": the library" : ": raw SQLite") + " added " +
                          std::to_string(added) + " records of " + std::to_string(count));
            });
        keep(st, name, p, since(t0));
        Figure& f = g_figures[name];
        f.counters["library_syncs"] = double(libSyncs) / kAddPairs;
        f.counters["raw_syncs"] = double(rawSyncs) / kAddPairs;
        st.counters["library_syncs"] = f.counters["library_syncs"];
        st.counters["raw_syncs"] = f.counters["raw_syncs"];
        st.counters["records"] = count;
    }
}

// ------------------------------------------------- several processes at once

constexpr int kWorkers = 4;       // workstations drawing numbers at once
constexpr int kDrawsEach = 100;   // numbers each of them draws
constexpr int kMultiRounds = 50;  // operations of the multi-archive measure
constexpr int kDrawTurns = 5;     // turns of the draw measures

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

// The draw measures, run in turns (every measure once a turn, in one order
// and then in the other) so that a disk whose speed drifts with the machine's
// other work weighs on each side alike.  Each measure's median time goes to
// the summary as "draws/<name>"; of a library measure, its ratio is the
// median over the turns of its draws per second over raw SQLite's in the
// same turn.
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
            for (std::size_t i = 0; i < configs.size(); ++i) {
                Config& c = configs[turn % 2 ? configs.size() - 1 - i : i];
                c.seconds.push_back(drawsTogether(c.how, c.workers, c.syncs));
            }
        st.SetIterationTime(since(t0));
    }
    const double draws = double(kWorkers) * kDrawsEach;
    const Config& raw = configs.front();
    for (const Config& c : configs) {
        Figure f;
        std::vector<double> ratios;
        for (std::size_t t = 0; t < c.seconds.size(); ++t) ratios.push_back(raw.seconds[t] / c.seconds[t]);
        f.paired.library = benchtiming::median(c.seconds);
        f.paired.raw = benchtiming::median(raw.seconds);
        f.paired.ratio = benchtiming::median(ratios);
        f.paired.pairs = int(c.seconds.size());
        f.counters["draws"] = draws;
        f.counters["syncs_per_draw"] = double(c.syncs) / double(c.seconds.size()) / draws;
        g_figures[std::string("draws/") + c.name] = f;
        st.counters[std::string(c.name) + "_per_s"] = draws / f.paired.library;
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
    const double perOperation = double(syncs) / double(st.iterations()) / kMultiRounds;
    st.counters["syncs_per_op"] = perOperation;
    g_figures[std::string("multi/") + how].counters["syncs_per_op"] = perOperation;
}

// ------------------------------------------------------------- the summary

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

// "library X, raw SQLite Y (medians), ratio Z (median of N pairs)"; returns
// the ratio, or 0 when the comparison did not run.
double compare(const char* what, const std::string& name) {
    const Figure* f = figure(name);
    if (!f) return 0;
    const benchtiming::Paired& p = f->paired;
    std::printf("%s:\n    library %s, raw SQLite %s (medians), ratio %.2f (median of %d pairs)\n", what,
                fmtTime(p.library).c_str(), fmtTime(p.raw).c_str(), p.ratio, p.pairs);
    return p.ratio;
}

void verdict(bool shown, bool met, const char* target) {
    if (shown) std::printf("    target %s: %s\n", target, met ? "met" : "MISSED");
}

void printSummary() {
    std::printf("\n==== archive library vs raw SQLite, %d records, pairs run in turn (the first side alternating), "
                "each ratio the median of the pairs' ratios ====\n",
                kRecords);
    std::printf("machine: %u processors; SQLite %s; data in %s; raw SQLite with the library's 16 MB page cache, "
                "journal DELETE, synchronous FULL\n",
                std::thread::hardware_concurrency(), sqlite3_libversion(), qPrintable(g_dir));
    if (g_fixture)
        std::printf("setup, %d adds in one transaction: library %.2f s (%.1f MB), raw SQLite %.2f s (%.1f MB)\n",
                    kRecords, g_fixture->libBuildS, g_fixture->libMB, g_fixture->rawBuildS, g_fixture->rawMB);
    std::printf("steps timed %d at a time, %d pairs; walks %d pairs; adds %d pairs\n", kStepsEach, kStepPairs,
                kWalkPairs, kAddPairs);
    double q;
    q = compare("1. key read (find by primary key)", "key_read");
    verdict(q > 0, q <= 1.5, "within 1.5x");

    q = compare("2a. next step along the primary key (raw SQLite steps one open statement)", "next_pk");
    verdict(q > 0, q <= 1.5, "within 1.5x");
    compare("    the same, raw SQLite running one query per step from the last key", "next_pk_seek");
    q = compare("2b. next step along a secondary index, article code (raw SQLite steps one open statement)",
                "next_article");
    verdict(q > 0, q <= 1.5, "within 1.5x");
    compare("    the same, raw SQLite running one query per step from the last position", "next_article_seek");

    q = compare("3a. walk of 100,000 records by a secondary index (article code, ~50 records per value)",
                "walk_article");
    verdict(q > 0, q <= 2, "within 2x of an open cursor");
    if (const Figure* l = figure("walk_article")) verdict(q > 0, l->paired.library < 1.0, "under 1 s");
    q = compare("3b. walk of 100,000 records by a secondary index (movement type, 5 values)", "walk_type");
    verdict(q > 0, q <= 2, "within 2x of an open cursor");
    if (const Figure* l = figure("walk_type")) verdict(q > 0, l->paired.library < 1.0, "under 1 s");

    compare("4. bulk add of 20,000 records in one operation (one flush at the end)", "bulk_add");
    const Figure* bulk = figure("bulk_add");
    const Figure* each = figure("flush_each");
    if (bulk)
        std::printf("    disk syncs (fsync/fdatasync) for the whole add: library %.0f, raw SQLite %.0f in one transaction\n",
                    bulk->counters.at("library_syncs"), bulk->counters.at("raw_syncs"));
    if (compare("   control: a flush after every record (1,000 records)", "flush_each") > 0)
        std::printf("    disk syncs per record: library %.2f, raw SQLite %.2f\n",
                    each->counters.at("library_syncs") / kFlushEach, each->counters.at("raw_syncs") / kFlushEach);
    if (bulk && each) {
        // The bulk add must pay the syncs of one SQLite transaction (what the
        // raw side pays for its single BEGIN...COMMIT), not those of a commit
        // per record, which the control shows.
        const double perRecordFlushed = each->counters.at("library_syncs") / kFlushEach;
        const double paid = bulk->counters.at("library_syncs");
        const bool counted = perRecordFlushed > 0;
        if (!counted)
            std::printf("    disk syncs were not counted on this build: check with strace -f -c -e trace=fsync,fdatasync\n");
        else
            std::printf("    flushed per record the add would pay about %.0f syncs; it paid %.0f, %.4f per record\n",
                        perRecordFlushed * kBulk, paid, paid / kBulk);
        // One commit's syncs, plus what the page cache's spills add, which
        // the raw side pays too: the library's own commit may cost more than
        // raw SQLite's (another database attached, see RESULTS.md).
        const double rawPerCommit = each->counters.at("raw_syncs") / kFlushEach;
        verdict(counted, paid - perRecordFlushed <= bulk->counters.at("raw_syncs") - rawPerCommit,
                "one commit's disk syncs for the whole add");
    }

    // Throughputs: the ratio is the library's draws per second over raw
    // SQLite's commits per second in the same turn, the inverse of the ratio
    // of times; the median of the turns'.
    const Figure* dr = figure("draws/raw");
    if (dr) {
        const double draws = dr->counters.at("draws");
        std::printf("5. %d processes drawing %d numbers each with their movement record (medians of %d turns, each "
                    "ratio the median of the turns' ratios):\n",
                    kWorkers, kDrawsEach, kDrawTurns);
        std::printf("    raw SQLite, BEGIN IMMEDIATE; UPDATE counter; INSERT movement; COMMIT: %.1f commits/s"
                    " (%.2f syncs each)\n",
                    draws / dr->paired.library, dr->counters.at("syncs_per_draw"));
        for (const auto& [name, what] :
             std::vector<std::pair<std::string, const char*>>{
                 {"draws/operation", "AddStockMovement inside one vmx::Operation"},
                 {"draws/library", "AddStockMovement alone (two commits)"},
                 {"draws/operation_register",
                  "inside one vmx::Operation, with the installation's company register open as in the program"}}) {
            const Figure* l = figure(name);
            if (!l) continue;
            std::printf("    %s: %.1f draws/s (%.2f syncs each), ratio %.2f\n", what, draws / l->paired.library,
                        l->counters.at("syncs_per_draw"), l->paired.ratio);
            verdict(true, l->paired.ratio >= 0.7, "at least 0.7 times raw");
        }
        if (const Figure* one = figure("draws/raw_one_process"))
            std::printf("    for reference, raw SQLite in one process alone: %.1f commits/s\n",
                        draws / one->paired.library);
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
    // Each comparison is one iteration of pairs run in turn; its time is the
    // pairs' in all, its counters each side's median and the median ratio.
    auto once = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    };
    once(RegisterBenchmark("key_read", keyRead));
    once(RegisterBenchmark("next_pk", nextSteps, std::string("next_pk"), 0, false));
    once(RegisterBenchmark("next_pk_seek", nextSteps, std::string("next_pk_seek"), 0, true));
    once(RegisterBenchmark("next_article", nextSteps, std::string("next_article"), kArticleField, false));
    once(RegisterBenchmark("next_article_seek", nextSteps, std::string("next_article_seek"), kArticleField, true));
    once(RegisterBenchmark("walk_article", walks, std::string("walk_article"), kArticleField));
    once(RegisterBenchmark("walk_type", walks, std::string("walk_type"), kTypeField));
    once(RegisterBenchmark("bulk_add", adds, std::string("bulk_add"), kBulk, false));
    once(RegisterBenchmark("flush_each", adds, std::string("flush_each"), kFlushEach, true));
    once(RegisterBenchmark("draws", drawsInTurns));
    for (const char* how : {"operation", "two-databases", "flush-each", "raw"})
        once(RegisterBenchmark((std::string("multi/") + how).c_str(), multiArchive, how));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    std::fflush(stdout);
    return 0;
}
