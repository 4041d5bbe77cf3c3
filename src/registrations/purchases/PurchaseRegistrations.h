#pragma once
// The purchase side's registrations as the windows call them: the purchase
// invoice's checks in their order, its posting, the protocol proposal and
// check, and the non-deductible VAT booked as a cost with its causale kept in
// `des.dat`.  The writing is registrations::Post with PurchaseInvoiceKind
// (registrations/common/Posting.h); the records are PurchaseRegisterLine
// (`ia`, keyed by counter "iv", indexes 2 protocolNumber, 5 partyCode, 12
// counterAccountCode, 14 registerKey, 15 registrationNumber) and
// RegistrationAccountLine (`tt`).

#include "registrations/common/Entry.h"
#include "registrations/common/Posting.h"

#include <QString>

namespace registrations::purchases {

// Whether a line of the purchase register carries the protocol (five digits);
// lines of `exceptRegistration` (a registration being revised) do not count.
bool ProtocolTaken(const QString& fiveDigits, const QString& exceptRegistration = QString());

// The protocol series' counter as it stands; a failed read is reported and
// answers 0.
qint32 LastProtocol();

// The purchase invoice's checks in their order: document date default,
// dates, date order, supplier, protocol, some taxable, balance, rows, the
// supplier and accounts named and the VAT codes known.
Refusal CheckPurchaseInvoice(Entry& e, const QString& dateMaskWithYear, int fiscalYear);

// "&Registra" of the purchase invoice: the checks (the document date
// defaulted into `e`), then the posting.
PostingResult RegisterPurchaseInvoice(Entry& e);
// The same for the invoice without account indication (the protocol looked
// for only under the lock) and for the supplier credit note (the protocol
// looked for among the checks, before the total).
PostingResult RegisterPurchaseWithoutAccount(Entry& e);
PostingResult RegisterPurchaseCreditNote(Entry& e);

// The register routines of the revisions: the checks of the kind with the
// protocol looked for among them (the revised registration's own lines do
// not count), then registration `revising` replaced by `e`.  A revision
// never raises the protocol counter.
PostingResult RevisePurchaseInvoice(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid);
PostingResult RevisePurchaseWithoutAccount(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid);
PostingResult RevisePurchaseCreditNote(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid);

// The VAT of the rows on non-deductible codes, and the account of the first
// such row (also when its VAT is 0).
struct NonDeductibleVat {
    double sum = 0;
    QString account;
};
NonDeductibleVat NonDeductibleVatOf(const Entry& e);

// The cost line of the non-deductible VAT: a registration of its own on the
// purchase register, outside VAT, its register key carrying the invoice's
// protocol.
struct CostEntry {
    QString registrationDate;  // dd/mm/yyyy
    QString protocol;          // the invoice's protocol as typed
    QString account;           // a cost account's name
    double amount = 0;
    QString causale;
};
// "NON E' STATO INSERITO IL CONTO" (focus Field::Account) and "NON E' STATA
// INSERITA LA CAUSALE" (focus Field::Description), then the line written in
// one operation under the lock of "iv".
PostingResult RegisterNonDeductibleCost(const CostEntry& c);

// The last causale of a cost line, kept in `des.dat` of the data directory:
// its first line; empty when the file is missing or unreadable.
QString ReadCostCausale(const QString& dataPath);
// Replaces `des.dat` with one line; failures are ignored.
void WriteCostCausale(const QString& dataPath, const QString& causale);

}  // namespace registrations::purchases
