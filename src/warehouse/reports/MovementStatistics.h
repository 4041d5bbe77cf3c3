#pragma once
// The statistics read from the stock movements of a period: what one article
// sold (sales less customer returns) or bought (loads less returns to
// suppliers), one line per movement with its party; and, the other way
// round, what one customer bought or one supplier sold, one line per
// movement with its article; then the totals.

#include "warehouse/reports/ArticleReports.h"

#include <QString>

namespace wreports {

// What tells the four statistics apart.
struct StatisticKind {
    const char* added;       // movement type counted
    const char* subtracted;  // movement type counted negative
    bool byParty;            // the movements of one party, each with its article
    int ruleWidth;
    int titleBlanks;         // between the date and the title word
    const char* titleWord;
    const char* columns;     // the column heading
};
const StatisticKind& SoldByArticle();       // "sc" less "rc", with the customers
const StatisticKind& BoughtByArticle();     // "ca" less "rf", with the suppliers
const StatisticKind& SoldToCustomer();      // "sc" less "rc", with the articles
const StatisticKind& BoughtFromSupplier();  // "ca" less "rf", with the articles

// One movement as the report prints it, with the two texts of the other side:
// the party's name and city, or the article's code and description (empty
// when that record cannot be read).
struct StatisticMovement {
    StockMovementRecord movement;
    QString first, second;
};

class PeriodStatisticReport {
public:
    // `subjectCode` is the article's or the party's code the movements must
    // carry; `subjectTitle` ends the title line.
    PeriodStatisticReport(const StatisticKind& kind, const QString& subjectCode, const QString& subjectTitle,
                          const ReportContext& ctx);
    // Whether `m` is of the subject, the period and one of the two types.
    bool counts(const StockMovementRecord& m, const QString& fromKey, const QString& toKey) const;
    // Counts and prints `m` when it counts; `pageTest` false for the
    // movement the walk's find answered, whose page test the next printed
    // line makes.
    bool add(const StatisticMovement& m, const QString& fromKey, const QString& toKey, bool pageTest = true);
    Pages finish();

private:
    const StatisticKind& kind_;
    QString code_;
    print::LinePages pages_;
    double quantity_ = 0, value_ = 0;
};

// The whole run: the movements along the date index from `fromKey` up to the
// last of `toKey` (the later ones could print nothing), each printed one's
// party or article read by its code.  `status` gets a failed open's.
Pages BuildPeriodStatistic(const StatisticKind& kind, const QString& subjectCode, const QString& subjectTitle,
                           const QString& fromKey, const QString& toKey, const ReportContext& ctx,
                           qint16* status = nullptr);

}  // namespace wreports
