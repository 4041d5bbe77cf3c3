#include "vat/settlement/VatBalances.h"

#include "shared/Table.h"

namespace settlement {

BalanceSlots BalanceSlotsOf(const VatBalanceRecord& r) {
    return {0,
            r.periodBalance1,
            r.periodBalance2,
            r.periodBalance3,
            r.periodBalance4,
            r.periodBalance5,
            r.periodBalance6,
            r.periodBalance7,
            r.periodBalance8,
            r.periodBalance9,
            r.periodBalance10,
            r.periodBalance11,
            r.periodBalance12,
            r.previousYearCredit};
}

VatBalanceRecord BalanceRecordOf(const BalanceSlots& s) {
    VatBalanceRecord r;
    r.periodBalance1 = s[1];
    r.periodBalance2 = s[2];
    r.periodBalance3 = s[3];
    r.periodBalance4 = s[4];
    r.periodBalance5 = s[5];
    r.periodBalance6 = s[6];
    r.periodBalance7 = s[7];
    r.periodBalance8 = s[8];
    r.periodBalance9 = s[9];
    r.periodBalance10 = s[10];
    r.periodBalance11 = s[11];
    r.periodBalance12 = s[12];
    r.previousYearCredit = s[13];
    return r;
}

int CarriedInSlot(Period p) { return p.number <= 1 ? kPreviousYearSlot : p.number - 1; }

int OwnSlot(Period p) { return p.number; }

qint16 ReadBalances(BalanceSlots& out, int position) {
    out = {};
    Table<VatBalanceRecord> si("si");
    qint16 st = si.open(34);
    if (st != vmx::Ok) return st;
    VatBalanceRecord r;
    st = si.report(si.find(QStringLiteral("1"), r), OpRead, position);
    if (st == vmx::Ok) out = BalanceSlotsOf(r);
    si.close(52);
    return st;
}

qint16 WriteBalances(const BalanceSlots& balances, int position) {
    Table<VatBalanceRecord> si("si");
    qint16 st = si.open(34);
    if (st != vmx::Ok) return st;
    st = si.report(si.put(QStringLiteral("1"), BalanceRecordOf(balances), vmx::Replace), OpWrite, position);
    if (st == vmx::Ok) st = si.report(si.flush(), OpWrite, position);
    si.close(52);
    return st;
}

}  // namespace settlement
