#pragma once
// The deletion of bank and cash movements: the list of the movements from a
// date on, and the deletion of a movement with all it caused: its balance
// posting taken back and, for a payment of deadlines, those deadlines open
// again.  A movement's deletion stands whole or not at all.

#include "shared/records/CashMovementRecord.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace bank {

// Where the deletion reports each step.
inline constexpr int kDeletionReadPosition = 8502;     // the movement read
inline constexpr int kDeletionAccountRead = 8503;      // the account read
inline constexpr int kDeletionAccountWrite = 8504;     // the account rewritten
inline constexpr int kDeletionDeletePosition = 8505;   // the movement deleted
inline constexpr int kDeletionCustomerPosition = 8506; // the customer deadlines reopened
inline constexpr int kDeletionSupplierPosition = 8507; // the supplier deadlines reopened

// Said after a deletion undone because deadlines could not be opened again:
// %1 the movement's key, %2 the deadlines' keys.
inline constexpr const char* kNotReopenedMessage =
    "Il movimento %1 non è stato cancellato: non è stato possibile riaprire le scadenze %2";

// The line of a movement in the deletion list, 92 characters: the date, the
// description in 41, the two amounts in 12 each ("###,##0.00", blank when 0),
// 8 blanks and the movement's key, always the last 8 characters.
QString DeletionLine(const QString& key, const CashMovementRecord& m);
// The key a list line carries.
QString KeyOfDeletionLine(const QString& line);

// The lines of every movement dated on or after `dateKey` ("yyyymmdd", as
// typed: not checked), in date order.
QStringList DeletionList(const QString& dateKey);

enum class DeletionOutcome {
    Deleted,  // the movement is gone, its balance and deadlines follow
    Missing,  // it could not be read (already deleted elsewhere): reported, nothing done
    Failed,   // a step failed: reported, and the movement, its balance and its deadlines stand as they were
};

// What the deletion of one movement did.
struct DeletionResult {
    DeletionOutcome outcome = DeletionOutcome::Failed;
    QStringList reopenedCustomerDeadlines;  // keys, in the order walked
    QStringList reopenedSupplierDeadlines;
    // Deadlines of the movement whose rewrite failed (customers' then
    // suppliers' keys): the deletion was then undone whole.
    QStringList notReopened;
};

// Deletes movement `key`: reads it, deletes it, takes it out of its account's
// balance under the account's lock and, when it paid deadlines, opens again
// every customer and supplier deadline that names it.  One operation: a
// failure at any step is reported and undoes the others.  The walk over the
// deadlines goes on past a deadline that cannot be rewritten, so that every
// failure is found; the first is reported and, once the operation is over,
// the operator is told every deadline that stopped the deletion
// (kNotReopenedMessage, the first ten keys and how many more).
DeletionResult DeleteMovement(const QString& key);

// Deletes each movement of `keys` in turn, each whole before the next; a
// movement that fails leaves the others to be deleted.
std::vector<DeletionResult> DeleteMovements(const QStringList& keys);

}  // namespace bank
