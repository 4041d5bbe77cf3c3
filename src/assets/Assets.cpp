/*
 * Reads and writes the asset archive "ba" through Table<AssetRecord>. Each public function opens
 * it through an AssetsTable for its own scope, and the destructor closes it on every path out.
 * ChangeAsset, SaveManualPlan and DisposeAsset all go through rewrite, which locks the key, reads
 * the record again, refuses a disposed asset, lets a callback alter it, replaces it and commits,
 * all in one vmx::Operation. RegisterAsset draws its number from counter "ba" under a CounterLock.
 * YearRows lists the plan rows of a year through walkActive, and MarkYear rewrites those assets
 * one at a time under their locks.
 */
#include "assets/Assets.h"

#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace assets {

namespace {

constexpr int kOpenPosition = 9722;
constexpr int kClosePosition = 3008;

// The assets archive, made when missing, open for the length of a scope.
struct AssetsTable : Table<AssetRecord> {
    AssetsTable() : Table<AssetRecord>("ba") {}
    // The archive is made or checked first, and a failure there returns before open is tried;
    // otherwise the caller gets open's status.
    qint16 openReported() {
        const qint16 st = EnsureAssetsArchive();
        if (st != vmx::Ok) return st;
        return open(kOpenPosition);
    }
    ~AssetsTable() { close(kClosePosition); }
};

// The asset's record lock for the length of a scope (released at the
// operation's end when inside one).
class AssetLock {
public:
    // The lock is tried in the constructor and its status kept; the destructor unlocks only a lock
    // that was granted, so a refused lock is never released.
    AssetLock(AssetsTable& t, const QString& key) : t_(t), key_(key), status_(t.lock(key)) {}
    ~AssetLock() {
        if (status_ == vmx::Ok) t_.unlock(key_);
    }
    qint16 status() const { return status_; }

private:
    AssetsTable& t_;
    QString key_;
    qint16 status_;
};

// Reads asset `key` again under its lock inside the caller's operation, lets
// `change` alter it, and replaces it.  A disposed asset is refused.
Outcome rewrite(const QString& key, int position, const std::function<Outcome(AssetRecord&)>& change) {
    // An empty key answers NotFound before the archive is opened or an operation has anything in
    // it.
    if (key.isEmpty()) return Outcome::NotFound;
    vmx::Operation op;
    AssetsTable ba;
    if (ba.openReported() != vmx::Ok) return Outcome::Failed;
    AssetLock lock(ba, key);
    // A refused lock is reported and ends the rewrite before the record is read.
    if (ba.report(lock.status(), OpRead, position) != vmx::Ok) return Outcome::Failed;
    AssetRecord a;
    const qint16 st = ba.find(key, a);
    // A missing asset is returned without a report, so the window can tell it apart from an
    // archive error.
    if (st == vmx::NotFound) return Outcome::NotFound;
    if (ba.report(st, OpRead, position) != vmx::Ok) return Outcome::Failed;
    // The disposal test comes before the callback, so no callback ever sees a disposed asset.
    if (a.disposedFlag == 1) return Outcome::Disposed;
    const Outcome o = change(a);
    // A callback's refusal, such as TooManyRows or BeforePurchase, returns before put, so nothing
    // is written or committed.
    if (o != Outcome::Done) return o;
    if (ba.report(ba.put(key, a, vmx::Replace), OpWrite, position) != vmx::Ok) return Outcome::Failed;
    // The commit is reported at the same position as the write; any return before this line leaves
    // the operation uncommitted.
    if (ba.report(op.commit(), OpWrite, position) != vmx::Ok) return Outcome::Failed;
    return Outcome::Done;
}

}  // namespace

qint16 FindAssetByDescription(const QString& description, AssetRecord& out, QString* key) {
    AssetsTable ba;
    qint16 st = ba.openReported();
    if (st != vmx::Ok) return st;
    AssetRecord a;
    // The lookup uses index 1 with the description as its key; out is touched only when the find
    // succeeds.
    st = ba.find(description, a, 1, key);
    if (st == vmx::Ok) out = a;
    return st;
}

qint16 FindAssetByKey(const QString& key, AssetRecord& out) {
    AssetsTable ba;
    qint16 st = ba.openReported();
    if (st != vmx::Ok) return st;
    AssetRecord a;
    st = ba.find(key, a);
    if (st == vmx::Ok) out = a;
    return st;
}

Outcome RegisterAsset(const AssetRecord& asset, QString& key) {
    // The plan's last row must lie in 0..kMaxPlanRows-1; anything else is refused before the
    // archive or the counter is touched.
    if (asset.lastPlanRow < 0 || asset.lastPlanRow >= kMaxPlanRows) return Outcome::TooManyRows;
    vmx::Operation op;
    AssetsTable ba;
    if (ba.openReported() != vmx::Ok) return Outcome::Failed;
    const vmx::Handle counters = G.pr.handle;
    const QString counterKey = QStringLiteral("ba");
    CounterLock lock(counters, counterKey, 1150);
    if (lock.status() != vmx::Ok) return Outcome::Failed;
    CounterRecord counter;
    QString found, primary;
    // Each step reads the counter by its key, adds `by` and stores it back, and both calls are
    // reported. Example: a counter at 41 becomes 42 after advance(1), and the key is made from 42
    // by FiveDigits.
    auto advance = [&](qint32 by) {
        qint16 st = ReportStatus(vmx::VmxGet(counters, 0, vmx::Find, counterKey, found, primary, counter), OpRead, 4,
                                 1150);
        if (st != vmx::Ok) return st;
        counter.counterValue += by;
        return ReportStatus(vmx::VmxPut(counters, counterKey, counter, vmx::Store), OpWrite, 4, 1151);
    };
    if (advance(1) != vmx::Ok) return Outcome::Failed;
    QString k = FiveDigits(counter.counterValue);
    qint16 st = ba.put(k, asset, vmx::Add);
    // If that key is taken, the counter jumps by 200 (42 becomes 242) and the add is tried once
    // more; a second duplicate is reported at 1152 and fails.
    if (st == vmx::DuplicateKey) {
        // A counter left behind its archive (an older year's): one jump.
        if (advance(200) != vmx::Ok) return Outcome::Failed;
        k = FiveDigits(counter.counterValue);
        st = ba.put(k, asset, vmx::Add);
    }
    if (ba.report(st, OpWrite, 1152) != vmx::Ok) return Outcome::Failed;
    if (ba.report(op.commit(), OpWrite, 1152) != vmx::Ok) return Outcome::Failed;
    // The caller's key is set only after the commit succeeds.
    key = k;
    return Outcome::Done;
}

Outcome ChangeAsset(const QString& key, const AssetChange& c) {
    return rewrite(key, 1153, [&](AssetRecord& a) {
        // The new record is built in a copy, so MarksFromRecord still reads the marks as stored
        // while StorePlanInRecord fills n.
        AssetRecord n = a;
        // Only the description is trimmed; the other texts are stored as they were typed.
        n.description = c.description.trimmed();
        n.category = c.category;
        n.assetClass = c.assetClass;
        n.depreciationRate = c.depreciationRate;
        n.documentRef = c.documentRef;
        n.purchaseDate = c.purchaseDate;
        n.purchaseAmount = c.purchaseAmount;
        n.amountAlreadyDepreciated = c.amountAlreadyDepreciated;
        n.amountToDepreciate = c.amountToDepreciate;
        n.assetNote = c.assetNote;
        n.halfFirstYear = c.halfFirstYear ? 1 : 0;
        n.disposedFlag = 0;
        n.disposalDate.clear();
        n.disposalNote.clear();
        if (!StorePlanInRecord(c.plan, MarksFromRecord(a), n)) return Outcome::TooManyRows;
        a = n;
        return Outcome::Done;
    });
}

Outcome SaveManualPlan(const QString& key, const DepreciationPlan& plan) {
    return rewrite(key, 1159, [&](AssetRecord& a) {
        AssetRecord n = a;
        n.manualPlanFlag = 1;
        if (!StorePlanInRecord(plan, MarksFromRecord(a), n)) return Outcome::TooManyRows;
        a = n;
        return Outcome::Done;
    });
}

Outcome DisposeAsset(const QString& key, const QString& date, const QString& note) {
    return rewrite(key, 1154, [&](AssetRecord& a) {
        // Only a date strictly earlier than the purchase is refused; a disposal on the purchase
        // date passes.
        if (DateToKey(date) < DateToKey(a.purchaseDate)) return Outcome::BeforePurchase;
        a.disposedFlag = 1;
        a.disposalDate = date;
        a.disposalNote = note;
        return Outcome::Done;
    });
}

qint16 DeleteAsset(const QString& key) {
    AssetsTable ba;
    qint16 st = ba.openReported();
    if (st != vmx::Ok) return st;
    // Removes by key with no record lock and no operation of its own; the reported status is
    // returned.
    return ba.report(ba.remove(key), OpDelete, 9221);
}

bool RegisterFilter::matches(const AssetRecord& a) const {
    // Upper-casing both sides compares without letter case, so filter "arredi" matches "ARREDI";
    // an empty filter field matches any asset.
    if (!category.isEmpty() && category.toUpper() != a.category.toUpper()) return false;
    if (!assetClass.isEmpty() && assetClass.toUpper() != a.assetClass.toUpper()) return false;
    return true;
}

namespace {
// The assets that take part in the year's mark, in description order.
template <class F> qint16 walkActive(AssetsTable& ba, const RegisterFilter& filter, F&& each) {
    // The walk reads only what the choice and the year's rows need.
    static const vmx::FieldSet<AssetRecord> only{&AssetRecord::description, &AssetRecord::category,
                                                 &AssetRecord::assetClass,  &AssetRecord::lastPlanRow,
                                                 &AssetRecord::disposedFlag, &AssetRecord::planYear,
                                                 &AssetRecord::yearTotal,   &AssetRecord::depreciatedMark};
    AssetRecord a;
    QString key;
    // Walks index 1 from its first record and stops at the first status other than Ok; the walk
    // itself always answers Ok.
    for (qint16 st = ba.first(a, only, &key, 1); st == vmx::Ok; st = ba.next(a, only, &key, 1)) {
        if (a.disposedFlag != 0 || !filter.matches(a)) continue;
        each(key, a);
    }
    return vmx::Ok;
}

bool rowOfYear(const AssetRecord& a, int i, int year) {
    return a.planYear[i] == year;
}
}  // namespace

std::vector<YearRow> YearRows(int year, const RegisterFilter& filter, bool mark) {
    std::vector<YearRow> rows;
    AssetsTable ba;
    if (ba.openReported() != vmx::Ok) return rows;
    walkActive(ba, filter, [&](const QString& key, const AssetRecord& a) {
        // The stored last row is clamped into the arrays' range: -1 reads row 0 only, and a value
        // past the end reads up to kMaxPlanRows-1.
        const int last = std::clamp<int>(a.lastPlanRow, 0, kMaxPlanRows - 1);
        for (int i = 0; i <= last; ++i) {
            if (!rowOfYear(a, i, year)) continue;
            // Marking lists rows whose mark is 0, and cancelling lists rows whose mark is 1. An
            // asset gives one entry for each of its rows dated in that year.
            if (a.depreciatedMark[i] != (mark ? 0 : 1)) continue;
            rows.push_back(YearRow{key, a.description, i, a.yearTotal[i]});
        }
    });
    return rows;
}

Outcome MarkYear(int year, const RegisterFilter& filter, bool mark, int* written) {
    if (written) *written = 0;
    // YearRows opens and closes its own table before this one opens; if the archive cannot be
    // opened there, the list is empty and nothing is written.
    const std::vector<YearRow> rows = YearRows(year, filter, mark);
    vmx::Operation op;
    AssetsTable ba;
    if (ba.openReported() != vmx::Ok) return Outcome::Failed;
    const qint16 from = mark ? 0 : 1;
    const qint16 to = mark ? 1 : 0;
    int count = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // An asset's rows are pushed in one run, so a repeated key directly follows the previous
        // one; skipping it rewrites each asset once.
        if (i > 0 && rows[i].key == rows[i - 1].key) continue;
        const QString& key = rows[i].key;
        AssetLock lock(ba, key);
        if (ba.report(lock.status(), OpRead, 1155) != vmx::Ok) return Outcome::Failed;
        AssetRecord a;
        const qint16 st = ba.find(key, a);
        // Under the lock the record is judged again: an asset deleted, disposed or no longer
        // matching since the list was made is skipped without an error.
        if (st == vmx::NotFound) continue;  // deleted meanwhile
        if (ba.report(st, OpRead, 1155) != vmx::Ok) return Outcome::Failed;
        if (a.disposedFlag != 0 || !filter.matches(a)) continue;  // disposed meanwhile
        bool changed = false;
        const int last = std::clamp<int>(a.lastPlanRow, 0, kMaxPlanRows - 1);
        for (int r = 0; r <= last; ++r) {
            if (rowOfYear(a, r, year) && a.depreciatedMark[r] == from) {
                a.depreciatedMark[r] = to;
                changed = true;
            }
        }
        // An asset whose rows all changed state meanwhile is not written and not counted.
        if (!changed) continue;
        if (ba.report(ba.put(key, a, vmx::Replace), OpWrite, 1155) != vmx::Ok) return Outcome::Failed;
        ++count;
    }
    // All rewrites share this one commit; a failure anywhere earlier returns before it, and
    // written stays 0.
    if (ba.report(op.commit(), OpWrite, 1155) != vmx::Ok) return Outcome::Failed;
    if (written) *written = count;
    return Outcome::Done;
}

std::vector<QString> LookupDescriptions(const QString& from) {
    std::vector<QString> out;
    AssetsTable ba;
    if (ba.openReported() != vmx::Ok) return out;
    static const vmx::FieldSet<AssetRecord> only{&AssetRecord::description};
    AssetRecord a;
    // The exact match is listed first only when found; the loop then takes up to 101 following
    // descriptions, so at most 102 come back.
    if (ba.find(from, a, only, 1) == vmx::Ok) out.push_back(a.description);
    for (int i = 0; i <= 100; ++i) {
        if (ba.next(a, only, nullptr, 1) != vmx::Ok) break;  // past the end nothing more comes
        out.push_back(a.description);
    }
    return out;
}

}  // namespace assets
