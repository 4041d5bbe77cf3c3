#include "registrations/sales/SalesRegistrations.h"

#include "shared/State.h"

namespace registrations::sales {

namespace {

// The checks, then the posting (or, with `revising`, the replacement).
PostingResult CheckAndPost(const Refusal& refusal, Entry& e, const Kind& kind, const QString& revising) {
    if (refusal) {
        PostingResult out;
        out.refusal = refusal;
        out.outcome = PostingResult::Refused;
        return out;
    }
    return revising.isEmpty() ? Post(e, kind) : ReplaceRegistration(revising, e, kind);
}

NumberTaken TakenOutside(const QString& revising) {
    return [revising](const QString& n) { return SalesNumberTaken(n, revising); };
}

}  // namespace

PostingResult RegisterSalesInvoice(Entry& e, const QString& revising) {
    const Refusal refusal = CheckSalesInvoice(e, TakenOutside(revising), G.DateMaskWithYear, G.FiscalYear.toInt());
    return CheckAndPost(refusal, e, SalesInvoiceKind(), revising);
}

Refusal CheckSalesInvoiceWithoutAccounts(Entry& e, const NumberTaken& taken) {
    DefaultDocumentDate(e, G.DateMaskWithYear);
    if (Refusal r = CheckDates(e, G.FiscalYear.toInt())) return r;
    if (Refusal r = CheckDateOrder(e)) return r;
    if (Refusal r = CheckPartyGiven(e)) return r;
    if (Refusal r = CheckNumberGiven(e)) return r;
    if (Refusal r = CheckNumberFree(e, taken)) return r;
    // The rows have no account to show that something was typed: the total
    // stands for the invoice.
    if (Refusal r = CheckTotalGiven(e)) return r;
    if (Refusal r = CheckBalance(e)) return r;
    if (Refusal r = CheckRows(e, false)) return r;
    return CheckReferences(e, QStringLiteral("c"), QString(), false);
}

PostingResult RegisterSalesInvoiceWithoutAccounts(Entry& e, const QString& revising) {
    const Refusal refusal = CheckSalesInvoiceWithoutAccounts(e, TakenOutside(revising));
    return CheckAndPost(refusal, e, SalesWithoutAccountKind(), revising);
}

PostingResult RegisterCreditNote(Entry& e, const QString& revising) {
    const Refusal refusal = CheckCreditNote(e, TakenOutside(revising), G.DateMaskWithYear, G.FiscalYear.toInt());
    return CheckAndPost(refusal, e, CreditNoteKind(), revising);
}

}  // namespace registrations::sales
