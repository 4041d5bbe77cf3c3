// The first paint of four list windows, offscreen, over archives of 10,000,
// 100,000 and 1,000,000 lines: ANN on the purchase VAT register (its list
// read a page at a time), VISMOVCC on one bank account (its running balance
// counted over every movement in one pass over the amount columns, the
// texts of its rows read a page at a time as they come in sight), VISMOVCA
// over the whole year (the same, with each row's account name) and the
// lookup list ricerca1 on the chart.  Each window's time runs from the
// moment its list is asked for to its view drawn; beside it, raw SQLite
// reading what the same first page shows (and, for VISMOVCC and VISMOVCA,
// every movement that the running balance needs).  The data of each size is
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

#include <cstdio>
#include <cstdlib>
#include <memory>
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
// running balance summed.
double rawAccountBalance(Raw& raw) {
    sqlite3_stmt* s = raw.prepare("SELECT movementDate, description, incomingAmount, outgoingAmount, _pk FROM " +
                                  raw.table + " WHERE _i3 >= '" + kBankCode.toStdString() +
                                  "' ORDER BY _i3, _seq");
    double balance = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (!columnText(s, 0).size()) break;
        balance += sqlite3_column_double(s, 2) - sqlite3_column_double(s, 3);
        benchmark::DoNotOptimize(columnText(s, 1));
    }
    sqlite3_finalize(s);
    return balance;
}

// VISMOVCA's figures over the whole year: every movement in date order, the
// running balance summed, and the name of each movement's account.
double rawAllBalance(Raw& raw, const std::string& accounts) {
    sqlite3_stmt* s = raw.prepare("SELECT movementDate, description, incomingAmount, outgoingAmount, "
                                  "bankAccountCode FROM " + raw.table +
                                  " WHERE _i2 IS NOT NULL ORDER BY _i2, _seq");
    sqlite3_stmt* name = raw.prepare("SELECT bankAccountName FROM " + accounts + " WHERE _pk = ?1");
    QHash<QString, QString> names;
    double balance = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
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
    return balance;
}

// The lookup list's rows: the names from the one sought on.
std::size_t rawLookupPage(Raw& raw) {
    sqlite3_stmt* s = raw.prepare("SELECT accountName, accountKind FROM " + raw.table +
                                  " WHERE _i1 >= 'CONTO 0005' ORDER BY _i1, _seq LIMIT 12");
    std::size_t n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) n += columnText(s, 0).size() + columnText(s, 1).size();
    sqlite3_finalize(s);
    return n;
}

// ---------------------------------------------------------------- the windows

// What leaving ANN's date field does to its list: the rows from the date,
// then the list drawn.
void annFirstPaint(ANN& ann) {
    ann.List1->setSource(registrations::purchases::RegisterRowSource(registrations::purchases::ReviewRegister::Purchases,
                                                                     QStringLiteral("20240101"), true));
    benchmark::DoNotOptimize(ann.List1->grab());
}

void vismovccFirstPaint(VISMOVCC& w) {
    w.FillAccountMovementsGrid();
    benchmark::DoNotOptimize(w.Grid1->grab());
}

void vismovcaFirstPaint(VISMOVCA& w) {
    w.FillAllMovementsGrid();
    benchmark::DoNotOptimize(w.Grid1->grab());
}

void lookupFirstPaint() {
    G.LookupSearchText = QStringLiteral("Conto 0005");
    ricerca1 list;
    list.show();
    benchmark::DoNotOptimize(list.List1->grab());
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
    for (const int lines : sizes()) {
        std::fprintf(stderr, "list_bench: data of %d lines...\n", lines);
        makeData(lines);
        const std::string n = std::to_string(lines);

        benchmark::RegisterBenchmark(("ANN_first_paint/" + n).c_str(), [lines](benchmark::State& st) {
            useData(lines);
            ANN ann;
            ann.show();
            ann.text1->setDateText(QStringLiteral("01/01/2024"));
            for (auto _ : st) annFirstPaint(ann);
            if (ann.List1->count() != kFirstPage) st.SkipWithError("ANN did not list one page");
            st.counters["rows_read"] = double(ann.List1->listModel()->rowsRead()) / double(st.iterations());
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ANN_first_page_raw_sqlite/" + n).c_str(), [lines](benchmark::State& st) {
            useData(lines);
            Raw raw(QStringLiteral("ia"));
            const std::string chart = "\"" + vmx::locate(ArchiveName(QStringLiteral("pc"))).table.toStdString() + "\"";
            for (auto _ : st)
                if (rawRegisterPage(raw, chart) != std::size_t(kFirstPage)) st.SkipWithError("short page");
        })->Unit(benchmark::kMillisecond);

        benchmark::RegisterBenchmark(("VISMOVCC_first_paint/" + n).c_str(), [lines](benchmark::State& st) {
            useData(lines);
            VISMOVCC w;
            w.show();
            w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("Banca Uno")));
            for (auto _ : st) vismovccFirstPaint(w);
            if (w.Grid1->rowCount() != lines) st.SkipWithError("VISMOVCC did not list the account");
            st.counters["rows_read"] = double(w.Grid1->listModel()->rowsRead()) / double(st.iterations());
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("VISMOVCC_balance_raw_sqlite/" + n).c_str(), [lines](benchmark::State& st) {
            useData(lines);
            Raw raw(QStringLiteral("cx"));
            for (auto _ : st) benchmark::DoNotOptimize(rawAccountBalance(raw));
        })->Unit(benchmark::kMillisecond);

        benchmark::RegisterBenchmark(("VISMOVCA_first_paint/" + n).c_str(), [lines](benchmark::State& st) {
            useData(lines);
            VISMOVCA w;
            w.show();
            w.text1->setDateText(QStringLiteral("01/01/2024"));
            w.text2->setDateText(QStringLiteral("31/12/2024"));
            for (auto _ : st) vismovcaFirstPaint(w);
            if (w.Grid1->rowCount() != lines) st.SkipWithError("VISMOVCA did not list the year");
            st.counters["rows_read"] = double(w.Grid1->listModel()->rowsRead()) / double(st.iterations());
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("VISMOVCA_balance_raw_sqlite/" + n).c_str(), [lines](benchmark::State& st) {
            useData(lines);
            Raw raw(QStringLiteral("cx"));
            const std::string accounts = "\"" + vmx::locate(ArchiveName(QStringLiteral("cc"))).table.toStdString() + "\"";
            for (auto _ : st) benchmark::DoNotOptimize(rawAllBalance(raw, accounts));
        })->Unit(benchmark::kMillisecond);

        benchmark::RegisterBenchmark(("lookup_list_first_paint/" + n).c_str(), [lines](benchmark::State& st) {
            useData(lines);
            for (auto _ : st) lookupFirstPaint();
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("lookup_list_raw_sqlite/" + n).c_str(), [lines](benchmark::State& st) {
            useData(lines);
            Raw raw(QStringLiteral("pc"));
            for (auto _ : st) benchmark::DoNotOptimize(rawLookupPage(raw));
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
