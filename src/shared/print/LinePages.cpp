/*
 * Line reports are composed as pages of text lines, and helpers fit texts into fixed columns. The
 * constructor opens page 1 with its heading. Each counted line adds to the counter, which starts
 * at the heading's line count, and may close the page with the rule and open the next. Uncounted
 * and closing lines go onto the last page as they come.
 */
#include "shared/print/LinePages.h"

namespace print {

// A negative width gives an empty rule.
QString MacronRule(int width) { return QString(qMax(width, 0), QChar(0x00AF)); }

QString LeftIn(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

QString RightIn(const QString& text, int width) {
    return text.size() >= width ? text.left(width) : text.rightJustified(width, QLatin1Char(' '));
}

// A fixed heading becomes a function that ignores the page number, so both constructors share one
// path.
LinePages::LinePages(QStringList heading, QString rule, int linesPerPage)
    : LinePages([h = std::move(heading)](int) { return h; }, std::move(rule), linesPerPage) {}

LinePages::LinePages(HeadingOf heading, QString rule, int linesPerPage)
    : heading_(std::move(heading)), rule_(std::move(rule)), linesPerPage_(linesPerPage) {
    // There is always at least one page, so pages_.last() is valid in every later call.
    pages_ << heading_(1);
    counter_ = int(pages_.last().size());
}

void LinePages::line(const QString& text, bool pageTest) {
    pages_.last() << text;
    ++counter_;
    // With a heading of 3 lines and 5 lines per page, the counter starts at 3. The third body line
    // brings it to 6, which passes 5, so each page holds 3 body lines.
    if (pageTest && linesPerPage_ > 0 && counter_ > linesPerPage_) {
        pages_.last() << rule_;
        // The new page's number is the count of pages so far plus one, so the second page asks for
        // heading(2).
        pages_ << heading_(int(pages_.size()) + 1);
        counter_ = int(pages_.last().size());
    }
}

// The counter is left alone, so this line never brings a page break nearer.
void LinePages::lineUncounted(const QString& text) { pages_.last() << text; }

void LinePages::closing(const QStringList& texts) { pages_.last() << texts; }

const Pages& LinePages::pages() { return pages_; }

}  // namespace print
