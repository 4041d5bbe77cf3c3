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
    PostingResult out;
    const NumberTaken taken = [&](const QString& n) { return SalesNumberTaken(n, revising); };
    out.refusal = CheckSalesInvoiceWithoutAccounts(e, taken);
    if (out.refusal) {
        out.outcome = PostingResult::Refused;
        return out;
    }
    const Kind kind = SalesWithoutAccountKind();
    return revising.isEmpty() ? Post(e, kind) : ReplaceRegistration(revising, e, kind);
}

}  // namespace registrations::sales
