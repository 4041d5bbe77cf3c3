#pragma once
// The current company's name, address, city and VAT number in the register.

#include "shared/records/CompanyRecord.h"

#include <QString>

namespace company {

// Reads the current company's slot (by CompanyCode) into `record`; a failure
// is reported.  Returns true when it was read.
bool LoadCompanyData(CompanyRecord& record);

struct CompanyDataInput {
    QString name;  // as typed
    QString address;
    QString city;
    QString vatNumber;
};

enum class CompanyDataOutcome {
    Saved,
    NameMissing,  // "La ragione sociale non è stata inserita"
    NameTaken,    // "Ragione sociale già registrata"
    WriteFailed,  // the register could not be written (reported); nothing changed
};

// "OK" of the company data window: `loadedName` is the name the window
// loaded.  On success the register, the register's read buffer and the
// status line hold the new data.
CompanyDataOutcome SaveCompanyData(const QString& loadedName, const CompanyDataInput& input);

}  // namespace company
