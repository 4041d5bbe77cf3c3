#pragma once
// The installation parameters as the parameters window keeps them: the
// record read when the window opens, the values its controls show, the record
// built back from them on "OK" with the defaults of empty entries, the
// globals and the main window that follow the stored record, and the file
// `rr` that tells this workstation where its data directory is.

#include "shared/Workstation.h"
#include "shared/records/ParametersRecord.h"

#include <QString>
#include <QStringList>

namespace company {

// The file name of this program as it runs (its executable's name): what the
// network path names on the server.
QString ProgramFileName();
// The payment types a document can offer: the size of the record's table.
constexpr int kPaymentTypeSlots = 51;

// Defaults stored for an empty (or zero) entry.
inline const QString kDefaultPrintFont = QStringLiteral("Courier New");
constexpr int kDefaultPrintFontSize = 9;
constexpr int kDefaultLinesPerPage = 65;
constexpr int kDefaultLookupRowLimit = 10;
constexpr int kDefaultBackupReminderDays = 1;
// A lookup row limit of 0 is shown as this.
constexpr int kShownLookupRowLimit = 50;

// The zoom choices of the preview, in percent.
const QStringList& PreviewZoomChoices();

// What the controls of the parameters window hold.  Numeric fields keep their
// text as typed; an option group with nothing selected is -1.
struct ParametersEntries {
    // "Ambiente"
    bool showToolBar = false;                  // Check10
    bool showStatusBar = false;                // Check11
    bool showAgendaAtStart = false;            // Check12
    bool backgroundPictureOn = false;          // Check21
    bool nameCompletionOn = false;             // Check3
    bool alternativeSettlementWindow = false;  // check60
    bool screenSaverLock = false;              // Check6
    QString screenSaverPath;                   // text350
    qint32 backgroundColour = 0;               // Label22's colour, as the record keeps it
    QString lookupRowLimit;                    // text100
    QString backupReminderDays;                // text800
    int windowStyle = -1;                      // Option5, Option6, Option19, Option20: 0 … 3
    int notesKind = -1;                        // Option3 1, Option4 2
    // "Stampante"
    QString printFontName;    // Combo77
    QString printFontSize;    // text50
    QString linesPerPage;     // text51
    QString leftMarginMm;     // text801
    QString topMarginMm;      // text802
    QString previewZoom;      // Combo5
    int orientation = -1;     // Option10 0, Option11 1
    bool choosePrinterForDocuments = false;  // check1
    // "Contabile"
    double minimumVatDebt = 0;        // text1
    QString revenueAccountName;       // Text30
    bool creditNoteDeadlines = false;       // check7
    bool autoNonDeductibleVatCost = false;  // Check33
    // "Rete"
    int networkMode = -1;  // Option1 1 ("Monoutente"), Option2 2 ("Rete ")
    QString programPath;   // Label29
    // "Documenti"
    QStringList paymentTypes;     // List2
    int priceDecimalsIndex = -1;  // Combo7: 0 … 3 for "2" … "5"
    double withholdingTaxRate = 0;     // TEXT901
    bool autoQuantityOne = false;      // check70
    bool lineBeepOn = false;           // Check5
    bool barcodeWithoutEnter = false;  // Check4
    // "Immagine"
    bool imagePurchase = false;  // Check17
    bool imageSales = false;     // Check18
    bool imageConfirm = false;   // Check19
    int imageFormat = -1;        // Option7 1, Option8 2, Option9 3
    QString imageFolder;         // TEXT700
    // "Excel"
    bool useExcel = false;      // Check25
    QString excelProgramPath;   // Label32
};

// Reads record "1" of `param` into the shared read buffer (open, read, close),
// reporting a failed read at `position`.  A failed read leaves the buffer as
// it was.  True when the record was read.
bool ReadParametersRecord(int position);

// The controls' values for a record, as the window shows them when it opens.
// A lookup row limit of 0 is shown as 50.  The revenue account and the
// network mode are left to the window (they need the chart and `rr`).
ParametersEntries EntriesFromRecord(const ParametersRecord& r);

// The record "OK" stores: `read` with the fields the window owns reset and
// filled from `e`.  Empty entries take their defaults; the entries the window
// itself corrects first (lookup rows, backup days, the image confirmation)
// are corrected in `e` too, as the controls show them afterwards.
ParametersRecord BuildParametersRecord(const ParametersRecord& read, ParametersEntries& e);

// The account of the chart named `name` (name index, exact name): its number
// and kind.
enum class AccountLookup { Found, NotFound, NotRevenueKind };
AccountLookup FindRevenueAccount(const QString& name, QString* number = nullptr);

// The network path check of "OK": "Rete " needs a path ending in the program
// file name, in any capitals.
bool NetworkPathAccepted(const QString& programPath);
// The line `rr` receives: "mono", or the folder of the program path with its
// final separator; empty when no mode is chosen.
QString RrLine(const ParametersEntries& e);

enum class SaveParametersOutcome {
    Saved,                  // stored, applied, `rr` written: the window closes
    NetworkPathMissing,     // "Non è stato inserito il percorso di rete"
    RevenueAccountMissing,  // "Non risulta registrato il conto …"
    TooManyPaymentTypes,    // more payment types than the table holds
    StoreFailed,            // the archive refused the record (reported); nothing applied
};
// "OK" of the parameters window: checks, builds and stores the record, reads
// it back, sets the print globals, InvoiceRevenueAccount and CurrencyMode and
// writes `rr`.  Messages and beeps are shown here.  The window then shows the
// stored appearance on the main window.
SaveParametersOutcome SaveParameters(ParametersEntries& e);

// The globals that follow the record: the print font, size, lines per page
// and margins, and CurrencyMode 1.
void ApplyPrintGlobals(const ParametersRecord& r);

// The program folder and `rr` are the workstation's, read and written in one
// place.
using ::ProgramFolder;
using ::ReadRrLine;
using ::setProgramFolder;
using ::WriteRrLine;

// "Aggiungi" of the payment types: the entry to add (trimmed), or a refusal.
enum class PaymentTypeAdd { Added, Empty, TableFull };
PaymentTypeAdd CheckPaymentTypeAdd(const QStringList& current, const QString& typed);

}  // namespace company
