/*
 * Builds the listing of the articles whose columns the operator ticks, from one table of 29 column
 * descriptions. Ticked picks the ticked columns in table order, and the printed listing, the sheet
 * headers and the sheet rows all work from that list. The printed path feeds each passing article
 * to ParametricComposer: add formats one line and keeps running sums, and finish appends the rule
 * and the totals line. Both archive walks go through WalkListed, which asks only for the fields
 * the ticked columns and the filters read. ParametricArticlePasses is the one test of which
 * articles appear.
 */
#include "warehouse/reports/ParametricListing.h"

#include "shared/Numbers.h"
#include "warehouse/ArticleList.h"

namespace wreports {

using print::LeftIn;
using print::LinePages;
using print::MacronRule;
using print::RightIn;

namespace {

constexpr int kParametricPosition = 1707;
constexpr int kNarrowestRule = 70;
constexpr const char* kQuantityMask = "###,###,##0.00";
constexpr const char* kUnitPriceMask = "####,##0.00";

// Divides value by quantity, giving 0 when nothing was loaded instead of dividing by zero; for
// example a loaded value of 150 over 12 units gives 12.5.
double AveragePurchasePrice(const ArticleRecord& a) {
    return a.loadedQuantity == 0 ? 0.0 : a.loadedValue / a.loadedQuantity;
}
double AverageSalePrice(const ArticleRecord& a) {
    return a.unloadedQuantity == 0 ? 0.0 : a.unloadedValue / a.unloadedQuantity;
}

using A = ArticleRecord;

// A text column has no mask and is never summed; only its text member is set, so ParametricCell
// takes its first branch.
ParametricColumn Text(int box, const char* caption, const char* heading, const char* header, int width,
                                QString A::*field) {
    return {box, caption, heading, header, width, nullptr, false, field, nullptr, nullptr, 0};
}
// Every summed column is 14 characters wide, uses the quantity mask and reads a stored double, so
// its cell is always a number that finish can total.
ParametricColumn Summed(int box, const char* caption, const char* heading, const char* header,
                                  double A::*field) {
    return {box, caption, heading, header, 14, kQuantityMask, true, nullptr, field, nullptr, 0};
}
// Either `field` (the last purchase price) or `computed` (the two averages) is given, never both.
// Prices are 11 wide and are not totalled.
ParametricColumn Price(int box, const char* caption, const char* heading, const char* header,
                                 double A::*field, double (*computed)(const A&)) {
    return {box, caption, heading, header, 11, kUnitPriceMask, false, nullptr, field, computed, 0};
}
// A price-list column has no field and no mask: its value comes from the list that choice 1 or 2
// names, and its mask from the price decimals at composition.
ParametricColumn List(int box, int choice) {
    return {box, "Listino", "    Listino", "Listino", 14, nullptr, false, nullptr, nullptr, nullptr, choice};
}

// The printed heading of a text column is its word padded to the width; a
// number column's is its own text, right-aligned over the figures.  The
// sheet's headers are texts of their own.
const std::array<ParametricColumn, 29> kColumns = {{
    Text(1, "Codice", "Codice        ", "Codice", 14, &A::articleCode),
    Text(2, "Codice barre", "Codice barre  ", "Codice barre", 14, &A::barcode),
    Text(3, "Codice forn.", "Codice forn.  ", "Codice forn.", 14, &A::supplierArticleCode),
    Text(4, "Descrizione", "Descrizione                    ", "Descrizione", 31, &A::description),
    Text(5, "Descr. altern.", "Descrizione alternativa 1      ", "Descrizione alternativa 1", 31,
         &A::alternativeDescription),
    Text(7, "Categoria", "Categoria  ", "Categoria", 11, &A::category),
    Text(8, "Campo libero 1", "Libero 1   ", "Libero 1", 11, &A::freeField1),
    Text(9, "Campo libero 2", "Libero 2   ", "Libero 2", 11, &A::freeField2),
    Text(10, "Unità misura", "UM ", "UM", 3, &A::unitOfMeasure),
    Text(11, "Codice iva", "CI ", "CI", 3, &A::vatCode),
    Summed(13, "Esist.iniziale", "   Esist.iniz.", "Esist .iniz.", &A::initialQuantity),
    Summed(14, "Carico", "        Carico", "Carico", &A::loadedQuantity),
    Summed(15, "Valore carico", "   Val. carico", "Val. carico", &A::loadedValue),
    Summed(16, "Reso clienti", "  Reso clienti", "Reso clienti", &A::customerReturnQuantity),
    Summed(17, "Val. reso clienti", " Val.reso cli.", "Val.reso cli.", &A::customerReturnValue),
    Summed(18, "Scarico", "       Scarico", "Scarico", &A::unloadedQuantity),
    Summed(19, "Valore scarico", "  Val. scarico", "Val. scarico", &A::unloadedValue),
    Summed(20, "Reso fornitore", "    Reso forn.", "Reso forn.", &A::supplierReturnQuantity),
    Summed(21, "Val. reso forn.", " Val.reso for.", "Val.reso for.", &A::supplierReturnValue),
    Summed(22, "Esistenza", "     Esistenza", "Esistenza", &A::stockQuantity),
    Summed(23, "Impegnato", "     Impegnato", "Impegnato", &A::committedQuantity),
    Summed(24, "Ordinato", "      Ordinato", "Ordinato", &A::orderedQuantity),
    Summed(25, "Disponibilità", " Disponibilità", "Disponibilità", &A::availableQuantity),
    Price(31, "Ultimo prezzo acq.", "   Ult.p.a.", "Ult.p.a.", &A::lastPurchasePrice, nullptr),
    Price(26, "Presso medio acq.", "  Prez.m.a.", "Prez.m.a.", nullptr, AveragePurchasePrice),
    Price(27, "Prezzo medio vend.", "  Prez.m.v.", "Prez.m.v.", nullptr, AverageSalePrice),
    Summed(28, "Scorta", "        Scorta", "Scorta", &A::minimumStock),
    List(29, 1),
    List(30, 2),
}};

// Follows the table's order, not the order of the box numbers. For example, boxes {1, 26, 31} give
// Codice, then Ult.p.a. (31), then Prez.m.a. (26). A box the table lacks, such as 6 or 12, selects
// nothing.
std::vector<const ParametricColumn*> Ticked(const ParametricOptions& o) {
    std::vector<const ParametricColumn*> ticked;
    for (const ParametricColumn& c : kColumns)
        if (o.boxes.count(c.box)) ticked.push_back(&c);
    return ticked;
}

// Any priceChoice other than 1 reads the second choice; callers reach this only for price-list
// columns.
const QString& Choice(const ParametricColumn& c, const ParametricOptions& o) {
    return c.priceChoice == 1 ? o.priceChoice1 : o.priceChoice2;
}

// What a listed article's walk reads: the fields of the ticked columns and
// those the filters test, nothing more (each text read is a conversion, and
// the fifty prices a parse).
qint16 WalkListed(const ParametricOptions& o, const std::function<void(const ArticleRecord&)>& take) {
    using vmx::FieldNumber;
    // These four fields are read whatever is ticked, because the filtering in
    // ParametricArticlePasses needs them.
    std::vector<int> read = {FieldNumber(&A::category), FieldNumber(&A::freeField1), FieldNumber(&A::freeField2),
                             FieldNumber(&A::stockQuantity)};
    // The average prices need both quantities and both values of load and unload. A price-list
    // column needs the whole price list.
    for (const ParametricColumn* c : Ticked(o)) {
        if (c->text) read.push_back(FieldNumber(c->text));
        else if (c->number) read.push_back(FieldNumber(c->number));
        else if (c->computed)
            read.insert(read.end(), {FieldNumber(&A::loadedQuantity), FieldNumber(&A::loadedValue),
                                     FieldNumber(&A::unloadedQuantity), FieldNumber(&A::unloadedValue)});
        else read.push_back(FieldNumber(&A::priceList));
    }
    // The filter runs inside the walk, so `take` sees only listed articles. The walk's status is
    // passed back to the caller.
    return WalkArticles(vmx::FieldSet<ArticleRecord>::numbered(read), kParametricPosition, [&](const ArticleRecord& a) {
        if (ParametricArticlePasses(a, o)) take(a);
    });
}

class ParametricComposer {
public:
    // The rule is max(columnWidthTotal, 70) macrons: a total of 45 still gives 70, while 120 gives
    // 120. heading() runs inside this initialiser list, so o_ and columns_ must stay declared
    // before pages_.
    ParametricComposer(const ParametricOptions& o, int columnWidthTotal, const ReportContext& ctx)
        : o_(o), columns_(Ticked(o)), rule_(MacronRule(std::max(columnWidthTotal, kNarrowestRule))),
          priceMask_(warehouse::PriceMask(o.priceDecimals, QStringLiteral("###,###,##0"))),
          pages_({rule_, QStringLiteral("Data: ") + ctx.today + QString(8, QLatin1Char(' ')) +
                             QStringLiteral("STAMPA MAGAZZINO "),
                  ctx.companyName, rule_, heading()},
                 rule_, ctx.linesPerPage),
          totals_(columns_.size(), 0.0) {
        // Each mask is worked out once here, and the width sum lets add reserve the whole line at
        // once.
        for (const ParametricColumn* c : columns_) {
            masks_.push_back(mask(*c));
            lineWidth_ += c->width;
        }
    }

    // Every listed article passes here: the line is made in one buffer and
    // each column's mask once per run.
    void add(const ArticleRecord& a) {
        QString line;
        line.reserve(lineWidth_);
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const ParametricColumn& c = *columns_[i];
            const SheetValue v = ParametricCell(c, a, o_);
            // Only summed columns add to their total, and their value is always numeric.
            if (c.summed) totals_[i] += v.number;
            // A cell with no value, such as a price list the choice does not name, prints as
            // blanks of the column's width. This keeps every later column in place.
            if (v.kind == SheetValue::Kind::Text) line += LeftIn(v.text, c.width);
            else if (v.kind == SheetValue::Kind::Number && !masks_[i].isEmpty())
                line += RightIn(FormatNumber(v.number, masks_[i]), c.width);
            else line += QString(c.width, QLatin1Char(' '));
        }
        pages_.line(line);
    }

    // Each summed column's total is formatted with the quantity mask, and every other column gets
    // blanks of its width so the figures line up under their columns.
    Pages finish() {
        QString totals;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const ParametricColumn& c = *columns_[i];
            totals += c.summed ? RightIn(FormatNumber(totals_[i], QLatin1String(kQuantityMask)), c.width)
                               : QString(c.width, QLatin1Char(' '));
        }
        pages_.closing({rule_, totals});
        return pages_.pages();
    }

private:
    // A price list's heading is the choice's text appended, then cut to the width. "    Listino"
    // (11 characters) plus "12" gives 13, which fits in 14; a longer choice is cut to the first 14
    // characters. The other headings are already padded to their widths.
    QString heading() const {
        QString h;
        for (const ParametricColumn* c : columns_)
            h += c->priceChoice ? (QLatin1String(c->heading) + Choice(*c, o_)).left(c->width)
                                : QString::fromUtf8(c->heading);
        return h;
    }
    QString mask(const ParametricColumn& c) const { return c.priceChoice ? priceMask_ : QLatin1String(c.mask); }

    // Holds only a reference, so the options must outlive the composer; both builders keep it
    // inside one call.
    const ParametricOptions& o_;
    std::vector<const ParametricColumn*> columns_;
    QString rule_, priceMask_;
    LinePages pages_;
    std::vector<double> totals_;
    std::vector<QString> masks_;
    qsizetype lineWidth_ = 0;
};

}  // namespace

const std::array<ParametricColumn, 29>& ParametricColumns() { return kColumns; }

// Sums over the table, so unknown boxes add nothing; for example {1, 4, 13} gives 14 + 31 + 14 =
// 59, and the rule is still printed at 70.
int SumSelectedColumnWidths(const std::set<int>& boxes) {
    int total = 0;
    for (const ParametricColumn& c : kColumns)
        if (boxes.count(c.box)) total += c.width;
    return total;
}

int PriceListNumber(const QString& choice) {
    // The clamp comes before the int conversion, so huge texts cannot overflow the cast. For
    // example, 2.5 rounds to 2, 3.5 to 4, and a very large number becomes 51. Both -1 and 51 fall
    // outside the lists that ParametricCell accepts.
    const double n = RoundHalfEven(Val(choice), 0);
    // Far outside the lists either way; kept clear of the int's range.
    return n < -1 ? -1 : n > 51 ? 51 : int(n);
}

bool ParametricArticlePasses(const ArticleRecord& a, const ParametricOptions& o) {
    // Stock must be strictly above 0, so zero and negative stock are dropped when onlyInStock is
    // set.
    if (!o.filter.matches(a) || a.category == kOutOfReports) return false;
    return !o.onlyInStock || a.stockQuantity > 0;
}

SheetValue ParametricCell(const ParametricColumn& c, const ArticleRecord& a, const ParametricOptions& o) {
    // The checks run text, then stored number, then computed price, then price list, so exactly
    // one branch serves each kind of column.
    if (c.text) return SheetValue::Text(a.*c.text);
    if (c.number) return SheetValue::Number(a.*c.number);
    if (c.computed) return SheetValue::Number(c.computed(a));
    const int n = PriceListNumber(Choice(c, o));
    // A list number beyond this article's price list gives an empty value rather than an
    // out-of-range read.
    if (n < 0 || n >= int(a.priceList.size())) return {};
    return SheetValue::Number(a.priceList[std::size_t(n)]);
}

// Filters the vector it is given and keeps its order, so the caller supplies the code order.
Pages ComposeParametricListing(const std::vector<ArticleRecord>& articlesInCodeOrder, const ParametricOptions& o,
                               int columnWidthTotal, const ReportContext& ctx) {
    ParametricComposer c(o, columnWidthTotal, ctx);
    for (const ArticleRecord& a : articlesInCodeOrder)
        if (ParametricArticlePasses(a, o)) c.add(a);
    return c.finish();
}

Pages BuildParametricListing(const ParametricOptions& o, int columnWidthTotal, const ReportContext& ctx,
                             qint16* status) {
    ParametricComposer c(o, columnWidthTotal, ctx);
    // finish runs whatever status the walk returns; the status only reaches a caller that passes a
    // pointer.
    const qint16 st = WalkListed(o, [&](const ArticleRecord& a) { c.add(a); });
    if (status) *status = st;
    return c.finish();
}

// Unlike the printed heading, the price list's sheet header keeps the whole choice text, with no
// cut to a width.
QStringList ParametricSheetHeaders(const ParametricOptions& o) {
    QStringList headers;
    for (const ParametricColumn* c : Ticked(o))
        headers << (c->priceChoice ? QLatin1String(c->sheetHeader) + Choice(*c, o) : QString::fromUtf8(c->sheetHeader));
    return headers;
}

qint16 ParametricSheetRows(const ParametricOptions& o, const SheetRowSink& row) {
    const std::vector<const ParametricColumn*> columns = Ticked(o);
    // One row buffer is reused for every article: each cell is overwritten before `row` is called,
    // so `row` must copy anything it keeps.
    SheetRow cells(columns.size());
    return WalkListed(o, [&](const ArticleRecord& a) {
        for (std::size_t i = 0; i < columns.size(); ++i) cells[i] = ParametricCell(*columns[i], a, o);
        row(cells);
    });
}

}  // namespace wreports
