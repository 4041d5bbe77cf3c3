// The reports that walk the articles: the inventory's valuations, lines and
// pages; the stock at the end of a day; the articles below minimum stock.

#include "shared/State.h"
#include "tests/warehouse/StockKit.h"
#include "tests/warehouse/reports/ReportKit.h"
#include "warehouse/reports/ArticleReports.h"

#include "shared/Dates.h"
#include "shared/Table.h"

#include <gtest/gtest.h>

#include <QDate>

#include <algorithm>
#include <random>

using namespace wreports;
using namespace reportkit;
using namespace stockkit;

namespace {

// A rule of 65 copies of one character: the first and fourth lines of a below-minimum page, and
// the line above its total.
const QString kRule65 = QString(65, QChar(0x00AF));

// Builds an article with only code, description ("Articolo " plus the code), category, stock and
// last price set. Every other field keeps its default, so filters on the other fields see it as
// empty.
ArticleRecord Stocked(const char* code, double stock, double lastPrice, const char* category = "CAT") {
    ArticleRecord a;
    a.articleCode = QLatin1String(code);
    a.description = QStringLiteral("Articolo ") + QLatin1String(code);
    a.category = QLatin1String(category);
    a.stockQuantity = stock;
    a.lastPurchasePrice = lastPrice;
    return a;
}

// The column where `word` ends in `heading`, from 1.
int EndOf(const QString& heading, const QString& word) { return int(heading.indexOf(word) + word.size()); }
// The column where the number that ends at or before `limit` ends.
bool NumberEndsAt(const QString& line, int column) {
    // The column is counted from 1, so at(column - 1) is that column's character and at(column) is
    // the next one. A number ends there when its last digit sits in the column and a space or the
    // end of the line follows. For example, EndOf("ab Valore x", "Valore") is 3 + 6 = 9, the
    // column of the final "e".
    return line.size() >= column && line.at(column - 1).isDigit() &&
           (line.size() == column || line.at(column) == QLatin1Char(' '));
}

// The stock of each article as its own walk along the article index counts
// it: the first movement bearing its code, then the next ones while the code
// is the same in any case.
StockCounts CountedArticleByArticle(const QString& dateKey) {
    StockCounts out;
    Table<ArticleRecord> ma("ma");
    Table<StockMovementRecord> mm("mm");
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // gives back a value.
    EXPECT_EQ(ma.open(), 0);
    EXPECT_EQ(mm.open(), 0);
    // CountsAtDate takes byte arrays, so the day's key is converted once here rather than for each
    // movement.
    const QByteArray lastDate = dateKey.toUtf8();
    ArticleRecord a;
    for (qint16 st = ma.first(a); st == vmx::Ok; st = ma.next(a)) {
        StockAtDate s;
        StockMovementRecord m;
        // The inner walk starts at the first movement that the index passed as 4 finds for the
        // code. It stops at the first movement whose code differs once both are upper-cased, so
        // movements stored under another case of the same code are counted too.
        for (qint16 r = mm.find(a.articleCode, m, 4); r == vmx::Ok && m.articleCode.toUpper() == a.articleCode.toUpper();
             r = mm.next(m, static_cast<QString*>(nullptr), 4))
            if (CountsAtDate(m.movementDate.toUtf8(), lastDate)) CountMovementType(m.movementType.toUtf8(), m.quantity, s);
        // Every article gets an entry, including one with no counted movement, which keeps a
        // default-built StockAtDate.
        out[a.articleCode.toStdString()] = s;
    }
    return out;
}

// Random movements of a year, made as the case says, the same sums and the
// same lines from the one pass as from the walk article by article.
TEST(StockAtDateOnePass, SameSumsAndLinesAsTheWalkOfEachArticle) {
    // Each case changes only how the random archive is built. The comparison below is the same for
    // all of them.
    struct Case {
        const char* what;
        unsigned seed;
        int articles, movements;
        bool datesInOrder;    // day after day, as a shop enters them
        bool keysShuffled;    // movement numbers not in the order of adding
        const char* date;     // the report's day
    };
    const Case cases[] = {
        {"a shop's days, scattered articles", 1, 40, 600, true, false, "30/06/2024"},
        {"dates in any order", 2, 25, 500, false, false, "15/03/2024"},
        {"numbers not in the order of adding", 3, 30, 400, false, true, "31/12/2024"},
        {"the first day only", 4, 10, 300, true, true, "01/01/2024"},
        {"a day before every movement", 5, 10, 100, true, false, "01/01/2023"},
    };
    // By the later kind test, "ca" counts as loaded, "sc" and "sg" as unloaded, "rc" as customer
    // returns, "rf" as supplier returns and "cp" in no column.
    const char* types[] = {"ca", "sc", "sg", "rc", "rf", "cp", "tc"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each case gets its own instance.
        testsupport::TestData data;
        std::mt19937 random(c.seed);
        // Draws 0 to n - 1 from a generator seeded by the case, so a failing case rebuilds the
        // same archive on every run.
        const auto pick = [&](int n) { return int(random() % unsigned(n)); };
        {
            // The tables live only in this block, so they are gone before the walk and the report
            // below open their own.
            Table<ArticleRecord> ma("ma");
            Table<StockMovementRecord> mm("mm");
            ASSERT_EQ(ma.open(), 0);
            ASSERT_EQ(mm.open(), 0);
            vmx::Operation op;
            for (int i = 0; i < c.articles; ++i) {
                ArticleRecord a;
                // Seven shares no factor with 40, 25, 30 or 10, so i * 7 % articles reaches each
                // number once, and the articles are added out of code order. With 10 articles the
                // codes come as A000, A007, A004, A001 and so on.
                a.articleCode = QStringLiteral("A%1").arg(i * 7 % c.articles, 3, 10, QLatin1Char('0'));
                // Every fourth article, from i = 0, is in "ALTRA" and the rest in "CAT". The "cat"
                // filter below therefore drops a quarter of them.
                a.category = i % 4 ? QStringLiteral("CAT") : QStringLiteral("ALTRA");
                // Initial quantities run from 0.0 to 9.9 in tenths.
                a.initialQuantity = pick(100) / 10.0;
                ASSERT_EQ(ma.put(a.articleCode, a, vmx::Add), 0);
            }
            std::vector<int> numbers(std::size_t(c.movements));
            for (int i = 0; i < c.movements; ++i) numbers[std::size_t(i)] = i + 1;
            if (c.keysShuffled) std::shuffle(numbers.begin(), numbers.end(), random);
            for (int i = 0; i < c.movements; ++i) {
                // In order, the day grows with i. With 600 movements, movement 300 falls on day
                // 300 * 365 / 600 = 182. Otherwise any day of the year is drawn.
                const int day = c.datesInOrder ? i * 365 / c.movements : pick(365);
                // A few movements name no article of the archive.
                const int article = pick(c.articles + 2);
                // Quantities run from 0.10 to 10.09, never 0. The date counts days from the year's
                // first day in the yyyyMMdd form.
                const StockMovementRecord m =
                    Movement(types[pick(7)], QStringLiteral("A%1").arg(article, 3, 10, QLatin1Char('0')),
                             pick(1000) / 100.0 + 0.1, 0,
                             QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")).toLatin1().constData());
                // The key is the movement number padded to eight digits. When shuffled, the key
                // order no longer follows the dates or the order of adding.
                ASSERT_EQ(mm.put(QStringLiteral("%1").arg(numbers[std::size_t(i)], 8, 10, QLatin1Char('0')), m, vmx::Add), 0);
            }
            // The puts are made under this operation, and a non-zero status from any of them or
            // from the commit stops the case.
            ASSERT_EQ(op.commit(), 0);
        }
        // Turns the report's day into the key form that CountsAtDate compares with each movement's
        // date.
        const QString dateKey = DateToKey(QLatin1String(c.date));
        const StockCounts walked = CountedArticleByArticle(dateKey);
        qint16 status = -1;
        const StockCounts counted = CountStockAtDate(dateKey, &status);
        EXPECT_EQ(status, 0);
        // Every sum the same double; articles without movements count none.
        for (const auto& [code, w] : walked) {
            // Only codes that the walk found are checked. Entries that the one pass may hold for
            // codes with no article go unchecked.
            const auto it = counted.find(code);
            const StockAtDate s = it == counted.end() ? StockAtDate{} : it->second;
            EXPECT_EQ(s.loaded, w.loaded) << code;
            EXPECT_EQ(s.unloaded, w.unloaded) << code;
            EXPECT_EQ(s.customerReturns, w.customerReturns) << code;
            EXPECT_EQ(s.supplierReturns, w.supplierReturns) << code;
        }
        // The report's lines: those of the article walk composed the same way.
        for (const ArticleFilter& filter : {ArticleFilter{}, ArticleFilter{QStringLiteral("cat"), {}, {}}}) {
            // The expected pages come from feeding the report object by hand, article by article.
            // Its filter and page break then match what BuildStockAtDate does internally.
            StockAtDateReport expected(QLatin1String(c.date), filter, Context(20));
            for (const auto& [code, a] : Articles()) {
                if (!expected.passes(a)) continue;
                // at() cannot miss here, because Articles() and the walk read the same article
                // table.
                StockAtDate s = walked.at(code.toStdString());
                // The walk counts only movements, so the opening quantity is taken from the
                // article as the report does.
                s.initial = a.initialQuantity;
                expected.add(a, s);
            }
            const Pages pages = BuildStockAtDate(QLatin1String(c.date), filter, Context(20));
            const Pages wanted = expected.finish();
            ASSERT_EQ(pages.size(), wanted.size());
            for (qsizetype p = 0; p < pages.size(); ++p) EXPECT_EQ(Text(pages[p]), Text(wanted[p])) << "page " << p;
        }
    }
}

}  // namespace

TEST(InventoryValue, EachValuationAndItsZeroDivisor) {
    struct Case {
        const char* what;
        InventoryValuation v;
        double stock, lastPrice, loadedQ, loadedV, unloadedQ, unloadedV, initialQ, initialV;
        double value, unit;
    };
    // Worked cases follow. Last price: 4 * 2.5 = 10. Average purchase: 5 * (10 / 4) = 12.5.
    // Average sale: 2 * (30 / 4) = 15. Weighted: (150 + 50) / (10 + 10) = 10 a unit, times 3 gives
    // 30. A zero quantity divisor yields 0, not the last price.
    const Case cases[] = {
        {"last price", InventoryValuation::LastPurchasePrice, 4, 2.5, 0, 0, 0, 0, 0, 0, 10, 0},
        {"negative last price counts as 0", InventoryValuation::LastPurchasePrice, 4, -2.5, 0, 0, 0, 0, 0, 0, 0, 0},
        {"negative stock", InventoryValuation::LastPurchasePrice, -2, 3, 0, 0, 0, 0, 0, 0, -6, 0},
        {"average purchase", InventoryValuation::AveragePurchasePrice, 5, 0, 4, 10, 0, 0, 0, 0, 12.5, 0},
        {"never loaded", InventoryValuation::AveragePurchasePrice, 5, 9, 0, 10, 0, 0, 0, 0, 0, 0},
        {"average sale", InventoryValuation::AverageSalePrice, 2, 0, 0, 0, 4, 30, 0, 0, 15, 0},
        {"never unloaded", InventoryValuation::AverageSalePrice, 2, 9, 0, 0, 0, 30, 0, 0, 0, 0},
        {"weighted", InventoryValuation::WeightedAverageCost, 3, 0, 10, 150, 0, 0, 10, 50, 30, 10},
        {"weighted without quantities", InventoryValuation::WeightedAverageCost, 3, 0, 0, 150, 0, 0, 0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        ArticleRecord a;
        a.stockQuantity = c.stock;
        a.lastPurchasePrice = c.lastPrice;
        a.loadedQuantity = c.loadedQ;
        a.loadedValue = c.loadedV;
        a.unloadedQuantity = c.unloadedQ;
        a.unloadedValue = c.unloadedV;
        a.initialQuantity = c.initialQ;
        a.initialValue = c.initialV;
        // Starts at -1, so the expected 0 for the other valuations proves the unit is written, not
        // left alone.
        double unit = -1;
        EXPECT_DOUBLE_EQ(InventoryValue(a, c.v, &unit), c.value) << c.what;
        EXPECT_DOUBLE_EQ(unit, c.unit) << c.what;
    }
}

TEST(Inventory, DefaultsListStockedArticlesOfReportsInCodeOrder) {
    // B2 with no stock and D4 with negative stock are left out. C3 is dropped despite its stock
    // because of its category. E5 is worth 2 * 0.25 = 0.50, and the totals are 5 + 2 = 7 and 10 +
    // 0.50.
    const std::vector<ArticleRecord> articles = {
        Stocked("A1", 5, 2), Stocked("B2", 0, 3), Stocked("C3", 1234.5, 1000, "**********"), Stocked("D4", -1, 2),
        Stocked("E5", 2, 0.25)};
    const Pages pages = ComposeInventory(articles, InventoryOptions{}, Context());
    const QString columns =
        QStringLiteral("Codice        Descrizione                          Esistenza           Valore (ult. prezzo acq.)");
    const QStringList expected = {
        kRule95,
        QStringLiteral("Data: 13/12/2026        INVENTARIO DI MAGAZZINO "),
        QStringLiteral("Rossi S.r.l."),
        kRule95,
        columns,
        QStringLiteral("A1            Articolo A1                               5,00            10,00"),
        QStringLiteral("E5            Articolo E5                               2,00             0,50"),
        kRule95,
        QStringLiteral("                                                        7,00            10,50"),
    };
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(Text(pages[0]), Text(expected));
}

TEST(Inventory, NumbersEndUnderTheirHeadingWordsForEveryValuation) {
    // A single article makes index 4 the column heading, 5 the article line, 6 the rule and 7 the
    // totals.
    const std::vector<ArticleRecord> articles = {Stocked("A1", 1234.5, 2)};
    for (InventoryValuation v : {InventoryValuation::LastPurchasePrice, InventoryValuation::AveragePurchasePrice,
                                 InventoryValuation::AverageSalePrice, InventoryValuation::WeightedAverageCost}) {
        InventoryOptions o;
        o.valuation = v;
        const QStringList page = ComposeInventory(articles, o, Context()).at(0);
        const QString heading = page.at(4), line = page.at(5), totals = page.at(7);
        // Quantities and values are right-aligned, ending in the column of their heading word's
        // last letter, for every valuation.
        EXPECT_TRUE(NumberEndsAt(line, EndOf(heading, QStringLiteral("Esistenza")))) << line.toStdString();
        EXPECT_TRUE(NumberEndsAt(totals, EndOf(heading, QStringLiteral("Esistenza")))) << totals.toStdString();
        // The value's own word: "Valore" (ending the weighted heading, or
        // before its parenthesis).
        const int valueEnd = EndOf(heading, QStringLiteral("Valore"));
        EXPECT_TRUE(NumberEndsAt(line, valueEnd)) << line.toStdString();
        EXPECT_TRUE(NumberEndsAt(totals, valueEnd)) << totals.toStdString();
        // Only the weighted valuation adds a unit-value column and a suffix to the title.
        if (v == InventoryValuation::WeightedAverageCost) {
            EXPECT_TRUE(NumberEndsAt(line, EndOf(heading, QStringLiteral("Val.unit.")))) << line.toStdString();
            EXPECT_EQ(page.at(1), QStringLiteral("Data: 13/12/2026        INVENTARIO DI MAGAZZINO (al costo medio ponderato)"));
        }
    }
}

TEST(Inventory, FiltersCompareWholeTextsIgnoringCase) {
    std::vector<ArticleRecord> articles = {Stocked("A1", 1, 1, "VITI"), Stocked("A2", 1, 1, "BULLONI")};
    articles[0].freeField1 = QStringLiteral("ROSSO");
    struct Case {
        ArticleFilter filter;
        QStringList codes;
    };
    // A filter matches only the whole text, ignoring case. "viti" finds VITI, but "viti " with a
    // space and the prefix "vit" find nothing. An empty filter lists both articles.
    const Case cases[] = {
        {{QStringLiteral("viti"), {}, {}}, {QStringLiteral("A1")}},
        {{QStringLiteral("viti "), {}, {}}, {}},
        {{QStringLiteral("vit"), {}, {}}, {}},
        {{{}, QStringLiteral("rosso"), {}}, {QStringLiteral("A1")}},
        {{{}, {}, QStringLiteral("x")}, {}},
        {{}, {QStringLiteral("A1"), QStringLiteral("A2")}},
    };
    for (const Case& c : cases) {
        InventoryOptions o;
        o.filter = c.filter;
        const QStringList page = ComposeInventory(articles, o, Context()).at(0);
        QStringList codes;
        // Article lines lie between the column heading at index 5 and the last two lines (rule and
        // totals). With nothing listed the page has 7 lines and the loop reads none. The code is
        // the first 14 characters, trimmed.
        for (qsizetype i = 5; i < page.size() - 2; ++i) codes << page.at(i).left(14).trimmed();
        EXPECT_EQ(codes, c.codes) << c.filter.category.toStdString() << "|" << c.filter.freeField1.toStdString();
    }
}

TEST(Inventory, TotalsAreTheSumsOfUnroundedValues) {
    // Each 0.333 prints as 0,33, but the total is printed from 0.999 and reads 1,00, not 0,99.
    const std::vector<ArticleRecord> articles = {Stocked("A1", 1, 0.333), Stocked("A2", 1, 0.333), Stocked("A3", 1, 0.333)};
    const QStringList page = ComposeInventory(articles, InventoryOptions{}, Context()).at(0);
    EXPECT_TRUE(page.at(5).endsWith(QStringLiteral("0,33")));
    EXPECT_TRUE(page.last().endsWith(QStringLiteral("1,00"))) << page.last().toStdString();
}

TEST(Inventory, NothingListedStillPrintsHeadingRuleAndZeroTotals) {
    // An article with no stock is not listed, leaving the five heading lines, the rule and the
    // totals.
    const Pages pages = ComposeInventory({Stocked("A1", 0, 1)}, InventoryOptions{}, Context());
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].size(), 7);
    EXPECT_EQ(pages[0].at(5), kRule95);
    // Both zeros are right-aligned like the totals of a filled page: the first ends in column 60,
    // the second in column 77.
    EXPECT_EQ(pages[0].at(6), QString(56, QLatin1Char(' ')) + QStringLiteral("0,00") + QString(13, QLatin1Char(' ')) +
                                  QStringLiteral("0,00"));
}

TEST(Inventory, PagesHoldLinesPerPageLessFourAndTheLastLineIsNotTested) {
    // 60 lines a page: 56 article lines, then the rule.
    std::vector<ArticleRecord> articles;
    // Fifty-nine articles: one page of 56 lines, then three more on the next page.
    for (int i = 0; i < 56 + 3; ++i) articles.push_back(Stocked(QString::asprintf("A%03d", i).toLatin1(), 1, 1));
    Pages pages = ComposeInventory(articles, InventoryOptions{}, Context(60));
    ASSERT_EQ(pages.size(), 2);
    // The first page ends with a rule and no totals. The second repeats the five heading lines,
    // then three articles, the rule and the totals.
    EXPECT_EQ(pages[0].size(), 5 + 56 + 1);
    EXPECT_EQ(pages[0].last(), kRule95);
    EXPECT_EQ(pages[1].mid(0, 5), pages[0].mid(0, 5));
    EXPECT_EQ(pages[1].size(), 5 + 3 + 2);
    // Exactly 56: the last line goes without the test, so no page holds only
    // the heading and the totals.
    articles.resize(56);
    pages = ComposeInventory(articles, InventoryOptions{}, Context(60));
    ASSERT_EQ(pages.size(), 1);
    // With exactly 56 articles, the rule and the totals follow on the same page, giving 63 lines
    // on a 60-line page.
    EXPECT_EQ(pages[0].size(), 5 + 56 + 2);
}

TEST(BelowMinimum, MissingQuantities) {
    struct Case {
        const char* what;
        double minimum, available, missing;
    };
    const Case cases[] = {
        {"minimum 0 never missing", 0, -50, 0}, {"equal", 10, 10, 0},        {"one below", 10, 9, 1},
        {"negative availability in full", 10, -5, 15}, {"above", 10, 11, 0},
    };
    for (const Case& c : cases) {
        ArticleRecord a;
        a.minimumStock = c.minimum;
        a.availableQuantity = c.available;
        EXPECT_DOUBLE_EQ(MissingToMinimum(a), c.missing) << c.what;
    }
}

TEST(BelowMinimum, PageLinesAndTotal) {
    std::vector<ArticleRecord> articles(4);
    const double minimum[] = {10, 10, 5, 3}, available[] = {9, 10, -5, 1}, stock[] = {2, 2, 0, 1};
    const char* codes[] = {"A1", "A2", "B1", "C1"};
    for (int i = 0; i < 4; ++i) {
        articles[std::size_t(i)].articleCode = QLatin1String(codes[i]);
        articles[std::size_t(i)].description = QStringLiteral("Art ") + QLatin1String(codes[i]);
        articles[std::size_t(i)].minimumStock = minimum[i];
        articles[std::size_t(i)].availableQuantity = available[i];
        articles[std::size_t(i)].stockQuantity = stock[i];
    }
    articles[3].category = kOutOfReports;  // listed like any other
    // A2 has exactly its minimum and is left out. The others miss 1, 5 - (-5) = 10 and 3 - 1 = 2,
    // for a total of 13. The stock plays no part in these lines.
    const Pages pages = ComposeBelowMinimum(articles, {}, Context());
    const QStringList expected = {
        kRule65,
        QStringLiteral("Data: 13/12/2026        ARTICOLI FUORI SCORTA  Magazzino: "),
        QStringLiteral("Rossi S.r.l."),
        kRule65,
        QStringLiteral("Codice        Descrizione                          Quantità"),
        QStringLiteral("A1            Art A1                                   1,00"),
        QStringLiteral("B1            Art B1                                  10,00"),
        QStringLiteral("C1            Art C1                                   2,00"),
        kRule65,
        QStringLiteral("Totale: 13,00"),
    };
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(Text(pages[0]), Text(expected));
}

TEST(BelowMinimum, APageTakesLinesUntilTheCounterPassesAndTheClosingHasNoTest) {
    // Availability stays at its default, so with a minimum of 1 each of the six articles misses 1,
    // and the total is 6.
    std::vector<ArticleRecord> articles(6);
    for (int i = 0; i < 6; ++i) {
        articles[std::size_t(i)].articleCode = QStringLiteral("A%1").arg(i);
        articles[std::size_t(i)].minimumStock = 1;
    }
    // Eight lines a page: the counter passes 8 after four article lines.
    const Pages pages = ComposeBelowMinimum(articles, {}, Context(8));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 5 + 4 + 1);
    EXPECT_EQ(pages[0].last(), kRule65);
    // The second page holds the heading, the last two articles, and the rule and total added
    // without a page test.
    EXPECT_EQ(pages[1].size(), 5 + 2 + 2);
    EXPECT_EQ(pages[1].last(), QStringLiteral("Totale: 6,00"));
}

class StockAtDateTest : public ::testing::Test {
protected:
    // A member, so each test in the fixture gets its own instance for its whole run.
    testsupport::TestData data;
};

TEST_F(StockAtDateTest, MovementsUpToTheDayByKindWithTheirTotals) {
    PutArticle(QStringLiteral("A1"), 10);
    PutArticle(QStringLiteral("B2"), 4);
    PutArticle(QStringLiteral("C3"), 0);
    PutMovement(QStringLiteral("00000001"), Movement("ca", QStringLiteral("A1"), 5, 0, "20240315"));
    PutMovement(QStringLiteral("00000002"), Movement("sc", QStringLiteral("A1"), 2, 0, "20240315"));
    PutMovement(QStringLiteral("00000003"), Movement("sg", QStringLiteral("A1"), 1, 0, "20240301"));
    PutMovement(QStringLiteral("00000004"), Movement("rc", QStringLiteral("A1"), 3, 0, "20240110"));
    PutMovement(QStringLiteral("00000005"), Movement("rf", QStringLiteral("A1"), 4, 0, "20240110"));
    PutMovement(QStringLiteral("00000006"), Movement("ca", QStringLiteral("A1"), 100, 0, "20240316"));  // the day after
    PutMovement(QStringLiteral("00000007"), Movement("cp", QStringLiteral("A1"), 7, 0, "20240101"));   // no kind
    PutMovement(QStringLiteral("00000008"), Movement("sc", QStringLiteral("C3"), 6, 0, "20240201"));
    qint16 status = -1;
    std::vector<std::pair<int, int>> steps;
    const Pages pages = BuildStockAtDate(QStringLiteral("15/03/2024"), {}, Context(), [&](int m, int v) {
        steps.emplace_back(m, v);
    }, &status);
    EXPECT_EQ(status, 0);
    // A1 has 10 opening, + 5 loaded, + 3 customer returns, - (2 + 1) unloaded, - 4 supplier
    // returns, giving 11. C3 has 0 - 6 = -6. B2 has no movement and keeps its opening 4. The
    // totals add the columns: 14, 5, 3, 9, 4, 9.
    const QStringList expected = {
        kRule95,
        QStringLiteral("Data: 13/12/2026          MAGAZZINO AL 15/03/2024"),
        QStringLiteral("Rossi S.r.l."),
        kRule95,
        QStringLiteral("Codice              Es.iniz.       Carico   Reso clien.      Scarico   Reso forn.     Esistenza"),
        QStringLiteral("A1                    10,00          5,00         3,00          3,00         4,00         11,00"),
        QStringLiteral("B2                     4,00          0,00         0,00          0,00         0,00          4,00"),
        QStringLiteral("C3                     0,00          0,00         0,00          6,00         0,00         -6,00"),
        kRule95,
        QStringLiteral("                      14,00          5,00         3,00          9,00         4,00          9,00"),
    };
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(Text(pages[0]), Text(expected));
    // Every line from the column heading down is 95 characters wide; the title and company lines
    // above it are not checked.
    for (const QString& l : pages[0].mid(4)) EXPECT_EQ(l.size(), 95) << l.toStdString();
    // The maximum is the count and 2; one step per article read.
    const std::vector<std::pair<int, int>> wantSteps = {{5, 0}, {5, 1}, {5, 2}, {5, 3}};
    EXPECT_EQ(steps, wantSteps);
}

TEST_F(StockAtDateTest, FiltersAndEveryLineTestedForThePage) {
    for (int i = 0; i < 4; ++i) PutArticle(QStringLiteral("A%1").arg(i), 1);
    // PutArticle hands back the stored record, so changing it takes the second Put to rewrite Z9
    // in "ALTRA", out of the "cat" filter.
    ArticleRecord other = PutArticle(QStringLiteral("Z9"), 1);
    other.category = QStringLiteral("ALTRA");
    Put("ma", other.articleCode, other);
    // Eight lines a page: four articles fill it, and the last one breaks it
    // too, so the totals stand on a page of their own.
    const Pages pages = BuildStockAtDate(QStringLiteral("31/12/2024"), {QStringLiteral("cat"), {}, {}}, Context(8));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 5 + 4 + 1);
    // The second page holds only the five heading lines, the rule and the totals. Its totals end
    // in 4,00: the four listed articles at 1 each.
    EXPECT_EQ(pages[1].size(), 5 + 2);
    EXPECT_TRUE(pages[1].last().endsWith(QStringLiteral("4,00")));
}
