/*
 * Turns a LabelLayout and the content of each label into cells on a print document.
 * BeginLabelDocument sets the page, margins and font and starts the document; ComposeLabelSheets
 * then walks the labels by index, finds each label's cell with PlaceOfLabel, and opens a new page
 * when a label falls on the first cell of a sheet. PlaceLabel builds one cell for each label, or
 * two when a picture has to sit under the text lines. HorizontalOf and VerticalOf split a
 * nine-place alignment into its column and its row.
 */
#include "labels/LabelSheets.h"

#include "shared/print/PrintDocument.h"

#include <algorithm>

namespace labels {

namespace {
// The blank between a label's edge and its text.
constexpr double kTextPadding = 57;
}  // namespace

print::CellAlign HorizontalOf(LabelAlignment a) {
    // The column is the alignment mod 3: 7 gives 1, which is centred. Values outside 0..8, -1
    // included, go to the left.
    const int across = a < 0 || a > 8 ? 0 : a % 3;
    return across == 0 ? print::CellAlign::Left : across == 1 ? print::CellAlign::Centre : print::CellAlign::Right;
}

print::CellVAlign VerticalOf(LabelAlignment a) {
    if (a >= 6 && a <= 8) return print::CellVAlign::Middle;
    if (a >= 3 && a <= 5) return print::CellVAlign::Bottom;
    // Top covers 0..2 and every value outside 0..8, -1 included.
    return print::CellVAlign::Top;
}

void BeginLabelDocument(print::PrintDocument& doc, const LabelLayout& l, bool preview) {
    doc.setPreview(preview);
    doc.setOrientation(0);
    doc.setPaperHeight(PageHeightTwips(l));
    // A bare number is twips.
    doc.setMarginLeft(QString::number(MmToTwips(l.leftMarginMm), 'f', 4));
    // The grid is measured from the top left corner only, so the right and bottom margins are
    // zero.
    doc.setMarginRight(QStringLiteral("0"));
    doc.setMarginTop(QString::number(MmToTwips(l.topMarginMm), 'f', 4));
    doc.setMarginBottom(QStringLiteral("0"));
    doc.setFontName(l.fontName);
    doc.setFontSize(float(l.fontSize));
    // Only bold is set on the document; each cell carries all four style switches itself.
    doc.setFontBold(l.fontStyleFlags[StyleBold]);
    // startDoc comes last, after the paper, margin and font settings.
    doc.startDoc();
}

void PlaceLabel(print::PrintDocument& doc, const LabelLayout& l, int row, int column, const LabelContent& label,
                bool outlined) {
    const double w = LabelWidthTwips(l), h = LabelHeightTwips(l);
    print::TableCell cell;
    // For example, a 567-twip margin with labels 3969 twips wide puts column 3 at 567 + 2 × 3969 =
    // 8505.
    cell.x = MmToTwips(l.leftMarginMm) + (column - 1) * w;
    cell.y = MmToTwips(l.topMarginMm) + (row - 1) * h;
    cell.width = w;
    cell.height = h;
    cell.text = label.text;
    cell.multiLine = true;
    cell.padding = kTextPadding;
    cell.fontName = l.fontName;
    cell.fontSize = l.fontSize;
    cell.bold = l.fontStyleFlags[StyleBold];
    cell.italic = l.fontStyleFlags[StyleItalic];
    cell.strikeOut = l.fontStyleFlags[StyleStrikeOut];
    cell.underline = l.fontStyleFlags[StyleUnderline];
    cell.align = HorizontalOf(l.textAlignment);
    cell.valign = VerticalOf(l.textAlignment);
    cell.picture = label.picture;
    cell.pictureAlign = HorizontalOf(label.pictureAlignment);
    cell.pictureVAlign = VerticalOf(label.pictureAlignment);
    // Outlines go on every cell or on none, as the caller asks; the preview asks for them.
    cell.borders = outlined ? print::BorderAll : print::BorderNone;
    // A label of no size has nothing to show.
    if (w <= 0 || h <= 0) return;
    const int lines = TextLineCount(label.text);
    // A single cell is enough when the picture may overlap the text, when there is no picture, or
    // when no line is left to clear.
    if (!label.pictureBelowText || !label.picture || lines == 0) {
        doc.placeCell(std::move(cell));
        return;
    }
    // The text moves to the top and hands its picture to a second cell, which starts under the
    // last text line.
    cell.valign = print::CellVAlign::Top;
    cell.picture.reset();
    print::TableCell below;
    below.x = cell.x;
    // The picture's cell starts below the padding and the height of `lines` lines in the label
    // font, by the document's leading.
    below.y = cell.y + kTextPadding + lines * l.fontSize * print::kTwipsPerPoint * print::kLeadingEm;
    below.width = w;
    // The picture's cell takes what remains down to the label's bottom edge. When the text fills
    // the label, that height is zero and no picture cell is placed.
    below.height = std::max(0.0, cell.y + h - below.y);
    below.picture = label.picture;
    below.pictureAlign = cell.pictureAlign;
    below.pictureVAlign = print::CellVAlign::Top;
    below.borders = print::BorderNone;
    doc.placeCell(std::move(cell));
    if (below.height > 0) doc.placeCell(std::move(below));
}

int TextLineCount(const QString& text) {
    QString t = text;
    // CR LF and lone CR both become LF: "A\r\rB\r" splits into "A", "", "B", "", which counts 3.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = t.split(QLatin1Char('\n'));
    int n = int(lines.size());
    while (n > 0 && lines.at(n - 1).trimmed().isEmpty()) --n;
    return n;
}

void ComposeLabelSheets(print::PrintDocument& doc, const LabelLayout& l, qint64 count,
                        const std::function<LabelContent(qint64 index)>& label, bool outlined) {
    const SheetPlan plan = PlanSheets(count, l.rowCount, l.columnCount);
    // perSheet is zero when rows or columns are missing, and then no label is placed.
    for (qint64 i = 0; i < count && plan.perSheet > 0; ++i) {
        const LabelPlace place = PlaceOfLabel(i, l.rowCount, l.columnCount);
        // Only a label landing on the first cell after the first label opens a page, so no empty
        // page follows the last label.
        if (i > 0 && place.row == 1 && place.column == 1) doc.newPage();
        PlaceLabel(doc, l, place.row, place.column, label(i), outlined);
    }
}

}  // namespace labels
