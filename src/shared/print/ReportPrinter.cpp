#include "shared/print/ReportPrinter.h"

#include "shared/ANTEP.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"

#include <QApplication>

namespace print {

ReportPrinter::ReportPrinter(bool preview) : preview_(preview) {}

ReportPrinter::~ReportPrinter() { restoreCursor(); }

PrintDocument& ReportPrinter::document() { return PreviewWindow().document(); }

void ReportPrinter::restoreCursor() {
    if (!cursorSet_) return;
    cursorSet_ = false;
    QApplication::restoreOverrideCursor();
}

void ReportPrinter::begin() {
    if (!cursorSet_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
    }
    // Referring to the window loads it before the first setting.
    PrintDocument& doc = document();
    doc.setMarginLeft(G.LeftMarginText);
    doc.setMarginTop(G.TopMarginText);
    doc.setOrientation(orientation_ >= 0 ? orientation_ : G.param.rb.printOrientation);
    doc.setPreview(preview_);
    doc.startDoc();
    doc.setFontName(G.PrinterFontName.isEmpty() ? QStringLiteral("Courier New") : G.PrinterFontName);
    doc.setFontSize(G.PrinterFontSize > 0 ? float(G.PrinterFontSize) : 10.0f);
    page_ = 1;
    counter_ = 0;
    printHeading();
}

void ReportPrinter::printHeading() {
    if (!heading_) return;
    const QStringList h = heading_(page_);
    for (const QString& t : h) document().printLine(t);
    counter_ = int(h.size());
}

void ReportPrinter::line(const QString& text) {
    // The page is full once the counter has passed the lines per page; it is
    // closed when the next line comes, so that a report never ends on a page
    // that holds only its heading.  No lines per page in the parameters: the
    // paper alone breaks the pages.
    if (G.PrintLinesPerPage > 0 && counter_ > G.PrintLinesPerPage) newPage();
    document().printLine(text);
    ++counter_;
}

void ReportPrinter::lines(const QStringList& texts) {
    for (const QString& t : texts) line(t);
}

void ReportPrinter::printPages(const QList<QStringList>& pages) {
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0) newPage();
        for (const QString& t : pages.at(p)) document().printLine(t);
    }
}

void ReportPrinter::newPage() {
    PrintDocument& doc = document();
    if (closing_)
        for (const QString& t : closing_(page_)) doc.printLine(t);
    doc.newPage();
    ++page_;
    counter_ = 0;
    printHeading();
}

bool ReportPrinter::finish(const QStringList& closingLines) {
    lines(closingLines);
    // The preview window may go with its document when the operator closes
    // it: the outputs are counted through the connection, which goes with it.
    int outputs = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&document(), &PrintDocument::outputDone, [&outputs] { ++outputs; });
    document().endDoc();
    restoreCursor();
    if (preview_) PreviewWindow().showModal();
    else if (PreviewWindowLoaded()) PreviewWindow().document().setPreview(false);
    QObject::disconnect(counting);
    return outputs > 0;
}

bool PrintComposedPages(const QList<QStringList>& pages, bool preview, const QString& documentName, int orientation) {
    ReportPrinter printer(preview);
    if (orientation >= 0) printer.setOrientation(orientation);
    printer.begin();
    printer.document().setDocName(documentName);
    printer.printPages(pages);
    return printer.finish();
}

}  // namespace print
