#pragma once
// The change and deletion of one deadline: the list to choose it from (every
// deadline from a due date on, open and paid, of both payment kinds), the
// new amount and due date written over it, its deletion.  Nothing else is
// touched: a paid deadline keeps its payment date and paying movement.

#include "deadlines/Deadlines.h"

#include <QList>
#include <QString>

namespace deadlines {

// One row of the list with what the window takes back from it.
struct ChoiceRow {
    QString text;     // the row as shown, ending with the deadline's key
    QString key;      // the deadline's eight-digit key
    double amount = 0;
    QString dueDate;  // yyyymmdd
};

QString ChoiceHeader(Side side);
// The row: the view's columns 1 to 83, a blank, the payment date or ten
// blanks, nine (customers) or seven (suppliers) blanks and the key.
QString DeadlineChoiceRow(Side side, const DeadlineRecord& d, const QString& accountName, const QString& key);

// The deadlines due on or after `startDate` ("dd/mm/yyyy", turned into a key
// by ExpandYear): the one the find lands on exactly and at most 1,000 more.
QList<ChoiceRow> ListDeadlinesForChange(Side side, const QString& startDate);
inline constexpr int kChoiceRowLimit = 1000;

enum class ChangeOutcome {
    Changed,
    NotRead,      // the deadline is gone (or the read failed): nothing changed
    NotWritten,   // the replace failed: nothing changed
    NotOpened,
};
// Reads deadline `key` and writes it back with `amount` and `dueKey`
// (yyyymmdd), the party's due-date key made again and the spare fields
// empty; every other field as read.  Failures are reported (the read at
// 1801 or 1805, the write at 1802 or 1806).
ChangeOutcome ChangeDeadline(Side side, const QString& key, double amount, const QString& dueKey);

// Deletes deadline `key`: the status of the delete (not reported: the window
// answers it); an archive that does not open is reported and answers its
// status.
qint16 DeleteDeadline(Side side, const QString& key);

}  // namespace deadlines
