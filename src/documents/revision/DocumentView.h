#pragma once
// A stored document as the two read-only views show it (the shared view
// opened from the document lists and the view by type and number): its row
// lines, its totals with the figures of its VAT summary and its withholding,
// and its transport data, as texts.  The views read the record through the
// lookup (DocumentLookup.h) into a record of their own, never through a
// buffer another window filled, and write nothing.

#include "shared/records/DocumentRecord.h"

#include <QString>

#include <optional>
#include <vector>

namespace documents {

// The column heading over the row lines (fixed-pitch font): "Quantità",
// "Prezzo" and "Importo" end over the last position of their columns, "-/+"
// stands over the discounts.
extern const QString kDocumentViewHeading;

// The rows a view lists: 1 to 400 in order, those whose code is not empty
// (row 0 is never shown).
std::vector<int> ShownRows(const DocumentRecord& d);

// The line of row `row` (90 columns): code, description, quantity, unit
// price, one blank, the three discounts and the amount; zero values blank.
// The price takes its pattern from `priceDecimals` (2 or less two decimals,
// 3 to 5 as many, any other value a blank column).  A value wider than its
// column is shown whole and moves the rest of the line right; a code or a
// description too long for its column is cut.
QString DocumentRowLine(const DocumentRecord& d, int row, int priceDecimals);

// "+10", "-5", "" for 0.
QString RowDiscountText(qint16 percent);

// The totals lines.
struct DocumentTotalsTexts {
    QString goods;         // goods total
    QString cashDiscount;  // cash discount percent of the goods total
    QString taxable;       // taxable of the buckets with VAT
    QString vat;           // their VAT
    QString total;         // VAT + taxable + exempt - withholding
    QString withholding;   // the withholding amount
    bool withholdingShown = false;  // the withholding flag is 1
};
DocumentTotalsTexts DocumentTotals(const DocumentRecord& d);

// The transport panel.  The three optional texts are set only when the
// document holds a value they name (carriage 1 or 2, transport by 1 to 3,
// the carrier only for transport by carrier); the others always.
struct DocumentTransportTexts {
    std::optional<QString> carriage;     // "Franco", "Assegnato"
    std::optional<QString> transportBy;  // "Mittente", "Vettore", "Destinatario"
    std::optional<QString> carrier;      // the carrier name
    QString packages;
    QString netWeight;
    QString grossWeight;
    QString date;  // "dd/mm/yyyy", empty when none
    QString time;  // as typed, empty for "__.__"
};
DocumentTransportTexts DocumentTransport(const DocumentRecord& d);

}  // namespace documents
