/*
 * Builds, re-flows and stores an asset's yearly depreciation plan without touching any archive. A
 * new plan passes CheckPlanInputs, then BuildDepreciationPlan turns the rate into rows through
 * PlanPercentages. Later edits go through ReflowPlanAfterEdit for the built plans, or through
 * RecomputeManualPlanRow, AppendManualPlanRow and RemoveLastPlanRow for the hand-typed one. Typed
 * cells are screened by FilterPlanGridKey and read by ReadPlanCell. PlanFromRecord and
 * MarksFromRecord bring a stored plan in, and StorePlanInRecord writes it back. No state is kept
 * between calls; every function works on the plan or record it is given.
 */
#include "assets/DepreciationPlan.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Columns without a numeric field, such as the row number, year and note, read as 0.
double PlanRow::number(int column) const {
    switch (column) {
    case ColCost: return cost;
    case ColOrdinaryPercent: return ordinaryPercent;
    case ColAdjustmentPercent: return adjustmentPercent;
    case ColTotalPercent: return totalPercent;
    case ColOrdinaryQuota: return ordinaryQuota;
    case ColAnticipatedPercent: return anticipatedPercent;
    case ColAnticipatedQuota: return anticipatedQuota;
    case ColYearTotal: return yearTotal;
    default: return 0;
    }
}

// A column without a numeric field is ignored, so the year and the note can never be changed
// through this.
void PlanRow::setNumber(int column, double value) {
    switch (column) {
    case ColCost: cost = value; break;
    case ColOrdinaryPercent: ordinaryPercent = value; break;
    case ColAdjustmentPercent: adjustmentPercent = value; break;
    case ColTotalPercent: totalPercent = value; break;
    case ColOrdinaryQuota: ordinaryQuota = value; break;
    case ColAnticipatedPercent: anticipatedPercent = value; break;
    case ColAnticipatedQuota: anticipatedQuota = value; break;
    case ColYearTotal: yearTotal = value; break;
    default: break;
    }
}

// Each row is converted to Currency before it is added. The sum that PlanExceedsAmount compares is
// therefore made of converted values, not accumulated in double.
Currency DepreciationPlan::total() const {
    Currency sum;
    for (const PlanRow& r : rows) sum += Currency::fromDouble(r.yearTotal);
    return sum;
}

// The checks return at the first failure. For example, a purchase of 1000 with 1000 already
// depreciated gives a net of 0 and returns ZeroAmount before the rate is looked at. The negated
// range test also refuses a NaN rate, since every comparison with NaN is false.
PlanCheck CheckPlanInputs(const PlanInputs& in, bool amountChecks) {
    if (amountChecks) {
        const double net = in.purchaseAmount - in.amountAlreadyDepreciated;
        if (net < 0) return PlanCheck::NegativeAmount;
        if (net == 0) return PlanCheck::ZeroAmount;
    }
    // The rate field refuses a rate outside 2..100 when it is left; one that
    // reaches the builder all the same would need more rows than the record
    // holds, so it is refused like no rate at all.
    if (!(in.rate >= 2 && in.rate <= 100)) return PlanCheck::BadRate;
    // This is a separate input from the net of the two amounts above, so it is checked on its own
    // even when the amount checks are skipped.
    if (in.amountToDepreciate == 0) return PlanCheck::ZeroToDepreciate;
    return PlanCheck::Ok;
}

std::vector<double> PlanPercentages(double rate, bool halfFirstYear) {
    std::vector<double> pct;
    if (!(rate >= 2 && rate <= 100)) return pct;
    if (!halfFirstYear) {
        // With the default rounding mode, a rate of 30 gives 100/30 = 3.33, so 3 rows of 30. A
        // rate of 40 gives 2.5, which rounds to 2, so 2 rows of 40. Rates within 2..100 always
        // give n ≥ 1.
        const int n = int(std::nearbyint(100.0 / rate));  // halves to even in the default mode
        pct.assign(std::max(n, 1), rate);
        return pct;
    }
    // For a rate of 20, the first row takes 10 and the rest is 90. floor(90/20) = 4 full rows
    // bring the sum to 90, and the remainder row adds 10, giving 10, 20, 20, 20, 20, 10. For a
    // rate of 2 this gives 51 rows.
    pct.push_back(rate / 2);
    const Currency rest = Currency::fromDouble(100 - rate / 2);
    const int last = int(std::floor(rest.toDouble() / rate));
    for (int i = 1; i <= last; ++i) pct.push_back(rate);
    double sum = 0;
    for (double p : pct) sum += p;
    const double remainder = 100 - sum;
    if (remainder > 0) pct.push_back(remainder);
    return pct;
}

// Every row's cost is the whole amount to depreciate, and only the ordinary and total percentages
// carry the rate; the adjustment and anticipated fields stay 0.
DepreciationPlan BuildDepreciationPlan(const PlanInputs& in, int firstYear) {
    const std::vector<double> pct = PlanPercentages(in.rate, in.halfFirstYear);
    DepreciationPlan plan;
    if (pct.empty()) return plan;
    // The default plan starts with one blank row, which would otherwise sit in front of the built
    // rows.
    plan.rows.clear();
    Currency sum;
    for (size_t r = 0; r < pct.size(); ++r) {
        PlanRow row;
        row.year = firstYear + int(r);
        row.cost = in.amountToDepreciate;
        row.ordinaryPercent = pct[r];
        row.totalPercent = pct[r];
        row.ordinaryQuota = row.cost * row.totalPercent / 100;
        // Half a cent and more rounds up, on the quota taken to four decimals.
        const double cents = std::floor(Currency::fromDouble(row.ordinaryQuota).toDouble() * 100 + 0.5) / 100;
        const Currency total = Currency::fromDouble(cents);
        row.yearTotal = total.toDouble();
        sum += total;
        plan.rows.push_back(row);
    }
    const Currency amount = Currency::fromDouble(in.amountToDepreciate);
    // The last row's total takes the whole difference; its percentage and quota stay as computed.
    // For example, 1000 at rate 30 gives 3 rows of 300, summing to 900, so the last row's total
    // becomes 400.
    if (amount != sum) {
        PlanRow& last = plan.rows.back();
        last.yearTotal = (Currency::fromDouble(last.yearTotal) + (amount - sum)).toDouble();
    }
    return plan;
}

namespace {
// Needs a non-empty plan. The new row continues the year and cost of the last row, and its total
// equals its ordinary quota because no anticipated part is set.
void appendRow(DepreciationPlan& plan, double q) {
    const PlanRow& prev = plan.rows.back();
    PlanRow row;
    row.year = prev.year + 1;
    row.cost = prev.cost;
    row.ordinaryPercent = q;
    row.totalPercent = q;
    row.ordinaryQuota = row.cost * q / 100;
    row.yearTotal = row.ordinaryQuota;
    plan.rows.push_back(row);
}
}  // namespace

ReflowResult ReflowPlanAfterEdit(DepreciationPlan& plan, int r, int column, double p) {
    if (column != ColAdjustmentPercent && column != ColAnticipatedPercent) return ReflowResult::Done;
    // A plan with no rows has lastRow() −1, so every row index is refused here, and the later
    // back() calls never see an empty vector.
    if (r < 0 || r > plan.lastRow()) return ReflowResult::Done;
    std::vector<PlanRow>& rows = plan.rows;
    if (column == ColAdjustmentPercent) {
        rows[r].totalPercent = rows[r].ordinaryPercent + rows[r].adjustmentPercent;
        // An adjustment larger than the ordinary rate, such as −25 on 20, would give −5; it is
        // held at 0.
        if (rows[r].totalPercent < 0) rows[r].totalPercent = 0;
    } else {
        rows[r].anticipatedQuota = rows[r].cost * rows[r].anticipatedPercent / 100;
    }
    int n = plan.lastRow();
    // The last row is reset to the rate only when another row was edited, so an edit of the last
    // row itself is kept.
    if (r < n) {
        rows[n].ordinaryPercent = p;
        rows[n].totalPercent = p;
    }
    // The cut: the first row where the running percentage reaches 100.
    Currency s;
    const Currency hundred = Currency::fromDouble(100);
    // Each row's total and anticipated percentages count toward 100. If 100 is never reached, n
    // stays the last row and s holds the full sum. For a plan at 20% with an anticipated 10 on row
    // 0, the running sums are 30, 50, 70, 90, 110, so the cut falls at row 4.
    for (int i = 0; i <= n; ++i) {
        s += Currency::fromDouble(rows[i].totalPercent);
        s += Currency::fromDouble(rows[i].anticipatedPercent);
        if (s >= hundred) {
            n = i;
            break;
        }
    }
    rows.resize(size_t(n) + 1);
    ReflowResult result = ReflowResult::Done;
    // In the example above, the rows before the cut add up to 90, so row 4 is set to 10. A sum of
    // exactly 100 leaves every row as it is.
    if (s > hundred) {
        double e = 0;
        for (int i = 0; i < n; ++i) e += rows[i].totalPercent + rows[i].anticipatedPercent;
        rows[n].ordinaryPercent = 100 - e;
        rows[n].totalPercent = 100 - e;
    } else if (s < hundred) {
        double m = 0;
        // After an adjustment of −10 on row 0 of a 20% plan, the sums reach 90, so m = 10 and one
        // row of 10 is appended. The loop then stops because m becomes −10.
        for (int i = 0; i <= n; ++i) m += rows[i].totalPercent + rows[i].anticipatedPercent;
        m = 100 - m;
        if (m > 0) {
            // The negated test also catches a NaN rate.
            if (!(p > 0)) {
                // Without a rate no row could ever close the gap.
                result = ReflowResult::NoRateToFill;
            } else {
                while (m > 0) {
                    // Stops with the plan still short of 100 once the record's row count is
                    // reached.
                    if (int(rows.size()) >= kMaxPlanRows) {
                        result = ReflowResult::RowLimit;
                        break;
                    }
                    appendRow(plan, m > p ? p : m);
                    m -= p;
                }
            }
        }
    }
    // Unlike the builder, quotas here are not rounded to the cent and no row absorbs a difference,
    // which is why the registration checks the totals with PlanExceedsAmount.
    for (PlanRow& row : rows) {
        row.ordinaryQuota = row.cost * row.totalPercent / 100;
        row.yearTotal = row.ordinaryQuota + row.anticipatedQuota;
    }
    return result;
}

// The comparison is strict: totals equal to the amount pass.
bool PlanExceedsAmount(const DepreciationPlan& plan, double amountToDepreciate) {
    return plan.total() > Currency::fromDouble(amountToDepreciate);
}

// Unlike the re-flow, a negative total percentage is kept as typed.
void RecomputeManualPlanRow(PlanRow& row) {
    row.totalPercent = row.ordinaryPercent + row.adjustmentPercent;
    row.ordinaryQuota = row.cost * row.totalPercent / 100;
    row.anticipatedQuota = row.cost * row.anticipatedPercent / 100;
    row.yearTotal = row.ordinaryQuota + row.anticipatedQuota;
}

// Relies on the plan always holding at least one row for back(). The new row's percentages and
// quotas start at 0.
bool AppendManualPlanRow(DepreciationPlan& plan) {
    if (int(plan.rows.size()) >= kMaxPlanRows) return false;
    const PlanRow& prev = plan.rows.back();
    PlanRow row;
    row.year = prev.year + 1;
    row.cost = prev.cost;
    plan.rows.push_back(row);
    return true;
}

bool RemoveLastPlanRow(DepreciationPlan& plan) {
    // Keeps the one row every plan must hold.
    if (plan.rows.size() <= 1) return false;
    plan.rows.pop_back();
    return true;
}

PlanKeyRules ReflowKeyRules() { return PlanKeyRules{{ColAdjustmentPercent, ColAnticipatedPercent}}; }
PlanKeyRules ManualPlanKeyRules() {
    return PlanKeyRules{{ColOrdinaryPercent, ColAdjustmentPercent, ColAnticipatedPercent}};
}

// The order of the tests matters. Navigation keys and backspace pass before the limit test, so
// erasing is never refused. A minus sign passes only in the adjustment column and only into an
// empty cell; anywhere else it falls to the digit test and is refused. In a limited column, a cell
// holding "10" refuses another "0" because the text would read as 100.
bool FilterPlanGridKey(const PlanKeyRules& rules, int column, QChar ch, const QString& cellText) {
    if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) return true;
    if (column == ColNote) return true;
    if (ch == QChar(8)) return true;
    if (column == ColAdjustmentPercent && ch == QLatin1Char('-') && cellText.isEmpty()) return true;
    if (std::find(rules.limitedColumns.begin(), rules.limitedColumns.end(), column) != rules.limitedColumns.end()) {
        // The leading number, '.' its decimal point: a comma ends it.
        if (Val(cellText + ch) >= 100) return false;
    }
    // A single comma is allowed as the decimal separator. Letters and other signs fail the digit
    // test, except in the note column, which was let through above.
    if (ch == QLatin1Char(',')) return !cellText.contains(QLatin1Char(','));
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// Dots are removed as grouping and the comma becomes the point, so "1.234,56" reads 1234.56.
double ReadPlanCell(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Val(t);
}

DepreciationPlan PlanFromRecord(const AssetRecord& a) {
    DepreciationPlan plan;
    // A stored last row that is negative or too large is clamped, so the plan always has 1 to
    // kMaxPlanRows rows and the reads stay within the record's arrays.
    const int last = std::clamp<int>(a.lastPlanRow, 0, kMaxPlanRows - 1);
    plan.rows.clear();
    for (int i = 0; i <= last; ++i) {
        PlanRow r;
        r.year = a.planYear[i];
        r.cost = a.planCost[i];
        r.ordinaryPercent = a.ordinaryPercent[i];
        r.adjustmentPercent = a.adjustmentPercent[i];
        r.totalPercent = a.totalPercent[i];
        r.ordinaryQuota = a.ordinaryQuota[i];
        r.anticipatedPercent = a.anticipatedPercent[i];
        r.anticipatedQuota = a.anticipatedQuota[i];
        r.yearTotal = a.yearTotal[i];
        r.note = a.planNote[i];
        plan.rows.push_back(r);
    }
    return plan;
}

std::array<qint16, kMaxPlanRows> MarksFromRecord(const AssetRecord& a) {
    // Value-initialised, so rows above the last stay 0.
    std::array<qint16, kMaxPlanRows> marks{};
    const int last = std::clamp<int>(a.lastPlanRow, 0, kMaxPlanRows - 1);
    for (int i = 0; i <= last; ++i) marks[i] = a.depreciatedMark[i];
    return marks;
}

bool StorePlanInRecord(const DepreciationPlan& plan, const std::array<qint16, kMaxPlanRows>& marks, AssetRecord& a) {
    // The plan is refused before anything is written, which leaves `a` unchanged.
    if (plan.rows.empty() || int(plan.rows.size()) > kMaxPlanRows) return false;
    a.lastPlanRow = qint16(plan.lastRow());
    for (int i = 0; i < kMaxPlanRows; ++i) {
        const bool used = i <= plan.lastRow();
        // Slots above the plan get a blank row and mark 0, so a shorter plan leaves none of the
        // old rows behind.
        const PlanRow r = used ? plan.rows[i] : PlanRow{};
        a.planYear[i] = qint16(r.year);
        a.planCost[i] = r.cost;
        a.ordinaryPercent[i] = r.ordinaryPercent;
        a.adjustmentPercent[i] = r.adjustmentPercent;
        a.totalPercent[i] = r.totalPercent;
        a.ordinaryQuota[i] = r.ordinaryQuota;
        a.anticipatedPercent[i] = r.anticipatedPercent;
        a.anticipatedQuota[i] = r.anticipatedQuota;
        a.yearTotal[i] = r.yearTotal;
        a.planNote[i] = r.note;
        a.depreciatedMark[i] = used ? marks[i] : qint16(0);
    }
    return true;
}

bool AnyMarked(const std::array<qint16, kMaxPlanRows>& marks, int lastRow) {
    // Only a mark of exactly 1 counts. The second bound keeps a lastRow above the array size from
    // reading past it; a negative lastRow returns false.
    for (int i = 0; i <= lastRow && i < kMaxPlanRows; ++i)
        if (marks[i] == 1) return true;
    return false;
}

}  // namespace assets
