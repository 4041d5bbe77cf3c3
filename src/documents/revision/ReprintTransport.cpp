/*
 * Writes a reprint's edited transport fields and note line back into a stored chain record. The
 * record is read again by key under the numbering counter lock, and the write happens inside one
 * operation.
 */
#include "documents/revision/ReprintTransport.h"

#include "documents/issue/DocumentChainArchive.h"
#include "shared/Counters.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace documents {

namespace {
constexpr int kReprintChainWrite = 1411;
}

bool ReprintEditsTransport(int slot, qint16 invoiceKind) {
    // Accompanying invoices are those of invoice kind 1. An invoice of any other kind returns
    // false.
    return slot == kDdtSlot || slot == kReturnNoteSlot || (slot == kInvoiceSlot && invoiceKind == 1);
}

qint16 SaveReprintTransport(const QString& key, const TransportData& transport, const QString& noteLine) {
    vmx::Operation op;
    const CounterLock numbering(G.pr.handle, documents::kNumberingCounter, kReprintChainWrite);
    if (numbering.status() != vmx::Ok) return numbering.status();
    Table<DocumentRecord> xx("xx");
    if (const qint16 st = xx.open(kReprintChainWrite)) return st;
    DocumentRecord chain;
    // The record is read afresh under the lock, so every field other than the transport data keeps
    // what the chain holds now.
    if (const qint16 st = xx.report(xx.find(key, chain), OpWrite, kReprintChainWrite)) return st;
    TransportToRecord(transport, noteLine, chain);
    if (const qint16 st = xx.report(xx.put(key, chain, vmx::Replace), OpWrite, kReprintChainWrite)) return st;
    return xx.report(op.commit(), OpWrite, kReprintChainWrite);
}

}  // namespace documents
