// The stock movements of a period: the filters by type, date, article and
// party, the articles kept out of reports, the numbered pages and the totals
// of quantities and values as stored.

#include "tests/warehouse/StockKit.h"
#include "tests/warehouse/reports/ReportKit.h"
#include "warehouse/reports/MovementListing.h"

#include <gtest/gtest.h>

using namespace wreports;
using namespace reportkit;

namespace movementlistingtest {

// Five movements around March 2024 over two articles, one of which is kept out of reports, so that
// each test can count which lines a filter lets through.
class MovementListingTest : public ::testing::Test {
protected:
    // A member, so it is constructed before SetUp runs and lasts until the test ends.
    testsupport::TestData data;

    void SetUp() override {
        stockkit::PutArticle(QStringLiteral("A1"));
        // The article is stored first, then its category is changed to kOutOfReports and written
        // back under the same code, so every listing must drop its movement.
        ArticleRecord hidden = stockkit::PutArticle(QStringLiteral("H9"));
        hidden.category = kOutOfReports;
        stockkit::Put("ma", hidden.articleCode, hidden);
        stockkit::StoreParties({{QStringLiteral("C0001"), QStringLiteral("Bianchi Mario"), QStringLiteral("c")}});
        // Keys are the counter padded to eight digits (1 gives "00000001"), so the movements are
        // stored in the order they are put.
        int key = 0;
        const auto put = [&](const char* type, const char* article, double q, double v, const char* date,
                             const char* party, const char* doc) {
            StockMovementRecord m = stockkit::Movement(type, QLatin1String(article), q, v, date);
            m.partyCode = QLatin1String(party);
            m.documentNumber = QLatin1String(doc);
            stockkit::PutMovement(QStringLiteral("%1").arg(++key, 8, 10, QLatin1Char('0')), m);
        };
        put("sc", "A1", 10, 1250, "20240301", "C0001", "00012");
        put("sc", "H9", 5, 50, "20240305", "C0001", "");  // kept out of reports
        put("ca", "a1", 4, 40, "20240310", "", "");       // the code in other letters
        put("rc", "A1", 2, 250, "20240331", "", "");       // the last day
        put("sc", "A1", 1, 5, "20240401", "C0001", "");    // the day after
    }
};

// Only the three March movements are counted: H9 is kept out and 1 April falls after the last day.
// The totals are 10 + 4 + 2 = 16 and 1250 + 40 + 250 = 1540. The document "00012" prints as a
// right-aligned 12.
TEST_F(MovementListingTest, EveryTypeOfThePeriodSummedAsStored) {
    MovementListingOptions o;
    o.fromKey = QStringLiteral("20240301");
    o.toKey = QStringLiteral("20240331");
    const Pages pages = BuildMovementListing(o, Context());
    const QStringList expected = {
        kRule95,
        QStringLiteral("Data: 13/12/2026                  MOVIMENTI DI MAGAZZINO                               Pag.  1"),
        QStringLiteral("Rossi S.r.l."),
        kRule95,
        QStringLiteral("   Data       N.doc. Cliente/Fornitore              Articolo            Quantità        Valore"),
        QStringLiteral("sc 01/03/2024     12 Bianchi Mario                  A1                     10,00      1.250,00"),
        QStringLiteral("ca 10/03/2024                                       a1                      4,00         40,00"),
        QStringLiteral("rc 31/03/2024                                       A1                      2,00        250,00"),
        kRule95,
        QStringLiteral("Totale quantità:          16,00"),
        QStringLiteral("Totale valore:         1.540,00"),
        kRule95,
    };
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(Text(pages[0]), Text(expected));
}

// Each page is the five heading lines, the movement lines, and four closing lines (a rule, two
// totals and a rule).
TEST_F(MovementListingTest, FiltersByTypeArticleAndParty) {
    struct Case {
        const char* what;
        MovementListingOptions o;
        int lines;
    };
    const QString from = QStringLiteral("20240101"), to = QStringLiteral("20241231");
    // The article "a1" matches all four movements of A1 that are not kept out. Type "sc" and party
    // C0001 each leave two, because H9's sale is dropped. Reversed dates match nothing, and a
    // single day matches only its own movement.
    const Case cases[] = {
        {"one type", {QStringLiteral("sc"), from, to, {}, false, {}}, 2},
        {"an article ignoring case", {{}, from, to, QStringLiteral("a1"), false, {}}, 4},
        {"a party", {{}, from, to, {}, true, QStringLiteral("C0001")}, 2},
        {"first date after the last", {{}, to, from, {}, false, {}}, 0},
        {"one day", {{}, QStringLiteral("20240331"), QStringLiteral("20240331"), {}, false, {}}, 1},
    };
    for (const Case& c : cases) {
        const Pages pages = BuildMovementListing(c.o, Context());
        ASSERT_EQ(pages.size(), 1) << c.what;
        EXPECT_EQ(pages[0].size(), 5 + c.lines + 4) << c.what;
    }
}

TEST_F(MovementListingTest, EveryPageCarriesItsNumber) {
    MovementListingOptions o;
    o.fromKey = QStringLiteral("20240101");
    o.toKey = QStringLiteral("20241231");
    // Seven lines a page: the third line passes the count and closes the
    // first page; the hidden article's movement counts nowhere.
    const Pages pages = BuildMovementListing(o, Context(7));
    // The four movements of 2024 that are not kept out split into three on the first page, which
    // closes with one rule, and one on the second, which carries the totals.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].at(1).endsWith(QStringLiteral("Pag.  1")));
    EXPECT_EQ(pages[0].size(), 5 + 3 + 1);
    EXPECT_TRUE(pages[1].at(1).endsWith(QStringLiteral("Pag.  2")));
    EXPECT_EQ(pages[1].size(), 5 + 1 + 4);
}

}  // namespace movementlistingtest
