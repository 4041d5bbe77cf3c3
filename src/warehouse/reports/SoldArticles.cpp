/*
 * Collects what was sold in a period, article by article, and composes the printed pages from
 * those sums. CollectSoldArticles walks the period's movements into a per-article map of net
 * quantity and value. BuildSoldArticles then rewrites each article's two work totals to match that
 * map, reads the article archive in order and feeds each article to SoldArticlesComposer, which
 * prints a line and keeps the running totals. ComposeSoldArticles does the same composition over
 * articles the caller supplies and writes nothing.
 */
#include "warehouse/reports/SoldArticles.h"

#include "shared/Numbers.h"
#include "shared/Table.h"
#include "warehouse/StockPosting.h"
#include "warehouse/reports/MovementListing.h"

namespace wreports {

using print::LeftIn;
using print::LinePages;
using print::MacronRule;
using print::RightIn;

namespace {

// The same position opens the date walk and the article table read.
constexpr int kSoldPosition = 1730;
const warehouse::PostingPositions kAt{1731, 1732, 1733, 1734};

QString Total(double v) { return RightIn(FormatNumber(v, QStringLiteral("##,###,###0.00")), 15); }

}  // namespace

// Sales add and customer returns ("rc") subtract: 10 sold for 100 and 3 returned for 30 leave 7
// and 70. An article with only returns gets negative sums.
SoldTotals CollectSoldArticles(const SoldArticlesOptions& o, qint16* status) {
    SoldTotals totals;
    const qint16 st = WalkMovementsOfPeriod(o.fromKey, o.toKey, kSoldPosition, [&](const StockMovementRecord& m, bool) {
        const bool sale = m.movementType == QLatin1String("sc");
        if (!sale && m.movementType != QLatin1String("rc")) return;
        // Any movement the walk yields with a date before the period is skipped.
        if (m.movementDate < o.fromKey) return;
        if (o.byCustomer && m.partyCode != o.customerCode) return;
        // A new code starts at 0 and 0.
        auto& [q, v] = totals[m.articleCode];
        if (sale) {
            q += m.quantity;
            v += m.value;
        } else {
            q -= m.quantity;
            v -= m.value;
        }
    });
    if (status) *status = st;
    return totals;
}

namespace {

class SoldArticlesComposer {
public:
    SoldArticlesComposer(const SoldArticlesOptions& o, const SoldTotals& totals, const ReportContext& ctx)
        : totals_(totals),
          pages_({MacronRule(90),
                  QStringLiteral("Data: ") + ctx.today + QStringLiteral("   ") +
                      (o.byCustomer ? QStringLiteral("VENDUTO CLIENTE: ") + LeftIn(o.customerName, 30)
                                    : QStringLiteral("VENDUTO ARTICOLI MAGAZZINO ") + QString(20, QLatin1Char(' '))) +
                      QStringLiteral("  Dalla data: ") + o.fromText,
                  LeftIn(ctx.companyName, 40) + QString(28, QLatin1Char(' ')) + QStringLiteral(" Alla data: ") +
                      o.toText,
                  MacronRule(90),
                  QStringLiteral("Codice        Descrizione                         Quantità        Valore")},
                 MacronRule(90), ctx.linesPerPage) {}

    // An article is left out when it has no sums, when its category is kOutOfReports, or when both
    // sums are 0; negative sums still print.
    void add(const ArticleRecord& a) {
        const auto it = totals_.find(a.articleCode);
        if (it == totals_.end() || a.category == kOutOfReports) return;
        const auto [q, v] = it->second;
        if (q == 0 && v == 0) return;
        pages_.line(LeftIn(a.articleCode, 14) + LeftIn(a.description, 30) + RightIn(ReportNumber(q), 14) +
                    RightIn(ReportNumber(v), 14));
        // The running totals take only printed lines, so the closing totals match the lines above
        // them.
        quantity_ += q;
        value_ += v;
    }
    Pages finish() {
        pages_.closing({MacronRule(90), QStringLiteral("Totale quantità:") + Total(quantity_),
                        QStringLiteral("Totale valore:  ") + Total(value_), MacronRule(90)});
        return pages_.pages();
    }

private:
    const SoldTotals& totals_;
    LinePages pages_;
    double quantity_ = 0, value_ = 0;
};

}  // namespace

Pages ComposeSoldArticles(const SoldArticlesOptions& o, const SoldTotals& totals,
                          const std::vector<ArticleRecord>& articlesInCodeOrder, const ReportContext& ctx) {
    SoldArticlesComposer c(o, totals, ctx);
    for (const ArticleRecord& a : articlesInCodeOrder) c.add(a);
    return c.finish();
}

Pages BuildSoldArticles(const SoldArticlesOptions& o, const ReportContext& ctx, qint16* status) {
    qint16 st = vmx::Ok;
    const SoldTotals totals = CollectSoldArticles(o, &st);
    // The rewrite runs only after a full collection; if the walk failed, the pages still come from
    // whatever was collected, and status keeps that failure.
    if (st == vmx::Ok) {
        // The work totals are left at this run's sums, under the lock of the
        // whole article archive, in one operation; an article whose totals
        // already are the sums is not written.
        const vmx::FieldSet<ArticleRecord> workTotals(&ArticleRecord::reportQuantity, &ArticleRecord::reportValue);
        st = warehouse::RewriteArticles(
            workTotals, workTotals,
            [&](ArticleRecord& a) {
                const auto it = totals.find(a.articleCode);
                // An article missing from the sums is set to 0 and 0.
                const double q = it == totals.end() ? 0.0 : it->second.first;
                const double v = it == totals.end() ? 0.0 : it->second.second;
                // Returning false leaves an unchanged article unwritten.
                if (a.reportQuantity == q && a.reportValue == v) return false;
                a.reportQuantity = q;
                a.reportValue = v;
                return true;
            },
            kAt);
    }
    SoldArticlesComposer c(o, totals, ctx);
    Table<ArticleRecord> ma("ma");
    // If the table will not open, the pages hold only the heading and zero totals.
    if (ma.open(kSoldPosition) == vmx::Ok) {
        // Only fields 1, 4 and 5 are read, the ones add uses.
        const auto fields = vmx::FieldSet<ArticleRecord>::numbered({1, 4, 5});
        ArticleRecord a;
        for (qint16 r = ma.first(a, fields); r == vmx::Ok; r = ma.next(a, fields)) c.add(a);
    }
    // status is the rewrite's result when the walk succeeded and the walk's otherwise; a failed
    // table open is not reported.
    if (status) *status = st;
    return c.finish();
}

}  // namespace wreports
