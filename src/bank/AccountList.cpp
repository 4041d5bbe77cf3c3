/*
 * Reads the bank accounts from `cc` along its index 1 into code and name pairs, and finds which
 * entry the text of an account box names. AccountsByName walks a handle that is already open, and
 * MovementAccounts opens `cc` and then runs the same walk. The two lookups differ in strictness.
 * AccountIndexOfName accepts only an exact name. AccountIndexOfText also accepts a single match
 * under names::SameName.
 */
#include "bank/AccountList.h"

#include "bank/BankArchives.h"
#include "shared/NameKeys.h"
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
    // The walk normally stops with NotFound past the last entry, so that status counts as success;
    // any other failing status is passed on as it is.
    if (status) *status = st == vmx::NotFound ? qint16(vmx::Ok) : st;
    return out;
}

std::vector<AccountName> MovementAccounts() {
    Table<BankAccountRecord> cc("cc");
    // If the archive does not open, the result is an empty list, which cannot be told apart from a
    // register with no accounts.
    if (OpenBankArchive(cc) != vmx::Ok) return {};
    return AccountsByName(cc.handle());
}

int AccountIndexOfName(const std::vector<AccountName>& accounts, const QString& text) {
    if (text.isEmpty()) return -1;
    for (int i = 0; i < int(accounts.size()); ++i)
        if (accounts[i].name == text) return i;
    return -1;
}

int AccountIndexOfText(const std::vector<AccountName>& accounts, const QString& text) {
    // An exact match always wins, even when other names would also match under SameName.
    if (const int exact = AccountIndexOfName(accounts, text); exact >= 0) return exact;
    int other = -1;
    int others = 0;
    for (int i = 0; i < int(accounts.size()); ++i) {
        if (names::SameName(accounts[i].name, text)) {
            other = i;
            ++others;
        }
    }
    // Only a single loose match counts. If the text loosely matches two accounts, the result is -1
    // rather than the last one found.
    return others == 1 ? other : -1;
}

}  // namespace bank
