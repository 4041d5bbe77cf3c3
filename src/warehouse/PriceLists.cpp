/*
 * Recomputes, copies and prints the fifty price lists held in each article record.
 * RecomputeListPrice applies three cascaded percentages and then one of eight roundings.
 * UpdatePriceList and CopyPriceList pass RewriteArticles a lambda per article, with the fields to
 * read and the price column to write; the lambda changes the price array and reports whether
 * anything changed. PriceListLines walks the article table in code or description order and
 * collects the lines that pass the filters, and ComposePriceListPages lays them out into pages
 * under a repeated heading block. The public functions that take a list number return -1 for a
 * number outside 1 to 50.
 */
#include "warehouse/PriceLists.h"

#include "warehouse/ArticleList.h"
#include "warehouse/ArticleLookup.h"
#include "warehouse/StockPosting.h"
#include "warehouse/WarehouseArchives.h"

#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/print/LinePages.h"

#include <cmath>
#include <cstdlib>

namespace warehouse {

namespace {

// Positions passed for error reports: 1823 for an update, 1824 for a copy.
constexpr PostingPositions kUpdateAt{.articleRead = 1823, .articleWrite = 1823};
constexpr PostingPositions kCopyAt{.articleRead = 1824, .articleWrite = 1824};
constexpr qint16 kNoSuchList = -1;

// floor goes toward minus infinity: Int(-1.5) is -2.
double Int(double x) { return std::floor(x); }

// The last digit of a whole number written without its sign.
int LastDigit(double whole) { return int(std::fmod(std::fabs(whole), 10.0)); }

// The whole text must match, with letter case ignored through toUpper; an empty filter matches
// every article.
bool SameText(const QString& filter, const QString& field) {
    return filter.isEmpty() || field.toUpper() == filter.toUpper();
}

}  // namespace

int PriceListNumberOf(const QString& text) {
    bool ok = false;
    // Surrounding blanks are trimmed: " 7 " gives 7, while "7a" gives 0.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Each percentage applies to the price so far: 100 with +10, -5, 0 gives 110, then 104.5, then
// 104.5.
double RecomputeListPrice(double p, double s1, double s2, double s3, PriceListRounding mode) {
    p = p + s1 * p / 100;
    p = p + s2 * p / 100;
    p = p + s3 * p / 100;
    switch (mode) {
    case PriceListRounding::None: return p;
    case PriceListRounding::Cent: return Int(p * 100 + 0.5) / 100;
    // Works in whole cents and looks at their last digit: 1.234 gives m 123 and digit 3, so 1.25;
    // 1.289 gives m 128 and digit 8, so (12 + 1) / 10 = 1.3.
    case PriceListRounding::FiveCents: {
        const double m = Int(p * 100);
        const double t = Int(m / 10);
        const int d = LastDigit(m);
        if (d <= 2) return t * 10 / 100;
        if (d <= 7) return (t * 10 + 5) / 100;
        return (t + 1) / 10;
    }
    case PriceListRounding::TenCents: return Int(p * 10 + 0.5) / 10;
    case PriceListRounding::HalfUnit: {
        const double i = Int(p);
        // The fraction in hundredths: 7.3 gives about 30, so 7.5; 7.8 gives 8.
        const double f = (p - i) * 100;
        if (f <= 25) return i;
        if (f <= 75) return i + 0.5;
        return i + 1;
    }
    case PriceListRounding::Unit: return Int(p + 0.5);
    case PriceListRounding::FiveUnits: {
        // The fraction is dropped before the last digit is tested: 123.9 gives 125, 128 gives 130,
        // 121 gives 120.
        const double i = Int(p);
        const double k = Int(i / 10);
        const int d = LastDigit(i);
        if (d <= 2) return k * 10;
        if (d <= 7) return k * 10 + 5;
        return (k + 1) * 10;
    }
    // 124.9 gives Int(12.99) × 10 = 120, and 125 gives 130.
    case PriceListRounding::TenUnits: return Int(p / 10 + 0.5) * 10;
    }
    return p;
}

double PercentageOf(const QString& text) { return PercentageValue(text); }

bool PriceListFilter::passes(const ArticleRecord& a) const {
    return SameText(category, a.category) && SameText(freeField1, a.freeField1) &&
           SameText(freeField2, a.freeField2);
}

qint16 UpdatePriceList(int list, const PriceListFilter& filter, const ListPriceChange& change) {
    if (!IsPriceListNumber(list)) return kNoSuchList;
    const auto n = std::size_t(list);
    using A = ArticleRecord;
    // Reads the filter fields and the prices but writes back only the price column; the lambda's
    // result tells RewriteArticles whether this article changed.
    return RewriteArticles(
        vmx::FieldSet<A>(&A::category, &A::freeField1, &A::freeField2, &A::priceList), vmx::FieldSet<A>(&A::priceList),
        [&](A& a) {
            if (!filter.passes(a)) return false;
            const double old = a.priceList[n];
            a.priceList[n] = change.apply(old);
            return a.priceList[n] != old;
        },
        kUpdateAt);
}

// With from equal to to, each entry keeps its value and the lambda returns false for every
// article.
qint16 CopyPriceList(int from, int to, bool swap) {
    if (!IsPriceListNumber(from) || !IsPriceListNumber(to)) return kNoSuchList;
    const auto n = std::size_t(from), m = std::size_t(to);
    const vmx::FieldSet<ArticleRecord> prices(&ArticleRecord::priceList);
    return RewriteArticles(
        prices, prices,
        [&](ArticleRecord& a) {
            const double oldTo = a.priceList[m], oldFrom = a.priceList[n];
            a.priceList[m] = oldFrom;
            if (swap) a.priceList[n] = oldTo;
            return a.priceList[m] != oldTo || a.priceList[n] != oldFrom;
        },
        kCopyAt);
}

std::vector<PriceListLine> PriceListLines(const PriceListSelection& s, qint16* status) {
    std::vector<PriceListLine> out;
    if (!IsPriceListNumber(s.list)) {
        if (status) *status = kNoSuchList;
        return out;
    }
    const auto n = std::size_t(s.list);
    Table<ArticleRecord> ma("ma");
    qint16 st = ma.open(kArticlesOpenPosition);
    if (st == vmx::Ok) {
        const vmx::FieldSet<ArticleRecord> read(&ArticleRecord::articleCode, &ArticleRecord::description,
                                                &ArticleRecord::category, &ArticleRecord::alternativeDescription,
                                                &ArticleRecord::freeField1, &ArticleRecord::freeField2,
                                                &ArticleRecord::priceList);
        // Key 1 walks in code order.
        const int keyField = s.byDescription ? kDescriptionIndex : 1;
        ArticleRecord a;
        for (st = ma.first(a, read, nullptr, keyField); st == vmx::Ok; st = ma.next(a, read, nullptr, keyField)) {
            // The excluded category is compared exactly, letter case included, unlike the filters.
            if (!s.filter.passes(a) || a.category == ExcludedCategory()) continue;
            double p = a.priceList[n];
            // When a recomputation is given, positiveOnly is not applied.
            if (s.recompute) p = s.recompute->apply(p);
            else if (s.positiveOnly && !(p > 0)) continue;
            out.push_back({a.articleCode, s.alternative ? a.alternativeDescription : a.description, p});
        }
        // NotFound from first or next is the normal end of the walk and becomes Ok; any other
        // status is reported with the open position.
        if (st == vmx::NotFound) st = vmx::Ok;
        else ma.report(st, OpRead, kArticlesOpenPosition);
    }
    if (status) *status = st;
    return out;
}

QString PriceListRule() { return print::MacronRule(65); }

QString PriceListHeading(const QString& today, const QString& listText, const PriceListFilter& filter) {
    return QStringLiteral("Data: ") + today + QString(8, QLatin1Char(' ')) + QStringLiteral("LISTINO PREZZI:") +
           listText + QStringLiteral("  ") + filter.category + QLatin1Char(' ') + filter.freeField1 +
           QLatin1Char(' ') + filter.freeField2;
}

QString CalculatedPriceListHeading(const QString& today, const QString& heading) {
    // 15 − L / 2 with a half going to the even count: nearbyint rounds so in
    // the default rounding mode.
    const double b = std::nearbyint(15.0 - double(heading.size()) / 2.0);
    const int blanks = b > 0 ? int(b) : 0;
    return QStringLiteral("Data: ") + today + QString(7 + blanks, QLatin1Char(' ')) + heading;
}

namespace {

QString PriceListMask(int priceDecimals) { return PriceMask(priceDecimals, QStringLiteral("###,###,##0")); }

// The detail line by the price's mask (none: the price columns blank).
QString DetailByMask(const PriceListLine& line, const QString& mask) {
    // The formatted price is cut to 14 characters. An empty mask still pads the price column, so
    // each line is 59 columns wide.
    const QString price = mask.isEmpty() ? QString() : FormatNumber(line.price, mask).left(14);
    return line.code.leftJustified(14) + line.description.leftJustified(31) + price.rightJustified(14);
}

}  // namespace

QString PriceListDetail(const PriceListLine& line, int priceDecimals) {
    return DetailByMask(line, PriceListMask(priceDecimals));
}

accounts::ReportPages ComposePriceListPages(const std::vector<PriceListLine>& lines, const QString& heading2,
                                            int priceDecimals, const accounts::ReportContext& ctx) {
    const QString rule = PriceListRule();
    // These five lines head every page that LinePages starts.
    const QStringList heading{rule, heading2, ctx.companyName, rule,
                              QStringLiteral("Codice        Descrizione                            Prezzo")};
    const QString mask = PriceListMask(priceDecimals);
    print::LinePages pages(heading, rule, ctx.linesPerPage);
    for (const PriceListLine& l : lines) pages.line(DetailByMask(l, mask));
    pages.closing({rule});
    return pages.pages();
}

}  // namespace warehouse
