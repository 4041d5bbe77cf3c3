#pragma once
// What the company windows hand to the main window: the fiscal year and the
// company name of its status line, and the immediate end of the program when
// the company choice is closed by its close box.  The main window installs the
// hooks; until it does, the texts are only kept here.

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

using StatusLineHook = std::function<void(const CompanyStatusTexts&)>;
// Called with the texts each time one of them changes.
void setStatusLineHook(StatusLineHook hook);
// The texts as last set.
const CompanyStatusTexts& companyStatusTexts();

// Sets the year label and its tool tip.
void ShowYearOnStatusLine(const QString& year);
// Sets the company label.
void ShowCompanyOnStatusLine(const QString& companyName);

// Ends the program at once, without the exit sequence (no questions, no
// backup reminder, `www` not written).  The default commits what the
// archives hold and leaves the process; the frame and the tests may replace it.
using EndProgramHook = std::function<void()>;
void setEndProgramHook(EndProgramHook hook);
void EndProgramAtOnce();

}  // namespace company
