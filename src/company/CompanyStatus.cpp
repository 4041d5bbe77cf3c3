/*
 * Keeps the status line's company texts in one static record that is refilled from the session on
 * each read, and passes year choices, company choices and the end request on to the session.
 * setStatusLineHook ties an optional listener to the session's companyChosen and yearChosen
 * signals and calls it once straight away. EndProgramAtOnce commits and exits itself only when the
 * session's requestEnd returns false.
 */
#include "company/CompanyStatus.h"

#include "shared/Session.h"
#include "shared/archive/Vmx.h"

#include <cstdlib>

namespace company {

namespace {
CompanyStatusTexts& texts() {
    // All callers share this one record, and each companyStatusTexts call rewrites it, so a kept
    // reference sees the latest values.
    static CompanyStatusTexts t;
    return t;
}
}  // namespace

void setStatusLineHook(StatusLineHook hook) {
    const QString name = QStringLiteral("statusLine");
    if (!hook) {
        DropSessionListener(name);
        return;
    }
    QObject* listener = SessionListener(name);
    // The lambda holds its own copy of the hook and rereads the texts on each signal, so the hook
    // gets the session's current year and company.
    auto tell = [hook] { hook(companyStatusTexts()); };
    QObject::connect(&session(), &Session::companyChosen, listener, tell);
    QObject::connect(&session(), &Session::yearChosen, listener, tell);
    // Called once now, so the listener starts with the current texts before any signal arrives.
    tell();
}

const CompanyStatusTexts& companyStatusTexts() {
    CompanyStatusTexts& t = texts();
    t.year = session().year();
    t.yearToolTip = YearToolTip(t.year);
    t.companyName = session().companyName();
    return t;
}

QString YearToolTip(const QString& year) { return QStringLiteral("Anno contabile corrente: ") + year; }

void ShowYearOnStatusLine(const QString& year) { session().chooseYear(year); }

void ShowCompanyOnStatusLine(const QString& companyName) { session().chooseCompany(companyName); }

void setEndProgramHook(EndProgramHook hook) {
    ListenToSession(QStringLiteral("endProgram"), &Session::endRequested, hook);
}

void EndProgramAtOnce() {
    // A true return means the request was taken up; only otherwise does this call commit and leave
    // the process.
    if (session().requestEnd()) return;
    // Nothing an operation wrote may be lost by leaving now.
    vmx::commitAll();
    std::exit(0);
}

}  // namespace company
