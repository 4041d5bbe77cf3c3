// Measures the warehouse reports on 50,000 articles and 500,000 stock
// movements in a year, laid out as a shop makes them: day after day, each
// day's rows over articles and parties scattered at random, numbered in the
// order they were made.  The inventory, the stock at a date, the articles
// below minimum stock, the parametric listing (each a walk of every
// article), a one-month movement listing and a one-month statistic of one
// article (each a walk of the date index over its own period), and what was
// sold over the whole year with every article's two work totals rewritten.
// Each report composed whole, against hand-written SQLite reading the same
// rows and columns (the stock at a date: one pass over the movements in the
// table's order, summed per article) with the same page cache (16 MB) and,
// for the sold articles, making the same updates in one transaction with the
// same journal mode and syncs.  Each ratio is the median of pairs run in
// turn; the disk syncs of each side are printed where there are writes.  Then
// each report window opened: made, shown and painted, offscreen.
// TAVRO_BENCH_DIR chooses the folder the temporary data goes under (default:
// the system temporary folder); an argument runs only the measures whose name
// holds it.

#include "warehouse/reports/ArticleReports.h"
#include "warehouse/reports/MovementListing.h"
#include "warehouse/reports/MovementStatistics.h"
#include "warehouse/reports/ParametricListing.h"
#include "warehouse/reports/SITMAG.h"
#include "warehouse/reports/STAINV.h"
#include "warehouse/reports/STAMOVM.h"
#include "warehouse/reports/STAMOVM2.h"
#include "warehouse/reports/STAPARM.h"
#include "warehouse/reports/STAQXART.h"
#include "warehouse/reports/STAQXFOR.h"
#include "warehouse/reports/STASCOR.h"
#include "warehouse/reports/STAXCLI.h"
#include "warehouse/reports/STAXper.h"
#include "warehouse/reports/STVXART.h"
#include "warehouse/reports/STVXclix.h"
#include "warehouse/reports/SoldArticles.h"

#include "shared/Catalogue.h"
#include "shared/Installer.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "RawSqlite.h"
#include "SyncCount.h"
#include "WindowTiming.h"

#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kArticles = 50000;
constexpr int kMovements = 500000;

using benchyear::fatal;
const auto codeOf = benchyear::articleCode;

constexpr int kPairs = 5;
// A part of a measure's name given as the argument: only those measures run
// (and no window), for a profile of one report.
const char* g_only = nullptr;

// The library and the raw side run in turn, the ratio the median of the
// pairs'; the target is a time for the library and, where given, a ratio.
void compare(const char* what, const std::function<void()>& library, const std::function<void()>& raw, double target,
             double ratioTarget = 0, const std::function<void()>& prepare = {}) {
    if (g_only && !std::strstr(what, g_only)) return;
    const benchtiming::Paired p = benchtiming::medianOfPairs(library, raw, kPairs, prepare);
    const bool met = p.library < target && (ratioTarget == 0 || p.ratio <= ratioTarget);
    std::printf("%s: library %.3f s, raw SQLite %.3f s (medians), ratio %.2f (median of %d pairs); target under %.0f ms",
                what, p.library, p.raw, p.ratio, kPairs, target * 1000);
    if (ratioTarget != 0) std::printf(" and within %.1fx", ratioTarget);
    std::printf(": %s\n", met ? "met" : "MISSED");
    std::printf("    processor time: library %.3f s, raw SQLite %.3f s (medians), ratio %.2f (median of the pairs)\n",
                p.cpuLibrary, p.cpuRaw, p.cpuRatio);
}

using benchtiming::Raw;
using rawschema::bindText;

int drain(sqlite3_stmt* s) {
    int n = 0;
    const int columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) (void)sqlite3_column_text(s, c);
        ++n;
    }
    sqlite3_reset(s);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1) g_only = argv[1];
    // A window that would stop on a message says so and goes on.
    setMessagePresenter([](const QString& text, int, const QString&) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return qint16(1);
    });
    QTemporaryDir dir(benchyear::folderTemplate("warehouse_reports_bench"));
    benchyear::enterLocated(dir);
    const ArchivePaths paths = ArchivePaths::current();
    // Every archive of the installation and of the year, as the windows find
    // them in the program.
    if (!InstallArchives(QStringLiteral(TAVRO_SOURCE_INSTALL_DIR), G.DataPath).isEmpty()) fatal("installation failed");
    for (const ArchiveInfo& a : Catalogue())
        if (a.scope != ArchiveScope::Installation &&
            CreateCatalogueArchive(QLatin1String(a.code), paths.archive(QLatin1String(a.code))) != vmx::Ok)
            fatal("cannot create the archives");
    {
        Table<ArticleRecord> ma("ma");
        Table<StockMovementRecord> mm("mm");
        Table<AccountRecord> pc("pc");
        if (ma.open() || mm.open() || pc.open()) fatal("cannot open the archives");
        vmx::Operation op;
        ArticleRecord a;
        for (int i = 0; i < kArticles; ++i) {
            a.articleCode = codeOf(i);
            a.description = QStringLiteral("Articolo %1").arg(i);
            a.category = i % 10 ? QStringLiteral("CAT%1").arg(i % 7) : QStringLiteral("**********");
            a.initialQuantity = i % 13;
            a.stockQuantity = i % 17 - 3;
            a.availableQuantity = i % 11;
            a.minimumStock = i % 5;
            a.lastPurchasePrice = 1 + i % 100 * 0.25;
            a.loadedQuantity = i % 9;
            a.loadedValue = i % 9 * 3.5;
            for (int l = 1; l <= 50; ++l) a.priceList[std::size_t(l)] = i * 0.01 + l;
            if (ma.put(a.articleCode, a, vmx::Add) != vmx::Ok) fatal("add article");
        }
        benchyear::putCustomers(pc, 500);
        // A shop's year: the working days in order (Sundays closed), each
        // with its share of the movements, every movement of another article
        // and party drawn at random; sales most, then loads, returns and
        // generic unloads.  Numbered from the counter, in the order made.
        std::vector<QString> days;
        for (QDate d(2024, 1, 2); d.year() == 2024; d = d.addDays(1))
            if (d.dayOfWeek() != Qt::Sunday) days.push_back(d.toString(QStringLiteral("yyyyMMdd")));
        std::mt19937 random(45);
        StockMovementRecord m;
        for (int i = 0; i < kMovements; ++i) {
            const unsigned kind = random() % 20;
            m.movementType = kind < 12  ? QStringLiteral("sc")
                             : kind < 17 ? QStringLiteral("ca")
                             : kind == 17 ? QStringLiteral("rc")
                             : kind == 18 ? QStringLiteral("rf")
                                          : QStringLiteral("sg");
            m.movementDate = days[std::size_t(i) * days.size() / std::size_t(kMovements)];
            m.articleCode = codeOf(int(random() % unsigned(kArticles)));
            m.partyCode = QStringLiteral("%1").arg(int(random() % 500), 5, 10, QLatin1Char('0'));
            m.quantity = 1 + int(random() % 5);
            m.value = m.quantity * 2.5;
            if (mm.put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), m, vmx::Add) != vmx::Ok)
                fatal("add movement");
        }
        if (op.commit() != vmx::Ok) fatal("commit");
    }
    std::printf("%d articles, %d movements: the days in order, each day's rows over articles and parties drawn at "
                "random\n",
                kArticles, kMovements);

    const vmx::Location maLoc = CatalogueLocation(paths.archive(QStringLiteral("ma")));
    const vmx::Location mmLoc = CatalogueLocation(paths.archive(QStringLiteral("mm")));
    Raw raw(maLoc.database);
    const std::string ma = "\"" + maLoc.table.toStdString() + "\"";
    const std::string mm = "\"" + mmLoc.table.toStdString() + "\"";
    const wreports::ReportContext ctx{QStringLiteral("13/12/2026"), QStringLiteral("Bench S.r.l."), 60};
    int lines = 0;
    const auto count = [&](const wreports::Pages& pages) {
        for (const QStringList& p : pages) lines += int(p.size());
    };

    sqlite3_stmt* articles = raw.prepare(
        "SELECT articleCode, description, category, initialQuantity, loadedQuantity, loadedValue, unloadedQuantity, "
        "unloadedValue, stockQuantity, lastPurchasePrice, freeField1, freeField2, initialValue FROM " + ma +
        " ORDER BY _pk");
    compare("inventory", [&] { count(wreports::BuildInventory({}, ctx)); }, [&] { lines += drain(articles); }, 1.0);

    sqlite3_stmt* below = raw.prepare("SELECT articleCode, description, category, availableQuantity, minimumStock, "
                                      "freeField1, freeField2 FROM " + ma + " ORDER BY _pk");
    compare("articles below minimum stock", [&] { count(wreports::BuildBelowMinimum({}, ctx)); },
            [&] { lines += drain(below); }, 1.0);

    // The parametric listing of eight columns, one of them a price list (the
    // fifty prices read and parsed per article).
    sqlite3_stmt* parametric = raw.prepare(
        "SELECT articleCode, description, category, stockQuantity, availableQuantity, lastPurchasePrice, "
        "loadedQuantity, loadedValue, freeField1, freeField2, priceList FROM " + ma + " ORDER BY _pk");
    wreports::ParametricOptions columns;
    columns.boxes = {1, 4, 7, 22, 25, 31, 26, 29};
    columns.priceChoice1 = columns.priceChoice2 = QStringLiteral(" 1");
    compare(
        "parametric listing",
        [&] { count(wreports::BuildParametricListing(columns, wreports::SumSelectedColumnWidths(columns.boxes), ctx)); },
        [&] { lines += drain(parametric); }, 1.0);

    // The stock at a date: the raw side counts the articles, sums the
    // movements up to the day per article in one pass over the table in its
    // own order, then reads the articles in code order with the columns the
    // report shows or filters on.
    sqlite3_stmt* codes = raw.prepare("SELECT _pk FROM " + ma + " ORDER BY _pk");
    sqlite3_stmt* stockArticles = raw.prepare(
        "SELECT articleCode, category, initialQuantity, freeField1, freeField2 FROM " + ma + " ORDER BY _pk");
    sqlite3_stmt* allMovements = raw.prepare("SELECT movementType, movementDate, articleCode, quantity FROM " + mm);
    struct Sums {
        double loaded = 0, unloaded = 0, customerReturns = 0, supplierReturns = 0;
    };
    compare(
        "stock at a date (30/06/2024)",
        [&] { count(wreports::BuildStockAtDate(QStringLiteral("30/06/2024"), {}, ctx)); },
        [&] {
            lines += drain(codes);
            std::unordered_map<std::string, Sums> sums;
            while (sqlite3_step(allMovements) == SQLITE_ROW) {
                const std::string_view date(reinterpret_cast<const char*>(sqlite3_column_text(allMovements, 1)),
                                            std::size_t(sqlite3_column_bytes(allMovements, 1)));
                if (date > "20240630") continue;
                const std::string_view type(reinterpret_cast<const char*>(sqlite3_column_text(allMovements, 0)),
                                            std::size_t(sqlite3_column_bytes(allMovements, 0)));
                Sums& s = sums[reinterpret_cast<const char*>(sqlite3_column_text(allMovements, 2))];
                const double q = sqlite3_column_double(allMovements, 3);
                if (type == "ca") s.loaded += q;
                else if (type == "sc" || type == "sg") s.unloaded += q;
                else if (type == "rc") s.customerReturns += q;
                else if (type == "rf") s.supplierReturns += q;
            }
            sqlite3_reset(allMovements);
            double existence = 0;
            while (sqlite3_step(stockArticles) == SQLITE_ROW) {
                const auto it = sums.find(reinterpret_cast<const char*>(sqlite3_column_text(stockArticles, 0)));
                (void)sqlite3_column_text(stockArticles, 1);
                (void)sqlite3_column_text(stockArticles, 3);
                (void)sqlite3_column_text(stockArticles, 4);
                existence += sqlite3_column_double(stockArticles, 2);
                if (it != sums.end())
                    existence += it->second.loaded + it->second.customerReturns - it->second.unloaded -
                                 it->second.supplierReturns;
                ++lines;
            }
            sqlite3_reset(stockArticles);
            lines += existence > 0;
        },
        1.0, 2.0);

    sqlite3_stmt* month = raw.prepare(
        "SELECT movementType, movementDate, documentNumber, articleCode, quantity, value, partyCode FROM " + mm +
        " WHERE _i2 >= ?1 AND _i2 <= ?2 ORDER BY _i2, _seq");
    sqlite3_stmt* party = raw.prepare("SELECT accountName FROM \"" +
                                      CatalogueLocation(paths.archive(QStringLiteral("pc"))).table.toStdString() +
                                      "\" WHERE _pk = ?1");
    sqlite3_stmt* category = raw.prepare("SELECT category FROM " + ma + " WHERE _pk = ?1");
    wreports::MovementListingOptions listing;
    listing.fromKey = QStringLiteral("20240301");
    listing.toKey = QStringLiteral("20240331");
    compare(
        "movement listing of one month", [&] { count(wreports::BuildMovementListing(listing, ctx)); },
        [&] {
            bindText(month, 1, listing.fromKey);
            bindText(month, 2, listing.toKey);
            while (sqlite3_step(month) == SQLITE_ROW) {
                bindText(party, 1, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(month, 6))));
                lines += drain(party);
                bindText(category, 1, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(month, 3))));
                lines += drain(category);
            }
            sqlite3_reset(month);
        },
        0.2);

    compare(
        "statistic of one article over one month",
        [&] {
            count(wreports::BuildPeriodStatistic(wreports::SoldByArticle(), codeOf(123), codeOf(123), listing.fromKey,
                                                 listing.toKey, ctx));
        },
        [&] {
            bindText(month, 1, listing.fromKey);
            bindText(month, 2, listing.toKey);
            lines += drain(month);
        },
        0.2);

    // What was sold over the whole year: the walk of the year's movements,
    // every article's two work totals rewritten to the run's sums, the pages.
    // The raw side sums the same movements, reads every article and updates
    // those whose totals are not the sums, in one transaction (journal
    // DELETE, synchronous FULL, as the library).
    wreports::SoldArticlesOptions year;
    year.fromKey = QStringLiteral("20240101");
    year.toKey = QStringLiteral("20241231");
    year.fromText = QStringLiteral("01/01/2024");
    year.toText = QStringLiteral("31/12/2024");
    sqlite3* writer = rawsql::open("ma", {"mm"});
    sqlite3_stmt* yearMovements = rawsql::prepare(writer, "SELECT movementType, articleCode, quantity, value FROM " + mm +
                                                              " WHERE _i2 >= ?1 AND _i2 <= ?2 ORDER BY _i2, _seq");
    sqlite3_stmt* allCodes = rawsql::prepare(writer, "SELECT _pk FROM " + ma + " ORDER BY _pk");
    sqlite3_stmt* update = rawsql::prepare(writer, "UPDATE " + ma +
                                                       " SET reportQuantity = ?1, reportValue = ?2 WHERE _pk = ?3 AND "
                                                       "(reportQuantity IS NOT ?1 OR reportValue IS NOT ?2)");
    const auto soldLibrary = [&] { count(wreports::BuildSoldArticles(year, ctx)); };
    const auto soldRaw = [&] {
        std::map<std::string, std::pair<double, double>> sums;
        bindText(yearMovements, 1, year.fromKey);
        bindText(yearMovements, 2, year.toKey);
        while (sqlite3_step(yearMovements) == SQLITE_ROW) {
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(yearMovements, 0));
            if (type != "sc" && type != "rc") continue;
            const double sign = type == "sc" ? 1 : -1;
            auto& [q, v] = sums[reinterpret_cast<const char*>(sqlite3_column_text(yearMovements, 1))];
            q += sign * sqlite3_column_double(yearMovements, 2);
            v += sign * sqlite3_column_double(yearMovements, 3);
        }
        sqlite3_reset(yearMovements);
        sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        while (sqlite3_step(allCodes) == SQLITE_ROW) {
            const std::string code = reinterpret_cast<const char*>(sqlite3_column_text(allCodes, 0));
            const auto it = sums.find(code);
            sqlite3_bind_double(update, 1, it == sums.end() ? 0.0 : it->second.first);
            sqlite3_bind_double(update, 2, it == sums.end() ? 0.0 : it->second.second);
            sqlite3_bind_text(update, 3, code.c_str(), int(code.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(update) != SQLITE_DONE) fatal(sqlite3_errmsg(writer));
            sqlite3_reset(update);
            ++lines;
        }
        sqlite3_reset(allCodes);
        if (sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fatal(sqlite3_errmsg(writer));
    };
    // Before each side, untimed, every article's totals are set apart from
    // the year's sums, so that both sides rewrite all 50,000.
    const auto unsettle = [&] {
        if (sqlite3_exec(writer, ("UPDATE " + ma + " SET reportQuantity = -1, reportValue = -1").c_str(), nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            fatal(sqlite3_errmsg(writer));
    };
    const char* sold = "sold articles of the whole year, with the 50,000 article rewrites";
    long libSyncs = 0, rawSyncs = 0;
    compare(sold, counted(libSyncs, soldLibrary), counted(rawSyncs, soldRaw), 5.0, 0, unsettle);
    if (!g_only || std::strstr(sold, g_only))
        std::printf("    disk syncs per run: library %.1f, raw SQLite %.1f\n", double(libSyncs) / kPairs,
                    double(rawSyncs) / kPairs);
    for (sqlite3_stmt* st : {yearMovements, allCodes, update}) sqlite3_finalize(st);
    sqlite3_close(writer);
    std::printf("(%d lines)\n", lines);

    if (g_only) return 0;
    // Each report window opened: made, shown and painted (median of five).
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"STAINV", [] { return new STAINV; }},     {"STAMOVM", [] { return new STAMOVM; }},
        {"STAMOVM2", [] { return new STAMOVM2; }}, {"STAPARM", [] { return new STAPARM; }},
        {"STAQXART", [] { return new STAQXART; }}, {"STAQXFOR", [] { return new STAQXFOR; }},
        {"STASCOR", [] { return new STASCOR; }},   {"STAXCLI", [] { return new STAXCLI; }},
        {"STAXper", [] { return new STAXper; }},   {"STVXART", [] { return new STVXART; }},
        {"STVXclix", [] { return new STVXclix; }}, {"SITMAG", [] { return new SITMAG; }},
    };
    for (const auto& [name, make] : windows) {
        const double ms = benchtiming::medianOpenMillis(make);
        std::printf("window %-9s opens (median of 5) %6.1f ms; under 100 ms: %s\n", name, ms, ms < 100 ? "yes" : "NO");
    }
    return 0;
}
