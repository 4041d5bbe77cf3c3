#pragma once
// The statistics read from the stock movements of a period: what one article
// sold (sales less customer returns) or bought (loads less returns to
// suppliers), one line per movement with its party, and the totals.

#include "warehouse/reports/ArticleReports.h"

#include <QString>

namespace wreports {

// What tells the sales statistic from the purchase one.
struct StatisticKind {
    const char* added;       // movement type counted
    const char* subtracted;  // movement type counted negative
    int titleBlanks;         // between the date and the title word
    const char* titleWord;
    const char* columns;     // the column heading
};
const StatisticKind& SoldKind();    // "sc" less "rc", customers
const StatisticKind& BoughtKind();  // "ca" less "rf", suppliers

// One movement of the period as the report reads it.
struct StatisticMovement {
    StockMovementRecord movement;
    QString partyName, partyCity;  // empty when the party cannot be read
};

class ArticleStatisticReport {
public:
    ArticleStatisticReport(const StatisticKind& kind, const ArticleRecord& article, const ReportContext& ctx);
    // Whether `m` is of the article, the period and one of the two types.
    bool counts(const StockMovementRecord& m, const QString& fromKey, const QString& toKey) const;
    // Counts and prints `m` when it counts; `pageTest` false for the
    // movement the walk's find answered, whose page test the next printed
    // line makes.
    bool add(const StatisticMovement& m, const QString& fromKey, const QString& toKey, bool pageTest = true);
    Pages finish();
    double totalQuantity() const { return quantity_; }
    double totalValue() const { return value_; }

private:
    const StatisticKind& kind_;
    QString code_;
    print::LinePages pages_;
    double quantity_ = 0, value_ = 0;
};

// The whole run: the movements along the date index from `fromKey`, up to
// the last of `toKey` (the later ones could print nothing), each party read
// by its code.  `status` gets a failed open's.
Pages BuildArticleStatistic(const StatisticKind& kind, const ArticleRecord& article, const QString& fromKey,
                            const QString& toKey, const ReportContext& ctx, qint16* status = nullptr);

}  // namespace wreports
