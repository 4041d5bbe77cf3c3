#pragma once
// A deadline entered by hand: the checks of the entry, in the order the
// operator meets them, and the write of the new open deadline.  The payments
// window hands the residual of a payment over in the same terms.

#include "deadlines/Deadlines.h"

#include <QString>

namespace deadlines {

// What the operator typed, as the fields show it.
struct ManualDeadlineEntry {
    Side side = Side::Customers;
    QString partyName;
    QString customerInvoiceNumber;  // the numeric field of the customers (its text)
    QString supplierInvoiceNumber;  // the suppliers' number, as typed
    QString invoiceDate;            // "dd/mm/yyyy", or the mask
    QString amount;                 // as typed ("1.234,50", "-50")
    QString dueDate;                // "dd/mm/yyyy", or the mask
    bool bankReceipt = false;       // "rb" ("Ricevute bancarie") rather than "rd"
};

// The field a refused entry sends the operator back to.
enum class EntryField { None, Party, InvoiceNumber, InvoiceDate, Amount, DueDate };

// The account kind of a side's parties: "c" or "f".
QString PartyKind(Side side);

// The account named exactly `name`, when it is a party of `side`'s kind;
// `partyCode` gets its number.  Reads the open chart.
bool FindParty(Side side, const QString& name, QString& partyCode);

// A date field that holds no date: empty, the bare mask, or the mask with
// only the fiscal year.
bool IsDateUnentered(const QString& text);
// `text`, or TodayText when it holds no date (IsDateUnentered).
QString TodayIfUnentered(const QString& text);

// Runs the checks of a save in order.  The first that fails has beeped and
// shown its message (some only beep) and answers its field; with every check
// passed it answers None and `record` is the open deadline to add.
EntryField CheckManualDeadline(const ManualDeadlineEntry& entry, DeadlineRecord& record);

// Adds `record` as an open deadline of `side` under the next number of the
// side's counter; a number found taken moves on to the next free one.  The
// number and the deadline are written together or not at all.  Answers the
// status (a failure reported); `key` gets the deadline's key.
qint16 AddManualDeadline(Side side, const DeadlineRecord& record, QString& key);

// The difference of a payment offered as a new deadline of the same party.
struct ResidualDeadline {
    Side side = Side::Customers;
    QString partyName;
    QString invoiceNumber = QStringLiteral("0");  // as stored; "0" when there is none to offer
    QString invoiceDate;                          // "dd/mm/yyyy" or empty
    double amount = 0;
    QString dueDate;                              // "dd/mm/yyyy" or empty
};

}  // namespace deadlines
