#include "vat/settlement/VatPosition.h"

#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "vat/registers/VatSlots.h"

#include <QHash>

namespace settlement {

namespace {

// Open and close positions of the three registers.
constexpr int kPurchaseOpen = 23, kPurchaseClose = 42;
constexpr int kSalesOpen = 25, kSalesClose = 44;
constexpr int kReceiptsOpen = 24, kReceiptsClose = 43;

// Walks a register from its first line to its last and sums what `amountOf`
// gives for the lines of the period.  The walk ends at the first status other
// than 0, the end included; only a failed open answers false.
template <class R, class F>
bool SumRegister(const char* code, int openPosition, int closePosition, Period period, F amountOf, double& total) {
    Table<R> t(code);
    if (t.open(openPosition) != vmx::Ok) return false;
    R line;
    for (qint16 st = t.first(line); st == vmx::Ok; st = t.next(line))
        if (MonthInPeriod(line.month, period)) total += amountOf(line);
    t.close(closePosition);
    return true;
}

}  // namespace

bool MonthInPeriod(const QString& month, Period period) {
    static const QString kMonths[] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                      QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                      QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    if (!period.quarterly) return period.number >= 1 && period.number <= 12 && month == kMonths[period.number - 1];
    if (period.number < 1 || period.number > 4) return false;
    const int first = (period.number - 1) * 3;
    return month == kMonths[first] || month == kMonths[first + 1] || month == kMonths[first + 2];
}

bool VatPosition::isDebt() const { return RoundHalfAwayFromZero(balance(), 2) < 0; }

bool ComputeVatPosition(Period period, vmx::Handle civa, VatPosition& out) {
    out = {};
    BalanceSlots balances{};
    if (ReadBalances(balances, kVatPositionBalancesPosition) != vmx::Ok) return false;
    out.previousBalance = balances[CarriedInSlot(period)];

    // Whether each code met counts, looked up once per code: a code the table
    // lacks counts nothing rather than taking the answer of the code before.
    QHash<QString, bool> deductible;
    const auto purchaseVat = [&](const PurchaseRegisterLine& l) {
        auto it = deductible.constFind(l.vatCode);
        if (it == deductible.constEnd()) {
            VatCodeRecord code;
            const bool counts = vat::FindVatCode(civa, l.vatCode, code) == vmx::Ok && code.nonDeductiblePercent == 0;
            it = deductible.insert(l.vatCode, counts);
        }
        return *it ? l.vatAmount : 0.0;
    };
    if (!SumRegister<PurchaseRegisterLine>("ia", kPurchaseOpen, kPurchaseClose, period, purchaseVat, out.purchaseVat))
        return false;
    if (!SumRegister<SalesRegisterLine>("iv", kSalesOpen, kSalesClose, period,
                                        [](const SalesRegisterLine& l) { return l.vatAmount; }, out.salesVat))
        return false;
    return SumRegister<ReceiptsRegisterLine>("ic", kReceiptsOpen, kReceiptsClose, period,
                                             [](const ReceiptsRegisterLine& l) { return l.vatAmount; },
                                             out.receiptsVat);
}

}  // namespace settlement
