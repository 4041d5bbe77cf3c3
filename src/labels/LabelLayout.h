#pragma once
// A sheet of labels as the label window lays it out: the sheet, the grid of
// equal labels, their font, alignments, picture or barcode, where the texts
// come from and how many.  The window fills a LabelLayout from its controls
// whenever it prints, previews or saves; the rules here (lengths, the sheet
// plan, the print checks, the barcode's check digit) take it as it is.

#include <QString>
#include <QStringList>
#include <array>

namespace labels {

enum class LabelSheetKind { A4 = 1, Inch11 = 2, Inch12 = 3, Custom = 4 };
enum class LabelSource { Manual, Customers, Suppliers, Articles, SingleLabel };
enum class LabelCountMode { Single, Circular };

// The nine places of a text or a picture in a label, by their list index:
// 0..2 along the top, 3..5 along the bottom, 6..8 across the middle, each
// left, centred, right.  -1 when none is chosen.
using LabelAlignment = int;
QStringList AlignmentCaptions();

// The four style switches of the label font, in the one order the layout
// file, the window and the printing share.
enum FontStyle { StyleBold = 0, StyleItalic = 1, StyleStrikeOut = 2, StyleUnderline = 3 };

// A length typed in millimetres in twips: 56.7 to the millimetre.
constexpr double kTwipsPerMm = 56.7;
inline double MmToTwips(double mm) { return mm * kTwipsPerMm; }

struct LabelLayout {
    LabelSheetKind sheetKind = LabelSheetKind::A4;
    int customHeightMm = 0;
    int columnCount = 0;
    int rowCount = 0;
    double labelWidthMm = 0;
    double labelHeightMm = 0;
    double leftMarginMm = 0;
    double topMarginMm = 0;
    QString fontName = QStringLiteral("Courier New");
    double fontSize = 10;
    std::array<bool, 4> fontStyleFlags{};  // by FontStyle
    LabelAlignment textAlignment = 6;
    std::array<QString, 5> textLines;
    bool pictureOn = false;
    QString pictureFile;
    LabelAlignment pictureAlignment = 0;
    bool barcodeOn = false;
    QString barcodeText = QStringLiteral("123456789012");
    bool barcodeShowNumber = true;
    LabelAlignment barcodeAlignment = 0;
    LabelSource source = LabelSource::Manual;
    LabelCountMode countMode = LabelCountMode::Single;
    int labelCount = 0;
    int singleRow = 0;
    int singleColumn = 0;
};

// The page height given to the printer: A4 297 mm at 56.7 (16839.9 twips),
// 11 and 12 inches, or the custom height.
double PageHeightTwips(const LabelLayout& layout);
// The width and height of every label in twips, carried to four decimals.
double LabelWidthTwips(const LabelLayout& layout);
double LabelHeightTwips(const LabelLayout& layout);

// The text of a typed label: the five lines joined by a carriage return,
// empty lines included, none after the last.
QString TypedLabelText(const LabelLayout& layout);

// How `labels` labels fill sheets of rows × columns: labels per sheet and
// sheets; no empty sheet follows the last label.
struct SheetPlan {
    int perSheet = 0;
    int sheets = 0;
};
SheetPlan PlanSheets(qint64 labels, int rows, int columns);
// Where the label of 0-based `index` goes: its sheet from 0, its row and
// column from 1, top row first, left to right.
struct LabelPlace {
    int sheet = 0;
    int row = 1;
    int column = 1;
};
LabelPlace PlaceOfLabel(qint64 index, int rows, int columns);

// The checks of the print button, in their order; the first that fails
// refuses.  CountMissing refuses silently; a single label's position beyond
// the grid is refused as leaving its field refuses it (a beep, the field 0).
enum class PrintRefusal { None, CountMissing, CustomHeightMissing, RowMissing, ColumnMissing, ColumnsMissing, RowsMissing,
                          RowOutside, ColumnOutside };
PrintRefusal CheckPrint(const LabelLayout& layout);
// The message of a refusal; empty for those without one.
QString RefusalText(PrintRefusal refusal);

// A single label's place beyond its sheet: false when `position` exceeds
// `count` (an empty count takes no position at all).
inline bool PositionFits(int position, int count) { return position <= count; }

// The barcode picture: its size in twips within the spins' ranges, and its
// borders (the blank left around the bars) in points of 15 twips, each at
// most a quarter of the height (above and below) or an eighth of the width
// (left and right) of the current size.
constexpr int kBarcodeHeightMin = 735, kBarcodeHeightMax = 3855;
constexpr int kBarcodeWidthMin = 1665, kBarcodeWidthMax = 8115;
constexpr int kBarcodeStep = 100;
int BarcodeBorderHeightLimit(int heightTwips);
int BarcodeBorderWidthLimit(int widthTwips);

// The EAN-13 check digit of a code of exactly twelve digits; -2 for any
// other code, which gives no barcode.
int Ean13CheckDigit(const QString& code);

}  // namespace labels
