#pragma once
// The article list's logic: its rows read along one index, its sort by a
// column's texts, and its settings file `dati2.dat` (the order and the
// price-list number, shared by every workstation on the data directory).

#include "shared/ListModel.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace warehouse {

// The mask of a price by the parameter PriceDecimals: 2 or less
// `integerPart` + ".00", 3 ".000", 4 ".0000", 5 ".00000"; any other value
// none (empty).
QString PriceMask(int priceDecimals, const QString& integerPart);
// The mask of a price typed or shown in an entry window: as PriceMask with
// "###,###,##0", five decimals at most.
QString EntryPriceMask(int priceDecimals);

struct ArticleListSettings {
    bool byCode = false;  // order by code ("1"), else by description ("2")
    int priceList = 1;    // 1 to 50
};

// The settings a `dati2.dat` text gives: line 1 "1" or "2" (anything else
// keeps the order by description), line 2 a price-list number, used only
// from 1 to 50 (anything else keeps list 1).
ArticleListSettings ParseArticleListSettings(const QByteArray& text);
// The file's text: the order's line and the shown list number, each ended by
// carriage return and line feed.
QByteArray ArticleListSettingsText(bool byCode, const QString& priceListText);
QString ArticleListSettingsPath();

// One row per article, read along the index of the code or of the
// description: code, description, stock, available, the price of list
// `priceList` (1 to 50), category, the two free fields.  The walk ends at the
// first status other than 0; `status` gets 0 when it reached the end.
std::vector<lists::ListRow> ArticleListRows(bool byCode, int priceList, int priceDecimals, qint16* status = nullptr);

// Sorts the rows by the texts of `column`, ascending, equal texts keeping
// their order.
void SortArticleRows(std::vector<lists::ListRow>& rows, int column);

}  // namespace warehouse
