#include "company/CompanyWindows.h"

#include "company/APANNO.h"
#include "company/APRIAZ.h"
#include "company/REGDATI.h"
#include "company/SCELTA.h"
#include "shared/WindowRegistry.h"

namespace company {

void RegisterCompanyWindows() {
    using windows::Modality;
    windows::registerWindow(QStringLiteral("SCELTA"), [] { return new SCELTA; }, Modality::Modal);
    windows::registerWindow(QStringLiteral("APRIAZ"), [] { return new APRIAZ; }, Modality::Modal);
    windows::registerWindow(QStringLiteral("APANNO"), [] { return new APANNO; }, Modality::Modal);
    windows::registerWindow(QStringLiteral("REGDATI"), [] { return new REGDATI; }, Modality::Modeless);
}

void ShowCompanyChoice() { windows::open(QStringLiteral("SCELTA")); }

}  // namespace company
