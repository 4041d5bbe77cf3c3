#include "vat/settlement/PreviousYearCredit.h"

#include "shared/archive/Vmx.h"
#include "vat/settlement/VatBalances.h"

namespace settlement {

qint16 RecordPreviousYearCredit(double amount) {
    // The replace writes all thirteen slots: the twelve kept are the ones
    // stored now, read just before.
    BalanceSlots balances{};
    if (const qint16 st = ReadBalances(balances, kPreviousYearCreditPosition); st != vmx::Ok) return st;
    balances[kPreviousYearSlot] = amount;
    return WriteBalances(balances, kPreviousYearCreditPosition);
}

}  // namespace settlement
