#pragma once
// The year's numbering counters as the counters window shows and changes
// them: eight numbers and the last month printed of the two VAT registers.

#include "shared/Table.h"
#include "shared/records/CounterRecord.h"

#include <QString>
#include <array>

namespace accounts {

// The counters that can be changed, in the order they are stored.
inline constexpr std::array<const char*, 8> kYearCounterKeys = {"prot1", "fv1", "bv", "co", "co1", "or", "bc", "of"};

struct YearCounters {
    std::array<qint32, 8> values{};  // by kYearCounterKeys
    QString purchaseRegisterMonth;   // month name of "regia1", empty when none
    QString salesRegisterMonth;      // of "regiv1"
};

// The month name of a counter's text: empty for a month never printed and
// for a number that is no month.
QString PrintedMonthName(const QString& counterText);

// Reads the counters; each failed read is reported and shows 0.
YearCounters LoadYearCounters(Table<CounterRecord>& pr);

// Stores the eight numbers, each under its counter's lock so that no number
// drawn meanwhile on another workstation is lost between the read and the
// store; the text beside each number stays.  Failures are reported and the
// next counter is stored.
void SaveYearCounters(Table<CounterRecord>& pr, const std::array<qint32, 8>& values);

}  // namespace accounts
