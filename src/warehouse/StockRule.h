#pragma once
// What one stock movement does to its article's progressive quantities and
// values, without archives: the posting routines (StockPosting.h) apply it
// under the article's lock, the rebuild replays it, the editors recompute
// stock and available with it.  Quantities and values are plain sums of
// doubles, never rounded.

#include "shared/records/ArticleRecord.h"
#include "shared/records/StockMovementRecord.h"

#include <QString>

namespace warehouse {

// The movement types the windows and documents write.
inline constexpr const char* kLoad = "ca";            // goods received
inline constexpr const char* kSale = "sc";            // goods sold or delivered
inline constexpr const char* kGenericUnload = "sg";   // goods out for any other reason
inline constexpr const char* kCustomerReturn = "rc";  // goods back from a customer
inline constexpr const char* kSupplierReturn = "rf";  // goods sent back to a supplier

// A "yyyymmdd" date later than another: its text sorts after it; an empty
// date is earlier than every date.
bool IsLaterDate(const QString& date, const QString& than);

// stockQuantity = initial + loaded + customer returns − unloaded − supplier
// returns; then availableQuantity = stock − committed + ordered.
void RecomputeStockQuantities(ArticleRecord& article);

// Adds the movement's quantity and value to the fields of its type:
//   "ca" loaded (and, for a quantity above 0, lastPurchasePrice := value /
//        quantity; lastLoadDate := the movement's date when later);
//   "sc" unloaded (lastSaleDate := the date when later); "sg" unloaded;
//   "rc" customer returns; "rf" supplier returns; any other type nothing;
// then recomputes stock and available.
void ApplyStockMovement(const StockMovementRecord& movement, ArticleRecord& article);

// Takes the movement's own quantity and value back out of the fields
// ApplyStockMovement raised for its type and recomputes stock and available;
// the last purchase price and the last load and sale dates stay.
void ReverseStockMovement(const StockMovementRecord& movement, ArticleRecord& article);

// The rebuild's replay of one stored movement: "ca", "cp" and "tc" add to the
// loads, "ts" takes from them, "sc" and "sg" add to the unloads, "rc" and "rf"
// to the returns; any other type adds nothing.  No price or date changes, no
// recomputation (the rebuild recomputes once per article at the end, which
// gives the same values as after each movement).
void ReplayStockMovement(const StockMovementRecord& movement, ArticleRecord& article);

// The rebuild's first pass: the loads, unloads, returns, committed and
// ordered quantities to 0, stock and available to the initial quantity.
void ClearStockProgressives(ArticleRecord& article);

}  // namespace warehouse
