#pragma once
// The one way stock changes: a movement posted or cancelled, an article
// changed, every article rewritten.  Each article is read, changed and
// replaced under its record lock, so that two workstations changing one
// article both count; stock and available are recomputed at every write, so
// after any of these writes
//   stockQuantity = initial + loaded + customer returns − unloaded − supplier returns
//   availableQuantity = stock − committed + ordered,
// and an article's loads, unloads and returns are the sums of its stored
// movements.  No other code writes an article's quantities.
//
// Callers: the movement entry and quick unload post; the movement deletion
// and the document cancellation and revision cancel; the article change,
// the editors and the document windows (committed and ordered quantities)
// change one article; the price lists, the promotion and the reports rewrite
// them all.  The company year must be chosen and the counters archive open.
//
// PostStockMovement, CancelStockMovement and ChangeArticle run inside the
// caller's operation when one is open (their own otherwise): what they write
// stands or falls with it, and a failure takes back everything they wrote.
// An archive failure is reported at the caller's positions (and the report
// takes the open operation back); the status is answered.

#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/archive/Vmx.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/StockMovementRecord.h"

#include <QString>
#include <functional>

namespace warehouse {

inline constexpr int kArticlesArchive = 14;
inline constexpr int kStockMovementsArchive = 15;

// Where a writer's failures are reported: the article's read and replace,
// the movement's read and delete (the call site's own positions).
struct PostingPositions {
    int articleRead = 0;
    int articleWrite = 0;
    int movementRead = 0;
    int movementDelete = 0;
};

// Adds a movement of the fields a writer gives (type, date, document number,
// article code, quantity, value, party code and province, article category,
// extra text; every other field empty, whatever `movement` holds) under the
// next number of counter "mm" (AddStockMovement: a number found taken moves
// on to the next free one), then locks its article, reads it, applies the
// movement and replaces it.  An article not found is reported as a read and
// nothing stays written.  `key` gets the movement's eight-digit key.
qint16 PostStockMovement(vmx::Handle counters, const StockMovementRecord& movement, const PostingPositions& at,
                         QString& key);

// Finds the movement `movementKey` (NotFound answered, unreported, nothing
// changed, when it is not there), locks its article, reads it, reverses the
// movement and replaces the article, then deletes the movement.  A movement
// whose article is gone is deleted all the same.
qint16 CancelStockMovement(const QString& movementKey, const PostingPositions& at);

// Locks the article `articleCode`, reads it afresh, lets `change` change it,
// recomputes stock and available and replaces it.  An article that is not
// there (deleted meanwhile) answers NotFound, unreported, and is never
// re-created; `change` is not called then.
qint16 ChangeArticle(const QString& articleCode, const std::function<void(ArticleRecord&)>& change,
                     const PostingPositions& at);

// The three routines above with the article and movement archives opened
// once, for a caller that posts many rows in one operation (a document).
class StockPoster {
public:
    StockPoster();
    ~StockPoster();
    StockPoster(const StockPoster&) = delete;
    StockPoster& operator=(const StockPoster&) = delete;
    qint16 post(vmx::Handle counters, const StockMovementRecord& movement, const PostingPositions& at, QString& key);
    qint16 cancel(const QString& movementKey, const PostingPositions& at);
    // With `stockFieldsOnly`, `change` sees the quantities, values, last
    // purchase price and dates alone (every other field empty) and may change
    // only those.
    qint16 change(const QString& articleCode, const std::function<void(ArticleRecord&)>& change,
                  const PostingPositions& at, bool stockFieldsOnly = false);

private:
    qint16 open();
    Table<ArticleRecord> ma_;
    Table<StockMovementRecord> mm_;
};

// Rewrites articles in bulk: under one lock on the whole article archive
// (waited for while another workstation holds it or one of its articles; no
// article lock is taken under it), every article is read in code order with
// the fields of `reads` alone (its code always) and handed to `change`,
// which answers whether it changed it; the articles changed are written,
// the fields of `writes` alone (which `reads` must hold): a price update
// never rewrites quantities, and an article left as it was is not written.
// Quantities are not recomputed: a caller that writes them computes them.
// One operation (the caller's when one is open): a failure or a stop at any
// moment leaves every article as before, or, once committed, every one
// rewritten.  Ends at the first failure, reported, and answers its status.
qint16 RewriteArticles(const vmx::FieldSet<ArticleRecord>& reads, const vmx::FieldSet<ArticleRecord>& writes,
                       const std::function<bool(ArticleRecord&)>& change, const PostingPositions& at);

// The same rewrite for a change judged from the columns as stored, for the
// rewrites of every article that look each one up by its code and would
// otherwise copy every code into a text: `change` is handed each article's
// row (the columns of the code and of `reads`, which like `writes` holds
// scalar fields alone; otherwise BadArgument, reported) and a record; when
// the article changes it sets every field of `writes` in that record and
// answers true.
qint16 RewriteArticleColumns(const vmx::FieldSet<ArticleRecord>& reads, const vmx::FieldSet<ArticleRecord>& writes,
                             const std::function<bool(const vmx::ColumnRow&, ArticleRecord&)>& change,
                             const PostingPositions& at);

}  // namespace warehouse
