#include "registrations/sales/SalesRegistrations.h"

#include "shared/State.h"

namespace registrations::sales {

PostingResult RegisterSalesInvoice(Entry& e, const QString& revising) {
    PostingResult out;
    const NumberTaken taken = [&](const QString& n) { return SalesNumberTaken(n, revising); };
    out.refusal = CheckSalesInvoice(e, taken, G.DateMaskWithYear, G.FiscalYear.toInt());
    if (out.refusal) {
        out.outcome = PostingResult::Refused;
        return out;
    }
    return revising.isEmpty() ? Post(e, SalesInvoiceKind()) : ReplaceRegistration(revising, e, SalesInvoiceKind());
}

PostingResult RegisterCreditNote(Entry& e, const QString& revising) {
    PostingResult out;
    const NumberTaken taken = [&](const QString& n) { return SalesNumberTaken(n, revising); };
    out.refusal = CheckCreditNote(e, taken, G.DateMaskWithYear, G.FiscalYear.toInt());
    if (out.refusal) {
        out.outcome = PostingResult::Refused;
        return out;
    }
    return revising.isEmpty() ? Post(e, CreditNoteKind()) : ReplaceRegistration(revising, e, CreditNoteKind());
}

}  // namespace registrations::sales
