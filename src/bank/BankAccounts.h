#pragma once
// The bank accounts' master data: registering, changing, showing and
// deleting an account, with the checks behind their windows.  Each routine
// beeps and shows its own messages; the window only moves the focus and
// clears.  The cash on hand ("99999") is never changed or deleted here.

#include "bank/AccountList.h"
#include "shared/records/BankAccountRecord.h"

#include <QString>
#include <vector>

namespace bank {

inline constexpr int kAccountNameIndex = 1;
inline constexpr int kMovementAccountIndex = 1;
inline constexpr int kAccountNameLength = 30;

// The lists of the change, view and delete windows: every account in name
// order except the cash on hand (opens `cc` itself).
std::vector<AccountName> BankAccountsForChoice();

enum class AccountSave {
    Saved,
    NameMissing,  // "Non è stata inserita la descrizione "
    NameTaken,    // "Conto corrente già registrato"
    Gone,         // the account changed is no longer stored
    OpenFailed,   // the accounts' archive could not be opened: reported; nothing stored
    WriteFailed,  // reported; nothing stored
};

// The name check made when the name field is left, and again on saving:
// another account than `ownKey` whose name is the typed one, letter case and
// outer blanks aside, beeps, shows "Conto corrente già registrato" and
// answers false; the own account's name unchanged always passes.  An empty
// name passes (the save refuses it), and so does one that could not be
// looked up because the archive failed (that failure has been reported).
bool CheckBankAccountNameFree(const QString& typedName, const QString& ownKey = QString());

// "&Registra" of the registration window: `typed` holds the fields as the
// window has them; the name is stored trimmed, the balance starts at 0.  The
// key is the next number of counter "conto", shared with the chart of
// accounts.  `key` gets it.  The name is looked up again inside the
// operation that adds the account, and a clash is told after it ends.
AccountSave SaveNewBankAccount(const BankAccountRecord& typed, QString& key);

// "&Registra" of the change window: the account `key` takes the typed
// fields; its balance, read under its record lock in the same operation, is
// kept as stored, so a movement posted meanwhile is never lost.
AccountSave SaveBankAccountChanges(const QString& key, const BankAccountRecord& typed);

// Reads one account by its key for showing; a missing one beeps and says so.
bool LoadBankAccount(const QString& key, BankAccountRecord& out);

enum class AccountDeletion {
    Deleted,
    HasMovements,  // "Il conto corrente non può essere cancellato perchè già movimentato"
    Gone,          // no longer stored
    Failed,        // reported
};

// "OK" of the delete window: deletes `key` when no movement names it.  The
// check and the delete run under the account's record lock in one
// operation, so a movement posted meanwhile from elsewhere either comes
// first (and the deletion is refused) or finds no account.
AccountDeletion DeleteBankAccount(const QString& key);

// The balance an account shows: `balance` + `balanceAddend`, "###,##0.00".
QString ShownBalance(const BankAccountRecord& account);

}  // namespace bank
