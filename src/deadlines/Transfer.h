#pragma once
// The open deadlines of the previous fiscal year carried, once, into the
// current one: every customer and supplier deadline without a payment date
// is copied under a new number of this year, and this year's marker records
// that it was done.  The previous year's archives are only read.

#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/YearControlRecord.h"

#include <QString>
#include <functional>
#include <memory>

namespace deadlines {

// The year before `year`, four digits.
QString PreviousYearOf(const QString& year);

// The copy of an open deadline as the new year stores it: party, invoice,
// amount, dates and kind as they were, no payment movement, the spare fields
// empty.
DeadlineRecord CarriedDeadline(const DeadlineRecord& old);

// The frame of a carry-over from the previous year into the current one,
// made once per year (the open deadlines, the pending documents).  The
// previous year must exist: its database is reached (never made) and kept
// on the connection while the frame lives, so that an operation begun
// afterwards reads it.  This year's marker (`ct` "1") is held under its
// record lock from the start to the frame's end: a second workstation waits
// for it and then finds the carry-over made.
class YearCarryOver {
public:
    enum class Start {
        Ready,
        NoPreviousYear,  // "Archivi anno precedente non presenti" told: nothing changes
        AlreadyDone,     // "Operazione già effettuata" told: nothing changes
        Failed,          // an archive call failed (reported at 1077)
    };
    // `done` is the marker's field that says "n" once the carry-over is made.
    YearCarryOver(const ArchivePaths& current, QString YearControlRecord::*done);
    ~YearCarryOver();
    YearCarryOver(const YearCarryOver&) = delete;
    YearCarryOver& operator=(const YearCarryOver&) = delete;
    // The checks, each refusal told (a beep, 48, "Errore").
    Start start();
    const ArchivePaths& previous() const { return previous_; }
    // The marker written with `done` "n", in the caller's operation (a
    // failure reported at 1085); only after start() answered Ready.
    qint16 mark();

private:
    ArchivePaths previous_;
    QString YearControlRecord::*done_;
    std::unique_ptr<vmx::DatabaseUse> reach_;
    Table<YearControlRecord> ct_;
    YearControlRecord marker_;
    bool locked_ = false;
};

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
