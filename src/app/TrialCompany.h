#pragma once
// The trial company a fresh installation makes is fitted out to be tried at
// once: its chart holds the revenue account the installed parameters name,
// so that its first start is quiet and its invoices post their revenue, and
// the installation's plain layouts are stored and assigned to its document
// types, so that its documents print.

#include <QString>

namespace app {

// The summary account the trial company's revenue account stands under.
inline constexpr char kTrialRevenueSummaryName[] = "Ricavi";

// Fits out the company `code` of `year` just made: the revenue summary
// account and, under it, the account named by the installed parameters
// (none when they name none); the installed layouts stored where missing and
// assigned.  Failures are reported; answers whether everything was written.
bool FitOutTrialCompany(const QString& year, const QString& code);

}  // namespace app
