/*
 * Turns the month or quarter chosen into a period and rewrites that period's own balance slot,
 * refusing a slot outside the period's range.
 */
#include "vat/settlement/BalanceChange.h"

#include "shared/archive/Vmx.h"

namespace settlement {

Period ChosenPeriod(bool quarterly, int month, int quarter) { return {quarterly, quarterly ? quarter : month}; }

qint16 ChangeVatBalance(Period period, double value) {
    const int slot = OwnSlot(period);
    // A quarter of 5 or a month of 13 answers BadArgument before any read.
    if (slot < 1 || slot > (period.quarterly ? 4 : 12)) return vmx::BadArgument;
    return ReplaceBalanceSlot(slot, value, kBalanceChangeReadPosition, kBalanceChangeWritePosition);
}

}  // namespace settlement
