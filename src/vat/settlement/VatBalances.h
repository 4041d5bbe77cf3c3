#pragma once
// The year's VAT balances (archive "si", record "1"): which slot a period
// carries in and which it carries out, the read of the record and the
// change of one of its slots.  A positive balance is a credit, a negative one a debt.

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

// A balance is a debt when it is below zero at the cent, the way it is shown:
// the remainder of binary sums (say -0.001, shown "0,00") is never a debt.
// The settlement's labels and the VAT position use this one test.
bool IsDebt(double balance);

// Reads record "1" of the current year's "si", opening and closing it; a
// failure is reported at `position` (an archive that will not open is
// reported too, then its failed read) and leaves `out` all zero.
qint16 ReadBalances(BalanceSlots& out, int position);
// Sets one slot (1 … 13) of record "1" to `value` and keeps the other twelve
// as stored: under the record's lock, the record is read again at
// `readPosition`, the slot replaced and the record written at
// `writePosition`, all in one operation.  A failed read writes nothing.
// Answers the status of the open, the lock, the read or the write.
qint16 ReplaceBalanceSlot(int slot, double value, int readPosition, int writePosition);

}  // namespace settlement
