// The arithmetic of a document: row amounts in cascade, the buckets after
// the cash discount, VAT, withholding, the VAT-inclusive split, the row
// insertion and the two sorts.

#include "documents/issue/DocumentWorkspace.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace documents;

namespace {

// A workspace with 22 % in slot 1 ("22"), 10 % in slot 2 ("10") and 4 % in
// slot 5 ("04"); the other slots free.
DocumentWorkspace withVatTable(DocumentKind kind = DocumentKind::Invoice) {
    DocumentWorkspace w;
    // The kind decides how totals are built: the InternalUnload tests below get VAT-inclusive
    // splits from the same rows that give VAT-on-top totals for an Invoice.
    w.type = &TypeOf(kind);
    // A slot is picked only when a row's VAT code matches the slot code exactly, so "4" would not
    // reach slot 5; slots 0, 3 and 4 stay free and serve as the empty-slot checks later.
    w.vatSlotCode[1] = QStringLiteral("22");
    w.vatSlotRate[1] = FixedPointAmount::fromDouble(22);
    w.vatSlotCode[2] = QStringLiteral("10");
    w.vatSlotRate[2] = FixedPointAmount::fromDouble(10);
    w.vatSlotCode[5] = QStringLiteral("04");
    w.vatSlotRate[5] = FixedPointAmount::fromDouble(4);
    return w;
}

// A negative discount lowers the amount and a positive one raises it: -10 on 2 × 10 gives 18, +10
// on 3 × 1.5 gives 4.95.
DocumentRow row(const QString& code, double quantity, double price, qint16 d1 = 0, qint16 d2 = 0, qint16 d3 = 0,
                const QString& vat = QStringLiteral("22")) {
    DocumentRow r;
    r.code = code;
    r.quantity = quantity;
    r.price = price;
    r.discount1 = d1;
    r.discount2 = d2;
    r.discount3 = d3;
    r.vatCode = vat;
    return r;
}

struct RowCase {
    const char* what;
    double quantity;
    double price;
    qint16 d1, d2, d3;
    // What `amount` holds before ComputeRowAmount runs; some cases keep it and others discard it.
    double typed;  // amount held before the computation
    // The expected row amount, which is also the expected goodsTotal when only row 1 is filled.
    double amount;
};

TEST(RowAmount, CascadeAndHalfUpCent) {
    // Each discount applies to the previous step's result: 100 × 0.90 = 90, × 0.90 = 81, × 1.05 =
    // 85.05. A typed amount survives only when quantity, price and all discounts are zero; a
    // discount alone counts as set, so 50 becomes 0. Half cents round toward plus infinity, so
    // 2.125 gives 2.13 but -2.125 gives -2.12.
    const RowCase cases[] = {
        {"one discount", 2, 10, -10, 0, 0, 0, 18.00},
        {"cascade 100 90 81 85.05", 1, 100, -10, -10, 5, 0, 85.05},
        {"surcharge", 3, 1.5, 10, 0, 0, 0, 4.95},
        {"negative quantity", -2, 10, -10, 0, 0, 0, -18.00},
        {"quantity 0 forgets a typed amount", 0, 12.5, 0, 0, 0, 7, 0.00},
        {"nothing set keeps a typed amount", 0, 0, 0, 0, 0, 12.34, 12.34},
        {"kept amount rounds half up", 0, 0, 0, 0, 0, 12.344, 12.34},
        {"half cent of a negative goes up", 0, 0, 0, 0, 0, -2.125, -2.12},
        {"half cent goes up", 1, 2.125, 0, 0, 0, 0, 2.13},
        {"four-decimal steps", 7, 3.3333, -3, -2, 0, 0, 22.18},  // 23.3331 -> 22.6331 -> 22.1804
        {"discount only, no price", 0, 0, -10, 0, 0, 50, 0.00},
    };
    for (const RowCase& c : cases) {
        DocumentWorkspace w = withVatTable();
        w.rows[1] = row(QStringLiteral("A"), c.quantity, c.price, c.d1, c.d2, c.d3);
        w.rows[1].amount = c.typed;
        // Besides the row's amount, this call refreshes goodsTotal, which the next check reads.
        w.ComputeRowAmount(1);
        EXPECT_DOUBLE_EQ(w.rows[1].amount, c.amount) << c.what;
        EXPECT_DOUBLE_EQ(w.goodsTotal, c.amount) << c.what;
    }
}

// A quantity or price is taken only when the row's amount it makes, after
// the percentages and the cent, stays within what an amount field holds;
// the row itself is not touched by the question.
TEST(RowAmount, FitsWithinTheAmountFieldsBound) {
    struct FitCase {
        const char* what;
        double quantity, price;
        qint16 d1;
        bool fits;
    };
    // The bound is ±999999999.99 after rounding to the cent. 100 × 123456789.015 = 12345678901.5
    // is over it. A -50 discount halves 2 × 999999999.99 back to the bound exactly, while a +1
    // surcharge on the bound goes past it.
    const FitCase cases[] = {
        {"the bound", 1, 999999999.99, 0, true},
        {"the negative bound", -1, 999999999.99, 0, true},
        {"a cent past it", 1, 1000000000.00, 0, false},
        {"a half cent that rounds past it", 1, 999999999.995, 0, false},
        {"a hundred times a large price", 100, 123456789.015, 0, false},
        {"a negative quantity past it", -100, 123456789.015, 0, false},
        {"a discount that brings it back", 2, 999999999.99, -50, true},
        {"a surcharge that takes it past", 1, 999999999.99, 1, false},
        {"beyond the fixed-point range", 1e9, 1e9, 0, false},
    };
    for (const FitCase& c : cases) {
        DocumentWorkspace w = withVatTable();
        // The row's own discount takes part in the check; only the quantity and price are replaced
        // for the question.
        w.rows[1] = row(QStringLiteral("A"), 1, 10, c.d1);
        w.ComputeRowAmount(1);
        // A full copy, so the three checks below show RowAmountFits leaves the row as it was.
        const DocumentRow before = w.rows[1];
        EXPECT_EQ(w.RowAmountFits(1, c.quantity, c.price), c.fits) << c.what;
        EXPECT_EQ(w.rows[1].quantity, before.quantity) << c.what;
        EXPECT_EQ(w.rows[1].price, before.price) << c.what;
        EXPECT_EQ(w.rows[1].amount, before.amount) << c.what;
    }
}

TEST(RowAmount, OnlyTheGivenRowIsRecomputed) {
    DocumentWorkspace w = withVatTable();
    w.rows[1] = row(QStringLiteral("A"), 1, 10);
    // Row 1 is never recomputed here, so the goods total adds the stored 99 to row 2's freshly
    // computed 10, giving 109.
    w.rows[1].amount = 99;  // stale on purpose
    w.rows[2] = row(QStringLiteral("B"), 2, 5);
    w.ComputeRowAmount(2);
    EXPECT_DOUBLE_EQ(w.rows[1].amount, 99);
    EXPECT_DOUBLE_EQ(w.rows[2].amount, 10);
    EXPECT_DOUBLE_EQ(w.goodsTotal, 109);
}

struct TotalsCase {
    const char* what;
    double rowsWorth;
    const char* cashDiscount;
    bool withholding;
    double taxable, vat, withheld, total;
};

TEST(Totals, CashDiscountVatAndWithholding) {
    // 99.99 with a 3 % cash discount is 96.9903, held as 96.99; 22 % of that is 21.3378, held as
    // 21.34. Withholding is 20 % of taxable: 333.33 gives 66.666, held as 66.67, and it is
    // subtracted: 333.33 + 73.33 - 66.67 = 339.99. Cash discount text that does not parse counts
    // as no discount.
    const TotalsCase cases[] = {
        {"cash discount 3", 100.00, "3", false, 97.00, 21.34, 0, 118.34},
        {"taxable cut to the cent", 99.99, "3", false, 96.99, 21.34, 0, 118.33},
        {"withholding 20", 333.33, "0", true, 333.33, 73.33, 66.67, 339.99},
        {"no withholding", 333.33, "0", false, 333.33, 73.33, 0, 406.66},
        {"cash discount text not a number", 100.00, "x3", false, 100.00, 22.00, 0, 122.00},
        {"negative document", -50.00, "0", false, -50.00, -11.00, 0, -61.00},
    };
    for (const TotalsCase& c : cases) {
        DocumentWorkspace w = withVatTable();
        // The rate is set in every case, but it is applied only when the withholding flag is true.
        w.settings.withholdingRate = 20;
        w.withholding = c.withholding;
        w.cashDiscountText = QString::fromLatin1(c.cashDiscount);
        w.rows[1] = row(QStringLiteral("A"), 1, c.rowsWorth);
        w.ComputeRowAmount(1);
        EXPECT_EQ(w.vatSlotTaxable[1], FixedPointAmount::fromDouble(c.taxable)) << c.what;
        EXPECT_EQ(w.vatSlotVat[1], FixedPointAmount::fromDouble(c.vat)) << c.what;
        EXPECT_DOUBLE_EQ(w.taxableTotal, c.taxable) << c.what;
        EXPECT_DOUBLE_EQ(w.vatTotal, c.vat) << c.what;
        EXPECT_EQ(w.withholdingAmount, FixedPointAmount::fromDouble(c.withheld)) << c.what;
        EXPECT_DOUBLE_EQ(w.documentTotal, c.total) << c.what;
        // goodsTotal stays at the rows' worth before the cash discount; only taxable and VAT are
        // reduced.
        EXPECT_DOUBLE_EQ(w.goodsTotal, c.rowsWorth) << c.what;
    }
}

TEST(Totals, RowsGroupByExactCodeAndRowsWithoutCodeCountInGoodsOnly) {
    DocumentWorkspace w = withVatTable();
    w.rows[1] = row(QStringLiteral("A"), 1, 100, 0, 0, 0, QStringLiteral("22"));
    w.rows[2] = row(QStringLiteral("B"), 1, 50, 0, 0, 0, QStringLiteral("10"));
    w.rows[3] = row(QStringLiteral("C"), 1, 30, 0, 0, 0, QStringLiteral("22"));
    // Rows with an empty VAT code or with a code matching no slot are counted in goodsTotal (196)
    // but in no slot, so documentTotal is 130 + 28.6 + 50 + 5 = 213.6.
    w.rows[4] = row(QStringLiteral("D"), 1, 7, 0, 0, 0, QString());           // no code
    w.rows[5] = row(QStringLiteral("E"), 1, 9, 0, 0, 0, QStringLiteral("99"));  // in no slot
    for (int r = 1; r <= 5; ++r) w.ComputeRowAmount(r);
    EXPECT_DOUBLE_EQ(w.goodsTotal, 196);
    EXPECT_EQ(w.vatSlotTaxable[1], FixedPointAmount::fromDouble(130));
    EXPECT_EQ(w.vatSlotVat[1], FixedPointAmount::fromDouble(28.6));
    EXPECT_EQ(w.vatSlotTaxable[2], FixedPointAmount::fromDouble(50));
    EXPECT_EQ(w.vatSlotVat[2], FixedPointAmount::fromDouble(5));
    EXPECT_DOUBLE_EQ(w.documentTotal, 213.6);
    for (int k : {0, 3, 4, 5}) EXPECT_TRUE(w.vatSlotTaxable[k].isZero()) << k;
}

TEST(Totals, Calcola1KeepsTheRowAmounts) {
    DocumentWorkspace w = withVatTable();
    w.rows[1] = row(QStringLiteral("A"), 2, 50);
    w.ComputeRowAmount(1);
    w.rows[1].quantity = 5;  // not recomputed by calcola1
    w.cashDiscountText = QStringLiteral("10");
    // calcola1 builds the totals from the stored row amounts, so quantity 5 is ignored: 100 less
    // 10 % is 90 taxable, plus 19.8 VAT gives 109.8.
    w.calcola1();
    EXPECT_DOUBLE_EQ(w.rows[1].amount, 100);
    EXPECT_DOUBLE_EQ(w.goodsTotal, 100);
    EXPECT_DOUBLE_EQ(w.taxableTotal, 90);
    EXPECT_DOUBLE_EQ(w.documentTotal, 109.8);
}

struct InclusiveCase {
    double gross;
    double rate;
    double taxable;
    double vat;
};

TEST(InclusiveTotals, SplitWithTheOneCentRule) {
    // Gross includes VAT: taxable is gross / (1 + rate), and VAT is computed forward from that
    // taxable. 2.02 / 1.22 = 1.6557, held as 1.66; its VAT is 0.3652, held as 0.37. Since 1.66 +
    // 0.37 overshoots 2.02 by a cent, taxable drops to 1.65.
    const InclusiveCase cases[] = {
        {122.00, 22, 100.00, 22.00},
        {10.06, 22, 8.24, 1.82},  // 8.25 + 1.82 is one cent over: the forward VAT stands
        {2.02, 22, 1.65, 0.37},
        {104.00, 4, 100.00, 4.00},
        {-122.00, 22, -100.00, -22.00},
    };
    for (const InclusiveCase& c : cases) {
        DocumentWorkspace w = withVatTable(DocumentKind::InternalUnload);
        w.rows[1] = row(QStringLiteral("A"), 1, c.gross, 0, 0, 0,
                        c.rate == 22 ? QStringLiteral("22") : QStringLiteral("04"));
        w.withholding = true;
        w.settings.withholdingRate = 20;
        w.ComputeRowAmount(1);
        const int k = c.rate == 22 ? 1 : 5;
        EXPECT_EQ(w.vatSlotTaxable[k], FixedPointAmount::fromDouble(c.taxable)) << c.gross;
        EXPECT_EQ(w.vatSlotVat[k], FixedPointAmount::fromDouble(c.vat)) << c.gross;
        // The split never changes the total: it equals the gross row amount.
        EXPECT_DOUBLE_EQ(w.documentTotal, c.gross) << c.gross;
        EXPECT_TRUE(w.withholdingAmount.isZero()) << "no withholding on inclusive prices";
    }
}

TEST(InclusiveTotals, RowsWithoutVatCodeStayOutOfTheFreeSlots) {
    DocumentWorkspace w = withVatTable(DocumentKind::InternalUnload);
    w.rows[1] = row(QStringLiteral("A"), 1, 12.2, 0, 0, 0, QStringLiteral("22"));
    // This row adds 5 to goodsTotal (17.2) but nothing to documentTotal (12.2), and none of the
    // free slots picks it up.
    w.rows[2] = row(QStringLiteral("B"), 1, 5, 0, 0, 0, QString());
    w.ComputeRowAmount(1);
    w.ComputeRowAmount(2);
    EXPECT_DOUBLE_EQ(w.goodsTotal, 17.2);
    EXPECT_DOUBLE_EQ(w.documentTotal, 12.2);
    for (int k = 0; k < kBucketCount; ++k)
        if (k != 1) {
            EXPECT_TRUE(w.vatSlotTaxable[k].isZero()) << k;
        }
}

TEST(InclusiveTotals, Calcola1OfAnInternalUnloadStaysInclusive) {
    DocumentWorkspace w = withVatTable(DocumentKind::InternalUnload);
    w.rows[1] = row(QStringLiteral("A"), 1, 122, 0, 0, 0, QStringLiteral("22"));
    w.ComputeRowAmount(1);
    w.rows[1].vatCode = QStringLiteral("10");  // the VAT code replaced for every row
    w.calcola1();
    // The stored 122 is split at the new 10 %: 122 / 1.10 = 110.909, held as 110.91, and its VAT
    // 11.0909 is held as 11.09. The sum is exactly 122, so no cent correction applies.
    EXPECT_EQ(w.vatSlotTaxable[2], FixedPointAmount::fromDouble(110.91));
    EXPECT_EQ(w.vatSlotVat[2], FixedPointAmount::fromDouble(11.09));
    EXPECT_DOUBLE_EQ(w.documentTotal, 122);
}

QStringList codes(const DocumentWorkspace& w, int upTo) {
    QStringList out;
    // Rows are indexed from 1. Each entry is "code/description", so the order of equal codes can
    // be told apart by description.
    for (int r = 1; r <= upTo; ++r) out << w.rows[r].code + QLatin1Char('/') + w.rows[r].description;
    return out;
}

TEST(RowOrder, InsertEmptyRow) {
    DocumentWorkspace w;
    for (int r = 1; r <= kWorkspaceRows; ++r) {
        w.rows[r] = row(QStringLiteral("C%1").arg(r), r, 1);
        w.rows[r].movementKey = QStringLiteral("K%1").arg(r);
    }
    // With currentRow 0 the insert does nothing, as the unchanged row 5 shows.
    w.currentRow = 0;
    w.InsertEmptyRow();
    EXPECT_EQ(w.rows[5].code, QStringLiteral("C5"));
    w.currentRow = 5;
    // Rows from the current one onward move down by one and the current row is cleared, so row 100
    // receives C99. Movement keys stay where they were: row 6 keeps K6 even though it now holds
    // C5's data.
    w.InsertEmptyRow();
    EXPECT_TRUE(w.rows[5].code.isEmpty());
    EXPECT_EQ(w.rows[5].quantity, 0);
    EXPECT_EQ(w.rows[4].code, QStringLiteral("C4"));
    EXPECT_EQ(w.rows[6].code, QStringLiteral("C5"));
    EXPECT_EQ(w.rows[100].code, QStringLiteral("C99"));
    EXPECT_EQ(w.rows[6].movementKey, QStringLiteral("K6")) << "movement keys keep their place";
}

TEST(RowOrder, SortByCode) {
    DocumentWorkspace w;
    w.rows[1] = row(QStringLiteral("B2"), 1, 1);
    w.rows[2] = DocumentRow{};
    w.rows[3] = row(QStringLiteral("A1"), 1, 1);
    w.rows[3].description = QStringLiteral("x");
    // A row with code "*" and zero quantity and price still sorts by its code.
    w.rows[4] = row(QStringLiteral("*"), 0, 0);
    w.rows[5] = row(QStringLiteral("A1"), 1, 1);
    w.rows[5].description = QStringLiteral("y");
    w.rows[6] = row(QStringLiteral("**"), 0, 0);
    w.rows[7] = row(QStringLiteral("10"), 1, 1);
    w.rows[8] = row(QStringLiteral("9"), 1, 1);
    w.rows[9] = row(QStringLiteral("a1"), 1, 1);
    w.ordinacodice();
    // Codes compare character by character, so "10" comes before "9" and "A1" before "a1". The two
    // A1 rows keep their original order (x then y). Rows with an empty code, including the empty
    // row 2, go to the end.
    EXPECT_EQ(codes(w, 10), (QStringList{"*/", "**/", "10/", "9/", "A1/x", "A1/y", "B2/", "a1/", "/", "/"}));
}

TEST(RowOrder, SortByDescriptionCoversRowsUpToTheLastCode) {
    DocumentWorkspace w;
    w.rows[1] = row(QStringLiteral("A"), 1, 1);
    w.rows[1].description = QStringLiteral("zeta");
    w.rows[2] = row(QStringLiteral("B"), 1, 1);
    w.rows[2].description = QStringLiteral("alfa");
    w.rows[3] = row(QStringLiteral("C"), 1, 1);
    w.rows[3].description = QStringLiteral("beta");
    w.ordinades();
    // Only rows up to the last one with a code are sorted by description; empty row 4 stays in
    // place.
    EXPECT_EQ(codes(w, 4), (QStringList{"B/alfa", "C/beta", "A/zeta", "/"}));
}

}  // namespace
