// The monthly sales or purchases of one article, this year and last year.
#include "warehouse/ArticleStatistics.h"

#include "warehouse/WarehouseArchives.h"

#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/archive/Vmx.h"
#include "shared/records/StockMovementRecord.h"

namespace warehouse {

namespace {

// Gathers one article's stock movements from a year's movement archive and sums them into
// per-month quantity and value tables. It seeks the article code on index 4, the article-code key
// used by every seek and walk here, and keeps walking while the code still matches. One movement
// type is added and its return type subtracted. ComputeArticleStatistics reads the current year
// and, when the previous year's archive can be reached, that year too. The four tables then become
// formatted label texts, chart series and spreadsheet cells.
constexpr int kArticleCodeIndex = 4;  // the movement's article code

const QString& quantityMask() {
    static const QString mask = QStringLiteral("##,###,###,###");
    return mask;
}
const QString& valueMask() {
    static const QString mask = QStringLiteral("##,###,##0.00");
    return mask;
}

// The month of a "yyyymmdd" date, 0 when its digits name none.
int monthOf(const QString& date) {
    // Digits 4 and 5 hold the month: "12" gives 12, while "00" and "13" give 0. A string shorter
    // than six characters has no month digits.
    if (date.size() < 6) return 0;
    const QChar a = date.at(4), b = date.at(5);
    if (!a.isDigit() || !b.isDigit()) return 0;
    const int m = a.digitValue() * 10 + b.digitValue();
    return m >= 1 && m <= 12 ? m : 0;
}

// Seeks the first movement at or after code, then walks on from the position the seek left. Any
// status from the seek other than Ok or NotFound is returned at once; otherwise the walk's status
// is returned.
qint16 walk(Table<StockMovementRecord>& mm, const QString& code, std::vector<MovementFigures>& out) {
    static const vmx::FieldSet<StockMovementRecord> read(
        &StockMovementRecord::movementType, &StockMovementRecord::movementDate, &StockMovementRecord::articleCode,
        &StockMovementRecord::quantity, &StockMovementRecord::value);
    StockMovementRecord first;
    qint16 st = mm.find(code, first, read, kArticleCodeIndex);
    if (st == vmx::Ok) {
        // The seek landed on a later code, so the article has no movements: Ok with nothing added.
        if (first.articleCode != code) return vmx::Ok;
        out.push_back({first.movementType, first.movementDate, first.quantity, first.value});
    } else if (st != vmx::NotFound) {
        return st;
    }
    // The code is compared as UTF-8 bytes against each row's raw column. Field numbers are looked
    // up once, outside the per-row callback.
    const QByteArray wanted = code.toUtf8();
    const int typeField = vmx::FieldNumber(&StockMovementRecord::movementType);
    const int dateField = vmx::FieldNumber(&StockMovementRecord::movementDate);
    const int codeField = vmx::FieldNumber(&StockMovementRecord::articleCode);
    const int quantityField = vmx::FieldNumber(&StockMovementRecord::quantity);
    const int valueField = vmx::FieldNumber(&StockMovementRecord::value);
    // From the first movement on, up to the first of another article.
    st = mm.walkColumns(
        read,
        [&](const vmx::ColumnRow& r) {
            // Returning false ends the walk at the first movement of another article.
            if (r.utf8(codeField) != QByteArrayView(wanted)) return false;
            out.push_back({r.text(typeField), r.text(dateField), r.real(quantityField), r.real(valueField)});
            return true;
        },
        kArticleCodeIndex);
    return st;
}

}  // namespace

void CountMovements(const std::vector<MovementFigures>& movements, StatisticsKind kind, MonthlyTable& quantities,
                    MonthlyTable& values) {
    // Sales add "sc" and subtract "rc"; purchases add "ca" and subtract "rf".
    const QLatin1String added(kind == StatisticsKind::Sales ? "sc" : "ca");
    const QLatin1String subtracted(kind == StatisticsKind::Sales ? "rc" : "rf");
    for (const MovementFigures& m : movements) {
        const int month = monthOf(m.movementDate);
        // A date without a valid month is dropped rather than counted in slot 0.
        if (month == 0) continue;
        if (m.movementType == added) {
            quantities[std::size_t(month)] += m.quantity;
            values[std::size_t(month)] += m.value;
        } else if (m.movementType == subtracted) {
            quantities[std::size_t(month)] -= m.quantity;
            values[std::size_t(month)] -= m.value;
        }
    }
}

ArticleStatistics LoadArticleStatistics(const std::vector<MovementFigures>& thisYear,
                                        const std::optional<std::vector<MovementFigures>>& previousYear,
                                        StatisticsKind kind) {
    ArticleStatistics s;
    CountMovements(thisYear, kind, s.thisYearQuantities, s.thisYearValues);
    if (previousYear) CountMovements(*previousYear, kind, s.previousYearQuantities, s.previousYearValues);
    return s;
}

qint16 ReadArticleMovements(const ArchivePaths& paths, const QString& code, std::vector<MovementFigures>& out) {
    Table<StockMovementRecord> mm("mm", paths);
    const qint16 st = mm.open();
    if (st != vmx::Ok) return st;
    // An empty code reads nothing but still reports the open as Ok.
    if (code.isEmpty()) return vmx::Ok;
    return walk(mm, code, out);
}

ArticleStatistics ComputeArticleStatistics(const ArchivePaths& paths, const QString& code, StatisticsKind kind) {
    std::vector<MovementFigures> thisYear;
    {
        Table<StockMovementRecord> mm("mm", paths);
        // The statuses of the open and of the walk are not kept: a failure simply leaves this year
        // with whatever was read.
        if (mm.open(kMovementsOpenPosition) == vmx::Ok && !code.isEmpty()) walk(mm, code, thisYear);
    }
    // Last year's archive may not exist (a first year of activity): its
    // database is reached only for this reading and never made.
    std::optional<std::vector<MovementFigures>> previousYear;
    // Same data path and company, with the year one less, for example "2024" becomes "2023".
    const ArchivePaths previous{paths.dataPath, paths.company, PreviousYearText(paths.year)};
    const vmx::DatabaseUse reach(previous.archive(QStringLiteral("mm")), false);
    if (reach.status() == vmx::Ok) {
        std::vector<MovementFigures> movements;
        // Movements are kept only when the whole read returns Ok. Any failure drops the partial
        // list, so the previous year's tables stay at zero.
        if (ReadArticleMovements(previous, code, movements) == vmx::Ok) previousYear = std::move(movements);
    }
    return LoadArticleStatistics(thisYear, previousYear, kind);
}

// toInt gives 0 for text that is not a number, so such a year yields "-1".
QString PreviousYearText(const QString& fiscalYear) { return QString::number(fiscalYear.toInt() - 1); }

std::array<QString, 14> QuantityColumnTexts(const MonthlyTable& quantities) {
    std::array<QString, 14> out;
    double sum = 0;
    for (std::size_t m = 1; m <= 12; ++m) {
        // Entry m lines up with month m; entry 0 stays empty and entry 13 takes the total.
        out[m] = FormatNumber(quantities[m], quantityMask());
        sum += quantities[m];
    }
    out[13] = FormatNumber(sum, quantityMask());
    return out;
}

std::array<QString, 14> ValueColumnTexts(const MonthlyTable& values) {
    std::array<QString, 14> out;
    double sum = 0;
    for (std::size_t m = 1; m <= 12; ++m) {
        // Only nonzero months get text. A total of 10.5 and -10.5 is 0, so the total stays empty
        // too.
        if (values[m] != 0) out[m] = FormatNumber(values[m], valueMask());
        sum += values[m];
    }
    if (sum != 0) out[13] = FormatNumber(sum, valueMask());
    return out;
}

std::array<double, 12> ChartSeries(const MonthlyTable& table, bool values) {
    std::array<double, 12> out{};
    // Values are scaled to thousands, so 2500 becomes 2.5. The index shifts down by one, putting
    // month 1 at out[0].
    for (std::size_t m = 1; m <= 12; ++m) out[m - 1] = values ? table[m] / 1000 : table[m];
    return out;
}

std::vector<SheetCell> StatisticsSheetCells(StatisticsKind kind, const QString& code, const QString& description,
                                            const QString& yearHeading, const QString& previousYearHeading,
                                            const std::array<QString, 14>& monthNames,
                                            const std::array<std::array<QString, 14>, 4>& columns) {
    std::vector<SheetCell> cells;
    const QString title = kind == StatisticsKind::Sales ? QStringLiteral("Venduto: ") : QStringLiteral("Acquistato: ");
    // Row 1 holds the title, row 3 the year headings over columns 2 and 4, and row 4 the four
    // column headings. Months fill rows 5 to 16, and the totals fill row 17, whose column 1 stays
    // blank.
    cells.push_back({1, 1, title + code + QLatin1Char(' ') + description});
    cells.push_back({3, 2, yearHeading});
    cells.push_back({3, 4, previousYearHeading});
    const QString headings[] = {QStringLiteral("Quantità"), QStringLiteral("Valore"), QStringLiteral("Quantità"),
                                QStringLiteral("Valore")};
    for (int c = 0; c < 4; ++c) cells.push_back({4, c + 2, headings[c]});
    for (int i = 1; i <= 12; ++i) cells.push_back({i + 4, 1, monthNames[std::size_t(i)]});
    for (int i = 1; i <= 13; ++i)
        for (int c = 0; c < 4; ++c) cells.push_back({i + 4, c + 2, columns[std::size_t(c)][std::size_t(i)]});
    return cells;
}

}  // namespace warehouse
