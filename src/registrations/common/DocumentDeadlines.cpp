/*
 * Finds and deletes the deadlines of one document, matching party code, invoice number and
 * document date key. Both public functions share one walk over the party-code index. The walk
 * hands each matching record and its key to a callback, so counting and deleting differ only in
 * that callback. A callback's non-zero status stops the walk and is returned as it stands.
 */
#include "registrations/common/DocumentDeadlines.h"

#include "deadlines/DeadlineRecords.h"
#include "shared/Errors.h"
#include "shared/archive/Vmx.h"

namespace registrations {

namespace {

// Walks the party's deadlines and calls `each` with those of the document.
template <class F>
qint16 walk(deadlines::Side side, vmx::Handle h, const QString& partyCode, const QString& invoiceNumber,
            const QString& dateKey, F each) {
    DeadlineRecord d;
    QString key;
    // Find positions on the party's first deadline. The loop then steps with Next and stops at the
    // first record of another party, so only the run that Find reached is read.
    qint16 st = deadlines::GetDeadline(side, h, deadlines::kByPartyCode, vmx::Find, partyCode, d, &key);
    while (st == vmx::Ok && d.partyCode == partyCode) {
        if (d.invoiceNumber == invoiceNumber && d.invoiceDate == dateKey)
            if (const qint16 failed = each(d, key)) return failed;
        st = deadlines::GetDeadline(side, h, deadlines::kByPartyCode, vmx::Next, QString(), d, &key);
    }
    // Running off the end of the index (NotFound) is a normal finish, not a failure; any other
    // status is passed back to the caller.
    return st == vmx::NotFound || st == vmx::Ok ? qint16(vmx::Ok) : st;
}

}  // namespace

DocumentDeadlines FindDocumentDeadlines(deadlines::Side side, vmx::Handle source, const QString& partyCode,
                                        const QString& invoiceNumber, const QString& documentDateKey) {
    DocumentDeadlines out;
    // The walk's status goes into out.status, so a caller can tell when the counts stopped early.
    // Paid counts the deadlines that IsOpen rejects.
    out.status = walk(side, source, partyCode, invoiceNumber, documentDateKey, [&](const DeadlineRecord& d, const QString&) {
        ++out.count;
        out.amount += d.amount;
        if (!deadlines::IsOpen(d)) ++out.paid;
        return qint16(vmx::Ok);
    });
    return out;
}

qint16 DeleteDocumentDeadlines(deadlines::Side side, vmx::Handle target, const QString& partyCode,
                               const QString& invoiceNumber, const QString& documentDateKey, int position,
                               int* deleted) {
    // Cleared first so that any failure leaves it at 0; it receives count only after the commit
    // answers Ok.
    if (deleted) *deleted = 0;
    vmx::Operation op;
    int count = 0;
    const qint16 st = walk(side, target, partyCode, invoiceNumber, documentDateKey,
                           [&](const DeadlineRecord&, const QString& key) {
                               const qint16 s = vmx::VmxDelete(target, key);
                               if (s == vmx::Ok) ++count;
                               return s;
                           });
    // A failed walk is reported and returned before op.commit() is reached, so no commit is
    // attempted for a partial delete.
    if (st != vmx::Ok) return ReportStatus(st, OpDelete, deadlines::ArchiveNumber(side), position);
    const qint16 c = ReportStatus(op.commit(), OpDelete, deadlines::ArchiveNumber(side), position);
    if (c == vmx::Ok && deleted) *deleted = count;
    return c;
}

}  // namespace registrations
