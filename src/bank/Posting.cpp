/*
 * Writes cash movements and keeps each account's stored balance in step with them. ChangeBalance
 * is the shared step: it locks the account record, finds it, adds a signed delta, replaces it and
 * unlocks it. PostMovementToBalance and ReverseMovementFromBalance only choose the sign of that
 * delta. AddMovement draws numbers from the movement counter until an add finds a free key, then
 * posts the balance change and commits the operation it opened at its start. Each failure is
 * reported at the position the caller passes in MovementPositions.
 */
#include "bank/Posting.h"

#include "shared/Counters.h"
#include "shared/Errors.h"

namespace bank {

namespace {

// The delta is already signed by the caller: incoming 100 and outgoing 30 give +70 when posting
// and −70 when reversing.
qint16 ChangeBalance(vmx::Handle accounts, const QString& accountKey, double delta, int readPosition, int writePosition) {
    // The lock keeps two workstations from adding to the same balance read
    // before either wrote it back; inside an operation it is held to its end.
    qint16 st = LockWithRetry(accounts, accountKey);
    // A failed lock is reported as a read at readPosition, and nothing is unlocked because the
    // lock was never taken.
    if (st != vmx::Ok) return ReportStatus(st, OpRead, kBankAccountsArchive, readPosition);
    BankAccountRecord account;
    QString found, primary;
    st = vmx::VmxGet(accounts, 0, vmx::Find, accountKey, found, primary, account);
    if (st == vmx::Ok) {
        account.balance += delta;
        // The write status is passed through ReportStatus, and what ReportStatus answers is what
        // the function returns.
        st = ReportStatus(vmx::VmxPut(accounts, accountKey, account, vmx::Replace), OpWrite, kBankAccountsArchive,
                          writePosition);
    } else {
        // On a failed find, the raw status of the get is kept and returned, and ReportStatus's
        // answer is dropped.
        ReportStatus(st, OpRead, kBankAccountsArchive, readPosition);
    }
    // Reached on both the success and the failure branch once the lock is held, so a failed find
    // or replace does not leave the record locked.
    vmx::VmxUnlock(accounts, accountKey);
    return st;
}

}  // namespace

qint16 PostMovementToBalance(vmx::Handle accounts, const QString& accountKey, double incoming, double outgoing,
                             int readPosition, int writePosition) {
    return ChangeBalance(accounts, accountKey, incoming - outgoing, readPosition, writePosition);
}

qint16 ReverseMovementFromBalance(vmx::Handle accounts, const QString& accountKey, double incoming, double outgoing,
                                  int readPosition, int writePosition) {
    return ChangeBalance(accounts, accountKey, outgoing - incoming, readPosition, writePosition);
}

// Works on a copy, so the caller's record is not changed. The account-date key is the account code
// with the date key appended directly, with no separator.
qint16 AddMovement(vmx::Handle counters, vmx::Handle movements, vmx::Handle accounts, const CashMovementRecord& movement,
                   const MovementPositions& pos, QString& key) {
    CashMovementRecord m = movement;
    m.accountDateKey = m.bankAccountCode + m.movementDate;
    // Declared before the first counter draw, so the draw, the add and the balance change all come
    // before the single commit below. An early return skips the commit.
    vmx::Operation op;
    QString drawn;
    for (;;) {
        qint32 n = 0;
        qint16 st = DrawNumber(counters, QLatin1String(kMovementCounter), pos.counterRead, pos.counterStore, n);
        if (st != vmx::Ok) return st;
        // The number is zero-padded to a minimum of eight digits: 42 becomes "00000042". A number
        // with more than eight digits keeps all of them.
        drawn = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        st = vmx::VmxPut(movements, drawn, m, vmx::Add);
        // A taken key draws the next number. The loop has no bound and ends only on a free key or
        // a failed draw.
        if (st == vmx::DuplicateKey) continue;
        // Any other add failure is reported at pos.add and returned.
        if (ReportStatus(st, OpWrite, kCashMovementsArchive, pos.add) != vmx::Ok) return st;
        break;
    }
    qint16 st = PostMovementToBalance(accounts, m.bankAccountCode, m.incomingAmount, m.outgoingAmount, pos.balanceRead,
                                      pos.balanceWrite);
    if (st != vmx::Ok) return st;
    st = op.commit();
    // The commit status is reported as a write of the movements archive at pos.add.
    if (ReportStatus(st, OpWrite, kCashMovementsArchive, pos.add) != vmx::Ok) return st;
    // The key is set only after the commit succeeds, so on any failure it is left as the caller
    // passed it.
    key = drawn;
    return vmx::Ok;
}

}  // namespace bank
