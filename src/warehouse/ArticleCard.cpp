// What the article card shows of one article.
#include "warehouse/ArticleCard.h"

#include "warehouse/ArticleList.h"
#include "warehouse/WarehouseArchives.h"

#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/Table.h"

namespace warehouse {

namespace {
}

// The key's digits are formatted first and then tested with Val; when that value is 0, as for an
// unset date, the card shows nothing instead of a zero date.
QString CardDate(const QString& key) {
    const QString shown = FormatDateSlashes(KeyToDateDigits(key));
    return Val(shown) == 0 ? QString() : shown;
}

ArticleCardTexts CardTexts(const ArticleRecord& a, int priceDecimals) {
    ArticleCardTexts t;
    const QString quantity = QStringLiteral("###,###,##0.00");
    // This order must match the header's order for `quantities`, with committed before ordered,
    // because entries are copied by position.
    const double quantities[] = {a.initialQuantity,   a.loadedQuantity,    a.customerReturnQuantity,
                                 a.unloadedQuantity,  a.supplierReturnQuantity, a.stockQuantity,
                                 a.committedQuantity, a.orderedQuantity,   a.availableQuantity,
                                 a.minimumStock};
    for (std::size_t i = 0; i < t.quantities.size(); ++i) t.quantities[i] = FormatNumber(quantities[i], quantity);
    const QString value = QStringLiteral("##,###,##0.00");
    const double values[] = {a.loadedValue, a.customerReturnValue, a.unloadedValue, a.supplierReturnValue};
    for (std::size_t i = 0; i < t.values.size(); ++i) t.values[i] = FormatNumber(values[i], value);

    // An empty mask (decimals above 5) leaves `prices` unset, and the labels keep their earlier
    // text.
    const QString price = PriceMask(priceDecimals, QStringLiteral("###,##0"));
    if (!price.isEmpty()) {
        // A negative last purchase price shows as 0.
        const double last = a.lastPurchasePrice > 0 ? a.lastPurchasePrice : 0;
        // The average is value over quantity, for example 150 over 12 gives 12.5; a zero quantity
        // gives 0 instead of a division by zero.
        const double averagePurchase = a.loadedQuantity != 0 ? a.loadedValue / a.loadedQuantity : 0;
        const double averageSale = a.unloadedQuantity != 0 ? a.unloadedValue / a.unloadedQuantity : 0;
        t.prices = std::array<QString, 3>{FormatNumber(last, price), FormatNumber(averagePurchase, price),
                                          FormatNumber(averageSale, price)};
    }
    const QString listPrice = PriceMask(priceDecimals, QStringLiteral("###,###,##0"));
    if (!listPrice.isEmpty()) {
        // Fifty-one entries let list n sit at index n; entry 0 stays empty.
        std::array<QString, 51> lists;
        for (std::size_t n = 1; n <= 50; ++n) lists[n] = FormatNumber(a.priceList[n], listPrice);
        t.listPrices = lists;
    }
    t.lastLoadDate = CardDate(a.lastLoadDate);
    t.lastSaleDate = CardDate(a.lastSaleDate);
    return t;
}

std::optional<QString> NeighbourArticle(const QString& code, bool forward) {
    Table<ArticleRecord> ma("ma");
    if (ma.open(kArticlesOpenPosition) != vmx::Ok) return std::nullopt;
    static const vmx::FieldSet<ArticleRecord> key(&ArticleRecord::articleCode);
    ArticleRecord r;
    // Found or not, the order stands where the code would be: the next and
    // previous steps go on from there.
    ma.find(code, r, key);
    QString found;
    // A status other than Ok means there is no article in that direction, or the read failed.
    const qint16 st = forward ? ma.next(r, key, &found) : ma.previous(r, key, &found);
    if (st != vmx::Ok) return std::nullopt;
    return found;
}

}  // namespace warehouse
