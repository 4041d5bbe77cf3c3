#pragma once
// What the two positioned-layout editor windows share: the layout they hold
// in slots, their numeric boxes in centimetres, the colour swatches with
// their "..." buttons, the font, size, border and alignment lists, the list
// of stored layouts with the questions before one is overwritten or deleted,
// the central rows block's boxes, and the preview page drawn into the print
// document's cells and lines.

#include "layouts/FieldCodes.h"
#include "layouts/Type2Store.h"
#include "layouts/editors/LayoutDrawing.h"
#include "shared/Window.h"
#include "shared/records/Type2LayoutHeader.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace print {
class PrintDocument;
class PrintPreview;
}  // namespace print

namespace layouts::editors {

// The layout an editor holds: element slots 1 to 999 and column slots 1 to
// 30 (index 0 unused), under the record fields' names.
struct EditorSlots {
    std::vector<Type2LayoutField> elements = std::vector<Type2LayoutField>(1000);
    std::vector<Type2LayoutRow> columns = std::vector<Type2LayoutRow>(31);
    void clear() {
        elements.assign(1000, Type2LayoutField{});
        columns.assign(31, Type2LayoutRow{});
    }
};

// A number box in centimetres (or a whole number): a comma or a point for
// the decimals, nothing else can be typed.
void MakeNumberBox(QLineEdit* box, int decimals);
double BoxValue(const QLineEdit* box);
void SetBoxValue(QLineEdit* box, double value);

// A colour swatch: a label whose background is an RGB value (red + 256
// green + 65536 blue).
void SetSwatch(QLabel* swatch, qint32 colour);
qint32 SwatchColour(const QLabel* swatch);
// The colour dialog opened with the swatch's colour; the choice becomes the
// swatch's colour (true), cancelling changes nothing (false).  Tests answer
// through `colourChooser`.
bool ChooseSwatchColour(QLabel* swatch, QWidget* parent);
std::function<bool(qint32&)>& colourChooser();

// Selects the entry whose text equals `text` exactly; none leaves the list
// as it was.
void SelectExact(QComboBox* list, const QString& text);
// Selects the first code list item whose last five characters are `code`;
// none leaves the list as it was.
void SelectCodeItem(QComboBox* list, const QString& code);
// The lists of every editor: printer fonts (selecting the print font), sizes
// "8" to "72" (the print size, "10" below 8), borders, alignments, block
// borders.
void FillFontList(QComboBox* list);
void FillSizeList(QComboBox* list);
QStringList BorderTexts();
QStringList AlignmentTexts();
QStringList BlockBorderTexts();
// The picture files of the layouts' pictures folder, by name.
QStringList PictureFiles();

// The name row: "Nome del modulo" and the name list "Combo5" at `top`,
// `width` wide, where a name is typed or chosen (typing adds no item);
// `owner` watches it and its text.
QComboBox* MakeNameList(QWidget* owner, int top, int width);
// The stored layouts' names in the name list, none chosen, what is typed
// kept.
void ListLayoutNames(QComboBox* names);
// The refusal of a layout without a name: a beep and "Non è stato inserito
// il nome del modulo" titled `title`.
void RefuseNamelessLayout(const QString& title);
// The layout to write under the name typed, with the block's header of
// `columns` columns: none when nothing is left of the name (refused as
// above) or when the operator will not write over the layout stored under
// it.  `existed` says whether one was stored.
std::optional<layouts::Type2Layout> LayoutToWrite(const QString& typed, const QString& title,
                                                  const CentralBlockValues& b, int columns, bool& existed);
// Writes `layout` under the wait cursor; false when it was not written
// (the store has said why).
bool WriteUnderWaitCursor(const layouts::Type2Layout& layout);
// The two questions before a stored layout is deleted: true when both are
// answered yes.
bool ConfirmLayoutDeletion();

// The central rows block's boxes: rows, columns, X and Y, borders and the
// border colour swatch.
struct CentralBlockBoxes {
    QLineEdit *rows, *columns, *left, *top;
    QComboBox* borders;
    QLabel* borderColour;
};
// A stored layout's block shown in the boxes; the boxes back to one row,
// one column at 0, 0.
void ShowCentralBlock(const CentralBlockBoxes& boxes, const Type2LayoutHeader& h);
void ResetCentralBlock(const CentralBlockBoxes& boxes);

// The preview tab, the last of `tabs`: the print document "VS" of `owner`,
// its page view "VSView" at `view` and, in a column at `commandsLeft`,
// "Ri&empi campi" and "&Mostra codici", which draw the layout filled and
// with its codes through `draw`, and "S&tampa", which prints the page.
// Bringing the tab forward draws the layout as `onShow`.
struct PreviewTab {
    print::PrintDocument* doc;
    print::PrintPreview* view;
    QPushButton *filled, *codes, *print;
};
PreviewTab BuildPreviewTab(QWidget* owner, QTabWidget* tabs, windows::TwipsRect view, int commandsLeft,
                           DrawMode onShow, std::function<void(DrawMode)> draw);

// An editor's layout as one preview page: codes printed `widths` wide (0
// beyond the table); the other choices as ComposeLayoutDrawing takes them.
void DrawEditorLayout(print::PrintDocument* doc, const EditorSlots& layout, const layouts::CodeWidthTable& widths,
                      const CentralBlockValues& block, DrawMode mode, bool withLines, bool justifiedColumns);

// Draws `d` as one preview page into `doc`: each table's cells with their
// fonts, colours, borders, alignment and picture, then the lines.
void DrawLayoutPage(print::PrintDocument* doc, const LayoutDrawing& d);

}  // namespace layouts::editors
