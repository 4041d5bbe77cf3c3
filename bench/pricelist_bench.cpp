// The price lists timed on 50,000 articles:
//   - the update of one list (AGGLIST's UpdatePriceList: the article archive
//     locked whole, the prices column read in code order, recomputed and
//     written back, in one transaction), against raw SQLite reading the same
//     column in code order and updating it with the same computed prices in
//     one transaction, with the library's page cache (16 MB) and journal;
//   - the stored list's print (STALIST) composed: the articles read along the
//     code's index and the pages made, against its bound of two seconds.
// Before each side runs, untimed, the prices column is read whole through
// that side's own connection, which checks what the side before stored and
// leaves the column in the page cache of the side about to run (the other
// side's commit has made that cache stale): both sides start alike.  Both
// sides must store the same prices, double for double, and pay the same disk
// syncs, or the benchmark stops.  A plain timed main: pairs run in turn, the
// ratio the median of the pairs' ratios.  TAVRO_BENCH_DIR
// chooses the folder the temporary data goes under; "--print-only" times the
// print alone.

#include "warehouse/PriceLists.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "PriceListBench.h"
#include "RawSqlite.h"
#include "SyncCount.h"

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

using namespace rawsql;
using benchtiming::Clock;
using benchtiming::median;
using benchtiming::since;
constexpr int kArticles = 50000;
constexpr int kList = 7;
constexpr int kRounds = 5;
const warehouse::ListPriceChange kChange{3, -2, 0, warehouse::PriceListRounding::FiveCents};

void fill() {
    benchyear::addArticles(0, kArticles, [](ArticleRecord& a, int i) {
        a.description = QStringLiteral("Articolo di prova numero %1").arg(kArticles - i);
        a.category = QStringLiteral("CAT%1").arg(i % 20);
        a.initialQuantity = i % 50;
        a.stockQuantity = i % 50;
        a.availableQuantity = i % 50;
        for (int p = 1; p <= 50; ++p) a.priceList[std::size_t(p)] = 1 + i % 997 * 0.37 + p / 10.0;
    });
}

// The raw update and the stored prices read back are the price-list
// benchmarks' own (PriceListBench.h).
void rawUpdate(sqlite3* db) { pricebench::rawUpdate(db, kList, kChange, kArticles); }
std::vector<double> storedList() { return pricebench::storedList(kList); }
std::vector<double> rawStoredList(sqlite3* db) { return pricebench::rawStoredList(db, kList); }

std::vector<double> recomputed(const std::vector<double>& before) {
    std::vector<double> out;
    for (double p : before) out.push_back(kChange.apply(p));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("pricelist_bench"));
    benchyear::makeYear(dir, {"pr", "ma"});
    benchyear::printDataFolder(dir.path());
    auto t0 = Clock::now();
    fill();
    std::printf("built %d articles in %.1f s\n", kArticles, since(t0));
    OpenCountersArchive();
    if (G.IsamStatus) fatal("the counters cannot be opened");

    const bool printOnly = argc > 1 && std::string(argv[1]) == "--print-only";
    long libSyncs = 0, rawSyncs = 0;
    bool agree = true;
    // Each side's prices checked against the rule applied to what it read:
    // before each side the stored list is read through the connection of the
    // side about to run, what the side before it stored is compared with its
    // own expectation, and the list is recomputed.
    std::vector<double> expected;
    sqlite3* db = nullptr;
    const auto check = [&](benchtiming::Side next) {
        const std::vector<double> stored = next == benchtiming::Side::Library ? storedList() : rawStoredList(db);
        if (!expected.empty()) agree = agree && stored == expected;
        expected = recomputed(stored);
    };
    if (!printOnly) {
        db = rawsql::open("ma");  // idle between its turns: it holds no lock then
        const benchtiming::Paired update = benchtiming::medianOfPairs(
            counted(libSyncs, [] {
                if (warehouse::UpdatePriceList(kList, {}, kChange)) fatal("the update failed");
            }),
            counted(rawSyncs, [&] { rawUpdate(db); }), kRounds, check);
        check(benchtiming::Side::Library);
        sqlite3_close(db);
        const double l = update.library, r = update.raw, ratio = update.ratio;
        std::printf("list %d recomputed on %d articles in one transaction (medians of %d pairs run in turn, the first "
                    "side alternating; before each side the prices column read whole through its own connection):\n",
                    kList, kArticles, kRounds);
        std::printf("    UpdatePriceList %.0f ms, raw SQLite %.0f ms (16 MB page cache, rollback journal), ratio %.2f; "
                    "within 1.5x: %s\n",
                    l * 1000, r * 1000, ratio, ratio <= 1.5 ? "met" : "MISSED");
        std::printf("    disk syncs per update: library %.1f, raw SQLite %.1f\n", double(libSyncs) / kRounds,
                    double(rawSyncs) / kRounds);
        std::printf("    both sides store the rule's prices, double for double: %s\n", agree ? "yes" : "NO");
        if (!agree) fatal("the two sides stored different prices");
        benchtiming::requireSame("disk syncs", double(libSyncs), double(rawSyncs));
    }

    std::vector<double> print, reading;
    int pages = 0;
    accounts::ReportContext ctx{QStringLiteral("13/12/2026"), QStringLiteral("Azienda di prova"), 65};
    for (int round = 0; round < kRounds; ++round) {
        t0 = Clock::now();
        qint16 st = 0;
        const auto lines = warehouse::PriceListLines({.list = kList}, &st);
        if (st || int(lines.size()) != kArticles) fatal("the print did not read every article");
        reading.push_back(since(t0));
        pages = int(warehouse::ComposePriceListPages(lines, warehouse::PriceListHeading(ctx.today, QStringLiteral("7"), {}),
                                                     2, ctx)
                        .size());
        print.push_back(since(t0));
    }
    const double p = median(print);
    std::printf("the stored list's print composed on %d articles (median of %d):\n", kArticles, kRounds);
    std::printf("    %.0f ms for %d pages (%.0f ms of it reading the articles); under 2 s: %s\n", p * 1000, pages,
                median(reading) * 1000, p < 2.0 ? "met" : "MISSED");
    return 0;
}
