#pragma once
// The rebuild of every article's progressive quantities and values from the
// stored data alone: the loads, unloads and returns from the year's stock
// movements, the committed and ordered quantities from the open order
// confirmations and supplier orders.  Every other field of an article stays
// as it is.  Called by the rebuild window.
//
// The rebuild is one operation under the lock of the whole article archive:
// a posting at another workstation waits for it and is never overwritten by
// it, and a failure or a stop leaves every article as it was.  The sums are
// made in memory, a few doubles per article, in the order of the three
// passes (articles, movements by number, documents by key), each a plain sum
// of the doubles in that order; at the end every article whose progressives
// change is written once, those fields alone.

#include "shared/records/ArticleRecord.h"
#include "shared/records/DocumentRecord.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace warehouse {

struct RebuildOutcome {
    qint16 status = 0;          // 0, or the failure reported (nothing then written)
    QStringList missing;        // the article codes named by a movement or an open-order row but not
                                // stored, one per occurrence, in the order met
    int articlesWritten = 0;    // the articles whose progressives changed
};

// A document that counts for the committed quantities: an order
// confirmation with neither delivery note nor invoice.
bool IsOpenOrderConfirmation(const DocumentRecord& d);
// A document that counts for the ordered quantities: a supplier order
// without goods-received note.
bool IsOpenSupplierOrder(const DocumentRecord& d);
// A document row that names an article: rows 1 to 100 whose code is not
// empty, "*" or "**".
bool RowNamesArticle(const DocumentRecord& d, int row);

// The progress bar's maximum: twice the value of counter "mm" (0 when it
// cannot be read).
double RebuildProgressMaximum();

// Runs the rebuild.  `progress` is told the running count of records read
// after every read of the movements and of the documents (the last, empty,
// read of each walk included).
RebuildOutcome RebuildStockProgressives(const std::function<void(double count, bool documents)>& progress = {});

}  // namespace warehouse
