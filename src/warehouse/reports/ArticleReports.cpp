/*
 * Composes the warehouse article reports as pages of fixed-width text lines: the inventory, the
 * stock at a date and the articles below their minimum. Each report has a composer that takes one
 * article at a time and is closed by finish(), which adds a rule and a totals line and returns the
 * Pages. The Compose functions feed a composer from a vector already in code order, and the Build
 * functions feed it through WalkArticles over the "ma" archive. The stock at a date first sums the
 * counted "mm" movements per article code in a single pass, then joins those sums to the articles
 * it walks.
 */
#include "warehouse/reports/ArticleReports.h"

#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/Table.h"

#include <QHash>

#include <bit>

namespace wreports {

using print::LeftIn;
using print::LinePages;
using print::MacronRule;
using print::RightIn;

namespace {

// Where a failed open or read of these reports is reported from.
constexpr int kInventoryPosition = 1701;
constexpr int kStockAtDatePosition = 1704;
constexpr int kMovementsPosition = 1705;
constexpr int kBelowMinimumPosition = 1706;

// An empty filter text matches every field. Otherwise the comparison ignores case, so "abc"
// matches "ABC".
bool SameText(const QString& filter, const QString& field) {
    return filter.isEmpty() || filter.toUpper() == field.toUpper();
}

// Five heading lines: the rule, the title, the company name, the rule again, and the column
// headings.
QStringList HeadingBlock(const QString& rule, const QString& title, const ReportContext& ctx, const QString& columns) {
    return {rule, title, ctx.companyName, rule, columns};
}

}  // namespace

qint16 WalkArticles(const vmx::FieldSet<ArticleRecord>& only, int position,
                    const std::function<void(const ArticleRecord&)>& take) {
    Table<ArticleRecord> ma("ma");
    // When the open fails, its status is answered at once and `take` is never called. Once the
    // open succeeds, the answer is Ok.
    if (const qint16 st = ma.open(position); st != vmx::Ok) return st;
    // A single record is reused for every step, so `take` must copy anything it keeps.
    ArticleRecord a;
    // Scalar fields come in one pass from their columns, a record each
    // without a step's own query and decoding; a price list needs the steps.
    if (vmx::ScalarsOnly(only)) {
        ma.walkColumns(only, [&](const vmx::ColumnRow& row) {
            vmx::ColumnsInto(a, only, row);
            take(a);
            return true;
        });
    } else {
        // The loop stops at the first status other than Ok.
        for (qint16 st = ma.first(a, only); st == vmx::Ok; st = ma.next(a, only)) take(a);
    }
    ma.close(position);
    return vmx::Ok;
}

bool ArticleFilter::matches(const ArticleRecord& a) const {
    return SameText(category, a.category) && SameText(freeField1, a.freeField1) && SameText(freeField2, a.freeField2);
}

QString ReportNumber(double value) { return FormatNumber(value, QStringLiteral("###,###,##0.00")); }

// ---- the inventory ----

double InventoryValue(const ArticleRecord& a, InventoryValuation v, double* unit) {
    const double q = a.stockQuantity;
    if (unit) *unit = 0;
    switch (v) {
    case InventoryValuation::LastPurchasePrice:
        return q * (a.lastPurchasePrice < 0 ? 0.0 : a.lastPurchasePrice);
    case InventoryValuation::AveragePurchasePrice:
        return a.loadedQuantity == 0 ? 0.0 : a.loadedValue / a.loadedQuantity * q;
    case InventoryValuation::AverageSalePrice:
        return a.unloadedQuantity == 0 ? 0.0 : a.unloadedValue / a.unloadedQuantity * q;
    case InventoryValuation::WeightedAverageCost: {
        const double quantity = a.initialQuantity + a.loadedQuantity;
        const double u = quantity == 0 ? 0.0 : (a.initialValue + a.loadedValue) / quantity;
        if (unit) *unit = u;
        return q * u;
    }
    }
    return 0;
}

namespace {

class InventoryComposer {
public:
    InventoryComposer(const InventoryOptions& o, const ReportContext& ctx)
        : o_(o), weighted_(o.valuation == InventoryValuation::WeightedAverageCost),
          pages_(HeadingBlock(MacronRule(95), title(o, ctx), ctx, columns(o)), MacronRule(95), ctx.linesPerPage) {}

    void add(const ArticleRecord& a) {
        // Articles whose category is kOutOfReports never appear, whatever the filter. With
        // onlyInStock set, a stock of zero or less is left out.
        if (!o_.filter.matches(a) || a.category == kOutOfReports) return;
        if (o_.onlyInStock && !(a.stockQuantity > 0)) return;
        double unit = 0;
        const double value = InventoryValue(a, o_.valuation, &unit);
        quantity_ += a.stockQuantity;
        value_ += value;
        // The line before is counted and tested only now that another
        // follows: the last line of the walk goes without the page test.
        if (!pending_.isNull()) pages_.line(pending_);
        // Column widths are 14+30+14+14+14 for the weighted average and 14+31+15+17 for the
        // others. The totals line in finish() pads 44 or 45 spaces to match the code and
        // description columns.
        if (weighted_)
            pending_ = LeftIn(a.articleCode, 14) + LeftIn(a.description, 30) + RightIn(ReportNumber(a.stockQuantity), 14) +
                       RightIn(ReportNumber(unit), 14) + RightIn(ReportNumber(value), 14);
        else
            pending_ = LeftIn(a.articleCode, 14) + LeftIn(a.description, 31) + RightIn(ReportNumber(a.stockQuantity), 15) +
                       RightIn(ReportNumber(value), 17);
    }

    Pages finish() {
        if (!pending_.isNull()) pages_.lineUncounted(pending_);
        // In the weighted layout, 14 blank characters stand where the unit value would go, since
        // unit values have no total.
        const QString totals = weighted_ ? QString(44, QLatin1Char(' ')) + RightIn(ReportNumber(quantity_), 14) +
                                               QString(14, QLatin1Char(' ')) + RightIn(ReportNumber(value_), 14)
                                         : QString(45, QLatin1Char(' ')) + RightIn(ReportNumber(quantity_), 15) +
                                               RightIn(ReportNumber(value_), 17);
        pages_.closing({MacronRule(95), totals});
        return pages_.pages();
    }

private:
    static QString title(const InventoryOptions& o, const ReportContext& ctx) {
        return QStringLiteral("Data: ") + ctx.today + QString(8, QLatin1Char(' ')) +
               (o.valuation == InventoryValuation::WeightedAverageCost
                    ? QStringLiteral("INVENTARIO DI MAGAZZINO (al costo medio ponderato)")
                    : QStringLiteral("INVENTARIO DI MAGAZZINO "));
    }
    static QString columns(const InventoryOptions& o) {
        switch (o.valuation) {
        case InventoryValuation::LastPurchasePrice:
            return QStringLiteral("Codice        Descrizione                          Esistenza           Valore (ult. prezzo acq.)");
        case InventoryValuation::AveragePurchasePrice:
            return QStringLiteral("Codice        Descrizione                          Esistenza           Valore (prezzo medio acq.)");
        case InventoryValuation::AverageSalePrice:
            return QStringLiteral("Codice        Descrizione                          Esistenza           Valore (prezzo medio vend.)");
        case InventoryValuation::WeightedAverageCost:
            break;
        }
        return QStringLiteral("Codice        Descrizione                        Esistenza     Val.unit.        Valore");
    }

    InventoryOptions o_;
    bool weighted_;
    LinePages pages_;
    QString pending_;
    double quantity_ = 0, value_ = 0;
};

const vmx::FieldSet<ArticleRecord>& InventoryFields() {
    // The numbered fields are the only ones read by the inventory walk, so InventoryComposer::add
    // may use only those members.
    static const auto f = vmx::FieldSet<ArticleRecord>::numbered({1, 4, 5, 10, 11, 12, 13, 14, 15, 24, 36, 37, 41});
    return f;
}

}  // namespace

// Produces the same pages as BuildInventory from records that are already at hand.
Pages ComposeInventory(const std::vector<ArticleRecord>& articlesInCodeOrder, const InventoryOptions& o,
                       const ReportContext& ctx) {
    InventoryComposer c(o, ctx);
    for (const ArticleRecord& a : articlesInCodeOrder) c.add(a);
    return c.finish();
}

Pages BuildInventory(const InventoryOptions& o, const ReportContext& ctx, qint16* status) {
    InventoryComposer c(o, ctx);
    const qint16 st = WalkArticles(InventoryFields(), kInventoryPosition, [&](const ArticleRecord& a) { c.add(a); });
    // The pages are returned even when the walk failed; they then hold just the headings and zero
    // totals.
    if (status) *status = st;
    return c.finish();
}

// ---- the stock at a date ----

void CountMovementType(QByteArrayView t, double quantity, StockAtDate& s) {
    // Any other movement type is ignored. Both "sc" and "sg" count as unloaded.
    if (t == "ca") s.loaded += quantity;
    else if (t == "sc" || t == "sg") s.unloaded += quantity;
    else if (t == "rc") s.customerReturns += quantity;
    else if (t == "rf") s.supplierReturns += quantity;
}

// The numbers of a report as it formats them, each value once: the
// quantities of a warehouse repeat from article to article, and a line
// holds six of them.
class NumberTexts {
public:
    const QString& operator()(double value) {
        // try_emplace looks the value up and inserts it in one step. ReportNumber runs only for a
        // value not seen before.
        const auto [it, added] = texts_.try_emplace(std::bit_cast<quint64>(value));
        if (added) it->second = ReportNumber(value);
        return it->second;
    }

private:
    std::unordered_map<quint64, QString> texts_;  // by the value's bits: -0 apart from 0
};

namespace {

QString StockLine(const QString& code, const StockAtDate& s, double existence, NumberTexts& number) {
    // The seven columns come to 13+14+14+13+14+13+14 = 95 characters, the width of the rule and of
    // the reserve.
    QString line;
    line.reserve(95);
    line += LeftIn(code, 13);
    line += RightIn(number(s.initial), 14);
    line += RightIn(number(s.loaded), 14);
    line += RightIn(number(s.customerReturns), 13);
    line += RightIn(number(s.unloaded), 14);
    line += RightIn(number(s.supplierReturns), 13);
    line += RightIn(number(existence), 14);
    return line;
}

}  // namespace

StockAtDateReport::StockAtDateReport(const QString& dateText, const ArticleFilter& filter, const ReportContext& ctx)
    : filter_(filter),
      pages_(HeadingBlock(MacronRule(95),
                          QStringLiteral("Data: ") + ctx.today + QString(10, QLatin1Char(' ')) +
                              QStringLiteral("MAGAZZINO AL ") + dateText,
                          ctx,
                          QStringLiteral("Codice              Es.iniz.       Carico   Reso clien.      Scarico   Reso forn.     Esistenza")),
             MacronRule(95), ctx.linesPerPage),
      numbers_(std::make_shared<NumberTexts>()) {}

// Each component is totalled separately from the existence, and finish() prints those totals
// through StockLine with an empty code.
void StockAtDateReport::add(const ArticleRecord& a, const StockAtDate& s) {
    const double existence = s.existence();
    pages_.line(StockLine(a.articleCode, s, existence, *numbers_));
    existenceTotal_ += existence;
    total_.initial += s.initial;
    total_.loaded += s.loaded;
    total_.customerReturns += s.customerReturns;
    total_.unloaded += s.unloaded;
    total_.supplierReturns += s.supplierReturns;
}

Pages StockAtDateReport::finish() {
    pages_.closing({MacronRule(95), StockLine(QString(), total_, existenceTotal_, *numbers_)});
    return pages_.pages();
}

StockCounts CountStockAtDate(const QString& dateKey, qint16* status) {
    StockCounts counted;
    Table<StockMovementRecord> mm("mm");
    qint16 st = mm.open(kMovementsPosition);
    if (st == vmx::Ok) {
        static const vmx::FieldSet<StockMovementRecord> wanted(
            &StockMovementRecord::movementType, &StockMovementRecord::movementDate, &StockMovementRecord::articleCode,
            &StockMovementRecord::quantity);
        const QByteArray lastDate = dateKey.toUtf8();
        // Each article's movements come in the order they were added, the
        // order of its walk along the article index: the same sums, to the
        // last bit, read along the table's pages in one pass.
        st = mm.walkStored(wanted, [&](const vmx::ColumnRow& r) {
            // Movements that do not count at the last date are skipped before their code is read.
            if (!CountsAtDate(r.utf8(2), lastDate)) return true;
            const QByteArrayView code = r.utf8(4);
            // The lookup uses a string_view of the row's bytes, so a std::string is built only the
            // first time a code is seen.
            auto it = counted.find(std::string_view(code.data(), std::size_t(code.size())));
            if (it == counted.end()) it = counted.emplace(std::string(code.data(), std::size_t(code.size())), StockAtDate{}).first;
            // The type is taken from column 1 and the quantity from column 5 of the row.
            CountMovementType(r.utf8(1), r.real(5), it->second);
            return true;
        });
        mm.close(kMovementsPosition);
    }
    if (status) *status = st;
    return counted;
}

Pages BuildStockAtDate(const QString& dateText, const ArticleFilter& filter, const ReportContext& ctx,
                       const std::function<void(int, int)>& progress, qint16* status) {
    const QString dateKey = DateToKey(dateText);
    Table<ArticleRecord> ma("ma");
    qint16 st = ma.open(kStockAtDatePosition);
    int count = 0;
    if (st == vmx::Ok) {
        // A first walk with an empty field set only counts the articles, giving the progress
        // total; `read` then rises from 1 to `count` in the second walk.
        ma.walkColumns(vmx::FieldSet<ArticleRecord>::numbered({}), [&](const vmx::ColumnRow&) {
            ++count;
            return true;
        });
        ma.close();
    }
    // When the open failed, the total is still reported, with a count of 0.
    if (progress) progress(count + 2, 0);
    StockAtDateReport report(dateText, filter, ctx);
    if (st == vmx::Ok) {
        // The movements are read once for the run and counted per article.
        const StockCounts counted = CountStockAtDate(dateKey);
        const auto articleFields = vmx::FieldSet<ArticleRecord>::numbered({1, 5, 10, 36, 37});
        int read = 0;
        st = WalkArticles(articleFields, kStockAtDatePosition, [&](const ArticleRecord& a) {
            if (progress) progress(count + 2, ++read);
            if (!report.passes(a)) return;
            const auto it = counted.find(a.articleCode.toStdString());
            // An article without counted movements starts from zeros. The initial quantity always
            // comes from the article record, not from the sums.
            StockAtDate s = it == counted.end() ? StockAtDate{} : it->second;
            s.initial = a.initialQuantity;
            report.add(a, s);
        });
    }
    // When either archive fails, the report still closes with its totals line over whatever was
    // added.
    if (status) *status = st;
    return report.finish();
}

// ---- the articles below their minimum stock ----

double MissingToMinimum(const ArticleRecord& a) {
    // A minimum of 0 means nothing is ever missing. Example: with minimum 10, an available 3 is
    // missing 7, and an available 12 is missing 0.
    if (a.minimumStock == 0) return 0;
    const double d = a.availableQuantity - a.minimumStock;
    return d < 0 ? -d : 0;
}

namespace {

class BelowMinimumComposer {
public:
    BelowMinimumComposer(const ArticleFilter& f, const ReportContext& ctx)
        : filter_(f),
          pages_(HeadingBlock(MacronRule(65),
                              QStringLiteral("Data: ") + ctx.today + QString(8, QLatin1Char(' ')) +
                                  QStringLiteral("ARTICOLI FUORI SCORTA  Magazzino: "),
                              ctx, QStringLiteral("Codice        Descrizione                          Quantità")),
                 MacronRule(65), ctx.linesPerPage) {}
    void add(const ArticleRecord& a) {
        if (!filter_.matches(a)) return;
        const double missing = MissingToMinimum(a);
        // Only articles that lack something are listed and added to the total.
        if (missing == 0) return;
        pages_.line(LeftIn(a.articleCode, 14) + LeftIn(a.description, 31) + RightIn(ReportNumber(missing), 14));
        total_ += missing;
    }
    Pages finish() {
        pages_.closing({MacronRule(65), QStringLiteral("Totale: ") + ReportNumber(total_)});
        return pages_.pages();
    }

private:
    ArticleFilter filter_;
    LinePages pages_;
    double total_ = 0;
};

}  // namespace

Pages ComposeBelowMinimum(const std::vector<ArticleRecord>& articlesInCodeOrder, const ArticleFilter& filter,
                          const ReportContext& ctx) {
    BelowMinimumComposer c(filter, ctx);
    for (const ArticleRecord& a : articlesInCodeOrder) c.add(a);
    return c.finish();
}

Pages BuildBelowMinimum(const ArticleFilter& filter, const ReportContext& ctx, qint16* status) {
    BelowMinimumComposer c(filter, ctx);
    // Only the numbered fields are read, so add() and MissingToMinimum must use only those
    // members.
    const auto fields = vmx::FieldSet<ArticleRecord>::numbered({1, 4, 5, 18, 23, 36, 37});
    const qint16 st = WalkArticles(fields, kBelowMinimumPosition, [&](const ArticleRecord& a) { c.add(a); });
    if (status) *status = st;
    return c.finish();
}

}  // namespace wreports
