#pragma once
// The bank accounts in name order, as every choice of an account lists them.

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

}  // namespace bank
