#pragma once
// Sheets of labels composed on the print document: every sheet a table of
// rows × columns equal cells from the top left corner inside the margins,
// each label a cell with its lines of text at the text alignment and,
// when asked, a picture (the chosen image or a barcode) at its own
// alignment.  The printer and the preview tab take the same pages; the
// preview outlines every cell.

#include "labels/LabelLayout.h"
#include "shared/print/PageModel.h"

#include <functional>
#include <memory>

namespace print {
class PrintDocument;
}

namespace labels {

// One label: its text (lines joined by carriage returns) and its picture.
struct LabelContent {
    QString text;
    std::shared_ptr<const print::CellPicture> picture;
    LabelAlignment pictureAlignment = 0;
    // A barcode: its text lines go to the top of the label and the barcode
    // right under the last of them, so that no line is drawn over its bars.
    bool pictureBelowText = false;
};

// Begins a document of label sheets: the paper's height by the sheet kind
// (the width stays the printer's A4), the margins, preview on or off.
void BeginLabelDocument(print::PrintDocument& doc, const LabelLayout& layout, bool preview);
// The lines of a label's text up to its last that is not blank.
int TextLineCount(const QString& text);
// The cell of the label at `row`, `column` (from 1) of the current sheet.
void PlaceLabel(print::PrintDocument& doc, const LabelLayout& layout, int row, int column, const LabelContent& label,
                bool outlined);
// `count` labels over as many sheets as they fill, `label(i)` giving the
// i-th from 0; a new sheet only while labels remain.
void ComposeLabelSheets(print::PrintDocument& doc, const LabelLayout& layout, qint64 count,
                        const std::function<LabelContent(qint64 index)>& label, bool outlined = false);

// Where a LabelAlignment puts a text or a picture.
print::CellAlign HorizontalOf(LabelAlignment a);
print::CellVAlign VerticalOf(LabelAlignment a);

}  // namespace labels
