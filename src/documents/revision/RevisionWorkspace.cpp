/*
 * Brings a stored document into a revision workspace and builds the request that registers it
 * again. TakeStoredDocument copies the slot's header fields and rows and then recomputes the
 * totals. StoredTotalsOf sums the stored buckets for display. RevisionRequestOf packs the
 * workspace, the loaded record and the paid-deadline answer for ReviseDocument.
 */
#include "documents/revision/RevisionWorkspace.h"

#include "documents/issue/FollowUp.h"
#include "shared/Dates.h"

namespace documents {

void TakeStoredDocument(const DocumentRecord& stored, int slot, DocumentWorkspace& ws) {
    // Clear also resets the type, so the type is saved first and restored afterwards.
    const DocumentType* type = ws.type;
    ws.Clear();
    ws.type = type;
    const std::size_t s = std::size_t(slot);
    ws.number = stored.slotNumber[s].toInt();
    // An empty stored date stays empty instead of being converted.
    ws.date = stored.slotDate[s].isEmpty() ? QString() : KeyToDate(stored.slotDate[s]);
    ws.cashDiscountText = QString::number(stored.cashDiscountPercent);
    // Only a flag of exactly 1.0 counts as withholding; with any other flag the amount is left at
    // its default.
    ws.withholding = stored.withholdingFlag == 1.0;
    ws.withholdingAmount = ws.withholding ? FixedPointAmount::fromDouble(stored.withholdingAmount) : FixedPointAmount();
    ws.destinationIndex = stored.destinationIndex;
    TransportFromChain(stored, ws.transport, ws.noteLine);
    for (int r = 1; r <= kWorkspaceRows; ++r) {
        const std::size_t i = std::size_t(r);
        // Rows with an empty code are skipped, and movement keys are never copied.
        if (stored.rowCode[i].isEmpty()) continue;
        DocumentRow& row = ws.rows[i];
        row.code = stored.rowCode[i];
        row.description = stored.rowDescription[i];
        row.quantity = stored.rowQuantity[i];
        row.price = stored.rowPrice[i];
        row.discount1 = stored.rowDiscount1[i];
        row.discount2 = stored.rowDiscount2[i];
        row.discount3 = stored.rowDiscount3[i];
        row.amount = stored.rowAmount[i];
        row.vatCode = stored.rowVatCode[i];
    }
    // Computing row 1 again rebuilds the buckets and totals from all the rows.
    ws.ComputeRowAmount(1);
}

StoredTotals StoredTotalsOf(const DocumentRecord& stored) {
    StoredTotals t;
    t.goods = stored.grossTotal;
    // Example: taxable 100 and 50, VAT 22 and 11, and a withholding of 20 give a document total of
    // 163.
    for (std::size_t k = 0; k < stored.bucketTaxable.size(); ++k) t.document += stored.bucketTaxable[k];
    for (std::size_t k = 0; k < stored.bucketVat.size(); ++k) t.document += stored.bucketVat[k];
    if (stored.withholdingFlag == 1.0) t.document -= stored.withholdingAmount;
    return t;
}

RevisionRequest RevisionRequestOf(const DocumentWorkspace& ws, int slot, const QString& key,
                                  const DocumentRecord& loaded, const DeadlineCheck& deadlines, PaidAnswer paid) {
    RevisionRequest r;
    r.reversal.purpose = ReversalPurpose::Revision;
    r.reversal.slot = slot;
    r.reversal.key = key;
    r.reversal.loaded = loaded;
    r.reversal.paidSeen = deadlines.paid;
    r.reversal.paid = paid;
    // The revised record keeps the loaded chain's VAT registration number.
    r.revised = ws.ComposeRecord(loaded.vatRegistrationNumber);
    r.posting.number = ws.number;
    r.posting.date = ws.date;
    r.posting.partyName = ws.partyName.trimmed();
    r.posting.priorYearCreditNote = ws.earlierYearCreditNote;
    r.posting.total = ws.documentTotal;
    return r;
}

}  // namespace documents
