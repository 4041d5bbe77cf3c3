/*
 * Turns the parameters record into the entries of the parameters window and back, and stores it.
 * ReadParametersRecord loads the record with key "1" into G.param.rb, and EntriesFromRecord turns
 * it into the window's entries. SaveParameters first checks the network path, the number of
 * payment types and the revenue account. It then starts from a copy of G.param.rb, lets
 * BuildParametersRecord lay the entries over it, stores the result and reads it back into
 * G.param.rb. Only a record that was stored reaches the print globals, G.InvoiceRevenueAccount and
 * the workstation file.
 */
#include "company/Parameters.h"

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/FixedNameFiles.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/RrFile.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace company {

namespace {

// A whole number typed in a numeric field, kept within the record's 16 bits.
qint16 wholeNumber(const QString& text) {
    // Rounds first, then clamps, so the cast never overflows: 40000 becomes 32767, and 2.5 becomes
    // 3 because std::round takes halves away from zero.
    const double v = std::round(Val(text));
    return qint16(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

// Built once on first call and handed out by reference, so callers share one list in this order.
const QStringList& PreviewZoomChoices() {
    static const QStringList zooms = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                                      QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("75"),
                                      QStringLiteral("80"), QStringLiteral("85"), QStringLiteral("90"),
                                      QStringLiteral("95"), QStringLiteral("100"), QStringLiteral("150")};
    return zooms;
}

// Reads into a local record so that G.param.rb changes only when the read succeeds. A failed read
// leaves the previous record in place. The archive is closed only when a handle was obtained, and
// the result is whether the read answered Ok.
bool ReadParametersRecord(int position) {
    OpenParametersArchive();
    ParametersRecord read;
    QString found, key;
    G.IsamStatus = vmx::VmxGet(G.param.handle, 0, vmx::Find, QStringLiteral("1"), found, key, read);
    const bool ok = G.IsamStatus == vmx::Ok;
    ReportArchiveError(OpRead, 22, position);
    if (ok) G.param.rb = read;
    if (G.param.handle) CloseParametersArchive();
    return ok;
}

ParametersEntries EntriesFromRecord(const ParametersRecord& r) {
    ParametersEntries e;
    e.showToolBar = r.showToolBar == 1;
    e.showStatusBar = r.showStatusBar == 1;
    e.showAgendaAtStart = r.showAgendaAtStart == 1;
    e.backgroundPictureOn = r.backgroundPictureOn == 1;
    e.nameCompletionOn = r.nameCompletionOn == 1;
    e.alternativeSettlementWindow = r.alternativeSettlementWindow == 1.0;
    e.screenSaverLock = r.screenSaverLock == 1.0;
    e.screenSaverPath = r.screenSaverPath;
    e.backgroundColour = r.backgroundColour;
    // A stored 0 shows kShownLookupRowLimit rather than 0.
    e.lookupRowLimit = QString::number(r.lookupRowLimit == 0 ? kShownLookupRowLimit : r.lookupRowLimit);
    e.backupReminderDays = QString::number(r.backupReminderDays);
    // Stored styles other than 0 to 3 leave windowStyle as the entries struct starts it. The same
    // holds for orientation, notesKind and imageFormat below.
    if (r.windowBackgroundStyle == 0) e.windowStyle = 0;
    else if (r.windowBackgroundStyle == 1.0) e.windowStyle = 1;
    else if (r.windowBackgroundStyle == 2.0) e.windowStyle = 2;
    else if (r.windowBackgroundStyle == 3.0) e.windowStyle = 3;
    // A stored 0 shows as kind 1, so a record that never set this field shows the first choice.
    if (r.notesKind == 0 || r.notesKind == 1.0) e.notesKind = 1;
    else if (r.notesKind == 2.0) e.notesKind = 2;

    e.printFontName = r.printFontName;
    e.printFontSize = QString::number(r.printFontSize);
    e.linesPerPage = QString::number(r.linesPerPage);
    e.leftMarginMm = QString::number(r.leftMarginMm);
    e.topMarginMm = QString::number(r.topMarginMm);
    e.previewZoom = r.previewZoom;
    if (r.printOrientation == 0) e.orientation = 0;
    else if (r.printOrientation == 1) e.orientation = 1;
    e.choosePrinterForDocuments = r.choosePrinterForDocuments == 1;

    e.minimumVatDebt = r.minimumVatDebt;
    e.revenueAccountName = r.revenueAccountName;
    e.creditNoteDeadlines = r.creditNoteDeadlines == 1;
    e.autoNonDeductibleVatCost = r.autoNonDeductibleVatCost == 1.0;

    for (const QString& t : r.documentPaymentTypes)
        if (!t.isEmpty()) e.paymentTypes << t;
    // 2 or less, and anything above 5, show "2".
    e.priceDecimalsIndex = r.priceDecimals >= 3 && r.priceDecimals <= 5 ? r.priceDecimals - 2 : 0;
    e.withholdingTaxRate = r.withholdingTaxRate;
    e.autoQuantityOne = r.autoQuantityOne == 1;
    e.lineBeepOn = r.lineBeepOn == 1.0;
    e.barcodeWithoutEnter = r.barcodeWithoutEnter == 1;

    // The units digit gives the document kinds (1 purchase, 2 sales, 3 both), and 10 is added for
    // confirmation. So 12 shows sales with confirmation, while 10 or any other value shows nothing
    // ticked.
    const double mode = r.documentImageMode;
    e.imagePurchase = mode == 1 || mode == 3 || mode == 11 || mode == 13;
    e.imageSales = mode == 2 || mode == 3 || mode == 12 || mode == 13;
    e.imageConfirm = mode == 11 || mode == 12 || mode == 13;
    if (r.imageFormat == 1.0) e.imageFormat = 1;
    else if (r.imageFormat == 2.0) e.imageFormat = 2;
    else if (r.imageFormat == 3.0) e.imageFormat = 3;
    e.imageFolder = r.imageFolder;

    e.useExcel = r.useExcel == 1.0;
    e.excelProgramPath = r.excelProgramPath;
    return e;
}

// Fields the window owns are reset and then filled from `e`. Every other field keeps what `read`
// held. `e` is written too: defaulted limits and a confirmation without an image kind are put back
// so the window shows what was stored. Out-of-range choices keep the read value.
ParametersRecord BuildParametersRecord(const ParametersRecord& read, ParametersEntries& e) {
    ParametersRecord w = read;

    // The fields the window owns start empty; the rest keep what was read.
    w.documentPaymentTypes.fill(QString());
    w.backgroundColour = 0;
    w.printFontName.clear();
    w.reservedText6.clear();
    w.reservedText7.clear();
    w.reservedText8.clear();
    w.reservedText9.clear();
    for (double* d : {&w.reservedAmount10, &w.reservedAmount11, &w.reservedAmount12, &w.reservedAmount13,
                      &w.reservedAmount14, &w.reservedAmount15, &w.reservedAmount16, &w.reservedAmount17,
                      &w.reservedAmount18, &w.reservedAmount19, &w.withholdingTaxRate, &w.minimumVatDebt})
        *d = 0;
    for (qint16* f : {&w.reservedFlag23, &w.showToolBar, &w.showStatusBar, &w.barcodeWithoutEnter, &w.autoQuantityOne,
                      &w.reservedFlag28, &w.warnArticleMissing, &w.warnArticleUnavailable, &w.partyFollowUpCommand,
                      &w.partyFollowUpEdit, &w.reservedFlag33, &w.reservedFlag34, &w.reservedFlag35})
        *f = 0;
    // Only a placeholder: the entries always set it again below.
    w.priceDecimals = 2;
    for (qint16* f : {&w.creditNoteDeadlines, &w.printFontSize, &w.showAgendaAtStart, &w.choosePrinterForDocuments,
                      &w.lookupShowPrevious, &w.backgroundPictureOn, &w.nameCompletionOn})
        *f = 0;
    for (double* d : {&w.lineBeepOn, &w.autoNonDeductibleVatCost, &w.screenSaverLock, &w.useExcel}) *d = 0;
    w.excelProgramPath.clear();

    w.minimumVatDebt = e.minimumVatDebt;
    w.backgroundColour = e.backgroundColour;

    w.showToolBar = e.showToolBar ? 1 : 0;
    w.showStatusBar = e.showStatusBar ? 1 : 0;
    w.showAgendaAtStart = e.showAgendaAtStart ? 1 : 0;
    w.choosePrinterForDocuments = e.choosePrinterForDocuments ? 1 : 0;
    w.lookupShowPrevious = 0;

    // An empty or zero entry becomes the default both in the record and in the window.
    if (Val(e.lookupRowLimit) == 0) e.lookupRowLimit = QString::number(kDefaultLookupRowLimit);
    w.lookupRowLimit = wholeNumber(e.lookupRowLimit);

    w.printFontName = e.printFontName.isEmpty() ? kDefaultPrintFont : e.printFontName;
    // A zero or empty size or line count means the default, not 0.
    w.printFontSize = Val(e.printFontSize) == 0 ? qint16(kDefaultPrintFontSize) : wholeNumber(e.printFontSize);
    w.linesPerPage = Val(e.linesPerPage) == 0 ? qint16(kDefaultLinesPerPage) : wholeNumber(e.linesPerPage);
    w.previewZoom = e.previewZoom;

    w.revenueAccountName = e.revenueAccountName;

    w.backgroundPictureOn = e.backgroundPictureOn ? 1 : 0;
    // A choice outside 0 to 3 keeps the value that was read.
    if (e.windowStyle >= 0 && e.windowStyle <= 3) w.windowBackgroundStyle = e.windowStyle;

    if (Val(e.backupReminderDays) == 0) e.backupReminderDays = QString::number(kDefaultBackupReminderDays);
    w.backupReminderDays = wholeNumber(e.backupReminderDays);

    w.nameCompletionOn = e.nameCompletionOn ? 1 : 0;
    w.leftMarginMm = wholeNumber(e.leftMarginMm);
    w.topMarginMm = wholeNumber(e.topMarginMm);
    if (e.orientation == 0 || e.orientation == 1) w.printOrientation = qint16(e.orientation);

    // Index 0 to 3 gives 2 to 5 decimals; any other index gives 2.
    w.priceDecimals = e.priceDecimalsIndex >= 0 && e.priceDecimalsIndex <= 3 ? qint16(2 + e.priceDecimalsIndex) : 2;

    // Types beyond kPaymentTypeSlots are dropped. SaveParameters refuses such a list before this
    // runs.
    for (int i = 0; i < e.paymentTypes.size() && i < kPaymentTypeSlots; ++i)
        w.documentPaymentTypes[size_t(i)] = e.paymentTypes.at(i);

    w.barcodeWithoutEnter = e.barcodeWithoutEnter ? 1 : 0;
    w.lineBeepOn = e.lineBeepOn ? 1.0 : 0.0;
    w.autoNonDeductibleVatCost = e.autoNonDeductibleVatCost ? 1.0 : 0.0;
    w.screenSaverLock = e.screenSaverLock ? 1.0 : 0.0;
    w.screenSaverPath = e.screenSaverPath;
    w.creditNoteDeadlines = e.creditNoteDeadlines ? 1 : 0;
    w.reservedFlag45 = 1;

    // A confirmation asks about an image that is acquired: with neither kind
    // chosen there is nothing to confirm.
    if (!e.imagePurchase && !e.imageSales) e.imageConfirm = false;
    // For example, purchase and sales with confirmation give 3 + 10 = 13, the inverse of the
    // decoding in EntriesFromRecord.
    double mode = 0;
    if (e.imagePurchase && e.imageSales) mode = 3;
    else if (e.imagePurchase) mode = 1;
    else if (e.imageSales) mode = 2;
    if (mode > 0 && e.imageConfirm) mode += 10;
    w.documentImageMode = mode;

    if (e.imageFormat >= 1 && e.imageFormat <= 3) w.imageFormat = e.imageFormat;
    w.imageFolder = e.imageFolder;
    w.useExcel = e.useExcel ? 1.0 : 0.0;
    w.excelProgramPath = e.excelProgramPath;

    if (e.notesKind == 1 || e.notesKind == 2) w.notesKind = e.notesKind;
    w.autoQuantityOne = e.autoQuantityOne ? 1 : 0;
    w.withholdingTaxRate = e.withholdingTaxRate;
    w.alternativeSettlementWindow = e.alternativeSettlementWindow ? 1.0 : 0.0;
    return w;
}

// Looks the name up on index 1 of the chart of accounts. Any status other than Ok, not only "not
// found", answers NotFound, and the status is left in G.IsamStatus. The number is written even
// when the account is not of kind "cc".
AccountLookup FindRevenueAccount(const QString& name, QString* number) {
    AccountRecord account;
    QString found, key;
    G.IsamStatus = vmx::VmxGet(G.pc.handle, 1, vmx::Find, name, found, key, account);
    if (G.IsamStatus != vmx::Ok) return AccountLookup::NotFound;
    if (number) *number = key;
    return account.accountKind == QLatin1String("cc") ? AccountLookup::Found : AccountLookup::NotRevenueKind;
}

// An empty file name falls back to "tavro", so the path checks below always compare against a
// name.
QString ProgramFileName() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name.isEmpty() ? QStringLiteral("tavro") : name;
}

// The path must end with the program name, compared without case. It may be that name alone, or
// the name after a '/'. With "tavro", "/srv/app/TAVRO" passes but "/srv/apptavro" does not.
bool NetworkPathAccepted(const QString& programPath) {
    const QString name = ProgramFileName();
    return programPath.right(name.size()).toUpper() == name.toUpper() &&
           (programPath.size() == name.size() || programPath.at(programPath.size() - name.size() - 1) == QLatin1Char('/'));
}

// Mode 2 keeps the directory with its trailing '/': "/srv/app/tavro" gives "/srv/app/". Modes
// other than 1 and 2 give an empty line, and nothing is written.
QString RrLine(const ParametersEntries& e) {
    if (e.networkMode == 1) return QStringLiteral("mono");
    if (e.networkMode == 2)
        return e.programPath.left(std::max(qsizetype(0), e.programPath.size() - ProgramFileName().size()));
    return {};
}

// The margins become text with a "mm" unit, such as 15 giving "15mm", and CurrencyMode is set to 1
// whatever the record holds.
void ApplyPrintGlobals(const ParametersRecord& r) {
    G.PrinterFontName = r.printFontName;
    G.PrinterFontSize = r.printFontSize;
    G.PrintLinesPerPage = r.linesPerPage;
    G.CurrencyMode = 1;
    G.LeftMarginText = QString::number(r.leftMarginMm) + QStringLiteral("mm");
    G.TopMarginText = QString::number(r.topMarginMm) + QStringLiteral("mm");
}

// Checks run in order and the first failure returns before anything is stored. An account of
// another kind passes the revenue check, and its number is still used.
SaveParametersOutcome SaveParameters(ParametersEntries& e) {
    if (e.networkMode == 2 && !NetworkPathAccepted(e.programPath)) {
        ShowMessage(QStringLiteral("Non è stato inserito il percorso di rete"), MsgExclamation, QStringLiteral("Errore"));
        return SaveParametersOutcome::NetworkPathMissing;
    }
    if (e.paymentTypes.size() > kPaymentTypeSlots) {
        Beep();
        ShowMessage(QStringLiteral("Non si possono inserire più di %1 tipi di pagamento").arg(kPaymentTypeSlots),
                    MsgExclamation, QStringLiteral("Errore"));
        return SaveParametersOutcome::TooManyPaymentTypes;
    }
    QString revenueAccount;
    if (FindRevenueAccount(e.revenueAccountName, &revenueAccount) == AccountLookup::NotFound) {
        Beep();
        ShowMessage(QStringLiteral("Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture"),
                    MsgExclamation, QStringLiteral("Errore"));
        return SaveParametersOutcome::RevenueAccountMissing;
    }

    // Starting from the last record read keeps every field the window does not own.
    CopyParametersRecord(G.param.rb, G.param.wb);
    G.param.wb = BuildParametersRecord(G.param.wb, e);

    OpenParametersArchive();
    G.IsamStatus = vmx::VmxPut(G.param.handle, QStringLiteral("1"), G.param.wb, vmx::Store);
    // The flush runs only after a put that succeeded, so G.IsamStatus keeps the first failure.
    if (G.IsamStatus == vmx::Ok) G.IsamStatus = vmx::VmxFlush(G.param.handle);
    const bool stored = G.IsamStatus == vmx::Ok;
    ReportArchiveError(OpWrite, 22, 1311);
    if (stored) {
        ParametersRecord back;
        QString found, key;
        G.IsamStatus = vmx::VmxGet(G.param.handle, 0, vmx::Find, QStringLiteral("1"), found, key, back);
        ReportArchiveError(OpRead, 22, 1312);
        // What was stored is in force even when it cannot be read back.
        G.param.rb = G.IsamStatus == vmx::Ok ? back : G.param.wb;
    }
    // The archive is closed on both outcomes, before the early return for a failed store.
    if (G.param.handle) CloseParametersArchive();
    // A record that was not stored is not in force: the window stays open
    // with the operator's entries, and nothing else changes.
    if (!stored) return SaveParametersOutcome::StoreFailed;

    // Applied from the record read back, so the globals match what the archive holds.
    ApplyPrintGlobals(G.param.rb);
    G.InvoiceRevenueAccount = revenueAccount;

    const QString line = RrLine(e);
    if (!line.isEmpty()) WriteRrLine(line);  // a workstation file that cannot be written is passed over
    return SaveParametersOutcome::Saved;
}

// A blank entry is answered before a full table. Only blankness and the count are checked here.
PaymentTypeAdd CheckPaymentTypeAdd(const QStringList& current, const QString& typed) {
    if (typed.trimmed().isEmpty()) return PaymentTypeAdd::Empty;
    if (current.size() >= kPaymentTypeSlots) return PaymentTypeAdd::TableFull;
    return PaymentTypeAdd::Added;
}

}  // namespace company
