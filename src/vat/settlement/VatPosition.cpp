#include "vat/settlement/VatPosition.h"

#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "vat/settlement/RegisterWalk.h"

#include <QHash>

namespace settlement {

bool ComputeVatPosition(Period period, vmx::Handle civa, VatPosition& out) {
    out = {};
    BalanceSlots balances{};
    if (ReadBalances(balances, kVatPositionBalancesPosition) != vmx::Ok) return false;
    out.previousBalance = balances[CarriedInSlot(period)];

    const LineFilter filter = LineFilter::of(period);
    // Each purchase line of the period looks its code up; the status is not
    // reported, and a code the table lacks counts nothing rather than taking
    // the answer of the code before.
    const bool purchases = WalkRegister<PurchaseRegisterLine>("ia", kPurchaseRegister, [&](const PurchaseRegisterLine& l) {
        if (!filter.accepts(l.month)) return;
        const std::optional<VatCodeRecord> code = LookUpLineCode(civa, l.vatCode, 0);
        if (!code) out.missing.note(l.vatCode);
        if (code && code->nonDeductiblePercent == 0) out.purchaseVat += l.vatAmount;
    });
    if (!purchases) return false;
    // The other registers' codes are looked up once each, only to be named.
    QHash<QString, bool> known;
    auto noteCode = [&](const QString& code) {
        if (code.isEmpty()) return;
        auto it = known.constFind(code);
        if (it == known.constEnd()) it = known.insert(code, LookUpLineCode(civa, code, 0).has_value());
        if (!*it) out.missing.note(code);
    };
    if (!WalkRegister<SalesRegisterLine>("iv", kSalesRegister, [&](const SalesRegisterLine& l) {
            if (!filter.accepts(l.month)) return;
            out.salesVat += l.vatAmount;
            noteCode(l.vatCode);
        }))
        return false;
    return WalkRegister<ReceiptsRegisterLine>("ic", kReceiptsRegister, [&](const ReceiptsRegisterLine& l) {
        if (!filter.accepts(l.month)) return;
        out.receiptsVat += l.vatAmount;
        noteCode(l.vatCode);
    });
}

}  // namespace settlement
