#pragma once
// The writers of the asset register `ba`: the one way an asset is added
// (numbered from counter "ba" in the same operation), and the rewrites that
// each change only their own fields of a stored asset — the change, the hand-
// typed plan, the disposal, the yearly mark and its cancellation.  Every
// rewrite reads the asset again under its record lock inside one operation,
// so what another workstation wrote meanwhile to the other fields survives,
// and a disposed asset is never changed again.  Windows call these with what
// was typed and show the outcome; nothing here shows a message except the
// archive-error reporter.

#include "assets/DepreciationPlan.h"
#include "shared/records/AssetRecord.h"

#include <QString>
#include <functional>
#include <vector>

namespace assets {

// The outcome of a rewrite of one asset.
enum class Outcome {
    Done,
    NotFound,     // no asset with that key or description (any more)
    Disposed,     // the asset has been disposed of
    TooManyRows,  // the plan does not fit the record
    BeforePurchase,  // a disposal dated before the purchase
    Failed        // an archive error, reported; nothing written
};

// Reads the asset of that description (exact, by the description index).
// Answers the status; `key` gets its number.  Not reported.
qint16 FindAssetByDescription(const QString& description, AssetRecord& out, QString* key = nullptr);
// Reads the asset of that number.  Not reported.
qint16 FindAssetByKey(const QString& key, AssetRecord& out);

// Adds `asset` under the next number of counter "ba", drawn under the
// counter's lock in the same operation as the add.  A number found taken (a
// counter of an older year) moves the counter on by 200 more and the add is
// tried once again.  `key` gets the number.  A plan that does not fit is
// refused before anything is written.
Outcome RegisterAsset(const AssetRecord& asset, QString& key);

// The fields the change window writes; the rest comes from the stored asset.
struct AssetChange {
    QString description;
    QString category;
    QString assetClass;
    double depreciationRate = 0;
    QString documentRef;
    QString purchaseDate;
    double purchaseAmount = 0;
    double amountAlreadyDepreciated = 0;
    double amountToDepreciate = 0;
    QString assetNote;
    bool halfFirstYear = false;
    DepreciationPlan plan;
};
// Rewrites the asset `key` with the change: its number, its manual-plan flag
// and its marks (row by row) are kept from the asset as stored now.
Outcome ChangeAsset(const QString& key, const AssetChange& change);

// Stores `plan` as the hand-typed plan of asset `key`, keeping the marks
// stored now row by row.
Outcome SaveManualPlan(const QString& key, const DepreciationPlan& plan);

// Marks asset `key` as disposed of on `date` ("dd/mm/yyyy") with `note`.
Outcome DisposeAsset(const QString& key, const QString& date, const QString& note);

// Deletes asset `key`; the status is reported (operation 6, position 9221).
qint16 DeleteAsset(const QString& key);

// ---- the year's depreciation across the register ----

// The filters of the yearly mark and the reports: empty, or equal ignoring
// letter case (nothing trimmed).
struct RegisterFilter {
    QString category;
    QString assetClass;
    bool matches(const AssetRecord& a) const;
};

// One plan row of the year, as the window lists it.
struct YearRow {
    QString key;
    QString description;
    int row = 0;
    double yearTotal = 0;
};
// The rows of `year` that marking (`mark`) or its cancellation (!mark) would
// touch: assets not disposed matching the filter, in description order.
std::vector<YearRow> YearRows(int year, const RegisterFilter& filter, bool mark);
// Sets (or clears) the mark of every such row in one operation: the year is
// marked whole or not at all.  Each asset is read again under its lock and
// only its marks change.  `written` gets the number of assets rewritten.
Outcome MarkYear(int year, const RegisterFilter& filter, bool mark, int* written = nullptr);

// ---- the lookup list ----

// The lookup list's rows: the description equal to `from` when there is
// one, then at most 101 that follow it in description order.
std::vector<QString> LookupDescriptions(const QString& from);

}  // namespace assets
