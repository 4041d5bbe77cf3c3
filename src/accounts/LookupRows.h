#pragma once
// The rows of a lookup list: a stretch of the chart in name order around the
// text searched, limited to the kinds the list shows.  One machinery for the
// lists of accounts, customers and suppliers.

#include "accounts/NameCompletion.h"

#include <QString>
#include <QStringList>

namespace accounts {

// What one list is.
struct LookupRules {
    KindFilter kinds;            // empty: every record, with a fixed count of reads each way
    bool earlierRows = true;     // may show the names before the searched one
};

// The account lists.
LookupRules EveryAccountLookup();        // every kind
LookupRules AccountLookup();             // accounts "cc"
LookupRules SummaryAndAccountLookup();   // summary accounts and accounts, forwards only

struct LookupPage {
    QStringList rows;          // in name order
    int selected = -1;         // the searched name, or the first after the text; -1: none
    int rowsBefore = 0;        // rows above the searched one
    qint16 positionStatus = 0; // of placing the walk before the first name
};

// Fills a page: the name equal to `searchText` when one of a listed kind
// has it, up to `rowLimit` listed names after it and, with `showPrevious`
// (and a list that may), up to `rowLimit` before it.  A list of every kind
// reads `rowLimit` + 1 records each way.  The positioning's failure is
// reported; the reads that find nothing are expected answers.
LookupPage FillLookupRows(Table<AccountRecord>& pc, const QString& searchText, const LookupRules& rules, int rowLimit,
                          bool showPrevious);

}  // namespace accounts
