#pragma once
// Deposits into and withdrawals from one bank account or the cash on hand:
// the entry's checks and its one write, through the movement writer.

#include "bank/AccountList.h"
#include "bank/Posting.h"

#include <QString>
#include <optional>
#include <vector>

namespace bank {

// Where the movement and transfer windows report their steps.
inline constexpr MovementPositions kEntryPositions{1137, 1138, 1148, 1147, 1152};

// "Il conto indicato non esiste": the text in an account box names no
// account; nothing is written.
inline constexpr const char* kNoSuchAccount = "Il conto indicato non esiste";

// "Importo non valido": an amount field holds a text that is no amount.
inline constexpr const char* kInvalidAmount = "Importo non valido";

// The entry's checks in the window's order: the text of the first that
// fails, or an empty text.  An amount the field could not read (no value)
// is refused once the account and the description have passed, before the
// amounts are compared.
QString MovementEntryError(const QString& accountText, const QString& description, std::optional<double> incoming,
                           std::optional<double> outgoing);

// Writes the movement of `accountCode` dated `dateKey` ("yyyymmdd") and
// posts it to the account's balance, in one operation.  Failures are
// reported; answers the status and gives the key in `key`.
qint16 RegisterCashMovement(const QString& accountCode, const QString& dateKey, const QString& description,
                            double incoming, double outgoing, QString& key);

}  // namespace bank
