// The chart of accounts: the logic its windows share.
#include "accounts/Accounts.h"

#include "shared/Counters.h"
#include "shared/Errors.h"
#include "shared/NameKeys.h"
#include "shared/Numbers.h"
#include "shared/archive/Records.h"

namespace accounts {

// Account numbers are always five-digit text.
QString AccountNumberText(qint64 number) { return FiveDigits(number); }

// Compares the numeric value of the code, so the comparison does not depend on how the digits are
// written.
bool IsPredefinedNumber(const QString& accountCode) { return Val(accountCode) < kFirstFreeNumber; }

// A summary account sorts as its own code plus "00000", and its accounts as group plus code. For
// example, summary "00010" gives "0001000000" and its account "00123" gives "0001000123", which
// places the account after its summary account.
QString OrderingKeyOf(const QString& kind, const QString& groupCode, const QString& accountCode) {
    if (kind == QLatin1String(kSummaryKind)) return accountCode + QStringLiteral("00000");
    return groupCode + accountCode;
}

bool IsChartKind(const QString& kind) {
    return kind == QLatin1String(kSummaryKind) || kind == QLatin1String(kAccountKind);
}

void ApplyNumber(AccountRecord& r, const QString& accountCode) {
    // A summary account is its own group, and the group must be set before the ordering key is
    // built from it.
    if (r.accountKind == QLatin1String(kSummaryKind)) r.groupCode = accountCode;
    r.orderingKey = OrderingKeyOf(r.accountKind, r.groupCode, accountCode);
}

qint16 AddNumberedAccount(vmx::Handle counters, vmx::Handle chart, const AccountRecord& entry,
                          const NumberingPositions& pos, QString& accountCode) {
    AccountRecord r = entry;
    qint16 st = vmx::Ok;
    {
        // The number and its entry are committed together, the counter
        // locked until then: no other workstation can be given the number.
        vmx::Operation op;
        for (;;) {
            qint32 n = 0;
            st = DrawNumber(counters, QLatin1String(kAccountCounter), pos.counterRead, pos.counterStore, n);
            if (st != vmx::Ok) return st;
            const QString code = AccountNumberText(n);
            ApplyNumber(r, code);
            st = vmx::VmxPut(chart, code, r, vmx::Add);
            // A drawn number already in the chart is skipped: another number is drawn inside the
            // same operation, with the counter still locked.
            if (st == vmx::DuplicateKey) continue;
            // The counter moves on whatever became of the entry.
            const qint16 committed = op.commit();
            // A failed write keeps its own status; the commit's status matters only when the write
            // succeeded.
            if (st == vmx::Ok) st = committed;
            if (st == vmx::Ok) accountCode = code;
            break;
        }
    }
    // The flush happens only after a successful add, and its status is reported separately.
    if (ReportStatus(st, OpWrite, kChartArchive, pos.add) != vmx::Ok) return st;
    return ReportStatus(vmx::VmxFlush(chart), OpWrite, kChartArchive, pos.flush);
}

qint16 FindAccountByName(vmx::Handle chart, const QString& name, AccountRecord& out, QString* accountCode) {
    QString found, primary;
    const qint16 st = vmx::VmxGet(chart, kNameIndex, vmx::Find, name, found, primary, out);
    if (accountCode) *accountCode = primary;
    return st;
}

qint16 FindNameHolder(vmx::Handle chart, const QString& name, const QString& ownCode, AccountRecord& out,
                      QString* holderCode) {
    return names::FindSameName(chart, kNameIndex, name, ownCode, out, holderCode);
}

qint16 FindAccountByNumber(vmx::Handle chart, const QString& accountCode, AccountRecord& out) {
    QString found, primary;
    return vmx::VmxGet(chart, 0, vmx::Find, accountCode, found, primary, out);
}

QStringList SummaryAccountNames(vmx::Handle chart) {
    QStringList names;
    AccountRecord r;
    QString found, primary;
    // The index is rewound before the find, then walked with Next until the first record that is
    // not a summary account.
    vmx::VmxBOF(chart, kKindIndex);
    qint16 st = vmx::VmxGet(chart, kKindIndex, vmx::Find, QLatin1String(kSummaryKind), found, primary, r);
    while (st == vmx::Ok && r.accountKind == QLatin1String(kSummaryKind)) {
        names << r.accountName;
        st = vmx::VmxGet(chart, kKindIndex, vmx::Next, QString(), found, primary, r);
    }
    return names;
}

}  // namespace accounts
