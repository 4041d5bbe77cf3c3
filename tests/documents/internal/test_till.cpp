// The till's logic: the two line layouts, the figures that do not fit, the
// promotion on a line, the 100 lines, the VAT-inclusive split of calcola3,
// and the registration through the posting engine: the number moved on
// past one taken meanwhile, the movements at their values net of VAT cut to
// the cent, the articles, the record, "co1", and nothing written when a row
// is refused.

#include "documents/internal/Till.h"

#include "documents/revision/ReversalEngine.h"
#include "shared/Table.h"
#include "tests/documents/internal/TillKit.h"
#include "tests/documents/issue/DocumentKit.h"

#include <gtest/gtest.h>

using namespace documents;
using tillkit::Header;

namespace {

// Builds an article with the code, description and promotion discount, the fields that the till
// lines and the promotion rule read.
ArticleRecord Art(const char* code, const char* description, double promotion = 0) {
    ArticleRecord a;
    a.articleCode = QString::fromUtf8(code);
    a.description = QString::fromUtf8(description);
    a.promotionDiscount = promotion;
    return a;
}

TEST(TillLines, BothLayoutsPutEachFigureInItsColumns) {
    struct Case {
        TillRow row;
        const char* till;      // 76 characters
        const char* revision;  // 75 characters
    };
    const Case cases[] = {
        {MakeTillRow(Art("CAFFE", "Caffe espresso"), 3, 1.5, 10),
         "CAFFE         Caffe espresso                        3     1,50  10      4,05",
         "CAFFE         Caffe espresso                        3     1,50  10     4,05"},
        // "&" stands once; a code of 13 leaves column 14 blank.
        {MakeTillRow(Art("ABCDEFGHIJKLM", "Ricambi & Servizi"), 12345, 0.01, 0),
         "ABCDEFGHIJKLM Ricambi & Servizi                 12345     0,01        123,45",
         "ABCDEFGHIJKLM Ricambi & Servizi                 12345     0,01       123,45"},
        // A description of more than 30 characters is cut at 30.
        {MakeTillRow(Art("X", "Una descrizione molto piu lunga di trenta"), 1, 999999.99, 5),
         "X             Una descrizione molto piu lung        1999999,99  5  949999,99",
         "X             Una descrizione molto piu lung        1999999,99  5 949999,99"},
    };
    // The third case is 999999,99 less 5 % = 949999,9905, shown as 949999,99; its quantity 1
    // touches the price with no blank between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.till);
        const QString till = TillLine(c.row, TillLayout::Till);
        const QString revision = TillLine(c.row, TillLayout::Revision);
        EXPECT_EQ(till, QString::fromUtf8(c.till));
        EXPECT_EQ(revision, QString::fromUtf8(c.revision));
        EXPECT_EQ(till.size(), 76);
        EXPECT_EQ(revision.size(), 75);
        // The columns as the layouts give them.
        EXPECT_EQ(till.mid(0, 13).trimmed(), c.row.code);
        EXPECT_EQ(till.mid(14, 30).trimmed(), c.row.description.left(30).trimmed());
        EXPECT_EQ(till.mid(62, 2), QStringLiteral("  "));
        // The row keeps the discount negative and the line shows it positive, so -10 reads as
        // "10". A zero discount shows blank, which toInt reads as 0.
        EXPECT_EQ(till.mid(64, 2).trimmed().toInt(), -c.row.discount1);
        // The two layouts differ only in the width of the amount column.
        EXPECT_EQ(till.mid(66), revision.mid(66).rightJustified(10));
    }
}

TEST(TillLines, TheRowKeepsWhatTheLineShows) {
    const TillRow r = MakeTillRow(Art("CAFFE", "Caffe"), 3, 1.5, 10);
    EXPECT_EQ(r.quantity, 3);
    EXPECT_EQ(r.price, 1.5);
    EXPECT_EQ(r.discount1, -10);
    // 3 × 1,5 less 10 % gives 4,05, stored as shown on the line.
    EXPECT_EQ(r.amount, 4.05);
    // The amount to the cent as shown, half away from zero: 3 × 0,335 = 1,005.
    EXPECT_EQ(MakeTillRow(Art("A", "A"), 3, 0.335, 0).amount, 1.01);
    // A zero quantity of a stored row shows blank in the revision's column.
    TillRow zero = r;
    zero.quantity = 0;
    // The revision blanks the quantity column of a zero quantity, while the till layout prints the
    // 0.
    EXPECT_EQ(TillLine(zero, TillLayout::Revision).mid(44, 9), QString(9, QLatin1Char(' ')));
    EXPECT_EQ(TillLine(zero, TillLayout::Till).mid(44, 9), QStringLiteral("        0"));
}

TEST(TillLines, AFigureWiderThanItsColumnIsRefused) {
    struct Case {
        double quantity;
        double price;
        bool fitsTill;
        bool fitsRevision;
    };
    // The price column is 9 wide in both layouts. The amount is 10 wide in the till and 9 in the
    // revision, so 1000000,00 and 9999999,00 fit only the till.
    const Case cases[] = {
        {1, 999999.99, true, true},
        {1, 1000000, false, false},     // the price column is 9 wide
        {10, 99999.99, true, true},     // 999999,90
        {10, 100000, true, false},      // 1000000,00: 10 wide
        {100, 99999.99, true, false},   // 9.999.999,00
        {1000, 99999.99, false, false},  // 99.999.990,00: 11 wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity * c.price);
        const TillRow r = MakeTillRow(Art("A", "A"), c.quantity, c.price, 0);
        EXPECT_EQ(TillLineFits(r, TillLayout::Till), c.fitsTill);
        EXPECT_EQ(TillLineFits(r, TillLayout::Revision), c.fitsRevision);
        TillDocument d(TillLayout::Till);
        // Adding to a till-layout document applies that layout's width check and returns
        // DoesNotFit exactly where the till line is refused.
        EXPECT_EQ(d.add(r), c.fitsTill ? TillDocument::Added::Added : TillDocument::Added::DoesNotFit);
    }
}

TEST(TillLines, TheHundredAndFirstLineIsRefused) {
    TillDocument d(TillLayout::Till);
    const TillRow r = MakeTillRow(Art("A", "A"), 1, 0.1, 0);
    for (int i = 0; i < kTillLines; ++i) ASSERT_EQ(d.add(r), TillDocument::Added::Added);
    EXPECT_EQ(d.add(r), TillDocument::Added::Full);
    EXPECT_EQ(d.count(), 100);
    // 100 × 0,1 = 10. Removing one row frees the place for another.
    EXPECT_DOUBLE_EQ(d.total(), 10);
    d.remove(0);
    EXPECT_EQ(d.add(r), TillDocument::Added::Added);
    EXPECT_EQ(QString::fromUtf8(kTillFull), QStringLiteral("Non si possono inserire più di 100 articoli"));
}

TEST(TillLines, ThePromotionByItsRule) {
    SalesOfferRecord offer;
    offer.promotionStart = QStringLiteral("20240301");
    offer.promotionEnd = QStringLiteral("20240331");
    struct Case {
        qint16 mode;
        int typed;
        double promotion;
        const char* date;
        int line;
    };
    // Mode 3 adds the promotion only to a typed discount and caps the result at 99 (97 + 5). Mode
    // 2 takes the larger of the two, and mode 1 uses the promotion only when no discount is typed.
    // Outside the period, or without a promotion, the typed discount stands.
    const Case cases[] = {
        {3, 0, 5, "20240315", 0},    // added only to a typed discount
        {3, 97, 5, "20240315", 99},  // at most 99
        {3, 10, 5, "20240315", 15},
        {2, 3, 5, "20240315", 5},    // the larger
        {2, 8, 5, "20240315", 8},
        {1, 0, 5, "20240315", 5},    // only without a typed discount
        {1, 3, 5, "20240315", 3},
        {1, 0, 5, "20240401", 0},    // after the period
        {2, 3, 5, "20240229", 3},    // before it
        {2, 3, 0, "20240315", 3},    // no promotion on the article
    };
    for (const Case& c : cases) {
        // The trace reads as mode then typed discount, for example 3097 for mode 3 with 97 typed.
        SCOPED_TRACE(c.mode * 1000 + c.typed);
        offer.combineMode = c.mode;
        EXPECT_EQ(TillDiscount(c.typed, Art("A", "A", c.promotion), offer, QString::fromUtf8(c.date)), c.line);
    }
}

// ---- calcola3 ----

class TillCompanyTest : public ::testing::Test {
protected:
    // "co1", the till series, starts at 0 for every test.
    void SetUp() override {
        tillkit::PutTillData();
        data.setCounter(QStringLiteral("co1"), 0);
    }
    testsupport::TestData data;
};

// Each bucket's gross is split into taxable and VAT. For 10,00 at 22 %, 10 / 1,22 = 8,1967 gives
// 8,20 and VAT 1,80. In the mixed case the 22 % gross of 2,40 gives 1,97 and 0,43, and the 10 %
// gross of 2,50 gives 2,27 and 0,23; each pair adds back to its gross.
TEST_F(TillCompanyTest, Calcola3SplitsEachBucketWithItsOneCentRule) {
    struct Case {
        std::vector<std::pair<const char*, double>> rows;  // article, amount (quantity 1)
        double taxable22, vat22, taxable10, vat10;
    };
    const Case cases[] = {
        {{{"CAFFE", 10.00}}, 8.20, 1.80, 0, 0},
        // 5,55 at 10 %: 5,05 and 0,50 first; the VAT of 5,05 is 0,51 and the
        // two exceed the gross by one cent, so 5,04 and 0,51.
        {{{"PANE", 5.55}}, 0, 0, 5.04, 0.51},
        {{{"CAFFE", 1.20}, {"CAFFE", 1.20}, {"PANE", 2.50}}, 1.97, 0.43, 2.27, 0.23},
        {{{"CAFFE", 12.20}, {"PANE", 5.55}}, 10.00, 2.20, 5.04, 0.51},
    };
    for (const Case& c : cases) {
        TillDocument d(TillLayout::Till);
        d.loadVatSlots();
        for (const auto& [code, amount] : c.rows) ASSERT_EQ(d.add(tillkit::Row(QString::fromUtf8(code), 1, amount)), TillDocument::Added::Added);
        // prepare fills the workspace that the checks read. The prices include VAT, so the
        // workspace total and the gross total both equal the rows' total.
        d.prepare();
        const DocumentWorkspace& w = d.workspace();
        SCOPED_TRACE(d.total());
        // Slot 1 holds the 22 % bucket and slot 2 the 10 % bucket.
        EXPECT_EQ(w.vatSlotTaxable[1].toDouble(), c.taxable22);
        EXPECT_EQ(w.vatSlotVat[1].toDouble(), c.vat22);
        EXPECT_EQ(w.vatSlotTaxable[2].toDouble(), c.taxable10);
        EXPECT_EQ(w.vatSlotVat[2].toDouble(), c.vat10);
        EXPECT_NEAR(w.documentTotal, d.total(), 1e-9);
        EXPECT_NEAR(d.grossTotal(), d.total(), 1e-9);
    }
}

// ---- registration ----

TEST_F(TillCompanyTest, RegistrationWritesMovementsArticlesRecordAndSeries) {
    // The counter starts at 4 with an older date text, so posting 5 raises it and sets the text to
    // the document date.
    data.setCounter(QStringLiteral("co1"), 4, QStringLiteral("20240301"));
    TillDocument d(TillLayout::Till);
    d.loadVatSlots();
    d.add(tillkit::Row(QStringLiteral("R&S"), 1, 12.2));  // 12,20 at 22 %: the movement 10,00
    d.add(tillkit::Row(QStringLiteral("CAFFE"), 1, 10));  // 10,00 at 22 %: 8,19 cut, the split's net 8,20
    // PANE is 3 × 1,50 less 10 % = 4,05 at 10 %. 4,05 / 1,1 = 3,6818, which is cut to 3,68 with
    // VAT 0,37.
    d.add(tillkit::Row(QStringLiteral("PANE"), 3, 1.5, 10));
    const PostingOutcome out = RegisterTillDocument(d, Header(5));
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    EXPECT_EQ(out.number, 5);
    EXPECT_TRUE(data.responder.messages().empty());

    // One "sc" movement per row, net of VAT cut to the cent, no party.
    const auto moves = stockkit::StockMovements();
    ASSERT_EQ(moves.size(), 3u);
    ASSERT_EQ(out.movementKeys.size(), 3);
    struct Expected {
        const char* code;
        double quantity;
        double value;
    };
    // Each movement value is the row's gross divided by 1 + rate, cut down to the cent: 12,20
    // gives 10,00, 10,00 gives 8,19 (from 8,1967) and 4,05 gives 3,68.
    const Expected expected[] = {{"R&S", 1, 10.00}, {"CAFFE", 1, 8.19}, {"PANE", 3, 3.68}};
    for (int i = 0; i < 3; ++i) {
        const StockMovementRecord& m = moves.at(out.movementKeys[i]);
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(m.movementType, QStringLiteral("sc"));
        EXPECT_EQ(m.movementDate, QStringLiteral("20240315"));
        EXPECT_EQ(m.documentNumber, QStringLiteral("5"));
        EXPECT_EQ(m.articleCode, QString::fromUtf8(expected[i].code));
        EXPECT_EQ(m.quantity, expected[i].quantity);
        EXPECT_EQ(m.value, expected[i].value);
        EXPECT_EQ(m.partyCode, QString());
        EXPECT_EQ(m.articleCategory, QStringLiteral("BAR"));
        const ArticleRecord a = stockkit::Article(QString::fromUtf8(expected[i].code));
        EXPECT_EQ(a.unloadedQuantity, expected[i].quantity);
        EXPECT_EQ(a.unloadedValue, expected[i].value);
        // The kit stocks each article at 20, so the stock drops by the quantity sold.
        EXPECT_EQ(a.stockQuantity, 20 - expected[i].quantity);
        EXPECT_EQ(a.lastSaleDate, QStringLiteral("20240315"));
    }
    // The split of the 22 % bucket (12,20 and 10,00) gives the net 18,20,
    // where the movements took 10,00 and 8,19.
    EXPECT_EQ(d.workspace().vatSlotTaxable[1].toDouble(), 18.20);

    const DocumentRecord r = tillkit::Documents().at(out.key);
    // Only slot 12, the till series, carries the number.
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(r.slotNumber[std::size_t(s)], s == 12 ? QStringLiteral("00005") : QString());
    EXPECT_EQ(r.slotDate[12], QStringLiteral("20240315"));
    EXPECT_EQ(r.invoiceKind, 0);
    EXPECT_EQ(r.partyCode, QString());
    EXPECT_EQ(r.reserved28, QStringLiteral("      "));
    EXPECT_EQ(r.vatRegistrationNumber, QStringLiteral("0"));
    EXPECT_EQ(r.rowCode[1], QStringLiteral("R&S"));
    EXPECT_EQ(r.rowDescription[1], QStringLiteral("Ricambi & Servizi"));
    EXPECT_EQ(r.rowCode[3], QStringLiteral("PANE"));
    EXPECT_EQ(r.rowQuantity[3], 3);
    EXPECT_EQ(r.rowPrice[3], 1.5);
    EXPECT_EQ(r.rowDiscount1[3], -10);
    EXPECT_EQ(r.rowDiscount2[3], 0);
    EXPECT_EQ(r.rowAmount[3], 4.05);
    EXPECT_EQ(r.rowVatCode[3], QStringLiteral("10"));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.rowMovementKey[std::size_t(i)], out.movementKeys[i - 1]);
    EXPECT_EQ(r.rowCode[4], QString());
    // The gross is 12,20 + 10,00 + 4,05 = 26,25. The 22 % bucket's 22,20 splits into 18,20 and
    // 4,00.
    EXPECT_DOUBLE_EQ(r.grossTotal, 26.25);
    EXPECT_DOUBLE_EQ(r.TillTotal, 26.25);
    EXPECT_EQ(r.bucketVatCode[1], QStringLiteral("22"));
    EXPECT_EQ(r.bucketRate[1], 22);
    EXPECT_EQ(r.bucketTaxable[1], 18.20);
    EXPECT_EQ(r.bucketVat[1], 4.00);
    EXPECT_EQ(r.bucketTaxable[2], 3.68);
    EXPECT_EQ(r.bucketVat[2], 0.37);
    EXPECT_EQ(r.carriageTerms, 1);
    EXPECT_EQ(r.transportBy, 3);
    EXPECT_EQ(r.transportReason, QStringLiteral("Vendita"));
    EXPECT_EQ(r.transportDate, QString());
    EXPECT_EQ(r.PaymentText, QStringLiteral("Contanti"));
    EXPECT_EQ(r.noteLine, QStringLiteral("Grazie"));
    EXPECT_EQ(r.PendingHiddenFlag, 0);
    EXPECT_EQ(data.counter(QStringLiteral("co1")), 5);
    EXPECT_EQ(postingkit::Counters().at(QStringLiteral("co1")).counterText, QStringLiteral("20240315"));
}

// The movement cuts while the split rounds. 10,00 / 1,22 = 8,1967 becomes 8,19 in the movement and
// 8,20 in the bucket, and 1,00 / 1,1 = 0,909 becomes 0,90 and 0,91.
TEST_F(TillCompanyTest, TheMovementValueIsCutToTheCentBesideTheSplitsNet) {
    struct Case {
        const char* code;
        double amount;
        double movement;  // amount / (1 + rate / 100), cut down to the cent
        double net;       // the bucket's taxable after calcola3
    };
    const Case cases[] = {
        {"CAFFE", 12.20, 10.00, 10.00},
        {"CAFFE", 10.00, 8.19, 8.20},
        {"PANE", 5.55, 5.04, 5.04},
        {"PANE", 1.00, 0.90, 0.91},
    };
    qint32 number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        TillDocument d(TillLayout::Till);
        d.loadVatSlots();
        d.add(tillkit::Row(QString::fromUtf8(c.code), 1, c.amount));
        // Each case posts a new number, so no case meets a number taken by an earlier one.
        const PostingOutcome out = RegisterTillDocument(d, Header(number++));
        ASSERT_EQ(out.result, PostingOutcome::Posted);
        EXPECT_EQ(stockkit::StockMovements().at(out.movementKeys[0]).value, c.movement);
        const DocumentRecord r = tillkit::Documents().at(out.key);
        // Only one bucket holds a row, so the sum is that bucket's taxable.
        EXPECT_EQ(r.bucketTaxable[1] + r.bucketTaxable[2], c.net);
    }
}

TEST_F(TillCompanyTest, ANumberTakenMovesOnAndALowerNumberLeavesTheSeries) {
    data.setCounter(QStringLiteral("co1"), 8);
    documenttest::PutDocument(QStringLiteral("00000050"), 12, 3);
    documenttest::PutDocument(QStringLiteral("00000051"), 12, 4);
    // Till documents 3 and 4 are stored under keys 50 and 51. "xx" at 51 makes the new record's
    // key 00000052.
    data.setCounter(QStringLiteral("xx"), 51);
    TillDocument d(TillLayout::Till);
    d.loadVatSlots();
    d.add(tillkit::Row(QStringLiteral("CAFFE"), 1, 1.2));
    // 3 and 4 are taken: the document takes 5 without a word; "co1" stays at 8.
    const PostingOutcome out = RegisterTillDocument(d, Header(3));
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    EXPECT_EQ(out.number, 5);
    EXPECT_EQ(out.key, QStringLiteral("00000052"));
    EXPECT_TRUE(data.responder.messages().empty());
    // No question is asked here, and the counter rises only for a number above it.
    EXPECT_EQ(data.counter(QStringLiteral("co1")), 8);
    // A higher number raises it.
    const PostingOutcome higher = RegisterTillDocument(d, Header(9));
    ASSERT_EQ(higher.result, PostingOutcome::Posted);
    EXPECT_EQ(data.counter(QStringLiteral("co1")), 9);
}

TEST_F(TillCompanyTest, ARefusedRowWritesNothing) {
    struct Case {
        const char* gone;       // an article deleted since its line
        const char* vatCode;    // or an article whose VAT code is not in the table
        qint32 number;
        const char* message;
    };
    // The missing PANE is named by its code, and the bad VAT code points to PANE's row, the
    // second. Both 0 and 100000 are refused as document numbers.
    const Case cases[] = {
        {"PANE", nullptr, 1, "Non è stato trovato l'articolo PANE"},
        {nullptr, "99", 1, "Non è stato inserito un codice IVA della tabella nella riga 2"},
        {nullptr, nullptr, 0, "Non è stato inserito il numero del documento"},
        {nullptr, nullptr, 100000, "Non è stato inserito il numero del documento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The articles are written again on each pass, which brings back the PANE a case deleted
        // or gave a bad VAT code.
        tillkit::TillArticle(QStringLiteral("CAFFE"), 1.2);
        tillkit::TillArticle(QStringLiteral("PANE"), 2.5, "10");
        TillDocument d(TillLayout::Till);
        d.loadVatSlots();
        d.add(tillkit::Row(QStringLiteral("CAFFE"), 1, 1.2));
        d.add(tillkit::Row(QStringLiteral("PANE"), 2, 2.5));
        // The changes come after the lines were added, so the refusal happens at registration.
        if (c.gone) {
            Table<ArticleRecord> ma("ma");
            ASSERT_EQ(ma.open(), 0);
            ASSERT_EQ(ma.remove(QString::fromUtf8(c.gone)), 0);
        }
        if (c.vatCode) {
            ArticleRecord a = stockkit::Article(QStringLiteral("PANE"));
            a.vatCode = QString::fromUtf8(c.vatCode);
            stockkit::Put("ma", a.articleCode, a);
        }
        const QStringList before = postingkit::Snapshot();
        const int beeps = data.platform.beeps;
        data.responder.answer(1);
        const PostingOutcome out = RegisterTillDocument(d, Header(c.number));
        EXPECT_EQ(out.result, PostingOutcome::Refused);
        EXPECT_EQ(data.responder.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(data.platform.beeps, beeps + 2);  // the refusal's and the message window's
        // The refusal leaves every stored record as it was.
        EXPECT_EQ(postingkit::Snapshot(), before);
        // Clearing lets each case see only its own message.
        data.responder.clear();
    }
}


// ---- the revision ----

namespace revision {

// A till document of CAFFE × 2 and PANE × 1 at 15 %, registered as number 5.
PostingOutcome RegisterSale(testsupport::TestData& data) {
    // CAFFE gives 2 × 1,20 = 2,40. PANE gives 2,50 less 15 % = 2,125, shown as 2,13.
    data.setCounter(QStringLiteral("co1"), 4);
    TillDocument d(TillLayout::Till);
    d.loadVatSlots();
    d.add(tillkit::Row(QStringLiteral("CAFFE"), 2, 1.2));
    d.add(tillkit::Row(QStringLiteral("PANE"), 1, 2.5, 15));
    return RegisterTillDocument(d, Header(5));
}

// Compared as a whole, so a check can show that an article's unloaded quantity, value and stock
// are unchanged.
struct Totals {
    double unloaded, value, stock;
    bool operator==(const Totals&) const = default;
};
Totals TotalsOf(const char* code) {
    const ArticleRecord a = stockkit::Article(QString::fromUtf8(code));
    return {a.unloadedQuantity, a.unloadedValue, a.stockQuantity};
}

}  // namespace revision

TEST_F(TillCompanyTest, ALoadChangesNothingAndShowsTheStoredLines) {
    const PostingOutcome sale = revision::RegisterSale(data);
    ASSERT_EQ(sale.result, PostingOutcome::Posted);
    const QStringList before = postingkit::Snapshot();
    TillDocument d(TillLayout::Revision);
    d.add(tillkit::Row(QStringLiteral("R&S"), 1, 12.2));  // a line typed before the call-up stays in front
    // Loading number 5 appends the two stored rows after the typed one. The PANE line is rebuilt
    // in the revision layout with its amount recomputed, 2,125 becoming 2,13.
    const TillLoad load = LoadTillDocument(d, 5);
    ASSERT_EQ(load.result, TillLoad::Loaded);
    EXPECT_EQ(load.key, sale.key);
    EXPECT_EQ(load.date, QStringLiteral("15/03/2024"));
    EXPECT_EQ(load.record.PaymentText, QStringLiteral("Contanti"));
    ASSERT_EQ(d.count(), 3);
    EXPECT_EQ(d.rows()[0].code, QStringLiteral("R&S"));
    // The 75-column line, its amount computed again from the figures.
    EXPECT_EQ(d.line(2), QStringLiteral("PANE          Articolo PANE                         1     2,50  15     2,13"));
    EXPECT_EQ(d.rows()[2].discount1, -15);
    EXPECT_EQ(d.rows()[2].amount, 2.13);
    // Loading writes nothing.
    EXPECT_EQ(postingkit::Snapshot(), before);
    // A number that no till document has: nothing.
    TillDocument other(TillLayout::Revision);
    EXPECT_EQ(LoadTillDocument(other, 6).result, TillLoad::NotFound);
    // A failed load adds no rows.
    EXPECT_EQ(other.count(), 0);
}

TEST_F(TillCompanyTest, AnUnchangedRevisionKeepsTotalsAndNumberUnderANewKey) {
    const PostingOutcome sale = revision::RegisterSale(data);
    ASSERT_EQ(sale.result, PostingOutcome::Posted);
    const revision::Totals caffe = revision::TotalsOf("CAFFE"), pane = revision::TotalsOf("PANE");
    const qint32 xx = data.counter(QStringLiteral("xx"));
    TillDocument d(TillLayout::Revision);
    d.loadVatSlots();
    const TillLoad load = LoadTillDocument(d, 5);
    ASSERT_EQ(load.result, TillLoad::Loaded);
    // The revision takes the key and record returned by the load to find the document it replaces.
    const PostingOutcome out = ReviseTillDocument(d, Header(5), load.key, load.record);
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_EQ(out.number, 5);
    EXPECT_NE(out.key, sale.key);
    // The revised record goes under a new key taken from "xx", and the old one is removed, so one
    // till document remains. "co1" stays at 5 because the number is not above it.
    EXPECT_EQ(data.counter(QStringLiteral("xx")), xx + 1);
    EXPECT_EQ(data.counter(QStringLiteral("co1")), 5);
    // The old movements are taken back and new ones made, so the unload and stock figures end as
    // they were.
    EXPECT_EQ(revision::TotalsOf("CAFFE"), caffe);
    EXPECT_EQ(revision::TotalsOf("PANE"), pane);
    const auto docs = tillkit::Documents();
    ASSERT_EQ(docs.size(), 1u);
    const DocumentRecord& r = docs.at(out.key);
    EXPECT_EQ(r.slotNumber[12], QStringLiteral("00005"));
    EXPECT_EQ(r.rowAmount[2], 2.13);
    // New movements in place of the old ones.
    const auto moves = stockkit::StockMovements();
    ASSERT_EQ(moves.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Each new key exists, and none of them is one of the sale's keys.
        EXPECT_TRUE(moves.count(out.movementKeys[i]));
        EXPECT_FALSE(sale.movementKeys.contains(out.movementKeys[i]));
    }
}

TEST_F(TillCompanyTest, ARevisionRegistersTheNewDateAndTellsEachMissingMovementOnce) {
    const PostingOutcome sale = revision::RegisterSale(data);
    ASSERT_EQ(sale.result, PostingOutcome::Posted);
    TillDocument d(TillLayout::Revision);
    d.loadVatSlots();
    const TillLoad load = LoadTillDocument(d, 5);
    ASSERT_EQ(load.result, TillLoad::Loaded);
    // The movement of the first row is deleted elsewhere.
    {
        Table<StockMovementRecord> mm("mm");
        ASSERT_EQ(mm.open(), 0);
        // The movement is removed after the load, so the revision meets the gap when it takes back
        // the old movements.
        ASSERT_EQ(mm.remove(sale.movementKeys[0]), 0);
    }
    data.responder.answer(1);
    const PostingOutcome out = ReviseTillDocument(d, Header(5, "20/03/2024"), load.key, load.record);
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    // One message is shown for the missing movement, and the revision still posts.
    EXPECT_EQ(data.responder.texts(), QStringList{QString::fromUtf8(kMovementMissing)});
    // Every article row has its new movement, on the new date.
    const auto moves = stockkit::StockMovements();
    ASSERT_EQ(moves.size(), 2u);
    for (const auto& [key, m] : moves) EXPECT_EQ(m.movementDate, QStringLiteral("20240320"));
    // CAFFE's first unload was never taken back: it counts twice now.
    EXPECT_EQ(revision::TotalsOf("CAFFE").unloaded, 4);
    EXPECT_EQ(revision::TotalsOf("PANE").unloaded, 1);
    // The record's slot date moves to the header's date.
    EXPECT_EQ(tillkit::Documents().at(out.key).slotDate[12], QStringLiteral("20240320"));
}

TEST_F(TillCompanyTest, ARevisionRefusesWhatItMustNotTouch) {
    const PostingOutcome sale = revision::RegisterSale(data);
    ASSERT_EQ(sale.result, PostingOutcome::Posted);
    // A document issued with a party is revised in the revision.
    DocumentRecord withParty = tillkit::Documents().at(sale.key);
    withParty.slotNumber[12] = QStringLiteral("00009");
    withParty.partyCode = QStringLiteral("00101");
    // The copy is stored under another key with number 9 in slot 12 and a party, which makes the
    // load refuse it.
    stockkit::Put("xx", QStringLiteral("00000090"), withParty);
    TillDocument d(TillLayout::Revision);
    TillLoad load = LoadTillDocument(d, 9);
    EXPECT_EQ(load.result, TillLoad::Refused);
    EXPECT_EQ(load.message, QStringLiteral("Non è possibile revisionare il documento selezionato"));
    // A load past 100 lines.
    for (int i = 0; i < 99; ++i) d.add(tillkit::Row(QStringLiteral("CAFFE"), 1, 1.2));
    load = LoadTillDocument(d, 5);
    EXPECT_EQ(load.result, TillLoad::Refused);
    EXPECT_EQ(load.message, QString::fromUtf8(kTillFull));
    EXPECT_EQ(d.count(), 99);

    // The document replaced meanwhile (another workstation revised it): told,
    // nothing written.
    TillDocument first(TillLayout::Revision), second(TillLayout::Revision);
    first.loadVatSlots();
    second.loadVatSlots();
    // Both loads read the same key before either revision runs.
    const TillLoad a = LoadTillDocument(first, 5), b = LoadTillDocument(second, 5);
    ASSERT_EQ(ReviseTillDocument(first, Header(5), a.key, a.record).result, PostingOutcome::Posted);
    const QStringList before = postingkit::Snapshot();
    data.responder.answer(1);
    // The second revision holds the key that the first one replaced, so it is refused with the
    // changed-meanwhile message and writes nothing.
    const PostingOutcome out = ReviseTillDocument(second, Header(5), b.key, b.record);
    EXPECT_EQ(out.result, PostingOutcome::Refused);
    EXPECT_EQ(data.responder.texts(), QStringList{QString::fromUtf8(kDocumentChangedMeanwhile)});
    EXPECT_EQ(postingkit::Snapshot(), before);
}

}  // namespace
