#include "documents/issue/SalesPromotion.h"

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "warehouse/StockPosting.h"
#include "warehouse/WarehouseArchives.h"

#include <QHash>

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

QHash<QString, double> PromotionDiscounts(const std::vector<PromotionRow>& rows) {
    QHash<QString, double> discounts;
    for (const PromotionRow& r : rows) {
        if (const int d = PromotionDiscountValue(r.discount)) discounts.insert(r.code.trimmed(), d);
        else discounts.remove(r.code.trimmed());
    }
    return discounts;
}

qint16 RegisterSalesPromotion(const std::vector<PromotionRow>& rows, const PromotionSettings& settings) {
    const QHash<QString, double> discounts = PromotionDiscounts(rows);

    // Made before the operation: creating an archive is a transaction of its own.
    EnsureSalesOffersArchive();
    Table<SalesOfferRecord> fx("fx");
    if (const qint16 st = fx.open(kOffersOpenPosition)) return st;

    vmx::Operation op;
    const warehouse::PostingPositions at{warehouse::kArticlesOpenPosition, kArticleWritePosition, 0, 0};
    // One walk sets every article: the rows' discount for a listed one, 0 for
    // every other; an article whose discount already holds is left unwritten.
    // Rows whose article is gone meet nothing in the walk and are skipped.
    const vmx::FieldSet<ArticleRecord> discount(&ArticleRecord::promotionDiscount);
    qint16 st = warehouse::RewriteArticles(
        discount, discount,
        [&discounts](ArticleRecord& a) {
            const auto it = discounts.constFind(a.articleCode.trimmed());
            const double wanted = it == discounts.constEnd() ? 0.0 : *it;
            if (a.promotionDiscount == wanted) return false;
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
