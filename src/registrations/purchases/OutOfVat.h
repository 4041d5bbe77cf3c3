#pragma once
// An amount outside VAT: one line of the purchase (`ia`), sales (`iv`) or
// receipts (`ic`) register that carries no taxable amount and no VAT, only
// the amount, the date, the causale and (perhaps) an account.  The line is
// the whole registration: no account lines, no deadlines.
//
// One writer, WriteOutOfVatLine, writes every such line, also the
// non-deductible VAT cost of a purchase invoice (whose register key carries
// the invoice's protocol).  Its registration number and its key come from one
// and the same value of counter "iv", drawn under the lock of "iv" held for
// the whole operation; a key found taken moves on to the next value, for a
// bounded number of tries.  A failed read or write is reported, the whole
// operation is taken back and nothing of the line stays.
//
// The revision: LoadOutOfVat only reads; ReplaceOutOfVat removes the old line
// and writes the new one (perhaps into another register) in one operation;
// RemoveOutOfVat removes the line in one operation.

#include "registrations/common/Entry.h"
#include "registrations/common/Posting.h"

#include <QString>
#include <functional>

namespace registrations::purchases {

struct OutOfVatEntry {
    RegisterKind reg = RegisterKind::Purchases;
    QString registrationDate;  // dd/mm/yyyy; "__/__/____", the year's mask or empty while not typed
    QString account;           // the name of an account of kind "cc"; empty: none
    QString amountText;        // the amount as its field shows it
    double amount = 0;         // its value, sign kept
    bool amountRead = true;    // false: the text does not read as an amount
    QString causale;
    // The cost line of a purchase invoice: the invoice's protocol, carried by
    // the register key after the date (five digits); empty elsewhere.
    QString protocol;
    // Where a failed read of the account by its name is reported.
    int accountReadPosition = 236;
};

// The question of an empty account field: true registers without account.
using AskWithoutAccount = std::function<bool()>;
// The program's question: a beep, then "Non è stato inserito il conto.
// Registrare lo stesso?" (Yes/No, No the default, "Attenzione").
bool AskRegisterWithoutAccount();

// The checks of "&Registra", in their order: the account (an empty one only
// after `ask` answered true; otherwise a refusal without message, focus on
// the account), the causale, the amount; then again the checks of leaving
// the fields: the date (an empty one or the year's mask becomes `today`,
// which `e` then holds) must be of `fiscalYear`, and a named account must
// not be of another kind than "cc" (beep only, focus on it).  A name that
// reads no account is left to the writer, which reports it and writes
// nothing.
Refusal CheckOutOfVat(OutOfVatEntry& e, const AskWithoutAccount& ask, const QString& dateMaskWithYear,
                      const QString& today, int fiscalYear);

// Writes the line of `e` (checked) into its register, in an operation of its
// own (a savepoint of the caller's when one is open).  Posted: the number and
// the line's key; Failed: reported, nothing written.
PostingResult WriteOutOfVatLine(const OutOfVatEntry& e);

// "&Registra" of the entry window: the checks (with the session's year,
// mask and today), then the writer.  `e` gets the defaulted date.
PostingResult RegisterOutOfVat(OutOfVatEntry& e, const AskWithoutAccount& ask);

// ---- revision ----

// The register a revision is handed in CurrentKey: "1" purchases, "2" sales,
// "3" receipts; anything else purchases.
RegisterKind OutOfVatRegisterOf(const QString& currentKey);

struct LoadedOutOfVat {
    bool found = false;  // a line of the register carries the number
    OutOfVatEntry entry; // its date, account name (empty when the code names none), amount and causale
};
// Reads the first line of register `reg` numbered `number`; writes nothing.
LoadedOutOfVat LoadOutOfVat(RegisterKind reg, const QString& number);

// The checks as RegisterOutOfVat, then in one operation: the first line of
// `reg` numbered `number` removed (none: nothing removed) and `e` written
// under a new number, into the register `e.reg`.
PostingResult ReplaceOutOfVat(RegisterKind reg, const QString& number, OutOfVatEntry& e, const AskWithoutAccount& ask);

// Removes the first line of `reg` numbered `number` in one operation, asking
// nothing.  Answers the status (0 also when no line carries the number).
qint16 RemoveOutOfVat(RegisterKind reg, const QString& number);

}  // namespace registrations::purchases
