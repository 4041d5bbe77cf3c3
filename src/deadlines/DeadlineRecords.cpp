/*
 * Reads the deadlines of either side into the customer record form and writes them through that
 * side's table. GetDeadline picks the record type by side and turns supplier records into the
 * common form with FromSupplierRecord. DeadlineArchive builds both tables but sends every open,
 * close, handle and read to the one for its side. DeleteInvoiceDeadlines walks one party along the
 * party-code index, deleting the matching invoice's deadlines, and commits them as one operation.
 */
#include "deadlines/DeadlineRecords.h"

#include "shared/Errors.h"

#include <QStringList>

namespace deadlines {

qint16 GetDeadline(Side side, vmx::Handle source, int keyField, int mode, const QString& keySought, DeadlineRecord& out,
                   QString* primaryKey) {
    QString found, primary;
    qint16 st;
    if (side == Side::Customers) {
        DeadlineRecord d;
        st = vmx::VmxGet(source, keyField, mode, keySought, found, primary, d);
        // `out` is assigned only on Ok, so after a failure the caller's record keeps its previous
        // contents.
        if (st == vmx::Ok) out = d;
    } else {
        SupplierDeadlineRecord s;
        st = vmx::VmxGet(source, keyField, mode, keySought, found, primary, s);
        if (st == vmx::Ok) out = FromSupplierRecord(s);
    }
    // On failure the primary key is emptied rather than left stale.
    if (primaryKey) *primaryKey = st == vmx::Ok ? primary : QString();
    return st;
}

int OpenPosition(Side side) { return side == Side::Customers ? 32 : 33; }
int ClosePosition(Side side) { return side == Side::Customers ? 50 : 51; }

// Both tables are built, but only the one matching `side_` is ever opened or used.
DeadlineArchive::DeadlineArchive(Side side, const ArchivePaths& paths) : side_(side), sd_("sd", paths), sf_("sf", paths) {}

qint16 DeadlineArchive::open() { return side_ == Side::Customers ? sd_.open() : sf_.open(); }
// The status is passed through report, so the caller gets it unchanged after any failure is
// reported.
qint16 DeadlineArchive::open(int position) { return report(open(), OpOpen, position); }
qint16 DeadlineArchive::close() { return side_ == Side::Customers ? sd_.close() : sf_.close(); }
qint16 DeadlineArchive::close(int position) { return report(close(), OpClose, position); }
bool DeadlineArchive::isOpen() const { return side_ == Side::Customers ? sd_.isOpen() : sf_.isOpen(); }
vmx::Handle DeadlineArchive::handle() const { return side_ == Side::Customers ? sd_.handle() : sf_.handle(); }

qint16 DeadlineArchive::find(const QString& key, DeadlineRecord& out, int keyField, QString* primaryKey) {
    return GetDeadline(side_, handle(), keyField, vmx::Find, key, out, primaryKey);
}
qint16 DeadlineArchive::first(DeadlineRecord& out, QString* primaryKey, int keyField) {
    const qint16 st = vmx::VmxBOF(handle(), keyField);
    // VmxBOF places the handle before the first entry of `keyField`, and next then reads that
    // first deadline.
    return st == vmx::Ok ? next(out, primaryKey, keyField) : st;
}
qint16 DeadlineArchive::next(DeadlineRecord& out, QString* primaryKey, int keyField) {
    // The empty key makes this a plain step forward from wherever the last read left that index.
    return GetDeadline(side_, handle(), keyField, vmx::Next, QString(), out, primaryKey);
}
qint16 DeadlineArchive::replace(const QString& key, const DeadlineRecord& d) {
    return ReplaceDeadline(side_, handle(), key, d);
}
qint16 DeadlineArchive::add(vmx::Handle counters, const DeadlineRecord& d, QString& key,
                            std::optional<NumberingPositions> positions) {
    return AddDeadline(side_, counters, handle(), d, key, positions);
}
// Deletes by primary key, whatever index was last walked.
qint16 DeadlineArchive::remove(const QString& key) { return vmx::VmxDelete(handle(), key); }
qint16 DeadlineArchive::report(qint16 status, int operation, int position) const {
    return ReportStatus(status, operation, ArchiveNumber(side_), position);
}

qint16 DeleteInvoiceDeadlines(Side side, vmx::Handle target, const QString& partyCode, const QString& invoiceNumber,
                              int position, int* deleted) {
    if (deleted) *deleted = 0;
    vmx::Operation op;
    int count = 0;
    DeadlineRecord d;
    QString key;
    // The party-code index keeps each party's deadlines together, so the walk stops at the first
    // deadline of another party.
    qint16 st = GetDeadline(side, target, kByPartyCode, vmx::Find, partyCode, d, &key);
    while (st == vmx::Ok && d.partyCode == partyCode) {
        if (d.invoiceNumber == invoiceNumber) {
            st = vmx::VmxDelete(target, key);
            // A failed delete ends the walk; its status is returned below without a commit.
            if (st != vmx::Ok) break;
            ++count;
        }
        st = GetDeadline(side, target, kByPartyCode, vmx::Next, QString(), d, &key);
    }
    // Any failure other than the end of the index is reported and returned without a commit, and
    // `deleted` stays 0.
    if (st != vmx::Ok && st != vmx::NotFound) return ReportStatus(st, OpDelete, ArchiveNumber(side), position);
    st = ReportStatus(op.commit(), OpDelete, ArchiveNumber(side), position);
    // The count is given only once the commit has succeeded.
    if (st == vmx::Ok && deleted) *deleted = count;
    return st;
}

}  // namespace deadlines
