#include "documents/internal/PendingTransfer.h"

#include "deadlines/Transfer.h"
#include "documents/issue/DocumentChainArchive.h"
#include "documents/issue/DocumentTypes.h"
#include "documents/issue/PostingEngine.h"
#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/YearControlRecord.h"

namespace documents {

namespace {

constexpr int kYearControlArchive = 2;

// What differs between the kinds: the slot whose index is walked and the
// positions a failure is reported at (open, counter read, counter store).
struct KindWalk {
    CarriedKind kind;
    int slot;
    int openPosition, counterRead, counterStore;
};
constexpr KindWalk kWalks[] = {
    {CarriedKind::Offer, kOfferSlot, 2304, 2305, 2306},
    {CarriedKind::OrderConfirmation, kOrderConfirmationSlot, 2304, 2305, 2306},
    {CarriedKind::SupplierOrder, kSupplierOrderSlot, 2313, 2314, 2315},
};

bool chosen(const PendingTransferChoice& c, CarriedKind kind) {
    switch (kind) {
    case CarriedKind::Offer: return c.offers;
    case CarriedKind::OrderConfirmation: return c.orderConfirmations;
    case CarriedKind::SupplierOrder: return c.supplierOrders;
    }
    return false;
}

// Copies the pending documents of one kind from `from` (the previous year's
// archive, open) along the index of its slot; the status of the first
// failure (reported).
qint16 copyKind(Table<DocumentRecord>& from, const KindWalk& w, QStringList& keys) {
    PostingPlan plan;
    plan.at.keyRead = w.counterRead;
    plan.at.keyStore = w.counterStore;
    plan.at.recordWrite = 84;
    DocumentRecord d;
    qint16 st = from.first(d, nullptr, w.slot);
    for (; st == vmx::Ok; st = from.next(d, nullptr, w.slot)) {
        if (!IsPendingToCarry(d, w.kind)) continue;
        QString key;
        if (const qint16 added = AddChainRecord(plan, d, key); added != vmx::Ok) return added;
        keys << key;
    }
    return st == vmx::NotFound ? qint16(vmx::Ok) : from.report(st, OpRead, w.openPosition);
}

}  // namespace

bool IsPendingToCarry(const DocumentRecord& d, CarriedKind kind) {
    if (d.PendingHiddenFlag != 0) return false;
    auto set = [&d](int slot) { return !d.slotNumber[std::size_t(slot)].isEmpty(); };
    switch (kind) {
    case CarriedKind::Offer:
        return set(kOfferSlot) && !set(kOrderConfirmationSlot) && !set(kDdtSlot) && !set(kInvoiceSlot);
    case CarriedKind::OrderConfirmation:
        return set(kOrderConfirmationSlot) && !set(kDdtSlot) && !set(kInvoiceSlot);
    case CarriedKind::SupplierOrder: return set(kSupplierOrderSlot) && !set(kGoodsReceivedSlot);
    }
    return false;
}

PendingTransferResult TransferPendingDocuments(const PendingTransferChoice& choice,
                                               const std::function<void()>& copying) {
    PendingTransferResult result;
    // Last year's database stays reached while the frame lives, never made.
    deadlines::YearCarryOver carry(ArchivePaths::current(), &YearControlRecord::documentsTransferred);
    switch (carry.start()) {
    case deadlines::YearCarryOver::Start::Ready: break;
    case deadlines::YearCarryOver::Start::NoPreviousYear:
        result.outcome = PendingTransferOutcome::NoPreviousYear;
        return result;
    case deadlines::YearCarryOver::Start::AlreadyDone:
        result.outcome = PendingTransferOutcome::AlreadyDone;
        return result;
    case deadlines::YearCarryOver::Start::Failed: return result;
    }

    if (copying) copying();
    // A year that kept no documents has nothing to carry; any other failure
    // to open refuses the whole transfer.
    Table<DocumentRecord> from("xx", carry.previous());
    const qint16 opened = from.open();
    if (opened != vmx::Ok && opened != vmx::Missing) {
        for (const KindWalk& w : kWalks)
            if (chosen(choice, w.kind)) return from.report(opened, OpOpen, w.openPosition), result;
    }

    vmx::Operation op;
    QStringList keys;
    {
        // The numbering lock of the documents, so that no document window of
        // another workstation draws a key between two of the copies.
        const CounterLock numbering(G.pr.handle, documents::kNumberingCounter, 2305);
        if (numbering.status() != vmx::Ok) return result;
        for (const KindWalk& w : kWalks)
            if (chosen(choice, w.kind) && opened == vmx::Ok && copyKind(from, w, keys) != vmx::Ok) return result;
        if (carry.mark() != vmx::Ok) return result;
    }
    if (ReportStatus(op.commit(), OpWrite, kYearControlArchive, 1085) != vmx::Ok) return result;
    result.outcome = PendingTransferOutcome::Transferred;
    result.keys = keys;
    return result;
}

}  // namespace documents
