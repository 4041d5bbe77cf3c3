/*
 * Cancels a stored document inside one vmx::Operation. ReverseDocument first takes back its
 * postings and hands back the stored chain. The chain record is then rewritten without the
 * cancelled slot, or removed once every slot is empty. For a summary invoice, the DDTs whose
 * summaryInvoiceNumber matches are also released. Any failed step returns before op.commit() is
 * reached, with the result still Failed. TellMissingMovements runs only after the operation's
 * scope has closed.
 */
#include "documents/revision/DocumentCancellation.h"

#include "documents/issue/DocumentChainArchive.h"

#include "shared/Errors.h"
#include "shared/Table.h"

namespace documents {

namespace {

constexpr int kChainDelete = 1476;
constexpr int kChainWrite = 1477;

// Releases the DDTs that summary invoice `number` took: their field 63 and
// slot 6 emptied, each replaced under its own key.
qint16 releaseSummarized(Table<DocumentRecord>& xx, const QString& number, int& released) {
    // The scan reads only summaryInvoiceNumber, so each match is re-read whole with find before
    // put; otherwise the replace would write back a partial record.
    const vmx::FieldSet<DocumentRecord> wanted(&DocumentRecord::summaryInvoiceNumber);
    QStringList keys;
    DocumentRecord d;
    QString key;
    qint16 st = xx.first(d, wanted, &key);
    while (st == vmx::Ok) {
        if (d.summaryInvoiceNumber == number) keys << key;
        st = xx.next(d, wanted, &key);
    }
    // A scan that runs to its end stops with NotFound; any other status is reported and returned
    // before any DDT is written.
    if (st != vmx::NotFound) return xx.report(st, OpRead, kChainWrite);
    for (const QString& k : keys) {
        DocumentRecord ddt;
        if (const qint16 s = xx.report(xx.find(k, ddt), OpRead, kChainWrite)) return s;
        ddt.summaryInvoiceNumber.clear();
        ddt.slotNumber[kInvoiceSlot].clear();
        ddt.slotDate[kInvoiceSlot].clear();
        if (const qint16 s = xx.report(xx.put(k, ddt, vmx::Replace), OpWrite, kChainWrite)) return s;
        // Counts only DDTs actually replaced; on a failure partway through, `released` holds those
        // already written and the error status is returned.
        ++released;
    }
    return vmx::Ok;
}

}  // namespace

std::vector<int> SlotsEmptiedBy(int slot) {
    // SlotsEmptiedBy(kCreditNoteSlot) and SlotsEmptiedBy(kInvoiceSlot) both give {kInvoiceSlot,
    // kCreditNoteSlot}; any other slot gives just itself.
    if (slot == kInvoiceSlot || slot == kCreditNoteSlot) return {kInvoiceSlot, kCreditNoteSlot};
    return {slot};
}

CancellationOutcome CancelStoredDocument(const CancellationRequest& request) {
    CancellationOutcome out;
    {
        vmx::Operation op;
        ReversalRequest r;
        r.purpose = ReversalPurpose::Cancellation;
        r.slot = request.slot;
        r.key = request.key;
        r.loaded = request.loaded;
        r.paidSeen = request.paidSeen;
        r.paid = request.paid;
        out.reversal = ReverseDocument(r);
        // A refusal is copied up so the window can show it; nothing is written.
        if (out.reversal.result == ReversalOutcome::Refused) {
            out.result = CancellationOutcome::Refused;
            out.refusal = out.reversal.refusal;
            return out;
        }
        // Any result other than Reversed or Refused leaves the outcome Failed.
        if (out.reversal.result != ReversalOutcome::Reversed) return out;

        // The chain without the cancelled document.
        DocumentRecord chain = out.reversal.stored;
        const qint16 summaryKind = chain.invoiceKind;
        const QString number = chain.slotNumber[std::size_t(request.slot)];
        for (int s : SlotsEmptiedBy(request.slot)) {
            chain.slotNumber[std::size_t(s)].clear();
            chain.slotDate[std::size_t(s)].clear();
        }
        if (request.slot == kInvoiceSlot || request.slot == kCreditNoteSlot) chain.invoiceKind = 0;
        bool empty = true;
        // Slots 1 to kSlotCount are checked and index 0 is not; cancelling the only filled slot
        // makes `empty` true, so the record is removed instead of rewritten.
        for (int s = 1; s <= kSlotCount; ++s) empty = empty && chain.slotNumber[std::size_t(s)].isEmpty();

        Table<DocumentRecord> xx("xx");
        if (xx.open(kChainWrite) != vmx::Ok) return out;
        if (empty) {
            if (xx.report(xx.remove(request.key), OpDelete, kChainDelete) != vmx::Ok) return out;
        } else if (xx.report(xx.put(request.key, chain, vmx::Replace), OpWrite, kChainWrite) != vmx::Ok) {
            return out;
        }
        out.chainDeleted = empty;
        // Only an invoice of invoiceKind 2 releases DDTs, matched by the number captured before
        // clearing; the release shares the operation, so the commit covers it too.
        if (request.slot == kInvoiceSlot && summaryKind == 2 &&
            releaseSummarized(xx, number, out.released) != vmx::Ok)
            return out;
        if (ReportStatus(op.commit(), OpWrite, kDocumentsArchive, kChainWrite) != vmx::Ok) return out;
    }
    out.result = CancellationOutcome::Cancelled;
    TellMissingMovements(out.reversal);
    return out;
}

}  // namespace documents
