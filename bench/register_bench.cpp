// A year's sales VAT register of 10,000 lines (invoices of one to three VAT
// rows for 300 customers, spread over the twelve months): the twelve monthly
// prints, each reading the whole year along the register key and keeping
// its month's lines with their customers' names and codes' descriptions,
// composed into pages, against hand-written SQLite doing the same twelve
// walks with the same lookups (each name and code read once per print), and
// against hand-written SQLite reading each month by a query of its own.
// Google Benchmark times them; then a summary prints "library X, raw SQLite
// Y, ratio Z" for both raw sides (medians of pairs run in turn, the ratio the
// median of the pairs' ratios) and whether the year is composed in under a
// second.  TAVRO_BENCH_DIR
// chooses the folder the temporary data goes under.

#include "vat/registers/SalesRegister.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace rawsql;
using rawschema::columnText;
constexpr int kLines = 10000;
constexpr int kCustomers = 300;
constexpr int kRounds = 5;
const char* const kMonths[] = {"",       "Gennaio", "Febbraio",  "Marzo",   "Aprile",   "Maggio",  "Giugno",
                               "Luglio", "Agosto",  "Settembre", "Ottobre", "Novembre", "Dicembre"};

void fill() {
    Table<AccountRecord> pc("pc");
    Table<SalesRegisterLine> iv("iv");
    if (pc.open() || iv.open() || vmx::VmxOpen(G.DataPath + QStringLiteral("civa"), 0, 3, G.civa.handle,
                                                ArchivePassword()) != vmx::Ok)
        fatal("the archives cannot be opened");
    const struct {
        const char* code;
        double rate;
        const char* description;
    } codes[] = {{"22", 22, "Aliquota 22%"}, {"10", 10, "Aliquota 10%"}, {"4", 4, "Aliquota 4%"}, {"E15", 0, "Esente"}};
    for (int i = 0; i < 4; ++i)
        vmx::VmxPut(G.civa.handle, vat::SlotKey(i),
                    VatCodeRecord{QLatin1String(codes[i].code), codes[i].rate, 0, QLatin1String(codes[i].description)},
                    vmx::Store);
    vmx::VmxFlush(G.civa.handle);
    for (int p = 0; p < kCustomers; ++p) {
        AccountRecord r;
        r.accountName = QStringLiteral("Cliente %1").arg(p);
        r.accountKind = QStringLiteral("c");
        pc.put(QStringLiteral("%1").arg(1000 + p, 5, 10, QLatin1Char('0')), r);
    }
    vmx::Operation op;
    int invoice = 0, line = 0;
    while (line < kLines) {
        ++invoice;
        // Invoices day after day through the year, customers scattered.
        const QString date = benchyear::shopDay(line, kLines).toString(QStringLiteral("dd/MM/yyyy"));
        const int rows = 1 + invoice % 3;
        for (int r = 0; r < rows && line < kLines; ++r, ++line) {
            SalesRegisterLine l;
            l.month = date.mid(3, 2);
            l.invoiceNumber = QStringLiteral("%1").arg(invoice, 5, 10, QLatin1Char('0'));
            l.documentDate = date;
            l.registrationDate = date;
            l.partyCode = QStringLiteral("%1").arg(1000 + benchyear::scattered(invoice, kCustomers), 5, 10, QLatin1Char('0'));
            l.vatCode = QLatin1String(codes[r].code);
            l.vatRateText = QStringLiteral(" %1").arg(codes[r].rate);
            l.taxableAmount = 100 + line % 900;
            l.vatAmount = l.taxableAmount * codes[r].rate / 100;
            l.registerKey = date.mid(6, 4) + date.mid(3, 2) + date.left(2) + l.invoiceNumber;
            iv.put(QStringLiteral(" %1").arg(line + 1), l);
        }
    }
    op.commit();
}

// The library: the twelve monthly prints of the year, each read and (with
// `compose`) composed.
std::size_t libraryYear(bool compose = true) {
    std::size_t pages = 0;
    Table<SalesRegisterLine> iv("iv");
    Table<AccountRecord> pc("pc");
    iv.open();
    pc.open();
    const vat::VatTable codeSlots = vat::LoadVatTable(G.civa.handle);
    for (int m = 1; m <= 12; ++m) {
        vat::SalesRegisterOptions o;
        o.frame.month = m;
        o.frame.monthName = QLatin1String(kMonths[m]);
        o.frame.fiscalYear = G.FiscalYear;
        o.frame.linesPerPage = 65;
        o.frame.company.companyName = QStringLiteral("Azienda di prova");
        const auto lines =
            vat::ReadSalesRegisterMonth(iv.handle(), pc.handle(), G.civa.handle, o.frame.monthText());
        pages += compose ? std::size_t(vat::ComposeSalesRegister(lines, o, codeSlots).pages.size()) : lines.size();
    }
    return pages;
}

// ---------------------------------------------------------------- raw SQLite

// The twelve prints' reads: for each month the whole year along the
// register key, each line's fields read into a record, the lines of other
// months passed over (as the program walks); or, `byMonth`, each month's lines
// by a query of their own ("WHERE month = ?", in register order, as raw SQLite
// would be written); for the month's lines the customer's name and the code's
// description, each read once per print.  Answers the month lines read.
std::size_t rawWalk(sqlite3* db, bool byMonth = false) {
    using rawsql::table;
    const std::string codes = "civa." + vmx::locate(G.DataPath + QStringLiteral("civa")).table.toStdString();
    sqlite3_stmt* name = prepare(db, "SELECT accountName FROM " + table("pc") + " WHERE _pk = ?1", SQLITE_PREPARE_PERSISTENT);
    sqlite3_stmt* code =
        prepare(db, "SELECT vatDescription FROM " + codes + " WHERE _i1 = ?1 ORDER BY _i1, _seq LIMIT 1", SQLITE_PREPARE_PERSISTENT);
    sqlite3_stmt* s = prepare(db, "SELECT month, invoiceNumber, documentDate, partyCode, taxableAmount, vatCode, "
                                  "vatRateText, vatAmount, registrationDate, outOfVatAmount, causale, registerKey FROM " +
                                      table("iv") +
                                      (byMonth ? " WHERE month = ?1 AND _i13 IS NOT NULL ORDER BY _i13, _seq"
                                               : " WHERE _i13 IS NOT NULL ORDER BY _i13, _seq"), SQLITE_PREPARE_PERSISTENT);
    const auto lookup = [](sqlite3_stmt* q, QHash<QString, QString>& seen, const QString& key) {
        if (key.isEmpty() || seen.contains(key)) return;
        const QByteArray u = key.toUtf8();
        sqlite3_bind_text(q, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        seen.insert(key, sqlite3_step(q) == SQLITE_ROW ? columnText(q, 0) : QString());
        sqlite3_reset(q);
    };
    std::size_t n = 0;
    for (int m = 1; m <= 12; ++m) {
        const QString month = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        QHash<QString, QString> names, descriptions;
        const QByteArray monthUtf8 = month.toUtf8();
        if (byMonth) sqlite3_bind_text(s, 1, monthUtf8.constData(), int(monthUtf8.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            SalesRegisterLine l;
            l.month = columnText(s, 0);
            l.invoiceNumber = columnText(s, 1);
            l.documentDate = columnText(s, 2);
            l.partyCode = columnText(s, 3);
            l.taxableAmount = sqlite3_column_double(s, 4);
            l.vatCode = columnText(s, 5);
            l.vatRateText = columnText(s, 6);
            l.vatAmount = sqlite3_column_double(s, 7);
            l.registrationDate = columnText(s, 8);
            l.outOfVatAmount = sqlite3_column_double(s, 9);
            l.causale = columnText(s, 10);
            l.registerKey = columnText(s, 11);
            if (l.month != month) continue;
            lookup(name, names, l.partyCode);
            lookup(code, descriptions, l.vatCode);
            ++n;
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_finalize(code);
    sqlite3_finalize(name);
    return n;
}

sqlite3* openRaw() {
    sqlite3* db = rawsql::open("iv", {"pc"}, true);
    // The VAT codes are the installation's, in a database of their own.
    const QByteArray attach = "ATTACH DATABASE '" +
                              vmx::locate(G.DataPath + QStringLiteral("civa")).database.toUtf8().replace("'", "''") +
                              "' AS civa";
    rawsql::exec(db, attach.constData());
    return db;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("register_bench"));
    benchyear::makeYearWithVatCodes(dir, {"pc", "iv"});
    fill();

    benchmark::RegisterBenchmark("sales_register_year/library", [](benchmark::State& st) {
        for (auto _ : st) benchmark::DoNotOptimize(libraryYear());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sales_register_year/library_read_only", [](benchmark::State& st) {
        for (auto _ : st) benchmark::DoNotOptimize(libraryYear(false));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sales_register_year/raw_sqlite_walk", [](benchmark::State& st) {
        sqlite3* db = openRaw();
        for (auto _ : st) benchmark::DoNotOptimize(rawWalk(db));
        sqlite3_close(db);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sales_register_year/raw_sqlite_by_month", [](benchmark::State& st) {
        sqlite3* db = openRaw();
        for (auto _ : st) benchmark::DoNotOptimize(rawWalk(db, true));
        sqlite3_close(db);
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // The summary, in pairs run in turn (the first side alternating) so that
    // the load of the machine falls on both; each ratio the median of its
    // pairs' ratios.  The raw connection is opened once, untimed, and kept,
    // as the library keeps its own.
    std::size_t pages = 0, readLines = 0, rawLines = 0, rawMonthLines = 0;
    sqlite3* db = openRaw();
    const auto composed = [&] { pages = libraryYear(); };
    const auto reading = [&] { readLines = libraryYear(false); };
    const auto walks = [&] { rawLines = rawWalk(db); };
    const auto months = [&] { rawMonthLines = rawWalk(db, true); };
    const benchtiming::Paired walk = benchtiming::medianOfPairs(composed, walks, kRounds);
    const benchtiming::Paired readWalk = benchtiming::medianOfPairs(reading, walks, kRounds);
    const benchtiming::Paired month = benchtiming::medianOfPairs(composed, months, kRounds);
    const benchtiming::Paired readMonth = benchtiming::medianOfPairs(reading, months, kRounds);
    sqlite3_close(db);
    if (rawLines != std::size_t(kLines) || readLines != rawLines || rawMonthLines != rawLines || pages == 0) {
        std::fprintf(stderr, "register_bench: %zu lines read, %zu raw, %zu raw by month, %zu pages\n", readLines,
                     rawLines, rawMonthLines, pages);
        return 2;
    }
    const double l = walk.library, rd = readWalk.library, r = walk.raw, rm = month.raw;
    std::printf(
        "sales register of a year, %d lines, twelve months read and composed into %zu pages (medians of %d "
        "pairs run in turn):\n",
        kLines, pages, kRounds);
    std::printf("    library %.1f ms, raw SQLite (the same twelve walks and lookups) %.1f ms, ratio %.2f\n", l * 1000,
                r * 1000, walk.ratio);
    std::printf("    of which the reading (walks and lookups) %.1f ms, ratio %.2f to the raw reads\n", rd * 1000,
                readWalk.ratio);
    std::printf(
        "    raw SQLite reading each month by its own query (WHERE month = ?) %.1f ms: library ratio %.2f, "
        "reading ratio %.2f\n",
        rm * 1000, month.ratio, readMonth.ratio);
    std::printf("    under 1 s: %s\n", l < 1.0 ? "met" : "MISSED");
    return 0;
}
