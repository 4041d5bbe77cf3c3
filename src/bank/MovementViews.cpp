#include "bank/MovementViews.h"

#include "bank/BankArchives.h"
#include "bank/Posting.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/records/BankAccountRecord.h"

#include <QHash>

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
    Table<R>& table() { return table_; }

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

namespace {

using MovementFields = vmx::FieldSet<CashMovementRecord>;

// What a row of the views shows, and what the walks compare.
const MovementFields& ShownFields() {
    static const MovementFields only(&CashMovementRecord::bankAccountCode, &CashMovementRecord::movementDate,
                                     &CashMovementRecord::description, &CashMovementRecord::incomingAmount,
                                     &CashMovementRecord::outgoingAmount);
    return only;
}

// One step of a walk along `index`, reading the whole record or the fields
// of `only`: the first movement, or the next one.
qint16 First(Table<CashMovementRecord>& cx, CashMovementRecord& m, QString& key, int index,
             const MovementFields* only) {
    return only ? cx.first(m, *only, &key, index) : cx.first(m, &key, index);
}
qint16 Next(Table<CashMovementRecord>& cx, CashMovementRecord& m, QString& key, int index,
            const MovementFields* only) {
    return only ? cx.next(m, *only, &key, index) : cx.next(m, &key, index);
}

// The movements of one account in date order up to `lastKey`, each handed
// to `take` with its key and the balance after it.
template <class Take>
void WalkAccount(const QString& accountCode, const QString& lastKey, const MovementFields* only, Take take) {
    if (accountCode.isEmpty()) return;
    WalkArchive<CashMovementRecord> cx("cx");
    if (!cx.isOpen()) return;
    // The five-digit code is a prefix of the account's keys (code and date):
    // the find stands before the account's first movement.
    CashMovementRecord m;
    if (only) cx->find(accountCode, m, *only, kAccountDateIndex);
    else cx->find(accountCode, m, kAccountDateIndex);
    RunningBalance balance;
    QString key;
    while (Next(cx.table(), m, key, kAccountDateIndex, only) == vmx::Ok) {
        if (m.bankAccountCode != accountCode || After(m.movementDate, lastKey)) break;
        balance.add(m.incomingAmount, m.outgoingAmount);
        take(key, m, balance);
    }
}

// Every movement of the year in date order up to `lastKey`, each handed to
// `take` with its key, the balance of all accounts after it and its
// account's name.
template <class Take>
void WalkAll(const QString& lastKey, const MovementFields* only, Take take) {
    WalkArchive<CashMovementRecord> cx("cx");
    WalkArchive<BankAccountRecord> cc("cc");
    if (!cx.isOpen()) return;
    // Each account's name is read once per walk.  An account that cannot be
    // read shows no name rather than the name of the movement before it.
    QHash<QString, QString> names;
    const auto nameOf = [&](const QString& code) {
        auto it = names.constFind(code);
        if (it != names.constEnd()) return *it;
        BankAccountRecord account;
        QString name;
        if (cc.isOpen() && cc->find(code, account) == vmx::Ok) name = account.bankAccountName;
        names.insert(code, name);
        return name;
    };
    RunningBalance balance;
    CashMovementRecord m;
    QString key;
    for (qint16 st = First(cx.table(), m, key, kDateIndex, only); st == vmx::Ok;
         st = Next(cx.table(), m, key, kDateIndex, only)) {
        if (After(m.movementDate, lastKey)) break;
        balance.add(m.incomingAmount, m.outgoingAmount);
        take(key, m, balance, nameOf);
    }
}

}  // namespace

void MovementLines::add(const QString& key, const CashMovementRecord& m, Currency balance,
                         const QString& accountName) {
    // The lines of one day share the date's text.
    if (dates_.empty() || dates_.back() != m.movementDate) dates_.push_back(m.movementDate);
    rows_.push_back({texts_.size(), qint32(key.size()), qint32(m.description.size()), qint32(dates_.size() - 1),
                     m.incomingAmount, m.outgoingAmount, balance, accountName});
    texts_ += key;
    texts_ += m.description;
}

MovementLine MovementLines::operator[](std::size_t i) const {
    const Row& r = rows_[i];
    return {texts_.mid(r.textAt, r.keyLength),
            dates_[std::size_t(r.date)],
            texts_.mid(r.textAt + r.keyLength, r.descriptionLength),
            r.incomingAmount,
            r.outgoingAmount,
            r.balance,
            r.accountName};
}

std::vector<WalkedMovement> AccountMovements(const QString& accountCode, const QString& firstKey,
                                             const QString& lastKey) {
    std::vector<WalkedMovement> out;
    WalkAccount(accountCode, lastKey, nullptr,
                [&](const QString& key, const CashMovementRecord& m, const RunningBalance& balance) {
                    if (!Before(m.movementDate, firstKey)) out.push_back({key, m, balance, QString()});
                });
    return out;
}

std::vector<WalkedMovement> AllMovements(const QString& firstKey, const QString& lastKey) {
    std::vector<WalkedMovement> out;
    // Every movement before the first date counts in the balance.
    WalkAll(lastKey, nullptr, [&](const QString& key, const CashMovementRecord& m, const RunningBalance& balance,
                                  const auto& nameOf) {
        if (!Before(m.movementDate, firstKey)) out.push_back({key, m, balance, nameOf(m.bankAccountCode)});
    });
    return out;
}

MovementLines AccountMovementLines(const QString& accountCode) {
    MovementLines out;
    WalkAccount(accountCode, QString(), &ShownFields(),
                [&](const QString& key, const CashMovementRecord& m, const RunningBalance& balance) {
                    out.add(key, m, balance.amount(), QString());
                });
    return out;
}

MovementLines AllMovementLines(const QString& firstKey, const QString& lastKey) {
    MovementLines out;
    WalkAll(lastKey, &ShownFields(), [&](const QString& key, const CashMovementRecord& m,
                                         const RunningBalance& balance, const auto& nameOf) {
        if (Before(m.movementDate, firstKey)) return;
        out.add(key, m, balance.amount(), nameOf(m.bankAccountCode));
    });
    return out;
}

QStringList AccountGridHeadings() {
    return {QStringLiteral("Data"), QStringLiteral("Descrizione"), QStringLiteral("Dare"), QStringLiteral("Avere"),
            QStringLiteral("Saldo")};
}

QStringList AllMovementsGridHeadings() { return AccountGridHeadings() << QStringLiteral("Riferimento"); }

namespace {

QStringList Cells(const QString& date, const QString& description, double incoming, double outgoing, Currency balance,
                  const QString* reference) {
    const QString mask = QStringLiteral("###,##0.00");
    QStringList cells{KeyToDate(date), description, incoming != 0 ? FormatNumber(incoming, mask) : QString(),
                      outgoing != 0 ? FormatNumber(outgoing, mask) : QString(),
                      FormatNumber(balance.toDouble(), mask)};
    if (reference) cells << *reference;
    return cells;
}

}  // namespace

QStringList GridRow(const WalkedMovement& w, bool withReference) {
    const CashMovementRecord& m = w.movement;
    return Cells(m.movementDate, m.description, m.incomingAmount, m.outgoingAmount, w.balance.amount(),
                 withReference ? &w.accountName : nullptr);
}

QStringList GridRow(const MovementLine& w, bool withReference) {
    return Cells(w.date, w.description, w.incomingAmount, w.outgoingAmount, w.balance,
                 withReference ? &w.accountName : nullptr);
}

}  // namespace bank
