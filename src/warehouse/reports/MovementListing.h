#pragma once
// The stock movements of a period, of every type or of one, optionally of
// one article and of one party: one line each with its party's name, the
// pages numbered, the quantities and values summed as stored.

#include "warehouse/reports/ArticleReports.h"

#include <QString>

namespace wreports {

struct MovementListingOptions {
    QString type;                // empty: every type
    QString fromKey, toKey;      // "yyyymmdd", both counted
    QString articleCode;         // empty: every article; compared ignoring case
    bool byParty = false;        // only the movements of `partyCode`
    QString partyCode;
};

class MovementListing {
public:
    MovementListing(const MovementListingOptions& o, const ReportContext& ctx);
    // The filters of one movement dated on or before the last date.
    bool passes(const StockMovementRecord& m) const;
    // A movement that passed: printed unless its article is kept out of the
    // reports; `pageTest` false for the one the walk's find answered.
    void add(const StockMovementRecord& m, const QString& partyName, const QString& articleCategory,
             bool pageTest = true);
    Pages finish();

private:
    MovementListingOptions o_;
    print::LinePages pages_;
    double quantity_ = 0, value_ = 0;
};

// The whole run along the date index, from the first date to the first
// movement after the last; each movement that passes has its party and its
// article read by code.  `status` gets a failed open's.
Pages BuildMovementListing(const MovementListingOptions& o, const ReportContext& ctx, qint16* status = nullptr);

}  // namespace wreports
