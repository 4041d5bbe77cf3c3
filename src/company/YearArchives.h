#pragma once
// What the creation of a company and of a fiscal year share: the names of a
// company's archives, the counters' starting tables, and the creation of an
// archive of the catalogue.  Each creation runs as one operation: a run that
// fails or stops leaves nothing of itself.

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Records.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace company {

// DataPath, company code and archive code (`ssmod`, `ba`, `fx`).
QString CompanyArchiveName(const QString& companyCode, const QString& archiveCode);
// DataPath, year, company code and archive code.
QString CompanyYearArchiveName(const QString& year, const QString& companyCode, const QString& archiveCode);
// The archive codes of one company and year, and of one company, as the
// catalogue lists them.
QStringList CompanyYearArchiveCodes();
QStringList CompanyArchiveCodes();

// Removes whatever a company that once held the slot `code` left behind: its
// archives of every year a company can have and its company archives, and
// beside them its error logs and backup date files, so that a new company in
// the slot inherits neither its data nor its history.
void RemoveSlotLeftovers(const QString& code);

// One counter as a new company or a new year stores it.
struct CounterStart {
    QString key;
    int position = 0;  // the reporter's position of its store
};
// The 68 counters of a new company, in the order they are stored.
const std::vector<CounterStart>& NewCompanyCounters();
// The 70 counters of a new year, in the order they are stored.
const std::vector<CounterStart>& NewYearCounters();

// Creates the archive `code` of `paths` with the catalogue's layout,
// reporting a failure with (1, number, position); answers the status.
// Inside the operation of a creation nothing is ever created over an archive
// that exists.
qint16 CreateListedArchive(const ArchivePaths& paths, const char* code, int number, int position);

// The lock file of the data directory's own database: the locks of the
// operations that make a company or a year are taken on it.
QString CreationLockFile();

// Opens the archive `code` of `paths` on a table of its own, writes `record`
// under `key` and closes it, reporting each call with its position; answers
// the first failure.
template <class R>
qint16 StoreFirstRecord(const ArchivePaths& paths, const char* code, const QString& key, const R& record, int openPos,
                        int storePos, int closePos, int mode = vmx::Store) {
    Table<R> t(code, paths);
    qint16 st = t.open(openPos);
    if (st != vmx::Ok) return st;
    st = t.report(t.put(key, record, mode), OpWrite, storePos);
    const qint16 closed = t.close(closePos);
    return st != vmx::Ok ? st : closed;
}

// Stores every counter of `counters` in the archive `pr` of `paths`, each
// with the value `valueOf` gives; answers the first failure (reported).
qint16 StoreCounters(const ArchivePaths& paths, const std::vector<CounterStart>& counters,
                     const std::function<qint32(const QString& key)>& valueOf, int openPos, int closePos);

}  // namespace company
