#include "documents/issue/SalesPromotion.h"

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "warehouse/StockPosting.h"
#include "warehouse/WarehouseArchives.h"


namespace documents {

namespace {

constexpr int kOffersArchive = 37;
constexpr int kOffersOpenPosition = 1318;
constexpr int kArticleWritePosition = 1199;
constexpr int kOfferReadPosition = 3398;
constexpr int kOfferWritePosition = 3399;

bool FilterPasses(const QString& filter, const QString& field) {
    return filter.isEmpty() || filter.toUpper() == field.toUpper();
}

// A stored discount as the grid shows it: trimmed, empty for 0.
QString DiscountText(double discount) {
    if (discount == 0) return QString();
    return QString::number(discount, 'g', 15).trimmed();
}

}  // namespace

bool PassesPromotionFilters(const ArticleRecord& article, const PromotionFilters& filters) {
    return FilterPasses(filters.category, article.category) && FilterPasses(filters.freeField1, article.freeField1) &&
           FilterPasses(filters.freeField2, article.freeField2);
}

qint16 ListPromotionArticles(PromotionOrder order, const PromotionFilters& filters, bool withDiscounts,
                             std::vector<PromotionRow>& rows) {
    rows.clear();
    Table<ArticleRecord> ma("ma");
    if (const qint16 st = ma.open(warehouse::kArticlesOpenPosition)) return st;
    const vmx::FieldSet<ArticleRecord> shown(&ArticleRecord::articleCode, &ArticleRecord::description,
                                             &ArticleRecord::category, &ArticleRecord::freeField1,
                                             &ArticleRecord::freeField2, &ArticleRecord::promotionDiscount);
    const int keyField = order == PromotionOrder::ByCode ? 1 : 4;
    ArticleRecord a;
    qint16 st = ma.first(a, shown, nullptr, keyField);
    while (st == vmx::Ok) {
        if (PassesPromotionFilters(a, filters))
            rows.push_back({withDiscounts ? DiscountText(a.promotionDiscount) : QString(), a.articleCode,
                            a.description});
        st = ma.next(a, shown, nullptr, keyField);
    }
    if (st != vmx::NotFound) return ma.report(st, OpRead, warehouse::kArticlesOpenPosition);
    return vmx::Ok;
}

int PromotionDiscountValue(const QString& text) {
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = value * 10 + (c.unicode() - '0');
        if (value > 1000000) break;  // far beyond any discount; no overflow
    }
    return value;
}

bool IsPromotionDiscountText(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return PromotionDiscountValue(text) <= kMaxPromotionDiscount;
}

namespace {

// The UTF-8 of `code` into `out`, whose room is used again from row to row:
// the codes of a grid are plain ASCII, copied byte for byte.
void Utf8Into(QStringView code, std::string& out) {
    out.clear();
    for (const QChar c : code) {
        if (c.unicode() >= 0x80) {
            out = code.toUtf8().toStdString();
            return;
        }
        out.push_back(char(c.unicode()));
    }
}

}  // namespace

void PromotionDiscountTable::keyInto(QStringView code, std::string& out) const {
    Utf8Into(vmx::keyAsStored(code, keyLength_), out);
}

double PromotionDiscountTable::value(const QString& code, double otherwise) const {
    std::string key;
    keyInto(code, key);
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? otherwise : it->second;
}

bool PromotionDiscountTable::contains(const QString& code) const {
    std::string key;
    keyInto(code, key);
    return byKey_.find(key) != byKey_.end();
}

double PromotionDiscountTable::storedKeyValue(QByteArrayView key) const {
    if (byKey_.empty()) return 0;
    const auto it = byKey_.find(std::string_view(key.data(), std::size_t(key.size())));
    return it == byKey_.end() ? 0 : it->second;
}

PromotionDiscountTable PromotionDiscounts(const std::vector<PromotionRow>& rows) {
    PromotionDiscountTable table(FindArchive(QStringLiteral("ma"))->keyLength);
    auto& held = table.byKey_;
    std::string key;
    for (const PromotionRow& r : rows) {
        const int d = PromotionDiscountValue(r.discount);
        // An empty cell before any discount has nothing to take away.
        if (!d && held.empty()) continue;
        table.keyInto(r.code, key);
        if (d) held[key] = d;
        else held.erase(key);
    }
    return table;
}

qint16 RegisterSalesPromotion(const std::vector<PromotionRow>& rows, const PromotionSettings& settings) {
    const PromotionDiscountTable discounts = PromotionDiscounts(rows);

    // Made before the operation: creating an archive is a transaction of its own.
    EnsureSalesOffersArchive();
    Table<SalesOfferRecord> fx("fx");
    if (const qint16 st = fx.open(kOffersOpenPosition)) return st;

    vmx::Operation op;
    const warehouse::PostingPositions at{warehouse::kArticlesOpenPosition, kArticleWritePosition, 0, 0};
    // One walk sets every article: the rows' discount for a listed one, 0 for
    // every other; an article whose discount already holds is left unwritten.
    // Rows whose article is gone meet nothing in the walk and are skipped.
    // Each article is looked up by its primary key as stored, without a copy.
    const vmx::FieldSet<ArticleRecord> discount(&ArticleRecord::promotionDiscount);
    static const int discountField = vmx::FieldNumber(&ArticleRecord::promotionDiscount);
    qint16 st = warehouse::RewriteArticleColumns(
        discount, discount,
        [&discounts](const vmx::ColumnRow& row, ArticleRecord& a) {
            const double wanted = discounts.storedKeyValue(row.primaryKeyUtf8());
            if (row.real(discountField) == wanted) return false;
            a.promotionDiscount = wanted;
            return true;
        },
        at);
    if (st != vmx::Ok) return st;

    SalesOfferRecord offer;
    st = fx.find(QStringLiteral("1"), offer);
    if (st != vmx::Ok && st != vmx::NotFound) return fx.report(st, OpRead, kOfferReadPosition);
    SalesOfferRecord written = offer;  // the reserved fields as read
    written.promotionStart = DateToKey(settings.start);
    written.promotionEnd = DateToKey(settings.end);
    written.combineMode = settings.combineMode;
    written.proposedDiscount = settings.proposedDiscount;
    written.promotionSaved = 1.0;
    st = fx.report(fx.put(QStringLiteral("1"), written, vmx::Store), OpWrite, kOfferWritePosition);
    if (st != vmx::Ok) return st;
    st = ReportStatus(op.commit(), OpWrite, kOffersArchive, kOfferWritePosition);
    if (st != vmx::Ok) return st;
    fx.close();
    ReadSalesOffer(G.fx.rb);
    return vmx::Ok;
}

}  // namespace documents
