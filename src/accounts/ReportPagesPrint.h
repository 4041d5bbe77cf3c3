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
    print::PrintComposedPages(pages, preview, documentName, orientation);
}

}  // namespace accounts
