#pragma once
// The VAT position of a month or a quarter: the balance carried in, the
// deductible purchase VAT, the sales and receipts VAT of the period's register
// lines, and the credit or debt they leave.  A quick look: nothing by code, no
// ventilation, no interest, nothing stored.

#include "shared/archive/Records.h"
#include "vat/registers/VatSlots.h"
#include "vat/settlement/VatBalances.h"

#include <QString>

namespace settlement {

inline constexpr int kVatPositionBalancesPosition = 447;

struct VatPosition {
    double previousBalance = 0;  // carried in, with its sign: positive a credit
    double purchaseVat = 0;      // of the codes without a non-deductible share
    double salesVat = 0;
    double receiptsVat = 0;
    // previous + purchases - sales - receipts, in that order.
    double balance() const { return previousBalance + purchaseVat - salesVat - receiptsVat; }
    // A debt when the balance is below zero at the cent, as it is shown (see
    // IsDebt): a remainder of the binary sums is no debt.
    bool isDebt() const { return IsDebt(balance()); }
    // The codes of the period's lines that the table does not hold.
    vat::MissingCodes missing;
};

// Computes the position of `period` from the current year's balances and its
// three VAT registers; `civa` is the open VAT code table.  A purchase line
// counts when its code is in the table with no non-deductible share; a line
// whose code is empty or in no row counts nothing.  Sales and receipts lines
// count whatever their code.  The codes of the period's lines that the table
// does not hold are noted in `missing`.  False, with the error
// reported, when the balances or a register cannot be read: no figure is
// then worth showing.
bool ComputeVatPosition(Period period, vmx::Handle civa, VatPosition& out);

}  // namespace settlement
