#pragma once
// What the tests of the chart's entries share: entries put straight into the
// chart, the chart read back, and VAT register lines that name an entry.

#include "accounts/Accounts.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <map>

namespace accounttest {

// Puts an entry under `code` as a copied chart would hold it.
inline AccountRecord PutEntry(const QString& code, const QString& name, const QString& kind, const QString& group,
                              const QString& nature = QString()) {
    AccountRecord r;
    r.accountName = name;
    r.accountKind = kind;
    r.groupCode = group;
    r.accountNature = nature;
    r.orderingKey = accounts::OrderingKeyOf(kind, group, code);
    vmx::VmxPut(G.pc.handle, code, r, vmx::Store);
    vmx::VmxFlush(G.pc.handle);
    return r;
}

// The whole chart by number.
inline std::map<QString, AccountRecord> Chart() {
    std::map<QString, AccountRecord> out;
    AccountRecord r;
    QString found, primary;
    vmx::VmxBOF(G.pc.handle, 0);
    while (vmx::VmxGet(G.pc.handle, 0, vmx::Next, QString(), found, primary, r) == vmx::Ok) out[primary] = r;
    return out;
}

// The numbers of the chart in the order of the ordering key.
inline QStringList ChartOrder() {
    QStringList out;
    AccountRecord r;
    QString found, primary;
    vmx::VmxBOF(G.pc.handle, accounts::kOrderingIndex);
    while (vmx::VmxGet(G.pc.handle, accounts::kOrderingIndex, vmx::Next, QString(), found, primary, r) == vmx::Ok)
        out << primary;
    return out;
}

// Where a VAT register line names an entry.
enum class RegisterUse { PurchaseCounterAccount, PurchaseParty, SalesCounterAccount, SalesParty, ReceiptsCounterAccount };

inline void PutRegisterLine(RegisterUse use, const QString& code) {
    switch (use) {
    case RegisterUse::PurchaseCounterAccount:
    case RegisterUse::PurchaseParty: {
        Table<PurchaseRegisterLine> ia("ia");
        ia.open();
        PurchaseRegisterLine l;
        (use == RegisterUse::PurchaseParty ? l.partyCode : l.counterAccountCode) = code;
        ia.put(QStringLiteral(" 1"), l);
        ia.flush();
        break;
    }
    case RegisterUse::SalesCounterAccount:
    case RegisterUse::SalesParty: {
        Table<SalesRegisterLine> iv("iv");
        iv.open();
        SalesRegisterLine l;
        (use == RegisterUse::SalesParty ? l.partyCode : l.counterAccountCode) = code;
        iv.put(QStringLiteral(" 1"), l);
        iv.flush();
        break;
    }
    case RegisterUse::ReceiptsCounterAccount: {
        Table<ReceiptsRegisterLine> ic("ic");
        ic.open();
        ReceiptsRegisterLine l;
        l.counterAccountCode = code;
        ic.put(QStringLiteral(" 1"), l);
        ic.flush();
        break;
    }
    }
}

}  // namespace accounttest
