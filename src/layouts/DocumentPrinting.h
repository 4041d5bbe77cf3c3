#pragma once
// The document printer: reads a document, the layout the company assigned to
// its type and the party, prepares totals, VAT summary, number and date, and
// composes the pages through a character-grid or a positioned layout.  All of
// it is logic: the pages come back as lines (character grid) or as placed
// items (positioned), and the print window shows or prints them
// (DocumentPrintWindow.h, `stampamodulo`).
//
// Callers: the document windows, through `stampamodulo` with the hand-over
// globals set; tests and the benchmark call the steps directly.

#include "layouts/PrintContext.h"
#include "layouts/Type2Store.h"
#include "shared/print/PageModel.h"
#include "shared/records/LayoutAssignment.h"
#include "shared/records/Type1Layout.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace layouts {

// What a caller hands over to print one copy of a document.
struct DocumentPrintRequest {
    QString documentType;       // "of", "co", … "rr"
    QString documentKey;        // eight digits, the key in archive xx
    bool viewOnly = false;      // print `heldDocument` as the caller holds it; preview only
    DocumentRecord heldDocument;
    bool preview = false;       // compose into the preview window and show it
    bool layoutChoiceBypass = false;
    TransportTexts transport;
};

enum class PrintOutcome {
    Composed,
    DocumentUnreadable,  // the document could not be read: reported
    NoLayoutAssigned,    // "Il modulo di stampa non è stato selezionato …"
    LayoutMissing,       // "Il modulo di stampa non è registrato"
    PartyMissing,        // "Non è stato trovato nel piano dei conti …"
};

// The messages of the three refusals.
QString NoLayoutAssignedMessage();
QString LayoutMissingMessage();
QString PartyMissingMessage();

// The assignment field of a document type (field 1 "of" … 13 "rr"); null for
// any other type.
QString* LayoutChoiceField(LayoutAssignment& a, const QString& documentType);
const QString* LayoutChoiceField(const LayoutAssignment& a, const QString& documentType);
// The choice text of a layout: "tipo 1 - " or "tipo 2 - " and the name.
QString LayoutChoiceText(int layoutType, const QString& name);
// The layout type (1, 2, or 0 for neither) and name of a choice text.
int LayoutChoiceType(const QString& choice);
QString LayoutChoiceName(const QString& choice);

// Totals, VAT summary, number and date of ctx.document for its type.  The
// VAT description of a code comes from `vatDescription` (the VAT code table).
using VatDescriptionLookup = std::function<QString(const QString& code, int position)>;
void PrepareDocumentTotals(DocumentPrintContext& ctx, const VatDescriptionLookup& vatDescription);
// The description of a VAT code from the table (key field 1), a failed read
// reported at `position`.
QString ReadVatDescription(const QString& code, int position);

// The article of a row; answers whether it was found.
using ArticleReader = std::function<bool(const QString& code, ArticleRecord& out)>;
// Reads from the articles archive, a failed read reported (archive 14,
// position 1500); the archive stays open while the reader lives.
ArticleReader ArchiveArticleReader();

// The loaded layout of a document.
struct LoadedLayout {
    int type = 0;  // 1 character grid, 2 positioned
    Type1Layout grid;
    Type2Layout positioned;
};

// Steps before composing: reads the document (unless view-only), the layout
// assigned to its type, the party and the company, shows the refusal
// message when one applies, and prepares totals and texts.
PrintOutcome PrepareDocumentPrint(const DocumentPrintRequest& request, DocumentPrintContext& ctx,
                                  LoadedLayout& layout);

// The character-grid pages, each a list of printed lines cut to the layout's
// columns: the header on every page, one centre line per printed row, the
// last page filled to its centre lines and closed by the footer.
std::vector<QStringList> ComposeGridPages(DocumentPrintContext& ctx, const Type1Layout& layout,
                                          const ArticleReader& articles);
// One layout line copied with its placeholders replaced, cut to `columns`.
QString ComposeGridLine(DocumentPrintContext& ctx, const QString& layoutLine, int columns);

// Settings of the positioned pages: the print font where a box names none,
// and the folder of the layout pictures.
struct PositionedSettings {
    QString defaultFontName = QStringLiteral("Courier New");
    double defaultFontSize = 10;
    QString pictureFolder;  // DataPath + "ImmaginiModuli"
};
// The positioned pages: "Testa" boxes, the central table and "Testa" lines
// on every page, "Coda" boxes and lines once on the last page.
std::vector<print::PrintPage> ComposePositionedPages(DocumentPrintContext& ctx, const Type2Layout& layout,
                                                     const ArticleReader& articles,
                                                     const PositionedSettings& settings);

// The file of a layout picture: only a bare file name inside the pictures
// folder; a name with a separator, "..", a drive or an absolute path, or a
// file that does not exist, gives the empty text (no picture).
QString LayoutPicturePath(const QString& folder, const QString& fileName);

}  // namespace layouts
