#pragma once
// The open deadlines of the previous fiscal year carried, once, into the
// current one: every customer and supplier deadline without a payment date
// is copied under a new number of this year, and this year's marker records
// that it was done.  The previous year's archives are only read.

#include "shared/Catalogue.h"
#include "shared/records/DeadlineRecord.h"

#include <QString>
#include <functional>

namespace deadlines {

// The year before `year`, four digits.
QString PreviousYearOf(const QString& year);

// The copy of an open deadline as the new year stores it: party, invoice,
// amount, dates and kind as they were, no payment movement, the spare fields
// empty.
DeadlineRecord CarriedDeadline(const DeadlineRecord& old);

enum class TransferOutcome {
    Transferred,
    NoPreviousYear,  // "Archivi anno precedente non presenti": nothing changes
    AlreadyDone,     // "Operazione già effettuata": nothing changes
    Failed,          // an archive call failed (reported): nothing copied, the year not marked
};

struct TransferResult {
    TransferOutcome outcome = TransferOutcome::Failed;
    int customerDeadlines = 0;  // copied
    int supplierDeadlines = 0;
};

// "OK" of the transfer window, for the company year of `current`.  The
// copies and the year's mark are written in one operation: the year is
// marked only when every open deadline was copied, and a run that fails
// leaves the year as it was, to be run again.  Numbers are drawn under the
// counters' locks, moving on past a taken key.  A second run, also from
// another workstation at the same time, is refused.
// `copying` is called once the checks are passed, right before the copies
// begin (the window shows the hourglass from there).
TransferResult TransferOpenDeadlines(const ArchivePaths& current = ArchivePaths::current(),
                                     const std::function<void()>& copying = {});

}  // namespace deadlines
