// The year's numbering counters as the counters window shows and changes them.
#include "accounts/YearCounters.h"

#include "shared/Numbers.h"
#include "shared/State.h"

#include <cmath>

namespace accounts {

namespace {

constexpr int kReadPosition = 1377;
constexpr int kPurchaseMonthPosition = 1386;
constexpr int kSalesMonthPosition = 1395;
constexpr int kSaveReadPosition = 1335;
constexpr int kSavePosition = 1336;

}  // namespace

// Only a whole number from 0 to 13 indexes G.MonthNames: "3" gives G.MonthNames[3], while "3.5",
// "-1" or "14" give an empty text.
QString PrintedMonthName(const QString& counterText) {
    const double month = Val(counterText);
    if (month != std::floor(month) || month < 0 || month > 13) return QString();
    return G.MonthNames[std::size_t(month)];
}

YearCounters LoadYearCounters(Table<CounterRecord>& pr) {
    YearCounters out;
    for (std::size_t i = 0; i < kYearCounterKeys.size(); ++i) {
        CounterRecord r;
        // Each counter is read by its key, and a failed read leaves 0 in its slot.
        const qint16 st = pr.report(pr.find(QLatin1String(kYearCounterKeys[i]), r), OpRead, kReadPosition);
        out.values[i] = st == vmx::Ok ? r.counterValue : 0;
    }
    // A month whose record cannot be read shows as empty.
    auto month = [&](const char* key, int position) {
        CounterRecord r;
        const qint16 st = pr.report(pr.find(QLatin1String(key), r), OpRead, position);
        return st == vmx::Ok ? PrintedMonthName(r.counterText) : QString();
    };
    out.purchaseRegisterMonth = month("regia1", kPurchaseMonthPosition);
    out.salesRegisterMonth = month("regiv1", kSalesMonthPosition);
    return out;
}

// Each key is locked only around its own read and write; the record read keeps its other fields,
// and only counterValue is replaced by values[i].
void SaveYearCounters(Table<CounterRecord>& pr, const std::array<qint32, 8>& values) {
    for (std::size_t i = 0; i < kYearCounterKeys.size(); ++i) {
        const QString key = QLatin1String(kYearCounterKeys[i]);
        pr.lock(key);
        CounterRecord r;
        // A counter that cannot be read keeps no text of another one.
        if (pr.report(pr.find(key, r), OpRead, kSaveReadPosition) != vmx::Ok) r = CounterRecord{};
        r.counterValue = values[i];
        pr.report(pr.put(key, r, vmx::Store), OpWrite, kSavePosition);
        pr.unlock(key);
    }
}

}  // namespace accounts
