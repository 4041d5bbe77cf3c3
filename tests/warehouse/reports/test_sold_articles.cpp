// What was sold article by article in a period: sales less returns per
// article, to one customer or to all, the lines and totals from the run's
// own sums, and each article's work totals left at them with nothing else
// of the article changed.

#include "tests/warehouse/StockKit.h"
#include "tests/warehouse/reports/ReportKit.h"
#include "warehouse/reports/SoldArticles.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace wreports;
using namespace reportkit;

namespace soldarticlestest {

// A rule of 90 copies of one character, the separator printed around the heading and around the
// totals.
const QString kRule90 = QString(90, QChar(0x00AF));

// Options that cover the whole month the fixture's movements fall in. The keys are year-month-day
// and the texts are day/month/year as printed. With byCustomer the run is narrowed to C0001, whose
// name then goes into the title.
SoldArticlesOptions March(bool byCustomer) {
    SoldArticlesOptions o;
    o.fromKey = QStringLiteral("20240301");
    o.toKey = QStringLiteral("20240331");
    o.fromText = QStringLiteral("01/03/2024");
    o.toText = QStringLiteral("31/03/2024");
    if (byCustomer) {
        o.byCustomer = true;
        o.customerCode = QStringLiteral("C0001");
        o.customerName = QStringLiteral("Bianchi Mario");
    }
    return o;
}

class SoldArticlesTest : public ::testing::Test {
protected:
    testsupport::TestData data;

    // H9 sits in the category kept out of reports and carries work totals of 99. D4 carries 7 and
    // 70. These let the tests see a run overwrite totals that an earlier one left.
    void SetUp() override {
        for (const char* code : {"A1", "B2", "C3", "D4"}) stockkit::PutArticle(QLatin1String(code), 10);
        ArticleRecord hidden = stockkit::PutArticle(QStringLiteral("H9"), 10);
        hidden.category = kOutOfReports;
        hidden.reportQuantity = 99;  // a former run's
        stockkit::Put("ma", hidden.articleCode, hidden);
        ArticleRecord old = stockkit::Article(QStringLiteral("D4"));
        old.reportQuantity = 7;
        old.reportValue = 70;
        stockkit::Put("ma", old.articleCode, old);
        // Movement keys are a counter padded to eight digits, so the movements sort in the order
        // they are put.
        int key = 0;
        const auto put = [&](const char* type, const char* article, double q, double v, const char* date,
                             const char* party) {
            StockMovementRecord m = stockkit::Movement(type, QLatin1String(article), q, v, date);
            m.partyCode = QLatin1String(party);
            stockkit::PutMovement(QStringLiteral("%1").arg(++key, 8, 10, QLatin1Char('0')), m);
        };
        // For C0001 in the period, A1 nets 10 - 2 = 8 pieces and 1250 - 250 = 1000, B2 nets 0
        // pieces but 5 of value, and C3 nets to nothing. The C0002 sale adds 4 and 40 to A1 only
        // when every customer is taken.
        put("sc", "A1", 10, 1250, "20240301", "C0001");
        put("rc", "A1", 2, 250, "20240331", "C0001");
        put("sc", "B2", 1, 5, "20240310", "C0001");   // a value with no quantity left
        put("rc", "B2", 1, 0, "20240311", "C0001");
        put("sc", "C3", 3, 30, "20240312", "C0001");  // sales and returns that cancel
        put("rc", "C3", 3, 30, "20240313", "C0001");
        put("sc", "A1", 4, 40, "20240315", "C0002");  // another customer
        put("ca", "A1", 9, 90, "20240315", "C0001");  // no sale
        put("sg", "A1", 9, 90, "20240315", "C0001");
        put("sc", "H9", 5, 50, "20240315", "C0001");  // kept out of the print
        put("sc", "A1", 1, 1, "20240401", "C0001");   // the day after
    }
};

// Only articles with a net quantity or value other than zero get a line, so C3 and D4 are absent.
// H9 is absent by its category. The totals 8 and 1.005,00 are A1 plus B2.
TEST_F(SoldArticlesTest, OneCustomersNetSalesArticleByArticle) {
    const Pages pages = BuildSoldArticles(March(true), Context());
    // The third line pads the 12-character company name with 40 - 12 + 28 = 56 blanks. With " Alla
    // data: " after them, the second date starts at index 80, the same as the first.
    const QStringList expected = {
        kRule90,
        QStringLiteral("Data: 13/12/2026   VENDUTO CLIENTE: Bianchi Mario                   Dalla data: 01/03/2024"),
        QStringLiteral("Rossi S.r.l.") + QString(40 - 12 + 28, QLatin1Char(' ')) + QStringLiteral(" Alla data: 31/03/2024"),
        kRule90,
        QStringLiteral("Codice        Descrizione                         Quantità        Valore"),
        QStringLiteral("A1            Articolo A1                             8,00      1.000,00"),
        QStringLiteral("B2            Articolo B2                             0,00          5,00"),
        kRule90,
        QStringLiteral("Totale quantità:           8,00"),
        QStringLiteral("Totale valore:         1.005,00"),
        kRule90,
    };
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(Text(pages[0]), Text(expected));
    // Both dates begin in column 81.
    EXPECT_EQ(pages[0].at(1).indexOf(QStringLiteral("01/03/2024")), 80);
    EXPECT_EQ(pages[0].at(2).indexOf(QStringLiteral("31/03/2024")), 80);
}

// Each article's work totals become the run's net figures. That holds for H9, which the print
// skips, and for D4, whose earlier 7 and 70 go back to zero because it sold nothing.
TEST_F(SoldArticlesTest, TheWorkTotalsAreLeftAtTheRunsSumsAndNothingElseChanges) {
    const auto before = stockkit::Articles();
    BuildSoldArticles(March(true), Context());
    const auto after = stockkit::Articles();
    struct Want {
        const char* code;
        double q, v;
    };
    for (const Want& w : {Want{"A1", 8, 1000}, Want{"B2", 0, 5}, Want{"C3", 0, 0}, Want{"D4", 0, 0}, Want{"H9", 5, 50}}) {
        const ArticleRecord& a = after.at(QLatin1String(w.code));
        EXPECT_EQ(a.reportQuantity, w.q) << w.code;
        EXPECT_EQ(a.reportValue, w.v) << w.code;
        // Apart from the two work totals, stock, available quantity and description must read as
        // they did before the run.
        ArticleRecord same = a;
        same.reportQuantity = before.at(QLatin1String(w.code)).reportQuantity;
        same.reportValue = before.at(QLatin1String(w.code)).reportValue;
        EXPECT_EQ(same.stockQuantity, before.at(QLatin1String(w.code)).stockQuantity) << w.code;
        EXPECT_EQ(same.availableQuantity, before.at(QLatin1String(w.code)).availableQuantity) << w.code;
        EXPECT_EQ(same.description, before.at(QLatin1String(w.code)).description) << w.code;
    }
}

TEST_F(SoldArticlesTest, EveryCustomerOverThePeriodAndAnEmptyOne) {
    // Without a customer the title changes, and A1 also takes the C0002 sale: 10 + 4 - 2 = 12
    // pieces and 1250 + 40 - 250 = 1040.
    Pages pages = BuildSoldArticles(March(false), Context());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].at(1),
              QStringLiteral("Data: 13/12/2026   VENDUTO ARTICOLI MAGAZZINO                       Dalla data: 01/03/2024"));
    EXPECT_TRUE(pages[0].at(5).endsWith(QStringLiteral("12,00      1.040,00")));
    // A first date after the last: no line, zero totals.
    SoldArticlesOptions o = March(false);
    // After the swap the first key is later than the last, so no movement falls between them.
    std::swap(o.fromKey, o.toKey);
    pages = BuildSoldArticles(o, Context());
    // The page has five heading lines and four closing ones (rule, two totals, rule) with no
    // article line between them, which puts the quantity total at index 6.
    ASSERT_EQ(pages[0].size(), 5 + 4);
    EXPECT_EQ(pages[0].at(6), QStringLiteral("Totale quantità:           0,00"));
    // The empty run still rewrites A1's work total, from the 12 left by this test's first run down
    // to 0.
    EXPECT_EQ(stockkit::Article(QStringLiteral("A1")).reportQuantity, 0);
}

TEST_F(SoldArticlesTest, ThePrintComesFromTheRunsOwnSums) {
    // The articles' work totals left by another run change nothing printed.
    const SoldTotals totals = CollectSoldArticles(March(true));
    std::vector<ArticleRecord> articles;
    // The binding copies each entry, so these totals change the vector and not the stored
    // articles.
    for (auto [code, a] : stockkit::Articles()) {
        a.reportQuantity = 1000;
        a.reportValue = 1000;
        articles.push_back(a);
    }
    const Pages pages = ComposeSoldArticles(March(true), totals, articles, Context());
    EXPECT_EQ(pages[0].at(8), QStringLiteral("Totale quantità:           8,00"));
}

namespace {

// The pages as the second workstation writes them out.
QString Written(const Pages& pages) {
    QString out;
    // Each page becomes its lines joined by newlines, then a newline, a form feed and another
    // newline.
    for (const QStringList& page : pages) out += page.join(QLatin1Char('\n')) + QStringLiteral("\n\f\n");
    return out;
}

}  // namespace

// Three worker processes run at once. One posts loads of A1, and two run the report repeatedly,
// each rewriting every article's work totals while the loads move A1's progressives.
TEST_F(SoldArticlesTest, TwoRunsAtOnceBesideAPostingEachPrintTheirOwnAndThePostingStands) {
    // What each run prints alone: one customer over March, every customer
    // over its first half.
    SoldArticlesOptions half = March(false);
    // This is the first half of the month for every customer. A1 takes the 10 sold to C0001 and
    // the 4 sold to C0002, and the return on the last day falls outside, so A1 nets 14.
    half.toKey = half.toText = QStringLiteral("20240315");
    // The worker gets only keys and the customer code, so the printed texts and the name are set
    // to those for the expectations to match its output.
    half.fromText = half.fromKey;
    SoldArticlesOptions customer = March(true);
    customer.fromText = customer.fromKey;
    customer.toText = customer.toKey;
    customer.customerName = customer.customerCode;
    const QString expected[2] = {Written(BuildSoldArticles(customer, Context())),
                                 Written(BuildSoldArticles(half, Context()))};
    // The two expectations must differ, or output swapped between the runs would go unnoticed.
    ASSERT_NE(expected[0], expected[1]);
    const ArticleRecord before = stockkit::Article(QStringLiteral("A1"));

    // Loads of A1 posted at another workstation while both reports rewrite
    // every article, each run after run.
    const int posts = 200, runs = 15;
    QProcess poster, reports[2];
    poster.setProgram(testsupport::HelperProgram(QStringLiteral("warehouse_worker")));
    poster.setArguments({data.dir(), QStringLiteral("AB"), QStringLiteral("2024"), QString::number(posts),
                         QStringLiteral("A1"), QStringLiteral("ca")});
    // The every-customer run passes "-" where the customer run passes C0001, followed by "sold"
    // and its two keys.
    const QStringList args[2] = {{QStringLiteral("C0001"), QStringLiteral("sold"), customer.fromKey, customer.toKey},
                                 {QStringLiteral("-"), QStringLiteral("sold"), half.fromKey, half.toKey}};
    poster.start();
    for (int r = 0; r < 2; ++r) {
        reports[r].setProgram(testsupport::HelperProgram(QStringLiteral("warehouse_worker")));
        reports[r].setArguments(QStringList{data.dir(), QStringLiteral("AB"), QStringLiteral("2024"),
                                            QString::number(runs)} +
                                args[r]);
        reports[r].start();
    }
    // Each process is awaited in turn and must exit normally with code 0. Its standard error is
    // shown on failure.
    for (QProcess* p : {&poster, &reports[0], &reports[1]}) {
        ASSERT_TRUE(p->waitForStarted(10000)) << p->errorString().toStdString();
        ASSERT_TRUE(p->waitForFinished(280000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // A run writes its pages once per repetition, so its whole output must be exactly its lone
    // print repeated 15 times, whatever ran beside it.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(QString::fromUtf8(reports[r].readAllStandardOutput()), expected[r].repeated(runs)) << r;

    // Every load posted meanwhile is in A1's progressives; its work totals
    // are one run's or the other's.
    double loaded = 0, value = 0;
    for (const auto& [key, m] : stockkit::StockMovements())
        if (m.documentNumber.startsWith(QLatin1String("ca"))) {
            loaded += m.quantity;
            value += m.value;
        }
    // Loads that cycle 1 to 7 give 28 full cycles of 28 each plus 1 + 2 + 3 + 4 for the last four:
    // 784 + 10 = 794.
    EXPECT_EQ(loaded, 794);  // 200 loads of 1 to 7 in turn
    const ArticleRecord a = stockkit::Article(QStringLiteral("A1"));
    // Loaded quantity and value, stock and availability each grew by exactly what was posted, so
    // no load was lost to the reports' rewrites.
    EXPECT_DOUBLE_EQ(a.loadedQuantity, before.loadedQuantity + loaded);
    EXPECT_DOUBLE_EQ(a.loadedValue, before.loadedValue + value);
    EXPECT_DOUBLE_EQ(a.stockQuantity, before.stockQuantity + loaded);
    EXPECT_DOUBLE_EQ(a.availableQuantity, before.availableQuantity + loaded);
    // The work total is that of whichever run wrote last: 8 from the customer run or 14 from the
    // half-month run.
    EXPECT_TRUE(a.reportQuantity == 8 || a.reportQuantity == 14) << a.reportQuantity;
}

}  // namespace soldarticlestest
