#pragma once
// The listing of the articles whose columns the operator ticks: one catalogue
// of the 29 columns (box, captions, widths, how each cell is read and shown)
// serves the printed listing and the rows poured into the spreadsheet, so the
// two always agree on order, filters and values.

#include "warehouse/reports/ArticleReports.h"

#include <QString>
#include <array>
#include <set>

namespace wreports {

struct ParametricColumn {
    int box;                  // its box among the column boxes (1-5, 7-11, 13-31)
    const char* caption;      // the box's caption
    const char* heading;      // the printed heading; a price list's is followed by its choice
    const char* sheetHeader;  // the spreadsheet's header; a price list's is followed by its choice
    int width;                // characters in the printed line
    const char* mask;         // number columns: their mask; nullptr for texts and the price lists
    bool summed;              // the totals line sums it
    QString ArticleRecord::*text;             // a text column's field
    double ArticleRecord::*number;            // a number column's field
    double (*computed)(const ArticleRecord&);  // the average prices, worked out per article
    int priceChoice;                          // 1 or 2: the price list of the first or second choice
};

// The 29 columns in the order they print and fill the sheet: the order of the
// boxes on screen read column by column, not that of the box numbers.
const std::array<ParametricColumn, 29>& ParametricColumns();

struct ParametricOptions {
    std::set<int> boxes;                 // the ticked boxes
    QString priceChoice1, priceChoice2;  // the texts of the two price-list choices, as shown
    ArticleFilter filter;
    bool onlyInStock = false;            // "Solo con esistenza > 0"
    int priceDecimals = 2;               // the decimals of the price lists' mask
};

// The characters of the ticked columns (0 to 400).
int SumSelectedColumnWidths(const std::set<int>& boxes);

// The price list a choice's text names: the number the text begins with
// (blanks passed over, none reads 0), rounded to the nearest whole number,
// halves to the even one.  Only 0 to 50 names a list.
int PriceListNumber(const QString& choice);

// Whether the article is listed: the three filters, never the category
// "**********", and with stock on hand above 0 when asked.
bool ParametricArticlePasses(const ArticleRecord& a, const ParametricOptions& o);

// The value of one cell: a text column's field, a number column's figure, the
// price of the chosen list, or nothing when the choice names no list.
SheetValue ParametricCell(const ParametricColumn& c, const ArticleRecord& a, const ParametricOptions& o);

// The printed listing: the heading block with a rule of `columnWidthTotal`
// macrons (at least 70), one line per listed article, the page broken after
// the line that passes the lines per page, then the rule and the totals line
// without a page test.
Pages ComposeParametricListing(const std::vector<ArticleRecord>& articlesInCodeOrder, const ParametricOptions& o,
                               int columnWidthTotal, const ReportContext& ctx);
// The same over the article archive, reading only the fields the ticked
// columns and the filters need; `status` gets a failed open's.
Pages BuildParametricListing(const ParametricOptions& o, int columnWidthTotal, const ReportContext& ctx,
                             qint16* status = nullptr);

// The spreadsheet's headers of the ticked columns, in catalogue order.
QStringList ParametricSheetHeaders(const ParametricOptions& o);
// One row per listed article, in code order, handed to `row`; answers a
// failed open's status.
qint16 ParametricSheetRows(const ParametricOptions& o, const SheetRowSink& row);

}  // namespace wreports
