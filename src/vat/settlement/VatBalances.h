#pragma once
// The year's VAT balances (archive "si", record "1"): which slot a period
// carries in and which it carries out, and the one read and write of the
// record.  A positive balance is a credit, a negative one a debt.

#include "shared/records/VatBalanceRecord.h"

#include <QString>
#include <array>

namespace settlement {

inline constexpr int kVatBalancesArchive = 11;
inline constexpr int kPreviousYearSlot = 13;

// A settlement period: a month 1 … 12, or a quarter 1 … 4.
struct Period {
    bool quarterly = false;
    int number = 1;
};

// The thirteen balances, 1 … 13 (index 0 unused).
using BalanceSlots = std::array<double, 14>;
BalanceSlots BalanceSlotsOf(const VatBalanceRecord& r);
VatBalanceRecord BalanceRecordOf(const BalanceSlots& balances);

// The slot the period reads its carried-in balance from: the one before, or
// the previous year's for the first period.
int CarriedInSlot(Period p);
// The slot the period writes the balance it carries out to.
int OwnSlot(Period p);

// Reads record "1" of the current year's "si", opening and closing it; a
// failure is reported at `position` and leaves `out` all zero.
qint16 ReadBalances(BalanceSlots& out, int position);
// Replaces record "1" with the thirteen balances, opening and closing "si"; a
// failure is reported at `position` and leaves the stored record as it was.
qint16 WriteBalances(const BalanceSlots& balances, int position);

}  // namespace settlement
