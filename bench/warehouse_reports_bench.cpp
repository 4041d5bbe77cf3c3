// Measures the warehouse reports on 50,000 articles and 500,000 stock
// movements in a year: the inventory, the stock at a date, the articles
// below minimum stock, the parametric listing (each a walk of every
// article), a one-month movement listing and a one-month statistic of one
// article (each a walk of the date index over its own period), and what was
// sold over the whole year with every article's two work totals rewritten.
// Each report composed whole, against hand-written SQLite reading the same
// rows by the same index (and, for the sold articles, making the same
// updates in one transaction).  Then each report window opened: made, shown
// and painted, offscreen.  Prints one line each: "library X s, raw SQLite Y s, ratio Z"
// (the best of three) and whether the report stays under its target, then
// the same for the processor time the process took.  TAVRO_BENCH_DIR
// chooses the folder the temporary data goes under (default: the system
// temporary folder).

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

#include "WindowTiming.h"

#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kArticles = 50000;
constexpr int kMovements = 500000;

[[noreturn]] void fatal(const char* what) {
    std::fprintf(stderr, "warehouse_reports_bench: %s\n", what);
    std::exit(2);
}

QString codeOf(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

// The seconds of the best of three runs: on the clock, and of the
// processor's time this process took (the figure that stays put when other
// work loads the machine).
struct Seconds {
    double wall = 1e9, cpu = 1e9;
};

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

Seconds bestSeconds(const std::function<void()>& run) {
    Seconds best;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        const double cpu = cpuNow();
        run();
        best.cpu = std::min(best.cpu, cpuNow() - cpu);
        best.wall = std::min(best.wall, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void report(const char* what, Seconds library, Seconds raw, double target) {
    std::printf("%s: library %.3f s, raw SQLite %.3f s, ratio %.2f; %s %.0f ms; processor time: library %.3f s, "
                "raw SQLite %.3f s, ratio %.2f\n",
                what, library.wall, raw.wall, library.wall / raw.wall, library.wall < target ? "under" : "NOT under",
                target * 1000, library.cpu, raw.cpu, library.cpu / raw.cpu);
}

struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const QString& database, int flags = SQLITE_OPEN_READONLY) {
        if (sqlite3_open_v2(database.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) fatal("raw open");
        // The page cache the library gives each of its databases.
        sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close(db); }
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) fatal(sqlite3_errmsg(db));
        return s;
    }
};

void bind(sqlite3_stmt* s, int at, const QString& text) {
    const QByteArray k = text.toUtf8();
    sqlite3_bind_text(s, at, k.constData(), k.size(), SQLITE_TRANSIENT);
}

// Steps a statement to its end, reading every column as the reports would.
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
    // A window that would stop on a message says so and goes on.
    setMessagePresenter([](const QString& text, int, const QString&) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return qint16(1);
    });
    const QByteArray base = qgetenv("TAVRO_BENCH_DIR");
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/warehouse_reports_bench-XXXXXX")
                                     : QString::fromLocal8Bit(base) + QStringLiteral("/warehouse_reports_bench-XXXXXX"));
    if (!dir.isValid()) fatal("no temporary folder");
    InstallCatalogueLocator();
    G.DataPath = dir.path() + QLatin1Char('/');
    G.CompanyCode = QStringLiteral("AB");
    G.FiscalYear = QStringLiteral("2024");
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
        AccountRecord p;
        p.accountKind = QStringLiteral("c");
        for (int i = 0; i < 500; ++i) {
            p.accountName = QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0'));
            pc.put(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), p, vmx::Add);
        }
        StockMovementRecord m;
        for (int i = 0; i < kMovements; ++i) {
            m.movementType = i % 3 ? QStringLiteral("sc") : QStringLiteral("ca");
            m.movementDate = QStringLiteral("2024%1%2").arg(1 + i * 12 / kMovements, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
            m.articleCode = codeOf(i % kArticles);
            m.partyCode = QStringLiteral("%1").arg(i % 500, 5, 10, QLatin1Char('0'));
            m.quantity = 1 + i % 5;
            m.value = m.quantity * 2.5;
            if (mm.put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), m, vmx::Add) != vmx::Ok)
                fatal("add movement");
        }
        if (op.commit() != vmx::Ok) fatal("commit");
    }
    std::printf("%d articles, %d movements\n", kArticles, kMovements);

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
    report("inventory",
          bestSeconds([&] { count(wreports::BuildInventory({}, ctx)); }),
          bestSeconds([&] { lines += drain(articles); }), 1.0);

    sqlite3_stmt* below = raw.prepare("SELECT articleCode, description, category, availableQuantity, minimumStock, "
                                      "freeField1, freeField2 FROM " + ma + " ORDER BY _pk");
    report("articles below minimum stock",
          bestSeconds([&] { count(wreports::BuildBelowMinimum({}, ctx)); }),
          bestSeconds([&] { lines += drain(below); }), 1.0);

    // The parametric listing of eight columns, one of them a price list (the
    // fifty prices read and parsed per article).
    sqlite3_stmt* parametric = raw.prepare(
        "SELECT articleCode, description, category, stockQuantity, availableQuantity, lastPurchasePrice, "
        "loadedQuantity, loadedValue, freeField1, freeField2, priceList FROM " + ma + " ORDER BY _pk");
    wreports::ParametricOptions columns;
    columns.boxes = {1, 4, 7, 22, 25, 31, 26, 29};
    columns.priceChoice1 = columns.priceChoice2 = QStringLiteral(" 1");
    report("parametric listing",
          bestSeconds([&] {
              count(wreports::BuildParametricListing(columns, wreports::SumSelectedColumnWidths(columns.boxes), ctx));
          }),
          bestSeconds([&] { lines += drain(parametric); }), 1.0);

    sqlite3_stmt* codes = raw.prepare("SELECT articleCode, category, initialQuantity, freeField1, freeField2 FROM " + ma +
                                      " ORDER BY _pk");
    sqlite3_stmt* ofArticle = raw.prepare("SELECT movementType, movementDate, articleCode, quantity FROM " + mm +
                                          " WHERE _i4 = ?1 ORDER BY _i4, _seq");
    report("stock at a date",
          bestSeconds([&] { count(wreports::BuildStockAtDate(QStringLiteral("30/06/2024"), {}, ctx)); }),
          bestSeconds([&] {
              // The count pass, then each article's own movements.
              lines += drain(codes);
              while (sqlite3_step(codes) == SQLITE_ROW) {
                  bind(ofArticle, 1, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(codes, 0))));
                  lines += drain(ofArticle);
              }
              sqlite3_reset(codes);
          }),
          1.0);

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
    report("movement listing of one month",
          bestSeconds([&] { count(wreports::BuildMovementListing(listing, ctx)); }),
          bestSeconds([&] {
              bind(month, 1, listing.fromKey);
              bind(month, 2, listing.toKey);
              while (sqlite3_step(month) == SQLITE_ROW) {
                  bind(party, 1, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(month, 6))));
                  lines += drain(party);
                  bind(category, 1, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(month, 3))));
                  lines += drain(category);
              }
              sqlite3_reset(month);
          }),
          0.2);

    report("statistic of one article over one month",
          bestSeconds([&] {
              count(wreports::BuildPeriodStatistic(wreports::SoldByArticle(), codeOf(123), codeOf(123),
                                                   listing.fromKey, listing.toKey, ctx));
          }),
          bestSeconds([&] {
              bind(month, 1, listing.fromKey);
              bind(month, 2, listing.toKey);
              lines += drain(month);
          }),
          0.2);

    // What was sold over the whole year: the walk of the year's movements,
    // every article's two work totals rewritten to the run's sums, the pages.
    // The raw side sums the same movements and makes the same 50,000 updates
    // in one transaction.
    wreports::SoldArticlesOptions year;
    year.fromKey = QStringLiteral("20240101");
    year.toKey = QStringLiteral("20241231");
    year.fromText = QStringLiteral("01/01/2024");
    year.toText = QStringLiteral("31/12/2024");
    Raw rawWriter(maLoc.database, SQLITE_OPEN_READWRITE);
    sqlite3* writer = rawWriter.db;
    sqlite3_exec(writer, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(writer, 5000);
    sqlite3_stmt* yearMovements = rawWriter.prepare("SELECT movementType, articleCode, quantity, value FROM " + mm +
                                                    " WHERE _i2 >= ?1 AND _i2 <= ?2 ORDER BY _i2, _seq");
    sqlite3_stmt* allCodes = rawWriter.prepare("SELECT _pk FROM " + ma + " ORDER BY _pk");
    sqlite3_stmt* update = rawWriter.prepare("UPDATE " + ma + " SET reportQuantity = ?1, reportValue = ?2 WHERE _pk = ?3");
    report("sold articles of the whole year, with the article rewrites",
          bestSeconds([&] { count(wreports::BuildSoldArticles(year, ctx)); }),
          bestSeconds([&] {
              std::map<std::string, std::pair<double, double>> sums;
              bind(yearMovements, 1, year.fromKey);
              bind(yearMovements, 2, year.toKey);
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
          }),
          5.0);
    for (sqlite3_stmt* st : {yearMovements, allCodes, update}) sqlite3_finalize(st);
    std::printf("(%d lines)\n", lines);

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
