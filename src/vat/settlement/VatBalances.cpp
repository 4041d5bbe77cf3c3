#include "vat/settlement/VatBalances.h"

#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"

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

bool IsDebt(double balance) { return RoundHalfAwayFromZero(balance, 2) < 0; }

namespace {

constexpr int kOpenPosition = 34;
constexpr int kClosePosition = 52;
const QString kRecordKey = QStringLiteral("1");

}  // namespace

qint16 ReadBalances(BalanceSlots& out, int position) {
    out = {};
    Table<VatBalanceRecord> si("si");
    // An archive that will not open is reported, and so is the read that
    // then fails: the operator sees both where the run stopped.
    const qint16 opened = si.open(kOpenPosition);
    VatBalanceRecord r;
    const qint16 st = si.report(si.find(kRecordKey, r), OpRead, position);
    if (st == vmx::Ok) out = BalanceSlotsOf(r);
    if (opened == vmx::Ok) si.close(kClosePosition);
    return opened != vmx::Ok ? opened : st;
}

qint16 ReplaceBalanceSlot(int slot, double value, int readPosition, int writePosition) {
    if (slot < 1 || slot > kPreviousYearSlot) return vmx::BadArgument;
    Table<VatBalanceRecord> si("si");
    const qint16 opened = si.open(kOpenPosition);
    qint16 st = opened;
    if (opened == vmx::Ok) {
        vmx::Operation op;
        // Under the lock the record is read afresh, so that a slot another
        // workstation stored since this one read the balances is kept.
        st = si.lock(kRecordKey);
        if (st == vmx::Ok) {
            VatBalanceRecord r;
            st = si.report(si.find(kRecordKey, r), OpRead, readPosition);
            // After a failed read nothing is written: zeros would stand
            // for every other period.
            if (st == vmx::Ok) {
                BalanceSlots held = BalanceSlotsOf(r);
                held[std::size_t(slot)] = value;
                st = si.report(si.put(kRecordKey, BalanceRecordOf(held), vmx::Replace), OpWrite, writePosition);
            }
            si.unlock(kRecordKey);
            if (st == vmx::Ok) st = si.report(op.commit(), OpWrite, writePosition);
        } else {
            si.report(st, OpRead, readPosition);
        }
        si.close(kClosePosition);
    } else {
        // As with the plain read: the failed open, then the failed read.
        VatBalanceRecord r;
        si.report(si.find(kRecordKey, r), OpRead, readPosition);
    }
    return st;
}

}  // namespace settlement
