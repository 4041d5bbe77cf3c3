#pragma once
// The operator's correction of the balance one settled month or quarter
// carries out: the period's own slot, which the next period reads as its
// carried-in balance.

#include "vat/settlement/VatBalances.h"

#include <QtGlobal>

namespace settlement {

inline constexpr int kBalanceChangeReadPosition = 994;
inline constexpr int kBalanceChangeWritePosition = 1000;

// The period a change concerns: the month under a monthly choice, the
// quarter under a quarterly one (the other choice does not count).
Period ChosenPeriod(bool quarterly, int month, int quarter);

// Sets the period's own slot to `value` (positive a credit, negative a debt)
// and writes the other twelve back as read.  A failed read writes nothing.
// Answers the status of the read or of the write.
qint16 ChangeVatBalance(Period period, double value);

}  // namespace settlement
