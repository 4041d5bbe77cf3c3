#pragma once
// How a positioned layout held by an editor is drawn on its preview page:
// every field box one table of one cell at its place, the central rows block
// one table of its rows and columns, and (older editor) the lines over them.
// Showing codes, a code field shows its code; filled, a run of "*" as long as
// the code's printed width.  Pure: the editors turn the result into the print
// document's items.

#include "shared/records/Type2LayoutField.h"
#include "shared/records/Type2LayoutRow.h"

#include <QString>
#include <functional>
#include <vector>

namespace layouts::editors {

// The block's values as the editors hold them in their entry controls.
struct CentralBlockValues {
    int rows = 1;
    int columns = 1;
    double left = 0;
    double top = 0;
    QString borders;
    qint32 borderColour = 0;
};

enum class DrawMode { Codes, Filled };

struct DrawnCellStyle {
    QString fontName;
    QString fontSize;
    bool bold = false, underline = false, italic = false;
    qint32 fontColour = 0;
    qint32 backColour = 0xFFFFFF;
    QString alignment;  // as stored; empty passes none
};

struct DrawnTable {
    double left = 0, top = 0;  // cm
    int rows = 1;
    std::vector<double> columnWidths;  // cm
    double rowHeight = -1;             // cm; -1 follows the text
    QString borders;                   // the border text; the print item reads its code
    qint32 borderColour = 0;
    std::vector<DrawnCellStyle> columnStyles;
    std::vector<std::vector<QString>> texts;  // [row][column]
    QString pictureFile;                      // bare name in the pictures folder; empty: none
    bool block = false;                       // the central rows block
};

struct DrawnLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // cm
    double thicknessMm = 0;
    qint32 colour = 0;
};

struct LayoutDrawing {
    std::vector<DrawnTable> tables;  // fields in slot order, then the block
    std::vector<DrawnLine> lines;    // drawn last, in slot order
};

// The number of a stored code ("[045]" gives 45; empty or unreadable 0).
int CodeNumber(const QString& fieldCode);

// `elements` and `columns` are indexed by slot number (index 0 unused);
// `width` gives the printed width of a code number (0 beyond the table).
// `withLines` draws the slots of kind 2 as lines; `justifiedColumns` passes
// "Giustif." to the block's columns (the visual editor does, the older one
// passes no alignment for it).
LayoutDrawing ComposeLayoutDrawing(const std::vector<Type2LayoutField>& elements,
                                   const std::vector<Type2LayoutRow>& columns, const CentralBlockValues& block,
                                   const std::function<int(int)>& width, DrawMode mode, bool withLines,
                                   bool justifiedColumns);

}  // namespace layouts::editors
