#pragma once
// The warehouse reports that walk the articles in code order: the inventory
// under four valuations, the stock at the end of a day, and the articles
// below their minimum stock.  Each is composed as pages of fixed-width lines
// (records in, pages out) and printed as composed.

#include "accounts/AccountReports.h"
#include "shared/archive/FieldSet.h"
#include "shared/print/LinePages.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/StockMovementRecord.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wreports {

using print::Pages;

// What every report heading shows, and the page length.
using accounts::CurrentReportContext;
using accounts::ReportContext;

// The three filters of the article reports: each empty, or equal to the
// article's field as a whole text, letter case ignored, blanks as typed.
struct ArticleFilter {
    QString category, freeField1, freeField2;
    bool matches(const ArticleRecord& a) const;
};

// The category that keeps an article out of the inventory.
inline const QString kOutOfReports = QStringLiteral("**********");

// The numbers of the reports: "###,###,##0.00".
QString ReportNumber(double value);

// Walks the articles in code order with the fields of `only`, to the first
// status other than 0; answers a failed open's status (reported from
// `position`), else 0.
qint16 WalkArticles(const vmx::FieldSet<ArticleRecord>& only, int position,
                    const std::function<void(const ArticleRecord&)>& take);

// ---- rows for the spreadsheet ----

// One cell of a report poured into the spreadsheet: a text, a number, or
// nothing written.
struct SheetValue {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    static SheetValue Text(QString t) { return {Kind::Text, std::move(t), 0}; }
    static SheetValue Number(double n) { return {Kind::Number, QString(), n}; }
    bool operator==(const SheetValue&) const = default;
};
using SheetRow = std::vector<SheetValue>;
using SheetRowSink = std::function<void(const SheetRow&)>;

// ---- the inventory ----

enum class InventoryValuation { LastPurchasePrice, AveragePurchasePrice, AverageSalePrice, WeightedAverageCost };

struct InventoryOptions {
    ArticleFilter filter;
    InventoryValuation valuation = InventoryValuation::LastPurchasePrice;
    bool onlyInStock = true;  // "Solo con esistenza > 0"
};

// The value of the article's stock on hand, unrounded; `unit` gets the unit
// value of the weighted average cost.
double InventoryValue(const ArticleRecord& a, InventoryValuation v, double* unit = nullptr);
Pages ComposeInventory(const std::vector<ArticleRecord>& articlesInCodeOrder, const InventoryOptions& o,
                       const ReportContext& ctx);
// The same over the article archive; `status` gets a failed open's.
Pages BuildInventory(const InventoryOptions& o, const ReportContext& ctx, qint16* status = nullptr);

// ---- the stock at a date ----

struct StockAtDate {
    double initial = 0, loaded = 0, customerReturns = 0, unloaded = 0, supplierReturns = 0;
    double existence() const { return initial + loaded + customerReturns - unloaded - supplierReturns; }
};
// Whether a movement dated `date` counts in the stock at `lastDate` (both
// "yyyymmdd"): the day itself counted.
inline bool CountsAtDate(QByteArrayView date, QByteArrayView lastDate) { return date <= lastDate; }
// Adds a movement's quantity to the column of its type; other types count
// nowhere.
void CountMovementType(QByteArrayView type, double quantity, StockAtDate& s);

class NumberTexts;
class StockAtDateReport {
public:
    // `dateText` is the field's "dd/mm/yyyy", shown in the title.
    StockAtDateReport(const QString& dateText, const ArticleFilter& filter, const ReportContext& ctx);
    bool passes(const ArticleRecord& a) const { return filter_.matches(a); }
    void add(const ArticleRecord& a, const StockAtDate& s);
    Pages finish();

private:
    ArticleFilter filter_;
    print::LinePages pages_;
    StockAtDate total_;
    double existenceTotal_ = 0;
    std::shared_ptr<NumberTexts> numbers_;
};
// The sums per article code, as UTF-8 texts, found by a code's bytes
// where the walk reads them.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
};
using StockCounts = std::unordered_map<std::string, StockAtDate, TextHash, std::equal_to<>>;
// The movements dated up to `dateKey` counted per article code (as the
// movements hold it), in one pass over the movements in the order they were
// added: each article's sums are those of a walk of its own movements along
// the article index, added in the same order.  `status` gets a failed open's
// or walk's.
StockCounts CountStockAtDate(const QString& dateKey, qint16* status = nullptr);

// The whole run over the archives: the articles in code order, each with its
// movements up to the day (counted in one pass); `progress` is told the article
// count first (as its maximum) and then once per article read.
Pages BuildStockAtDate(const QString& dateText, const ArticleFilter& filter, const ReportContext& ctx,
                       const std::function<void(int maximum, int value)>& progress = {}, qint16* status = nullptr);

// ---- the articles below their minimum stock ----

// What is missing to the minimum stock, or 0 when nothing is (a minimum of 0
// never misses anything).
double MissingToMinimum(const ArticleRecord& a);
Pages ComposeBelowMinimum(const std::vector<ArticleRecord>& articlesInCodeOrder, const ArticleFilter& filter,
                          const ReportContext& ctx);
Pages BuildBelowMinimum(const ArticleFilter& filter, const ReportContext& ctx, qint16* status = nullptr);

}  // namespace wreports
