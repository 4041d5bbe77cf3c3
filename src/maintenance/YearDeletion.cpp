/*
 * Deletes a company year and lists a company's years and another company's code. DeleteCompanyYear
 * first takes the year for itself alone, then renames the year's database aside and removes it.
 * Only when the year is the company's last does it also remove the ssmod and fx archives and blank
 * the company's register slot. The slot stays marked as used but inactive.
 */
#include "maintenance/YearDeletion.h"

#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "shared/Catalogue.h"
#include "shared/DataLocks.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace maintenance {

QStringList MaintenanceYears(const QString& companyName, QString* code) {
    QStringList years;
    for (const QString& y : company::ListCompanyYears(companyName, code))
        if (y.toInt() >= 1990 && y.toInt() <= 2030) years << y;
    return years;
}

QString OtherCompanyCode(const QString& name) {
    if (name.isEmpty()) return {};
    QString code;
    CompanyRecord record;
    // Empty when the lookup fails, when the record found has a different name, or when the code is
    // the current company's.
    if (company::FindCompanyByName(name, code, record) != 0 || record.companyName != name || code == G.CompanyCode)
        return {};
    return code;
}

DeletionResult DeleteCompanyYear(const QString& dataPath, const QString& code, const QString& year, bool lastYear) {
    datalocks::Exclusive use;
    // Nothing is touched when another user holds the year.
    if (!use.takeYear(dataPath, code, year)) return DeletionResult::InUse;
    const ArchivePaths paths{dataPath, code, year};
    const QString file = paths.database(ArchiveScope::CompanyYear);
    vmx::releaseUnusedDatabases();
    if (QFileInfo::exists(file)) {
        // One step: once renamed the year is gone for everybody; what is left
        // to remove is no year of anybody's.
        const QString away = dataPath + QStringLiteral("cancellato-") + QFileInfo(file).fileName();
        // A leftover from an earlier deletion is removed first, because QFile::rename fails when
        // the target exists.
        QFile::remove(away);
        if (!QFile::rename(file, away)) {
            ReportStatus(vmx::DiskError, OpKill, 2, 422);
            return DeletionResult::Failed;
        }
        // The journal goes only after the rename, when the database is no longer anybody's.
        QFile::remove(file + QStringLiteral("-journal"));
        QFile::remove(away);
    }
    // A year that is not the last leaves the company's own archives and register slot alone.
    if (!lastYear) return DeletionResult::Deleted;
    vmx::VmxKill(paths.archive(QStringLiteral("ssmod")));
    vmx::VmxKill(paths.archive(QStringLiteral("fx")));
    CompanyRecord slot;
    // If the register read fails, the status is reported and the slot stays unchanged, yet the
    // result is still Deleted.
    if (ReportStatus(company::FindCompanyByCode(code, slot), OpRead, 3, 442) == vmx::Ok) {
        slot.companyName.clear();
        slot.address.clear();
        slot.city.clear();
        slot.vatNumber.clear();
        slot.companyPassword.clear();
        // The slot is emptied but still marked as used and inactive.
        slot.slotEverUsed = 1;
        slot.companyActive = 0;
        ReportStatus(vmx::VmxPut(G.dataz.handle, code, slot, vmx::Replace), OpWrite, 3, 443);
    }
    return DeletionResult::Deleted;
}

}  // namespace maintenance
