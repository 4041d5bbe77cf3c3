#pragma once
// The fifty sale price lists of the articles: a list recomputed by three
// percentages in cascade and a rounding mode, one list copied onto another
// or swapped with it, and the printed list (stored or recomputed prices).
//
// RecomputeListPrice is pure and is the one rule: the update stores what it
// gives and the calculated print prints what it gives.  The rewrites go
// through RewriteArticles (one lock on the whole article archive, one
// operation, the price lists' column alone written), so a list is raised
// wholly or not at all and a movement posted at another workstation keeps
// its effect.  The prints only read; their pages are
// composed here and handed to the report printer by the windows.

#include "accounts/AccountReports.h"
#include "shared/records/ArticleRecord.h"

#include <QString>
#include <vector>

namespace warehouse {

// A price-list number names entry 1 to 50 of `priceList`.
inline constexpr int kPriceLists = 50;
inline bool IsPriceListNumber(int n) { return n >= 1 && n <= kPriceLists; }
// The number typed in a list-number field ("" and text that is no whole
// number count as 0, which no list has).
int PriceListNumberOf(const QString& text);

// How a recomputed price is rounded, in the order the windows offer them:
// "Nessuno", "nnnnn,nn", "nnnnn,n5", "nnnnn,10", "nnnnn,50", "nnnnn,00",
// "nnnn5,00", "nnn10,00".
enum class PriceListRounding { None, Cent, FiveCents, TenCents, HalfUnit, Unit, FiveUnits, TenUnits };

// The new price: p := p + s × p / 100 for the three percentages in turn,
// then the rounding.  All in doubles, in that order (Int goes toward minus
// infinity), so that a price a double does not hold exactly rounds as the
// arithmetic of doubles says (0.58 gives 0.55 in "nnnnn,n5").
double RecomputeListPrice(double price, double first, double second, double third, PriceListRounding mode);

// A percentage field's value: the number at the start of its text ("+10",
// "-5", "7.5"); no number gives 0.
double PercentageOf(const QString& text);

// The three percentages and the rounding of an update.
struct ListPriceChange {
    double first = 0;
    double second = 0;
    double third = 0;
    PriceListRounding rounding = PriceListRounding::Cent;
    double apply(double price) const { return RecomputeListPrice(price, first, second, third, rounding); }
};

// The three optional filters: an empty one lets every article through;
// otherwise the whole text must equal the article's field, letter case aside.
struct PriceListFilter {
    QString category = QString();
    QString freeField1 = QString();
    QString freeField2 = QString();
    bool passes(const ArticleRecord& a) const;
};

// The category of the articles that no print lists.
inline const QString& ExcludedCategory() {
    static const QString c = QStringLiteral("**********");
    return c;
}

// Replaces list `list` of every article that passes `filter` by its price
// recomputed with `change`; the articles of category "**********" too.  A
// list number outside 1 to 50 changes nothing (-1).  A failure, reported
// (position 1823), leaves every price as it was.
qint16 UpdatePriceList(int list, const PriceListFilter& filter, const ListPriceChange& change);

// In every article: list `to` takes the price of list `from`; with `swap`
// list `from` takes the former price of list `to`.  Numbers outside 1 to 50
// change nothing (-1).  Failures as UpdatePriceList (position 1824).
qint16 CopyPriceList(int from, int to, bool swap);

// ---- the printed list ----

struct PriceListLine {
    QString code = QString();
    QString description = QString();
    double price = 0;
};

// Which articles a print reads and what it shows of them.
struct PriceListSelection {
    int list = 1;
    PriceListFilter filter = {};
    bool byDescription = false;  // the order of the description's index, else of the code's
    bool alternative = false;    // the alternative description, else the description
    bool positiveOnly = false;   // only prices above 0
    const ListPriceChange* recompute = nullptr;  // the recomputed price, else the stored one
};

// The lines of the articles that pass the filters (never those of category
// "**********"), in the chosen order.  The walk ends at the first status
// other than 0; `status` gets 0 when it reached the end, else the failure,
// reported.  A list number outside 1 to 50 reads nothing (-1).
std::vector<PriceListLine> PriceListLines(const PriceListSelection& selection, qint16* status = nullptr);

// The rule that opens and closes the heading block and every page: 65 macrons.
QString PriceListRule();
// Heading line 2 of the stored prices: the date, "LISTINO PREZZI:" with the
// list number and the three filters as typed.
QString PriceListHeading(const QString& today, const QString& listText, const PriceListFilter& filter);
// Heading line 2 of the recomputed prices: the date, then the heading text
// centred on 30 columns, its half blank going to the even count.
QString CalculatedPriceListHeading(const QString& today, const QString& heading);
// One detail line: code in 14 columns, description in 31, the price right
// in 14 by the mask of `priceDecimals` (blank above 5 decimals).
QString PriceListDetail(const PriceListLine& line, int priceDecimals);

// The pages: on each the rule, `heading2`, the company's name, the rule and
// the column titles; then the lines; once the line count passes the lines
// per page the rule closes the page; the rule closes the last page too.
accounts::ReportPages ComposePriceListPages(const std::vector<PriceListLine>& lines, const QString& heading2,
                                            int priceDecimals, const accounts::ReportContext& ctx);

}  // namespace warehouse
