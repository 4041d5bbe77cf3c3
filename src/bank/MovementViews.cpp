#include "bank/MovementViews.h"

#include "bank/BankArchives.h"
#include "bank/Posting.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/records/BankAccountRecord.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace bank {

namespace {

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

// The movements of one account in date order up to `lastKey`, each handed
// to `take` with its key and the balance after it.
template <class Take> void WalkAccount(const QString& accountCode, const QString& lastKey, Take take) {
    if (accountCode.isEmpty()) return;
    WalkArchive<CashMovementRecord> cx("cx");
    if (!cx.isOpen()) return;
    // The five-digit code is a prefix of the account's keys (code and date):
    // the find stands before the account's first movement.
    CashMovementRecord m;
    cx->find(accountCode, m, kAccountDateIndex);
    RunningBalance balance;
    QString key;
    while (cx->next(m, &key, kAccountDateIndex) == vmx::Ok) {
        if (m.bankAccountCode != accountCode || After(m.movementDate, lastKey)) break;
        balance.add(m.incomingAmount, m.outgoingAmount);
        take(key, m, balance);
    }
}

// Every movement of the year in date order up to `lastKey`, each handed to
// `take` with its key, the balance of all accounts after it and its
// account's name.
template <class Take> void WalkAll(const QString& lastKey, Take take) {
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
    for (qint16 st = cx->first(m, &key, kMovementDateIndex); st == vmx::Ok; st = cx->next(m, &key, kMovementDateIndex)) {
        if (After(m.movementDate, lastKey)) break;
        balance.add(m.incomingAmount, m.outgoingAmount);
        take(key, m, balance, nameOf);
    }
}

// ---- the view lines ----

using MovementFields = vmx::FieldSet<CashMovementRecord>;

const int kCodeField = vmx::FieldNumber(&CashMovementRecord::bankAccountCode);
const int kDateField = vmx::FieldNumber(&CashMovementRecord::movementDate);
const int kIncomingField = vmx::FieldNumber(&CashMovementRecord::incomingAmount);
const int kOutgoingField = vmx::FieldNumber(&CashMovementRecord::outgoingAmount);

// What the pass over a whole list reads: the columns the walk compares and
// the amounts the balance counts.
const MovementFields& CountedFields() {
    static const MovementFields only(&CashMovementRecord::bankAccountCode, &CashMovementRecord::movementDate,
                                     &CashMovementRecord::incomingAmount, &CashMovementRecord::outgoingAmount);
    return only;
}

// What a line's texts are read from when its rows come into sight, with
// what tells that the movement is still the one walked.
const MovementFields& ShownFields() {
    static const MovementFields only(&CashMovementRecord::bankAccountCode, &CashMovementRecord::movementDate,
                                     &CashMovementRecord::description, &CashMovementRecord::incomingAmount,
                                     &CashMovementRecord::outgoingAmount);
    return only;
}

// A date of the walk as a text, made once per day rather than per movement,
// and where it stands against the two limits.
class WalkedDate {
public:
    WalkedDate(const QString& firstKey, const QString& lastKey) : firstKey_(firstKey), lastKey_(lastKey) {}
    void see(QByteArrayView stored) {
        if (seen_ && stored == stored_) return;
        seen_ = true;
        stored_ = stored.toByteArray();
        const QString date = QString::fromUtf8(stored);
        before_ = Before(date, firstKey_);
        after_ = After(date, lastKey_);
    }
    bool before() const { return before_; }
    bool after() const { return after_; }

private:
    QString firstKey_, lastKey_;
    bool seen_ = false;
    QByteArray stored_;
    bool before_ = false, after_ = false;
};

}  // namespace

void MovementLines::add(qint64 place, QByteArrayView date, double incoming, double outgoing, Currency balance) {
    // The lines of one day share the date's text.
    if (runStarts_.empty() || date != lastDate_) {
        runStarts_.push_back(size_);
        runDates_.push_back(QString::fromUtf8(date));
        lastDate_ = date.toByteArray();
    }
    if (size_ % kBlock == 0) blocks_.push_back(std::make_unique_for_overwrite<Row[]>(kBlock));
    blocks_.back()[size_ % kBlock] = {place, incoming, outgoing, balance};
    ++size_;
}

const QString& MovementLines::date(std::size_t i) const {
    const auto run = std::upper_bound(runStarts_.begin(), runStarts_.end(), i) - runStarts_.begin() - 1;
    return runDates_[std::size_t(run)];
}

std::vector<MovementLine> MovementLines::read(std::size_t first, std::size_t count) const {
    std::vector<MovementLine> out;
    const std::size_t end = std::min(size_, first + std::min(count, size_));
    if (first >= end) return out;
    out.reserve(end - first);
    // Opened quietly: the lines are read while the grid paints, and the walk
    // has reported whatever kept the archives from opening.
    Table<CashMovementRecord> cx("cx", paths_);
    Table<BankAccountRecord> cc("cc", paths_);
    const bool open = cx.open() == vmx::Ok;
    const auto nameOf = [&](const QString& code) {
        auto it = names_.constFind(code);
        if (it != names_.constEnd()) return *it;
        BankAccountRecord account;
        QString name;
        if (cc.open() == vmx::Ok && cc.find(code, account) == vmx::Ok) name = account.bankAccountName;
        names_.insert(code, name);
        return name;
    };
    CashMovementRecord m;
    QString key;
    for (std::size_t i = first; i < end; ++i) {
        const Row& r = row(i);
        MovementLine line{QString(), date(i), QString(), r.incomingAmount, r.outgoingAmount, r.balance, QString()};
        if (open && cx.readAt(r.place, m, ShownFields(), &key) == vmx::Ok) {
            ++recordsRead_;
            // A place a deleted movement left may have been given to another.
            const bool same = m.movementDate == line.date && m.incomingAmount == r.incomingAmount &&
                              m.outgoingAmount == r.outgoingAmount &&
                              (accountCode_.isEmpty() || m.bankAccountCode == accountCode_);
            if (same) {
                line.key = key;
                line.description = m.description;
                if (withNames_) line.accountName = nameOf(m.bankAccountCode);
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

MovementLine MovementLines::operator[](std::size_t i) const { return read(i, 1).at(0); }

std::vector<WalkedMovement> AccountMovements(const QString& accountCode, const QString& firstKey,
                                             const QString& lastKey) {
    std::vector<WalkedMovement> out;
    WalkAccount(accountCode, lastKey, [&](const QString& key, const CashMovementRecord& m, const RunningBalance& balance) {
        if (!Before(m.movementDate, firstKey)) out.push_back({key, m, balance, QString()});
    });
    return out;
}

std::vector<WalkedMovement> AllMovements(const QString& firstKey, const QString& lastKey) {
    std::vector<WalkedMovement> out;
    // Every movement before the first date counts in the balance.
    WalkAll(lastKey, [&](const QString& key, const CashMovementRecord& m, const RunningBalance& balance,
                         const auto& nameOf) {
        if (!Before(m.movementDate, firstKey)) out.push_back({key, m, balance, nameOf(m.bankAccountCode)});
    });
    return out;
}

// The view lines walk as AccountMovements and AllMovements do, step for
// step, in one pass over the columns they count.
MovementLines AccountMovementLines(const QString& accountCode) {
    MovementLines out;
    out.paths_ = ArchivePaths::current();
    out.accountCode_ = accountCode;
    if (accountCode.isEmpty()) return out;
    WalkArchive<CashMovementRecord> cx("cx");
    if (!cx.isOpen()) return out;
    CashMovementRecord m;
    cx->find(accountCode, m, CountedFields(), kAccountDateIndex);
    const QByteArray code = accountCode.toUtf8();
    RunningBalance balance;
    cx->walkColumns(
        CountedFields(),
        [&](const vmx::ColumnRow& row) {
            if (row.utf8(kCodeField) != code) return false;
            const double incoming = row.real(kIncomingField), outgoing = row.real(kOutgoingField);
            balance.add(incoming, outgoing);
            out.add(row.place(), row.utf8(kDateField), incoming, outgoing, balance.amount());
            return true;
        },
        kAccountDateIndex);
    return out;
}

MovementLines AllMovementLines(const QString& firstKey, const QString& lastKey) {
    MovementLines out;
    out.paths_ = ArchivePaths::current();
    out.withNames_ = true;
    WalkArchive<CashMovementRecord> cx("cx");
    if (!cx.isOpen() || vmx::VmxBOF(cx->handle(), kMovementDateIndex) != vmx::Ok) return out;
    WalkedDate date(firstKey, lastKey);
    RunningBalance balance;
    cx->walkColumns(
        CountedFields(),
        [&](const vmx::ColumnRow& row) {
            const QByteArrayView stored = row.utf8(kDateField);
            date.see(stored);
            if (date.after()) return false;
            const double incoming = row.real(kIncomingField), outgoing = row.real(kOutgoingField);
            balance.add(incoming, outgoing);
            if (!date.before()) out.add(row.place(), stored, incoming, outgoing, balance.amount());
            return true;
        },
        kMovementDateIndex);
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
