#pragma once
// The stock movements of a period, of every type or of one, optionally of
// one article and of one party: printed one line each with its party's name,
// the pages numbered, the quantities and values summed as stored; or poured
// into the spreadsheet one row each with the party's name and the article's
// description, category and free fields.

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

// The type, first date, article and party tests of one movement (the walk
// stops after the last date).
bool MovementPasses(const MovementListingOptions& o, const StockMovementRecord& m);

// What a walk of the movements may pass over unread: those whose field
// `field` (layout number, vmx::FieldNumber) holds another text than
// `value`.  No field: nothing.
struct MovementNarrowing {
    int field = 0;
    QString value;
};

// The movements along the date index from the first on or after `fromKey`
// to the last of `toKey` (the later ones could list nothing), read from
// their columns: type, date, document number, article, quantity, value and
// party filled.  `take` hears whether each is the one the walk's find
// answered (that one is handed on whatever `only` says).  Answers a failed
// open's or read's status (the open reported from `position`).
qint16 WalkMovementsOfPeriod(const QString& fromKey, const QString& toKey, int position,
                             const std::function<void(const StockMovementRecord&, bool found)>& take,
                             const MovementNarrowing& only = {});

class MovementListing {
public:
    explicit MovementListing(const ReportContext& ctx);
    // A movement that passed: printed unless its article is kept out of the
    // reports; `pageTest` false for the one the walk's find answered.
    void add(const StockMovementRecord& m, const QString& partyName, bool outOfReports, bool pageTest = true);
    Pages finish();

private:
    print::LinePages pages_;
    double quantity_ = 0, value_ = 0;
};

// The whole run: each movement that passes has its party's name read by
// its code; the articles kept out of the reports are read once, along the
// category index.  `status` gets a failed open's.
Pages BuildMovementListing(const MovementListingOptions& o, const ReportContext& ctx, qint16* status = nullptr);

// ---- the movements poured into the spreadsheet ----

// The eleven headers of row 2.
QStringList MovementSheetHeaders();
// One row per movement that passes `o`, whose article is not kept out of the
// reports and passes `articleFilter` (an article that cannot be read has
// empty columns, and fails a filter that is not empty): type, date, the
// document number as a number (0 when it has none), the party's name, the
// article's code and description, quantity, value, the article's category
// and free fields.  Answers a failed open's status.
qint16 MovementSheetRows(const MovementListingOptions& o, const ArticleFilter& articleFilter, const SheetRowSink& row);

}  // namespace wreports
