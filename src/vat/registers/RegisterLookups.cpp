#include "vat/registers/RegisterLookups.h"

#include "vat/registers/VatSlots.h"

#include "accounts/Accounts.h"
#include "shared/Errors.h"
#include "shared/records/AccountRecord.h"

namespace vat {

QString RegisterLookups::partyName(const QString& accountCode) {
    if (accountCode.isEmpty()) return QString();
    auto it = names_.constFind(accountCode);
    if (it != names_.constEnd()) return *it;
    AccountRecord r;
    const QString name = accounts::FindAccountByNumber(chart_, accountCode, r) == vmx::Ok ? r.accountName : QString();
    names_.insert(accountCode, name);
    return name;
}

QString RegisterLookups::vatDescription(const QString& vatCode) {
    if (vatCode.isEmpty()) return QString();
    auto it = codes_.constFind(vatCode);
    if (it == codes_.constEnd()) {
        Code c;
        VatCodeRecord r;
        c.status = FindVatCode(vatCodes_, vatCode, r);
        if (c.status == vmx::Ok) c.description = r.vatDescription;
        it = codes_.insert(vatCode, c);
    }
    if (it->status != vmx::Ok) ReportStatus(it->status, OpRead, kVatCodesArchive, codePosition_);
    return it->description;
}

}  // namespace vat
