#pragma once
// The windows of the company subsystem as the main window reaches them.

namespace company {

// Registers SCELTA, APRIAZ and APANNO (modal) and REGDATI (modeless) with the
// window registry.
void RegisterCompanyWindows();

// Shows the company and year choice (modal): at the start, once the main
// window is shown, and for menu key "a1" after the dispatch has closed the
// current year's archives.
void ShowCompanyChoice();

}  // namespace company
