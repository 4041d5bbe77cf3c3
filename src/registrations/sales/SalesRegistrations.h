#pragma once
// The sales side's registrations as the windows call them: the invoice's
// checks in their order and the sales register's number check.  The writing
// itself is registrations::Post with a Kind (registrations/common/Posting.h);
// the records are SalesRegisterLine (`iv`, keyed by counter "iv", indexes 2
// invoiceNumber, 4 partyCode, 11 counterAccountCode, 13 registerKey, 14
// registrationNumber) and RegistrationAccountLine (`tt`, keyed by counter
// "dati", index 1 registrationNumber).

#include "registrations/common/Entry.h"
#include "registrations/common/Posting.h"

namespace registrations::sales {

// "&Registra" of the sales invoice: the checks (the document date defaulted
// into `e`), then the posting.  `revising`: the registration under revision,
// whose own number is no duplicate and which is replaced; `confirmPaid`
// answers the paid-deadline question of a revision (Posting.h).
PostingResult RegisterSalesInvoice(Entry& e, const QString& revising = QString(), const ConfirmPaid& confirmPaid = {});

// The checks of a sales invoice without account indication, in their order:
// document date default, dates, date order, customer, number given, number
// free, the invoice total given, balance, rows (no account column), the
// customer and VAT codes as the fields check them.
Refusal CheckSalesInvoiceWithoutAccounts(Entry& e, const NumberTaken& taken);
// "&Registra" of the invoice without account indication: its checks, then
// the posting (or, with `revising`, the replacement of that registration).
PostingResult RegisterSalesInvoiceWithoutAccounts(Entry& e, const QString& revising = QString(),
                                                  const ConfirmPaid& confirmPaid = {});
// "&Registra" of the customer credit note: its checks (the total compulsory,
// no check for some taxable), then the posting with the register amounts
// negated, the prior-year flag from `e.priorYearCreditNote` and a deadline of
// the negated total only under the parameter CreditNoteDeadlines.
PostingResult RegisterCreditNote(Entry& e, const QString& revising = QString(), const ConfirmPaid& confirmPaid = {});

}  // namespace registrations::sales
