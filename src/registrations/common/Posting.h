#pragma once
// Writing a registration, and revising or removing it afterwards.
//
// One function writes every kind of registration: Post(entry, kind).  The
// differences between the windows are a Kind, not copies of the posting:
//   - the register written: `reg`: the sales register `iv`, the receipts
//     register `ic` (the takings: no party, no document number, no
//     deadlines) or the purchase register `ia` (its lines carry the
//     protocol, checked under the lock ("Protocollo già registrato") and
//     raised in its series counter).  Another register keeps other line
//     records:
//     add a RegisterKind value and, in Posting.cpp, a line builder for it
//     beside the others in postInside (the number, the account lines, the
//     deadlines and the operation stay as they are), and the same for the
//     old-line reader of the revision;
//   - `sign`: -1 stores the taxable and VAT amounts negated (credit notes);
//   - `withAccounts`: false for the entries without account indication (no
//     counter-account on the lines, one account line per taxable row with an
//     empty account name) and `withoutAccountFlag` stored on the lines;
//   - `deadlines`: which deadlines the document gets (an invoice's, a credit
//     note's under the parameter, none);
//   - `numberChecked`: whether the document number is looked for again under
//     the lock ("Fattura già registrata").  Credit notes keep it too: their
//     numbers share the sales register's key with the invoices, and the check
//     made before the lock cannot stop two workstations registering the same
//     number at once; only the look under the lock can.  The takings have no
//     document number and leave it out.
// Everything of one posting runs in ONE vmx::Operation: the lock of counter
// "iv" (held until the operation ends, so the registration number and every
// line key come out of one uninterrupted run of the counter), the
// registration number, the `iv` lines through PutSalesVatRecord, the `tt`
// lines through PutAccountLine, the deadlines through
// deadlines::GenerateDeadlines.  A failed write is reported, the report takes
// the whole operation back, and the posting answers Failed: nothing of it
// stays and the window keeps what was typed.
//
// Revision (the revision windows): LoadRegistration only reads.
// ReplaceRegistration checks the entry, then, in one operation, removes the old
// register lines and the deadlines of THAT document (party, number and
// document date) and posts the entry under a new number.
// RemoveRegistration removes the lines and the document's deadlines in one
// operation.  Account lines (`tt`) are never deleted.
// When a deadline of the document is already paid, "&Registra" and
// "&Elimina" ask first (kPaidDeadlineQuestion): at "&Registra" No keeps the
// deadlines as they are, writes no new ones and tells the difference between
// the new total and the kept deadlines; at "&Elimina" No removes nothing.
// A deadline that cannot be read stops the revision (reported): it is never
// taken for an unpaid one.  The paid deadlines are counted again
// inside the operation; when they changed since the question, the revision is
// refused (kPaidDeadlinesChanged) and nothing is written.

#include "registrations/common/Entry.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace registrations {

enum class RegisterKind { Sales, Receipts, Purchases };

// The index field by registration number of each register, and of the
// account lines.
inline constexpr int kSalesByNumber = 14;
inline constexpr int kReceiptsByNumber = 10;
inline constexpr int kPurchasesByNumber = 15;
inline constexpr int kAccountLinesByNumber = 1;
enum class DeadlineRule { None, Invoice, CreditNote };

struct Kind {
    RegisterKind reg = RegisterKind::Sales;
    double sign = 1;
    bool withAccounts = true;
    double withoutAccountFlag = 0;
    DeadlineRule deadlines = DeadlineRule::Invoice;
    bool numberChecked = true;
    // The document total must be given (checked in the place of "some
    // taxable"): the credit note, and the invoice without account
    // indication, whose rows have no account to show that something was typed.
    bool totalCompulsory = false;
};

// The kinds of the sales side.
Kind SalesInvoiceKind();
Kind CreditNoteKind();
Kind SalesWithoutAccountKind();
// The daily takings: receipts register, no number check, no deadlines.
Kind TakingsKind();
// The purchase side: lines of `ia` with the entry's protocol, the supplier's
// deadlines under the document number as typed.
Kind PurchaseInvoiceKind();
// The supplier credit note: amounts negated in `ia`, the total compulsory,
// the credit note's deadline under the parameter.
Kind PurchaseCreditNoteKind();
// The purchase invoice without account indication.
Kind PurchaseWithoutAccountKind();

// The counter of the purchase protocol series.
inline const char* const kPurchaseProtocolSeries = "prot1";

struct PostingResult {
    enum Outcome { Posted, Refused, Failed } outcome = Failed;
    Refusal refusal;             // Refused: what to show
    QString registrationNumber;  // Posted: "00000000"
    QStringList lineKeys;        // the register lines, row order
    QStringList accountLineKeys;
    QStringList deadlineKeys;
    // Posted without deadlines because the party's payment condition is
    // gone: its name (told once the posting's locks are released).
    QString missingCondition;
    // A revision that kept the paid deadlines: the document's total less
    // what its deadlines add up to, when they differ (told once the locks
    // are released, kDeadlinesDifferFromTotal, for the operator to put
    // right by hand).
    bool deadlinesDiffer = false;
    double deadlineDifference = 0;
};

// A posting refused with `r`: nothing was written.
PostingResult RefusedWith(const Refusal& r);

// Whether a line of the sales register carries the five-digit number; lines
// of `exceptRegistration` (a registration being revised) do not count.
bool SalesNumberTaken(const QString& fiveDigits, const QString& exceptRegistration = QString());

// Writes `e` (already checked) as a registration of `kind`.  Refused only when
// the number was registered meanwhile ("Fattura già registrata", the
// program's title, focus on the number).  See the top of this file.
PostingResult Post(const Entry& e, const Kind& kind);

// ---- revision ----

struct LoadedRegistration {
    bool found = false;         // a register line carries the number
    QString registrationNumber;
    QString partyCode;
    QString invoiceNumber;      // five digits (sales), the supplier's number as typed (purchases)
    QString documentDate;       // dd/mm/yyyy
};

// Reads the registration `number` of register `reg` into `e` (header from its
// first register line, rows from its account lines, total the sum of the
// rows).  Writes nothing.
LoadedRegistration LoadRegistration(const QString& number, Entry& e, RegisterKind reg = RegisterKind::Sales);

inline const char* const kPaidDeadlineQuestion =
    "Una scadenza di questo documento risulta già pagata: rigenerando le scadenze il pagamento va perso. "
    "Rigenerare le scadenze?";
// Asked by "&Elimina" of a revision: the deletion, not a new posting, loses
// the payment.
inline const char* const kPaidDeadlineDeleteQuestion =
    "Una scadenza di questo documento risulta già pagata: eliminando la registrazione il pagamento va perso. "
    "Eliminare la registrazione?";
inline const char* const kDeadlinesDifferFromTotal =
    "Le scadenze del documento non corrispondono più al totale: differenza ";
inline const char* const kPaidDeadlinesChanged =
    "Nel frattempo è stata pagata una scadenza di questo documento: ripetere la registrazione.";

// Asked, before the operation opens, when a deadline of the revised document
// is paid: true regenerates the deadlines (the payment is lost), false keeps
// them and writes no new ones.  The window asks (kPaidDeadlineQuestion); an
// empty one keeps them.
using ConfirmPaid = std::function<bool()>;

// Checks are the caller's (the revision window runs the same list as the
// entry window, with the old registration's own number allowed).  Removes
// registration `oldNumber` and posts `e` in one operation.
PostingResult ReplaceRegistration(const QString& oldNumber, const Entry& e, const Kind& kind,
                                  const ConfirmPaid& confirmPaid = {});
// "&Registra" of every window once its checks have run: `refusal` answered as
// Refused, else the posting (or, with `revising`, the replacement of that
// registration).
PostingResult PostChecked(const Refusal& refusal, const Entry& e, const Kind& kind, const QString& revising,
                          const ConfirmPaid& confirmPaid = {});
// What became of a removal.
struct Removal {
    enum Outcome { Removed, Kept, Refused, Failed } outcome = Failed;
    Refusal refusal;  // Refused: what to show
};
// Removes registration `oldNumber` of register `reg` (its register lines and
// its document's deadlines) in one operation.  When a deadline of the
// document is paid, `confirmPaid` is asked first (kPaidDeadlineDeleteQuestion;
// none counts as No): No keeps everything (Kept).  The paid
// deadlines are counted again under the lock; changed meanwhile, nothing is
// removed (Refused, kPaidDeadlinesChanged).
Removal RemoveRegistration(const QString& oldNumber, RegisterKind reg = RegisterKind::Sales,
                           const ConfirmPaid& confirmPaid = {});

}  // namespace registrations
