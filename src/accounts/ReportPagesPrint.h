#pragma once
// Hands the pages a report composed to the preview window's document: the
// report printer's settings and begin, the lines page by page, the end; then
// the preview shown modally, or the document gone to the printer.  For the
// windows of the account reports only (it needs the widgets).

#include "accounts/AccountReports.h"

#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

namespace accounts {

// `orientation` 0 portrait, 1 landscape, -1 the parameters'.
inline void PrintReportPages(const ReportPages& pages, bool preview, const QString& documentName, int orientation = -1) {
    print::ReportPrinter printer(preview);
    if (orientation >= 0) printer.setOrientation(orientation);
    printer.begin();
    print::PrintDocument& doc = printer.document();
    doc.setDocName(documentName);
    // The pages are broken as composed: the printer's own line count is not used.
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0) printer.newPage();
        for (const QString& line : pages.at(p)) doc.printLine(line);
    }
    printer.finish();
}

}  // namespace accounts
