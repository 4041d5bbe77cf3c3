#include "warehouse/StockPosting.h"

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Table.h"
#include "warehouse/StockRule.h"

#include <algorithm>
#include <optional>

namespace warehouse {

namespace {

constexpr int kArticlesOpenPosition = 26;
constexpr int kMovementsOpenPosition = 28;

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

// Read, change, recompute and replace one article under its lock.  A missing
// article answers NotFound, reported only when `reportMissing`.
// `change` answers false to leave the article unwritten.
qint16 ChangeLocked(Table<ArticleRecord>& ma, const QString& code, const std::function<bool(ArticleRecord&)>& change,
                    const PostingPositions& at, bool reportMissing) {
    qint16 st = ma.lock(code);
    if (st != vmx::Ok) return ma.report(st, OpRead, at.articleRead);
    ArticleRecord read;
    QString primary;
    st = ma.find(code, read, 0, &primary);
    if (st != vmx::Ok) {
        if (st != vmx::NotFound || reportMissing) ma.report(st, OpRead, at.articleRead);
    } else if (change(read)) {
        RecomputeStockQuantities(read);
        ArticleRecord written;
        CopyArticleRecord(read, written);
        st = ma.report(ma.put(primary, written, vmx::Replace), OpWrite, at.articleWrite);
    }
    ma.unlock(code);
    return st;
}

qint16 Commit(vmx::Operation& op, const PostingPositions& at) {
    return ReportStatus(op.commit(), OpWrite, kArticlesArchive, at.articleWrite);
}

}  // namespace

qint16 PostStockMovement(vmx::Handle counters, const StockMovementRecord& movement, const PostingPositions& at,
                         QString& key) {
    const StockMovementRecord m = Fresh(movement);
    Table<ArticleRecord> ma("ma");
    if (const qint16 st = ma.open(kArticlesOpenPosition)) return st;
    vmx::Operation op;
    QString drawn;
    qint16 st = AddStockMovement(counters, m, drawn);
    if (st != vmx::Ok) return st;
    st = ChangeLocked(ma, m.articleCode, [&m](ArticleRecord& a) {
        ApplyStockMovement(m, a);
        return true;
    }, at, true);
    if (st != vmx::Ok) return st;
    st = Commit(op, at);
    if (st == vmx::Ok) key = drawn;
    return st;
}

qint16 CancelStockMovement(const QString& movementKey, const PostingPositions& at) {
    Table<ArticleRecord> ma("ma");
    Table<StockMovementRecord> mm("mm");
    if (const qint16 st = ma.open(kArticlesOpenPosition)) return st;
    if (const qint16 st = mm.open(kMovementsOpenPosition)) return st;
    vmx::Operation op;
    StockMovementRecord m;
    qint16 st = mm.find(movementKey, m);
    if (st == vmx::NotFound) return st;
    if (st != vmx::Ok) return mm.report(st, OpRead, at.movementRead);
    const QString code = m.articleCode;
    st = ma.lock(code);
    if (st != vmx::Ok) return ma.report(st, OpRead, at.articleRead);
    // Read again under the lock: a second workstation cancelling the same
    // movement meanwhile has taken it back already.
    st = mm.find(movementKey, m);
    if (st == vmx::NotFound || (st == vmx::Ok && m.articleCode != code)) return vmx::NotFound;
    if (st != vmx::Ok) return mm.report(st, OpRead, at.movementRead);
    st = ChangeLocked(ma, code, [&m](ArticleRecord& a) {
        ReverseStockMovement(m, a);
        return true;
    }, at, false);
    if (st != vmx::Ok && st != vmx::NotFound) return st;
    st = mm.report(mm.remove(movementKey), OpDelete, at.movementDelete);
    if (st != vmx::Ok) return st;
    ma.unlock(code);
    return Commit(op, at);
}

qint16 ChangeArticle(const QString& articleCode, const std::function<void(ArticleRecord&)>& change,
                     const PostingPositions& at) {
    Table<ArticleRecord> ma("ma");
    if (const qint16 st = ma.open(kArticlesOpenPosition)) return st;
    vmx::Operation op;
    const qint16 st = ChangeLocked(
        ma, articleCode,
        [&change](ArticleRecord& a) {
            change(a);
            return true;
        },
        at, false);
    if (st != vmx::Ok) return st;
    return Commit(op, at);
}

qint16 RewriteArticles(const std::function<bool(ArticleRecord&)>& change, const PostingPositions& at, int batchSize) {
    Table<ArticleRecord> walk("ma"), ma("ma");
    if (const qint16 st = walk.open(kArticlesOpenPosition)) return st;
    if (const qint16 st = ma.open(kArticlesOpenPosition)) return st;
    const vmx::FieldSet<ArticleRecord> codeOnly(&ArticleRecord::articleCode);
    std::optional<vmx::Operation> op;
    op.emplace();
    int inBatch = 0;
    ArticleRecord step;
    QString code;
    qint16 st = walk.first(step, codeOnly, &code);
    while (st == vmx::Ok) {
        st = ChangeLocked(ma, code, change, at, false);
        if (st == vmx::NotFound) st = vmx::Ok;  // deleted since the step read it
        if (st != vmx::Ok) return st;
        if (++inBatch >= std::max(1, batchSize)) {
            if ((st = Commit(*op, at)) != vmx::Ok) return st;
            op.emplace();
            inBatch = 0;
        }
        st = walk.next(step, codeOnly, &code);
    }
    if (st != vmx::NotFound) return walk.report(st, OpRead, at.articleRead);
    return Commit(*op, at);
}

}  // namespace warehouse
