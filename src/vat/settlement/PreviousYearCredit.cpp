/*
 * Stores the previous year's balance by replacing its slot, with the read and the write both
 * reported at position 448.
 */
#include "vat/settlement/PreviousYearCredit.h"

#include "shared/archive/Vmx.h"
#include "vat/settlement/VatBalances.h"

namespace settlement {

qint16 RecordPreviousYearCredit(double amount) {
    return ReplaceBalanceSlot(kPreviousYearSlot, amount, kPreviousYearCreditPosition, kPreviousYearCreditPosition);
}

}  // namespace settlement
