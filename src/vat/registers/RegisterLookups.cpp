/*
 * Looks up account names and VAT code descriptions for the register prints, keeping each answer in
 * a per-object hash.
 */
#include "vat/registers/RegisterLookups.h"

#include "vat/registers/VatSlots.h"

#include "accounts/Accounts.h"
#include "shared/records/AccountRecord.h"

namespace vat {

QString RegisterLookups::partyName(const QString& accountCode) {
    if (accountCode.isEmpty()) return QString();
    auto it = names_.constFind(accountCode);
    if (it != names_.constEnd()) return *it;
    AccountRecord r;
    // A missing account is stored as an empty name, so it is not read again.
    const QString name = accounts::FindAccountByNumber(chart_, accountCode, r) == vmx::Ok ? r.accountName : QString();
    names_.insert(accountCode, name);
    return name;
}

RegisterLookups::Code RegisterLookups::vatCode(const QString& code) {
    if (code.isEmpty()) return Code{};
    auto it = codes_.constFind(code);
    if (it == codes_.constEnd()) {
        Code c;
        VatCodeRecord r;
        c.status = FindVatCode(vatCodes_, code, r);
        if (c.status == vmx::Ok) c.description = r.vatDescription;
        // Failed reads are stored too, so every line with that code carries the same status
        // without a new read.
        it = codes_.insert(code, c);
    }
    return *it;
}

}  // namespace vat
