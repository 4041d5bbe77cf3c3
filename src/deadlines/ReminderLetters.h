#pragma once
// Payment reminder letters: for a customer, the open deadlines due up to a
// date under the operator's twelve lines of text, with the addressee block
// of the customer's own record; for every customer, one letter each in name
// order for those with something to remind.  And the letter text kept in the
// parameters record from one use to the next.

#include "deadlines/DeadlineRecords.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DeadlineRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace deadlines {

inline constexpr int kReminderTextLines = 12;
// The most deadline lines a letter lists; the total takes them all.
inline constexpr int kReminderListedLimit = 200;

// What the operator typed for the letters.
struct ReminderSettings {
    std::array<QString, kReminderTextLines> text;  // the lines "Testo" 1 to 12
    double topLines = 0;                           // "Salto righe iniziali:"
    QString letterDate;                            // "Data lettera:" as shown
};

// Three blanks and fifty macrons.
QString ReminderRuleLine();
QString ReminderHeading();
// One deadline of a letter, 50 characters.
QString ReminderDeadlineLine(const DeadlineRecord& d);

// The deadlines one letter reminds.
struct ReminderDeadlines {
    int count = 0;
    qint64 totalTenThousandths = 0;  // the sum as a four-decimal currency
    QStringList lines;               // the first 200
    double total() const { return double(totalTenThousandths) / 10000.0; }
};
// The open deadlines of `customerCode` due on or before `limitKey`
// (yyyymmdd), in due-date order, from the open customer deadlines `sd`.
ReminderDeadlines CollectReminderDeadlines(DeadlineArchive& sd, const QString& customerCode, const QString& limitKey);
// The same from a customer deadlines table opened by the caller.
ReminderDeadlines CollectReminderDeadlines(Table<DeadlineRecord>& sd, const QString& customerCode,
                                           const QString& limitKey);

// The lines of one letter to `customer`.
QStringList ComposeReminderLetter(const AccountRecord& customer, const ReminderDeadlines& deadlines,
                                  const ReminderSettings& settings);

struct ReminderLetter {
    QString customerName;
    QStringList lines;
};
// The letter to the customer named `customerName`, also without deadlines to
// remind.  A name that is not exactly a customer's gives no letter (false).
bool ReminderLetterFor(const QString& customerName, const QString& limitKey, const ReminderSettings& settings,
                       ReminderLetter& out);
// A letter for each customer with something to remind, in name order.
QList<ReminderLetter> ReminderLettersForAll(const QString& limitKey, const ReminderSettings& settings);

// The blank lines a letter starts with: the value rounded half to even,
// none below 1.
int ReminderTopLines(double value);
// Stores the twelve lines and the blank-line count into parameters record
// "1" (entries 1 to 12 of the letter table) and reads the record back into
// the program's parameters.  A read that fails stops before the write.
// Failures are reported (positions 2401, 2402, 2404).
bool StoreReminderText(const ReminderSettings& settings);

}  // namespace deadlines
