#pragma once
// What the creation of a company and of a fiscal year share: the names of a
// company's archives, the counters' starting tables, and the creation of an
// archive of the catalogue.  Each creation runs as one operation: a run that
// fails or stops leaves nothing of itself.

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <QString>
#include <QStringList>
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

// Creates `name` with the catalogue's layout for `archiveCode`, reporting a
// failure with (1, number, position); false on failure.  Inside the operation
// of a creation nothing is ever created over an archive that exists.
bool CreateListedArchive(const QString& archiveCode, const QString& name, int number, int position);

// The lock file of the data directory's own database: the locks of the
// operations that make a company or a year are taken on it.
QString CreationLockFile();

// Opens the archive `name` on a handle of its own, writes `record` under
// `key` and closes it, reporting each call with (operation, number, its
// position); false at the first failure.
template <class R>
bool StoreFirstRecord(const QString& name, const QString& key, const R& record, int number, int openPos, int storePos,
                      int closePos, int mode = vmx::Store) {
    vmx::Handle own = 0;
    G.IsamStatus = vmx::VmxOpen(name, 0, 3, own, ArchivePassword());
    ReportArchiveError(OpOpen, number, openPos);
    if (G.IsamStatus != vmx::Ok) return false;
    G.IsamStatus = vmx::VmxPut(own, key, record, mode);
    ReportArchiveError(OpWrite, number, storePos);
    const bool stored = G.IsamStatus == vmx::Ok;
    G.IsamStatus = vmx::VmxClose(own);
    ReportArchiveError(OpClose, number, closePos);
    return stored && G.IsamStatus == vmx::Ok;
}

}  // namespace company
