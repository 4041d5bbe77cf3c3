// Row entry of a document: articles by code, barcode or supplier code, list
// prices, the party's discounts, the promotion, the note row of a second
// description, the default quantity and the stock warnings by type.

#include "documents/issue/DocumentWorkspace.h"
#include "tests/documents/issue/DocumentKit.h"

#include <gtest/gtest.h>

using namespace documents;
using namespace documenttest;

namespace {

// Each test gets fresh test data with the document VAT codes already put, so the rows' VAT codes
// resolve.
class DocumentRows : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        PutDocumentVatCodes();
    }
    std::unique_ptr<testsupport::TestData> data;
};

// The same article is found by its code, its barcode and its supplier code. In every case the row
// takes the article's own code VITE10, its VAT 10, and the 2.5 price of list 1, the party's list.
TEST_F(DocumentRows, ArticleFoundByEachIndexTakesItsOwnCode) {
    ArticleRecord a = Article(QStringLiteral("VITE10"));
    a.barcode = QStringLiteral("8001234567890");
    a.supplierArticleCode = QStringLiteral("FOR-77");
    a.vatCode = QStringLiteral("10");
    a.priceList[1] = 2.5;
    PutArticle(a);
    const struct {
        ArticleSearch search;
        QString typed;
    } cases[] = {{ArticleSearch::Code, QStringLiteral("VITE10")},
                 {ArticleSearch::Barcode, QStringLiteral("8001234567890")},
                 {ArticleSearch::SupplierCode, QStringLiteral("FOR-77")}};
    for (const auto& c : cases) {
        DocumentWorkspace w = Workspace(DocumentKind::Invoice);
        w.SetParty(QStringLiteral("00101"), Party(QStringLiteral("ROSSI"), 1));
        const ArticleEntry e = w.EnterArticle(3, c.typed, c.search, QString());
        ASSERT_TRUE(e.found) << qPrintable(c.typed);
        EXPECT_EQ(w.rows[3].code, QStringLiteral("VITE10"));
        EXPECT_EQ(w.rows[3].description, QStringLiteral("Articolo VITE10"));
        EXPECT_EQ(w.rows[3].vatCode, QStringLiteral("10"));
        EXPECT_DOUBLE_EQ(w.rows[3].price, 2.5);
    }
}

// An unknown code reports not found and leaves the row's code and quantity as they were.
TEST_F(DocumentRows, UnknownCodeLeavesTheRowAsItWas) {
    DocumentWorkspace w = Workspace(DocumentKind::Invoice);
    w.rows[1].code = QStringLiteral("OLD");
    w.rows[1].quantity = 2;
    const ArticleEntry e = w.EnterArticle(1, QStringLiteral("NESSUNO"), ArticleSearch::Code, QString());
    EXPECT_FALSE(e.found);
    EXPECT_EQ(w.rows[1].code, QStringLiteral("OLD"));
    EXPECT_EQ(w.rows[1].quantity, 2);
    // A barcode typed with the code search is no code.
    ArticleRecord a = Article(QStringLiteral("B1"));
    a.barcode = QStringLiteral("123");
    PutArticle(a);
    EXPECT_FALSE(w.EnterArticle(1, QStringLiteral("123"), ArticleSearch::Code, QString()).found);
}

// Party list 3 overwrites the row's price with 12.5 whatever was there before. List 4 has no price
// on the article, so 7 stays, and list 0 leaves 9. ListPrice gives nothing for list 0 or list 51.
TEST_F(DocumentRows, ListPriceOfThePartysList) {
    ArticleRecord a = Article(QStringLiteral("A1"));
    a.priceList[3] = 12.5;
    PutArticle(a);
    const struct {
        qint16 list;
        double before;
        double price;
    } cases[] = {{3, 0, 12.5}, {4, 7, 7}, {0, 9, 9}, {3, 1, 12.5}};
    for (const auto& c : cases) {
        DocumentWorkspace w = Workspace(DocumentKind::Ddt);
        w.SetParty(QStringLiteral("00101"), Party(QStringLiteral("ROSSI"), c.list));
        w.rows[1].price = c.before;
        w.EnterArticle(1, QStringLiteral("A1"), ArticleSearch::Code, QString());
        EXPECT_DOUBLE_EQ(w.rows[1].price, c.price) << "list " << c.list;
    }
    EXPECT_FALSE(ListPrice(a, 0)) << "list 0 gives no price";
    EXPECT_FALSE(ListPrice(a, 51));
}

// The third Party argument switches between automatic and manual discounts. At 1 the row copies
// the party's -10, 0 and +5. At 0 the typed -3 stays and discount 3 remains 0. PercentageText
// prints negatives with "-", positives with "+" and zero as empty.
TEST_F(DocumentRows, PartyDiscountsOnlyWhenAutomatic) {
    PutArticle(Article(QStringLiteral("A1")));
    DocumentWorkspace w = Workspace(DocumentKind::Invoice);
    w.SetParty(QStringLiteral("00101"), Party(QStringLiteral("ROSSI"), 0, 1, -10, 0, 5));
    w.EnterArticle(1, QStringLiteral("A1"), ArticleSearch::Code, QString());
    EXPECT_EQ(w.rows[1].discount1, -10);
    EXPECT_EQ(w.rows[1].discount2, 0);
    EXPECT_EQ(w.rows[1].discount3, 5);
    EXPECT_EQ(PercentageText(w.rows[1].discount1), QStringLiteral("-10"));
    EXPECT_EQ(PercentageText(w.rows[1].discount2), QString());
    EXPECT_EQ(PercentageText(w.rows[1].discount3), QStringLiteral("+5"));

    DocumentWorkspace manual = Workspace(DocumentKind::Invoice);
    manual.SetParty(QStringLiteral("00101"), Party(QStringLiteral("ROSSI"), 0, 0, -10, 0, 5));
    manual.rows[1].discount1 = -3;
    manual.EnterArticle(1, QStringLiteral("A1"), ArticleSearch::Code, QString());
    EXPECT_EQ(manual.rows[1].discount1, -3);
    EXPECT_EQ(manual.rows[1].discount3, 0);
}

// With no party, the discounts are reset to zero and the price is 0, even though list 1 holds 4,
// because no list is known.
TEST_F(DocumentRows, WithoutPartyNoDiscountAndNoPrice) {
    ArticleRecord a = Article(QStringLiteral("A1"));
    a.priceList[1] = 4;
    PutArticle(a);
    DocumentWorkspace w = Workspace(DocumentKind::Invoice);
    w.rows[1].discount1 = -7;
    w.EnterArticle(1, QStringLiteral("A1"), ArticleSearch::Code, QString());
    EXPECT_EQ(w.rows[1].discount1, 0) << "no party: automatic, all zero";
    EXPECT_DOUBLE_EQ(w.rows[1].price, 0);
}

// Mode 1 keeps a nonzero current discount and otherwise applies minus the promotion. Mode 2 takes
// the deeper cut: -20 beats -10, and both -5 and +5 give -10. Mode 3 adds to a nonzero current
// value, so -5 becomes -15 and -95 would become -105 but is capped at -99, while 0 stays 0. Both
// ends of the period count, and dates outside it give 0. Half discounts round to even: 12.5 gives
// -12 and 13.5 gives -14.
TEST(Promotion, ModesAndPeriodEdges) {
    SalesOfferRecord p;
    p.promotionStart = QStringLiteral("20240301");
    p.promotionEnd = QStringLiteral("20240331");
    const struct {
        qint16 mode;
        qint16 current;
        double discount;
        const char* date;
        qint16 expected;
    } cases[] = {
        {1, -5, 10, "20240315", -5},   {1, 0, 10, "20240315", -10},  {2, -5, 10, "20240315", -10},
        {2, -20, 10, "20240315", -20}, {2, 0, 10, "20240315", -10},  {2, 5, 10, "20240315", -10},
        {3, -5, 10, "20240315", -15},  {3, -95, 10, "20240315", -99}, {3, 0, 10, "20240315", 0},
        {1, 0, 10, "20240301", -10},   {1, 0, 10, "20240331", -10},  {1, 0, 10, "20240229", 0},
        {1, 0, 10, "20240401", 0},     {1, 0, 0, "20240315", 0},     {1, 0, 12.5, "20240315", -12},
        {1, 0, 13.5, "20240315", -14},
    };
    for (const auto& c : cases) {
        p.combineMode = c.mode;
        EXPECT_EQ(PromotionPercentage(c.current, c.discount, p, QString::fromLatin1(c.date)), c.expected)
            << "mode " << c.mode << " from " << c.current << " on " << c.date;
    }
    // Empty start and end dates match no date, so the promotion gives 0.
    SalesOfferRecord never;
    never.combineMode = 1;
    EXPECT_EQ(PromotionPercentage(0, 10, never, QStringLiteral("20240315")), 0) << "empty dates apply to nothing";
}

// The promotion takes 10 % with mode 1, the party's automatic discount 2 is -5, and the quantity
// defaults to 1. Entering A1 on a fresh row yields 100 × 0.90 × 0.95 = 85.5 for both the row and
// the goods total.
TEST_F(DocumentRows, PromotionDiscountsAndDefaultQuantityOnlyForANewOrConfirmedCode) {
    ArticleRecord a = Article(QStringLiteral("A1"));
    a.promotionDiscount = 10;
    a.priceList[1] = 100;
    PutArticle(a);
    PutArticle(Article(QStringLiteral("B2")));
    DocumentWorkspace w = Workspace(DocumentKind::Invoice);
    w.promotion.promotionStart = QStringLiteral("20240301");
    w.promotion.promotionEnd = QStringLiteral("20240331");
    w.promotion.combineMode = 1;
    w.settings.autoQuantityOne = true;
    w.SetParty(QStringLiteral("00101"), Party(QStringLiteral("ROSSI"), 1, 1, 0, -5, 0));

    ArticleEntry e = w.EnterArticle(1, QStringLiteral("A1"), ArticleSearch::Code, QString());
    EXPECT_TRUE(e.rulesApplied);
    EXPECT_EQ(w.rows[1].discount1, -10);
    EXPECT_EQ(w.rows[1].discount2, -5);
    EXPECT_DOUBLE_EQ(w.rows[1].quantity, 1);
    EXPECT_DOUBLE_EQ(w.rows[1].amount, 85.5);  // 100 -10 % -5 %
    EXPECT_DOUBLE_EQ(w.goodsTotal, 85.5);

    // The operator changes the row, then confirms the same code again: the
    // article's values come back.
    w.rows[1].quantity = 3;
    w.rows[1].discount1 = -50;
    // A previous code equal to the typed one counts as confirming it, so the quantity goes back to
    // 1 and discount 1 to -10 over the operator's edits.
    e = w.EnterArticle(1, QStringLiteral("A1"), ArticleSearch::Code, QStringLiteral("A1"));
    EXPECT_TRUE(e.rulesApplied);
    EXPECT_DOUBLE_EQ(w.rows[1].quantity, 1);
    EXPECT_EQ(w.rows[1].discount1, -10);

    // Another code over it: the article's values, no discounts nor quantity,
    // but the amount follows the new price.
    w.rows[1].quantity = 2;
    w.rows[1].discount1 = 0;
    w.rows[1].discount2 = 0;
    // A different code over A1 does not apply the rules, so quantity 2 and the zeroed discounts
    // survive. B2 has no list price, so the price stays 100 and the amount becomes 2 × 100 = 200.
    e = w.EnterArticle(1, QStringLiteral("B2"), ArticleSearch::Code, QStringLiteral("A1"));
    EXPECT_FALSE(e.rulesApplied);
    EXPECT_EQ(w.rows[1].code, QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(w.rows[1].quantity, 2);
    EXPECT_EQ(w.rows[1].discount2, 0);
    EXPECT_DOUBLE_EQ(w.rows[1].price, 100) << "B2 has no list price: the price stays";
    EXPECT_DOUBLE_EQ(w.rows[1].amount, 200);
}

// Both stock warnings are expected only for the types coded "of", "co", "bv" and "fa", and every
// other type gets none. In every case the row is still loaded with A1.
TEST_F(DocumentRows, StockWarningsByType) {
    PutArticle(Article(QStringLiteral("A1"), 0, -2));
    const QStringList both{QStringLiteral("Articolo non esistente in magazzino"),
                           QStringLiteral("Articolo non disponibile in magazzino")};
    RowSettings on;
    on.warnNotInStock = on.warnNotAvailable = true;
    for (const DocumentType& t : DocumentTypes()) {
        DocumentWorkspace w = Workspace(t.kind);
        w.settings = on;
        const ArticleEntry e = w.EnterArticle(1, QStringLiteral("A1"), ArticleSearch::Code, QString());
        const bool warns = t.typeCode == QLatin1String("of") || t.typeCode == QLatin1String("co") ||
                           t.typeCode == QLatin1String("bv") || t.typeCode == QLatin1String("fa");
        EXPECT_EQ(e.warnings, warns ? both : QStringList()) << qPrintable(t.caption);
        EXPECT_EQ(w.rows[1].code, QStringLiteral("A1")) << "the row is loaded all the same";
    }
    // With only warnNotInStock on, an article built with 0 and 5 yields just the first message.
    // One built with 0.5 and 0.5 yields no warning even with both settings on.
    RowSettings onlyStock;
    onlyStock.warnNotInStock = true;
    EXPECT_EQ(StockWarnings(TypeOf(DocumentKind::Invoice), Article(QStringLiteral("X"), 0, 5), onlyStock),
              QStringList{both[0]});
    EXPECT_TRUE(StockWarnings(TypeOf(DocumentKind::Invoice), Article(QStringLiteral("X"), 0.5, 0.5), on).isEmpty());
}

// Builds an article whose second-line flag and alternative description make entering it add a note
// row.
ArticleRecord withSecondLine(const QString& code) {
    ArticleRecord a = Article(code);
    a.secondLineFlag = 1;
    a.alternativeDescription = QStringLiteral("seconda riga");
    return a;
}

// Entering at row 5 with rows 6..99 filled inserts the note row at 6 and shifts 6..99 down to
// 7..100. When the next row is free, the note takes it and nothing moves. Entering at 98 adds no
// note and row 99 stays empty, while 97 still gets one.
TEST_F(DocumentRows, SecondDescriptionBecomesANoteRow) {
    PutArticle(withSecondLine(QStringLiteral("A1")));
    DocumentWorkspace w = Workspace(DocumentKind::Invoice);
    for (int r = 6; r <= 99; ++r) w.rows[r].code = QStringLiteral("R%1").arg(r);
    ArticleEntry e = w.EnterArticle(5, QStringLiteral("A1"), ArticleSearch::Code, QString());
    EXPECT_TRUE(e.noteRowAdded);
    EXPECT_EQ(w.rows[6].code, kNoteCode);
    EXPECT_EQ(w.rows[6].description, QStringLiteral("seconda riga"));
    EXPECT_EQ(w.rows[7].code, QStringLiteral("R6"));
    EXPECT_EQ(w.rows[100].code, QStringLiteral("R99"));

    // On a free next row nothing moves.
    DocumentWorkspace free = Workspace(DocumentKind::Invoice);
    free.rows[3].code = QStringLiteral("Z");
    EXPECT_TRUE(free.EnterArticle(1, QStringLiteral("A1"), ArticleSearch::Code, QString()).noteRowAdded);
    EXPECT_EQ(free.rows[2].code, kNoteCode);
    EXPECT_EQ(free.rows[3].code, QStringLiteral("Z"));

    // Row 98 gets no note row.
    DocumentWorkspace late = Workspace(DocumentKind::Invoice);
    EXPECT_FALSE(late.EnterArticle(98, QStringLiteral("A1"), ArticleSearch::Code, QString()).noteRowAdded);
    EXPECT_TRUE(late.rows[99].code.isEmpty());
    EXPECT_TRUE(late.EnterArticle(97, QStringLiteral("A1"), ArticleSearch::Code, QString()).noteRowAdded);
}

// With all rows up to kWorkspaceRows filled, a note row would push row 100 out. So the article is
// entered at 5, no note row is added, and every other row stays put.
TEST_F(DocumentRows, NoNoteRowWhenItWouldPushRowOneHundredOut) {
    PutArticle(withSecondLine(QStringLiteral("A1")));
    DocumentWorkspace w = Workspace(DocumentKind::Invoice);
    for (int r = 1; r <= kWorkspaceRows; ++r) w.rows[r].code = QStringLiteral("R%1").arg(r);
    const ArticleEntry e = w.EnterArticle(5, QStringLiteral("A1"), ArticleSearch::Code, QString());
    EXPECT_TRUE(e.found);
    EXPECT_FALSE(e.noteRowAdded);
    EXPECT_EQ(w.rows[5].code, QStringLiteral("A1"));
    EXPECT_EQ(w.rows[6].code, QStringLiteral("R6"));
    EXPECT_EQ(w.rows[100].code, QStringLiteral("R100")) << "no row lost";
}

// Row 2 is 2 × 10 less 10 % = 18, and with 22 % VAT the document total is 21.96. Setting it to a
// free-text or note code keeps the description but zeroes the quantity, price, discount, amount
// and VAT code, and the total falls to 0.
TEST_F(DocumentRows, FreeTextNoteAndClearedRows) {
    DocumentWorkspace w = Workspace(DocumentKind::Invoice);
    DocumentRow& r = w.rows[2];
    r.code = QStringLiteral("A1");
    r.description = QStringLiteral("testo");
    r.quantity = 2;
    r.price = 10;
    r.discount1 = -10;
    r.vatCode = QStringLiteral("22");
    w.ComputeRowAmount(2);
    ASSERT_DOUBLE_EQ(w.documentTotal, 21.96);
    for (const QString& code : {kFreeTextCode, kNoteCode}) {
        DocumentRow before = r;
        w.rows[2] = before;
        w.SetTextRow(2, code);
        EXPECT_EQ(r.code, code);
        EXPECT_EQ(r.description, QStringLiteral("testo"));
        EXPECT_EQ(r.quantity, 0);
        EXPECT_EQ(r.price, 0);
        EXPECT_EQ(r.discount1, 0);
        EXPECT_EQ(r.amount, 0);
        EXPECT_TRUE(r.vatCode.isEmpty());
        EXPECT_DOUBLE_EQ(w.documentTotal, 0);
    }
    // ClearRow empties the row's content but keeps its movement key.
    r.movementKey = QStringLiteral("00000009");
    w.ClearRow(2);
    EXPECT_FALSE(r.hasContent());
    EXPECT_EQ(r.movementKey, QStringLiteral("00000009"));
}

// Continuing the description from row 4 sets only row 5's code to the note code and reports true.
// Row 100 has no next row, so it reports false.
TEST_F(DocumentRows, DescriptionContinuesOnANoteRow) {
    DocumentWorkspace w = Workspace(DocumentKind::Invoice);
    w.rows[5].quantity = 3;
    EXPECT_TRUE(w.ContinueDescription(4));
    EXPECT_EQ(w.rows[5].code, kNoteCode);
    EXPECT_EQ(w.rows[5].quantity, 3) << "only the code of the next row is set";
    EXPECT_FALSE(w.ContinueDescription(100));
}

// The sign is optional, and empty or non-numeric text reads as 0. Halves round to even: 5.5 gives
// 6, 4.5 gives 4 and -0.5 gives 0.
TEST(Percentages, ReadAsWholeNumbers) {
    const struct {
        const char* text;
        qint16 value;
    } cases[] = {{"+7", 7}, {"-12", -12}, {"", 0}, {"5.5", 6}, {"4.5", 4}, {"-0.5", 0}, {"x", 0}, {"-99", -99}};
    for (const auto& c : cases) EXPECT_EQ(ReadPercentage(QString::fromLatin1(c.text)), c.value) << c.text;
}

}  // namespace
