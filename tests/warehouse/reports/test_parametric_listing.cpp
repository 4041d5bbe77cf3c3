// The listing of the columns an operator ticks: the catalogue's order and
// widths, the printed heading, rule and lines with the price mask, the
// filters and totals, the page breaks, and the same choice as the
// spreadsheet's headers and typed cells.

#include "tests/warehouse/StockKit.h"
#include "tests/warehouse/reports/ReportKit.h"
#include "warehouse/reports/ParametricListing.h"

#include <gtest/gtest.h>

using namespace wreports;
using namespace reportkit;

namespace {

// A rule of the given width, built from the same character the listing uses.
QString Rule(int width) { return QString(width, QChar(0x00AF)); }
QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }
// Boxes 6 and 12 are not in the catalogue; these 29 boxes are every column, 400 characters wide in
// all.
const std::set<int> kEveryBox = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17,
                                 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// Both price choices name list 1 unless a test sets them otherwise.
ParametricOptions Ticked(std::set<int> boxes) {
    ParametricOptions o;
    o.boxes = std::move(boxes);
    o.priceChoice1 = QStringLiteral(" 1");
    o.priceChoice2 = QStringLiteral(" 1");
    return o;
}

ArticleRecord Article(const char* code, double stock, const char* category = "VITI") {
    ArticleRecord a;
    a.articleCode = QLatin1String(code);
    a.description = QStringLiteral("Articolo ") + QLatin1String(code);
    a.category = QLatin1String(category);
    a.stockQuantity = stock;
    return a;
}

// Every field a column shows, each with a value of its own.
ArticleRecord Full(const char* code) {
    ArticleRecord a = Article(code, 22.5);
    a.barcode = QStringLiteral("8001234567890");
    a.supplierArticleCode = QStringLiteral("F-") + QLatin1String(code);
    a.alternativeDescription = QStringLiteral("Altra descrizione");
    a.freeField1 = QStringLiteral("LIB1");
    a.freeField2 = QStringLiteral("LIB2");
    a.unitOfMeasure = QStringLiteral("PZ");
    a.vatCode = QStringLiteral("22");
    a.initialQuantity = 13;
    a.loadedQuantity = 4;
    a.loadedValue = 10;
    a.customerReturnQuantity = 16;
    a.customerReturnValue = 17;
    a.unloadedQuantity = 8;
    a.unloadedValue = 30;
    a.supplierReturnQuantity = 20;
    a.supplierReturnValue = 21;
    a.committedQuantity = 23;
    a.orderedQuantity = 24;
    a.availableQuantity = 25;
    a.lastPurchasePrice = 3.125;
    a.minimumStock = 28;
    // Each list n holds 100.5 + n, so a printed price shows which list was read: list 10 gives
    // 110,50 and list 50 gives 150.5.
    for (int n = 0; n <= 50; ++n) a.priceList[std::size_t(n)] = 100 + n + 0.5;
    return a;
}

}  // namespace

// The catalogue keeps box 31 between 25 and 26, so columns print in this order and not in box
// order.
TEST(ParametricColumns, TheScreensOrderAndTheWidths) {
    std::vector<int> order;
    int total = 0;
    for (const ParametricColumn& c : ParametricColumns()) {
        order.push_back(c.box);
        total += c.width;
        // A printed heading is as wide as its column; only a price list's
        // is finished by its choice.
        if (!c.priceChoice) {
            EXPECT_EQ(QString::fromUtf8(c.heading).size(), c.width) << c.caption;
        }
    }
    const std::vector<int> expected = {1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 13, 14, 15, 16, 17,
                                       18, 19, 20, 21, 22, 23, 24, 25, 31, 26, 27, 28, 29, 30};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(total, 400);
}

TEST(ParametricColumns, TheWidthOfTheTickedBoxes) {
    struct Case {
        std::set<int> boxes;
        int width;
    };
    // The widths that can be read off: code 14, description 31, each summed quantity column 14,
    // and last purchase price 11. {1, 31} gives 14 + 11 = 25, and {4, 5} gives two 31-wide
    // descriptions, 62.
    const Case cases[] = {
        {{}, 0}, {kEveryBox, 400}, {{1, 31}, 25}, {{4, 5}, 62}, {{10, 11}, 6}, {{26, 27, 31}, 33},
        {{13, 28, 29, 30}, 56}, {{7, 8, 9}, 33},
    };
    for (const Case& c : cases) EXPECT_EQ(SumSelectedColumnWidths(c.boxes), c.width);
}

TEST(ParametricColumns, ThePriceListAChoiceNames) {
    struct Case {
        const char* text;
        int list;
    };
    // Blank or non-numeric text gives 0, a fraction is rounded (2.5 to 2, 3.5 to 4), and numbers
    // outside 0 to 50 are not clamped except a huge one, which gives 51. The lists only cover 0 to
    // 50, so 51 and -1 name no list.
    const Case cases[] = {
        {" 1", 1}, {" 50", 50}, {"10", 10}, {"", 0}, {"abc", 0}, {" 2.5", 2}, {" 3.5", 4}, {"51", 51}, {"-1", -1},
        {"99999999999999", 51},
    };
    for (const Case& c : cases) EXPECT_EQ(PriceListNumber(QLatin1String(c.text)), c.list) << c.text;
}

// Box 29 takes its list from the first price choice, here list 3. The average purchase price is
// loaded value over loaded quantity: 10 / 3 prints as 3,33, and B2, with nothing loaded, prints
// 0,00. Only stock is totalled: 1234.5 - 2 = 1232,50, placed after 45 blanks (code and
// description) and followed by 25 (the two right columns).
TEST(ParametricListing, HeadingRuleLinesAndTotals) {
    ParametricOptions o = Ticked({1, 4, 22, 26, 29});
    o.priceChoice1 = QStringLiteral(" 3");
    ArticleRecord a = Article("A1", 1234.5);
    a.loadedQuantity = 3;
    a.loadedValue = 10;
    a.priceList[3] = 1234.5;
    ArticleRecord b = Article("B2", -2);
    b.priceList[3] = 0.125;
    const Pages pages = ComposeParametricListing({a, b}, o, SumSelectedColumnWidths(o.boxes), Context());
    // 14 + 31 + 14 + 11 + 14 characters: the rule as wide as the columns.
    const QString rule = Rule(84);
    const QStringList expected = {
        rule,
        QStringLiteral("Data: 13/12/2026        STAMPA MAGAZZINO "),
        QStringLiteral("Rossi S.r.l."),
        rule,
        QStringLiteral("Codice        Descrizione                         Esistenza  Prez.m.a.    Listino 3"),
        QStringLiteral("A1            Articolo A1                          1.234,50       3,33      1.234,50"),
        QStringLiteral("B2            Articolo B2                             -2,00       0,00          0,13"),
        rule,
        Blanks(45) + QStringLiteral("      1.232,50") + Blanks(25),
    };
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(Text(pages[0]), Text(expected));
}

TEST(ParametricListing, TheRuleIsSeventyAtLeast) {
    struct Case {
        std::set<int> boxes;
        int rule;
    };
    // The rule is the larger of 70 and the ticked width: {1, 4, 5} is 14 + 31 + 31 = 76. With one
    // article line the closing rule is at index 6.
    const Case cases[] = {{{}, 70}, {{1}, 70}, {{1, 4, 7, 8}, 70}, {{1, 4, 5}, 76}, {kEveryBox, 400}};
    for (const Case& c : cases) {
        const ParametricOptions o = Ticked(c.boxes);
        const Pages pages = ComposeParametricListing({Article("A1", 1)}, o, SumSelectedColumnWidths(c.boxes), Context());
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].at(0), Rule(c.rule));
        EXPECT_EQ(pages[0].at(3), Rule(c.rule));
        EXPECT_EQ(pages[0].at(6), Rule(c.rule));
    }
    // Nothing ticked: an empty heading, an empty line per article, an empty
    // totals line.
    const Pages pages = ComposeParametricListing({Article("A1", 1), Article("B2", 1)}, Ticked({}), 0, Context());
    EXPECT_EQ(pages[0].mid(4), (QStringList{QString(), QString(), QString(), Rule(70), QString()}));
}

TEST(ParametricListing, ThePriceMaskFollowsTheDecimalsAndTheOtherColumnsKeepTwo) {
    struct Case {
        int decimals;
        const char* price;
    };
    // Only the price column follows the decimals: 0 prints like 2, 3 to 5 print that many, and 6
    // leaves a blank 14-character cell, while the stock 2.125 always prints as 2,13.
    const Case cases[] = {
        {0, "      1.234,57"}, {2, "      1.234,57"}, {3, "     1.234,568"}, {4, "    1.234,5678"},
        {5, "   1.234,56780"}, {6, "              "},
    };
    for (const Case& c : cases) {
        ParametricOptions o = Ticked({22, 30});
        o.priceChoice2 = QStringLiteral(" 7");
        o.priceDecimals = c.decimals;
        ArticleRecord a = Article("A1", 2.125);
        a.priceList[7] = 1234.5678;
        // 28 is the width of the two ticked columns, 14 each.
        const Pages pages = ComposeParametricListing({a}, o, 28, Context());
        EXPECT_EQ(pages[0].at(5), QStringLiteral("          2,13") + QLatin1String(c.price)) << c.decimals;
    }
}

TEST(ParametricListing, AChoiceOfListTenAndOnesOutsideTheLists) {
    struct Case {
        const char* choice;
        QString heading, cell;
    };
    // The heading is four blanks, "Listino" and the first three characters of the choice, so "
    // 123456" shows " 12". Its cell is still blank, because the whole text names list 123456,
    // which does not exist.
    const Case cases[] = {
        {" 10", QStringLiteral("    Listino 10"), QStringLiteral("        110,50")},
        {" 9", QStringLiteral("    Listino 9"), QStringLiteral("        109,50")},
        {"", QStringLiteral("    Listino"), QStringLiteral("        100,50")},
        // No list: the cells are blank and the next column stays in place.
        {"51", QStringLiteral("    Listino51"), Blanks(14)},
        {"-1", QStringLiteral("    Listino-1"), Blanks(14)},
        {" 123456", QStringLiteral("    Listino 12"), Blanks(14)},
    };
    for (const Case& c : cases) {
        ParametricOptions o = Ticked({29, 31});
        o.priceChoice1 = QLatin1String(c.choice);
        const Pages pages = ComposeParametricListing({Full("A1")}, o, 25, Context());
        EXPECT_EQ(pages[0].at(4), QStringLiteral("   Ult.p.a.") + c.heading) << c.choice;
        EXPECT_EQ(pages[0].at(5), QStringLiteral("       3,13") + c.cell) << c.choice;
    }
}

TEST(ParametricListing, ALongerValueIsCutToItsColumn) {
    ArticleRecord a = Article("A1", 123456789012.5);
    a.alternativeDescription = QStringLiteral("Una descrizione alternativa molto lunga");
    a.freeField1 = QStringLiteral("CAMPO-LUNGO-1");
    a.lastPurchasePrice = 1234567.5;
    const Pages pages = ComposeParametricListing({a}, Ticked({5, 8, 22, 31, 1}), 81, Context());
    EXPECT_EQ(pages[0].at(5), QStringLiteral("A1            Una descrizione alternativa molCAMPO-LUNGO123.456.789.011.234.567,5"));
    EXPECT_EQ(pages[0].at(5).size(), 81);
}

TEST(ParametricListing, FiltersStockAndTheArticlesKeptOut) {
    // E5's category is the one the listing keeps out.
    const std::vector<ArticleRecord> articles = {
        Article("A1", 5, "VITI"), Article("B2", 0, "VITI"), Article("C3", -1, "VITI"), Article("D4", 7, "VIT"),
        Article("E5", 9, "**********"), Article("F6", 1, "viti"),
    };
    struct Case {
        const char* what;
        QString category;
        bool onlyInStock;
        QStringList codes;
        QString total;
    };
    // Stock totals: 5 + 0 - 1 + 7 + 1 = 12, only positive stock gives 5 + 7 + 1 = 13, and category
    // VITI in any letters gives 5 + 0 - 1 + 1 = 5. "VIT" and "VI" match only whole categories, so
    // D4 is not included.
    const Case cases[] = {
        {"everything but the kept out", {}, false, {"A1", "B2", "C3", "D4", "F6"}, "         12,00"},
        {"stock above 0 only", {}, true, {"A1", "D4", "F6"}, "         13,00"},
        {"whole category in any letters", QStringLiteral("viti"), false, {"A1", "B2", "C3", "F6"}, "          5,00"},
        {"no partial category", QStringLiteral("VI"), false, {}, "          0,00"},
        {"kept out even when asked for", kOutOfReports, false, {}, "          0,00"},
    };
    for (const Case& c : cases) {
        ParametricOptions o = Ticked({1, 22});
        o.filter.category = c.category;
        o.onlyInStock = c.onlyInStock;
        const Pages pages = ComposeParametricListing(articles, o, 28, Context());
        QStringList codes;
        // Drops the five heading lines and the last two (the rule and the totals), leaving only
        // the article lines.
        for (const QString& line : pages[0].mid(5, pages[0].size() - 7)) codes << line.left(14).trimmed();
        EXPECT_EQ(codes, c.codes) << c.what;
        EXPECT_EQ(pages[0].last(), Blanks(14) + c.total) << c.what;
    }
}

TEST(ParametricListing, TheAveragePricesAndTheTotalsOfTheSummedColumns) {
    ArticleRecord a = Full("A1");
    ArticleRecord b = Full("B2");
    b.loadedQuantity = 0;
    b.unloadedQuantity = 0;
    // Full's averages are 10 / 4 = 2,50 for purchases and 30 / 8 = 3,75 for sales. B2, with no
    // quantities loaded or unloaded, prints 0,00 for both. Only initial stock and minimum stock
    // are totalled (26 and 56); the three price columns, 33 characters, stay blank.
    const Pages pages = ComposeParametricListing({a, b}, Ticked({13, 26, 27, 28, 31}), 61, Context());
    EXPECT_EQ(pages[0].at(4), QStringLiteral("   Esist.iniz.   Ult.p.a.  Prez.m.a.  Prez.m.v.        Scorta"));
    EXPECT_EQ(pages[0].at(5), QStringLiteral("         13,00       3,13       2,50       3,75         28,00"));
    EXPECT_EQ(pages[0].at(6), QStringLiteral("         13,00       3,13       0,00       0,00         28,00"));
    EXPECT_EQ(pages[0].at(8), QStringLiteral("         26,00") + Blanks(33) + QStringLiteral("         56,00"));
}

TEST(ParametricListing, APageBreaksAfterTheLineThatPassesTheCount) {
    std::vector<ArticleRecord> articles;
    for (int i = 0; i < 6; ++i) articles.push_back(Article(QStringLiteral("A%1").arg(i).toLatin1().constData(), 1));
    // Eight lines a page: four article lines fill one, then its rule.
    const Pages pages = ComposeParametricListing(articles, Ticked({1, 22}), 28, Context(8));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 5 + 4 + 1);
    EXPECT_EQ(pages[0].last(), Rule(70));
    EXPECT_EQ(pages[1].mid(0, 5), pages[0].mid(0, 5));
    // The second page carries the last two articles, the rule and a total of all six articles, not
    // only of its own page.
    EXPECT_EQ(pages[1].size(), 5 + 2 + 2);
    EXPECT_EQ(pages[1].last(), Blanks(14) + QStringLiteral("          6,00"));
}

// The sheet uses its own longer captions, and a choice that names no list still appears in a
// heading, as "Listino51".
TEST(ParametricSheet, HeadersOfTheirOwnInTheCataloguesOrder) {
    ParametricOptions o = Ticked(kEveryBox);
    o.priceChoice1 = QStringLiteral(" 3");
    o.priceChoice2 = QStringLiteral("51");
    const QStringList expected = {
        "Codice",        "Codice barre", "Codice forn.", "Descrizione", "Descrizione alternativa 1",
        "Categoria",     "Libero 1",     "Libero 2",     "UM",          "CI",
        "Esist .iniz.",  "Carico",       "Val. carico",  "Reso clienti", "Val.reso cli.",
        "Scarico",       "Val. scarico", "Reso forn.",   "Val.reso for.", "Esistenza",
        "Impegnato",     "Ordinato",     "Disponibilità", "Ult.p.a.",    "Prez.m.a.",
        "Prez.m.v.",     "Scorta",       "Listino 3",    "Listino51",
    };
    EXPECT_EQ(ParametricSheetHeaders(o), expected);
    EXPECT_EQ(ParametricSheetHeaders(Ticked({31, 1})), (QStringList{"Codice", "Ult.p.a."}));
    EXPECT_TRUE(ParametricSheetHeaders(Ticked({})).isEmpty());
}

class ParametricSheetRowsTest : public ::testing::Test {
protected:
    testsupport::TestData data;
};

// The rows come from the archive in code order, so "00123" sorts before "B2", and the kept-out H9
// is skipped. The call returns 0 here.
TEST_F(ParametricSheetRowsTest, EveryColumnReadFromTheArchiveWithItsKind) {
    ArticleRecord a = Full("00123");  // a code of digits is a text
    stockkit::Put("ma", a.articleCode, a);
    ArticleRecord hidden = Full("H9");
    hidden.category = kOutOfReports;
    stockkit::Put("ma", hidden.articleCode, hidden);
    ArticleRecord b = Full("B2");
    b.stockQuantity = 0;
    b.category = QStringLiteral("viti");
    stockkit::Put("ma", b.articleCode, b);

    ParametricOptions o = Ticked(kEveryBox);
    o.priceChoice1 = QStringLiteral(" 50");
    o.priceChoice2 = QStringLiteral("-1");
    std::vector<SheetRow> rows;
    EXPECT_EQ(ParametricSheetRows(o, [&](const SheetRow& r) { rows.push_back(r); }), 0);
    ASSERT_EQ(rows.size(), 2u);  // in code order, the kept-out article left out
    const auto T = [](const QString& t) { return SheetValue::Text(t); };
    const auto N = [](double n) { return SheetValue::Number(n); };
    // The code, though all digits, stays text. List 50 reads 150.5, the averages are 10 / 4 and 30
    // / 8, and choice -1 names no list, so its cell is an empty value.
    const SheetRow expected = {
        T("00123"), T("8001234567890"), T("F-00123"), T("Articolo 00123"), T("Altra descrizione"), T("VITI"),
        T("LIB1"),  T("LIB2"),          T("PZ"),      T("22"),             N(13),                  N(4),
        N(10),      N(16),              N(17),        N(8),                N(30),                  N(20),
        N(21),      N(22.5),            N(23),        N(24),               N(25),                  N(3.125),
        N(2.5),     N(3.75),            N(28),        N(150.5),            SheetValue(),
    };
    ASSERT_EQ(rows[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(int(rows[0][i].kind), int(expected[i].kind)) << i;
        EXPECT_EQ(rows[0][i].text, expected[i].text) << i;
        EXPECT_DOUBLE_EQ(rows[0][i].number, expected[i].number) << i;
    }
    EXPECT_EQ(rows[1][0], T("B2"));

    // The filters of the print: stock above 0, the category in any letters.
    o.onlyInStock = true;
    rows.clear();
    ParametricSheetRows(o, [&](const SheetRow& r) { rows.push_back(r); });
    ASSERT_EQ(rows.size(), 1u);
    o.onlyInStock = false;
    o.filter.category = QStringLiteral("VITI");
    rows.clear();
    ParametricSheetRows(o, [&](const SheetRow& r) { rows.push_back(r); });
    EXPECT_EQ(rows.size(), 2u);

    // The print of the archive reads every field its columns show.
    EXPECT_EQ(BuildParametricListing(Ticked(kEveryBox), 400, Context()),
              ComposeParametricListing({a, hidden, b}, Ticked(kEveryBox), 400, Context()));
}
