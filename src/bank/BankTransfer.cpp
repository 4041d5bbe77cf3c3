/*
 * Checks a transfer's typed fields and writes its two movements inside one operation. The same
 * record serves both legs: first the "Dare" account with the amount as incoming, then the "Avere"
 * account with it as outgoing. The operation is committed only after both legs are written; any
 * failure ends it unfinished and returns the failing status.
 */
#include "bank/BankTransfer.h"

#include "bank/Movements.h"
#include "bank/BankArchives.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace bank {

QString TransferEntryError(const QString& intoText, const QString& outOfText, const QString& description,
                           std::optional<double> amount) {
    // Emptiness is tested before equality, so two empty account texts give "no account", not "two
    // equal accounts".
    if (intoText.isEmpty() || outOfText.isEmpty()) return QStringLiteral("Non è stato inserito nessun conto corrente");
    if (intoText == outOfText) return QStringLiteral("Sono stati selezionati due conti uguali");
    if (description.isEmpty()) return QStringLiteral("Non è stata inserita nessuna descrizione");
    if (!amount) return QString::fromUtf8(kInvalidAmount);
    if (*amount == 0) return QStringLiteral("Non è stato inserito nessun importo");
    return {};
}

qint16 RegisterTransfer(const QString& intoCode, const QString& outOfCode, const QString& dateKey,
                        const QString& description, double amount, TransferKeys& keys) {
    Table<BankAccountRecord> cc("cc");
    Table<CashMovementRecord> cx("cx");
    if (const qint16 st = OpenBankArchive(cc)) return st;
    if (const qint16 st = OpenBankArchive(cx)) return st;
    CashMovementRecord leg;
    leg.bankAccountCode = intoCode;
    leg.movementDate = dateKey;
    leg.description = description;
    leg.incomingAmount = amount;
    TransferKeys drawn;
    qint16 st = vmx::Ok;
    {
        vmx::Operation op;
        st = AddMovement(G.pr.handle, cx.handle(), cc.handle(), leg, kEntryPositions, drawn.into);
        if (st == vmx::Ok) {
            leg.bankAccountCode = outOfCode;
            // Zeroing the incoming amount keeps the "Avere" leg from carrying the amount on both
            // sides.
            leg.incomingAmount = 0;
            leg.outgoingAmount = amount;
            st = AddMovement(G.pr.handle, cx.handle(), cc.handle(), leg, kEntryPositions, drawn.outOf);
            if (st == vmx::Ok) st = op.commit();
        }
        // Otherwise the operation ends unfinished: the first leg and its
        // balance go with it.
    }
    if (st != vmx::Ok) {
        // The message needs a first leg that got its key; when that leg failed, no half-transfer
        // existed.
        if (!drawn.into.isEmpty()) ShowMessage(QString::fromUtf8(kTransferNotRegistered), MsgExclamation, QStringLiteral("Errore"));
        return st;
    }
    // Keys are copied only on success, so on failure the caller's keys stay as they were.
    keys = drawn;
    return vmx::Ok;
}

}  // namespace bank
