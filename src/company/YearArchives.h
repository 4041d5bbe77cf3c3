#pragma once
// What the creation of a company and of a fiscal year share: the names of a
// company's archives, the counters' starting tables, and the record of the
// archives one run has made so far, so that a failed run removes them again.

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

// The archives a run has created, in order.  A run that fails part-way
// removes them, so it leaves nothing behind and can be run again.
class CreatedArchives {
public:
    // Creates `name` with the catalogue's layout for `archiveCode`, after
    // removing whatever archive of that name was left behind; reports a
    // failure with (1, number, position).  False on failure.
    bool create(const QString& archiveCode, const QString& name, int number, int position);
    // Removes every archive created so far (newest first).
    void removeAll();
    const QStringList& names() const { return names_; }

private:
    QStringList names_;
};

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
