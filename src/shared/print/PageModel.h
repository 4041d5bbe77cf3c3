#pragma once
// The recorded pages of a printed document.  A page is a list of items placed
// on the paper in twips (1440 to the inch) from its top left corner; the
// preview, the printer and the PDF file all draw the same items.

#include <QString>
#include <memory>
#include <variant>
#include <vector>

class QTextDocument;
class QImage;
class QPainter;
class QRectF;

namespace print {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;
constexpr double kTwipsPerPoint = 20.0;

inline double mmToTwips(double mm) { return mm * kTwipsPerMm; }

// A4 paper.
constexpr double kA4WidthTwips = 210.0 * kTwipsPerMm;
constexpr double kA4HeightTwips = 297.0 * kTwipsPerMm;

// The character grid: fixed fractions of the font size, the metrics of the
// classic typewriter face that reports are laid out for.  Lines and columns
// are placed with these and never with what the machine's font reports, so a
// substitute font cannot move a line or a page break.
constexpr double kPitchEm = 0.6;               // advance of each character
constexpr double kLeadingEm = 2320.0 / 2048.0;  // from one line to the next
constexpr double kAscentEm = 1705.0 / 2048.0;   // from the top of a line to its baseline

// One line of text in one font.
struct TextRun {
    double x = 0;  // left edge
    double y = 0;  // top of the line
    QString text;
    QString fontName;
    double fontSize = 10;  // points
    bool bold = false;
};

// Formatted text laid out once, shared by the blocks it is split into.
struct RichText {
    std::shared_ptr<QImage> layoutDevice;  // fixed resolution the text is laid out at (1440 dpi)
    std::shared_ptr<QTextDocument> text;   // in twips; declared after its device, so it goes first
};

// The part of a formatted text that falls on one page.
struct RichTextBlock {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double offset = 0;  // where the part starts within the laid-out text
    std::shared_ptr<RichText> source;
};

// Colours as the layouts keep them: red + 256 green + 65536 blue.
using Colour = unsigned;
constexpr Colour kBlack = 0;
constexpr Colour kWhite = 0xFFFFFF;

enum class CellAlign { Left, Right, Centre };
enum class CellVAlign { Top, Middle, Bottom };

// A picture a cell shows at its own size (twips), drawn by itself into the
// rectangle it is given: a picture file, or a figure drawn from its data (a
// barcode), which a page keeps cheaply however many cells show it.
class CellPicture {
public:
    virtual ~CellPicture() = default;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void draw(QPainter& painter, const QRectF& target) const = 0;
    // Drawn on a printer's page whose dots the painter's device is: a figure
    // whose edges must fall on whole dots (a barcode's bars) aligns itself to
    // them.  Any other picture draws as everywhere.
    virtual void drawOnPrinterDots(QPainter& painter, const QRectF& target) const { draw(painter, target); }
};

// Which sides of a cell get a line.
enum CellBorder : unsigned { BorderNone = 0, BorderTop = 1, BorderBottom = 2, BorderLeft = 4, BorderRight = 8,
                             BorderAll = 15 };

// A box of a table: its text in one font on one line (cut at the box's right
// edge), aligned left, right or centred, over a background, with lines on
// the sides asked for and, when given, a picture inside.  A height of 0
// follows the text.
struct TableCell {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QString text;
    QString fontName;
    double fontSize = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Colour textColour = kBlack;
    bool filled = false;  // the background is painted
    Colour backColour = kWhite;
    unsigned borders = BorderNone;
    Colour borderColour = kBlack;
    CellAlign align = CellAlign::Left;
    QString picturePath;  // a picture file drawn inside the box; empty: none
    // Labels: text of several lines (split at carriage returns and line
    // feeds) placed as a block at `valign`, inside `padding`; a struck-out
    // font; and a picture at its own size at its own alignment, cut at the
    // box's edges.
    bool multiLine = false;
    CellVAlign valign = CellVAlign::Top;
    double padding = 0;
    bool strikeOut = false;
    std::shared_ptr<const CellPicture> picture;
    CellAlign pictureAlign = CellAlign::Left;
    CellVAlign pictureVAlign = CellVAlign::Top;
};

// A straight line from one point to another with a pen width.
struct RuledLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double penWidth = 0;  // twips; 0 the thinnest line the device draws
    Colour colour = kBlack;
};

using PageItem = std::variant<TextRun, RichTextBlock, TableCell, RuledLine>;

struct PrintPage {
    double width = kA4WidthTwips;
    double height = kA4HeightTwips;
    bool landscape = false;
    std::vector<PageItem> items;
};

}  // namespace print
