// The price lists: a price recomputed by three percentages in cascade and a
// rounding mode, in doubles; the update, the copy and the swap of a list in
// the articles archive (under each article's lock, beside a second
// workstation posting movements); the printed list's lines and pages.

#include "tests/support/Support.h"
#include "tests/warehouse/ArticleKit.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/PriceLists.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace stockkit;
using namespace warehouse;
using R = PriceListRounding;

namespace {

// ---- RecomputeListPrice ----

struct RoundingCase {
    double price;
    // These are three signed percentages, applied in cascade before the rounding mode acts.
    double first, second, third;
    R mode;
    double expected;
};

// This lets gtest print a failing row readably, with the mode shown as its integer.
std::ostream& operator<<(std::ostream& os, const RoundingCase& c) {
    return os << c.price << " (" << c.first << ", " << c.second << ", " << c.third << ") mode "
              << int(c.mode) << " -> " << c.expected;
}

class RecomputeTable : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RecomputeTable, GivesThePriceOfTheArithmeticOfDoubles) {
    const RoundingCase& c = GetParam();
    // This is exact equality on doubles. The expected values are what double arithmetic gives, not
    // decimal rounding, so 1.005 rounds to 1 in Cent.
    EXPECT_EQ(RecomputeListPrice(c.price, c.first, c.second, c.third, c.mode), c.expected);
}

// Every mode on the same prices: one row of expected results per price, in
// the order None, Cent, FiveCents, TenCents, HalfUnit, Unit, FiveUnits, TenUnits.
std::vector<RoundingCase> EveryMode(double price, std::array<double, 8> results) {
    // The percentages are zero, so only the rounding acts. R(m) assumes the modes are numbered 0
    // to 7 in the order listed above.
    std::vector<RoundingCase> out;
    for (int m = 0; m < 8; ++m) out.push_back({price, 0, 0, 0, R(m), results[std::size_t(m)]});
    return out;
}

std::vector<RoundingCase> RoundingCases() {
    std::vector<RoundingCase> all;
    auto add = [&](std::vector<RoundingCase> v) { all.insert(all.end(), v.begin(), v.end()); };
    // The worked table.
    add(EveryMode(12.54, {12.54, 12.54, 12.55, 12.5, 12.5, 13, 10, 10}));
    add(EveryMode(12.125, {12.125, 12.13, 12.1, 12.1, 12, 12, 10, 10}));
    add(EveryMode(12.25, {12.25, 12.25, 12.25, 12.3, 12, 12, 10, 10}));
    add(EveryMode(12.75, {12.75, 12.75, 12.75, 12.8, 12.5, 13, 10, 10}));
    add(EveryMode(17.26, {17.26, 17.26, 17.25, 17.3, 17.5, 17, 15, 20}));
    add(EveryMode(7.99, {7.99, 7.99, 8, 8, 8, 8, 5, 10}));
    add(EveryMode(123.45, {123.45, 123.45, 123.45, 123.5, 123.5, 123, 125, 120}));
    // 0.58 × 100 is 57.99… in a double: whole cents 57.
    add(EveryMode(0.58, {0.58, 0.58, 0.55, 0.6, 0.5, 1, 0, 0}));
    // Negative prices: Int goes toward minus infinity.
    add(EveryMode(-12.38, {-12.38, -12.38, -12.3, -12.4, -12.5, -12, -15, -10}));
    add(EveryMode(-12.125, {-12.125, -12.12, -12.15, -12.1, -12, -12, -15, -10}));
    // Negative results do not mirror positive ones: -0.58 goes to -10 in FiveUnits, while 0.58
    // goes to 0.
    add(EveryMode(-0.58, {-0.58, -0.58, -0.5, -0.6, -0.5, -1, -10, 0}));
    // Zero stays zero.
    add(EveryMode(0, {0, 0, 0, 0, 0, 0, 0, 0}));
    // Halves of each mode, both signs: up toward plus infinity.
    add(EveryMode(2.5, {2.5, 2.5, 2.5, 2.5, 2.5, 3, 0, 0}));
    // The halves show the direction: 2.5 goes to 3 in Unit, but -2.5 goes to -2, and -25 goes to
    // -20 in TenUnits.
    add(EveryMode(-2.5, {-2.5, -2.5, -2.5, -2.5, -2.5, -2, -5, 0}));
    add(EveryMode(25, {25, 25, 25, 25, 25, 25, 25, 30}));
    add(EveryMode(-25, {-25, -25, -25, -25, -25, -25, -25, -20}));
    add(EveryMode(1.45, {1.45, 1.45, 1.45, 1.5, 1.5, 1, 0, 0}));
    add(EveryMode(-1.45, {-1.45, -1.45, -1.45, -1.4, -1.5, -1, -10, 0}));
    add(EveryMode(8.345, {8.345, 8.35, 8.35, 8.3, 8.5, 8, 10, 10}));
    // Cents a double does not hold: 1.005 × 100 is 100.4999…, 2.675 × 100
    // is 267.5 exactly.
    add(EveryMode(1.005, {1.005, 1, 1, 1, 1, 1, 0, 0}));
    // As the comment above says, Cent gives 1 for 1.005 but 2.68 for 2.675.
    add(EveryMode(2.675, {2.675, 2.68, 2.65, 2.7, 2.5, 3, 0, 0}));
    add(EveryMode(12.13, {12.13, 12.13, 12.15, 12.1, 12, 12, 10, 10}));
    // The edges of "nnnnn,50" and "nnnn5,00".
    add(EveryMode(12.76, {12.76, 12.76, 12.75, 12.8, 13, 13, 10, 10}));
    add(EveryMode(9.99, {9.99, 9.99, 10, 10, 10, 10, 10, 10}));
    // Cascades of signed percentages.
    all.push_back({12, 10, -5, 0, R::Cent, 12.54});
    // 100 plus 10% is 110, and plus 10% again is 121, not 120. Each percentage acts on the
    // previous result.
    all.push_back({100, 10, 10, 0, R::None, 121});
    // 100 × 1.2 × 0.8 and 100 × 0.8 × 1.2 both give 96.
    all.push_back({100, 20, -20, 0, R::None, 96});
    all.push_back({100, -20, 20, 0, R::None, 96});
    // 19.99 × 0.9 is 17.991, and × 1.1 is 19.7901. Cent then gives 19.79.
    all.push_back({19.99, -10, 10, 0, R::None, 19.7901});
    all.push_back({19.99, -10, 10, 0, R::Cent, 19.79});
    // 1.1 × 1.03³ is 1.2019997, and FiveCents brings it to 1.2.
    all.push_back({1.1, 3, 3, 3, R::None, 1.2019997});
    all.push_back({1.1, 3, 3, 3, R::FiveCents, 1.2});
    // 80 × 0.01³ leaves a small excess over 8e-05 in doubles, and the exact comparison demands it.
    // Cent rounds it to 0.
    all.push_back({80, -99, -99, -99, R::None, 8.000000000000021e-05});
    all.push_back({80, -99, -99, -99, R::Cent, 0});
    all.push_back({0, 50, -30, 99, R::TenUnits, 0});
    // -40 plus 10% is -44, already whole.
    all.push_back({-40, 10, 0, 0, R::Unit, -44});
    all.push_back({12.54, 0, 0, 0, R::None, 12.54});
    return all;
}

// This creates one test per row of RoundingCases.
INSTANTIATE_TEST_SUITE_P(EveryRounding, RecomputeTable, ::testing::ValuesIn(RoundingCases()));

// A leading "+" is accepted. Empty text, or text that does not start with a number, reads as 0.
// Only 1 to 50 are valid list numbers.
TEST(PriceListFields, PercentagesAndListNumbersAreReadAsTyped) {
    EXPECT_EQ(PercentageOf(QStringLiteral("+10")), 10);
    EXPECT_EQ(PercentageOf(QStringLiteral("-5")), -5);
    EXPECT_EQ(PercentageOf(QStringLiteral("7.5")), 7.5);
    EXPECT_EQ(PercentageOf(QString()), 0);
    EXPECT_EQ(PercentageOf(QStringLiteral("x3")), 0);
    EXPECT_EQ(PriceListNumberOf(QStringLiteral("7")), 7);
    EXPECT_EQ(PriceListNumberOf(QString()), 0);
    EXPECT_FALSE(IsPriceListNumber(0));
    EXPECT_TRUE(IsPriceListNumber(1));
    EXPECT_TRUE(IsPriceListNumber(50));
    EXPECT_FALSE(IsPriceListNumber(51));
}

// ---- the archive ----

class PriceListArchive : public ::testing::Test {
protected:
    testsupport::TestData data;

    // Lists 1, 3 and 7 get p1, 2·p1 and 3·p1, so a change to one list can be told apart from the
    // others. The alternative description "Alt <code>" is what the alternative print shows.
    ArticleRecord put(const QString& code, double p1, const QString& category = QString(),
                      const QString& free1 = QString(), const QString& free2 = QString()) {
        ArticleRecord a = PutArticle(code, 10);
        a.category = category;
        a.freeField1 = free1;
        a.freeField2 = free2;
        a.alternativeDescription = QStringLiteral("Alt ") + code;
        a.priceList[1] = p1;
        a.priceList[3] = p1 * 2;
        a.priceList[7] = p1 * 3;
        Put("ma", code, a);
        return a;
    }
};

TEST_F(PriceListArchive, AnUpdateRecomputesOneListOfTheArticlesThatPass) {
    put(QStringLiteral("A1"), 12, QStringLiteral("VITI"));
    put(QStringLiteral("A2"), 12, QStringLiteral("viti"), QStringLiteral("Rosso"));
    put(QStringLiteral("A3"), 12, QStringLiteral("VITIX"));
    put(QStringLiteral("A4"), 12, QStringLiteral("**********"));
    const auto before = Articles();
    // 12 × 1.10 × 0.95 is 12.54, matched for both "VITI" and "viti": the category filter ignores
    // case.
    ASSERT_EQ(UpdatePriceList(1, {QStringLiteral("Viti")}, {10, -5, 0, R::Cent}), vmx::Ok);
    const auto after = Articles();
    EXPECT_EQ(after.at(QStringLiteral("A1")).priceList[1], 12.54);
    EXPECT_EQ(after.at(QStringLiteral("A2")).priceList[1], 12.54);
    // Whole texts only: a category that only begins with the filter is left.
    EXPECT_EQ(after.at(QStringLiteral("A3")).priceList[1], 12);
    // The "**********" category does not match "Viti" and keeps 12.
    EXPECT_EQ(after.at(QStringLiteral("A4")).priceList[1], 12);
    // No other list and no other field changes.
    for (const auto& [code, a] : after) {
        ArticleRecord expected = before.at(code);
        expected.priceList[1] = a.priceList[1];
        EXPECT_EQ(articletest::FieldTexts(a), articletest::FieldTexts(expected)) << code.toStdString();
    }
}

// The filters are category, free field 1 and free field 2. An empty filter is ignored, and each
// non-empty one must match regardless of case. B2 fails on "tre", while B1 is updated despite its
// "**********" category.
TEST_F(PriceListArchive, EveryFilterMustPassAndTheExcludedCategoryIsUpdated) {
    put(QStringLiteral("B1"), 10, QStringLiteral("**********"), QStringLiteral("uno"), QStringLiteral("due"));
    put(QStringLiteral("B2"), 10, QString(), QStringLiteral("UNO"), QStringLiteral("tre"));
    put(QStringLiteral("B3"), 10, QString(), QStringLiteral("Uno"), QStringLiteral("DUE"));
    ASSERT_EQ(UpdatePriceList(1, {QString(), QStringLiteral("uNo"), QStringLiteral("due")}, {10, 0, 0, R::None}),
              vmx::Ok);
    EXPECT_EQ(Article(QStringLiteral("B1")).priceList[1], 11);
    EXPECT_EQ(Article(QStringLiteral("B2")).priceList[1], 10);
    EXPECT_EQ(Article(QStringLiteral("B3")).priceList[1], 11);
    // Without filters every article, the excluded category too; a second run
    // applies the percentages again.
    ASSERT_EQ(UpdatePriceList(1, {}, {10, 0, 0, R::None}), vmx::Ok);
    // A second run compounds: 11 becomes 12.1.
    EXPECT_EQ(Article(QStringLiteral("B1")).priceList[1], 12.1);
    EXPECT_EQ(Article(QStringLiteral("B2")).priceList[1], 11);
    EXPECT_EQ(Article(QStringLiteral("B3")).priceList[1], 12.1);
}

// List numbers 0 and 51 are rejected by the update, by the copy on either side, and by the print
// lines, which also set a non-Ok status. The article is left as it was.
TEST_F(PriceListArchive, AListNumberOutsideOneToFiftyChangesNothing) {
    put(QStringLiteral("C1"), 10);
    const auto before = Articles();
    EXPECT_NE(UpdatePriceList(0, {}, {10, 0, 0, R::None}), vmx::Ok);
    EXPECT_NE(UpdatePriceList(51, {}, {10, 0, 0, R::None}), vmx::Ok);
    EXPECT_NE(CopyPriceList(0, 3, false), vmx::Ok);
    EXPECT_NE(CopyPriceList(3, 51, true), vmx::Ok);
    qint16 st = 0;
    EXPECT_TRUE(PriceListLines({.list = 51}, &st).empty());
    EXPECT_NE(st, vmx::Ok);
    EXPECT_EQ(articletest::FieldTexts(Articles().at(QStringLiteral("C1"))),
              articletest::FieldTexts(before.at(QStringLiteral("C1"))));
}

TEST_F(PriceListArchive, ACopyAndASwapTwiceRestoringBothLists) {
    put(QStringLiteral("D1"), 1.5, QStringLiteral("**********"));
    put(QStringLiteral("D2"), 4);
    // With swap set, lists 3 and 7 are exchanged. D1's 3 and 4.5 become 4.5 and 3, and a second
    // swap restores them.
    ASSERT_EQ(CopyPriceList(3, 7, true), vmx::Ok);
    EXPECT_EQ(Article(QStringLiteral("D1")).priceList[3], 4.5);
    EXPECT_EQ(Article(QStringLiteral("D1")).priceList[7], 3);
    EXPECT_EQ(Article(QStringLiteral("D2")).priceList[3], 12);
    EXPECT_EQ(Article(QStringLiteral("D2")).priceList[7], 8);
    ASSERT_EQ(CopyPriceList(3, 7, true), vmx::Ok);
    EXPECT_EQ(Article(QStringLiteral("D1")).priceList[3], 3);
    EXPECT_EQ(Article(QStringLiteral("D1")).priceList[7], 4.5);
    // Without swap, list 3 is copied onto 7, so both end up at twice list 1.
    ASSERT_EQ(CopyPriceList(3, 7, false), vmx::Ok);
    for (const auto& [code, a] : Articles()) {
        EXPECT_EQ(a.priceList[7], a.priceList[3]) << code.toStdString();
        EXPECT_EQ(a.priceList[1] * 2, a.priceList[3]) << code.toStdString();
    }
    // A list onto itself, swapped or not, leaves the prices.
    ASSERT_EQ(CopyPriceList(1, 1, true), vmx::Ok);
    EXPECT_EQ(Article(QStringLiteral("D2")).priceList[1], 4);
}

// By default the lines are ordered by code, whatever the insertion order. E4, in the "**********"
// category, shows in none of these prints, although the update does change it.
TEST_F(PriceListArchive, TheLinesOfAPrintFollowTheirChoices) {
    put(QStringLiteral("E2"), 5, QStringLiteral("VITI"));
    put(QStringLiteral("E1"), 0, QStringLiteral("viti"));
    put(QStringLiteral("E3"), -2, QStringLiteral("VITI"));
    put(QStringLiteral("E4"), 9, QStringLiteral("**********"));
    put(QStringLiteral("E5"), 9, QStringLiteral("DADI"));
    ArticleRecord e1 = Article(QStringLiteral("E1"));
    e1.description = QStringLiteral("Zeta");
    // E1 is renamed "Zeta" so that it sorts last when the print is ordered by description.
    Put("ma", e1.articleCode, e1);

    auto codes = [](const std::vector<PriceListLine>& lines) {
        QStringList out;
        for (const PriceListLine& l : lines) out << l.code + QLatin1Char('=') + QString::number(l.price);
        return out.join(QLatin1Char(' '));
    };
    // The status starts at -9, so the check shows the call overwrote it.
    qint16 st = -9;
    EXPECT_EQ(codes(PriceListLines({.list = 1, .filter = {QStringLiteral("Viti")}}, &st)),
              QStringLiteral("E1=0 E2=5 E3=-2"));
    EXPECT_EQ(st, vmx::Ok);
    // positiveOnly drops E1 at 0 and E3 at -2.
    EXPECT_EQ(codes(PriceListLines({.list = 1, .positiveOnly = true})), QStringLiteral("E2=5 E5=9"));
    EXPECT_EQ(codes(PriceListLines({.list = 1, .byDescription = true})), QStringLiteral("E2=5 E3=-2 E5=9 E1=0"));
    const auto alt = PriceListLines({.list = 3, .filter = {QStringLiteral("dadi")}, .alternative = true});
    ASSERT_EQ(alt.size(), 1u);
    EXPECT_EQ(alt[0].description, QStringLiteral("Alt E5"));
    // The alternative print uses list 3, where E5 has 9 × 2 = 18.
    EXPECT_EQ(alt[0].price, 18);
    // Recomputed: every price that passes, the price filter aside.
    const ListPriceChange change{10, -5, 0, R::Cent};
    // Recomputing ignores positiveOnly. 5 × 1.1 × 0.95 is 5.225, which gives 5.23; -2 gives -2.09;
    // and 9 gives 9.405, which gives 9.41.
    EXPECT_EQ(codes(PriceListLines({.list = 1, .positiveOnly = true, .recompute = &change})),
              QStringLiteral("E1=0 E2=5.23 E3=-2.09 E5=9.41"));
}

TEST_F(PriceListArchive, TheCalculatedPrintShowsWhatTheUpdateThenStores) {
    const double prices[] = {12.54, 0.58, -12.38, 7.99, 1.005, 19.99, 0, 123.45};
    int i = 0;
    for (double p : prices) {
        put(QStringLiteral("F%1").arg(i), p, i % 2 ? QStringLiteral("X") : QStringLiteral("Y"));
        ++i;
    }
    // For each mode the print is taken before the update, then compared with what the update
    // stored. Prices compound from mode to mode, so each pass starts from new values.
    for (int m = 0; m < 8; ++m) {
        SCOPED_TRACE(m);
        const ListPriceChange change{7, -3, 2, R(m)};
        // The filter "x" matches category "X", which is given to the odd indexes: four articles.
        const auto printed = PriceListLines({.list = 1, .filter = {QStringLiteral("x")}, .recompute = &change});
        ASSERT_EQ(UpdatePriceList(1, {QStringLiteral("x")}, change), vmx::Ok);
        ASSERT_EQ(printed.size(), 4u);
        for (const PriceListLine& l : printed) EXPECT_EQ(Article(l.code).priceList[1], l.price) << l.code.toStdString();
    }
}

TEST(PriceListProcesses, APostingAtAnotherWorkstationDuringAnUpdateSurvivesIt) {
    testsupport::TestData data;
    // There are 201 articles, so each update run takes a while and overlaps the worker's postings.
    for (int i = 0; i < 200; ++i) PutArticle(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), 1);
    PutArticle(QStringLiteral("COMUNE"), 100);
    const int postings = 80;
    QProcess worker;
    worker.setProgram(testsupport::HelperProgram(QStringLiteral("warehouse_worker")));
    worker.setArguments({data.dir(), QStringLiteral("AB"), QStringLiteral("2024"), QString::number(postings),
                         QStringLiteral("COMUNE"), QStringLiteral("ca")});
    worker.start();
    ASSERT_TRUE(worker.waitForStarted(10000)) << worker.errorString().toStdString();
    int runs = 0;
    // The updates repeat while the worker runs, with at most 200 runs, so that postings and
    // updates interleave.
    do {
        ASSERT_EQ(UpdatePriceList(1, {}, {1, 0, 0, R::None}), vmx::Ok);
        ++runs;
    } while (worker.state() != QProcess::NotRunning && runs < 200);
    ASSERT_TRUE(worker.waitForFinished(280000));
    EXPECT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().toStdString();

    double loaded = 0;
    for (const auto& [key, m] : StockMovements()) loaded += m.quantity;
    const ArticleRecord a = Article(QStringLiteral("COMUNE"));
    // None of the 80 postings may be lost. The loaded quantity must equal their sum, and the stock
    // must rise by exactly that amount.
    EXPECT_EQ(int(StockMovements().size()), postings);
    EXPECT_DOUBLE_EQ(a.loadedQuantity, loaded);
    EXPECT_DOUBLE_EQ(a.stockQuantity, 100 + loaded);
    double expected = 12.5;
    // Each run must have applied +1% once. The expected price repeats the recompute runs times,
    // starting from 12.5.
    for (int r = 0; r < runs; ++r) expected = RecomputeListPrice(expected, 1, 0, 0, R::None);
    EXPECT_EQ(a.priceList[1], expected);
}

// ---- the pages ----

accounts::ReportContext Context(int linesPerPage) {
    // A linesPerPage of 0 means no page breaks, as the last check in the page test shows.
    return {.today = QStringLiteral("05/03/2024"), .companyName = QStringLiteral("Ditta Prova"),
            .linesPerPage = linesPerPage};
}

TEST(PriceListPages, HeadingLinesOfBothPrints) {
    // The rule is 65 copies of the character 0xAF.
    EXPECT_EQ(PriceListRule(), QString(65, QChar(0xAF)));
    // The heading takes the list number as given. An empty middle filter leaves a double blank
    // between "viti" and "B".
    EXPECT_EQ(PriceListHeading(QStringLiteral("05/03/2024"), QStringLiteral("07"),
                               {QStringLiteral("viti"), QString(), QStringLiteral("B")}),
              QStringLiteral("Data: 05/03/2024        LISTINO PREZZI:07  viti  B"));
    auto blanksBefore = [](const QString& heading) {
        const QString line = CalculatedPriceListHeading(QStringLiteral("05/03/2024"), heading);
        EXPECT_TRUE(line.startsWith(QStringLiteral("Data: 05/03/2024       "))) << line.toStdString();
        EXPECT_TRUE(line.endsWith(heading));
        // The heading is centred after the 23-character prefix: the blanks are 15 minus half its
        // length, rounded half to even. Length 5 gives 12.5, which becomes 12. Length 7 gives
        // 11.5, which becomes 12. Length 3 gives 13.5, which becomes 14.
        return int(line.size() - heading.size()) - 23;
    };
    EXPECT_EQ(blanksBefore(QString()), 15);
    EXPECT_EQ(blanksBefore(QStringLiteral("ab")), 14);
    EXPECT_EQ(blanksBefore(QStringLiteral("abcde")), 12);    // 12.5 to 12
    EXPECT_EQ(blanksBefore(QStringLiteral("abcdefg")), 12);  // 11.5 to 12
    EXPECT_EQ(blanksBefore(QStringLiteral("abc")), 14);      // 13.5 to 14
    EXPECT_EQ(blanksBefore(QString(29, QLatin1Char('x'))), 0);  // 0.5 to 0
    EXPECT_EQ(blanksBefore(QString(30, QLatin1Char('x'))), 0);
}

TEST(PriceListPages, DetailLinesByPriceDecimals) {
    const PriceListLine l{QStringLiteral("A&B"), QStringLiteral("Viti"), 1234.5678};
    // The code takes 14 columns and the description 31, so the price starts at column 45. Its 14
    // columns bring the line to 59.
    const QString front = QStringLiteral("A&B           Viti                           ");
    // Zero decimals print as two, 3 to 5 are honoured, and 6 leaves the price blank. Thousands
    // take a dot and decimals a comma.
    EXPECT_EQ(PriceListDetail(l, 0), front + QStringLiteral("      1.234,57"));
    EXPECT_EQ(PriceListDetail(l, 2), front + QStringLiteral("      1.234,57"));
    EXPECT_EQ(PriceListDetail(l, 3), front + QStringLiteral("     1.234,568"));
    EXPECT_EQ(PriceListDetail(l, 4), front + QStringLiteral("    1.234,5678"));
    EXPECT_EQ(PriceListDetail(l, 5), front + QStringLiteral("   1.234,56780"));
    EXPECT_EQ(PriceListDetail(l, 6), front + QString(14, QLatin1Char(' ')));
    EXPECT_EQ(PriceListDetail({QStringLiteral("Z"), QString(), 0}, 2).size(), 59);
    EXPECT_TRUE(PriceListDetail({QStringLiteral("Z"), QString(), 0}, 2).endsWith(QStringLiteral("0,00")));
    EXPECT_TRUE(PriceListDetail({QStringLiteral("Z"), QString(), -3.1}, 3).endsWith(QStringLiteral(" -3,100")));
    // A price wider than its 14 columns keeps its first 14 characters.
    EXPECT_EQ(PriceListDetail({QStringLiteral("Z"), QString(), 123456789012.5}, 2).mid(45),
              QStringLiteral("123.456.789.01"));
}

TEST(PriceListPages, PagesBreakAfterTheirLinesAndCloseWithTheRule) {
    std::vector<PriceListLine> lines;
    for (int i = 0; i < 32; ++i) lines.push_back({QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("D"), double(i)});
    const QString rule = PriceListRule();
    const QString h2 = QStringLiteral("Data: 05/03/2024        LISTINO PREZZI:1     ");
    const QStringList heading{rule, h2, QStringLiteral("Ditta Prova"), rule,
                              QStringLiteral("Codice        Descrizione                            Prezzo")};
    // Each page is five heading lines, its details and a closing rule. At 20 lines per page, 16
    // details fit.
    const auto pages = ComposePriceListPages(lines, h2, 2, Context(20));
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(pages[p].mid(0, 5), heading) << p;
        EXPECT_EQ(pages[p].last(), rule) << p;
    }
    // Sixteen detail lines fill a page of twenty.
    EXPECT_EQ(pages[0].size(), 5 + 16 + 1);
    EXPECT_EQ(pages[0][5], PriceListDetail(lines[0], 2));
    EXPECT_EQ(pages[0][20], PriceListDetail(lines[15], 2));
    EXPECT_EQ(pages[1][5], PriceListDetail(lines[16], 2));
    EXPECT_EQ(pages[1].size(), 22);
    // The last line filled the second page: the third holds the heading and the rule.
    EXPECT_EQ(pages[2], heading + QStringList{rule});

    // With no lines, there is still one page holding the heading and the rule.
    const auto empty = ComposePriceListPages({}, h2, 2, Context(20));
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0], heading + QStringList{rule});
    const auto one = ComposePriceListPages({lines[0]}, h2, 2, Context(20));
    EXPECT_EQ(one, (accounts::ReportPages{heading + QStringList{PriceListDetail(lines[0], 2), rule}}));
    // No lines per page in the parameters: one page.
    EXPECT_EQ(ComposePriceListPages(lines, h2, 2, Context(0)).size(), 1);
}

}  // namespace
