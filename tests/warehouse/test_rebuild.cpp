// The rebuild of the progressive quantities: three passes over articles,
// movements and open orders, in one operation, each article written once.

#include "shared/Counters.h"
#include "shared/State.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/Rebuild.h"
#include "warehouse/StockPosting.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace stockkit;
using namespace warehouse;

namespace {

// Checks that RebuildStockProgressives brings each article's progressives back from the stored
// data alone. It clears them, replays the stored movements, adds the rows of open documents to
// committed and ordered quantities, writes every article back and reports codes it cannot find.
// Each test seeds the archives through the kit's Put helpers, which store records without touching
// any article, so the rebuild has stale or zero values to replace. Reference states come from the
// real posting routines, given kRebuildAt as positions. The rebuilt articles must match them
// exactly and must be written inside the caller's operation.
const PostingPositions kRebuildAt{1170, 1171, 1172, 1173};

// Each test gets its own fixture instance, so the TestData member gives it a fresh data set; tests
// also use it to set counters and to read the responder's messages.
class RebuildTest : public ::testing::Test {
protected:
    testsupport::TestData data;
};

// A document with its slots set ("n" numbers) and rows of code and quantity.
DocumentRecord Document(std::initializer_list<int> filled, std::initializer_list<std::pair<const char*, double>> rows) {
    DocumentRecord d;
    // Every filled slot gets the same number: these tests only tell filled slots from empty ones.
    for (int s : filled) d.slotNumber[std::size_t(s)] = QStringLiteral("00001");
    int r = 1;
    for (const auto& [code, q] : rows) {
        d.rowCode[std::size_t(r)] = QLatin1String(code);
        d.rowQuantity[std::size_t(r)] = q;
        ++r;
    }
    return d;
}

// The fields the rebuild keeps.
void ExpectSameProgressives(const ArticleRecord& a, const ArticleRecord& b) {
    EXPECT_EQ(a.loadedQuantity, b.loadedQuantity);
    EXPECT_EQ(a.loadedValue, b.loadedValue);
    EXPECT_EQ(a.unloadedQuantity, b.unloadedQuantity);
    EXPECT_EQ(a.unloadedValue, b.unloadedValue);
    EXPECT_EQ(a.customerReturnQuantity, b.customerReturnQuantity);
    EXPECT_EQ(a.customerReturnValue, b.customerReturnValue);
    EXPECT_EQ(a.supplierReturnQuantity, b.supplierReturnQuantity);
    EXPECT_EQ(a.supplierReturnValue, b.supplierReturnValue);
    EXPECT_EQ(a.committedQuantity, b.committedQuantity);
    EXPECT_EQ(a.orderedQuantity, b.orderedQuantity);
    EXPECT_EQ(a.stockQuantity, b.stockQuantity);
    EXPECT_EQ(a.availableQuantity, b.availableQuantity);
}

// PutArticle gives initial quantity 7, committed 3 and ordered 4, as its last two arguments do in
// the posting tests. With no movements and no documents the rebuild must zero these and the stale
// progressives set below, so stock and available both fall back to 7.
TEST_F(RebuildTest, WithoutMovementsOrOrdersStockIsTheInitialQuantity) {
    ArticleRecord a = PutArticle(QStringLiteral("ART1"), 7, 3, 4);
    a.loadedQuantity = 99;
    a.unloadedValue = 12;
    a.supplierReturnQuantity = 5;
    a.lastPurchasePrice = 4.5;
    a.lastLoadDate = QStringLiteral("20240101");
    a.lastSaleDate = QStringLiteral("20240202");
    a.reportQuantity = 6;
    Put("ma", QStringLiteral("ART1"), a);
    const RebuildOutcome out = RebuildStockProgressives();
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.articlesWritten, 1);
    EXPECT_TRUE(out.missing.isEmpty());
    const ArticleRecord r = Article(QStringLiteral("ART1"));
    // The stale fields were set to positive numbers, so a sum of zero means the rebuild cleared
    // each of them.
    EXPECT_EQ(r.loadedQuantity + r.unloadedValue + r.supplierReturnQuantity + r.committedQuantity + r.orderedQuantity, 0);
    EXPECT_EQ(r.stockQuantity, 7);
    EXPECT_EQ(r.availableQuantity, 7);
    // Untouched fields.
    EXPECT_EQ(r.initialValue, 14);
    // Initial value 14 and minimum stock 3 come from PutArticle itself; the rebuild must keep
    // these, the price, both dates and the price list as they were.
    EXPECT_EQ(r.minimumStock, 3);
    EXPECT_EQ(r.lastPurchasePrice, 4.5);
    EXPECT_EQ(r.lastLoadDate, QStringLiteral("20240101"));
    EXPECT_EQ(r.lastSaleDate, QStringLiteral("20240202"));
    EXPECT_EQ(r.reportQuantity, 6);
    EXPECT_EQ(r.description, QStringLiteral("Articolo ART1"));
    EXPECT_EQ(r.priceList[1], 12.5);
    EXPECT_EQ(r.priceList[50], 99);
}

// One article per movement type, each starting at 10 with one movement of quantity 3 and value 30,
// so no two effects mix. "ts" takes from the loaded fields, "cp" and "tc" add to them as "ca"
// does, and "zz" changes nothing, leaving stock at 10.
TEST_F(RebuildTest, EachMovementTypeCountsAsTheRebuildSays) {
    struct Case {
        const char* type;
        double loadedQ, loadedV, unloadedQ, unloadedV, crQ, srQ;
    } cases[] = {{"ca", 3, 30, 0, 0, 0, 0}, {"cp", 3, 30, 0, 0, 0, 0}, {"tc", 3, 30, 0, 0, 0, 0},
                 {"ts", -3, -30, 0, 0, 0, 0}, {"sc", 0, 0, 3, 30, 0, 0}, {"sg", 0, 0, 3, 30, 0, 0},
                 {"rc", 0, 0, 0, 0, 3, 0},   {"rf", 0, 0, 0, 0, 0, 3},   {"zz", 0, 0, 0, 0, 0, 0}};
    int n = 0;
    for (const auto& c : cases) {
        const QString code = QStringLiteral("T%1").arg(n);
        PutArticle(code, 10);
        // The key is n after the increment, padded to eight digits, so code T0 gets key 00000001
        // and the keys follow the order of the cases.
        PutMovement(QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0')), Movement(c.type, code, 3, 30));
    }
    ASSERT_EQ(RebuildStockProgressives().status, 0);
    // Reset so the codes come out in the same order as when they were stored.
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const ArticleRecord a = Article(QStringLiteral("T%1").arg(n++));
        EXPECT_EQ(a.loadedQuantity, c.loadedQ);
        EXPECT_EQ(a.loadedValue, c.loadedV);
        EXPECT_EQ(a.unloadedQuantity, c.unloadedQ);
        EXPECT_EQ(a.unloadedValue, c.unloadedV);
        EXPECT_EQ(a.customerReturnQuantity, c.crQ);
        EXPECT_EQ(a.supplierReturnQuantity, c.srQ);
        // Example for "ts": 10 + (-3) + 0 - 0 - 0 = 7; for "rf": 10 + 0 + 0 - 0 - 3 = 7.
        EXPECT_EQ(a.stockQuantity, 10 + c.loadedQ + c.crQ - c.unloadedQ - c.srQ);
        EXPECT_EQ(a.availableQuantity, a.stockQuantity);
        // A posting of "ca" 3 at 30 would set a price of 10 and a load date; the replay sets
        // neither, so both keep the empty and zero values PutArticle left.
        EXPECT_TRUE(a.lastLoadDate.isEmpty()) << "the replay sets no dates";
        EXPECT_EQ(a.lastPurchasePrice, 0);
    }
}

// Open documents feed committed (slot 2) and ordered (slot 10) row by row. For A, 2 and 0.5 from
// document 1, 1 from document 6 and 0.25 from row 100 of document 7 give 3.75 committed, and
// document 6 alone gives 1 ordered. For B, 1 plus 4 committed and 7 ordered. Rows coded "*" and
// "**" add to no article, and documents 2, 3, 5 and 8 count nothing.
TEST_F(RebuildTest, OnlyOpenOrdersCountAndOnlyRowsNamingArticles) {
    PutArticle(QStringLiteral("A"), 0);
    PutArticle(QStringLiteral("B"), 0);
    // Order confirmations (slot 2): open unless a delivery note (4) or an invoice (6) follows.
    Put("xx", QStringLiteral("00000001"), Document({2}, {{"A", 2}, {"*", 50}, {"**", 60}, {"B", 1}, {"A", 0.5}}));
    Put("xx", QStringLiteral("00000002"), Document({2, 4}, {{"A", 100}}));
    Put("xx", QStringLiteral("00000003"), Document({2, 6}, {{"A", 100}}));
    // Supplier orders (10): open unless goods were received (11).
    Put("xx", QStringLiteral("00000004"), Document({10}, {{"B", 7}}));
    Put("xx", QStringLiteral("00000005"), Document({10, 11}, {{"B", 100}}));
    // Both at once: counts twice.
    Put("xx", QStringLiteral("00000006"), Document({2, 10}, {{"A", 1}}));
    // An empty row ends nothing: rows 1 to 100 are read, row 101 never.
    DocumentRecord gaps = Document({2}, {{"", 0}, {"B", 4}});
    // Row 101 carries 1000: any read past row 100 would show in A's committed quantity.
    gaps.rowCode[101] = QStringLiteral("A");
    gaps.rowQuantity[101] = 1000;
    gaps.rowCode[100] = QStringLiteral("A");
    gaps.rowQuantity[100] = 0.25;
    Put("xx", QStringLiteral("00000007"), gaps);
    // No open slot: an invoice only.
    Put("xx", QStringLiteral("00000008"), Document({6}, {{"A", 100}}));

    ASSERT_EQ(RebuildStockProgressives().status, 0);
    const ArticleRecord a = Article(QStringLiteral("A"));
    const ArticleRecord b = Article(QStringLiteral("B"));
    EXPECT_EQ(a.committedQuantity, 2 + 0.5 + 1 + 0.25);
    EXPECT_EQ(a.orderedQuantity, 1);
    EXPECT_EQ(b.committedQuantity, 1 + 4);
    EXPECT_EQ(b.orderedQuantity, 7);
    // Available is stock minus committed plus ordered, with stock 0: 0 - 3.75 + 1 = -2.75 for A,
    // and 0 - 5 + 7 = 2 for B.
    EXPECT_EQ(a.availableQuantity, 0 - 3.75 + 1);
    EXPECT_EQ(b.availableQuantity, 0 - 5 + 7);
}

// Codes without an article are listed once per occurrence, duplicates kept. The movements come
// first in key order (VIA1, VIA2, VIA1), then the document rows (VIA3 from document 1, VIA1 from
// document 2). A missing code stops nothing: A still gets its load of 1 and committed 2, and
// status stays 0.
TEST_F(RebuildTest, ArticlesNotFoundAreToldOncePerOccurrenceInOrder) {
    PutArticle(QStringLiteral("A"), 1);
    PutMovement(QStringLiteral("00000001"), Movement("ca", QStringLiteral("VIA1"), 1, 1));
    PutMovement(QStringLiteral("00000002"), Movement("ca", QStringLiteral("A"), 1, 1));
    PutMovement(QStringLiteral("00000003"), Movement("sc", QStringLiteral("VIA2"), 1, 1));
    PutMovement(QStringLiteral("00000004"), Movement("sc", QStringLiteral("VIA1"), 1, 1));
    Put("xx", QStringLiteral("00000001"), Document({2}, {{"VIA3", 1}, {"A", 2}}));
    Put("xx", QStringLiteral("00000002"), Document({10}, {{"VIA1", 1}}));
    const RebuildOutcome out = RebuildStockProgressives();
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.missing, (QStringList{"VIA1", "VIA2", "VIA1", "VIA3", "VIA1"}));
    EXPECT_TRUE(Articles().size() == 1u) << "no article is made";
    EXPECT_EQ(Article(QStringLiteral("A")).loadedQuantity, 1);
    EXPECT_EQ(Article(QStringLiteral("A")).committedQuantity, 2);
}

// The callback gets a running count and a flag for the document pass. Three movements and one
// document give six calls, four with the flag false and then two with it true, the count running
// on across passes. The document has no open slot, yet its read is still counted.
TEST_F(RebuildTest, TheProgressCountsEveryReadOfMovementsAndDocuments) {
    PutArticle(QStringLiteral("A"), 1);
    for (int i = 1; i <= 3; ++i)
        PutMovement(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), Movement("ca", QStringLiteral("A"), 1, 1));
    Put("xx", QStringLiteral("00000001"), Document({6}, {}));
    std::vector<std::pair<double, bool>> seen;
    RebuildStockProgressives([&](double c, bool docs) { seen.emplace_back(c, docs); });
    const std::vector<std::pair<double, bool>> expected = {{1, false}, {2, false}, {3, false}, {4, false},
                                                            {5, true},  {6, true}};
    EXPECT_EQ(seen, expected);
    // Set after the rebuild: with the "mm" counter at 3 the maximum equals the six calls seen, so
    // the progress ends full.
    data.setCounter(QStringLiteral("mm"), 3);
    EXPECT_EQ(RebuildProgressMaximum(), 6);
}

TEST_F(RebuildTest, SumsAreTheSameDoublesThePostingsLeft) {
    // Values that no binary fraction holds exactly: the sums must still be
    // the same doubles, added in the same order.
    PutArticle(QStringLiteral("A"), 0.3);
    // Each value gives a load of v at 3v and a sale of v/3 at v, so every progressive field gets
    // seven inexact terms, and the initial 0.3 is inexact too.
    const double values[] = {0.1, 0.2, 0.7, 1.1, 0.01, 3.3333, 0.05};
    for (double v : values) {
        QString key;
        // The key is written by each posting and never used: only the return code matters here.
        ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("A"), v, v * 3), kRebuildAt, key), vmx::Ok);
        ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("sc", QStringLiteral("A"), v / 3, v), kRebuildAt, key), vmx::Ok);
    }
    // Read before the rebuild, so it holds exactly what the postings left.
    const ArticleRecord posted = Article(QStringLiteral("A"));
    ASSERT_EQ(RebuildStockProgressives().status, 0);
    ExpectSameProgressives(Article(QStringLiteral("A")), posted);
}

TEST_F(RebuildTest, AfterAnyMixOfPostingsItReproducesTheProgressives) {
    // A fixed seed makes the 150 steps the same on every run, so a failure can be repeated.
    QRandomGenerator random(20240315);
    const char* types[] = {"ca", "sc", "sg", "rc", "rf"};
    for (int i = 0; i < 6; ++i) PutArticle(QStringLiteral("M%1").arg(i), i * 2.5, 0, 0);
    std::vector<QString> posted;
    // Each step posts (7 in 10), cancels a posted movement (2 in 10) or changes an article's
    // minimum stock (1 in 10).
    for (int i = 0; i < 150; ++i) {
        const QString code = QStringLiteral("M%1").arg(random.bounded(6));
        const int choice = random.bounded(10);
        // With nothing posted a cancel would have nothing to pick, so the step posts instead.
        if (choice < 7 || posted.empty()) {
            // Quarters: sums of binary fractions, so taking one back gives
            // exactly what adding the others in another order gives.
            const double q = random.bounded(40) / 4.0, v = random.bounded(400) / 4.0;
            QString key;
            ASSERT_EQ(PostStockMovement(G.pr.handle, Movement(types[random.bounded(5)], code, q, v), kRebuildAt, key), vmx::Ok);
            posted.push_back(key);
        } else if (choice < 9) {
            // An index from 0 to size - 1 into the movements still posted.
            const std::size_t at = std::size_t(random.bounded(int(posted.size())));
            ASSERT_EQ(CancelStockMovement(posted[at], kRebuildAt), vmx::Ok);
            // Dropped from the list so the same key is never cancelled twice.
            posted.erase(posted.begin() + std::ptrdiff_t(at));
        } else {
            // Touches a field the rebuild keeps, to check that it is left alone and that the
            // recompute a change makes agrees with the rebuild.
            ASSERT_EQ(ChangeArticle(code, [](ArticleRecord& a) { a.minimumStock += 1; }, kRebuildAt), vmx::Ok);
        }
    }
    // Open orders, posted to their articles as the document windows do.
    Put("xx", QStringLiteral("00000001"), Document({2}, {{"M1", 2.5}, {"M2", 1}}));
    Put("xx", QStringLiteral("00000002"), Document({10}, {{"M1", 4}}));
    // Put stores the documents without touching articles, so the matching 2.5, 1 and 4 are added
    // by hand; the rebuild must reach the same values from the documents.
    ASSERT_EQ(ChangeArticle(QStringLiteral("M1"), [](ArticleRecord& a) { a.committedQuantity += 2.5; }, kRebuildAt), vmx::Ok);
    ASSERT_EQ(ChangeArticle(QStringLiteral("M2"), [](ArticleRecord& a) { a.committedQuantity += 1; }, kRebuildAt), vmx::Ok);
    ASSERT_EQ(ChangeArticle(QStringLiteral("M1"), [](ArticleRecord& a) { a.orderedQuantity += 4; }, kRebuildAt), vmx::Ok);

    // Articles() maps each code to its record, so after.at and before.at pair the same article.
    const auto before = Articles();
    ASSERT_EQ(RebuildStockProgressives().status, 0);
    const auto after = Articles();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [code, a] : after) {
        SCOPED_TRACE(code.toStdString());
        ExpectSameProgressives(a, before.at(code));
        EXPECT_EQ(a.minimumStock, before.at(code).minimumStock);
        EXPECT_EQ(a.lastPurchasePrice, before.at(code).lastPurchasePrice);
        EXPECT_EQ(a.lastLoadDate, before.at(code).lastLoadDate);
        EXPECT_EQ(a.lastSaleDate, before.at(code).lastSaleDate);
    }
    // None of the postings, cancellations or changes raised a message.
    EXPECT_TRUE(data.responder.messages().empty());
}

// The operation is left without commit. Inside it the rebuilt load of 1 is visible; after it,
// loaded is back to the 0 PutMovement left. This shows the rebuild wrote inside the caller's
// operation rather than committing one of its own.
TEST_F(RebuildTest, ARebuildInsideAnOperationThatFailsChangesNothing) {
    PutArticle(QStringLiteral("A"), 5);
    PutMovement(QStringLiteral("00000001"), Movement("ca", QStringLiteral("A"), 1, 1));
    {
        vmx::Operation op;
        ASSERT_EQ(RebuildStockProgressives().status, 0);
        EXPECT_EQ(Article(QStringLiteral("A")).loadedQuantity, 1);
    }
    EXPECT_EQ(Article(QStringLiteral("A")).loadedQuantity, 0) << "written in one operation, taken back with it";
}

}  // namespace
