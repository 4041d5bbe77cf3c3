// Measures, on 50,000 articles and a year of stock movements, what an
// operator waits for at an article field and in the movement view: the first
// page of the lookup by description and by code (ten rows each way around
// the searched key), the read of an article by its code, barcode or
// supplier's code when a field is left, and the movement view's 2,001 lines
// walked by date and composed.  Each against hand-written SQLite reading the
// same rows by the same index.  Prints one line each: "library X, raw SQLite
// Y, ratio Z" (microseconds per call, medians of many pairs of calls run in
// turn, the ratio the median of the pairs' ratios) and whether a call stays
// under 100 ms.  TAVRO_BENCH_DIR chooses the folder the
// temporary data goes under (default: the system temporary folder).

#include "warehouse/ArticleLookup.h"
#include "warehouse/StockMovementLines.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"

#include "BenchYear.h"
#include "MedianTiming.h"

#include <sqlite3.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kArticles = 50000;
constexpr int kMovements = 100000;
constexpr int kRowLimit = 10;
constexpr int kCalls = 200;
constexpr int kViewCalls = 21;

using benchyear::fatal;
const auto codeOf = benchyear::articleCode;
QString descriptionOf(int i) { return benchyear::hardwareDescription(i, kArticles); }

void print(const char* what, const benchtiming::Paired& p) { benchtiming::print(what, p, 100000); }
using benchtiming::pairedCalls;
using benchtiming::Raw;

// Steps a statement with one text bound, counting its rows.
int rows(sqlite3_stmt* s, const QString& key) {
    const QByteArray k = key.toUtf8();
    sqlite3_bind_text(s, 1, k.constData(), k.size(), SQLITE_TRANSIENT);
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        (void)sqlite3_column_text(s, 0);
        ++n;
    }
    sqlite3_reset(s);
    return n;
}

}  // namespace

int main() {
    QTemporaryDir dir(benchyear::folderTemplate("article_lookup_bench"));
    benchyear::enterLocated(dir);
    const ArchivePaths paths = ArchivePaths::current();
    benchyear::makeArchives({"ma", "mm", "pc"});
    benchyear::addArticles(0, kArticles, [](ArticleRecord& a, int i) {
        a.description = descriptionOf(i);
        a.barcode = QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0'));
        a.supplierArticleCode = QStringLiteral("F-%1").arg(i);
        for (int l = 1; l <= 50; ++l) a.priceList[std::size_t(l)] = i * 0.01 + l;
    });
    {
        Table<StockMovementRecord> mm("mm");
        Table<AccountRecord> pc("pc");
        if (mm.open() || pc.open()) fatal("cannot open the archives");
        vmx::Operation op;
        benchyear::putCustomers(pc, 500);
        StockMovementRecord m;
        for (int i = 0; i < kMovements; ++i) {
            m.movementType = i % 3 ? QStringLiteral("sc") : QStringLiteral("ca");
            // Day after day through the year, articles and parties scattered.
            m.movementDate = benchyear::shopDay(i, kMovements).toString(QStringLiteral("yyyyMMdd"));
            m.articleCode = codeOf(benchyear::scattered(i, kArticles));
            m.partyCode = QStringLiteral("%1").arg(benchyear::scattered(i, 500), 5, 10, QLatin1Char('0'));
            m.quantity = 1 + i % 5;
            m.value = m.quantity * 2.5;
            if (mm.put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), m, vmx::Add) != vmx::Ok)
                fatal("add movement");
        }
        if (op.commit() != vmx::Ok) fatal("commit");
    }

    const vmx::Location maLoc = CatalogueLocation(paths.archive(QStringLiteral("ma")));
    const vmx::Location mmLoc = CatalogueLocation(paths.archive(QStringLiteral("mm")));
    Raw raw(maLoc.database);
    const std::string ma = "\"" + maLoc.table.toStdString() + "\"";
    const std::string mm = "\"" + mmLoc.table.toStdString() + "\"";
    sqlite3_stmt* byDescription = raw.prepare("SELECT articleCode, description FROM " + ma +
                                              " WHERE _i4 >= ?1 ORDER BY _i4, _seq LIMIT 11");
    sqlite3_stmt* byCode = raw.prepare("SELECT articleCode, description FROM " + ma +
                                       " WHERE _pk >= ?1 ORDER BY _pk LIMIT 11");
    sqlite3_stmt* byBarcode = raw.prepare("SELECT * FROM " + ma + " WHERE _i3 = ?1");
    sqlite3_stmt* byDate = raw.prepare(
        "SELECT m.movementType, m.movementDate, m.documentNumber, m.articleCode, m.quantity, m.value, m.partyCode "
        "FROM " + mm + " m WHERE m._i2 >= ?1 ORDER BY m._i2, m._seq LIMIT 2001");

    std::mt19937 rng(11);
    std::vector<int> targets;
    for (int i = 0; i < kCalls; ++i) targets.push_back(int(rng() % kArticles));
    std::printf("%d articles, %d movements\n", kArticles, kMovements);

    int listed = 0;
    const benchtiming::Paired description = pairedCalls(
        [&](int i) {
            listed += int(accounts::ReadLookupPage(warehouse::ArticleRowsByDescription(),
                                                   descriptionOf(targets[std::size_t(i)]), kRowLimit, true)
                              .rows.size());
        },
        [&](int i) { listed += rows(byDescription, descriptionOf(targets[std::size_t(i)])); }, kCalls);
    print("lookup by description, first page with the rows before", description);

    const benchtiming::Paired code = pairedCalls(
        [&](int i) {
            listed += int(accounts::ReadLookupPage(warehouse::ArticleRowsByCode(), codeOf(targets[std::size_t(i)]),
                                                   kRowLimit, true)
                              .rows.size());
        },
        [&](int i) { listed += rows(byCode, codeOf(targets[std::size_t(i)])); }, kCalls);
    print("lookup by code, first page with the rows before", code);

    const benchtiming::Paired leave = pairedCalls(
        [&](int i) {
            ArticleRecord a;
            if (warehouse::FindArticle(warehouse::kBarcodeIndex,
                                       QStringLiteral("80%1").arg(targets[std::size_t(i)], 11, 10, QLatin1Char('0')),
                                       a) != vmx::Ok)
                fatal("barcode not found");
        },
        [&](int i) {
            if (rows(byBarcode, QStringLiteral("80%1").arg(targets[std::size_t(i)], 11, 10, QLatin1Char('0'))) != 1)
                fatal("raw barcode not found");
        },
        kCalls);
    print("leaving an article field (the article read by its barcode, archive opened)", leave);

    const benchtiming::Paired view = pairedCalls(
        [&](int) {
            const auto lines = warehouse::WalkStockMovements(
                {.dateKey = QStringLiteral("20240301"), .type = QString(), .oneDate = false, .limit = warehouse::kViewLineLimit});
            if (lines.size() != 2001) fatal("the view did not list 2,001 lines");
            for (const auto& l : lines) listed += int(warehouse::MovementViewLine(l).size());
        },
        [&](int) { listed += rows(byDate, QStringLiteral("20240301")); }, kViewCalls);
    print("movement view, 2,001 lines walked by date with their parties and composed", view);

    for (sqlite3_stmt* s : {byDescription, byCode, byBarcode, byDate}) sqlite3_finalize(s);
    std::printf("(%d rows read)\n", listed);
    return 0;
}
