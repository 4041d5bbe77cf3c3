#pragma once
// The payment conditions of the installation (archive "cpag"): their kinds
// and rules as the deadline generator reads them, and the insertion, deletion
// and lookup the conditions editor makes.  A condition is never changed in
// place: it is deleted and inserted again.

#include "shared/archive/Vmx.h"
#include "shared/records/PaymentTermRecord.h"

#include <QString>
#include <QStringList>

namespace deadlines {

inline constexpr int kPaymentTermsArchive = 20;  // "codici pag."
inline constexpr int kPaymentTermNameIndex = 1;
// The condition every installation holds, proposed for new accounts; the
// editor never deletes it.
inline constexpr const char kCashOnSightTerm[] = "Rimessa diretta a vista";
// Codes run "0001" to "2000"; a name holds at most 30 characters.
inline constexpr int kLastPaymentTermCode = 2000;
inline constexpr int kPaymentTermNameLength = 30;

// `paymentKind`: "rd" direct remittance, "rb" bank receipt; none (the empty
// text) for a condition that only names a way of payment.
enum class PaymentKind { None, DirectRemittance, BankReceipt };
QString PaymentKindText(PaymentKind kind);
PaymentKind PaymentKindOf(const QString& text);

// `dueDayRule`: on which day of the month the instalments fall.
enum DueDayRule : qint16 {
    InvoiceDay = 0,  // the invoice's own day ("data fattura")
    Day10 = 10,      // "al 10"
    Day15 = 15,      // "al 15"
    Day20 = 20,      // "al 20"
    MonthEnd = 30,   // "fine mese"
};
// `augustRule`: how August (and December) deadlines are treated.
enum AugustRule : qint16 {
    NoAugustRule = 0,
    AugustAtMonthEnd = 1,          // an August deadline on the 31st
    AugustDecemberToNext15th = 2,  // August and December deadlines on the 15th of the month after
};

// A condition that produces no deadlines: no payment kind.
inline bool IsDescriptionOnly(const PaymentTermRecord& t) { return t.paymentKind.isEmpty(); }

// What the editor's choices hold.
struct PaymentTermChoices {
    QString name;
    PaymentKind kind = PaymentKind::DirectRemittance;
    int instalments = 1;       // 0 ("a vista") to 4
    int firstDueMonths = 1;    // 1 to 5: 30 to 150 days
    DueDayRule dayRule = InvoiceDay;
    AugustRule augustRule = NoAugustRule;
    bool skipAugust = false;
    bool descriptionOnly = false;
};
// The record stored for the choices: a description-only condition keeps the
// name alone, with an empty kind and zeros.
PaymentTermRecord TermFromChoices(const PaymentTermChoices& c);
// The choices that show a stored condition.
PaymentTermChoices ChoicesFromTerm(const PaymentTermRecord& t);

// The names of all conditions in name order (the name index walked from its
// start); a failure to open is reported and answers what was read.
QStringList PaymentTermNamesInOrder();
// Reads the condition named `name` (opening and closing "cpag"); not
// reported.  `code` gets its four-digit code.
qint16 FindPaymentTerm(const QString& name, PaymentTermRecord& out, QString* code = nullptr);
// The first code of "0001" to "2000" not in use in the open archive, or
// "2000" when all are (its add then fails as taken, and is reported).
QString FirstFreePaymentTermCode(vmx::Handle paymentTerms);

enum class SaveTermOutcome { Saved, NameMissing, NameTaken, Failed };
// "&Inserisci": refuses an empty name ("Non è stata inserita la descrizione")
// and a name already stored ("Descrizione già registrata"), each after a
// beep; otherwise adds the condition under the first free code.  `code`
// gets it.
SaveTermOutcome SavePaymentTerm(const PaymentTermChoices& choices, QString* code = nullptr);

enum class DeleteTermOutcome { Deleted, NoneSelected, Protected, Failed };
// "&Elimina" of the condition named `selected` (empty: no row selected, "Non
// è stato selezionato nessun pagamento").  "Rimessa diretta a vista" is
// kept with a beep alone.  Accounts that name the condition are not looked
// at: their next invoice says the condition is gone.
DeleteTermOutcome DeletePaymentTerm(const QString& selected);

}  // namespace deadlines
