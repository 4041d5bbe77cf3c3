#pragma once
// The deletion of one year of a company other than the current one, and of
// the company itself with its last year.

#include <QString>
#include <QStringList>

namespace maintenance {

// The years 1990 to 2030 of the company `companyName` (the years the
// maintenance windows offer), in rising order; `code` receives its code.
QStringList MaintenanceYears(const QString& companyName, QString* code = nullptr);

// The code of the company registered under exactly `name` that is not the
// current company; empty otherwise.
QString OtherCompanyCode(const QString& name);

enum class DeletionResult {
    Deleted,
    InUse,   // another workstation has the year open: nothing deleted
    Failed,  // the year's database could not be removed: nothing deleted
};

// Deletes the year `year` of company `code` of the data folder `dataPath` in
// one step: its database is renamed away, then removed, while no other
// workstation has that year open.  With `lastYear` the company's `ssmod` and
// `fx` go too (its `ba` stays) and its register slot is freed: the company's
// own record with name, address, city, VAT number and password emptied, the
// slot-used flag 1 and the active flag 0, written through the open register.
// The backup date file and the error log of the year stay.
DeletionResult DeleteCompanyYear(const QString& dataPath, const QString& code, const QString& year, bool lastYear);

}  // namespace maintenance
