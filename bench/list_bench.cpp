// The first paint of four list windows, offscreen, over archives of 10,000,
// 100,000 and 1,000,000 lines: ANN on the purchase VAT register (its list
// read a page at a time), VISMOVCC on one bank account (its running balance
// counted over every movement in one pass over the amount columns, the
// texts of its rows read a page at a time as they come in sight), VISMOVCA
// over the whole year (the same, with each row's account name) and the
// lookup list ricerca1 on the chart.  Each window's time runs from the
// moment its list is asked for to its view drawn; beside it, raw SQLite
// reading what the same first page shows (and, for VISMOVCC and VISMOVCA,
// every movement that the running balance needs), with the library's page
// cache.  The two sides run in pairs, one after the other, the first side
// alternating; each ratio is the median of the pairs' own ratios, and both
// sides must read as many rows in every pair, or the benchmark stops.  A
// summary at the end gives each first paint against its target: under 50 ms,
// or, where the window shows a figure of the whole list, within twice the
// raw query's time.  The data of each size is
// made once into a folder kept between runs (TAVRO_BENCH_DIR, default the
// system temporary folder: list_bench-cache/<lines>); TAVRO_LIST_BENCH_SIZES
// chooses the sizes ("10000,100000").

#include "accounts/ricerca1.h"
#include "bank/VISMOVCA.h"
#include "bank/VISMOVCC.h"
#include "registrations/purchases/ANN.h"

#include "shared/Catalogue.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/BankAccountRecord.h"
#include "shared/records/CashMovementRecord.h"
#include "shared/records/PurchaseRegisterLine.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSuppliers = 300;
constexpr int kFirstPage = lists::ListModel::kDefaultPage;
const QString kBankCode = QStringLiteral("00050");

using benchyear::fatal;

QString dataFolder(int lines) {
    const QByteArray base = qgetenv("TAVRO_BENCH_DIR");
    return (base.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(base)) +
           QStringLiteral("/list_bench-cache/%1/").arg(lines);
}

// The chart stays open for the names the lists show, as after a company's choice.
void useData(int lines, bool openChart = true) {
    vmx::commitAll();
    if (G.pc.handle) vmx::VmxClose(G.pc.handle);
    G.DataPath = dataFolder(lines);
    G.CompanyCode = QStringLiteral("AB");
    G.FiscalYear = QStringLiteral("2024");
    G.TodayText = QStringLiteral("01/01/2024");
    G.param.rb.lookupRowLimit = 10;
    G.param.rb.lookupShowPrevious = 0;
    vmx::releaseUnusedDatabases();
    if (openChart && vmx::VmxOpen(ArchiveName(QStringLiteral("pc")), 0, 3, G.pc.handle, ArchivePassword()) != vmx::Ok)
        fatal("cannot open the chart");
}

// The chart's keys have five characters: digits and letters.
QString accountKey(int i) { return QString::number(i, 36).toUpper().rightJustified(5, QLatin1Char('0')); }

QString dateOf(int i, int lines) {
    const int day = int(qint64(i) * 365 / lines);
    return QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd"));
}

// The purchase register, the bank account's movements and the chart, each
// of `lines` lines, made once.
void makeData(int lines) {
    const QString folder = dataFolder(lines);
    // The marker names the layout, so that data of an older layout is made anew.
    if (QFile::exists(folder + QStringLiteral("complete-scattered"))) return;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    useData(lines, false);
    benchyear::makeArchives({"pc", "ia", "cc", "cx"});
    Table<AccountRecord> pc("pc");
    Table<PurchaseRegisterLine> ia("ia");
    Table<BankAccountRecord> cc("cc");
    Table<CashMovementRecord> cx("cx");
    if (pc.open() || ia.open() || cc.open() || cx.open()) fatal("cannot open the archives");
    vmx::Operation op;
    AccountRecord a;
    for (int i = 0; i < lines; ++i) {
        a.accountName = i < kSuppliers ? QStringLiteral("Fornitore %1").arg(i, 3, 10, QLatin1Char('0'))
                                       : QStringLiteral("Conto %1").arg(i, 7, 10, QLatin1Char('0'));
        a.accountKind = i < kSuppliers ? QStringLiteral("f") : QStringLiteral("c");
        if (pc.put(accountKey(i), a, vmx::Add)) fatal("pc");
    }
    BankAccountRecord bank;
    bank.bankAccountName = QStringLiteral("Banca Uno");
    if (cc.put(kBankCode, bank, vmx::Add)) fatal("cc");
    for (int i = 0; i < lines; ++i) {
        const QString date = dateOf(i, lines);
        PurchaseRegisterLine l;
        l.registrationDate = date.mid(6, 2) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.left(4);
        l.month = date.mid(4, 2);
        l.protocolNumber = QStringLiteral("%1").arg(1 + i % 99999, 5, 10, QLatin1Char('0'));
        l.documentDate = l.registrationDate;
        l.partyCode = accountKey(benchyear::scattered(i, kSuppliers));
        l.taxableAmount = 100 + (i % 9000) * 1.25;
        l.vatCode = QStringLiteral("22");
        l.vatAmount = l.taxableAmount * 0.22;
        l.registerKey = date + l.protocolNumber;
        l.registrationNumber = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        if (ia.put(QStringLiteral(" %1").arg(i + 1), l, vmx::Add)) fatal("ia");
        CashMovementRecord m;
        m.bankAccountCode = kBankCode;
        m.movementDate = date;
        m.accountDateKey = kBankCode + date;
        m.description = QStringLiteral("Movimento %1").arg(i);
        (i % 3 ? m.outgoingAmount : m.incomingAmount) = 10 + (i % 500) * 0.37;
        if (cx.put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), m, vmx::Add)) fatal("cx");
    }
    if (op.commit() != vmx::Ok) fatal("commit");
    QFile done(folder + QStringLiteral("complete-scattered"));
    if (!done.open(QIODevice::WriteOnly)) fatal("cannot mark the data complete");
}

// ---------------------------------------------------------------- raw SQLite

using rawschema::columnText;

// The archive `code`'s database, read-only with the library's page cache,
// and its table.
struct Raw {
    benchtiming::Raw connection;
    sqlite3* db;
    std::string table;
    explicit Raw(const QString& code)
        : connection(vmx::locate(ArchiveName(code)).database), db(connection.db),
          table("\"" + vmx::locate(ArchiveName(code)).table.toStdString() + "\"") {}
    sqlite3_stmt* prepare(const std::string& sql) { return connection.prepare(sql); }
};

// ANN's first page: the register's first lines from a date, with their
// suppliers' names (the chart is another table of the same database).
std::size_t rawRegisterPage(Raw& raw, const std::string& chart) {
    sqlite3_stmt* s = raw.prepare(
        "SELECT registrationDate, protocolNumber, documentDate, partyCode, causale, taxableAmount, vatCode, "
        "vatAmount, outOfVatAmount, registrationNumber FROM " + raw.table +
        " WHERE _i14 >= '20240101' ORDER BY _i14, _seq LIMIT " + std::to_string(kFirstPage));
    sqlite3_stmt* name = raw.prepare("SELECT accountName FROM " + chart + " WHERE _pk = ?1");
    QHash<QString, QString> names;
    std::size_t n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString party = columnText(s, 3);
        if (!names.contains(party)) {
            const QByteArray u = party.toUtf8();
            sqlite3_bind_text(name, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            names.insert(party, sqlite3_step(name) == SQLITE_ROW ? columnText(name, 0) : QString());
            sqlite3_reset(name);
        }
        benchmark::DoNotOptimize(columnText(s, 0).size() + columnText(s, 9).size() + sqlite3_column_double(s, 5));
        ++n;
    }
    sqlite3_finalize(name);
    sqlite3_finalize(s);
    return n;
}

// VISMOVCC's figures: every movement of the account in date order, its
// running balance summed.  Answers the movements read.
int rawAccountBalance(Raw& raw) {
    sqlite3_stmt* s = raw.prepare("SELECT movementDate, description, incomingAmount, outgoingAmount, _pk FROM " +
                                  raw.table + " WHERE _i3 >= '" + kBankCode.toStdString() +
                                  "' ORDER BY _i3, _seq");
    double balance = 0;
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (!columnText(s, 0).size()) break;
        balance += sqlite3_column_double(s, 2) - sqlite3_column_double(s, 3);
        benchmark::DoNotOptimize(columnText(s, 1));
        ++rows;
    }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(balance);
    return rows;
}

// VISMOVCA's figures over the whole year: every movement in date order, the
// running balance summed, and the name of each movement's account.  Answers
// the movements read.
int rawAllBalance(Raw& raw, const std::string& accounts) {
    sqlite3_stmt* s = raw.prepare("SELECT movementDate, description, incomingAmount, outgoingAmount, "
                                  "bankAccountCode FROM " + raw.table +
                                  " WHERE _i2 IS NOT NULL ORDER BY _i2, _seq");
    sqlite3_stmt* name = raw.prepare("SELECT bankAccountName FROM " + accounts + " WHERE _pk = ?1");
    QHash<QString, QString> names;
    double balance = 0;
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        balance += sqlite3_column_double(s, 2) - sqlite3_column_double(s, 3);
        benchmark::DoNotOptimize(columnText(s, 1));
        const QString code = columnText(s, 4);
        if (!names.contains(code)) {
            const QByteArray u = code.toUtf8();
            sqlite3_bind_text(name, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            names.insert(code, sqlite3_step(name) == SQLITE_ROW ? columnText(name, 0) : QString());
            sqlite3_reset(name);
        }
    }
    sqlite3_finalize(name);
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(balance);
    return rows;
}

// The lookup list's rows: the names from the one sought on, as many as the
// list shows when the text sought is no name of the chart (one more than the
// row limit).  Answers the rows read.
std::size_t rawLookupPage(Raw& raw) {
    sqlite3_stmt* s = raw.prepare("SELECT accountName, accountKind FROM " + raw.table +
                                  " WHERE _i1 >= 'CONTO 0005' ORDER BY _i1, _seq LIMIT " +
                                  std::to_string(G.param.rb.lookupRowLimit + 1));
    std::size_t rows = 0, chars = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        chars += columnText(s, 0).size() + columnText(s, 1).size();
        ++rows;
    }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(chars);
    return rows;
}

// ---------------------------------------------------------------- the windows

// What leaving ANN's date field does to its list: the rows from the date,
// then the list drawn.  Answers the rows listed.
int annFirstPaint(ANN& ann) {
    ann.List1->setSource(registrations::purchases::RegisterRowSource(registrations::purchases::ReviewRegister::Purchases,
                                                                     QStringLiteral("20240101"), true));
    benchmark::DoNotOptimize(ann.List1->grab());
    return ann.List1->count();
}

int vismovccFirstPaint(VISMOVCC& w) {
    w.FillAccountMovementsGrid();
    benchmark::DoNotOptimize(w.Grid1->grab());
    return w.Grid1->rowCount();
}

int vismovcaFirstPaint(VISMOVCA& w) {
    w.FillAllMovementsGrid();
    benchmark::DoNotOptimize(w.Grid1->grab());
    return w.Grid1->rowCount();
}

int lookupFirstPaint() {
    G.LookupSearchText = QStringLiteral("Conto 0005");
    ricerca1 list;
    list.show();
    benchmark::DoNotOptimize(list.List1->grab());
    return list.List1->count();
}

// ---------------------------------------------------------------- the pairs

constexpr int kPagePairs = 21;     // pairs of a first page against its raw read
constexpr int kBalancePairs = 11;  // pairs of a whole running balance against its raw query

// Each comparison's pairs, by window and size ("ANN/10000").
std::map<std::string, benchtiming::Paired> g_pairs;

// A window's first paint against raw SQLite reading what it shows, `pairs`
// pairs run in turn (the first side alternating) as one iteration whose time
// is theirs in all.  Each side answers the rows it read; the two must read
// as many in every pair, or the benchmark stops.
void paired(benchmark::State& st, const std::string& name, int pairs, const std::function<int()>& library,
            const std::function<int()>& raw) {
    for (auto _ : st) {
        std::vector<int> libRows, rawRows;
        const auto t0 = std::chrono::steady_clock::now();
        const benchtiming::Paired p = benchtiming::medianOfPairs(
            [&] { libRows.push_back(library()); }, [&] { rawRows.push_back(raw()); }, pairs);
        for (std::size_t i = 0; i < libRows.size(); ++i)
            benchtiming::requireSame((name + " rows").c_str(), libRows[i], rawRows[i]);
        g_pairs[name] = p;
        st.SetIterationTime(benchtiming::since(t0));
        st.counters["library_ms"] = p.library * 1000;
        st.counters["raw_ms"] = p.raw * 1000;
        st.counters["ratio"] = p.ratio;
        st.counters["rows"] = libRows.empty() ? 0 : libRows.front();
    }
}

// "what at N lines: library X ms, raw SQLite Y ms (medians), ratio Z (median
// of K pairs)" and the verdict of `target`: the first paint under 50 ms, or
// (a window that shows a figure of the whole list) within twice the raw
// query's time.
enum class Target { Under50ms, Within2x };
void printPair(const char* what, const std::string& name, int lines, Target target) {
    const auto it = g_pairs.find(name);
    if (it == g_pairs.end()) return;
    const benchtiming::Paired& p = it->second;
    const bool met = target == Target::Under50ms ? p.library < 0.050 : p.ratio <= 2.0;
    std::printf("%s at %d lines: library %.2f ms, raw SQLite %.2f ms (medians), ratio %.2f (median of %d pairs); "
                "%s: %s\n",
                what, lines, p.library * 1000, p.raw * 1000, p.ratio, p.pairs,
                target == Target::Under50ms ? "under 50 ms" : "within 2x of the raw query", met ? "met" : "MISSED");
}

// How the first paint of `window` grows from the smallest size to the largest.
void printGrowth(const char* what, const char* window, const std::vector<int>& sizes) {
    const auto first = g_pairs.find(std::string(window) + "/" + std::to_string(sizes.front()));
    const auto last = g_pairs.find(std::string(window) + "/" + std::to_string(sizes.back()));
    if (sizes.size() < 2 || first == g_pairs.end() || last == g_pairs.end()) return;
    std::printf("%s from %d to %d lines: %.2f ms to %.2f ms, x%.2f\n", what, sizes.front(), sizes.back(),
                first->second.library * 1000, last->second.library * 1000, last->second.library / first->second.library);
}

std::vector<int> sizes() {
    std::vector<int> out;
    const QByteArray chosen = qgetenv("TAVRO_LIST_BENCH_SIZES");
    for (const QByteArray& s : (chosen.isEmpty() ? QByteArray("10000,100000,1000000") : chosen).split(','))
        if (s.toInt() > 0) out.push_back(s.toInt());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    InstallCatalogueLocator();
    const std::vector<int> lineCounts = sizes();
    auto pairsOnce = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    };
    for (const int lines : lineCounts) {
        std::fprintf(stderr, "list_bench: data of %d lines...\n", lines);
        makeData(lines);
        const std::string n = std::to_string(lines);

        pairsOnce(benchmark::RegisterBenchmark(("ANN/" + n).c_str(), [lines, n](benchmark::State& st) {
            useData(lines);
            ANN ann;
            ann.show();
            ann.text1->setDateText(QStringLiteral("01/01/2024"));
            Raw raw(QStringLiteral("ia"));
            const std::string chart = "\"" + vmx::locate(ArchiveName(QStringLiteral("pc"))).table.toStdString() + "\"";
            paired(st, "ANN/" + n, kPagePairs, [&] { return annFirstPaint(ann); },
                   [&] { return int(rawRegisterPage(raw, chart)); });
            if (ann.List1->count() != kFirstPage) fatal("ANN did not list one page");
            st.counters["rows_read"] = double(ann.List1->listModel()->rowsRead()) / kPagePairs;
        }));
        pairsOnce(benchmark::RegisterBenchmark(("VISMOVCC/" + n).c_str(), [lines, n](benchmark::State& st) {
            useData(lines);
            VISMOVCC w;
            w.show();
            w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("Banca Uno")));
            Raw raw(QStringLiteral("cx"));
            paired(st, "VISMOVCC/" + n, kBalancePairs, [&] { return vismovccFirstPaint(w); },
                   [&] { return rawAccountBalance(raw); });
            if (w.Grid1->rowCount() != lines) fatal("VISMOVCC did not list the account");
            st.counters["rows_read"] = double(w.Grid1->listModel()->rowsRead()) / kBalancePairs;
        }));
        pairsOnce(benchmark::RegisterBenchmark(("VISMOVCA/" + n).c_str(), [lines, n](benchmark::State& st) {
            useData(lines);
            VISMOVCA w;
            w.show();
            w.text1->setDateText(QStringLiteral("01/01/2024"));
            w.text2->setDateText(QStringLiteral("31/12/2024"));
            Raw raw(QStringLiteral("cx"));
            const std::string accounts = "\"" + vmx::locate(ArchiveName(QStringLiteral("cc"))).table.toStdString() + "\"";
            paired(st, "VISMOVCA/" + n, kBalancePairs, [&] { return vismovcaFirstPaint(w); },
                   [&] { return rawAllBalance(raw, accounts); });
            if (w.Grid1->rowCount() != lines) fatal("VISMOVCA did not list the year");
            st.counters["rows_read"] = double(w.Grid1->listModel()->rowsRead()) / kBalancePairs;
        }));
        pairsOnce(benchmark::RegisterBenchmark(("lookup_list/" + n).c_str(), [lines, n](benchmark::State& st) {
            useData(lines);
            Raw raw(QStringLiteral("pc"));
            paired(st, "lookup_list/" + n, kPagePairs, [] { return lookupFirstPaint(); },
                   [&] { return int(rawLookupPage(raw)); });
        }));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nfirst paints against raw SQLite, pairs run in turn (the first side alternating), each ratio the "
                "median of the pairs' ratios; raw SQLite with the library's 16 MB page cache\n");
    for (const int lines : lineCounts) {
        const std::string n = std::to_string(lines);
        printPair("ANN's first page", "ANN/" + n, lines, Target::Under50ms);
        printPair("the lookup list's first page", "lookup_list/" + n, lines, Target::Under50ms);
        printPair("VISMOVCC's first paint (the running balance of the whole account)", "VISMOVCC/" + n, lines,
                  Target::Within2x);
        printPair("VISMOVCA's first paint (the running balance of the whole year)", "VISMOVCA/" + n, lines,
                  Target::Within2x);
    }
    printGrowth("ANN's first page", "ANN", lineCounts);
    printGrowth("the lookup list's first page", "lookup_list", lineCounts);
    return 0;
}
