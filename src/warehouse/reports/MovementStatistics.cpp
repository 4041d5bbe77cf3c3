#include "warehouse/reports/MovementStatistics.h"

#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

namespace wreports {

using print::LeftIn;
using print::MacronRule;
using print::RightIn;

namespace {

constexpr int kStatisticPosition = 1720;
constexpr int kDateIndex = 2;

QString Mask13(double v) { return RightIn(FormatNumber(v, QStringLiteral("##,###,##0.00")), 13); }
QString Mask15(double v) { return RightIn(FormatNumber(v, QStringLiteral("##,###,###0.00")), 15); }

}  // namespace

const StatisticKind& SoldKind() {
    static const StatisticKind k{"sc", "rc", 18, "VENDUTO: ",
                                 "Data       Cliente                         Città                         Quantità       Valore"};
    return k;
}

const StatisticKind& BoughtKind() {
    static const StatisticKind k{"ca", "rf", 20, "ACQUISTATO: ",
                                 "Data       Fornitore                       Città                         Quantità       Valore"};
    return k;
}

ArticleStatisticReport::ArticleStatisticReport(const StatisticKind& kind, const ArticleRecord& article,
                                               const ReportContext& ctx)
    : kind_(kind), code_(article.articleCode),
      pages_({MacronRule(95),
              QStringLiteral("Data: ") + ctx.today + QString(kind.titleBlanks, QLatin1Char(' ')) +
                  QString::fromUtf8(kind.titleWord) + article.articleCode + QLatin1Char(' ') + article.description,
              ctx.companyName, MacronRule(95), QString::fromUtf8(kind.columns)},
             MacronRule(95), ctx.linesPerPage) {}

bool ArticleStatisticReport::counts(const StockMovementRecord& m, const QString& fromKey, const QString& toKey) const {
    return (m.movementType == QLatin1String(kind_.added) || m.movementType == QLatin1String(kind_.subtracted)) &&
           m.movementDate >= fromKey && m.movementDate <= toKey && m.articleCode == code_;
}

bool ArticleStatisticReport::add(const StatisticMovement& sm, const QString& fromKey, const QString& toKey,
                                 bool pageTest) {
    const StockMovementRecord& m = sm.movement;
    if (!counts(m, fromKey, toKey)) return false;
    const double sign = m.movementType == QLatin1String(kind_.added) ? 1.0 : -1.0;
    const double q = sign * m.quantity, v = sign * m.value;
    pages_.line(FormatDateSlashes(KeyToDateDigits(m.movementDate)) + QLatin1Char(' ') + LeftIn(sm.partyName, 31) +
                    QLatin1Char(' ') + LeftIn(sm.partyCity, 25) + Mask13(q) + Mask13(v),
                pageTest);
    quantity_ += q;
    value_ += v;
    return true;
}

Pages ArticleStatisticReport::finish() {
    pages_.closing({MacronRule(95), QStringLiteral("Totale quantità:") + Mask15(quantity_),
                    QStringLiteral("Totale valore:  ") + Mask15(value_), MacronRule(95)});
    return pages_.pages();
}

Pages BuildArticleStatistic(const StatisticKind& kind, const ArticleRecord& article, const QString& fromKey,
                            const QString& toKey, const ReportContext& ctx, qint16* status) {
    ArticleStatisticReport report(kind, article, ctx);
    Table<StockMovementRecord> mm("mm");
    Table<AccountRecord> pc("pc");
    qint16 st = mm.open(kStatisticPosition);
    if (st == vmx::Ok) {
        pc.open();
        const vmx::FieldSet<StockMovementRecord> wanted(
            &StockMovementRecord::movementType, &StockMovementRecord::movementDate, &StockMovementRecord::articleCode,
            &StockMovementRecord::quantity, &StockMovementRecord::value, &StockMovementRecord::partyCode);
        const vmx::FieldSet<AccountRecord> party(&AccountRecord::accountName, &AccountRecord::city);
        StatisticMovement sm;
        const auto take = [&](bool pageTest) {
            if (!report.counts(sm.movement, fromKey, toKey)) return;
            sm.partyName.clear();
            sm.partyCity.clear();
            if (!sm.movement.partyCode.isEmpty() && pc.isOpen()) {
                AccountRecord a;
                if (pc.find(sm.movement.partyCode, a, party) == vmx::Ok) {
                    sm.partyName = a.accountName;
                    sm.partyCity = a.city;
                }
            }
            report.add(sm, fromKey, toKey, pageTest);
        };
        // The find stands the walk at the first date; the movement it
        // answers makes no page test of its own.
        if (mm.find(fromKey, sm.movement, wanted, kDateIndex) == vmx::Ok) take(false);
        while (mm.next(sm.movement, wanted, nullptr, kDateIndex) == vmx::Ok && sm.movement.movementDate <= toKey)
            take(true);
        st = vmx::Ok;
    }
    if (status) *status = st;
    return report.finish();
}

}  // namespace wreports
