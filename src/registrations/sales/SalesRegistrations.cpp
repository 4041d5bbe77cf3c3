/*
 * Each sales registration runs its checks against the global date mask and fiscal year, then hands
 * the refusal, the entry, its kind and the number under revision to PostChecked. Number duplicates
 * are judged by SalesNumberTaken through the predicate TakenOutside builds. A fiscal year that is
 * not a number reaches the checks as 0, since QString::toInt gives 0 on failure.
 */
#include "registrations/sales/SalesRegistrations.h"

#include "shared/State.h"

namespace registrations::sales {

namespace {

// The lambda holds its own copy of `revising`, so the predicate stays usable after the caller's
// string is gone.
NumberTaken TakenOutside(const QString& revising) {
    return [revising](const QString& n) { return SalesNumberTaken(n, revising); };
}

}  // namespace

PostingResult RegisterSalesInvoice(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid) {
    // The checks run first because they may fill defaults into `e`; the posting then writes the
    // entry as checked.
    const Refusal refusal = CheckSalesInvoice(e, TakenOutside(revising), G.DateMaskWithYear, G.FiscalYear.toInt());
    return PostChecked(refusal, e, SalesInvoiceKind(), revising, confirmPaid);
}

Refusal CheckSalesInvoiceWithoutAccounts(Entry& e, const NumberTaken& taken) {
    // The caller's predicate passes straight through, so a window can judge duplicates its own
    // way.
    return CheckEntry(e, SalesWithoutAccountKind(), taken, G.DateMaskWithYear, G.FiscalYear.toInt());
}

PostingResult RegisterSalesInvoiceWithoutAccounts(Entry& e, const QString& revising,
                                                  const ConfirmPaid& confirmPaid) {
    const Refusal refusal = CheckSalesInvoiceWithoutAccounts(e, TakenOutside(revising));
    return PostChecked(refusal, e, SalesWithoutAccountKind(), revising, confirmPaid);
}

PostingResult RegisterCreditNote(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid) {
    // The same order as the invoice: check, then hand the refusal to PostChecked with the credit
    // note's kind.
    const Refusal refusal = CheckCreditNote(e, TakenOutside(revising), G.DateMaskWithYear, G.FiscalYear.toInt());
    return PostChecked(refusal, e, CreditNoteKind(), revising, confirmPaid);
}

}  // namespace registrations::sales
