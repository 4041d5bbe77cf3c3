/*
 * Holds the stateless rules that the label window applies to a LabelLayout it has filled in: the
 * page and label sizes in twips, the text of a typed label, how labels spread over sheets and
 * which cell each one takes, the print button's checks and their messages, and the barcode border
 * limits. PlanSheets and PlaceOfLabel use the same rows × columns grid, so the sheet count and the
 * placing of each label stay in step.
 */
#include "labels/LabelLayout.h"

#include "warehouse/Articles.h"

#include <algorithm>
#include <cmath>

namespace labels {

// The list position is the LabelAlignment value: 0..2 top, 3..5 bottom, 6..8 middle, each left,
// centred, right.
QStringList AlignmentCaptions() {
    return {QStringLiteral("in alto a sinistra"),  QStringLiteral("in alto e centrato"),
            QStringLiteral("in alto a destra"),    QStringLiteral("in basso a sinistra"),
            QStringLiteral("in basso e centrato"), QStringLiteral("in basso a destra"),
            QStringLiteral("centrato a sinistra"), QStringLiteral("centrato"),
            QStringLiteral("centrato a destra")};
}

namespace {
// For example, 52.5 mm is 2976.75 twips, and the rounding drops any floating-point tail beyond the
// fourth decimal.
double FourDecimals(double v) { return std::round(v * 10000.0) / 10000.0; }
}  // namespace

double PageHeightTwips(const LabelLayout& layout) {
    switch (layout.sheetKind) {
    // 297 mm × 56.7 gives 16839.9. The inch sheets use 1440 twips per inch: 11 × 1440 = 15840 and
    // 12 × 1440 = 17280.
    case LabelSheetKind::A4: return 16839.9;
    case LabelSheetKind::Inch11: return 15840;
    case LabelSheetKind::Inch12: return 17280;
    // The custom height goes through float, so it has single precision: 100 mm gives 5670.
    case LabelSheetKind::Custom: return float(MmToTwips(layout.customHeightMm));
    }
    // A sheetKind outside the four enumerators falls back to A4.
    return 16839.9;
}

double LabelWidthTwips(const LabelLayout& layout) { return FourDecimals(MmToTwips(layout.labelWidthMm)); }
double LabelHeightTwips(const LabelLayout& layout) { return FourDecimals(MmToTwips(layout.labelHeightMm)); }

QString TypedLabelText(const LabelLayout& layout) {
    QStringList lines;
    for (const QString& l : layout.textLines) lines << l;
    // All five lines are joined, even empty ones: "A", "", "", "", "" gives "A\r\r\r\r".
    return lines.join(QLatin1Char('\r'));
}

SheetPlan PlanSheets(qint64 labels, int rows, int columns) {
    SheetPlan plan;
    // An empty grid gives perSheet 0, which ComposeLabelSheets treats as nothing to print.
    if (rows <= 0 || columns <= 0) return plan;
    plan.perSheet = rows * columns;
    // This is a division rounded up in 64 bits: 25 labels on 8 × 3 (24 per sheet) take 2 sheets,
    // and no labels take 0 sheets.
    plan.sheets = labels <= 0 ? 0 : int((labels + plan.perSheet - 1) / plan.perSheet);
    return plan;
}

LabelPlace PlaceOfLabel(qint64 index, int rows, int columns) {
    LabelPlace p;
    if (rows <= 0 || columns <= 0 || index < 0) return p;
    // For example, with 8 rows and 3 columns, index 25 gives sheet 1, and its offset of 1 on that
    // sheet gives row 1, column 2.
    const qint64 perSheet = qint64(rows) * columns;
    p.sheet = int(index / perSheet);
    const qint64 onSheet = index % perSheet;
    p.row = int(onSheet / columns) + 1;
    p.column = int(onSheet % columns) + 1;
    return p;
}

PrintRefusal CheckPrint(const LabelLayout& l) {
    const bool single = l.source == LabelSource::SingleLabel;
    // Only the manual, customer and supplier sources need a count; articles carry their own
    // per-row counts, and a single label is one label.
    if (l.source != LabelSource::Articles && !single && l.labelCount == 0) return PrintRefusal::CountMissing;
    if (l.sheetKind == LabelSheetKind::Custom && l.customHeightMm == 0) return PrintRefusal::CustomHeightMissing;
    if (single && l.singleRow == 0) return PrintRefusal::RowMissing;
    if (single && l.singleColumn == 0) return PrintRefusal::ColumnMissing;
    if (l.columnCount == 0) return PrintRefusal::ColumnsMissing;
    if (l.rowCount == 0) return PrintRefusal::RowsMissing;
    // What leaving the position fields checks is checked again here, so a
    // count lowered afterwards never puts the label outside the grid.
    if (single && !PositionFits(l.singleRow, l.rowCount)) return PrintRefusal::RowOutside;
    if (single && !PositionFits(l.singleColumn, l.columnCount)) return PrintRefusal::ColumnOutside;
    return PrintRefusal::None;
}

QString RefusalText(PrintRefusal refusal) {
    switch (refusal) {
    // These refusals give an empty text, so the caller shows no message for them.
    case PrintRefusal::None:
    case PrintRefusal::CountMissing: return {};
    case PrintRefusal::CustomHeightMissing: return QStringLiteral("Non è stato inserita l'altezza del foglio personalizzato");
    case PrintRefusal::RowMissing: return QStringLiteral("Non è stata inserita la posizione della riga");
    case PrintRefusal::ColumnMissing: return QStringLiteral("Non è stata inserita la posizione della colonna");
    case PrintRefusal::ColumnsMissing: return QStringLiteral("Non è stato inserito il numero di colonne");
    case PrintRefusal::RowsMissing: return QStringLiteral("Non è stato inserito il numero di righe");
    case PrintRefusal::RowOutside:
    case PrintRefusal::ColumnOutside: return {};  // refused as on leaving the field: a beep, no message
    }
    return {};
}

// Twips become points by dividing by 15, then the point value is split in quarters (height) or
// eighths (width), with a floor of 1. A height of 735 gives 12 and a width of 1665 gives 13.
int BarcodeBorderHeightLimit(int heightTwips) { return std::max(1, heightTwips / 15 / 4); }
int BarcodeBorderWidthLimit(int widthTwips) { return std::max(1, widthTwips / 15 / 8); }

// The result comes from the warehouse rule, so labels and the article archive use the same check
// digit.
int Ean13CheckDigit(const QString& code) { return warehouse::Ean13CheckDigit(code); }

}  // namespace labels
