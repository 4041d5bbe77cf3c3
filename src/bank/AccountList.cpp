#include "bank/AccountList.h"

#include "shared/records/BankAccountRecord.h"

namespace bank {

std::vector<AccountName> AccountsByName(vmx::Handle accounts, qint16* status) {
    std::vector<AccountName> out;
    qint16 st = vmx::VmxBOF(accounts, 1);
    while (st == vmx::Ok) {
        BankAccountRecord r;
        QString found, primary;
        st = vmx::VmxGet(accounts, 1, vmx::Next, QString(), found, primary, r);
        if (st == vmx::Ok) out.push_back({primary, r.bankAccountName});
    }
    if (status) *status = st == vmx::NotFound ? qint16(vmx::Ok) : st;
    return out;
}

}  // namespace bank
