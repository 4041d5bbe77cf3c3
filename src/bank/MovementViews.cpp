#include "bank/MovementViews.h"

#include "bank/BankArchives.h"
#include "bank/Posting.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/records/BankAccountRecord.h"

#include <cmath>

namespace bank {

namespace {

constexpr int kDateIndex = 2;         // cx: movementDate
constexpr int kAccountDateIndex = 3;  // cx: accountDateKey

// An archive of the pair opened for one walk and closed after it.
template <class R> class WalkArchive {
public:
    explicit WalkArchive(const char* code) : table_(code) { open_ = OpenBankArchive(table_) == vmx::Ok; }
    ~WalkArchive() { CloseBankArchive(table_); }
    bool isOpen() const { return open_; }
    Table<R>* operator->() { return &table_; }

private:
    Table<R> table_;
    bool open_ = false;
};

bool Before(const QString& dateKey, const QString& limit) { return !limit.isEmpty() && dateKey < limit; }
bool After(const QString& dateKey, const QString& limit) { return !limit.isEmpty() && dateKey > limit; }

}  // namespace

void RunningBalance::add(double incoming, double outgoing) {
    sum_ += Currency::fromDouble(incoming);
    sum_ -= Currency::fromDouble(outgoing);
}

std::vector<WalkedMovement> AccountMovements(const QString& accountCode, const QString& firstKey,
                                             const QString& lastKey) {
    std::vector<WalkedMovement> out;
    if (accountCode.isEmpty()) return out;
    WalkArchive<CashMovementRecord> cx("cx");
    if (!cx.isOpen()) return out;
    // The five-digit code is a prefix of the account's keys (code and date):
    // the find stands before the account's first movement.
    CashMovementRecord m;
    cx->find(accountCode, m, kAccountDateIndex);
    RunningBalance balance;
    QString key;
    while (cx->next(m, &key, kAccountDateIndex) == vmx::Ok) {
        if (m.bankAccountCode != accountCode || After(m.movementDate, lastKey)) break;
        balance.add(m.incomingAmount, m.outgoingAmount);
        if (Before(m.movementDate, firstKey)) continue;
        out.push_back({key, m, balance, QString()});
    }
    return out;
}

std::vector<WalkedMovement> AllMovements(const QString& firstKey, const QString& lastKey) {
    std::vector<WalkedMovement> out;
    WalkArchive<CashMovementRecord> cx("cx");
    WalkArchive<BankAccountRecord> cc("cc");
    if (!cx.isOpen()) return out;
    RunningBalance balance;
    CashMovementRecord m;
    QString key;
    for (qint16 st = cx->first(m, &key, kDateIndex); st == vmx::Ok; st = cx->next(m, &key, kDateIndex)) {
        if (After(m.movementDate, lastKey)) break;
        // Every movement before the first date counts in the balance.
        balance.add(m.incomingAmount, m.outgoingAmount);
        if (Before(m.movementDate, firstKey)) continue;
        WalkedMovement w{key, m, balance, QString()};
        // A movement whose account cannot be read shows no name rather than
        // the name of the movement before it.
        BankAccountRecord account;
        if (cc.isOpen() && cc->find(m.bankAccountCode, account) == vmx::Ok) w.accountName = account.bankAccountName;
        out.push_back(std::move(w));
    }
    return out;
}

QStringList AccountGridHeadings() {
    return {QStringLiteral("Data"), QStringLiteral("Descrizione"), QStringLiteral("Dare"), QStringLiteral("Avere"),
            QStringLiteral("Saldo")};
}

QStringList AllMovementsGridHeadings() { return AccountGridHeadings() << QStringLiteral("Riferimento"); }

QStringList GridRow(const WalkedMovement& w, bool withReference) {
    const QString mask = QStringLiteral("###,##0.00");
    const CashMovementRecord& m = w.movement;
    QStringList cells{KeyToDate(m.movementDate), m.description,
                      m.incomingAmount != 0 ? FormatNumber(m.incomingAmount, mask) : QString(),
                      m.outgoingAmount != 0 ? FormatNumber(m.outgoingAmount, mask) : QString(),
                      FormatNumber(w.balance.value(), mask)};
    if (withReference) cells << w.accountName;
    return cells;
}

}  // namespace bank
