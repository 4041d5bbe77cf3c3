#pragma once
// The copy of the current company year's chart of accounts and articles into
// an existing year of another company.  The copy only adds: what the target
// holds under a key stays as it is.

#include <QString>

namespace maintenance {

struct CopyChoice {
    QString targetCode;  // the other company
    QString targetYear;
    bool chart = false;      // "Piano dei conti": summary accounts and accounts
    bool customers = false;  // with the chart only
    bool suppliers = false;  // with the chart only
    bool articles = false;   // "Magazzino"
};

enum class CopyResult {
    Done,
    NoArchives,       // the target year does not exist: nothing copied
    NewAccountsThere, // the target's "conto" is above 50: nothing copied
    Failed,           // a write failed: that part left as it was (reported)
};

// Copies from the current company and year (DataPath, CompanyCode,
// FiscalYear).  The chart goes in one operation: the target's counter "conto"
// is locked, read and checked against 50, the accounts of the chosen kinds
// added under their codes, and "conto" replaced by the source's value.  The
// articles go in another: each added under its code with its stock,
// progressives, minimum stock, last purchase price and initial value 0 and
// its two dates "0", its price lists kept.
CopyResult CopyAccountsAndArticles(const CopyChoice& choice);

}  // namespace maintenance
