#pragma once
// Document printing in the print window: `stampamodulo` prints one copy of
// the document the hand-over globals describe (PrintDocumentType,
// CurrentDocumentKey, DocumentViewOnly, DocumentPreviewMode,
// LayoutChoiceBypass and the eleven transport texts), through the layout
// the company assigned to its type.  A caller wanting N copies calls it N
// times.  It returns when the preview is closed, or when the document has
// gone to the printer, or after a refusal's message.

#include "layouts/DocumentPrinting.h"

namespace layouts {

// The hand-over globals as one request: the only place that reads them.
DocumentPrintRequest RequestFromHandOver();

// Prints one copy of the document the hand-over globals describe.
void stampamodulo();
// The same for a request given whole; answers what became of it.
PrintOutcome PrintDocumentCopy(const DocumentPrintRequest& request);

// The character-grid and positioned printers: compose into the print
// window's document, then show the preview or print.
void stampamodulo2(DocumentPrintContext& ctx, const Type1Layout& layout, bool preview);
void Stampamodulo2x(DocumentPrintContext& ctx, const Type2Layout& layout, bool preview);

}  // namespace layouts
