// A year of 10,000 register lines (4,500 sales, 4,000 purchase and 1,500
// receipts lines of four VAT codes, spread over the twelve months): the
// definitive settlement of the fourth quarter composed by the library (the
// code table and the balances read, the three registers walked in key order,
// the report's lines, the balance stored), against hand-written SQLite
// summing the same quarter's lines by code with one GROUP BY per register and
// storing the balance with one UPDATE in one transaction.  Before each run the
// credit carried in from the third quarter changes, so every store really
// writes a new balance; the disk syncs of both sides are counted and the
// stored balance read back.  Google Benchmark times both; then a summary line
// prints "library X, raw SQLite Y, ratio Z", the syncs of each side and
// whether the settlement is composed in under a second.  TAVRO_BENCH_DIR
// chooses the folder the temporary data goes under.

#include "vat/settlement/Settlement.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSqlite.h"
#include "SyncCount.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using benchyear::fatal;
using rawsql::table;
constexpr int kSales = 4500, kPurchases = 4000, kReceipts = 1500;
constexpr int kRounds = 5;

const struct {
    const char* code;
    double rate;
    qint16 nd;
} kCodes[] = {{"22", 22, 0}, {"10", 10, 0}, {"E15", 0, 0}, {"ND22", 22, 100}};

QString month(int i, int count) { return QStringLiteral("%1").arg(1 + i * 12 / count, 2, 10, QLatin1Char('0')); }

template <class Line> void fillRegister(const char* archive, int count, int& key) {
    Table<Line> t(archive);
    if (t.open()) fatal("a register cannot be opened");
    vmx::Operation op;
    for (int i = 0; i < count; ++i) {
        const auto& c = kCodes[i % 4];
        Line l;
        l.month = month(i, count);
        l.vatCode = QLatin1String(c.code);
        l.taxableAmount = 100 + i % 900;
        l.vatAmount = l.taxableAmount * c.rate / 100;
        t.put(QStringLiteral(" %1").arg(key++), l);
    }
    op.commit();
}

void fill() {
    if (vmx::VmxOpen(G.DataPath + QStringLiteral("civa"), 0, 3, G.civa.handle, ArchivePassword()) != vmx::Ok)
        fatal("civa cannot be opened");
    for (int i = 0; i < 4; ++i)
        vmx::VmxPut(G.civa.handle, vat::SlotKey(i),
                    VatCodeRecord{QLatin1String(kCodes[i].code), kCodes[i].rate, kCodes[i].nd, QStringLiteral("Codice")},
                    vmx::Store);
    vmx::VmxFlush(G.civa.handle);
    int key = 1;
    fillRegister<SalesRegisterLine>("iv", kSales, key);
    fillRegister<PurchaseRegisterLine>("ia", kPurchases, key);
    fillRegister<ReceiptsRegisterLine>("ic", kReceipts, key);
    Table<VatBalanceRecord> si("si");
    si.open();
    si.put(QStringLiteral("1"), VatBalanceRecord{});
}

// The credit carried into the fourth quarter, changed before each run (not
// timed), so that each run stores a balance of its own.
int g_run = 0;
double nextCarriedIn() {
    ++g_run;
    const double credit = 1000000.0 + g_run + g_run / 100.0;
    Table<VatBalanceRecord> si("si");
    VatBalanceRecord r;
    if (si.open() != vmx::Ok || si.find(QStringLiteral("1"), r) != vmx::Ok) fatal("the balances cannot be read");
    r.periodBalance3 = credit;
    if (si.put(QStringLiteral("1"), r, vmx::Replace) != vmx::Ok || si.flush() != vmx::Ok)
        fatal("the balances cannot be written");
    return credit;
}

// The fourth quarter's balance as stored (read back after a run).
double storedBalance() {
    Table<VatBalanceRecord> si("si");
    VatBalanceRecord r;
    if (si.open() != vmx::Ok || si.find(QStringLiteral("1"), r) != vmx::Ok) return -1;
    return r.periodBalance4;
}

double g_lastStored = 0;

// The library: the fourth quarter, definitive, composed and stored.
double library() {
    settlement::PeriodOptions o;
    o.period = {true, 4};
    o.definitive = true;
    o.minimumDebt = 25.82;
    settlement::ReportFrame f;
    f.fiscalYear = G.FiscalYear;
    f.company.companyName = QStringLiteral("Azienda di prova");
    const settlement::PeriodSettlement s = settlement::ComposePeriodSettlement(o, f, G.civa.handle);
    if (!s.store || settlement::StoreSettlement(s) != vmx::Ok) fatal("the settlement was not stored");
    g_lastStored = s.balances[std::size_t(s.storeSlot)];
    return s.balance + double(s.lines.size());
}

// ---------------------------------------------------------------- raw SQLite

// The quarter's taxable and VAT by code, one statement per register.
double rawSum(sqlite3* db) {
    double sum = 0;
    for (const char* code : {"iv", "ia", "ic"}) {
        sqlite3_stmt* s =
            rawsql::prepare(db, "SELECT upper(vatCode), SUM(taxableAmount), SUM(vatAmount) FROM " + table(code) +
                                    " WHERE vatCode <> '' AND month IN ('10','11','12') GROUP BY upper(vatCode)");
        while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_double(s, 1) + sqlite3_column_double(s, 2);
        sqlite3_finalize(s);
    }
    return sum;
}

// The raw store: the fourth quarter's slot of the balance record, written
// with the library's durability (rollback journal, synchronous=FULL).
void rawStore(sqlite3* db, double balance) {
    rawsql::exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* s = rawsql::prepare(db, "UPDATE " + table("si") + " SET periodBalance4 = ?1 WHERE _pk = '1'");
    sqlite3_bind_double(s, 1, balance);
    rawsql::step(db, s);
    sqlite3_finalize(s);
    if (sqlite3_changes(db) != 1) fatal("the raw store failed");
    rawsql::exec(db, "COMMIT");
}

// The raw run: the sums, then the store of a balance of its own.
double rawRun(sqlite3* db) {
    const double sum = rawSum(db);
    rawStore(db, sum + g_run);
    return sum;
}

sqlite3* openRaw() { return rawsql::open("iv"); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("settlement_bench"));
    benchyear::makeYearWithVatCodes(dir, {"iv", "ia", "ic", "si"});
    fill();

    benchmark::RegisterBenchmark("settlement_quarter/library", [](benchmark::State& st) {
        for (auto _ : st) {
            st.PauseTiming();
            nextCarriedIn();
            st.ResumeTiming();
            benchmark::DoNotOptimize(library());
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("settlement_quarter/raw_sqlite_sum_and_store", [](benchmark::State& st) {
        sqlite3* db = openRaw();
        for (auto _ : st) {
            ++g_run;
            benchmark::DoNotOptimize(rawRun(db));
        }
        sqlite3_close(db);
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // The summary, in pairs run in turn so that the load of the machine falls
    // on both.  Before each side (untimed) the credit carried in changes, so
    // that each run stores a balance of its own, and the raw side's
    // connection is opened afresh; after it (untimed) what it stored is read
    // back.
    long libSyncs = 0, rawSyncs = 0;
    int written = 0;
    double previous = storedBalance();
    sqlite3* db = nullptr;
    const benchtiming::Paired pairs = benchtiming::medianOfPairs(
        counted(libSyncs, [&] { benchmark::DoNotOptimize(library()); }),
        counted(rawSyncs, [&] { benchmark::DoNotOptimize(rawRun(db)); }), kRounds,
        [&](benchtiming::Side) {
            if (db) sqlite3_close(db);
            nextCarriedIn();
            db = openRaw();
        },
        benchtiming::First::Alternating,
        [&](benchtiming::Side ran) {
            // The balance stored is the library's own run's: the credit carried in changed.
            const double stored = storedBalance();
            if (ran == benchtiming::Side::Library && stored == g_lastStored && stored != previous) ++written;
            previous = stored;
        });
    sqlite3_close(db);
    const double l = pairs.library, r = pairs.raw;
    std::printf("definitive fourth-quarter settlement over %d register lines, the balance stored (medians of %d pairs "
                "run in turn, the first side alternating):\n",
                kSales + kPurchases + kReceipts, kRounds);
    std::printf("    library %.1f ms, raw SQLite sum and store %.1f ms, ratio %.2f\n", l * 1000, r * 1000, pairs.ratio);
    std::printf("    disk syncs per run: library %.1f, raw SQLite %.1f\n", double(libSyncs) / kRounds,
                double(rawSyncs) / kRounds);
    std::printf("    runs whose new balance was read back from the archive: %d of %d\n", written, kRounds);
    std::printf("    under 1 s: %s\n", l < 1.0 ? "met" : "MISSED");
    benchtiming::requireSame("disk syncs", double(libSyncs), double(rawSyncs));
    return 0;
}
