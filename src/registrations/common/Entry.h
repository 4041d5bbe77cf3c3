#pragma once
// The entry of a registration window as plain data, the arithmetic of its
// rows and the checks of the "&Registra" button.
//
// How the registration family is put together (read this before adding a
// window):
//   - Entry is what a window shows: the header fields and nine rows, texts as
//     the fields show them and values as they read.  A window fills it from
//     its controls (RegistrationWindow::entry()) and never keeps state of its
//     own beyond that.
//   - Every check is a function over the entry that answers a Refusal: empty
//     when the entry passes, otherwise the message, its title and button code,
//     whether it beeps and which field (and row) takes the focus.  The window
//     shows a refusal with ShowRefusal (beep, message when there is one,
//     focus) and does nothing else.  CheckSalesInvoice runs the invoice's
//     checks in their order; a window of another kind composes its own list
//     from the single checks below (a credit note or an entry without
//     accounts leaves some out, the takings have none of the header ones).
//   - The row arithmetic lives here once: RowVat (the VAT of a taxable
//     amount), ExtractVat (taxable and VAT out of a gross amount),
//     DocumentTotal and BalanceDifference.
//   - Posting.h writes an entry (one function, configured by a Kind) and
//     holds the revision: load reads only, replace and remove each run in one
//     operation.

#include "shared/Messages.h"

#include <QString>
#include <array>
#include <functional>

struct VatCodeRecord;

namespace registrations {

inline constexpr int kRows = 9;       // the rows of most windows
inline constexpr int kMaxRows = 14;   // the most rows a window has (the purchase invoice)

// The field a refusal sends the operator back to.
enum class Field { None, RegistrationDate, Number, DocumentDate, Party, Total, Description, Account, Taxable, VatCode, Vat, Protocol };

struct EntryRow {
    QString account;      // the account's name as typed; empty: no account
    QString taxableText;  // the taxable amount as its field shows it
    double taxable = 0;
    QString vatCode;      // as typed
    QString vatText;      // the VAT amount as its field shows it
    double vat = 0;
    bool isEmpty() const { return account.isEmpty() && taxable == 0 && vatCode.isEmpty() && vat == 0; }
};

struct Entry {
    QString registrationDate;  // dd/mm/yyyy
    QString documentNumber;    // digits as typed
    QString documentDate;      // dd/mm/yyyy, "__/__/____" or empty while not typed
    QString partyName;         // the customer's (supplier's) account name
    double total = 0;          // the document total as its field reads
    QString description;       // the takings' description; empty elsewhere
    bool priorYearCreditNote = false;
    QString protocol;          // the purchase register's protocol as typed; empty on the sales side
    std::array<EntryRow, kMaxRows> rows;  // a window of fewer rows leaves the rest empty
    // The first amount field whose text does not read as an amount (its value
    // stays 0 here but must never be stored as 0): None when all read.
    Field unreadable = Field::None;
    int unreadableRow = -1;
};

struct Refusal {
    bool refused = false;
    QString message;  // empty: a beep only
    QString title;    // empty: the program's title
    int buttons = MsgExclamation;
    bool beep = true;
    Field field = Field::None;  // None: the focus stays where it is
    int row = -1;               // for the row fields
    explicit operator bool() const { return refused; }
};

// Beeps when the refusal says so and shows its message (no window needed).
// The window then puts the focus on refusal.field.
void ShowRefusal(const Refusal& r);

// ---- row arithmetic ----

// The VAT of `taxable` at `ratePercent`: the taxable amount taken to four
// decimals, the product taken to four decimals (halves to even), then to the
// cent with a half cent always upwards (0.005 gives 0.01, -0.005 gives 0).
double RowVat(double taxable, double ratePercent);

// The taxable amount and VAT inside the gross amount `gross` at `ratePercent`:
// the net to the cent (half up), the VAT the rest; when the VAT computed on the
// net and the net add up to one cent more than the gross, the VAT on the net
// stands and the net becomes the rest.
struct Split {
    double taxable = 0;
    double vat = 0;
};
Split ExtractVat(double gross, double ratePercent);

// The total of the rows: taxable and VAT of each, each to four decimals,
// added in fixed point.
double DocumentTotal(const Entry& e);

// |total - rows| in doubles (taxable then VAT of each row, in row order),
// rounded to the cent half up.
double BalanceDifference(const Entry& e);

// ---- checks, each answering the first failure of its kind ----

// "Importo non valido", "Errore", focus on the first amount that did not
// read (Entry::unreadable).  First of every window's list: an amount the
// program cannot read is never taken as 0.
Refusal CheckAmountsRead(const Entry& e);

// An empty document date ("", "__/__/____" or the year's preset) takes the
// registration date.  Not a check: the entry is changed.
void DefaultDocumentDate(Entry& e, const QString& dateMaskWithYear);

// The dates checked again at "&Registra" (they are checked when left, too):
// the registration date a date of `fiscalYear`, the document date any date
// from 1900 to 2099.  "La data inserita non è valida", "Errore".
Refusal CheckDates(const Entry& e, int fiscalYear);
// The registration date alone (an entry without a document: the takings).
Refusal CheckRegistrationDate(const Entry& e, int fiscalYear);
// "La data di registrazione è precedente alla data del documento", the
// program's title; the focus stays.
Refusal CheckDateOrder(const Entry& e);
// "NON E' STATO INSERITO IL CLIENTE", focus on the party.
Refusal CheckPartyGiven(const Entry& e);
// "NON E' STATO INSERITO IL FORNITORE", focus on the party.
Refusal CheckSupplierGiven(const Entry& e);
// "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO" for a protocol of value 0,
// focus on the protocol; a protocol of more than five digits is refused
// with a beep, focus on it.
Refusal CheckProtocolGiven(const Entry& e);
// "Protocollo già registrato", "Errore", focus on the protocol, when `taken`
// (a look in the purchase register) finds it; no look without `taken`.
Refusal CheckProtocolFree(const Entry& e, const std::function<bool(const QString& fiveDigits)>& taken);
// "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO" for a number of value 0;
// a number of more than five digits is refused with a beep, focus on it.
Refusal CheckNumberGiven(const Entry& e);
// Whether a register line carries the five-digit number already.
using NumberTaken = std::function<bool(const QString& fiveDigits)>;
// "Fattura già registrata", "Errore", focus on the number.
Refusal CheckNumberFree(const Entry& e, const NumberTaken& taken);
// "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", "Errore", focus on the
// total, for a total of 0 (an empty field reads 0): the total is compulsory
// in a credit note and in an invoice without account indication.
Refusal CheckTotalGiven(const Entry& e);
// "Non è stato inserito nessun imponibile", "Errore", no beep.
Refusal CheckSomeTaxable(const Entry& e);
// The difference as "#0.00", title "SBILANCIO".
Refusal CheckBalance(const Entry& e);
// The five checks of a row, row 0 first.  A row with an amount (of either
// sign) needs its account and its VAT code.  With `withAccounts` false (an
// entry without account indication) the account checks are left out and a
// row with a VAT code needs its taxable amount first ("NON E' STATO INSERITO
// L'IMPONIBILE", the focus stays).
Refusal CheckRows(const Entry& e, bool withAccounts = true);
// Whether `name` names an account of kind `kind` in the session's chart: the
// one test of an account typed in a field, when it is left and at
// "&Registra".
bool AccountOfKind(const QString& name, const QString& kind);
// Whether the VAT code `code` exists and is allowed (a code with a
// non-deductible share only with `nonDeductibleAllowed`); `out` gets it.
bool AcceptedVatCode(const QString& code, bool nonDeductibleAllowed, VatCodeRecord& out);

// What the fields check when they are left, again at "&Registra": each row's
// account names an account of kind `rowKind`, each VAT code exists and is
// allowed (`nonDeductibleAllowed` false: a non-deductible code is refused),
// the party names an account of kind `partyKind`.  Beep, no message, focus on
// the field.  Reads the open chart and VAT table of the session.
Refusal CheckReferences(const Entry& e, const QString& partyKind, const QString& rowKind, bool nonDeductibleAllowed);

struct Kind;

// The checks at "&Registra" of an entry of `kind`, in their order: amounts
// read; then, for an entry with a document, the document date default, the
// dates, the date order, the party (a supplier and the protocol on the
// purchase side, the protocol free by `taken` when given (else only under
// the posting's lock); a customer and, with kind.numberChecked, the number
// given and free by `taken` on the sales side), the total given
// (kind.totalCompulsory) or some taxable, the balance; for the takings the
// registration date alone; then the rows (with or without accounts) and the
// references (party "c" or "f", rows "cc", non-deductible codes only on the
// purchase side).
Refusal CheckEntry(Entry& e, const Kind& kind, const NumberTaken& taken, const QString& dateMaskWithYear,
                   int fiscalYear);

// The sales invoice's checks (CheckEntry of SalesInvoiceKind()).
Refusal CheckSalesInvoice(Entry& e, const NumberTaken& taken, const QString& dateMaskWithYear, int fiscalYear);
// The customer credit note's: the invoice's, with the total given in the
// place of some taxable.
Refusal CheckCreditNote(Entry& e, const NumberTaken& taken, const QString& dateMaskWithYear, int fiscalYear);

}  // namespace registrations
