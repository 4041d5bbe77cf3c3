#pragma once
// An asset's yearly depreciation plan as the plan windows hold it, and the
// pure rules that make and change it: the builder from the rate, the re-flow
// after an edit of the adjustment or the anticipated percentage, the row
// recompute of the hand-typed plan, the key filter of the plan cells, and the
// carrying of a plan into and out of the record.  Nothing here reads or
// writes an archive; the windows call these and store through Assets.h.
//
// A plan never has more rows than the record holds (kMaxPlanRows): the
// re-flow stops appending at the last one and says so, and a plan that still
// does not fit is refused by StorePlanInRecord rather than stored in part.

#include "shared/Numbers.h"
#include "shared/records/AssetRecord.h"

#include <QString>
#include <array>
#include <vector>

namespace assets {

inline constexpr int kMaxPlanRows = 61;

// The grid's columns; column 0 is the row number, shown and never stored.
enum PlanColumn {
    ColRowNumber = 0,
    ColYear = 1,
    ColCost = 2,
    ColOrdinaryPercent = 3,
    ColAdjustmentPercent = 4,
    ColTotalPercent = 5,
    ColOrdinaryQuota = 6,
    ColAnticipatedPercent = 7,
    ColAnticipatedQuota = 8,
    ColYearTotal = 9,
    ColNote = 10,
    PlanColumnCount = 11
};

struct PlanRow {
    int year = 0;
    double cost = 0;
    double ordinaryPercent = 0;
    double adjustmentPercent = 0;
    double totalPercent = 0;
    double ordinaryQuota = 0;
    double anticipatedPercent = 0;
    double anticipatedQuota = 0;
    double yearTotal = 0;
    QString note;

    // The number of columns 2..9 (0 for the others).
    double number(int column) const;
    void setNumber(int column, double value);
};

// Rows 0..lastRow(); a plan that has just been emptied holds one blank row,
// so that its last row and its rows can never disagree.
struct DepreciationPlan {
    std::vector<PlanRow> rows{PlanRow{}};
    int lastRow() const { return int(rows.size()) - 1; }
    void clear() { rows.assign(1, PlanRow{}); }
    // The "Totale" column added up in the four-decimal currency.
    Currency total() const;
};

// ---- the builder ----

struct PlanInputs {
    double purchaseAmount = 0;            // "Importo"
    double amountAlreadyDepreciated = 0;  // "Importo già ammort."
    double amountToDepreciate = 0;        // "Importo da ammort."
    double rate = 0;                      // "%"
    bool halfFirstYear = false;           // "Riduzione 50% primo anno"
};

// What stops the builder before it builds, in the order the checks are made.
enum class PlanCheck {
    Ok,
    NegativeAmount,  // "Importo da ammortizzare negativo" (registration only)
    ZeroAmount,      // "Importo da ammortizzare uguale a zero" (registration only)
    BadRate,         // beep only: no rate, or one the plan cannot hold (outside 2..100)
    ZeroToDepreciate // beep only
};
// The registration makes the amount checks; the change window's twin starts
// at the rate.  The date is the window's to check after these.
PlanCheck CheckPlanInputs(const PlanInputs& in, bool amountChecks);

// The percentages of the rows: without the halved first year round(100/rate)
// rows of the rate (halves to even); with it half the rate, then full rows,
// then the rest.  Empty for a rate outside 2..100.
std::vector<double> PlanPercentages(double rate, bool halfFirstYear);

// Builds the plan for `firstYear` (the purchase date's year): each row's
// "Totale" its quota rounded half up to the cent, the last row taking the
// difference to the amount to depreciate.
DepreciationPlan BuildDepreciationPlan(const PlanInputs& in, int firstYear);

// ---- the re-flow after an edit ----

enum class ReflowResult {
    Done,          // recomputed (or nothing to do for the column)
    RowLimit,      // rows were needed beyond the last the record holds: stopped there
    NoRateToFill   // the plan was short of 100 and the rate gives no row to append: beep
};

// After the cell (row, column) was edited: recomputes the row, puts the last
// row back to the rate, cuts the plan where its percentages reach 100,
// settles the last row or appends rows of `rate` up to 100, and recomputes
// every row's quotas unrounded.  Only columns 4 and 7 change anything.
ReflowResult ReflowPlanAfterEdit(DepreciationPlan& plan, int row, int column, double rate);
// The registration's warning after a re-flow: the totals exceed the amount.
bool PlanExceedsAmount(const DepreciationPlan& plan, double amountToDepreciate);

// ---- the hand-typed plan ----

// After an edit of one of its cells (not the note): total percentage,
// ordinary and anticipated quotas and the year total of that row, unrounded.
void RecomputeManualPlanRow(PlanRow& row);
// The row "&Inserisci riga" appends: next year, same cost, nothing else.
// False, plan unchanged, when the plan already has every row the record holds.
bool AppendManualPlanRow(DepreciationPlan& plan);
// Removes the last row; false, plan unchanged, when it is the only one.
bool RemoveLastPlanRow(DepreciationPlan& plan);

// ---- the key filter of the plan cells ----

// Which columns the window opens to typing and which of them take only
// numbers below 100.  The registration and change windows open 4, 7 and 10;
// the manual plan 2, 3, 4, 7 and 10, with 3 limited as well.
struct PlanKeyRules {
    std::vector<int> limitedColumns;  // the leading number must stay below 100
};
PlanKeyRules ReflowKeyRules();
PlanKeyRules ManualPlanKeyRules();
// True when `ch` may go into the cell of `column` that holds `cellText`;
// false means a beep and the character dropped.
bool FilterPlanGridKey(const PlanKeyRules& rules, int column, QChar ch, const QString& cellText);
// Reads a typed cell: its leading number with the comma as decimal point.
double ReadPlanCell(const QString& text);

// ---- the plan in the record ----

// The plan of a stored asset, rows 0..lastPlanRow.
DepreciationPlan PlanFromRecord(const AssetRecord& a);
// The marks of rows 0..lastPlanRow, 0 above.
std::array<qint16, kMaxPlanRows> MarksFromRecord(const AssetRecord& a);
// Writes the plan into fields 10 and 17..27 of `a`: the rows in use from the
// plan, each row's mark taken by row index from `marks`, and every row above
// emptied.  False, `a` unchanged, when the plan has more rows than fit.
bool StorePlanInRecord(const DepreciationPlan& plan, const std::array<qint16, kMaxPlanRows>& marks, AssetRecord& a);
bool AnyMarked(const std::array<qint16, kMaxPlanRows>& marks, int lastRow);

}  // namespace assets
