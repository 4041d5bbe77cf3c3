// A stored document as the read-only views show it: the row lines column by
// column, the totals over the VAT buckets with the withholding, the transport
// texts.

#include "documents/revision/DocumentView.h"


#include <gtest/gtest.h>

using namespace documents;

namespace {

struct ViewRow {
    const char* code;
    const char* description;
    double quantity, price;
    qint16 d1, d2, d3;
    double amount;
};

// Row 1 is filled because row 0 is never shown.
DocumentRecord withRow(const ViewRow& r) {
    DocumentRecord d;
    d.rowCode[1] = QString::fromUtf8(r.code);
    d.rowDescription[1] = QString::fromUtf8(r.description);
    d.rowQuantity[1] = r.quantity;
    d.rowPrice[1] = r.price;
    d.rowDiscount1[1] = r.d1;
    d.rowDiscount2[1] = r.d2;
    d.rowDiscount3[1] = r.d3;
    d.rowAmount[1] = r.amount;
    return d;
}

}  // namespace

// Columns: code 1-14, description 15-45, quantity 46-54, price 55-66, a
// blank, discounts 68-70, 71-73, 74-76, amount 77-90.
TEST(DocumentRowLine, ColumnsPatternsAndBlankZeros) {
    // Numbers use a decimal comma. Decimals of two or fewer show two, and more than five hide the
    // price. A "*" row with zeros shows only its code and description.
    const struct {
        ViewRow row;
        int decimals;
        const char* line;
    } cases[] = {
        {{"ART1", "Vite & bullone", 2, 1.5, 10, 0, -5, 2.57}, 2,
         "ART1          Vite & bullone                      2,00        1,50 +10    -5          2,57"},
        // A text row: its code and description, no number shown.
        {{"*", "Consegna al piano", 0, 0, 0, 0, 0, 0}, 2,
         "*             Consegna al piano                                                           "},
        {{"A", "x", 1, 1.5, 0, 0, 0, 1.5}, 4,
         "A             x                                   1,00      1,5000                    1,50"},
        {{"A", "x", 1, 1.5, 0, 0, 0, 1.5}, 3,
         "A             x                                   1,00       1,500                    1,50"},
        {{"A", "x", 1, 1.23456, 0, 0, 0, 1.23}, 5,
         "A             x                                   1,00     1,23456                    1,23"},
        // Two decimals or fewer: two; more than five: no price at all.
        {{"A", "x", 1, 1.5, 0, 0, 0, 1.5}, 0,
         "A             x                                   1,00        1,50                    1,50"},
        {{"A", "x", 1, 1.5, 0, 0, 0, 1.5}, 6,
         "A             x                                   1,00                                1,50"},
        {{"A", "x", -3, 12345678, 0, 0, 0, -37037034}, 2,
         "A             x                                  -3,00 12345678,00            -37037034,00"},
    };
    // Each line is exactly 90 characters, blanks included.
    for (const auto& c : cases) {
        const QString line = DocumentRowLine(withRow(c.row), 1, c.decimals);
        EXPECT_EQ(line, QString::fromUtf8(c.line)) << c.row.description << " " << c.decimals;
        EXPECT_EQ(line.size(), 90);
    }
}

// A value wider than its column is shown whole (a 100 % markup is never
// shown as +10); the line grows.  Texts too long are cut.
TEST(DocumentRowLine, WideValuesStayWholeLongTextsAreCut) {
    // A 100 % markup is shown as "+100", so the line grows, while the amount still ends it.
    const QString markup = DocumentRowLine(withRow({"A", "x", 1, 10, 100, 0, 0, 20}), 1, 2);
    EXPECT_TRUE(markup.contains(QStringLiteral(" +100"))) << markup.toStdString();
    EXPECT_TRUE(markup.endsWith(QStringLiteral("20,00")));

    const QString quantity = DocumentRowLine(withRow({"A", "x", 1234567, 0, 0, 0, 0, 0}), 1, 2);
    EXPECT_TRUE(quantity.contains(QStringLiteral(" 1234567,00"))) << quantity.toStdString();

    // The 17-character code is cut to 13 to keep a blank at column 14, and the description is cut
    // to 31 characters.
    const QString longText =
        DocumentRowLine(withRow({"ABCDEFGHIJKLMNOPQ", "Descrizione molto lunga che non entra", 1, 2, 0, 0, 0, 2}), 1, 2);
    EXPECT_EQ(longText.size(), 90);
    // Cut to leave a blank before the description.
    EXPECT_TRUE(longText.startsWith(QStringLiteral("ABCDEFGHIJKLM Descrizione"))) << longText.toStdString();
    EXPECT_EQ(longText.mid(14, 31), QStringLiteral("Descrizione molto lunga che non"));
    // The quantity keeps its column, 46 to 54, after the cuts.
    EXPECT_EQ(longText.mid(45, 9), QStringLiteral("     1,00"));
}

TEST(DocumentRowLine, DiscountTexts) {
    // A positive discount carries a "+", a negative one keeps its "-", and zero shows no text.
    EXPECT_EQ(RowDiscountText(10), QStringLiteral("+10"));
    EXPECT_EQ(RowDiscountText(-5), QStringLiteral("-5"));
    EXPECT_EQ(RowDiscountText(0), QString());
}

// ShownRows lists the coded rows from 1 to 400 in order. Row 0 is skipped even when it holds a
// code.
TEST(DocumentRows, CodedRowsFromOneToFourHundred) {
    DocumentRecord d;
    d.rowCode[0] = QStringLiteral("ZERO");  // never shown
    for (int r : {1, 2, 5, 400}) d.rowCode[r] = QStringLiteral("A%1").arg(r);
    EXPECT_EQ(ShownRows(d), (std::vector<int>{1, 2, 5, 400}));
    EXPECT_TRUE(ShownRows(DocumentRecord{}).empty());
}

// Buckets 0 and 7 are filled. In these cases the taxable text counts only buckets with VAT: case
// one shows 1.000,00, not 1.100,00. The total is goods plus VAT minus the withholding, and the
// cash discount is never taken off: 1.000 + 220 - 200 gives 1.020,00.
TEST(DocumentTotals, TaxedAndExemptBucketsCashDiscountAndWithholding) {
    const struct {
        double taxable[2], vat[2];
        double gross;
        qint16 cashPercent;
        double withholdingFlag, withholding;
        const char *goods, *cash, *imp, *iva, *total, *ra;
        bool raShown;
    } cases[] = {
        {{100, 1000}, {0, 220}, 1100, 0, 0, 0, "1.100,00", "0,00", "1.000,00", "220,00", "1.320,00", "0,00", false},
        // The withholding comes off the total even when its flag is not 1.
        {{1000, 0}, {220, 0}, 1000, 2, 0, 200, "1.000,00", "20,00", "1.000,00", "220,00", "1.020,00", "200,00", false},
        {{1000, 0}, {220, 0}, 1000, 0, 1, 200, "1.000,00", "0,00", "1.000,00", "220,00", "1.020,00", "200,00", true},
        {{0, 0}, {0, 0}, 0, 0, 0, 0, "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", false},
        // The cash discount is the percent of the goods total, rounded only to show.
        {{1234.5, 0}, {271.59, 0}, 1234.5, 3, 0, 0, "1.234,50", "37,04", "1.234,50", "271,59", "1.506,09", "0,00",
         false},
        {{12345678.9, 0}, {0, 0}, 12345678.9, 0, 0, 0, "12.345.678,90", "0,00", "0,00", "0,00", "12.345.678,90", "0,00",
         false},
    };
    // The withholding text is shown only when its flag is 1, though the amount is subtracted
    // either way.
    for (const auto& c : cases) {
        DocumentRecord d;
        d.bucketTaxable[0] = c.taxable[0];
        d.bucketVat[0] = c.vat[0];
        d.bucketTaxable[7] = c.taxable[1];
        d.bucketVat[7] = c.vat[1];
        d.grossTotal = c.gross;
        d.cashDiscountPercent = c.cashPercent;
        d.withholdingFlag = c.withholdingFlag;
        d.withholdingAmount = c.withholding;
        const DocumentTotalsTexts t = DocumentTotals(d);
        EXPECT_EQ(t.goods, QLatin1String(c.goods));
        EXPECT_EQ(t.cashDiscount, QLatin1String(c.cash));
        EXPECT_EQ(t.taxable, QLatin1String(c.imp));
        EXPECT_EQ(t.vat, QLatin1String(c.iva));
        EXPECT_EQ(t.total, QLatin1String(c.total)) << c.goods;
        EXPECT_EQ(t.withholding, QLatin1String(c.ra));
        EXPECT_EQ(t.withholdingShown, c.raShown);
    }
}

// Carriage terms 1 and 2 and transport by 1, 2 and 3 have texts. Any other value gives no text at
// all, and a time with no digits shows empty.
TEST(DocumentTransport, OnlyWhatTheDocumentHolds) {
    DocumentRecord bySender;
    bySender.carriageTerms = 1;
    bySender.transportBy = 1;
    bySender.carrierName = QStringLiteral("Trasporti Rapidi");
    bySender.transportTime = QStringLiteral("__.__");
    DocumentTransportTexts t = DocumentTransport(bySender);
    EXPECT_EQ(t.carriage, QStringLiteral("Franco"));
    EXPECT_EQ(t.transportBy, QStringLiteral("Mittente"));
    EXPECT_FALSE(t.carrier.has_value());  // a carrier name only for transport by carrier
    EXPECT_EQ(t.packages, QString());
    EXPECT_EQ(t.netWeight, QString());
    EXPECT_EQ(t.grossWeight, QString());
    EXPECT_EQ(t.date, QString());
    EXPECT_EQ(t.time, QString());

    DocumentRecord byCarrier;
    byCarrier.carriageTerms = 2;
    byCarrier.transportBy = 2;
    byCarrier.carrierName = QStringLiteral("Trasporti Rapidi");
    byCarrier.packageCount = 12;
    byCarrier.netWeight = 1234.5;
    // Net 1234.5 shows as "1.234,5", with a thousands dot and one decimal.
    byCarrier.grossWeight = 0.04;  // shows as 0,0: emptied
    byCarrier.transportDate = QStringLiteral("20240315");
    byCarrier.transportTime = QStringLiteral("08.30");
    t = DocumentTransport(byCarrier);
    EXPECT_EQ(t.carriage, QStringLiteral("Assegnato"));
    EXPECT_EQ(t.transportBy, QStringLiteral("Vettore"));
    EXPECT_EQ(t.carrier, QStringLiteral("Trasporti Rapidi"));
    EXPECT_EQ(t.packages, QStringLiteral("12"));
    EXPECT_EQ(t.netWeight, QStringLiteral("1.234,5"));
    EXPECT_EQ(t.grossWeight, QString());
    // The stored date 20240315 is shown as 15/03/2024.
    EXPECT_EQ(t.date, QStringLiteral("15/03/2024"));
    EXPECT_EQ(t.time, QStringLiteral("08.30"));

    DocumentRecord other;
    other.carriageTerms = 3;
    other.transportBy = 3;
    t = DocumentTransport(other);
    EXPECT_FALSE(t.carriage.has_value());
    EXPECT_EQ(t.transportBy, QStringLiteral("Destinatario"));
    other.transportBy = 4;
    EXPECT_FALSE(DocumentTransport(other).transportBy.has_value());
}
