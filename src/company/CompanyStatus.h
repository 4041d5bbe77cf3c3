#pragma once
// What the company windows hand on through the session: the fiscal year and
// the company name of the status line, and the immediate end of the program
// when the company choice is closed by its close box.  The main window
// follows the session's signals.

#include <QString>
#include <functional>

namespace company {

// The status line's company part: the year label with its tool tip and the
// company label.
struct CompanyStatusTexts {
    QString year;         // the fiscal-year label
    QString yearToolTip;  // "Anno contabile corrente: " followed by the year
    QString companyName;  // the company label
};

// One listener of the texts besides the windows that follow the session
// (tests): called with the texts at once and each time one of them changes;
// nullptr removes it.
using StatusLineHook = std::function<void(const CompanyStatusTexts&)>;
void setStatusLineHook(StatusLineHook hook);
// The texts as last set.
const CompanyStatusTexts& companyStatusTexts();
// The year label's tool tip for `year`.
QString YearToolTip(const QString& year);

// Sets the year label and its tool tip.
void ShowYearOnStatusLine(const QString& year);
// Sets the company label.
void ShowCompanyOnStatusLine(const QString& companyName);

// Ends the program at once, without the exit sequence (no questions, no
// backup reminder, `www` not written): the session's endRequested, which the
// main window ends the program on.  With nobody listening it commits what
// the archives hold and leaves the process.  A test may listen in the main
// window's stead (nullptr removes that listener).
using EndProgramHook = std::function<void()>;
void setEndProgramHook(EndProgramHook hook);
void EndProgramAtOnce();

}  // namespace company
