#pragma once
// The one way a bank or cash movement is written: numbered from counter
// "mcc" under its lock, added, and posted to its account's balance in the
// same operation, so that an account's balance always equals the sum of its
// stored movements.  The movement entry, the transfers and the payments of
// deadlines all write through here.

#include "shared/archive/Records.h"
#include "shared/records/BankAccountRecord.h"
#include "shared/records/CashMovementRecord.h"

#include <QString>

namespace bank {

inline constexpr const char* kCashOnHandCode = "99999";
inline constexpr const char* kCashOnHandName = "Cassa contante";
inline constexpr const char* kMovementCounter = "mcc";
inline constexpr int kBankAccountsArchive = 35;
inline constexpr int kCashMovementsArchive = 36;

// Where each step of a writer is reported (its call sites' positions).
struct MovementPositions {
    int counterRead = 0;
    int counterStore = 0;
    int add = 0;
    int balanceRead = 0;
    int balanceWrite = 0;
};

// Changes the stored balance of `accountKey` by incoming − outgoing, under
// the account's record lock: find, change, replace.  A failure is reported
// (a read or a write of archive 35) and answered; nothing is changed then.
qint16 PostMovementToBalance(vmx::Handle accounts, const QString& accountKey, double incoming, double outgoing,
                             int readPosition, int writePosition);
// The same change taken back: by − incoming + outgoing.
qint16 ReverseMovementFromBalance(vmx::Handle accounts, const QString& accountKey, double incoming, double outgoing,
                                  int readPosition, int writePosition);

// Adds `movement` under the next number of "mcc" (eight digits), moving on to
// the next number while the key is taken, and posts it to the balance of its
// account; `accountDateKey` is made from the account and the date.  All in one
// operation (a part of the caller's when one is open): the movement and its
// balance change stand together or not at all.  Answers the status of the
// first failure, reported; `key` gets the movement's key on success.
qint16 AddMovement(vmx::Handle counters, vmx::Handle movements, vmx::Handle accounts, const CashMovementRecord& movement,
                   const MovementPositions& positions, QString& key);

}  // namespace bank
