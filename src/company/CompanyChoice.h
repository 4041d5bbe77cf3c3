#pragma once
// The choice of the company and fiscal year to work on: the years a company
// has, the last company used, and the opening of the chosen company and year
// with its archives, its globals and the status line.

#include <QString>
#include <QStringList>
#include <functional>

namespace company {

constexpr int kFirstChoiceYear = 1990;
constexpr int kLastChoiceYear = 2050;
// The text stored in the counter "versione" when a year is opened.
constexpr const char* kProgramVersionText = "7.0.9";

// A year as the choice accepts it: exactly four digits, 1990 to 2050.
bool IsChoiceYear(const QString& text);

// The years of the company `companyName`: the register is read by name (a
// failure is reported), then every year 1990 … 2050 whose year marker `ct`
// opens is listed, in rising order.  A year whose marker is there but does
// not open (a damaged database) is listed too, and reported with the
// marker's open position, so that it never silently drops out of the list.
// `code` receives the company's code.
QStringList ListCompanyYears(const QString& companyName, QString* code = nullptr);
// The year preselected in a year list: the current calendar year when listed,
// else the last; -1 for an empty list.
int DefaultYearIndex(const QStringList& years, int calendarYear);

// The first field (up to the first comma or the line end) of the first line
// of a small settings file in the data directory; empty when it cannot be read.
QString FirstFieldOfDataFile(const QString& fileName);
// The name of the last company used, from `www`.
inline QString LastCompanyUsed() { return FirstFieldOfDataFile(QStringLiteral("www")); }
// True when `sugg6.dat` turns the information window off (first field "n").
bool InformationWindowTurnedOff();

// What the opening needs of the windows around it.
struct ChoiceWindows {
    // Shows the company password window; returns only after the right
    // password, or false when the window could not be shown.
    std::function<bool()> askPassword;
    // Shows the information window (modal).
    std::function<void()> showInformation;
};

enum class ChoiceOutcome {
    NothingToDo,  // a list's text is empty
    Refused,      // "Archivi azienda non aperti" (or the password could not be asked)
    Opened,       // the company and year are current
};

// The choice's "OK": makes the company and year current.  Opens `pr`, `ct`
// and `pc`, sets CompanyCode, FiscalYear, DateMaskWithYear and
// InvoiceRevenueAccount, puts the chosen company's record into the register's
// read buffer, shows the year and the company on the status line, asks the
// password, shows the information window, and writes "versione".
ChoiceOutcome OpenCompanyYear(const QString& companyText, const QString& yearText, const ChoiceWindows& windows);

// The names of the locks, on the creation lock file of the data directory,
// under which companies (new, duplicated) and years are made.
QString CompanyCreationLockName();
QString YearCreationLockName(const QString& code, const QString& year);

// Clears what a creation killed before its commit left in the data
// directory: databases that hold nothing (an empty file once SQLite has
// played its journal back), with their journals and lock files, of a company
// the register does not name or of a year without its marker.  Runs under the
// locks the creations take; a creation under way elsewhere keeps its files.
// Answers how many databases were cleared.
int ClearCreationLeftovers();

}  // namespace company
