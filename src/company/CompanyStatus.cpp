#include "company/CompanyStatus.h"

#include "shared/archive/Vmx.h"

#include <cstdlib>

namespace company {

namespace {
CompanyStatusTexts& texts() {
    static CompanyStatusTexts t;
    return t;
}
StatusLineHook& statusHook() {
    static StatusLineHook h;
    return h;
}
EndProgramHook& endHook() {
    static EndProgramHook h;
    return h;
}
void publish() {
    if (statusHook()) statusHook()(texts());
}
}  // namespace

void setStatusLineHook(StatusLineHook hook) {
    statusHook() = std::move(hook);
    publish();
}

const CompanyStatusTexts& companyStatusTexts() { return texts(); }

void ShowYearOnStatusLine(const QString& year) {
    texts().year = year;
    texts().yearToolTip = QStringLiteral("Anno contabile corrente: ") + year;
    publish();
}

void ShowCompanyOnStatusLine(const QString& companyName) {
    texts().companyName = companyName;
    publish();
}

void setEndProgramHook(EndProgramHook hook) { endHook() = std::move(hook); }

void EndProgramAtOnce() {
    if (endHook()) {
        endHook()();
        return;
    }
    // Nothing an operation wrote may be lost by leaving now.
    vmx::commitAll();
    std::exit(0);
}

}  // namespace company
