#pragma once
// A new company: the entry checks, the search for a free slot of the register,
// every company and company-year archive with its first records, and last the
// register entry.  A run that fails leaves nothing of itself behind.

#include "shared/archive/Vmx.h"
#include "shared/records/CompanyRecord.h"

#include <QString>

namespace company {

constexpr int kFirstNewCompanyYear = 1990;
constexpr int kLastNewCompanyYear = 2030;
// The search that reaches this many register records gives no slot.
constexpr int kSlotSearchLimit = 100;

struct NewCompanyInput {
    QString name;       // as typed, not trimmed
    QString address;
    QString city;
    QString vatNumber;
    QString yearText;   // the first fiscal year
};

enum class NewCompanyOutcome {
    Created,
    YearMissing,     // beep; the focus goes to the year
    YearOutOfRange,  // beep; the focus goes to the year
    NameMissing,     // "La ragione sociale non è stata inserita"; focus to the name
    NameTaken,       // "Archivi già creati"
    NoSlot,          // "Non si possono aprire più aziende"
    Failed,          // an archive call failed (reported); nothing was kept
};

// The year check of the year field: its numeric value, 0 when empty.
double NewCompanyYearValue(const QString& yearText);
// True when the year field's value may be left: 0, or 1990 … 2030.
bool NewCompanyYearAcceptable(const QString& yearText);

// A free slot taken under its record lock: no other workstation can take it
// until it is released.  The search reads into records of its own, so the
// register's read buffer keeps the current company.
struct SlotClaim {
    QString code;    // empty when nothing was taken
    int readCount = 0;  // register records read by the search
    qint16 status = 0;  // not 0: a slot lock could not be taken at all (disk fault)
};
SlotClaim ClaimFreeSlot();
void ReleaseSlot(const QString& code);

// Whether a name may be given to a new company: Failed when the register
// could not answer (reported with archive 3 and `position`).
enum class NameCheck { Free, Taken, Failed };
NameCheck CheckNameFree(const QString& name, int position);

// The lock under which companies are made, one at a time on the data
// directory: waited for while another workstation makes one.  False (reported)
// when the lock file cannot be made.
bool WaitForCreationLock(vmx::NamedLock& lock);

// Every company and company-year archive of `code` for `year` with its first
// records, as a new company makes them, without touching the register; a
// failure removes what was made.  The installation uses it for the trial
// company the register names.
bool CreateCompanyArchives(const QString& year, const QString& code);

// The whole creation ("OK" of the new-company window).  Messages and beeps of
// the checks are shown here; `code` receives the new company's code.
NewCompanyOutcome CreateCompany(const NewCompanyInput& input, QString* code = nullptr);

}  // namespace company
