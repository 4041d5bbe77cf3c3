#pragma once
// The bank and cash movements as the views and the prints walk them: one
// account's movements in date order, or every movement of the year in date
// order, each with the running balance after it.  The running balance is
// counted from the movements themselves, in ten-thousandths, never from the
// balance kept in the account.

#include "shared/Numbers.h"
#include "shared/records/CashMovementRecord.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace bank {

// A running balance in the four-decimal currency: each amount is taken to
// four decimals (half to even) before it is added, so a long walk never
// gathers the drift of binary fractions.
class RunningBalance {
public:
    void add(double incoming, double outgoing);
    Currency amount() const { return sum_; }
    qint64 tenThousandths() const { return sum_.units(); }
    double value() const { return sum_.toDouble(); }
    bool isZero() const { return sum_.isZero(); }

private:
    Currency sum_;
};

// One movement walked, with the balance after it.
struct WalkedMovement {
    QString key;  // eight digits
    CashMovementRecord movement;
    RunningBalance balance;
    QString accountName;  // the walks of every account only; empty when the account cannot be read
};

// The movements of `accountCode` in date order, the balance counted from its
// first movement of the year; those dated from `firstKey` to `lastKey`
// ("yyyymmdd", both included; empty: no limit) are answered.
std::vector<WalkedMovement> AccountMovements(const QString& accountCode, const QString& firstKey = QString(),
                                             const QString& lastKey = QString());

// Every movement of the year in date order up to `lastKey`, the balance the
// combined flow of all accounts since the first movement; those from
// `firstKey` on are answered, each with the name of its account (an empty
// limit: none).  The dates
// are compared as texts, as typed: an unfinished date selects by that alone.
std::vector<WalkedMovement> AllMovements(const QString& firstKey, const QString& lastKey);

// One movement as a row of the view grids shows it, with the running
// balance after it.
struct MovementLine {
    QString key;  // eight digits
    QString date;  // "yyyymmdd"
    QString description;
    double incomingAmount = 0;
    double outgoingAmount = 0;
    Currency balance;
    QString accountName;  // the view of every account only; empty when the account cannot be read
};

// The movements a view grid shows, kept small while the view lasts: the
// texts of every line in one buffer, the dates of one day as one text, so
// that a walk over a year of movements makes no allocation per line.  A
// line is made whole when its row comes into sight.
class MovementLines {
public:
    void add(const QString& key, const CashMovementRecord& m, Currency balance, const QString& accountName);
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    MovementLine operator[](std::size_t i) const;
    const QString& date(std::size_t i) const { return dates_[std::size_t(rows_[i].date)]; }

private:
    struct Row {
        qsizetype textAt;  // the key, then the description, in texts_
        qint32 keyLength;
        qint32 descriptionLength;
        qint32 date;  // in dates_
        double incomingAmount;
        double outgoingAmount;
        Currency balance;
        QString accountName;
    };
    std::deque<Row> rows_;  // in blocks: never moved as it grows
    QString texts_;
    std::vector<QString> dates_;
};

// The same walks as AccountMovements and AllMovements, answering the rows of
// the view grids: the walk reads only the columns a row shows (and those
// the walk compares), never the whole record.
MovementLines AccountMovementLines(const QString& accountCode);
MovementLines AllMovementLines(const QString& firstKey, const QString& lastKey);

// ---- the cells of the view grids ----

// "Data", "Descrizione", "Dare", "Avere", "Saldo" (and "Riferimento").
QStringList AccountGridHeadings();
QStringList AllMovementsGridHeadings();
// The cells of a row: the date "dd/mm/yyyy", the description, the amounts
// ("###,##0.00", empty when 0), the balance (also when 0) and, for the grid
// of every account, the account's name.
QStringList GridRow(const WalkedMovement& m, bool withReference);
QStringList GridRow(const MovementLine& m, bool withReference);

}  // namespace bank
