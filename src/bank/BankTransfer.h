#pragma once
// A transfer of one amount from one account to another (bank accounts or the
// cash on hand): two movements, each posted to its account's balance.

#include <QString>
#include <optional>

namespace bank {

// The transfer's checks in the window's order: the text of the first that
// fails, or an empty text.  `intoText` names the "Dare" account (the money
// goes in), `outOfText` the "Avere" account.  An amount the field could not
// read (no value) is refused after the accounts and the description.
QString TransferEntryError(const QString& intoText, const QString& outOfText, const QString& description,
                           std::optional<double> amount);

// "Il giroconto non è stato registrato": said after a failed second leg,
// once the first has been taken back.
inline constexpr const char* kTransferNotRegistered = "Il giroconto non è stato registrato";

struct TransferKeys {
    QString into;   // the movement bringing the amount into the "Dare" account
    QString outOf;  // the one taking it out of the "Avere" account
};

// Writes both legs, each numbered from "mcc" under its lock (a number found
// taken moves on to the next) and posted to its account's balance.  The two
// stand together: when the second cannot be written the first is taken back
// with its balance, and the operator is told.  Answers the status of the
// failure, or 0 with both keys.
qint16 RegisterTransfer(const QString& intoCode, const QString& outOfCode, const QString& dateKey,
                        const QString& description, double amount, TransferKeys& keys);

}  // namespace bank
