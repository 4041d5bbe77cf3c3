// An article's monthly sales and purchases: which movements count and how,
// the walk along the article's own movements of each year, last year's
// archive missing, the label texts, the chart's figures, the card's texts
// and the steps to the neighbouring articles.

#include "warehouse/ArticleCard.h"
#include "warehouse/ArticleStatistics.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Support.h"
#include "tests/warehouse/StockKit.h"

#include <gtest/gtest.h>

using warehouse::MovementFigures;
using warehouse::StatisticsKind;

namespace {

// A movement as the counting sees it: type, date key, quantity and value.
MovementFigures M(const char* type, const char* date, double q, double v) {
    return {QLatin1String(type), QLatin1String(date), q, v};
}

// The months with a figure, as "month:figure".
QStringList filled(const warehouse::MonthlyTable& t) {
    // Zero months are skipped, so expectations list only what counted. Month 0 is read too, so a
    // figure counted there would show.
    QStringList out;
    for (int m = 0; m <= 12; ++m)
        if (t[std::size_t(m)] != 0) out << QStringLiteral("%1:%2").arg(m).arg(t[std::size_t(m)]);
    return out;
}

ArchivePaths previousYear() {
    // Same data path and company, with the fiscal year before the current one.
    return {G.DataPath, G.CompanyCode, warehouse::PreviousYearText(G.FiscalYear)};
}

// Adds one movement to the "mm" table under the given paths and flushes it, so a later read sees
// it.
void putMovement(const ArchivePaths& paths, const QString& key, const StockMovementRecord& m) {
    Table<StockMovementRecord> mm("mm", paths);
    ASSERT_EQ(mm.open(), vmx::Ok);
    ASSERT_EQ(mm.put(key, m, vmx::Add), vmx::Ok);
    mm.flush();
}

}  // namespace

TEST(ArticleStatisticsCount, WhatEachChoiceCountsByMonth) {
    const std::vector<MovementFigures> movements = {
        M("sc", "20240305", 10, 150),  M("rc", "20240320", 2, 30),   M("sg", "20240301", 5, 50),
        M("ca", "20240410", 7, 70),    M("rf", "20240411", 1, 10),   M("sc", "20241231", 2.5, 0),
        M("sc", "20240105", 1, 20),    M("rc", "20240106", 3, 60),   M("ts", "20240201", 4, 4),
        M("sc", "20241305", 9, 90),    M("sc", "20240005", 9, 90),   M("sc", "2024", 9, 90),
        M("ca", "2024x205", 9, 90),    M("cp", "20240201", 4, 4),
    };
    struct Case {
        StatisticsKind kind;
        QStringList quantities, values;
    };
    // For sales, March gives 10 - 2 = 8 pieces and 150 - 30 = 120, and January gives 1 - 3 = -2
    // and 20 - 60 = -40. December's 2.5 pieces carry value 0, so they show only among quantities.
    // For purchases, "ca" less "rf" in April gives 7 - 1 = 6 and 60. "ts" and "cp" count for
    // neither kind, and neither does a date that is too short or has a month that is not a number.
    const Case cases[] = {
        // Sales less customer returns; a generic unload counts for neither;
        // a month outside 1 to 12 counts nowhere.
        {StatisticsKind::Sales, {"1:-2", "3:8", "12:2.5"}, {"1:-40", "3:120"}},
        {StatisticsKind::Purchases, {"4:6"}, {"4:60"}},
    };
    for (const Case& c : cases) {
        warehouse::MonthlyTable q{}, v{};
        warehouse::CountMovements(movements, c.kind, q, v);
        EXPECT_EQ(filled(q), c.quantities);
        EXPECT_EQ(filled(v), c.values);
    }
}

TEST(ArticleStatisticsCount, AnAbsentPreviousYearLeavesItsTablesAtZero) {
    const std::vector<MovementFigures> year = {M("sc", "20240305", 10, 150)};
    // With a previous year, its movement lands in the previous-year tables under its own month, 7.
    const warehouse::ArticleStatistics without = warehouse::LoadArticleStatistics(year, std::nullopt, StatisticsKind::Sales);
    EXPECT_EQ(filled(without.thisYearQuantities), QStringList{"3:10"});
    EXPECT_TRUE(filled(without.previousYearQuantities).isEmpty());
    EXPECT_TRUE(filled(without.previousYearValues).isEmpty());
    const warehouse::ArticleStatistics with =
        warehouse::LoadArticleStatistics(year, std::vector<MovementFigures>{M("sc", "20230701", 4, 8)}, StatisticsKind::Sales);
    EXPECT_EQ(filled(with.previousYearQuantities), QStringList{"7:4"});
    EXPECT_EQ(filled(with.previousYearValues), QStringList{"7:8"});
}

TEST(ArticleStatisticsTexts, LabelsOfQuantitiesAndValues) {
    warehouse::MonthlyTable q{}, v{};
    q[3] = 8, v[3] = 120;
    q[5] = 2.5, v[5] = 0;          // a quantity with a value of exactly 0
    q[6] = -3, v[6] = -45.5;       // returns above sales
    q[7] = 1234567, v[7] = 1234567.891;
    // Quantities are rounded to whole numbers and values get two decimals, with "." between
    // thousands and "," before decimals. A zero shows nothing, so month 5's value is empty while
    // its 2.5 pieces show as 3. Index 13 holds the total: 120 + 0 - 45.5 + 1234567.891 =
    // 1234642.391, shown as "1.234.642,39".
    const auto qt = warehouse::QuantityColumnTexts(q);
    const auto vt = warehouse::ValueColumnTexts(v);
    EXPECT_EQ(qt[3], "8");
    EXPECT_EQ(vt[3], "120,00");
    EXPECT_EQ(qt[5], "3");  // whole numbers: the decimals are rounded away
    EXPECT_EQ(vt[5], "");
    EXPECT_EQ(qt[6], "-3");
    EXPECT_EQ(vt[6], "-45,50");
    EXPECT_EQ(qt[7], "1.234.567");
    EXPECT_EQ(vt[7], "1.234.567,89");
    EXPECT_EQ(qt[1], "");  // zero shows nothing
    EXPECT_EQ(vt[1], "");
    EXPECT_EQ(qt[13], "1.234.575");  // 8 + 2.5 - 3 + 1234567 = 1234574.5
    EXPECT_EQ(vt[13], "1.234.642,39");
    // A total of exactly zero is empty too.
    warehouse::MonthlyTable z{};
    // Months that cancel give a total of exactly 0, which shows as empty in both columns.
    z[1] = 5, z[2] = -5;
    EXPECT_EQ(warehouse::ValueColumnTexts(z)[13], "");
    EXPECT_EQ(warehouse::QuantityColumnTexts(z)[13], "");
}

TEST(ArticleStatisticsTexts, TheChartDrawsQuantitiesOrThousands) {
    warehouse::MonthlyTable t{};
    t[1] = 12345, t[12] = -500;
    // Series index 0 is January and 11 is December. Quantities are drawn as they are and values in
    // thousands, so 12345 becomes 12.345 and -500 becomes -0.5.
    const auto quantities = warehouse::ChartSeries(t, false);
    const auto values = warehouse::ChartSeries(t, true);
    EXPECT_EQ(quantities[0], 12345);
    EXPECT_EQ(quantities[11], -500);
    EXPECT_DOUBLE_EQ(values[0], 12.345);
    EXPECT_DOUBLE_EQ(values[11], -0.5);
    EXPECT_EQ(values[5], 0);
}

TEST(ArticleStatisticsTexts, TheSheetCells) {
    // Month names go at indices 1 to 12, leaving index 0 and the total slot 13 empty.
    std::array<QString, 14> months;
    const char* names[] = {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
                           "Settembre", "Ottobre", "Novembre", "Dicembre"};
    for (int m = 1; m <= 12; ++m) months[std::size_t(m)] = QLatin1String(names[m - 1]);
    // This year's quantities and values come first, then last year's; each is set only where the
    // test looks.
    std::array<std::array<QString, 14>, 4> columns;
    columns[0][3] = "8", columns[1][3] = "120,00", columns[2][13] = "4", columns[3][13] = "9,00";
    const auto cells =
        warehouse::StatisticsSheetCells(StatisticsKind::Purchases, "A1", "Vite", "2024", "2023", months, columns);
    // Cells are gathered by row and column, and no position may come twice.
    std::map<std::pair<int, int>, QString> at;
    for (const auto& c : cells) {
        EXPECT_FALSE(at.count({c.row, c.column})) << c.row << "," << c.column;
        at[{c.row, c.column}] = c.text;
    }
    auto cell = [&at](int r, int c) { return at[std::make_pair(r, c)]; };
    auto has = [&at](int r, int c) { return at.count(std::make_pair(r, c)) == 1; };
    // The title is on row 1, the years on row 3 over columns 2 and 4, and the headings on row 4.
    // Month m sits on row m + 4 and table column k on sheet column k + 2, so columns[0][3] lands
    // at (7, 2) and the total slot 13 lands on row 17.
    EXPECT_EQ(cell(1, 1), "Acquistato: A1 Vite");
    EXPECT_EQ(cell(3, 2), "2024");
    EXPECT_EQ(cell(3, 4), "2023");
    EXPECT_EQ(cell(4, 2), "Quantità");
    EXPECT_EQ(cell(4, 3), "Valore");
    EXPECT_EQ(cell(4, 4), "Quantità");
    EXPECT_EQ(cell(4, 5), "Valore");
    EXPECT_EQ(cell(5, 1), "Gennaio");
    EXPECT_EQ(cell(16, 1), "Dicembre");
    EXPECT_FALSE(has(17, 1));  // the totals row has no caption
    EXPECT_EQ(cell(7, 2), "8");
    EXPECT_EQ(cell(7, 3), "120,00");
    EXPECT_EQ(cell(17, 4), "4");
    EXPECT_EQ(cell(17, 5), "9,00");
    EXPECT_TRUE(has(17, 2));  // empty cells are written too
    // That is 3 title and year cells, 4 headings, 12 month names and 13 rows of 4 figures with the
    // empty ones included: 71 cells.
    EXPECT_EQ(cells.size(), std::size_t(3 + 4 + 12 + 13 * 4));
    // The title word follows the kind: "Venduto" for sales where purchases have "Acquistato".
    EXPECT_EQ(warehouse::StatisticsSheetCells(StatisticsKind::Sales, "A1", "Vite", "", "", months, columns)
                  .front()
                  .text,
              "Venduto: A1 Vite");
}

class ArticleStatisticsArchives : public ::testing::Test {
protected:
    void SetUp() override { data = std::make_unique<testsupport::TestData>(true); }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(ArticleStatisticsArchives, OnlyTheArticlesOwnMovementsOfEachYear) {
    using stockkit::Movement;
    using stockkit::PutMovement;
    // Neighbours in code order on both sides, so a walk that runs on shows.
    PutMovement("00000001", Movement("sc", "A", 100, 1000, "20240301"));
    // B's sales net 10 - 2 = 8 and 150 - 30 = 120 in March, plus 1 and 10 in December; its "ca"
    // counts only as a purchase. A and BB sell 100 each, which would show if the read ran past B.
    PutMovement("00000002", Movement("sc", "B", 10, 150, "20240305"));
    PutMovement("00000003", Movement("rc", "B", 2, 30, "20240320"));
    PutMovement("00000004", Movement("sc", "BB", 100, 1000, "20240301"));
    PutMovement("00000005", Movement("sc", "B", 1, 10, "20241201"));
    PutMovement("00000006", Movement("ca", "B", 5, 40, "20240201"));

    // No previous year yet: its columns are empty, without a word.
    warehouse::ArticleStatistics s =
        warehouse::ComputeArticleStatistics(ArchivePaths::current(), "B", StatisticsKind::Sales);
    EXPECT_EQ(filled(s.thisYearQuantities), (QStringList{"3:8", "12:1"}));
    EXPECT_EQ(filled(s.thisYearValues), (QStringList{"3:120", "12:10"}));
    EXPECT_TRUE(filled(s.previousYearQuantities).isEmpty());
    EXPECT_TRUE(data->responder.messages().empty());
    // The previous year's database was not made by looking for it.
    EXPECT_FALSE(QFile::exists(previousYear().database(ArchiveScope::CompanyYear)));

    // Last year's archive of the same company.
    ASSERT_EQ(CreateArchive("mm", previousYear().archive("mm")), vmx::Ok);
    StockMovementRecord old = Movement("ca", "B", 3, 33, "20230615");
    putMovement(previousYear(), "00000001", old);
    putMovement(previousYear(), "00000002", Movement("ca", "C", 9, 99, "20230615"));
    putMovement(previousYear(), "00000003", Movement("rf", "B", 1, 11, "20231115"));
    // This year B's purchases are its single "ca" of 5 pieces in month 2.
    s = warehouse::ComputeArticleStatistics(ArchivePaths::current(), "B", StatisticsKind::Purchases);
    EXPECT_EQ(filled(s.thisYearQuantities), QStringList{"2:5"});
    EXPECT_EQ(filled(s.previousYearQuantities), (QStringList{"6:3", "11:-1"}));
    EXPECT_EQ(filled(s.previousYearValues), (QStringList{"6:33", "11:-11"}));

    // An article with no movement, and no article at all.
    for (const QString& code : {QStringLiteral("Z"), QString()}) {
        // An unknown code and an empty one both leave every table empty.
        s = warehouse::ComputeArticleStatistics(ArchivePaths::current(), code, StatisticsKind::Sales);
        EXPECT_TRUE(filled(s.thisYearQuantities).isEmpty()) << code.toStdString();
        EXPECT_TRUE(filled(s.previousYearQuantities).isEmpty()) << code.toStdString();
    }
}

TEST_F(ArticleStatisticsArchives, TheWalkReadsOneArticleOnly) {
    using stockkit::Movement;
    // Keys in order go J, L, K, so K's ten movements, every third key, are interleaved with the
    // others'.
    for (int i = 1; i <= 30; ++i)
        stockkit::PutMovement(QString::number(i).rightJustified(8, QLatin1Char('0')),
                               Movement("sc", i % 3 == 0 ? "K" : (i % 3 == 1 ? "J" : "L"), 1, 1, "20240110"));
    std::vector<MovementFigures> read;
    ASSERT_EQ(warehouse::ReadArticleMovements(ArchivePaths::current(), "K", read), vmx::Ok);
    EXPECT_EQ(read.size(), std::size_t(10));
    // A year whose archive does not exist answers its status and nothing.
    read.clear();
    // No previous-year archive exists in this test, so the read answers vmx::Missing and adds
    // nothing.
    EXPECT_EQ(warehouse::ReadArticleMovements(previousYear(), "K", read), vmx::Missing);
    EXPECT_TRUE(read.empty());
}

TEST_F(ArticleStatisticsArchives, AFiscalYearArchiveThatCannotOpenIsReported) {
    // VmxKill on the movement archive's name must succeed before the statistics are asked for.
    ASSERT_EQ(vmx::VmxKill(ArchiveName("mm")), vmx::Ok);
    // Two answers of 1 are queued for the responder, which receives the messages this call raises.
    data->responder.answer(1);
    data->responder.answer(1);
    const warehouse::ArticleStatistics s =
        warehouse::ComputeArticleStatistics(ArchivePaths::current(), "B", StatisticsKind::Sales);
    // The statistics still come back, with empty tables, and the last message must contain the
    // position text below. The responder's texts are shown on failure.
    EXPECT_TRUE(filled(s.thisYearQuantities).isEmpty());
    ASSERT_FALSE(data->responder.messages().empty());
    EXPECT_TRUE(data->responder.messages().back().text.contains("Posizione:  28"))
        << data->responder.texts().join('|').toStdString();
}

TEST(ArticleCardTexts, AveragesPricesAndDates) {
    ArticleRecord a;
    a.loadedQuantity = 0, a.loadedValue = 75;        // no load: average 0 whatever the value
    a.unloadedQuantity = 4, a.unloadedValue = 10;    // 2,5 a piece
    a.lastPurchasePrice = -3;                        // negative: shown as 0
    a.priceList[1] = 1.5, a.priceList[11] = 1234.5678, a.priceList[50] = 7;
    a.lastLoadDate = "20240301";
    a.stockQuantity = 1234.5;
    a.customerReturnValue = 15;
    struct Case {
        int decimals;
        const char* last;
        const char* averageSale;
        const char* list1;
        const char* list11;
    };
    // With 0, 1 or 2 decimals the prices still show two. From 3 to 5 they show that many, so list
    // 11's 1234.5678 is "1.234,57" at two and "1.234,56780" at five. Both the last purchase price
    // and the average purchase show as 0.
    const Case cases[] = {
        {0, "0,00", "2,50", "1,50", "1.234,57"},      {1, "0,00", "2,50", "1,50", "1.234,57"},
        {2, "0,00", "2,50", "1,50", "1.234,57"},      {3, "0,000", "2,500", "1,500", "1.234,568"},
        {4, "0,0000", "2,5000", "1,5000", "1.234,5678"}, {5, "0,00000", "2,50000", "1,50000", "1.234,56780"},
    };
    for (const Case& c : cases) {
        const warehouse::ArticleCardTexts t = warehouse::CardTexts(a, c.decimals);
        ASSERT_TRUE(t.prices) << c.decimals;
        EXPECT_EQ((*t.prices)[0], c.last) << c.decimals;
        EXPECT_EQ((*t.prices)[1], QString(c.last)) << c.decimals;  // average purchase: 0
        EXPECT_EQ((*t.prices)[2], c.averageSale) << c.decimals;
        ASSERT_TRUE(t.listPrices);
        EXPECT_EQ((*t.listPrices)[1], c.list1) << c.decimals;
        EXPECT_EQ((*t.listPrices)[11], c.list11) << c.decimals;
    }
    // Above 5 decimals no price is written.
    const warehouse::ArticleCardTexts six = warehouse::CardTexts(a, 6);
    // Above five decimals both price arrays are absent, but quantities, values and dates still
    // come. The stock sits at quantities[5], the customer return value at values[1], and the load
    // date key is rewritten as day/month/year.
    EXPECT_FALSE(six.prices);
    EXPECT_FALSE(six.listPrices);
    EXPECT_EQ(six.quantities[5], "1.234,50");
    EXPECT_EQ(six.values[1], "15,00");
    EXPECT_EQ(six.lastLoadDate, "01/03/2024");
    EXPECT_EQ(six.lastSaleDate, "");
    EXPECT_EQ(warehouse::CardDate("00000000"), "");
}

TEST_F(ArticleStatisticsArchives, NeighboursInCodeOrder) {
    // The articles are stored as B, A, C, so a step that followed storing order instead of code
    // order would show.
    for (const char* code : {"B", "A", "C"}) stockkit::PutArticle(QLatin1String(code));
    struct Case {
        const char* from;
        bool forward;
        std::optional<QString> to;
    };
    // Stepping past either end gives nothing. An empty code steps forward to the first article and
    // back to nothing. A code that is not stored, such as "AB", steps to the codes on either side
    // of where it would sort.
    const Case cases[] = {
        {"A", true, "B"},  {"B", true, "C"},  {"C", true, std::nullopt}, {"C", false, "B"},
        {"A", false, std::nullopt},
        // An empty card: down shows the first article, up nothing.
        {"", true, "A"}, {"", false, std::nullopt},
        // An article deleted meanwhile: its place in the order still counts.
        {"AB", true, "B"}, {"AB", false, "A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(warehouse::NeighbourArticle(c.from, c.forward), c.to) << c.from << " " << c.forward;
}
