#include "registrations/sales/SalesRegistrations.h"

#include "shared/State.h"

namespace registrations::sales {

namespace {

NumberTaken TakenOutside(const QString& revising) {
    return [revising](const QString& n) { return SalesNumberTaken(n, revising); };
}

}  // namespace

PostingResult RegisterSalesInvoice(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid) {
    const Refusal refusal = CheckSalesInvoice(e, TakenOutside(revising), G.DateMaskWithYear, G.FiscalYear.toInt());
    return PostChecked(refusal, e, SalesInvoiceKind(), revising, confirmPaid);
}

Refusal CheckSalesInvoiceWithoutAccounts(Entry& e, const NumberTaken& taken) {
    if (Refusal r = CheckAmountsRead(e)) return r;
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

PostingResult RegisterSalesInvoiceWithoutAccounts(Entry& e, const QString& revising,
                                                  const ConfirmPaid& confirmPaid) {
    const Refusal refusal = CheckSalesInvoiceWithoutAccounts(e, TakenOutside(revising));
    return PostChecked(refusal, e, SalesWithoutAccountKind(), revising, confirmPaid);
}

PostingResult RegisterCreditNote(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid) {
    const Refusal refusal = CheckCreditNote(e, TakenOutside(revising), G.DateMaskWithYear, G.FiscalYear.toInt());
    return PostChecked(refusal, e, CreditNoteKind(), revising, confirmPaid);
}

}  // namespace registrations::sales
