#pragma once
// What was sold, article by article, in a period: to one customer or to all.
// The sales less the customer returns of the period are summed per article
// in memory; the printed lines and totals come from those sums, so two runs
// at once each print their own.  Each article's two work totals are then
// left at the run's sums (0 where nothing was sold), those two fields alone
// rewritten in one operation under the lock of the whole article archive,
// so that a posting made meanwhile keeps its effect.

#include "warehouse/reports/ArticleReports.h"

#include <QString>
#include <map>
#include <utility>

namespace wreports {

struct SoldArticlesOptions {
    QString fromKey, toKey;            // "yyyymmdd", both counted
    QString fromText, toText;          // as typed, for the heading
    bool byCustomer = false;           // only the movements of `customerCode`
    QString customerCode, customerName;
};

// Net quantity and value sold per article code.
using SoldTotals = std::map<QString, std::pair<double, double>>;

// The sales ("sc") less the returns ("rc") of the period along the date
// index; `status` gets a failed open's.
SoldTotals CollectSoldArticles(const SoldArticlesOptions& o, qint16* status = nullptr);
// The pages of the sums over the articles in code order (code, description
// and category read), those whose two sums are not both 0 and whose category
// is not "**********".
Pages ComposeSoldArticles(const SoldArticlesOptions& o, const SoldTotals& totals,
                          const std::vector<ArticleRecord>& articlesInCodeOrder, const ReportContext& ctx);
// The whole run: collected, every article's work totals rewritten to the
// run's sums, the pages composed from the sums.
Pages BuildSoldArticles(const SoldArticlesOptions& o, const ReportContext& ctx, qint16* status = nullptr);

}  // namespace wreports
