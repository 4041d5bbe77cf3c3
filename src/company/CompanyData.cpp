#include "company/CompanyData.h"

#include "company/CompanyRegister.h"
#include "company/CompanyStatus.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

namespace company {

bool LoadCompanyData(CompanyRecord& record) {
    if (ReportStatus(FindCompanyByCode(G.CompanyCode, record), OpRead, 3, 446) != vmx::Ok) return false;
    G.dataz.rb = record;
    return true;
}

CompanyDataOutcome SaveCompanyData(const QString& loadedName, const CompanyDataInput& in) {
    if (in.name.trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("La ragione sociale non è stata inserita"), MsgExclamation, QStringLiteral("Errore"));
        return CompanyDataOutcome::NameMissing;
    }
    if (in.name != loadedName) {
        CompanyRecord other;
        QString otherCode;
        // The company's own slot found under a name that differs only in what
        // the index does not tell apart is no clash.
        if (FindCompanyByName(in.name, otherCode, other) == vmx::Ok && otherCode != G.CompanyCode) {
            Beep();
            ShowMessage(QStringLiteral("Ragione sociale già registrata"), MsgExclamation, QStringLiteral("Errore"));
            return CompanyDataOutcome::NameTaken;
        }
    }
    // The slot as it stands now, not as the window read it: a password or a
    // flag another workstation set meanwhile is carried over, and only the
    // four fields change.
    CompanyRecord entry;
    QString found, primary;
    qint16 st = vmx::VmxGet(G.dataz.handle, 0, vmx::Find, G.CompanyCode, found, primary, entry);
    if (st == vmx::Ok) {
        entry.companyName = in.name;
        entry.address = in.address;
        entry.city = in.city;
        entry.vatNumber = in.vatNumber;
        G.dataz.wb = entry;
        st = vmx::VmxPut(G.dataz.handle, G.CompanyCode, G.dataz.wb, vmx::Replace);
    }
    if (st == vmx::Ok) st = vmx::VmxFlush(G.dataz.handle);
    if (ReportStatus(st, OpWrite, 3, 445) != vmx::Ok) return CompanyDataOutcome::WriteFailed;
    G.dataz.rb = entry;
    ShowCompanyOnStatusLine(entry.companyName);
    return CompanyDataOutcome::Saved;
}

}  // namespace company
