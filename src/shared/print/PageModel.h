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

// Further kinds of item (table cells, borders, pictures, ruled lines) join
// this list; code that only composes or reads text is unaffected.
using PageItem = std::variant<TextRun, RichTextBlock>;

struct PrintPage {
    double width = kA4WidthTwips;
    double height = kA4HeightTwips;
    bool landscape = false;
    std::vector<PageItem> items;
};

}  // namespace print
