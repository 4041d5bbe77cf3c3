#pragma once
// The way every report prints: margins, orientation and preview switch on the
// preview window's document, begin, the print font, the lines with the
// report's own line counter and page number (heading lines again after each
// new page, closing lines of each page), the closing lines and the end; then
// the preview window shown modally, or the document gone to the printer.
//
//   ReportPrinter r(previewBox->isChecked());
//   r.setHeading([&](int page) { return QStringList{title + "  Pag. " + QString::number(page), rule}; });
//   r.begin();
//   for (...) r.line(text);
//   r.finish({rule, totals});

#include <QString>
#include <QStringList>
#include <functional>

namespace print {

class PrintDocument;

class ReportPrinter {
public:
    // Lines that depend on the page number (from 1).
    using PageLines = std::function<QStringList(int page)>;

    // `preview`: the report window's "Anteprima di stampa" box.
    explicit ReportPrinter(bool preview);
    // A report stopped before finish() leaves no hourglass behind.
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    // Before begin(): the report's own orientation (0 portrait, 1 landscape)
    // in place of the parameters'.
    void setOrientation(int orientation) { orientation_ = orientation; }
    // The heading printed at the top of every page.
    void setHeading(PageLines heading) { heading_ = std::move(heading); }
    // The lines that close every page but the last, before each new page.
    void setPageClosing(PageLines closing) { closing_ = std::move(closing); }

    // Hourglass, margins, orientation, preview switch, begin, font, heading of
    // page 1.
    void begin();
    // One line of the body, counted; once the count has passed the lines per
    // page, the next line first closes the page and begins the next one with
    // its heading.
    void line(const QString& text);
    void lines(const QStringList& texts);
    // Pages composed beforehand (LinePages), each begun on a page of its
    // own and printed as it stands: the printer's heading and count are not
    // used.
    void printPages(const QList<QStringList>& pages);
    // Closes the page and starts the next one with its heading.
    void newPage();
    // The closing lines, the end of the document, the pointer back; then the
    // preview shown modally, or (preview off) the document already printed.
    // Answers whether the document went out: printed, or saved as a PDF from
    // the preview (false when the preview was only closed or printing failed).
    bool finish(const QStringList& closingLines = {});

    int page() const { return page_; }
    int counter() const { return counter_; }
    PrintDocument& document();

private:
    void printHeading();
    void restoreCursor();

    bool preview_;
    int orientation_ = -1;  // -1: the parameters'
    PageLines heading_;
    PageLines closing_;
    int page_ = 1;
    int counter_ = 0;
    bool cursorSet_ = false;
};

// A report composed beforehand, printed whole: the printer's settings and
// begin, the pages as they stand, the end; then the preview shown modally, or
// the document gone to the printer.  `orientation` 0 portrait, 1 landscape,
// -1 the parameters'.  Answers as finish() does.
bool PrintComposedPages(const QList<QStringList>& pages, bool preview, const QString& documentName,
                        int orientation = -1);

}  // namespace print
