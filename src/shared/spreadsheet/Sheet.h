#pragma once
// The content of the spreadsheet window's one sheet: cells with their texts,
// numbers and formulas, each with its format, the row heights and column
// widths, and the sheet's print and view settings.  Rows and columns count
// from 1; heights and widths are in twips.

#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <utility>

namespace sheet {

constexpr int MaxRows = 16384;
constexpr int MaxCols = 256;
constexpr int MaxSize = 32000;  // the largest row height or column width

// A block of cells, first row and column to last row and column.
struct Range {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    bool contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    int rows() const { return r2 - r1 + 1; }
    int cols() const { return c2 - c1 + 1; }
    bool operator==(const Range&) const = default;
};

enum class Kind { Empty, Text, Number, Formula };

// Horizontal alignment, in the numbering the window's commands use.
enum HAlign { AlignGeneral = 1, AlignLeft = 2, AlignCenter = 3, AlignRight = 4, AlignFill = 5, AlignJustify = 6,
              AlignCenterAcross = 7 };
enum VAlign { VAlignTop = 1, VAlignCenter = 2, VAlignBottom = 3 };
// Border line styles, numbered as the workbook files number them.
enum BorderStyle { BorderNone = 0, BorderThin = 1, BorderMedium = 2, BorderDashed = 3, BorderDotted = 4,
                   BorderThick = 5, BorderDouble = 6 };
enum Side { SideLeft = 0, SideRight = 1, SideTop = 2, SideBottom = 3 };

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

// A colour given as the platform's colour number (red in the low byte).
inline QRgb ColourFromNumber(long v) {
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

struct Style {
    QString numberFormat;  // in the Italian notation ("#.##0,00"); empty is the general format
    QString fontName;      // empty: the sheet's default font
    double fontSize = 0;   // 0: the default size
    bool bold = false, italic = false, underline = false, strike = false, outline = false, shadow = false;
    QRgb fontColor = Black;
    int hAlign = AlignGeneral;
    bool wrap = false;
    int vAlign = VAlignBottom;
    int rotation = 0;
    std::array<int, 4> border{};  // by Side
    std::array<QRgb, 4> borderColor{Black, Black, Black, Black};
    int pattern = 0;  // 0 none, 1 solid
    QRgb patternFg = White, patternBg = White;
    bool operator==(const Style&) const = default;
    bool isDefault() const { return *this == Style(); }
};

struct Cell {
    Kind kind = Kind::Empty;
    QString text;      // Kind::Text
    double number = 0; // Kind::Number
    QString formula;   // Kind::Formula, without the leading "="
    Style style;
    bool hasContent() const { return kind != Kind::Empty; }
};

using Pos = std::pair<int, int>;  // row, column

class Sheet {
public:
    // Cells.
    const Cell* cell(int r, int c) const;
    Kind kind(int r, int c) const;
    void setText(int r, int c, const QString& text);
    void setNumber(int r, int c, double value);
    void setFormula(int r, int c, const QString& formula);
    // What the operator typed: "=…" a formula, a number in the Italian way
    // ("1.234,56"), "'…" a text kept as typed, an empty text empties the cell.
    void enter(int r, int c, const QString& typed);
    void clearContent(int r, int c);
    // The text shown in the cell: numbers and formula results in the cell's format.
    QString displayText(int r, int c) const;
    // The text the cell editor starts from.
    QString editText(int r, int c) const;
    // The number of a number cell or the result of a formula; false for texts,
    // empty cells and formulas that cannot be worked out.
    bool numericValue(int r, int c, double& out) const;
    // The value of a formula, false when it cannot be worked out.
    bool evaluate(const QString& formula, double& out) const;
    // How many times a formula cell has been worked out since the sheet was
    // made: each cell's value is kept until the next change of a content, so
    // repaints, printing and saving read it without working it out again.
    long long formulaEvaluations() const { return evaluations_; }

    // Formats.
    Style style(int r, int c) const;
    void setStyle(int r, int c, const Style& s);
    // Applies `change` to every cell of the range (a range of many rows or
    // columns is cut to the used part of the sheet, so that formatting whole
    // columns neither makes thousands of cells nor pages of empty print).
    void changeStyle(const Range& range, const std::function<void(Style&)>& change);
    // The font of a cell with the defaults filled in.
    QString fontName(const Style& s) const { return s.fontName.isEmpty() ? defaultFontName : s.fontName; }
    double fontSize(const Style& s) const { return s.fontSize > 0 ? s.fontSize : defaultFontSize; }

    // A range of many rows (columns) cut to the used part of the sheet.
    Range clampToUsed(const Range& range) const;

    // Extent of the cells with a content or a format (0 on an empty sheet).
    int lastRow() const;
    int lastCol() const;
    // Extent of the cells with a content only.
    int lastContentRow() const;
    int lastContentCol() const;
    bool isEmpty() const { return cells_.empty(); }
    const std::map<Pos, Cell>& cells() const { return cells_; }

    // Clears a range: kind 1 contents and formats, 2 formats, 3 contents.
    void clear(const Range& range, int kind);
    // Sorts the cells of the range: by rows reorders the rows by the column
    // `key` (negative descending), otherwise the columns by the row `key`.
    // A key inside the range names a sheet column (row); a smaller one counts
    // from the range's first column (row).  False when the key names nothing.
    bool sort(const Range& range, bool byRows, int key);
    // Inserts or deletes cells at the range: 1 shifting sideways, 2 shifting
    // vertically, 3 whole rows, 4 whole columns.
    void insert(const Range& range, int mode);
    void remove(const Range& range, int mode);

    // Row heights and column widths in twips.
    int rowHeight(int r) const;
    int colWidth(int c) const;
    void setRowHeight(int r, int twips);
    void setColWidth(int c, int twips);
    const std::map<int, int>& rowHeights() const { return rowHeights_; }
    const std::map<int, int>& colWidths() const { return colWidths_; }
    int defaultRowHeight = 255;
    int defaultColWidth = 960;

    // Clears the whole sheet: contents, formats and sizes.
    void clearAll();

    // Settings of the sheet.
    QString title;
    QString sheetName = QStringLiteral("Foglio1");
    QString defaultFontName = QStringLiteral("Arial");
    double defaultFontSize = 10;
    QString printHeader;
    QString printFooter = QStringLiteral("Pagina &P");
    bool landscape = false;
    bool printGrid = true;
    bool showGrid = true;
    int zoom = 100;

private:
    // The value of a cell as formulas see it, with the number of formula
    // levels its working-out goes through (0 for a number cell).
    struct Value {
        bool ok = false;
        double number = 0;
        int levels = 0;
    };
    Cell& at(int r, int c);
    void dropIfBlank(int r, int c);
    // Forgets the kept values: any change of a content may change them.
    void contentChanged() { values_.clear(); }
    Value value(int r, int c, int stack) const;
    Value formulaValue(const QString& formula, int stack) const;
    std::map<Pos, Cell> cells_;
    // The values of the formula cells worked out since the last change;
    // `busy` marks a cell whose working-out is under way, so a reference
    // back to it is seen as a loop.
    struct Kept {
        Value value;
        bool busy = false;
    };
    mutable std::map<Pos, Kept> values_;
    mutable long long evaluations_ = 0;
    std::map<int, int> rowHeights_;
    std::map<int, int> colWidths_;
};

// Column letters: 1 "A", 27 "AA".
QString ColumnName(int c);
// "B3"
QString CellRef(int r, int c);
// "A1:C3", or "A1" for one cell.
QString RangeRef(const Range& range);
// Reads "B3" (also "$B$3", any case); false when it is not a cell reference.
bool ParseCellRef(const QString& ref, int& r, int& c);

// A number in a format of the Italian notation ("#.##0,00", "0,0", "general").
QString FormatValue(double value, const QString& format);
// The workbook files write formats with "," grouping and "." decimals.
QString FormatToFileNotation(const QString& format);
QString FormatFromFileNotation(const QString& format);

}  // namespace sheet
