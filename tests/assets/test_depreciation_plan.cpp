// The depreciation plan: the rows the builder makes from every rate, the
// cent rounding with the last row taking the difference, the re-flow after an
// edit (cut, over, under, appended rows, the row limit, no rate), the hand-typed
// row recompute, the key filters of both kinds of grid, and the marks that
// follow the row index into the record.

#include "assets/DepreciationPlan.h"

#include <gtest/gtest.h>

using namespace assets;

namespace {

// Purchase amount and amount to depreciate are equal with nothing already depreciated;
// halfFirstYear makes the first row take half the rate.
PlanInputs inputs(double amount, double rate, bool half) {
    PlanInputs in;
    in.purchaseAmount = amount;
    in.amountToDepreciate = amount;
    in.rate = rate;
    in.halfFirstYear = half;
    return in;
}

// Collects each row's totalPercent so that whole plans can be compared as a single vector.
std::vector<double> totals(const DepreciationPlan& p) {
    std::vector<double> v;
    for (const PlanRow& r : p.rows) v.push_back(r.totalPercent);
    return v;
}

}  // namespace

// For each integer rate from 2 to 100, with and without the half first year, the plan must have at
// least one row and no more rows than the record holds. Its total must equal the amount in
// Currency, and its years must count up by one from 2020.
TEST(DepreciationPlan, EveryRateFitsAndAddsUpToTheAmount) {
    for (int rate = 2; rate <= 100; ++rate) {
        for (bool half : {false, true}) {
            const DepreciationPlan p = BuildDepreciationPlan(inputs(12345.67, rate, half), 2020);
            ASSERT_GE(p.rows.size(), 1u);
            EXPECT_LE(int(p.rows.size()), kMaxPlanRows) << rate << half;
            EXPECT_EQ(p.total(), Currency::fromDouble(12345.67)) << rate << half;
            for (int i = 0; i <= p.lastRow(); ++i) EXPECT_EQ(p.rows[i].year, 2020 + i);
        }
    }
}

// Without the half year, the row count is 100 / rate rounded, with each row at the rate. 100/30 =
// 3.33 gives 3 rows of 30 and 100/35 = 2.86 gives 3 rows of 35, so the percentages need not sum to
// 100. With the half year, the first row takes half the rate and the last takes the remainder: 30
// gives 15, 30, 30 and 25.
TEST(DepreciationPlan, RowPercentagesByRate) {
    struct Case {
        double rate;
        bool half;
        std::vector<double> pct;
    };
    const Case cases[] = {
        {100, false, {100}},
        {100, true, {50, 50}},
        {40, false, {40, 40}},  // 2.5 rows: halves to even
        {30, false, {30, 30, 30}},
        {35, false, {35, 35, 35}},
        {20, true, {10, 20, 20, 20, 20, 10}},
        {30, true, {15, 30, 30, 25}},
        {25, false, {25, 25, 25, 25}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanPercentages(c.rate, c.half), c.pct) << c.rate << c.half;
    const std::vector<double> two = PlanPercentages(2, true);
    ASSERT_EQ(two.size(), 51u);
    EXPECT_EQ(two.front(), 1);
    EXPECT_EQ(two.back(), 1);
    // A rate of 2 gives 50 rows, or 51 with the half year; a rate of 0 or anything below 2 gives
    // no rows.
    EXPECT_EQ(PlanPercentages(2, false).size(), 50u);
    EXPECT_TRUE(PlanPercentages(0, false).empty());
    EXPECT_TRUE(PlanPercentages(1.5, true).empty());
}

// Row amounts round to cents half up, and the last row takes whatever is left of the amount: 1000
// at 40 % gives 400 then 600. The last row's ordinaryQuota keeps the unrounded product, for
// example 100.01 × 33.33 / 100 = 33.333333, while its yearTotal is 100.01 - 66.66 = 33.35.
TEST(DepreciationPlan, CentsRoundHalfUpAndTheLastRowTakesTheDifference) {
    struct Case {
        double amount;
        double rate;
        bool half;
        std::vector<double> yearTotals;
        double lastOrdinaryQuota;
    };
    const Case cases[] = {
        {1000, 30, false, {300, 300, 400}, 300},
        {1000, 40, false, {400, 600}, 400},
        {1000, 35, false, {350, 350, 300}, 350},
        {100.01, 33.33, false, {33.33, 33.33, 33.35}, 100.01 * 33.33 / 100},
        {0.05, 50, false, {0.03, 0.02}, 0.025},  // 0.025 rounds up to 0.03
        {1000, 100, false, {1000}, 1000},
    };
    for (const Case& c : cases) {
        const DepreciationPlan p = BuildDepreciationPlan(inputs(c.amount, c.rate, c.half), 2024);
        ASSERT_EQ(p.rows.size(), c.yearTotals.size()) << c.amount << " " << c.rate;
        for (size_t i = 0; i < p.rows.size(); ++i) EXPECT_DOUBLE_EQ(p.rows[i].yearTotal, c.yearTotals[i]) << i;
        EXPECT_DOUBLE_EQ(p.rows.back().ordinaryQuota, c.lastOrdinaryQuota);
        EXPECT_EQ(p.total(), Currency::fromDouble(c.amount));
    }
}

// The first case answers NegativeAmount even though its rate and amount to depreciate are also 0,
// so the amount checks run first. With amountChecks false, the ZeroAmount inputs pass. Rates of 0,
// 1 and 101 are refused, and a zero amount to depreciate gives ZeroToDepreciate.
TEST(DepreciationPlan, ChecksInTheirOrder) {
    struct Case {
        double purchase, already, toDepreciate, rate;
        bool amountChecks;
        PlanCheck expected;
    };
    const Case cases[] = {
        {100, 200, 0, 0, true, PlanCheck::NegativeAmount},
        {100, 100, 50, 20, true, PlanCheck::ZeroAmount},  // even with an amount to depreciate
        {100, 100, 50, 20, false, PlanCheck::Ok},         // the change window skips the amounts
        {100, 0, 100, 0, true, PlanCheck::BadRate},
        {100, 0, 100, 1, true, PlanCheck::BadRate},
        {100, 0, 100, 101, false, PlanCheck::BadRate},
        {100, 0, 0, 20, true, PlanCheck::ZeroToDepreciate},
        {100, 0, 100, 20, true, PlanCheck::Ok},
    };
    for (const Case& c : cases) {
        PlanInputs in;
        in.purchaseAmount = c.purchase;
        in.amountAlreadyDepreciated = c.already;
        in.amountToDepreciate = c.toDepreciate;
        in.rate = c.rate;
        EXPECT_EQ(CheckPlanInputs(in, c.amountChecks), c.expected) << c.purchase << " " << c.rate;
    }
}

// At 20 % with the half year, row 1 at 15 and the last row reset to 20 would reach 105, so the
// last row takes 15. Row 1 at 10 leaves 90, so a row of 10 is added. An adjustment of -80 holds at
// 0, leaving 50 points for an added row. An anticipated 20 % counts toward 100 without raising
// totalPercent, ending the plan at row 3; 50 % ends it with a row of 10.
TEST(PlanReflow, CutOverAndUnder) {
    struct Case {
        const char* what;
        double rate;
        bool half;
        int row, column;
        double value;
        std::vector<double> expectedTotals;
    };
    const Case cases[] = {
        {"over: last row takes 100 minus the rest", 20, true, 1, ColAdjustmentPercent, -5, {10, 15, 20, 20, 20, 15}},
        {"under: one row appended", 20, false, 1, ColAdjustmentPercent, -10, {20, 10, 20, 20, 20, 10}},
        {"under: several rows, the last one takes the rest", 20, false, 0, ColAdjustmentPercent, -15,
         {5, 20, 20, 20, 20, 15}},
        {"negative adjustment held at 0", 50, false, 0, ColAdjustmentPercent, -80, {0, 50, 50}},
        {"cut exactly at 100", 20, false, 0, ColAnticipatedPercent, 20, {20, 20, 20, 20}},
        {"cut above 100", 20, false, 0, ColAnticipatedPercent, 50, {20, 20, 10}},
    };
    for (const Case& c : cases) {
        DepreciationPlan p = BuildDepreciationPlan(inputs(1000, c.rate, c.half), 2020);
        p.rows[c.row].setNumber(c.column, c.value);
        EXPECT_EQ(ReflowPlanAfterEdit(p, c.row, c.column, c.rate), ReflowResult::Done) << c.what;
        EXPECT_EQ(totals(p), c.expectedTotals) << c.what;
        // After the reflow, each row's quota is cost × totalPercent / 100, and its year total adds
        // the anticipated quota on top.
        for (const PlanRow& r : p.rows) {
            EXPECT_DOUBLE_EQ(r.ordinaryQuota, r.cost * r.totalPercent / 100) << c.what;
            EXPECT_DOUBLE_EQ(r.yearTotal, r.ordinaryQuota + r.anticipatedQuota) << c.what;
        }
    }
}

// The added row carries the year and cost forward and takes the 10 missing points as its ordinary
// percent, giving 1000 × 10 % = 100. Its other fields are zero, and the note on row 4 stays where
// it was.
TEST(PlanReflow, AppendedRowContinuesThePlan) {
    DepreciationPlan p = BuildDepreciationPlan(inputs(1000, 20, false), 2020);
    p.rows[4].note = QStringLiteral("ultimo");
    p.rows[1].adjustmentPercent = -10;
    ReflowPlanAfterEdit(p, 1, ColAdjustmentPercent, 20);
    ASSERT_EQ(p.lastRow(), 5);
    const PlanRow& added = p.rows[5];
    EXPECT_EQ(added.year, 2025);
    EXPECT_EQ(added.cost, 1000);
    EXPECT_EQ(added.ordinaryPercent, 10);
    EXPECT_EQ(added.adjustmentPercent, 0);
    EXPECT_EQ(added.anticipatedPercent, 0);
    EXPECT_EQ(added.anticipatedQuota, 0);
    EXPECT_DOUBLE_EQ(added.yearTotal, 100);
    EXPECT_TRUE(added.note.isEmpty());
    EXPECT_EQ(p.rows[4].note, QStringLiteral("ultimo"));
}

// The edited row's anticipated quota is cost × 20 / 100 with no rounding. With 20 % anticipated on
// row 0, the plan reaches 100 at row 3.
TEST(PlanReflow, AnticipatedQuotaOfTheEditedRowAndNoRounding) {
    DepreciationPlan p = BuildDepreciationPlan(inputs(1000.01, 20, false), 2020);
    p.rows[0].anticipatedPercent = 20;
    ReflowPlanAfterEdit(p, 0, ColAnticipatedPercent, 20);
    ASSERT_EQ(p.lastRow(), 3);
    EXPECT_DOUBLE_EQ(p.rows[0].anticipatedQuota, 1000.01 * 20 / 100);
    EXPECT_DOUBLE_EQ(p.rows[1].yearTotal, 1000.01 * 20 / 100);  // 200.002, not rounded
}

TEST(PlanReflow, RateTypedAfterTheBuildIsTheOneUsed) {
    DepreciationPlan p = BuildDepreciationPlan(inputs(1000, 20, false), 2020);
    p.rows[1].adjustmentPercent = -10;
    // the rate field now says 25: the last row is reset to 25, the plan adds
    // up to 95 and one row of 5 is appended
    ReflowPlanAfterEdit(p, 1, ColAdjustmentPercent, 25);
    EXPECT_EQ(totals(p), (std::vector<double>{20, 10, 20, 20, 25, 5}));
}

// Editing the note, cost, year or ordinary percent column reflows nothing: each column starts from
// a fresh copy, and the totals and row 0's year total stay as built.
TEST(PlanReflow, NoteAndLockedColumnsChangeNothing) {
    const DepreciationPlan built = BuildDepreciationPlan(inputs(1000, 20, false), 2020);
    for (int col : {ColNote, ColCost, ColYear, ColOrdinaryPercent}) {
        DepreciationPlan p = built;
        p.rows[0].note = QStringLiteral("x");
        EXPECT_EQ(ReflowPlanAfterEdit(p, 0, col, 20), ReflowResult::Done);
        EXPECT_EQ(totals(p), totals(built));
        EXPECT_EQ(p.rows[0].yearTotal, built.rows[0].yearTotal);
    }
}

// With a rate of 0 the 10 missing points cannot be filled; the call reports this and adds no row,
// leaving the five built rows.
TEST(PlanReflow, ZeroRateAppendsNothingAndSaysSo) {
    DepreciationPlan p = BuildDepreciationPlan(inputs(1000, 20, false), 2020);
    p.rows[1].adjustmentPercent = -10;
    EXPECT_EQ(ReflowPlanAfterEdit(p, 1, ColAdjustmentPercent, 0), ReflowResult::NoRateToFill);
    EXPECT_EQ(p.lastRow(), 4);
}

TEST(PlanReflow, StopsAtTheLastRowTheRecordHolds) {
    // 1000 at 2 % builds 50 rows; taking 2 points from row 0 adds one row of 2, so lastRow becomes
    // 50.
    DepreciationPlan p = BuildDepreciationPlan(inputs(1000, 2, false), 2020);  // 50 rows
    p.rows[0].adjustmentPercent = -2;
    // the last row goes back to 2 and 2 more points are missing: fine, one row
    EXPECT_EQ(ReflowPlanAfterEdit(p, 0, ColAdjustmentPercent, 2), ReflowResult::Done);
    EXPECT_EQ(p.lastRow(), 50);
    // at a rate of 0.5 the missing 30 points would need 60 rows
    for (int i = 1; i <= 15; ++i) p.rows[i].adjustmentPercent = -2;
    for (int i = 1; i <= 15; ++i) p.rows[i].totalPercent = 0;
    p.rows[0].adjustmentPercent = -2;
    // When the rows needed exceed the limit, the plan fills up to kMaxPlanRows and the call
    // answers RowLimit.
    EXPECT_EQ(ReflowPlanAfterEdit(p, 0, ColAdjustmentPercent, 0.5), ReflowResult::RowLimit);
    EXPECT_EQ(int(p.rows.size()), kMaxPlanRows);
}

TEST(PlanReflow, ExceedingTheAmountIsTold) {
    DepreciationPlan p = BuildDepreciationPlan(inputs(1000, 20, false), 2020);
    // A freshly built plan stays within the amount; adding 10 % anticipated to the last row
    // afterwards pushes it past the amount, which PlanExceedsAmount reports.
    EXPECT_FALSE(PlanExceedsAmount(p, 1000));
    p.rows[0].anticipatedPercent = 10;
    ReflowPlanAfterEdit(p, 0, ColAnticipatedPercent, 20);
    // 10 % anticipated: rows 20+10, 20, 20, 20, then 10: the same 100 %
    EXPECT_FALSE(PlanExceedsAmount(p, 1000));
    p.rows.back().anticipatedPercent = 10;
    ReflowPlanAfterEdit(p, p.lastRow(), ColAnticipatedPercent, 20);
    EXPECT_TRUE(PlanExceedsAmount(p, 1000));
}

// The hand-typed recompute adds the ordinary and adjustment percents into totalPercent and takes
// cost × percent / 100 without rounding, so 1000 × 33.33 % = 333.3. The anticipated 10 % adds 100
// to the year total.
TEST(ManualPlan, RowRecomputeKeepsEveryDecimal) {
    PlanRow r;
    r.cost = 1000;
    r.ordinaryPercent = 33.33;
    RecomputeManualPlanRow(r);
    EXPECT_DOUBLE_EQ(r.totalPercent, 33.33);
    EXPECT_DOUBLE_EQ(r.ordinaryQuota, 333.3);
    EXPECT_DOUBLE_EQ(r.yearTotal, 333.3);
    r.adjustmentPercent = -40;  // no floor at 0 in the hand-typed plan
    r.anticipatedPercent = 10;
    RecomputeManualPlanRow(r);
    EXPECT_DOUBLE_EQ(r.totalPercent, 33.33 - 40);
    EXPECT_DOUBLE_EQ(r.anticipatedQuota, 100);
    EXPECT_DOUBLE_EQ(r.yearTotal, r.ordinaryQuota + 100);
}

// A default plan already has a row 0 to fill. Appending copies the year plus one and the cost but
// not the percent, and it fails once the plan holds kMaxPlanRows. Removal fails at a single row,
// so a plan keeps at least one row.
TEST(ManualPlan, InsertAndDeleteRows) {
    DepreciationPlan p;
    p.rows[0].year = 2012;
    p.rows[0].cost = 500;
    p.rows[0].ordinaryPercent = 20;
    ASSERT_TRUE(AppendManualPlanRow(p));
    EXPECT_EQ(p.rows[1].year, 2013);
    EXPECT_EQ(p.rows[1].cost, 500);
    EXPECT_EQ(p.rows[1].ordinaryPercent, 0);
    while (int(p.rows.size()) < kMaxPlanRows) ASSERT_TRUE(AppendManualPlanRow(p));
    EXPECT_FALSE(AppendManualPlanRow(p));
    EXPECT_EQ(int(p.rows.size()), kMaxPlanRows);
    while (p.rows.size() > 1) ASSERT_TRUE(RemoveLastPlanRow(p));
    EXPECT_FALSE(RemoveLastPlanRow(p));
    EXPECT_EQ(p.rows.size(), 1u);
}

// Each case gives the grid kind, column, key, cell text before the key, and whether the key
// passes. Tab, Enter and backspace pass, and the note column takes any key. A minus passes only at
// the start of an adjustment cell. Typing 0 after "10" in a rate column is refused, a second comma
// is refused, and so are letters and the dot.
TEST(PlanKeyFilter, RulesPerColumn) {
    struct Case {
        bool manual;
        int column;
        QChar ch;
        const char* text;
        bool passes;
    };
    const Case cases[] = {
        {false, ColAdjustmentPercent, '\t', "99", true},
        {false, ColAdjustmentPercent, '\r', "", true},
        {false, ColNote, 'x', "", true},
        {false, ColNote, ',', ",", true},
        {false, ColAdjustmentPercent, QChar(8), "12", true},
        {false, ColAdjustmentPercent, '-', "", true},
        {false, ColAdjustmentPercent, '-', "1", false},
        {false, ColAnticipatedPercent, '-', "", false},
        {false, ColAdjustmentPercent, '0', "10", false},  // 100
        {false, ColAnticipatedPercent, '9', "9", true},
        {false, ColAnticipatedPercent, '5', "99,", true},  // 99,5 reads 99
        {false, ColAnticipatedPercent, ',', "12", true},
        {false, ColAnticipatedPercent, ',', "1,2", false},
        {false, ColAnticipatedPercent, 'a', "", false},
        {false, ColAnticipatedPercent, '.', "1", false},
        {true, ColOrdinaryPercent, '1', "", true},
        {true, ColOrdinaryPercent, '0', "1", true},
        {true, ColOrdinaryPercent, '0', "10", false},
        {true, ColOrdinaryPercent, '9', "99,9", true},
        {true, ColAdjustmentPercent, '-', "", true},
        {true, ColAdjustmentPercent, '5', "-5,2", true},
        {true, ColCost, '0', "1000", true},  // the cost is not held below 100
        {true, ColCost, ',', "1000,", false},
        {false, ColOrdinaryPercent, '0', "10", true},  // not limited where the column is not opened as a rate
    };
    for (const Case& c : cases) {
        const PlanKeyRules rules = c.manual ? ManualPlanKeyRules() : ReflowKeyRules();
        EXPECT_EQ(FilterPlanGridKey(rules, c.column, c.ch, QString::fromUtf8(c.text)), c.passes)
            << c.manual << " col " << c.column << " '" << QString(c.ch).toStdString() << "' after '" << c.text << "'";
    }
    // Cells are read in Italian form: a comma for decimals, a dot for thousands, and an empty cell
    // as 0.
    EXPECT_DOUBLE_EQ(ReadPlanCell(QStringLiteral("99,99")), 99.99);
    EXPECT_DOUBLE_EQ(ReadPlanCell(QStringLiteral("-5,25")), -5.25);
    EXPECT_DOUBLE_EQ(ReadPlanCell(QStringLiteral("1.000,50")), 1000.5);
    EXPECT_DOUBLE_EQ(ReadPlanCell(QString()), 0);
}

// 1000 at 20 % from 2020 gives rows 0 to 4. Marks are stored by row index only up to lastPlanRow,
// so mark 7 is dropped, and planYear past the last row stays 0.
TEST(PlanRecord, MarksFollowTheRowIndex) {
    AssetRecord a;
    DepreciationPlan built = BuildDepreciationPlan(inputs(1000, 20, false), 2020);
    std::array<qint16, kMaxPlanRows> marks{};
    marks[1] = 1;
    marks[7] = 1;  // beyond the plan: not stored
    ASSERT_TRUE(StorePlanInRecord(built, marks, a));
    EXPECT_EQ(a.lastPlanRow, 4);
    EXPECT_EQ(a.depreciatedMark[1], 1);
    EXPECT_EQ(a.depreciatedMark[7], 0);
    EXPECT_EQ(a.planYear[4], 2024);
    EXPECT_EQ(a.planYear[5], 0);
    EXPECT_EQ(MarksFromRecord(a)[1], 1);
    EXPECT_TRUE(AnyMarked(MarksFromRecord(a), a.lastPlanRow));

    // a shorter plan drops the rows above and their marks
    DepreciationPlan shorter = PlanFromRecord(a);
    EXPECT_EQ(shorter.lastRow(), 4);
    EXPECT_EQ(shorter.rows[2].yearTotal, 200);
    // Cutting the plan to two rows sets lastPlanRow to 1, keeps row 1's mark and zeroes the year
    // total of row 2.
    shorter.rows.resize(2);
    ASSERT_TRUE(StorePlanInRecord(shorter, MarksFromRecord(a), a));
    EXPECT_EQ(a.lastPlanRow, 1);
    EXPECT_EQ(a.depreciatedMark[1], 1);
    EXPECT_EQ(a.yearTotal[2], 0);

    // more rows than the record holds: refused, nothing changed
    DepreciationPlan tooLong;
    tooLong.rows.assign(kMaxPlanRows + 1, PlanRow{});
    const AssetRecord before = a;
    EXPECT_FALSE(StorePlanInRecord(tooLong, marks, a));
    EXPECT_EQ(a.lastPlanRow, before.lastPlanRow);
}
