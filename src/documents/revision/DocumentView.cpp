// A stored document as the read-only views show it.
#include "documents/revision/DocumentView.h"

#include "shared/Dates.h"
#include "shared/FixedColumns.h"
#include "shared/Numbers.h"

namespace documents {

const QString kDocumentViewHeading = QStringLiteral(
    "Codice         Descrizione                    Quantità      Prezzo    -/+          Importo");

std::vector<int> ShownRows(const DocumentRecord& d) {
    std::vector<int> rows;
    // Starts at index 1 and runs to the size of rowCode, so row 0 is never listed and gaps with an
    // empty code are skipped.
    for (int i = 1; i < int(d.rowCode.size()); ++i)
        if (!d.rowCode[i].isEmpty()) rows.push_back(i);
    return rows;
}

QString RowDiscountText(qint16 percent) {
    if (percent == 0) return QString();
    // A negative value carries its own minus sign from QString::number, so only positives need the
    // added '+'.
    return percent > 0 ? QLatin1Char('+') + QString::number(percent) : QString::number(percent);
}

namespace {

// An exact zero gives an empty text, which leaves the column blank.
QString nonZero(double value, const QString& pattern) { return value == 0 ? QString() : FormatNumber(value, pattern); }

// Any value up to 2 (0 or negative included) uses two decimals; 6 or more gives an empty pattern,
// which DocumentRowLine turns into a blank price column.
QString pricePattern(int decimals) {
    if (decimals <= 2) return QStringLiteral("########0.00");
    switch (decimals) {
    case 3: return QStringLiteral("#######0.000");
    case 4: return QStringLiteral("######0.0000");
    case 5: return QStringLiteral("#####0.00000");
    default: return QString();
    }
}

}  // namespace

QString DocumentRowLine(const DocumentRecord& d, int row, int priceDecimals) {
    const QString pattern = pricePattern(priceDecimals);
    // The widths add up to the line: 14+31+9+12+1+3+3+3+14 = 90.
    FixedColumnLine line(90);
    line.text(d.rowCode[row], 14)
        .text(d.rowDescription[row], 31)
        .value(nonZero(d.rowQuantity[row], QStringLiteral("#####0.00")), 9)
        .value(pattern.isEmpty() ? QString() : nonZero(d.rowPrice[row], pattern), 12)
        .blanks(1)
        .value(RowDiscountText(d.rowDiscount1[row]), 3)
        .value(RowDiscountText(d.rowDiscount2[row]), 3)
        .value(RowDiscountText(d.rowDiscount3[row]), 3)
        .value(nonZero(d.rowAmount[row], QStringLiteral("##########0.00")), 14);
    return line.line();
}

DocumentTotalsTexts DocumentTotals(const DocumentRecord& d) {
    const QString pattern = QStringLiteral("##,###,###,##0.00");
    double taxable = 0, vat = 0, exempt = 0;
    // A bucket counts as taxable only when its VAT is non-zero; e.g. 100 with VAT 22 plus 50 with
    // VAT 0 gives taxable 100, VAT 22, exempt 50, and a total of 172 less withholding.
    for (std::size_t k = 0; k < d.bucketVat.size(); ++k) {
        if (d.bucketVat[k] != 0) {
            taxable += d.bucketTaxable[k];
            vat += d.bucketVat[k];
        } else {
            exempt += d.bucketTaxable[k];
        }
    }
    DocumentTotalsTexts t;
    t.goods = FormatNumber(d.grossTotal, pattern);
    // The discount amount is derived, not stored: 2 percent of a 1000 goods total formats as 20.
    t.cashDiscount = FormatNumber(d.cashDiscountPercent * d.grossTotal / 100, pattern);
    t.taxable = FormatNumber(taxable, pattern);
    t.vat = FormatNumber(vat, pattern);
    // Added in this order, as the document's own total was.
    t.total = FormatNumber(vat + taxable + exempt - d.withholdingAmount, pattern);
    t.withholding = FormatNumber(d.withholdingAmount, pattern);
    t.withholdingShown = d.withholdingFlag == 1;
    return t;
}

DocumentTransportTexts DocumentTransport(const DocumentRecord& d) {
    DocumentTransportTexts t;
    if (d.carriageTerms == 1) t.carriage = QStringLiteral("Franco");
    else if (d.carriageTerms == 2) t.carriage = QStringLiteral("Assegnato");
    switch (d.transportBy) {
    case 1: t.transportBy = QStringLiteral("Mittente"); break;
    case 2:
        t.transportBy = QStringLiteral("Vettore");
        t.carrier = d.carrierName;
        break;
    case 3: t.transportBy = QStringLiteral("Destinatario"); break;
    default: break;
    }
    // Unlike the weights, the package count is always formatted, zero included.
    t.packages = FormatNumber(d.packageCount, QStringLiteral("####"));
    const QString date = KeyToDate(d.transportDate);
    // The three placeholder forms stand for a date never entered, so any of them leaves `date`
    // empty.
    if (date != QLatin1String("//") && date != QLatin1String("__/__/____") && date != QLatin1String("__/__/__"))
        t.date = date;
    if (d.transportTime != QLatin1String("__.__")) t.time = d.transportTime;
    const auto weight = [](double w) {
        const QString s = FormatNumber(w, QStringLiteral("#,##0.0"));
        // A weight that formats as "0,0" is shown blank, so a zero weight leaves its label empty.
        return s == QLatin1String("0,0") ? QString() : s;
    };
    t.netWeight = weight(d.netWeight);
    t.grossWeight = weight(d.grossWeight);
    return t;
}

}  // namespace documents
