#pragma once
// The quick unload: one line per piece read by its barcode, priced from the
// price list chosen when it was read, and the lines posted as unloads of one
// piece each, all in one operation.

#include "shared/records/ArticleRecord.h"

#include <QString>
#include <optional>
#include <vector>

namespace warehouse {

// One piece: the article's code and description and its price as the line
// shows it (two decimals).
struct QuickUnloadLine {
    QString code;
    QString description;
    double price = 0;
};

inline constexpr int kFirstPriceList = 1;
inline constexpr int kLastPriceList = 50;

// The line of one piece of `article` at the price of list `priceList`; none
// for a list number outside 1 … 50.
std::optional<QuickUnloadLine> QuickUnloadLineFor(const ArticleRecord& article, int priceList);
// As the list shows it: the description in 31 columns, the price "#####0.00"
// ending at column 42, five blanks, the code.
QString QuickUnloadLineText(const QuickUnloadLine& line);
// The running total of the lines, "#,###,##0.00".
QString QuickUnloadTotalText(const std::vector<QuickUnloadLine>& lines);

// Posts one unload ("sc", quantity 1, the line's price, document "0", no
// party, dated `dateKey`) per line whose article still exists, each with its
// article, all in one operation: a failure (reported) takes every posting of
// the call back and answers its status.
qint16 RegisterQuickUnload(const std::vector<QuickUnloadLine>& lines, const QString& dateKey);

}  // namespace warehouse
