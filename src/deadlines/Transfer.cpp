/*
 * Carries the open deadlines of the previous year's customer and supplier archives into the
 * current year's archives, once per year. YearCarryOver::start confirms that the previous year's
 * control archive can be reached. It then locks this year's marker record in ct and refuses if the
 * marker's done field already reads "n". TransferOpenDeadlines then opens the counters and all
 * four deadline archives, copies each open record under a new number, marks the year and commits.
 * Any failure returns the default Failed result before op.commit() is reached, and the
 * YearCarryOver destructor releases the marker lock on every path.
 */
#include "deadlines/Transfer.h"

#include "deadlines/DeadlineRecords.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Table.h"
#include "shared/records/YearControlRecord.h"

namespace deadlines {

namespace {

// Key of the single ct control record; the same key is used for the lock, the read and the write
// of the marker.
const QString kYearKey = QStringLiteral("1");

void refuseTransfer(const QString& text) {
    Beep();
    ShowMessage(text, MsgExclamation, QStringLiteral("Errore"));
}

// Copies every open deadline of `from` into `to`; answers the status of the
// first failure (reported), `copied` the count.
qint16 copyOpenDeadlines(DeadlineArchive& from, DeadlineArchive& to, vmx::Handle counters,
                         const NumberingPositions& positions, int& copied) {
    // The add position also serves as the position reported for a failed read while walking the
    // source archive.
    const int walkPosition = positions.add;
    DeadlineRecord d;
    qint16 st = from.first(d);
    while (st == vmx::Ok) {
        if (IsOpen(d)) {
            QString key;
            const qint16 added = AddDeadline(to.side(), counters, to.handle(), CarriedDeadline(d), key, positions);
            // The first failed copy stops the walk and its status is answered unchanged; `copied`
            // then counts only the copies made before it.
            if (added != vmx::Ok) return added;
            ++copied;
        }
        st = from.next(d);
    }
    // NotFound is the normal end of the walk; any other status ends it as a read failure.
    if (st != vmx::NotFound) return from.report(st, OpRead, walkPosition);
    return vmx::Ok;
}

// Opens last year's archive of a side: true when it opened (`exists`) or
// does not exist at all (status 13); a failure is reported.
bool openPrevious(DeadlineArchive& from, int position, bool& exists) {
    const qint16 st = from.open();
    exists = st == vmx::Ok;
    return exists || st == vmx::Missing || from.report(st, OpOpen, position) == vmx::Ok;
}

}  // namespace

QString PreviousYearOf(const QString& year) {
    // Worked numbers: "0100" gives 99, then "99", then "0099"; "10001" gives "10000", which
    // right(4) cuts to "0000".
    const QString text = QString::number(year.toInt() - 1);
    return text.right(4).rightJustified(4, QLatin1Char('0'));
}

DeadlineRecord CarriedDeadline(const DeadlineRecord& old) {
    DeadlineRecord d;
    d.invoiceNumber = old.invoiceNumber;
    d.invoiceDate = old.invoiceDate;
    d.partyCode = old.partyCode;
    d.amount = old.amount;
    d.dueDate = old.dueDate;
    d.paymentDate = old.paymentDate;
    // The party-and-due key is rebuilt as the party code followed by the due date. Every field not
    // assigned here keeps DeadlineRecord's default.
    d.partyDueKey = old.partyCode + old.dueDate;
    d.paymentKind = old.paymentKind;
    return d;
}

YearCarryOver::YearCarryOver(const ArchivePaths& current, QString YearControlRecord::*done)
    : previous_{current.dataPath, current.company, PreviousYearOf(current.year)}, done_(done), ct_("ct", current) {}

YearCarryOver::~YearCarryOver() {
    // The unlock happens only if start() obtained the lock, so returns before the lock leave
    // nothing to release.
    if (locked_) ct_.unlock(kYearKey);
}

YearCarryOver::Start YearCarryOver::start() {
    // reach_ keeps the previous year's database reached for the object's whole life, so the
    // operation begun later in TransferOpenDeadlines can read it.
    reach_ = std::make_unique<vmx::DatabaseUse>(previous_.archive(QStringLiteral("ct")), false);
    {
        Table<YearControlRecord> previousCt("ct", previous_);
        // When reaching fails, its status stands in for the open status, so Missing from either
        // step gives the same refusal.
        const qint16 st = reach_->status() == vmx::Ok ? previousCt.open() : reach_->status();
        if (st == vmx::Missing) {
            refuseTransfer(QStringLiteral("Archivi anno precedente non presenti"));
            return Start::NoPreviousYear;
        }
        if (previousCt.report(st, OpOpen, 1077) != vmx::Ok) return Start::Failed;
    }
    if (ct_.open(1077) != vmx::Ok) return Start::Failed;
    // The lock is taken before the marker is read. A second workstation waits here and, once it
    // gets the lock, reads "n" and is refused.
    if (ct_.report(ct_.lock(kYearKey), OpRead, 1077) != vmx::Ok) return Start::Failed;
    locked_ = true;
    if (ct_.report(ct_.find(kYearKey, marker_), OpRead, 1077) != vmx::Ok) return Start::Failed;
    if (marker_.*done_ == QLatin1String("n")) {
        refuseTransfer(QStringLiteral("Operazione già effettuata"));
        return Start::AlreadyDone;
    }
    return Start::Ready;
}

qint16 YearCarryOver::mark() {
    marker_.*done_ = QStringLiteral("n");
    return ct_.report(ct_.put(kYearKey, marker_, vmx::Replace), OpWrite, 1085);
}

TransferResult TransferOpenDeadlines(const ArchivePaths& current, const std::function<void()>& copying) {
    TransferResult result;
    // deadlinesTransferred is the marker field that this carry-over sets to "n".
    YearCarryOver carry(current, &YearControlRecord::deadlinesTransferred);
    switch (carry.start()) {
    case YearCarryOver::Start::Ready: break;
    case YearCarryOver::Start::NoPreviousYear: result.outcome = TransferOutcome::NoPreviousYear; return result;
    case YearCarryOver::Start::AlreadyDone: result.outcome = TransferOutcome::AlreadyDone; return result;
    case YearCarryOver::Start::Failed: return result;
    }
    const ArchivePaths& previous = carry.previous();

    // Called only after start() answered Ready, so a refusal message never appears under the wait
    // cursor.
    if (copying) copying();
    // Every archive is opened before the operation begins: an operation can
    // reach only the databases that were there when it began.
    Table<CounterRecord> pr("pr", current);
    if (pr.open(1077) != vmx::Ok) return result;
    DeadlineArchive fromSd(Side::Customers, previous), fromSf(Side::Suppliers, previous);
    DeadlineArchive toSd(Side::Customers, current), toSf(Side::Suppliers, current);
    // A side that had no deadlines archive last year has nothing to carry;
    // any other failure to open refuses the whole transfer.
    bool customerSide = false, supplierSide = false;
    // The operands are evaluated in order: if the customers' archive fails, the suppliers' archive
    // is not opened at all.
    if (!openPrevious(fromSd, 2221, customerSide) || !openPrevious(fromSf, 2226, supplierSide)) return result;
    if (toSd.open(2224) != vmx::Ok || toSf.open(2229) != vmx::Ok) return result;

    // The operation is created only after every archive is open, so the copies and the marker
    // write all fall inside it.
    vmx::Operation op;
    int customers = 0, suppliers = 0;
    // Each side passes its own position triple; its last value matches the position used when that
    // side's destination was opened.
    if (customerSide &&
        copyOpenDeadlines(fromSd, toSd, pr.handle(), {2222, 2223, 2224}, customers) != vmx::Ok)
        return result;
    if (supplierSide &&
        copyOpenDeadlines(fromSf, toSf, pr.handle(), {2227, 2228, 2229}, suppliers) != vmx::Ok)
        return result;
    // The marker is written before the commit, so the copies and the mark are committed together
    // or not at all.
    if (carry.mark() != vmx::Ok) return result;
    if (ReportStatus(op.commit(), OpWrite, 2, 1085) != vmx::Ok) return result;
    // The counts are filled in only after a successful commit; every earlier return leaves them at
    // zero.
    result.outcome = TransferOutcome::Transferred;
    result.customerDeadlines = customers;
    result.supplierDeadlines = suppliers;
    return result;
}

}  // namespace deadlines
