// What one article sold or bought in a period: the movements of the two
// types (returns negated), both dates included, each with its party, and
// the totals; the page's lines and its break.

#include "tests/warehouse/StockKit.h"
#include "tests/warehouse/reports/ReportKit.h"
#include "warehouse/reports/MovementStatistics.h"

#include <gtest/gtest.h>

using namespace wreports;
using namespace reportkit;

namespace movementstatisticstest {

// Ten movements of article A1, other articles and two parties, placed on and around the edges of
// March 2024, so each statistic must pick its two types and its dates.
class ArticleStatisticTest : public ::testing::Test {
protected:
    testsupport::TestData data;
    ArticleRecord article;

    void SetUp() override {
        article = stockkit::PutArticle(QStringLiteral("A1"));
        stockkit::StoreParties({{QStringLiteral("C0001"), QStringLiteral("Bianchi Mario"), QStringLiteral("C")},
                                {QStringLiteral("F0001"), QStringLiteral("Verdi Forniture"), QStringLiteral("F")}});
        // The customer is read back from the parties table and rewritten with a city, because the
        // sold report prints the customer's city.
        Table<AccountRecord> pc("pc");
        AccountRecord a;
        pc.open();
        pc.find(QStringLiteral("C0001"), a);
        a.city = QStringLiteral("Milano");
        pc.put(QStringLiteral("C0001"), a, vmx::Replace);
        // Keys are the counter padded to eight digits, so the movements are stored in the order
        // they are put.
        int key = 0;
        const auto put = [&](const char* type, const char* article, double q, double v, const char* date, const char* party) {
            StockMovementRecord m = stockkit::Movement(type, QLatin1String(article), q, v, date);
            m.partyCode = QLatin1String(party);
            stockkit::PutMovement(QStringLiteral("%1").arg(++key, 8, 10, QLatin1Char('0')), m);
        };
        put("sc", "A1", 10, 1250, "20240301", "C0001");  // the first day
        put("sc", "A1", 1, 5, "20240229", "C0001");      // the day before
        put("sg", "A1", 7, 70, "20240310", "");          // a generic unload: never sold
        put("cp", "A1", 7, 70, "20240310", "");          // no type of the report
        put("ca", "A1", 4, 40, "20240312", "F0001");     // bought
        put("sc", "B2", 3, 30, "20240315", "C0001");     // another article
        put("rc", "A1", 2, 250, "20240331", "");         // a return without party, the last day
        put("rf", "A1", 1, 10, "20240320", "F0001");     // returned to the supplier
        put("sc", "A1", 1, 5, "20240401", "C0001");      // the day after
        put("sc", "GONE", 1, 9, "20240316", "C0001");    // an article deleted since
    }
};

// Only the sale of 1 March and the return of 31 March fall within the dates, and the return is
// negated: 10 - 2 = 8 and 1250 - 250 = 1000. The return has no party, so its customer and city
// columns stay blank. The title is "VENDUTO: " followed by the description passed in.
TEST_F(ArticleStatisticTest, SoldCountsSalesLessReturnsWithinBothDates) {
    const Pages pages =
        BuildPeriodStatistic(SoldByArticle(), article.articleCode, QStringLiteral("A1 Articolo A1"), QStringLiteral("20240301"), QStringLiteral("20240331"), Context());
    const QStringList expected = {
        kRule95,
        QStringLiteral("Data: 13/12/2026                  VENDUTO: A1 Articolo A1"),
        QStringLiteral("Rossi S.r.l."),
        kRule95,
        QStringLiteral("Data       Cliente                         Città                         Quantità       Valore"),
        QStringLiteral("01/03/2024 Bianchi Mario                   Milano                           10,00     1.250,00"),
        QStringLiteral("31/03/2024                                                                  -2,00      -250,00"),
        kRule95,
        QStringLiteral("Totale quantità:           8,00"),
        QStringLiteral("Totale valore:         1.000,00"),
        kRule95,
    };
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(Text(pages[0]), Text(expected));
}

// Over the whole year the load from F0001 counts 4/40 and the return to the supplier counts
// -1/-10, giving 3. Index 7 is the rule, so the total quantity is at index 8.
TEST_F(ArticleStatisticTest, BoughtCountsLoadsLessReturnsToSuppliers) {
    const Pages pages =
        BuildPeriodStatistic(BoughtByArticle(), article.articleCode, QStringLiteral("A1 Articolo A1"), QStringLiteral("20240101"), QStringLiteral("20241231"), Context());
    ASSERT_EQ(pages.size(), 1);
    const QStringList& p = pages[0];
    EXPECT_EQ(p.at(1), QStringLiteral("Data: 13/12/2026                    ACQUISTATO: A1 Articolo A1"));
    EXPECT_TRUE(p.at(4).startsWith(QStringLiteral("Data       Fornitore ")));
    ASSERT_EQ(p.size(), 5 + 2 + 4);
    EXPECT_TRUE(p.at(5).startsWith(QStringLiteral("12/03/2024 Verdi Forniture")));
    EXPECT_TRUE(p.at(6).endsWith(QStringLiteral("-1,00       -10,00")));
    EXPECT_EQ(p.at(8), QStringLiteral("Totale quantità:           3,00"));
}

// Nothing matches, so the page is the five heading lines, a rule, the two zero totals and a
// closing rule: nine lines in all.
TEST_F(ArticleStatisticTest, AnEmptyPeriodPrintsZeroTotals) {
    // A from-date after the to-date, too.
    const Pages pages =
        BuildPeriodStatistic(SoldByArticle(), article.articleCode, QStringLiteral("A1 Articolo A1"), QStringLiteral("20240331"), QStringLiteral("20240301"), Context());
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].size(), 9);
    EXPECT_EQ(pages[0].at(6), QStringLiteral("Totale quantità:           0,00"));
    EXPECT_EQ(pages[0].at(7), QStringLiteral("Totale valore:             0,00"));
}

TEST_F(ArticleStatisticTest, APageBreaksOnceTheCounterPassesTheLinesPerPage) {
    // Six lines a page: one movement line fills it (the find's own line
    // makes no test), the next one breaks it.
    const Pages pages =
        BuildPeriodStatistic(SoldByArticle(), article.articleCode, QStringLiteral("A1 Articolo A1"), QStringLiteral("20240301"), QStringLiteral("20240331"), Context(6));
    ASSERT_EQ(pages.size(), 2);
    // Both movement lines land on the first page, which closes with one rule; the second page
    // holds only its heading and the four closing lines.
    EXPECT_EQ(pages[0].size(), 5 + 2 + 1);
    EXPECT_EQ(pages[0].last(), kRule95);
    EXPECT_EQ(pages[1].size(), 5 + 4);
}

// The movements are selected by party rather than by article. B2 is stored here so that its
// description can be read. The movement of GONE has no article record, so only its date and
// figures print. Totals: 10 + 3 + 1 = 14 and 1250 + 30 + 9 = 1289.
TEST_F(ArticleStatisticTest, SoldToCustomerListsItsMovementsWithTheirArticles) {
    stockkit::PutArticle(QStringLiteral("B2"));
    const Pages pages = BuildPeriodStatistic(SoldToCustomer(), QStringLiteral("C0001"), QStringLiteral("Bianchi Mario"),
                                             QStringLiteral("20240301"), QStringLiteral("20240331"), Context());
    // This report's rule is 83 characters wide, not the 95 of the reports above, matching its
    // narrower code and description columns.
    const QString rule(83, QChar(0x00AF));
    const QStringList expected = {
        rule,
        QStringLiteral("Data: 13/12/2026             VENDUTO CLIENTE: Bianchi Mario"),
        QStringLiteral("Rossi S.r.l."),
        rule,
        QStringLiteral("Data       Codice        Descrizione                         Quantità        Valore"),
        QStringLiteral("01/03/2024 A1            Articolo A1                            10,00      1.250,00"),
        QStringLiteral("15/03/2024 B2            Articolo B2                             3,00         30,00"),
        // The article cannot be read: its columns stay empty.
        QStringLiteral("16/03/2024                                                       1,00          9,00"),
        rule,
        QStringLiteral("Totale quantità:          14,00"),
        QStringLiteral("Totale valore:         1.289,00"),
        rule,
    };
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(Text(pages[0]), Text(expected));
}

// The supplier's load of 4/40 less its return of 1/10 gives 3 and 30. The header line names the
// supplier passed in.
TEST_F(ArticleStatisticTest, BoughtFromSupplierCountsLoadsLessReturns) {
    const Pages pages = BuildPeriodStatistic(BoughtFromSupplier(), QStringLiteral("F0001"),
                                             QStringLiteral("Verdi Forniture"), QStringLiteral("20240101"),
                                             QStringLiteral("20241231"), Context());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].at(1), QStringLiteral("Data: 13/12/2026          ACQUISTATO FORNITORE: Verdi Forniture"));
    ASSERT_EQ(pages[0].size(), 5 + 2 + 4);
    EXPECT_EQ(pages[0].at(8), QStringLiteral("Totale quantità:           3,00"));
    EXPECT_EQ(pages[0].at(9), QStringLiteral("Totale valore:            30,00"));
}

}  // namespace movementstatisticstest
