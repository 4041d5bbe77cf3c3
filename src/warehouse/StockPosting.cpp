#include "warehouse/StockPosting.h"

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Table.h"
#include "warehouse/StockRule.h"
#include "warehouse/WarehouseArchives.h"

#include <utility>
#include <vector>

namespace warehouse {

namespace {


// The movement as its writer gives it, on a record of its own: the fields
// that no writer fills stay empty, whatever an earlier writer left.
StockMovementRecord Fresh(const StockMovementRecord& given) {
    StockMovementRecord m;
    m.movementType = given.movementType;
    m.movementDate = given.movementDate;
    m.documentNumber = given.documentNumber;
    m.articleCode = given.articleCode.trimmed();
    m.quantity = given.quantity;
    m.value = given.value;
    m.partyCode = given.partyCode;
    m.partyProvince = given.partyProvince;
    m.extraText = given.extraText;
    m.articleCategory = given.articleCategory;
    return m;
}

// The fields a movement reads and changes: the initial quantity to the date
// of the last sale.
const vmx::FieldSet<ArticleRecord>& StockFields() {
    static const auto fields = vmx::FieldSet<ArticleRecord>::numbered({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                                                        24, 25, 26});
    return fields;
}

// Read (the fields of `reads`), change, recompute and write back one article
// under its lock: only the fields whose values changed are written.  A
// missing article answers NotFound, reported only when `reportMissing`.
// `change` answers false to leave the article unwritten.
qint16 ChangeLocked(Table<ArticleRecord>& ma, const QString& code, const vmx::FieldSet<ArticleRecord>* reads,
                    const std::function<bool(ArticleRecord&)>& change, const PostingPositions& at, bool reportMissing) {
    qint16 st = ma.lock(code);
    if (st != vmx::Ok) return ma.report(st, OpRead, at.articleRead);
    ArticleRecord read;
    QString primary;
    st = reads ? ma.find(code, read, *reads, 0, &primary) : ma.find(code, read, 0, &primary);
    if (st != vmx::Ok) {
        if (st != vmx::NotFound || reportMissing) ma.report(st, OpRead, at.articleRead);
    } else {
        ArticleRecord changed = read;
        if (change(changed)) {
            RecomputeStockQuantities(changed);
            ArticleRecord written;
            CopyArticleRecord(changed, written);
            const auto fields = vmx::FieldSet<ArticleRecord>::changed(read, written);
            if (fields.any()) st = ma.report(ma.replace(primary, written, fields), OpWrite, at.articleWrite);
        }
    }
    ma.unlock(code);
    return st;
}

qint16 Commit(vmx::Operation& op, const PostingPositions& at) {
    return ReportStatus(op.commit(), OpWrite, kArticlesArchive, at.articleWrite);
}

}  // namespace

StockPoster::StockPoster() : ma_("ma"), mm_("mm") {}
StockPoster::~StockPoster() = default;

qint16 StockPoster::open() {
    if (const qint16 st = ma_.open(kArticlesOpenPosition)) return st;
    return mm_.open(kMovementsOpenPosition);
}

qint16 StockPoster::post(vmx::Handle counters, const StockMovementRecord& movement, const PostingPositions& at,
                         QString& key) {
    const StockMovementRecord m = Fresh(movement);
    if (const qint16 st = open()) return st;
    vmx::Operation op;
    QString drawn;
    qint16 st = AddStockMovement(counters, mm_, m, drawn);
    if (st != vmx::Ok) return st;
    st = ChangeLocked(ma_, m.articleCode, &StockFields(), [&m](ArticleRecord& a) {
        ApplyStockMovement(m, a);
        return true;
    }, at, true);
    if (st != vmx::Ok) return st;
    st = Commit(op, at);
    if (st == vmx::Ok) key = drawn;
    return st;
}

qint16 StockPoster::cancel(const QString& movementKey, const PostingPositions& at) {
    if (const qint16 st = open()) return st;
    vmx::Operation op;
    StockMovementRecord m;
    qint16 st = mm_.find(movementKey, m);
    if (st == vmx::NotFound) return st;
    if (st != vmx::Ok) return mm_.report(st, OpRead, at.movementRead);
    const QString code = m.articleCode;
    st = ma_.lock(code);
    if (st != vmx::Ok) return ma_.report(st, OpRead, at.articleRead);
    // Read again under the lock: a second workstation cancelling the same
    // movement meanwhile has taken it back already.
    st = mm_.find(movementKey, m);
    if (st == vmx::NotFound || (st == vmx::Ok && m.articleCode != code)) return vmx::NotFound;
    if (st != vmx::Ok) return mm_.report(st, OpRead, at.movementRead);
    st = ChangeLocked(ma_, code, &StockFields(), [&m](ArticleRecord& a) {
        ReverseStockMovement(m, a);
        return true;
    }, at, false);
    if (st != vmx::Ok && st != vmx::NotFound) return st;
    st = mm_.report(mm_.remove(movementKey), OpDelete, at.movementDelete);
    if (st != vmx::Ok) return st;
    ma_.unlock(code);
    return Commit(op, at);
}

qint16 StockPoster::change(const QString& articleCode, const std::function<void(ArticleRecord&)>& change,
                           const PostingPositions& at, bool stockFieldsOnly) {
    if (const qint16 st = ma_.open(kArticlesOpenPosition)) return st;
    vmx::Operation op;
    const qint16 st = ChangeLocked(
        ma_, articleCode, stockFieldsOnly ? &StockFields() : nullptr,
        [&change](ArticleRecord& a) {
            change(a);
            return true;
        },
        at, false);
    if (st != vmx::Ok) return st;
    return Commit(op, at);
}

qint16 PostStockMovement(vmx::Handle counters, const StockMovementRecord& movement, const PostingPositions& at,
                         QString& key) {
    return StockPoster().post(counters, movement, at, key);
}

qint16 CancelStockMovement(const QString& movementKey, const PostingPositions& at) {
    return StockPoster().cancel(movementKey, at);
}

qint16 ChangeArticle(const QString& articleCode, const std::function<void(ArticleRecord&)>& change,
                     const PostingPositions& at) {
    return StockPoster().change(articleCode, change, at);
}

namespace {

// The fields a bulk rewrite reads: those asked for, those written and the
// code.
vmx::FieldSet<ArticleRecord> RewriteReads(const vmx::FieldSet<ArticleRecord>& reads,
                                          const vmx::FieldSet<ArticleRecord>& writes) {
    std::vector<int> numbers{1};
    for (std::size_t i = 0; i < reads.wanted().size(); ++i)
        if (reads.has(i) || writes.has(i)) numbers.push_back(int(i) + 1);
    return vmx::FieldSet<ArticleRecord>::numbered(numbers);
}

// The one bulk writer of articles, for either walk: `walk(ma, keep)` goes on
// in code order from where it last stopped and hands each article that
// changes, with its key, to `keep`, which answers false when its batch is
// full; the walk then stops there and answers Ok, or answers NotFound at the
// end of the articles, or the status of a failure.
template <class Walk>
qint16 Rewrite(const vmx::FieldSet<ArticleRecord>& writes, const PostingPositions& at, Walk walk) {
    Table<ArticleRecord> ma("ma");
    if (const qint16 st = ma.open(kArticlesOpenPosition)) return st;
    vmx::Operation op;
    qint16 st = ma.lockArchive();
    if (st != vmx::Ok) return ma.report(st, OpRead, at.articleRead);
    // The changed articles are written a few hundred at a time, between two
    // stretches of the walk, so that the memory held stays that of a few
    // hundred articles.
    constexpr std::size_t kPending = 256;
    std::vector<std::pair<QString, ArticleRecord>> pending;
    pending.reserve(kPending);
    const auto writePending = [&] {
        for (const auto& [key, article] : pending) {
            const qint16 w = ma.report(ma.replace(key, article, writes), OpWrite, at.articleWrite);
            // An article deleted meanwhile is not there to write: nothing can
            // delete one under this lock, so this is a failure all the same.
            if (w != vmx::Ok) return w;
        }
        pending.clear();
        return qint16(vmx::Ok);
    };
    // The walk stops when a batch is full and goes on after its writes from
    // the article it stopped on.
    bool full = true;
    while (full) {
        full = false;
        st = walk(ma, [&](QString key, const ArticleRecord& a) {
            pending.emplace_back(std::move(key), a);
            full = pending.size() >= kPending;
            return !full;
        });
        if (full && (st = writePending()) != vmx::Ok) return st;
    }
    if (st != vmx::NotFound) return ma.report(st, OpRead, at.articleRead);
    if ((st = writePending()) != vmx::Ok) return st;
    return Commit(op, at);
}

}  // namespace

qint16 RewriteArticles(const vmx::FieldSet<ArticleRecord>& reads, const vmx::FieldSet<ArticleRecord>& writes,
                       const std::function<bool(ArticleRecord&)>& change, const PostingPositions& at) {
    const auto read = RewriteReads(reads, writes);
    // Scalar fields alone: the lean walk of their columns, each record
    // filled from them in place.
    if (vmx::ScalarsOnly(read))
        return RewriteArticleColumns(
            reads, writes,
            [&](const vmx::ColumnRow& row, ArticleRecord& a) {
                vmx::ColumnsInto(a, read, row);
                return change(a);
            },
            at);
    // Arrays among them: the steps of a walk, each reading its record.
    ArticleRecord a;
    bool started = false;
    return Rewrite(writes, at, [&](Table<ArticleRecord>& ma, const auto& keep) {
        QString key;
        qint16 st = started ? ma.next(a, read, &key) : ma.first(a, read, &key);
        started = true;
        for (; st == vmx::Ok; st = ma.next(a, read, &key))
            if (change(a) && !keep(key, a)) return qint16(vmx::Ok);
        return st;
    });
}

qint16 RewriteArticleColumns(const vmx::FieldSet<ArticleRecord>& reads, const vmx::FieldSet<ArticleRecord>& writes,
                             const std::function<bool(const vmx::ColumnRow&, ArticleRecord&)>& change,
                             const PostingPositions& at) {
    const auto read = RewriteReads(reads, writes);
    if (!vmx::ScalarsOnly(read)) return Table<ArticleRecord>("ma").report(vmx::BadArgument, OpRead, at.articleRead);
    ArticleRecord a;
    bool started = false;
    return Rewrite(writes, at, [&](Table<ArticleRecord>& ma, const auto& keep) {
        if (!started) {
            started = true;
            if (const qint16 st = vmx::VmxBOF(ma.handle(), 0)) return st;
        }
        bool stopped = false;
        const qint16 st = ma.walkColumns(read, [&](const vmx::ColumnRow& row) {
            if (!change(row, a)) return true;
            stopped = !keep(row.primaryKey(), a);
            return !stopped;
        });
        // The walk's end is the end of the articles.
        return st == vmx::Ok && !stopped ? qint16(vmx::NotFound) : st;
    });
}

}  // namespace warehouse
