#pragma once
// The monthly sales or purchases of one article, this year and last year,
// behind the article card's "Statistiche" and "Grafici" tabs: the movements
// read along the article-code index of each year's movement archive, the
// four monthly tables they add up to, the texts of the table's labels and
// the cells of its copy in the spreadsheet window.  Nothing is written.

#include "shared/Catalogue.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace warehouse {

// "Venduto" counts sales less customer returns, "Acquistato" loads less
// returns to suppliers; every other movement type is left out.
enum class StatisticsKind { Sales, Purchases };

// What the statistics take from one movement of the article.
struct MovementFigures {
    QString movementType;
    QString movementDate;  // "yyyymmdd"
    double quantity = 0;
    double value = 0;
};

// A double per month in slots 1 to 12; slot 0 is never used.
using MonthlyTable = std::array<double, 13>;

struct ArticleStatistics {
    MonthlyTable thisYearQuantities{};
    MonthlyTable thisYearValues{};
    MonthlyTable previousYearQuantities{};
    MonthlyTable previousYearValues{};
};

// Adds the counted movements of `movements` into `quantities` and `values`,
// in the slot of each movement's month; a month outside 1 to 12 counts
// nowhere.
void CountMovements(const std::vector<MovementFigures>& movements, StatisticsKind kind, MonthlyTable& quantities,
                    MonthlyTable& values);

// The four tables from the article's movements of the fiscal year and of
// the year before; a previous year whose archive is absent (no value) leaves
// its two tables at zero.
ArticleStatistics LoadArticleStatistics(const std::vector<MovementFigures>& thisYear,
                                        const std::optional<std::vector<MovementFigures>>& previousYear,
                                        StatisticsKind kind);

// The movements of the article `code` in the movement archive of `paths`,
// read along the article-code index from its first movement to the first of
// another article; the walk ends at the first status other than 0.  Ok, or
// the status of the open (not reported) or of the read that stopped it.
qint16 ReadArticleMovements(const ArchivePaths& paths, const QString& code, std::vector<MovementFigures>& out);

// The fiscal year's movements of `code` (a failed open reported as the
// movement archive's open is) and those of the previous year of the same
// company, whose archive is reached apart and whose absence, or any failure
// to open it, is answered as an empty year without a word.
ArticleStatistics ComputeArticleStatistics(const ArchivePaths& paths, const QString& code, StatisticsKind kind);

// The year before `fiscalYear`, as plain digits.
QString PreviousYearText(const QString& fiscalYear);

// The thirteen label texts of one column (months 1 to 12, then the total),
// in entries 1 to 13: quantities as whole numbers with thousands grouping,
// empty for zero; values with two decimals, empty when exactly zero.
std::array<QString, 14> QuantityColumnTexts(const MonthlyTable& quantities);
std::array<QString, 14> ValueColumnTexts(const MonthlyTable& values);

// The figures the chart draws for one year: the quantities, or the values
// in thousands.
std::array<double, 12> ChartSeries(const MonthlyTable& table, bool values);

// One written cell of the spreadsheet copy (row and column from 1).
struct SheetCell {
    int row = 0;
    int column = 0;
    QString text;
};

// The cells of the copy: the title "Venduto: " or "Acquistato: " with the
// code and description, the two year headings, the column headings, the
// full month names and, for rows 1 to 13, the label texts of the four
// columns in the order fiscal-year quantity, value, previous-year quantity,
// value (`columns[c][i]`, i from 1), empty ones included.
std::vector<SheetCell> StatisticsSheetCells(StatisticsKind kind, const QString& code, const QString& description,
                                            const QString& yearHeading, const QString& previousYearHeading,
                                            const std::array<QString, 14>& monthNames,
                                            const std::array<std::array<QString, 14>, 4>& columns);

}  // namespace warehouse
