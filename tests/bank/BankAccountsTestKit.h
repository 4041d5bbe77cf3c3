#pragma once
// A company year with the bank side ready: the cash on hand "99999" and
// helpers to put accounts and movements in place and read them back.

#include "bank/Posting.h"
#include "shared/Catalogue.h"
#include "shared/archive/Records.h"
#include "shared/records/BankAccountRecord.h"
#include "shared/records/CashMovementRecord.h"
#include "tests/support/Support.h"

#include <QString>
#include <map>
#include <memory>

namespace banktest {

// The bank accounts and the cash on hand the movement tests post to.
inline const QString kBank = QStringLiteral("00058");
inline const QString kOther = QStringLiteral("00060");
inline const QString kCash = QLatin1String(bank::kCashOnHandCode);

template <class R> std::map<QString, R> ReadAll(const char* code) {
    std::map<QString, R> out;
    vmx::Handle h = 0;
    if (vmx::VmxOpen(ArchiveName(QLatin1String(code)), 0, 3, h, QString()) != vmx::Ok) return out;
    vmx::VmxBOF(h, 0);
    for (;;) {
        R r;
        QString found, primary;
        if (vmx::VmxGet(h, 0, vmx::Next, QString(), found, primary, r) != vmx::Ok) break;
        out.emplace(primary, r);
    }
    vmx::VmxClose(h);
    return out;
}

inline std::map<QString, BankAccountRecord> Accounts() { return ReadAll<BankAccountRecord>("cc"); }
inline std::map<QString, CashMovementRecord> Movements() { return ReadAll<CashMovementRecord>("cx"); }

template <class R> void Put(const char* code, const QString& key, const R& r) {
    vmx::Handle h = 0;
    if (vmx::VmxOpen(ArchiveName(QLatin1String(code)), 0, 3, h, QString()) != vmx::Ok) qFatal("cannot open %s", code);
    if (vmx::VmxPut(h, key, r, vmx::Store) != vmx::Ok) qFatal("cannot write %s", code);
    vmx::VmxClose(h);
}

inline void PutAccount(const QString& key, const QString& name, double balance = 0) {
    BankAccountRecord r;
    r.bankAccountName = name;
    r.balance = balance;
    Put("cc", key, r);
}

inline void PutMovement(const QString& key, const QString& account, const QString& date, double in, double out) {
    CashMovementRecord m;
    m.bankAccountCode = account;
    m.movementDate = date;
    m.accountDateKey = account + date;
    m.description = QStringLiteral("Versamento");
    m.incomingAmount = in;
    m.outgoingAmount = out;
    Put("cx", key, m);
}

inline double Balance(const QString& key) {
    const auto all = Accounts();
    const auto it = all.find(key);
    return it == all.end() ? -999999 : it->second.balance;
}

// A fresh company year whose `cc` holds the cash on hand with `cashBalance`.
inline std::unique_ptr<testsupport::TestData> MakeBankData(double cashBalance = 0) {
    auto data = std::make_unique<testsupport::TestData>(true);
    if (EnsureBankArchives() != vmx::Ok) qFatal("no bank archives");
    PutAccount(QLatin1String(bank::kCashOnHandCode), QLatin1String(bank::kCashOnHandName), cashBalance);
    return data;
}

}  // namespace banktest
