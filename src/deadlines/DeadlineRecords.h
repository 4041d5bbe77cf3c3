#pragma once
// The deadlines of either side read and written as one record form: an
// archive of a side opened by its table, reads along its indexes, and the
// deletion of an invoice's deadlines when it is revised or cancelled.  New deadlines are added by AddDeadline (Deadlines.h).

#include "deadlines/Deadlines.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"

#include <QString>

namespace deadlines {

// The indexes of a deadline archive, by field number.
inline constexpr int kByPartyCode = 3;    // the party's deadlines, one invoice after another
inline constexpr int kByDueDate = 5;      // every list by due date
inline constexpr int kByPartyDueKey = 7;  // one party's deadlines in due-date order

// A deadline is open while it has no payment date.
inline bool IsOpen(const DeadlineRecord& d) { return d.paymentDate.isEmpty(); }

// Reads one deadline of `side` through the index `keyField` (0 the primary
// key) with `mode` (vmx::Find, Next, Previous) as a customer record.  Not
// reported.  `primaryKey` gets the deadline's key.
qint16 GetDeadline(Side side, vmx::Handle source, int keyField, int mode, const QString& keySought, DeadlineRecord& out,
                   QString* primaryKey = nullptr);

// Where the deadline archive of a side is opened and closed for its ordinary
// use (lists, views, changes, payments, manual entry): 32 / 33 and 50 / 51.
int OpenPosition(Side side);
int ClosePosition(Side side);

// One side's archive ("sd" or "sf") of a company year, read and written as
// customer records.  Closed when it goes.  Every reader and writer of the
// deadlines goes through it.
class DeadlineArchive {
public:
    explicit DeadlineArchive(Side side, const ArchivePaths& paths = ArchivePaths::current());
    Side side() const { return side_; }
    qint16 open();
    // Reports a failure with the side's archive number.
    qint16 open(int position);
    // Opens at the side's ordinary position (OpenPosition), reported.
    qint16 openForUse() { return open(OpenPosition(side_)); }
    qint16 close();
    // Closes, a failure reported at `position`.
    qint16 close(int position);
    // Closes at the side's ordinary position (ClosePosition), reported.
    qint16 closeAfterUse() { return close(ClosePosition(side_)); }
    bool isOpen() const;
    vmx::Handle handle() const;
    qint16 find(const QString& key, DeadlineRecord& out, int keyField = 0, QString* primaryKey = nullptr);
    // The first deadline in the order of `keyField`, then the next ones.
    qint16 first(DeadlineRecord& out, QString* primaryKey = nullptr, int keyField = 0);
    qint16 next(DeadlineRecord& out, QString* primaryKey = nullptr, int keyField = 0);
    // ReplaceDeadline, AddDeadline and a deletion on this archive; not reported
    // but for AddDeadline, which reports its own steps.
    qint16 replace(const QString& key, const DeadlineRecord& d);
    qint16 add(vmx::Handle counters, const DeadlineRecord& d, QString& key,
               std::optional<NumberingPositions> positions = std::nullopt);
    qint16 remove(const QString& key);
    // Reports `status` (when not 0) with the side's archive number.
    qint16 report(qint16 status, int operation, int position) const;

private:
    Side side_;
    Table<DeadlineRecord> sd_;
    Table<SupplierDeadlineRecord> sf_;
};

// Deletes every deadline of the party `partyCode` whose invoice number is
// `invoiceNumber`, paid or open (a registration or document revised or
// cancelled); the same number of another party is left alone.  In one
// operation; `deleted` gets how many.  A failure is reported with `position`
// and nothing is deleted.
qint16 DeleteInvoiceDeadlines(Side side, vmx::Handle target, const QString& partyCode, const QString& invoiceNumber,
                              int position, int* deleted = nullptr);

}  // namespace deadlines
