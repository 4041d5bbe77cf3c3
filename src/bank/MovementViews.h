#pragma once
// The bank and cash movements as the views and the prints walk them: one
// account's movements in date order, or every movement of the year in date
// order, each with the running balance after it.  The running balance is
// counted from the movements themselves, in ten-thousandths, never from the
// balance kept in the account.

#include "shared/Catalogue.h"
#include "shared/Numbers.h"
#include "shared/archive/FieldSet.h"
#include "shared/records/CashMovementRecord.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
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

// The movements a view grid shows.  What the whole list needs is counted in
// one pass that turns no movement into a record: each movement's amounts,
// the running balance after it and its place in the archive, and the dates,
// one text per day.  The texts of a line (its key, description and account
// name) are read when its rows come into sight, so that a year of movements
// costs its balance and the page in sight.  A movement deleted after the
// walk keeps its date, amounts and balance and shows no key, description or
// name.
class MovementLines {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The lines from `first` on, `count` of them at most: one read of the
    // archives for them all.
    std::vector<MovementLine> read(std::size_t first, std::size_t count) const;
    MovementLine operator[](std::size_t i) const;
    const QString& date(std::size_t i) const;
    // The dates in runs of equal texts: run k holds the lines from
    // runStart(k) up to the next run's start.
    std::size_t dateRuns() const { return runStarts_.size(); }
    std::size_t runStart(std::size_t k) const { return runStarts_[k]; }
    const QString& runDate(std::size_t k) const { return runDates_[k]; }
    // The movements read whole so far (for the tests that count work).
    qint64 recordsRead() const { return recordsRead_; }

private:
    friend MovementLines AccountMovementLines(const QString& accountCode);
    friend MovementLines AllMovementLines(const QString& firstKey, const QString& lastKey);
    struct Row {
        qint64 place;  // in the movements archive
        double incomingAmount;
        double outgoingAmount;
        Currency balance;
    };
    void add(qint64 place, QByteArrayView date, double incoming, double outgoing, Currency balance);

    ArchivePaths paths_;    // the company year walked
    QString accountCode_;   // the view of one account: its code
    bool withNames_ = false;
    // The rows in blocks of a fixed size, never moved as they grow: a walk
    // of a million movements neither copies its rows nor holds two copies.
    static constexpr std::size_t kBlock = 2048;
    const Row& row(std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    std::vector<std::unique_ptr<Row[]>> blocks_;
    std::size_t size_ = 0;
    std::vector<std::size_t> runStarts_;
    std::vector<QString> runDates_;
    QByteArray lastDate_;  // the last run's date as stored
    mutable QHash<QString, QString> names_;  // account names read so far, by code
    mutable qint64 recordsRead_ = 0;
};

// The same walks as AccountMovements and AllMovements, answering the lines
// of the view grids.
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
