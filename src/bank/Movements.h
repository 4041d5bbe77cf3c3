#pragma once
// Deposits into and withdrawals from one bank account or the cash on hand:
// the entry's checks and its one write, through the movement writer.

#include "bank/AccountList.h"
#include "bank/Posting.h"

#include <QString>
#include <vector>

namespace bank {

// Where the movement and transfer windows report their steps.
inline constexpr MovementPositions kEntryPositions{1137, 1138, 1148, 1147, 1152};

// Every account in name order, the cash on hand included (opens `cc`).
std::vector<AccountName> MovementAccounts();

// The account a list's text names: the entry of exactly that name, else the
// only one of that name in another letter case; -1 when it names none.
int AccountIndexOfText(const std::vector<AccountName>& accounts, const QString& text);

// "Il conto indicato non esiste": the text in an account box names no
// account; nothing is written.
inline constexpr const char* kNoSuchAccount = "Il conto indicato non esiste";

// The entry's checks in the window's order: the text of the first that
// fails, or an empty text.
QString MovementEntryError(const QString& accountText, const QString& description, double incoming, double outgoing);

// Writes the movement of `accountCode` dated `dateKey` ("yyyymmdd") and
// posts it to the account's balance, in one operation.  Failures are
// reported; answers the status and gives the key in `key`.
qint16 RegisterCashMovement(const QString& accountCode, const QString& dateKey, const QString& description,
                            double incoming, double outgoing, QString& key);

}  // namespace bank
