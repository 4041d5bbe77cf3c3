/*
 * Holds the table of rules that the four lookup windows read through RulesOf, built once from the
 * nine DocumentTypes. It also holds helpers that find a window's type by option or by slot and
 * pick its print code. Other helpers read a stored chain and judge a loaded one. typesOf pairs
 * each type, in DocumentTypes order, with the option index the window gives it, and make fills in
 * each window's flags and messages. Reads delegate to ReadSourceDocument or SourceFollowed,
 * keeping the key and record only when the read status is 0.
 */
#include "documents/revision/DocumentLookup.h"

#include "documents/issue/FollowUp.h"

namespace documents {

namespace {

const QString kCustomer = QStringLiteral("Cliente");
const QString kSupplier = QStringLiteral("Fornitore");

QString headingOf(const DocumentType& t) {
    // Return note, supplier order and goods received are headed "Fornitore"; every other kind is
    // "Cliente".
    switch (t.kind) {
    case DocumentKind::ReturnNote:
    case DocumentKind::SupplierOrder:
    case DocumentKind::GoodsReceived: return kSupplier;
    default: return kCustomer;
    }
}

// The nine types in the order, each with the option the window gives
// it; the invoice keeps the revision's caption only in the revision.
std::array<LookupType, 9> typesOf(LookupWindow window, const std::array<int, 9>& options, bool optionArray) {
    std::array<LookupType, 9> out;
    for (std::size_t i = 0; i < 9; ++i) {
        const DocumentType& t = DocumentTypes()[i];
        LookupType& l = out[i];
        l.type = &t;
        l.option = options[i];
        // Array windows name every type "Option1" and tell them apart by index; the others name
        // one control per type, e.g. option 8 becomes "Option8".
        l.control = optionArray ? QStringLiteral("Option1") : QStringLiteral("Option%1").arg(options[i]);
        l.caption = t.caption;
        l.slot = t.slot;
        l.typeCode = t.typeCode;
        l.partyHeading = headingOf(t);
        // Outside the revision the invoice is offered as "Fattura vendita" with code "fv",
        // whatever DocumentTypes says.
        if (t.kind == DocumentKind::Invoice && window != LookupWindow::Revision) {
            l.caption = QStringLiteral("Fattura vendita");
            l.typeCode = QStringLiteral("fv");
        }
        // Clearing the code here is what makes PrintCodeOf return empty for the view.
        if (window == LookupWindow::View) l.typeCode.clear();
    }
    return out;
}

LookupWindowRules make(LookupWindow w) {
    LookupWindowRules r;
    r.window = w;
    switch (w) {
    case LookupWindow::Revision:
        r.optionArray = true;
        r.numberField = QStringLiteral("text1");
        // The option for DocumentTypes()[i] is the i-th entry, e.g. the fifth type gets option 9
        // here but option 8 in the cancellation.
        r.types = typesOf(w, {1, 2, 4, 5, 9, 10, 11, 12, 13}, true);
        r.zeroNumber = ZeroNumber::Beep;
        r.partyMissing = PartyMissing::ReportRead;
        r.appliesChainRules = true;
        r.chainRefusal = QStringLiteral("Non è possibile revisionare il documento selezionato");
        r.onlyAccompanyingInvoice = true;
        break;
    case LookupWindow::Cancellation:
        r.optionArray = true;
        r.numberField = QStringLiteral("text3");
        r.types = typesOf(w, {1, 2, 4, 5, 8, 9, 10, 11, 12}, true);
        r.zeroNumber = ZeroNumber::BeepOnConfirm;
        r.partyMissing = PartyMissing::RefuseLoad;
        r.partyMissingMessage = QStringLiteral("Il nominativo non risulta registrato nel piano dei conti");
        r.appliesChainRules = true;
        r.chainRefusal = QStringLiteral("Non è possibile annullare il documento selezionato");
        break;
    case LookupWindow::Reprint:
    case LookupWindow::View:
        r.optionArray = false;
        r.numberField = QStringLiteral("text3");
        // The reprint and the view differ only in the ninth type's option, 17 against 12, besides
        // printsInvoiceKind.
        r.types = typesOf(w, {1, 2, 4, 5, 8, 9, 10, 11, w == LookupWindow::Reprint ? 17 : 12}, false);
        r.zeroNumber = ZeroNumber::LookedUp;
        r.partyMissing = PartyMissing::TellAndGoOn;
        r.partyMissingMessage = QStringLiteral("Non è stato trovato nel piano dei conti il nominativo corrispondente");
        r.printsInvoiceKind = w == LookupWindow::Reprint;
        break;
    }
    return r;
}

}  // namespace

const LookupWindowRules& RulesOf(LookupWindow window) {
    // A function-local static, built on the first call; it is indexed by the enum's value, so its
    // order must match Revision, Cancellation, Reprint, View.
    static const std::array<LookupWindowRules, 4> rules{make(LookupWindow::Revision), make(LookupWindow::Cancellation),
                                                        make(LookupWindow::Reprint), make(LookupWindow::View)};
    return rules[std::size_t(window)];
}

const LookupType* LookupTypeByOption(LookupWindow window, int option) {
    // A linear search over the nine types; the first match wins.
    for (const LookupType& t : RulesOf(window).types)
        if (t.option == option) return &t;
    return nullptr;
}

const LookupType* LookupTypeBySlot(LookupWindow window, int slot) {
    for (const LookupType& t : RulesOf(window).types)
        if (t.slot == slot) return &t;
    return nullptr;
}

QString PrintCodeOf(LookupWindow window, const LookupType& type, const DocumentRecord& stored) {
    // In the reprint, an invoice with invoiceKind 1 prints as "fa"; any other invoice keeps "fv".
    if (RulesOf(window).printsInvoiceKind && type.isInvoice() && stored.invoiceKind == 1) return QStringLiteral("fa");
    return type.typeCode;
}

namespace {
StoredDocument fromSource(LoadedSource&& s) {
    StoredDocument out;
    out.status = s.status;
    // A failed read leaves key and record default-constructed, so callers test found() before
    // using them.
    if (s.status == 0) {
        out.key = s.key;
        out.record = std::move(s.chain);
    }
    return out;
}
}  // namespace

StoredDocument LookUpDocument(int slot, qint32 number) { return fromSource(ReadSourceDocument(slot, number)); }

StoredDocument LookUpDocumentByKey(const QString& key) { return fromSource(ReadSourceDocumentByKey(key)); }

bool LaterDocumentExists(int slot, const DocumentRecord& chain) { return SourceFollowed(slot, chain); }

LoadVerdict JudgeLoadedDocument(LookupWindow window, const LookupType& type, const DocumentRecord& stored) {
    const LookupWindowRules& rules = RulesOf(window);
    // Tested before the chain rules, so a revision of a non-accompanying invoice gets the silent
    // refusal even when a later document exists.
    if (rules.onlyAccompanyingInvoice && type.isInvoice() && stored.invoiceKind != 1)
        return LoadVerdict::RefusedSilently;
    if (rules.appliesChainRules && LaterDocumentExists(type.slot, stored)) return LoadVerdict::RefusedByChain;
    return LoadVerdict::Accepted;
}

}  // namespace documents
