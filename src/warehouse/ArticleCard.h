#pragma once
// What the article card shows of one article: the texts of its labels on
// "Parametri", "Contabile" and "Listini", and the steps to the next or
// previous article in code order.  The card only reads.

#include "shared/records/ArticleRecord.h"

#include <QString>
#include <array>
#include <optional>

namespace warehouse {

struct ArticleCardTexts {
    // "Contabile": the ten quantities, in the order initial, loaded, customer
    // returns, unloaded, supplier returns, stock, committed, ordered,
    // available, minimum stock.
    std::array<QString, 10> quantities;
    // The four values: loaded, customer returns, unloaded, supplier returns.
    std::array<QString, 4> values;
    // Last purchase price (0 when not above 0), average purchase price and
    // average sale price (0 when their quantity is 0); none when the
    // parameters' price decimals are above 5, and the labels keep what they
    // showed.
    std::optional<std::array<QString, 3>> prices;
    // The fifty list prices in entries 1 to 50, none as for `prices`.
    std::optional<std::array<QString, 51>> listPrices;
    // The last load and sale dates as "dd/mm/yyyy", empty when not set.
    QString lastLoadDate;
    QString lastSaleDate;
};

ArticleCardTexts CardTexts(const ArticleRecord& a, int priceDecimals);

// A stored "yyyymmdd" date as the card shows it: "dd/mm/yyyy", empty when
// the date is empty or its number is 0.
QString CardDate(const QString& key);

// The code of the article after (`forward`) or before the article `code` in
// code order, read with the archive opened and closed around it; none at
// either end, or when the archive cannot be read (a failed open reported).
std::optional<QString> NeighbourArticle(const QString& code, bool forward);

}  // namespace warehouse
