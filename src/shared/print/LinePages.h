#pragma once
// The pages of a line report, composed before anything is printed: a heading
// block at the top of every page, the body lines counted from the heading's
// size, and, once the count has passed the lines per page, the page closed
// with its rule and the next begun with the heading again.  The break comes
// right after the line that passes the count, as the reports have always
// printed, so a page holds the heading, lines-per-page minus the heading
// plus one body lines, and the rule.  Tests compare the pages whole; the
// windows hand them to the printer as they are (ReportPrinter::printPages).
//
//   LinePages pages(heading, MacronRule(95), G.PrintLinesPerPage);
//   for (...) pages.line(text);
//   pages.closing({rule, totals});
//   printer.printPages(pages.pages());

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace print {

using Pages = QList<QStringList>;

// A rule of `width` macrons (the bar along the top of the character cell).
QString MacronRule(int width);

// `text` left in `width` columns: cut, or filled with blanks.
QString LeftIn(const QString& text, int width);
// `text` right in `width` columns behind blanks; a longer text keeps its
// leftmost characters, so no column moves.
QString RightIn(const QString& text, int width);

class LinePages {
public:
    // The heading of page `page` (from 1), for the reports that number them.
    using HeadingOf = std::function<QStringList(int page)>;

    // `linesPerPage` 0 or less: one page, never broken.
    LinePages(QStringList heading, QString rule, int linesPerPage);
    LinePages(HeadingOf heading, QString rule, int linesPerPage);

    // A body line, counted, and (with `pageTest`) the page broken after it
    // when the count has passed the lines per page.
    void line(const QString& text, bool pageTest = true);
    // A body line printed without the count or the page test.
    void lineUncounted(const QString& text);
    // Lines that end the report, without a page test.
    void closing(const QStringList& texts);

    const Pages& pages();
    int counter() const { return counter_; }

private:
    HeadingOf heading_;
    QString rule_;
    int linesPerPage_;
    Pages pages_;
    int counter_ = 0;
};

}  // namespace print
