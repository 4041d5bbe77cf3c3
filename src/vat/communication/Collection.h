#pragma once
// The collections of the year's operations from the VAT registers and the
// till documents: the rows of the lists of residents with and without VAT
// number.  One walk over a register's number index groups its lines into
// invoices; a configuration says which register, which amounts and which
// parties count.  Only reads: nothing is written to an archive.
//
// A party whose account is not in the chart is left out: a row is never
// built from another account's data.

#include "vat/communication/Communication.h"

#include <vector>

namespace comm {

struct CollectionOptions {
    QString fiscalYear;        // the lines of other years are left out
    bool includeSmall = false; // the tab's box: threshold 1
    QStringList excludedCodes; // upper-cased VAT codes whose lines are left out
};

// The rows of the sales (`Sales`) or purchase (`Purchases`) list: one per
// invoice of a party with a VAT number whose taxable sum reaches the year's
// threshold, in the order of the register's numbers.
std::vector<Row> CollectWithVatNumber(ListId list, const CollectionOptions& options);

// The rows of the list without VAT number: the sales invoices of parties
// with a fiscal code and no VAT number, then (after 2010) the till
// documents of such parties.
std::vector<Row> CollectResidentsWithoutVatNumber(const CollectionOptions& options);

}  // namespace comm
