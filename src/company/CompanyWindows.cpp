/*
 * Registers the four company windows with the window registry and opens the company choice by its
 * registered name "SCELTA".
 */
#include "company/CompanyWindows.h"

#include "company/APANNO.h"
#include "company/APRIAZ.h"
#include "company/REGDATI.h"
#include "company/SCELTA.h"
#include "shared/Window.h"

namespace company {

void RegisterCompanyWindows() {
    windows::registerWindowClass<SCELTA>();
    windows::registerWindowClass<APRIAZ>();
    windows::registerWindowClass<APANNO>();
    windows::registerWindowClass<REGDATI>();
}

void ShowCompanyChoice() { windows::open(QStringLiteral("SCELTA")); }

}  // namespace company
