// Measures, on 50,000 articles, what an operator waits for in the article
// card and the advanced article lookup: an article loaded into the card (read
// by its code and its texts composed), an arrow step (the neighbour found,
// then loaded), the monthly statistics of an article with 5,000 movements in
// each of the two years among 100,000 others, and an advanced search over
// every article.  Each against hand-written SQLite reading the same rows by
// the same index (the search: a raw walk of the same columns in code order,
// with no matching at all).  Prints one line each: "library X, raw SQLite Y,
// ratio Z" (microseconds per call, medians of several pairs of calls run in
// turn, the ratio the median of the pairs' ratios) and whether the call stays
// under its target.  TAVRO_BENCH_DIR chooses the folder the
// temporary data goes under (default: the system temporary folder).

#include "warehouse/AdvancedLookup.h"
#include "warehouse/ArticleCard.h"
#include "warehouse/ArticleLookup.h"
#include "warehouse/ArticleStatistics.h"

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
constexpr int kOtherMovements = 100000;
constexpr int kArticleMovements = 5000;  // of the measured article, in each year
constexpr int kCalls = 101;
constexpr int kSearchCalls = 11;

using benchyear::fatal;

const auto codeOf = benchyear::articleCode;
QString descriptionOf(int i) { return benchyear::hardwareDescription(i, kArticles); }

using benchtiming::pairedCalls;
using benchtiming::print;
using benchtiming::Raw;

// Steps a statement with one text bound (none when `key` is null), reading
// every column of every row; answers the rows.
int rows(sqlite3_stmt* s, const QString& key) {
    const QByteArray k = key.toUtf8();
    if (!key.isNull()) sqlite3_bind_text(s, 1, k.constData(), k.size(), SQLITE_TRANSIENT);
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_text(s, c);
        ++n;
    }
    sqlite3_reset(s);
    return n;
}

void fillYear(const ArchivePaths& paths, const QString& year, bool withArticles) {
    for (const char* code : {"ma", "mm"})
        if (CreateCatalogueArchive(QLatin1String(code), paths.archive(QLatin1String(code))) != vmx::Ok)
            fatal("cannot create the archives");
    Table<ArticleRecord> ma("ma", paths);
    Table<StockMovementRecord> mm("mm", paths);
    if (ma.open() || mm.open()) fatal("cannot open the archives");
    vmx::Operation op;
    if (withArticles) {
        ArticleRecord a;
        for (int i = 0; i < kArticles; ++i) {
            a.articleCode = codeOf(i);
            a.description = descriptionOf(i);
            a.alternativeDescription = QStringLiteral("zincati");
            a.category = QStringLiteral("CAT%1").arg(i % 40);
            a.freeField1 = QStringLiteral("scaffale %1").arg(i % 300);
            a.loadedQuantity = 10, a.loadedValue = 25, a.unloadedQuantity = 4, a.unloadedValue = 16;
            a.lastLoadDate = QStringLiteral("20240301");
            for (int l = 1; l <= 50; ++l) a.priceList[std::size_t(l)] = i * 0.01 + l;
            if (ma.put(a.articleCode, a, vmx::Add) != vmx::Ok) fatal("add article");
        }
    }
    StockMovementRecord m;
    int key = 0;
    auto put = [&](const QString& code, int i) {
        m.movementType = i % 4 == 0 ? QStringLiteral("rc") : (i % 4 == 1 ? QStringLiteral("ca") : QStringLiteral("sc"));
        // Day after day through the year, in order.
        m.movementDate = benchyear::shopDay(i, kOtherMovements, year.toInt()).toString(QStringLiteral("yyyyMMdd"));
        m.articleCode = code;
        m.quantity = 1 + i % 5;
        m.value = m.quantity * 2.5;
        if (mm.put(QStringLiteral("%1").arg(++key, 8, 10, QLatin1Char('0')), m, vmx::Add) != vmx::Ok)
            fatal("add movement");
    };
    const QString measured = codeOf(kArticles / 2);
    // The measured article's movements among the others, as they come in time.
    for (int i = 0; i < kOtherMovements; ++i) {
        put(codeOf(benchyear::scattered(i, kArticles)), i);
        if (i % (kOtherMovements / kArticleMovements) == 0) put(measured, i);
    }
    if (op.commit() != vmx::Ok) fatal("commit");
}

}  // namespace

int main() {
    QTemporaryDir dir(benchyear::folderTemplate("article_card_bench"));
    benchyear::enterLocated(dir);
    G.param.rb.priceDecimals = 2;
    const ArchivePaths paths = ArchivePaths::current();
    const ArchivePaths previous{paths.dataPath, paths.company, QStringLiteral("2023")};
    fillYear(paths, QStringLiteral("2024"), true);
    fillYear(previous, QStringLiteral("2023"), false);

    const vmx::Location maLoc = CatalogueLocation(paths.archive(QStringLiteral("ma")));
    const vmx::Location mmLoc = CatalogueLocation(paths.archive(QStringLiteral("mm")));
    const vmx::Location oldLoc = CatalogueLocation(previous.archive(QStringLiteral("mm")));
    Raw raw(maLoc.database);
    Raw rawOld(oldLoc.database);
    const std::string ma = "\"" + maLoc.table.toStdString() + "\"";
    const std::string mm = "\"" + mmLoc.table.toStdString() + "\"";
    const std::string old = "\"" + oldLoc.table.toStdString() + "\"";
    sqlite3_stmt* byCode = raw.prepare("SELECT * FROM " + ma + " WHERE _pk = ?1");
    sqlite3_stmt* after = raw.prepare("SELECT _pk FROM " + ma + " WHERE _pk > ?1 ORDER BY _pk LIMIT 1");
    const std::string movementColumns = "SELECT movementType, movementDate, articleCode, quantity, value FROM ";
    sqlite3_stmt* movements = raw.prepare(movementColumns + mm + " WHERE _i4 = ?1 ORDER BY _i4, _seq");
    sqlite3_stmt* oldMovements = rawOld.prepare(movementColumns + old + " WHERE _i4 = ?1 ORDER BY _i4, _seq");
    sqlite3_stmt* walk = raw.prepare(
        "SELECT articleCode, description, alternativeDescription, category, freeField1, freeField2, stockQuantity, "
        "orderedQuantity, committedQuantity, availableQuantity FROM " + ma + " ORDER BY _pk");

    std::mt19937 rng(11);
    std::vector<int> targets;
    for (int i = 0; i < kCalls; ++i) targets.push_back(1 + int(rng() % (kArticles - 2)));
    std::printf("%d articles, %d movements a year; the measured article has %d movements in each year\n", kArticles,
                kOtherMovements + kArticleMovements, kArticleMovements);

    int seen = 0;
    const benchtiming::Paired load = pairedCalls(
        [&](int i) {
            ArticleRecord a;
            if (warehouse::FindArticle(warehouse::kArticleCodeKey, codeOf(targets[std::size_t(i)]), a) != vmx::Ok)
                fatal("article not found");
            seen += int(warehouse::CardTexts(a, 2).quantities.size());
        },
        [&](int i) { seen += rows(byCode, codeOf(targets[std::size_t(i)])); }, kCalls);
    print("loading an article into the card (read by its code, archive opened, texts composed)", load, 100000);

    const benchtiming::Paired step = pairedCalls(
        [&](int i) {
            const std::optional<QString> next = warehouse::NeighbourArticle(codeOf(targets[std::size_t(i)]), true);
            if (!next) fatal("no next article");
            ArticleRecord a;
            if (warehouse::FindArticle(warehouse::kArticleCodeKey, *next, a) != vmx::Ok) fatal("next not found");
            seen += int(warehouse::CardTexts(a, 2).quantities.size());
        },
        [&](int i) {
            sqlite3_stmt* s = after;
            const QByteArray k = codeOf(targets[std::size_t(i)]).toUtf8();
            sqlite3_bind_text(s, 1, k.constData(), k.size(), SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_ROW) fatal("raw next");
            const QString next = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            sqlite3_reset(s);
            seen += rows(byCode, next);
        },
        kCalls);
    print("an arrow step in the card (the next article found, then loaded)", step, 100000);

    const QString measured = codeOf(kArticles / 2);
    const benchtiming::Paired statistics = pairedCalls(
        [&](int) {
            const warehouse::ArticleStatistics s =
                warehouse::ComputeArticleStatistics(paths, measured, warehouse::StatisticsKind::Sales);
            seen += int(s.thisYearQuantities[1] + s.previousYearQuantities[1]);
        },
        [&](int) {
            seen += rows(movements, measured);
            seen += rows(oldMovements, measured);
        },
        kCalls);
    print("the statistics of an article with 5,000 movements in each year", statistics, 100000);

    std::size_t found = 0;
    const std::array<bool, 6> allFields{true, true, true, true, true, true};
    const benchtiming::Paired search = pairedCalls(
        [&](int) {
            found = warehouse::SearchArticles(QStringLiteral("viti"), allFields, {1, 2, 3}, 2).size();
        },
        [&](int) { seen += rows(walk, QString()); }, kSearchCalls);
    std::printf("(the search finds %zu articles)\n", found);
    print("an advanced search over every article, six fields, the found rows composed", search, 1000000);
    return seen > 0 ? 0 : 1;
}
