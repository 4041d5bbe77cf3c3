/*
 * Builds the nine document types once, as a function-local static table, and looks them up by the
 * number of their option in the window. TypeOf depends on each DocumentKind value being equal to
 * the option of one row of the table. The print codes of the twelve slots are kept in a separate
 * list indexed by slot minus one.
 */
#include "documents/issue/DocumentTypes.h"

namespace documents {

const std::array<DocumentType, 9>& DocumentTypes() {
    // The initializers follow the field order of DocumentType. DDT and return note share counter
    // "bv" and slots {4, 7, 8}, so a number used by either one is taken for both. Invoice and
    // credit note share "fv1" and also check the sales register.
    static const std::array<DocumentType, 9> types{{
        {DocumentKind::Offer, 1, QStringLiteral("Offerta (prevent.)"), QStringLiteral("of"), kOfferSlot,
         QStringLiteral("of"), {kOfferSlot}, false, 0, QString(), true, true, true},
        {DocumentKind::OrderConfirmation, 2, QStringLiteral("Conferma ordine"), QStringLiteral("co"),
         kOrderConfirmationSlot, QStringLiteral("co"), {kOrderConfirmationSlot}, false, 0, QString(), true, true,
         true},
        {DocumentKind::Ddt, 4, QStringLiteral("DDT (bolla vend.)"), QStringLiteral("bv"), kDdtSlot,
         QStringLiteral("bv"), {kDdtSlot, kReturnNoteSlot, 8}, false, 0, QStringLiteral("sc"), true, true, true},
        {DocumentKind::ReturnNote, 5, QStringLiteral("Bolla reso"), QStringLiteral("br"), kReturnNoteSlot,
         QStringLiteral("bv"), {kDdtSlot, kReturnNoteSlot, 8}, false, 0, QStringLiteral("rf"), false, true, true},
        {DocumentKind::Invoice, 9, QStringLiteral("Fattura accomp."), QStringLiteral("fa"), kInvoiceSlot,
         QStringLiteral("fv1"), {kInvoiceSlot, kCreditNoteSlot}, true, 1, QStringLiteral("sc"), true, true, true},
        {DocumentKind::CreditNote, 10, QStringLiteral("Nota credito"), QStringLiteral("nc"), kCreditNoteSlot,
         QStringLiteral("fv1"), {kInvoiceSlot, kCreditNoteSlot}, true, 0, QStringLiteral("rc"), false, false, true},
        {DocumentKind::SupplierOrder, 11, QStringLiteral("Ordine fornitore"), QStringLiteral("or"),
         kSupplierOrderSlot, QStringLiteral("or"), {kSupplierOrderSlot}, false, 0, QString(), false, true, true},
        {DocumentKind::GoodsReceived, 12, QStringLiteral("Bolla carico"), QStringLiteral("bc"), kGoodsReceivedSlot,
         QStringLiteral("bc"), {kGoodsReceivedSlot}, false, 0, QStringLiteral("ca"), false, false, true},
        {DocumentKind::InternalUnload, 13, QStringLiteral("Scarico interno"), QStringLiteral("rr"),
         kInternalUnloadSlot, QStringLiteral("co1"), {kInternalUnloadSlot}, false, 0, QStringLiteral("sc"), false,
         false, false},
    }};
    return types;
}

const DocumentType* DocumentTypeByOption(int option) {
    // This is a linear search over nine entries, and the first type whose option matches is
    // answered.
    for (const DocumentType& t : DocumentTypes())
        if (t.option == option) return &t;
    return nullptr;
}

// Each enumerator's value equals the option of one table row, so any DocumentKind finds its type.
const DocumentType& TypeOf(DocumentKind kind) { return *DocumentTypeByOption(int(kind)); }

QString SlotTypeCode(int slot, int invoiceKind) {
    static const char* const codes[] = {"of", "co", "bp", "bv", "fp", "fa", "br", "bb", "nc", "or", "bc", "rr"};
    // A slot outside 1 to 12 has no code and answers an empty string.
    if (slot < 1 || slot > kSlotCount) return QString();
    if (slot == kInvoiceSlot && invoiceKind == 2) return QStringLiteral("fv");
    // Slot 6 answers codes[5], "fa", unless invoiceKind is 2, which makes it "fv"; slot 3 answers
    // "bp".
    return QString::fromLatin1(codes[slot - 1]);
}

}  // namespace documents
