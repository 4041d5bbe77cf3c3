#pragma once
// The deadlines of one invoice or credit note, from the payment condition
// of its customer or supplier.
//
// Callers (the sales and purchase registrations and their revisions, the
// issue, revision and summary of documents) call GenerateDeadlines once for
// each invoice they save, with
//   - the party's account name as it stands in the chart of accounts;
//   - the total in euro (a credit note negated: GenerateCreditNoteDeadlines
//     does that, and only when the parameters ask for credit notes in the
//     deadlines);
//   - the document number as it is written into the deadlines: the sales side
//     passes five digits ("00000"), the purchase side the supplier's number as
//     typed;
//   - the document date as yyyymmdd.
// A customer ("c") gets customer deadlines ("sd"), a supplier ("f", and an
// agent "ag") supplier deadlines ("sf").  The deadlines of one call are
// written in one operation (a part of the caller's when one is open): all of
// them or none.  The company year must be chosen (chart and counters open).
// An archive failure is reported, and the report takes the open operation
// back: a registration that calls from inside its own operation loses its
// writes with the deadlines, so that no invoice stands without them.
// Nothing is written, and nothing said, for an account without a condition
// or with a description-only one; a condition that no longer exists is told
// to the operator ("La condizione di pagamento … non risulta più
// registrata") and nothing is written.
//
// The rules alone, without archives, are PlanDeadlines: a caller that only
// wants to show the deadlines, and the tests, use it.

#include "deadlines/Deadlines.h"
#include "shared/records/PaymentTermRecord.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace deadlines {

// `count` instalments (1 to 4) of `amount`: each the whole cents of amount /
// count (the quotient first taken to four decimals, halves to even), the
// first also taking what is left over, so that they add up to the amount.
std::vector<double> SplitInstalments(double amount, int count);

// One deadline to write.
struct PlannedDeadline {
    double amount = 0;
    QString dueDate;      // yyyymmdd
    QString paymentKind;  // "rd" or "rb"
};

// The deadlines that the condition `term` gives a document dated
// `documentDate` (yyyymmdd) for `amount`:
//   - a description-only condition: none;
//   - a negative amount (a credit note): one "rd" deadline of the whole
//     amount on the document date, whatever the condition;
//   - "a vista" (no instalments): one deadline of the whole amount on the
//     document date, of the condition's kind;
//   - otherwise one per instalment, the first `firstDueMonths` months after
//     the document's month, then one a month, each on the day the rules give:
//       skip-August: an instalment in August moves to September, and the
//         later ones move with it;
//       day rule: the invoice's day; the 10th, 15th or 20th (a day past it
//         moves the instalment to that day of the month after); the month's
//         end;
//       August rule 1: an August instalment on the 31st; rule 2: August and
//         December instalments on the 15th of the month after;
//     and the day kept within the month (the 31st of a 30-day month is the
//     30th, February ends on the 28th or, in a leap year, the 29th).  The day
//     and every month moved carry into the later instalments.
std::vector<PlannedDeadline> PlanDeadlines(const PaymentTermRecord& term, double amount, const QString& documentDate);

// The side whose deadlines an account of `accountKind` gets: none for a kind
// other than "c", "f" and "ag".
std::optional<Side> SideOfAccountKind(const QString& accountKind);

// The open deadline as stored: party, document number and date, the planned
// amount, due date and kind; no payment.
DeadlineRecord MakeDeadline(const QString& partyCode, const QString& documentNumber, const QString& documentDate,
                            const PlannedDeadline& planned);

// Where generation reports its numbering: a single deadline ("a vista", a
// credit note) or the instalments of a condition.
NumberingPositions GenerationPositions(Side side, bool instalments);

// Adds `deadlines` to the open archive `target` of `side` through AddDeadline,
// each under the next number of the side's counter, in one operation: all or
// none.  Answers the status of the first failure (reported at `positions`,
// by default the side's single-deadline ones); `keys` gets the keys written.
qint16 WriteDeadlines(Side side, vmx::Handle counters, vmx::Handle target, const std::vector<DeadlineRecord>& deadlines,
                      QStringList* keys = nullptr, std::optional<NumberingPositions> positions = std::nullopt);

enum class GenerationOutcome {
    Written,           // the deadlines were written (one at least)
    NoAccount,         // no account of that name: reported, nothing written
    NoCondition,       // the account names no condition: nothing written, nothing said
    ConditionMissing,  // the condition named is gone: "La condizione di pagamento … non risulta più registrata"
    DescriptionOnly,   // a condition without deadlines: nothing written, nothing said
    NotAParty,         // an account of another kind: nothing written
    Failed,            // an archive call failed (reported): nothing written
    CreditNotesOff,    // credit notes are kept out of the deadlines: nothing written
};

struct GenerationResult {
    GenerationOutcome outcome = GenerationOutcome::Failed;
    Side side = Side::Customers;
    QStringList keys;  // the deadlines written, in instalment order
    QString missingCondition;  // ConditionMissing: the condition's name
};

// "La condizione di pagamento <name> non risulta più registrata" (a beep,
// "Errore").
void TellConditionMissing(const QString& conditionName);

// See the top of this file.
// With `tellMissing` false a condition gone is only answered
// (ConditionMissing, its name in the result): a caller inside an operation
// that holds locks tells it once the operation has ended.
GenerationResult GenerateDeadlines(const QString& accountName, double amount, const QString& documentNumber,
                                   const QString& documentDate, bool tellMissing = true);

// A credit note's deadline: with `creditNoteDeadlines` 1 (the parameter that
// puts credit notes in the deadlines) GenerateDeadlines with the total
// negated; otherwise nothing (outcome CreditNotesOff).
GenerationResult GenerateCreditNoteDeadlines(const QString& accountName, double total, const QString& documentNumber,
                                             const QString& documentDate, qint16 creditNoteDeadlines,
                                             bool tellMissing = true);

}  // namespace deadlines
