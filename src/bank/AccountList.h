#pragma once
// The bank accounts in name order, as every choice of an account lists them,
// and the one rule by which the text of an account box names an account.

#include "shared/archive/Records.h"

#include <QString>
#include <vector>

namespace bank {

struct AccountName {
    QString code;  // the account's key ("99999" for the cash)
    QString name;  // as stored
};

// Walks the open `cc` along its name index from the start.  The walk ends at
// the first status other than 0; `status` (when given) gets 0 when it ended
// at the end of the index, else the failing status (not reported).
std::vector<AccountName> AccountsByName(vmx::Handle accounts, qint16* status = nullptr);

// Every account in name order, the cash on hand included (opens `cc`): the
// list of every box where an account is typed or chosen for a movement.
std::vector<AccountName> MovementAccounts();

// The account a movement is posted to: the entry whose name is exactly the
// text the box shows; -1 when none is (an account of that name in other
// letters is another account, or none at all).
int AccountIndexOfName(const std::vector<AccountName>& accounts, const QString& text);
// The account a view or a print shows: the entry of exactly that name, else
// the only one of that name in other letters or blanks; -1 when it names
// none, or names two alike.
int AccountIndexOfText(const std::vector<AccountName>& accounts, const QString& text);

}  // namespace bank
