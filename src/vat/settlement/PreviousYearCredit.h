#pragma once
// The VAT balance the company brings into the year from the previous one:
// slot 13 of the year's balances, which January, the first quarter and the
// annual settlement take as their carried-in balance.

#include <QtGlobal>

namespace settlement {

// Where the store of the previous year's balance is reported: the read of the
// record it keeps whole and the replace.
inline constexpr int kPreviousYearCreditPosition = 448;

// Stores `amount` (positive a credit, negative a debt) in slot 13 and writes
// the twelve period balances back as stored.  When the record cannot be read
// nothing is written, so that a failed read never zeroes the period balances.
// Answers the status of the read or of the write.
qint16 RecordPreviousYearCredit(double amount);

}  // namespace settlement
