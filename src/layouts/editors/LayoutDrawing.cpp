/*
 * Turns an editor's slot arrays and central block values into a drawing of tables and lines. Each
 * field slot becomes a one-cell table, and the central block becomes one table of rows by columns.
 * When asked, each line slot becomes a line. Cell text comes from contentText: a fixed text is
 * kept as it is, and a code is either its code text or a run of asterisks sized by the width
 * callback. Index 0 of both slot arrays is skipped. Field tables come first in slot order, then
 * the block, and the lines are kept apart from the tables.
 */
#include "layouts/editors/LayoutDrawing.h"

#include "shared/Numbers.h"

namespace layouts::editors {

// Takes the three characters after the opening bracket. A code shorter than four characters, or
// one without a leading bracket, gives 0. For example, "[045]" reads "045" and gives 45.
int CodeNumber(const QString& fieldCode) {
    if (fieldCode.size() < 4 || fieldCode.at(0) != QLatin1Char('[')) return 0;
    return int(Val(fieldCode.mid(1, 3)));
}

namespace {

// In Filled mode, a code numbered 12 whose width callback returns 5 becomes "*****". A negative
// number skips the callback and gives an empty text, and a negative width is clamped to zero.
QString codeText(const QString& fieldCode, DrawMode mode, const std::function<int(int)>& width) {
    if (mode == DrawMode::Codes) return fieldCode;
    const int n = CodeNumber(fieldCode);
    const int w = n >= 0 ? width(n) : 0;
    return QString(std::max(0, w), QLatin1Char('*'));
}

// Kind 2 yields the fixed text and kind 1 the code text; any other kind draws an empty cell.
QString contentText(qint16 kind, const QString& code, const QString& fixed, DrawMode mode,
                    const std::function<int(int)>& width) {
    if (kind == 2) return fixed;
    if (kind == 1) return codeText(code, mode, width);
    return QString();
}

// Only these alignment names pass to the drawing, and "Giustif." passes only when justified is
// asked for. Any other text becomes an empty alignment, which sets none.
bool knownAlignment(const QString& a, bool justified) {
    return a == QLatin1String("Sinistra") || a == QLatin1String("Destra") || a == QLatin1String("Centro") ||
           (justified && a == QLatin1String("Giustif."));
}

}  // namespace

LayoutDrawing ComposeLayoutDrawing(const std::vector<Type2LayoutField>& elements,
                                   const std::vector<Type2LayoutRow>& columns, const CentralBlockValues& block,
                                   const std::function<int(int)>& width, DrawMode mode, bool withLines,
                                   bool justifiedColumns) {
    LayoutDrawing d;
    // Starts at 1 because slot 0 is unused. Only kind 1 slots become tables here.
    for (size_t i = 1; i < elements.size(); ++i) {
        const Type2LayoutField& e = elements[i];
        if (e.elementKind != 1) continue;
        DrawnTable t;
        t.left = e.left;
        t.top = e.top;
        t.columnWidths = {e.width};
        // A stored height of 0 becomes -1, the row height that follows the text.
        t.rowHeight = e.height == 0 ? -1 : e.height;
        t.borders = e.borders;
        t.borderColour = qint32(e.borderColour);
        DrawnCellStyle s{e.fontName, e.fontSize, e.bold == 1, e.underline == 1, e.italic == 1,
                         qint32(e.fontColour), qint32(e.backColour),
                         knownAlignment(e.alignment, false) ? e.alignment : QString()};
        t.columnStyles = {s};
        t.texts = {{contentText(e.contentKind, e.fieldCode, e.fixedText, mode, width)}};
        if (e.pictureShown == 1) t.pictureFile = e.pictureFile;
        d.tables.push_back(std::move(t));
    }
    DrawnTable b;
    b.block = true;
    b.left = block.left;
    b.top = block.top;
    // Negative row or column counts clamp to zero, which gives a block with no cells.
    b.rows = std::max(0, block.rows);
    b.borders = block.borders;
    b.borderColour = block.borderColour;
    const int n = std::max(0, block.columns);
    b.texts.assign(size_t(b.rows), std::vector<QString>(size_t(n)));
    for (int c = 1; c <= n; ++c) {
        // Columns past the end of the array get a default-constructed row. A block wider than the
        // stored columns therefore still draws, using default widths and styles.
        const Type2LayoutRow col = size_t(c) < columns.size() ? columns[size_t(c)] : Type2LayoutRow{};
        b.columnWidths.push_back(col.columnWidth);
        b.columnStyles.push_back({col.fontName, col.fontSize, col.bold == 1, col.underline == 1, col.italic == 1,
                                  qint32(col.fontColour), qint32(col.backColour),
                                  knownAlignment(col.alignment, justifiedColumns) ? col.alignment : QString()});
        const QString text = contentText(col.contentKind, col.fieldCode, col.fixedText, mode, width);
        // Codes mode fills only the first row, while Filled repeats the text in every row. With 3
        // rows in Codes mode, row 0 holds the code and rows 1 and 2 stay empty.
        for (int r = 0; r < b.rows; ++r)
            if (r == 0 || mode == DrawMode::Filled) b.texts[size_t(r)][size_t(c - 1)] = text;
    }
    d.tables.push_back(std::move(b));
    // Lines come from kind 2 slots and are collected after all tables.
    if (withLines)
        for (size_t i = 1; i < elements.size(); ++i) {
            const Type2LayoutField& e = elements[i];
            if (e.elementKind != 2) continue;
            d.lines.push_back({e.lineX1, e.lineY1, e.lineX2, e.lineY2, e.lineThickness, qint32(e.lineColour)});
        }
    return d;
}

}  // namespace layouts::editors
