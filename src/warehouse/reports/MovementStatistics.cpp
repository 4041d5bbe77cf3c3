/*
 * Builds the four period statistics: one article's sales or purchases listed with their parties,
 * or one party's movements listed with their articles. A StatisticKind chooses the two movement
 * types, the subject code to compare, the widths and the heading. BuildPeriodStatistic narrows the
 * movement walk to the subject's column and reads the other side's record only for movements that
 * count. It then hands each one to PeriodStatisticReport::add, which signs, prints and sums it.
 * finish appends the totals.
 */
#include "warehouse/reports/MovementStatistics.h"

#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "warehouse/reports/MovementListing.h"

namespace wreports {

using print::LeftIn;
using print::MacronRule;
using print::RightIn;

namespace {

// The position a failed open of the movements is reported from.
constexpr int kStatisticPosition = 1720;

// Formats `v` with `mask` and right-aligns the result in `width` columns.
QString Number(double v, const char* mask, int width) { return RightIn(FormatNumber(v, QLatin1String(mask)), width); }

}  // namespace

const StatisticKind& SoldByArticle() {
    // Each kind is a function-local static. PeriodStatisticReport keeps only a reference to its
    // kind, so the kind must outlive the report, and these do.
    static const StatisticKind k{"sc", "rc", false, 95, 18, "VENDUTO: ",
                                 "Data       Cliente                         Città                         Quantità       Valore"};
    return k;
}

const StatisticKind& BoughtByArticle() {
    static const StatisticKind k{"ca", "rf", false, 95, 20, "ACQUISTATO: ",
                                 "Data       Fornitore                       Città                         Quantità       Valore"};
    return k;
}

const StatisticKind& SoldToCustomer() {
    static const StatisticKind k{"sc", "rc", true, 83, 13, "VENDUTO CLIENTE: ",
                                 "Data       Codice        Descrizione                         Quantità        Valore"};
    return k;
}

const StatisticKind& BoughtFromSupplier() {
    static const StatisticKind k{"ca", "rf", true, 83, 10, "ACQUISTATO FORNITORE: ",
                                 "Data       Codice        Descrizione                         Quantità        Valore"};
    return k;
}

PeriodStatisticReport::PeriodStatisticReport(const StatisticKind& kind, const QString& subjectCode,
                                             const QString& subjectTitle, const ReportContext& ctx)
    : kind_(kind), code_(subjectCode),
      pages_({MacronRule(kind.ruleWidth),
              QStringLiteral("Data: ") + ctx.today + QString(kind.titleBlanks, QLatin1Char(' ')) +
                  QString::fromUtf8(kind.titleWord) + subjectTitle,
              ctx.companyName, MacronRule(kind.ruleWidth), QString::fromUtf8(kind.columns)},
             MacronRule(kind.ruleWidth), ctx.linesPerPage) {}

bool PeriodStatisticReport::counts(const StockMovementRecord& m, const QString& fromKey, const QString& toKey) const {
    // Both ends of the period count, and the subject is compared as an exact, case-sensitive code,
    // against the party code or the article code depending on the kind.
    return (m.movementType == QLatin1String(kind_.added) || m.movementType == QLatin1String(kind_.subtracted)) &&
           m.movementDate >= fromKey && m.movementDate <= toKey &&
           (kind_.byParty ? m.partyCode : m.articleCode) == code_;
}

bool PeriodStatisticReport::add(const StatisticMovement& sm, const QString& fromKey, const QString& toKey,
                                bool pageTest) {
    const StockMovementRecord& m = sm.movement;
    if (!counts(m, fromKey, toKey)) return false;
    // Movements of the subtracted type count negative: a sale of 10 and a customer return of 3
    // total 7.
    const double sign = m.movementType == QLatin1String(kind_.added) ? 1.0 : -1.0;
    const double q = sign * m.quantity, v = sign * m.value;
    const QString date = FormatDateSlashes(KeyToDateDigits(m.movementDate)) + QLatin1Char(' ');
    // Party-side lines print the article's code and description; article-side lines print the
    // party's name and city.
    if (kind_.byParty)
        pages_.line(date + LeftIn(sm.first, 14) + LeftIn(sm.second, 30) + Number(q, "###,###,##0.00", 14) +
                        Number(v, "##,###,##0.00", 14),
                    pageTest);
    else
        pages_.line(date + LeftIn(sm.first, 31) + QLatin1Char(' ') + LeftIn(sm.second, 25) +
                        Number(q, "##,###,##0.00", 13) + Number(v, "##,###,##0.00", 13),
                    pageTest);
    quantity_ += q;
    value_ += v;
    return true;
}

Pages PeriodStatisticReport::finish() {
    const QString rule = MacronRule(kind_.ruleWidth);
    pages_.closing({rule, QStringLiteral("Totale quantità:") + Number(quantity_, "##,###,###0.00", 15),
                    QStringLiteral("Totale valore:  ") + Number(value_, "##,###,###0.00", 15), rule});
    return pages_.pages();
}

Pages BuildPeriodStatistic(const StatisticKind& kind, const QString& subjectCode, const QString& subjectTitle,
                           const QString& fromKey, const QString& toKey, const ReportContext& ctx, qint16* status) {
    PeriodStatisticReport report(kind, subjectCode, subjectTitle, ctx);
    Table<AccountRecord> pc("pc");
    Table<ArticleRecord> ma("ma");
    // Only the table of the other side is opened: articles when the subject is a party, accounts
    // otherwise. If that open fails, every line's two texts stay empty.
    if (kind.byParty) ma.open();
    else pc.open();
    const vmx::FieldSet<AccountRecord> party(&AccountRecord::accountName, &AccountRecord::city);
    const vmx::FieldSet<ArticleRecord> article(&ArticleRecord::articleCode, &ArticleRecord::description);
    // `sm` is reused across movements, which is why both texts are cleared before each lookup.
    StatisticMovement sm;
    const qint16 st = WalkMovementsOfPeriod(fromKey, toKey, kStatisticPosition, [&](const StockMovementRecord& m, bool found) {
        // The period and subject test runs before any lookup, so records are read only for
        // movements that will print. add repeats the same test.
        if (!report.counts(m, fromKey, toKey)) return;
        sm.movement = m;
        // A record that cannot be read leaves its columns empty, never
        // those of the line before.
        sm.first.clear();
        sm.second.clear();
        if (kind.byParty) {
            ArticleRecord a;
            if (ma.isOpen() && ma.find(m.articleCode, a, article) == vmx::Ok) {
                sm.first = a.articleCode;
                sm.second = a.description;
            }
        } else if (!m.partyCode.isEmpty() && pc.isOpen()) {
            AccountRecord a;
            if (pc.find(m.partyCode, a, party) == vmx::Ok) {
                sm.first = a.accountName;
                sm.second = a.city;
            }
        }
        // The movement the walk's find answered makes no page test of its
        // own.
        report.add(sm, fromKey, toKey, !found);
    }, {vmx::FieldNumber(kind.byParty ? &StockMovementRecord::partyCode : &StockMovementRecord::articleCode), subjectCode});
    // The pages are returned even on a failed walk, with whatever was printed before the failure
    // plus the totals.
    if (status) *status = st;
    return report.finish();
}

}  // namespace wreports
