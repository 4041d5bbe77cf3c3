#pragma once
// Adding, renaming, deleting and viewing the summary accounts and accounts of
// the chart: the checks and writes behind their windows.  Each routine beeps
// and shows its own messages; the window only moves the focus and clears.

#include "accounts/Accounts.h"

#include <QString>

namespace accounts {

// ---- adding ----

struct NewChartAccount {
    QString name;          // as typed
    bool summary = false;  // a summary account, else an account under one
    bool revenues = false; // nature of a new summary account: revenues, else costs
    QString summaryName;   // the summary account chosen for an account; empty: none chosen
};

enum class AddOutcome {
    Added,
    NameMissing,        // "Non è stata inserita nessuna descrizione"
    NameTaken,          // "Descrizione già registrata"
    NoSummaryAccount,   // "Non è stato associato nessun mastro"
    SummaryAccountGone, // the chosen summary account is no longer in the chart (reported)
    WriteFailed,        // reported; nothing stored
};

// "&Registra" of the entry window.  `accountCode` gets the number given and
// `storedName` the name as stored (without its outer blanks).
AddOutcome AddChartAccount(const NewChartAccount& in, QString& accountCode, QString& storedName);

// ---- renaming ----

// An entry found by name for renaming.
struct LoadedAccount {
    QString accountCode;
    QString presentName;
    bool loaded() const { return !accountCode.isEmpty(); }
};

// The lookup made when the entry's field is left: true, with the entry, on
// the exact name; otherwise a beep and `out` emptied, so that nothing of an
// earlier entry can be saved.
bool LookUpAccountToRename(const QString& name, LoadedAccount& out);

enum class RenameOutcome {
    Renamed,
    NoAccount,    // no entry loaded by a lookup: beep only
    NameMissing,  // "Non è stata inserita la descrizione"
    NameTaken,    // "Descrizione già registrata"
    WriteFailed,  // reported; nothing stored
};

// "&Registra" of the change window: gives the loaded entry `newName` as
// typed; every other field stays as stored.
RenameOutcome RenameChartAccount(const LoadedAccount& account, const QString& newName);

// ---- deleting ----

enum class DeletionCheck {
    Allowed,
    NotFound,          // beep only
    Predefined,        // "Un conto predefinito non può essere annullato"
    HasAccounts,       // "Non può essere annullato - Risultano registrati conti associati"
    HasRegistrations,  // "Non può essere annullato - Risultano effettuate delle registrazioni"
    CheckFailed,       // a register could not be opened (reported)
};

// The check made when the name field is left: the name in the chart and not
// predefined.  `accountCode` gets the number found.
DeletionCheck CheckNameToDelete(const QString& name, QString& accountCode);
// The whole check of "&Elimina": the name check again, then no accounts
// under a summary account and no VAT register line naming the entry.  A
// name not in the chart answers NotFound without a beep (the field's own
// check has beeped).
DeletionCheck CheckDeletion(const QString& name, QString& accountCode);
// Deletes the entry numbered `accountCode` (never a predefined one).
qint16 DeleteChartAccount(const QString& accountCode);

// ---- viewing ----

struct AccountView {
    QString natureText;   // "Costi" or "Ricavi"
    QString summaryText;  // "Mastro: " and the summary account's name; empty for a summary account
};
// A summary account or an account by name; false, after a beep, for a name
// not in the chart or of a customer or supplier.
bool ViewChartAccount(const QString& name, AccountView& out);

}  // namespace accounts
