#pragma once
// Typed access to one archive of the catalogue: its name made from the data
// path, company and year, its number for the reporter, its record type.  A
// call answers its status and fills a record of the caller's; a table closes
// its archive when it goes.

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/archive/FieldSet.h"
#include "shared/archive/Records.h"

#include <QString>

template <class R> class Table {
public:
    explicit Table(const char* code, const ArchivePaths& paths = ArchivePaths::current())
        : info_(FindArchive(QLatin1String(code))), name_(paths.archive(QLatin1String(code))) {}
    ~Table() { close(); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    qint16 open() {
        if (h_) return vmx::Ok;
        qint16 st = vmx::VmxOpen(name_, 0, 3, h_, ArchivePassword());
        if (st == vmx::Ok && !vmx::layoutMatches<R>(h_)) {
            vmx::VmxClose(h_);
            st = vmx::BadArgument;
        }
        return st;
    }
    qint16 open(int position) { return report(open(), OpOpen, position); }
    qint16 close() { return h_ ? vmx::VmxClose(h_) : qint16(vmx::Ok); }
    qint16 close(int position) { return report(close(), OpClose, position); }
    bool isOpen() const { return h_ != 0; }

    qint16 find(const QString& key, R& out, int keyField = 0, QString* primaryKey = nullptr) {
        QString found, primary;
        const qint16 st = vmx::VmxGet(h_, keyField, vmx::Find, key, found, primary, out);
        if (primaryKey) *primaryKey = primary;
        return st;
    }
    // The first record in the order of `keyField`, then the next ones.
    qint16 first(R& out, QString* primaryKey = nullptr, int keyField = 0) {
        const qint16 st = vmx::VmxBOF(h_, keyField);
        return st == vmx::Ok ? next(out, primaryKey, keyField) : st;
    }
    qint16 next(R& out, QString* primaryKey = nullptr, int keyField = 0) { return step(vmx::Next, out, primaryKey, keyField); }
    qint16 previous(R& out, QString* primaryKey = nullptr, int keyField = 0) {
        return step(vmx::Previous, out, primaryKey, keyField);
    }
    // The same reads filling only the fields of `only` (the others empty):
    // for walks that show or compare a few fields of a wide record.
    qint16 find(const QString& key, R& out, const vmx::FieldSet<R>& only, int keyField = 0,
                QString* primaryKey = nullptr) {
        QString found, primary;
        const qint16 st = vmx::VmxGetOnly(h_, keyField, vmx::Find, key, found, primary, out, only);
        if (primaryKey) *primaryKey = primary;
        return st;
    }
    qint16 first(R& out, const vmx::FieldSet<R>& only, QString* primaryKey = nullptr, int keyField = 0) {
        const qint16 st = vmx::VmxBOF(h_, keyField);
        return st == vmx::Ok ? next(out, only, primaryKey, keyField) : st;
    }
    qint16 next(R& out, const vmx::FieldSet<R>& only, QString* primaryKey = nullptr, int keyField = 0) {
        return stepOnly(vmx::Next, out, only, primaryKey, keyField);
    }
    qint16 previous(R& out, const vmx::FieldSet<R>& only, QString* primaryKey = nullptr, int keyField = 0) {
        return stepOnly(vmx::Previous, out, only, primaryKey, keyField);
    }
    // Steps that pass over the records `filter` says (see vmx::StepFilter).
    qint16 next(R& out, const vmx::FieldSet<R>& only, const vmx::StepFilter& filter, QString* primaryKey = nullptr,
                int keyField = 0) {
        return stepOnly(vmx::Next, out, only, primaryKey, keyField, &filter);
    }
    qint16 previous(R& out, const vmx::FieldSet<R>& only, const vmx::StepFilter& filter, QString* primaryKey = nullptr,
                    int keyField = 0) {
        return stepOnly(vmx::Previous, out, only, primaryKey, keyField, &filter);
    }
    // The records the next steps along `keyField` would answer, in one pass,
    // each handed to `take` with the columns of `only` (see vmx::VmxWalkColumns).
    qint16 walkColumns(const vmx::FieldSet<R>& only, const std::function<bool(const vmx::ColumnRow&)>& take,
                       int keyField = 0) {
        if (h_ && !vmx::layoutMatches<R>(h_)) return vmx::BadArgument;
        return vmx::VmxWalkColumns(h_, keyField, only.wanted(), take);
    }
    // Every record in the order they were added, in one pass (see
    // vmx::VmxWalkStored).
    qint16 walkStored(const vmx::FieldSet<R>& only, const std::function<bool(const vmx::ColumnRow&)>& take) {
        if (h_ && !vmx::layoutMatches<R>(h_)) return vmx::BadArgument;
        return vmx::VmxWalkStored(h_, only.wanted(), take);
    }
    // The record at the place a walk of columns answered, the fields of `only` filled.
    qint16 readAt(qint64 place, R& out, const vmx::FieldSet<R>& only, QString* primaryKey = nullptr) {
        QString primary;
        const qint16 st = vmx::VmxGetAtOnly(h_, place, primary, out, only);
        if (primaryKey) *primaryKey = primary;
        return st;
    }
    qint16 put(const QString& key, const R& r, int mode = vmx::Store) { return vmx::VmxPut(h_, key, r, mode); }
    // Replaces the fields of `only` alone; the record's other fields stay as stored.
    qint16 replace(const QString& key, const R& r, const vmx::FieldSet<R>& only) {
        return vmx::VmxReplaceOnly(h_, key, r, only);
    }
    qint16 remove(const QString& key) { return vmx::VmxDelete(h_, key); }
    qint16 lock(const QString& key);  // waits while another workstation holds it
    // The lock of the whole archive, inside an operation, until it ends;
    // waits while another workstation holds it or one of its records.
    qint16 lockArchive();
    qint16 unlock(const QString& key) { return vmx::VmxUnlock(h_, key); }
    qint16 flush() { return vmx::VmxFlush(h_); }

    qint16 report(qint16 status, int operation, int position) const {
        return ReportStatus(status, operation, info_ ? info_->number : 0, position);
    }
    vmx::Handle handle() const { return h_; }
    const QString& name() const { return name_; }

private:
    qint16 step(int mode, R& out, QString* primaryKey, int keyField) {
        QString found, primary;
        const qint16 st = vmx::VmxGet(h_, keyField, mode, QString(), found, primary, out);
        if (primaryKey) *primaryKey = primary;
        return st;
    }
    qint16 stepOnly(int mode, R& out, const vmx::FieldSet<R>& only, QString* primaryKey, int keyField,
                    const vmx::StepFilter* filter = nullptr) {
        QString found, primary;
        const qint16 st = vmx::VmxGetOnly(h_, keyField, mode, QString(), found, primary, out, only, filter);
        if (primaryKey) *primaryKey = primary;
        return st;
    }
    const ArchiveInfo* info_;
    QString name_;
    vmx::Handle h_ = 0;
};

#include "shared/Counters.h"

template <class R> qint16 Table<R>::lock(const QString& key) { return LockWithRetry(h_, key); }
template <class R> qint16 Table<R>::lockArchive() { return LockArchiveWithRetry(h_); }
