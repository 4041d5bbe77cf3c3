/*
 * Turns the hand-over globals into one request, runs the preparation steps of DocumentPrinting,
 * then sends the composed pages to the print window's document. PrintDocumentCopy picks the
 * printer by layout type: stampamodulo2 prints the character-grid lines one by one, and
 * Stampamodulo2x hands the positioned pages over whole. Both printers compose first, then set up
 * the document through preparedDocument and close through finish. The wait cursor that
 * PrintDocumentCopy sets is restored in finish.
 */
#include "layouts/DocumentPrintWindow.h"

#include "shared/ANTEP.h"
#include "shared/State.h"

#include <QApplication>
#include <QDir>

namespace layouts {

namespace {

// The print window's document set up as the parameters say: the preview
// switch, margins, orientation and print font.
print::PrintDocument& preparedDocument(bool preview) {
    // The document is put in preview mode when the request asks for a preview or when the
    // parameters ask to choose a printer; in the second case finish opens the printer dialog
    // instead of the preview window.
    print::PrintDocument& doc = PreviewWindow().document();
    const bool choosePrinter = G.param.rb.choosePrinterForDocuments == 1;
    doc.setPreview(choosePrinter || preview);
    doc.setMarginLeft(G.LeftMarginText);
    doc.setMarginTop(G.TopMarginText);
    doc.setOrientation(G.param.rb.printOrientation);
    doc.startDoc();
    doc.setFontName(G.PrinterFontName);
    // A size of zero or less keeps the document's own font size.
    if (G.PrinterFontSize > 0) doc.setFontSize(G.PrinterFontSize);
    return doc;
}

void finish(print::PrintDocument& doc, bool preview) {
    // The cursor is restored before the modal preview, so the preview is not shown under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    doc.endDoc();
    if (preview) PreviewWindow().showModal();
    else if (G.param.rb.choosePrinterForDocuments == 1) doc.printWithDialog();
}

}  // namespace

DocumentPrintRequest RequestFromHandOver() {
    DocumentPrintRequest r;
    r.documentType = G.PrintDocumentType;
    r.documentKey = G.CurrentDocumentKey;
    r.viewOnly = G.DocumentViewOnly == 1;
    // Only a view-only request carries the caller's record; otherwise the document is read from
    // archive xx by its key.
    if (r.viewOnly) r.heldDocument = G.xx.rb;
    r.preview = G.DocumentPreviewMode == 1;
    // Any nonzero value counts as set.
    r.layoutChoiceBypass = G.LayoutChoiceBypass != 0;
    r.transport = {G.PrintCarriageTerms,    G.PrintTransportBy,   G.PrintGoodsAppearance, G.PrintPackageCount,
                   G.PrintNetWeight,        G.PrintGrossWeight,   G.PrintTransportReason, G.PrintTransportDate,
                   G.PrintTransportTime,    G.PrintCarrierName,   G.PrintCarrierAddress};
    return r;
}

void stampamodulo() {
    const DocumentPrintRequest r = RequestFromHandOver();
    // A document looked at before it is stored can only be looked at.
    if (r.viewOnly) G.DocumentPreviewMode = 1;
    PrintDocumentCopy(r);
}

PrintOutcome PrintDocumentCopy(const DocumentPrintRequest& request) {
    DocumentPrintContext ctx;
    LoadedLayout layout;
    const PrintOutcome outcome = PrepareDocumentPrint(request, ctx, layout);
    // A refusal has already shown its message, so the cursor and the preview are left untouched.
    if (outcome != PrintOutcome::Composed) return outcome;
    const bool preview = request.viewOnly || request.preview;
    PreviewWindow().setViewOnly(request.viewOnly);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // PrepareDocumentPrint refuses every type other than 1 and 2, so the else branch is always
    // type 2.
    if (layout.type == 1) stampamodulo2(ctx, layout.grid, preview);
    else Stampamodulo2x(ctx, layout.positioned, preview);
    return outcome;
}

void stampamodulo2(DocumentPrintContext& ctx, const Type1Layout& layout, bool preview) {
    const std::vector<QStringList> pages = ComposeGridPages(ctx, layout, ArchiveArticleReader());
    print::PrintDocument& doc = preparedDocument(preview);
    for (size_t p = 0; p < pages.size(); ++p) {
        // A new page goes between pages only, never before the first.
        if (p > 0) doc.newPage();
        for (const QString& line : pages[p]) doc.printLine(line);
    }
    finish(doc, preview);
}

void Stampamodulo2x(DocumentPrintContext& ctx, const Type2Layout& layout, bool preview) {
    PositionedSettings settings;
    // An empty font name or a size of zero keeps the defaults of PositionedSettings.
    if (!G.PrinterFontName.isEmpty()) settings.defaultFontName = G.PrinterFontName;
    if (G.PrinterFontSize > 0) settings.defaultFontSize = G.PrinterFontSize;
    settings.pictureFolder = G.DataPath + QStringLiteral("ImmaginiModuli");
    std::vector<print::PrintPage> pages = ComposePositionedPages(ctx, layout, ArchiveArticleReader(), settings);
    print::PrintDocument& doc = preparedDocument(preview);
    doc.setComposedPages(std::move(pages));
    finish(doc, preview);
}

}  // namespace layouts
