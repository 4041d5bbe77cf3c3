#pragma once
// The prints of the asset register composed as fixed-pitch lines, records
// in and lines out: the asset card, the year's depreciation summary (general,
// by category, by class) and the asset list with its page breaks.  The
// windows read the records, call these and print the lines.

#include "assets/Assets.h"
#include "shared/Numbers.h"
#include "shared/records/AssetRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace assets {

// A rule of `width` macrons.
QString AssetRule(int width);

// The company lines of a card's heading.
struct CardCompany {
    QString name;
    QString address;
    QString city;
    QString vatNumber;
};
CardCompany CurrentCardCompany();

enum class CardNumbering { None, Signed, YearSlash };
struct CardOptions {
    bool fullHeading = true;   // address, city and VAT number under the name
    CardNumbering numbering = CardNumbering::None;
    qint64 number = 0;         // this card's number
    QString fiscalYear;        // for the year/number form
    bool rowNotes = false;     // each plan row's note under it
};

// The three totals of a card: the plan, its marked rows, the rest.
struct CardTotals {
    Currency toDepreciate;
    Currency depreciated;
    Currency residual;
};
// The residual loses a part below the cent smaller than 0.006; a larger one
// stays and the mask rounds it up.
CardTotals AssetCardTotals(const AssetRecord& a);

// The centred title: (96 − its length) / 2 blanks, halves to even.
QString CardTitle(const QString& description);
QStringList ComposeAssetCard(const AssetRecord& a, const CardOptions& o, const CardCompany& company);

// ---- the year's summary ----

enum class SummaryGrouping { General, ByCategory, ByClass };
// The summary built one asset at a time, as the register is walked.
class DepreciationSummary {
public:
    DepreciationSummary(int year, SummaryGrouping g, bool onlyMarked);
    void add(const AssetRecord& a);
    QStringList lines() const;

private:
    struct Group {
        QString name;
        double total = 0;
    };
    int year_;
    SummaryGrouping grouping_;
    bool onlyMarked_;
    std::vector<Group> groups_;
    QHash<QString, size_t> byName_;  // the group of each name in capitals
    double grand_ = 0;
};
// The summary's lines; groups are told apart ignoring letter case and keep
// the name of their first asset in description order.  No limit of groups.
QStringList ComposeDepreciationSummary(const std::vector<AssetRecord>& assets, int year, SummaryGrouping g,
                                       bool onlyMarked);
// The same over the register, read in description order (disposed assets too).
QStringList BuildDepreciationSummary(int year, SummaryGrouping g, bool onlyMarked);

// ---- the asset list ----

struct AssetListOptions {
    RegisterFilter filter;
    bool withDisposed = false;
    bool withNotes = false;
    int linesPerPage = 0;  // 0: no page break
    QString companyName;
};
using PrintPages = QList<QStringList>;
// The list built one asset at a time, with its page breaks.
class AssetList {
public:
    explicit AssetList(const AssetListOptions& o);
    void add(const AssetRecord& a);
    // The dash line and the totals close the last page.
    PrintPages finish();

private:
    AssetListOptions o_;
    QString rule_;
    QStringList heading_;
    QStringList page_;
    PrintPages pages_;
    int counter_ = 5;
    Currency total_, done_, rest_;
};
PrintPages ComposeAssetList(const std::vector<AssetRecord>& assets, const AssetListOptions& o);
// The same over the register, in description order.
PrintPages BuildAssetList(const AssetListOptions& o);

// The assets in description order, whole (the cards) — with `filter` and
// without the disposed ones when asked.
std::vector<AssetRecord> AssetsInOrder();

}  // namespace assets
