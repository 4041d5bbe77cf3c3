/*
 * Checks a typed movement and writes it. The checks answer the message of the first check that
 * fails, in order. The write opens the account and movement archives and hands the filled record
 * to AddMovement.
 */
#include "bank/Movements.h"

#include "bank/BankArchives.h"
#include "shared/State.h"

namespace bank {

QString MovementEntryError(const QString& accountText, const QString& description, std::optional<double> in,
                           std::optional<double> out) {
    if (accountText.isEmpty()) return QStringLiteral("Non è stato inserito nessun conto corrente");
    if (description.isEmpty()) return QStringLiteral("Non è stata inserita nessuna descrizione");
    if (!in || !out) return QString::fromUtf8(kInvalidAmount);
    const double incoming = *in, outgoing = *out;
    // Exactly one amount must be nonzero: 0 and 0 names no amount, and two nonzero amounts are
    // refused; for example, 50 in and 0 out passes.
    if (incoming == 0 && outgoing == 0) return QStringLiteral("Non è stato inserito nessun importo");
    if (incoming != 0 && outgoing != 0) return QStringLiteral("E' stato inserito sia un importo in dare che in avere");
    return {};
}

qint16 RegisterCashMovement(const QString& accountCode, const QString& dateKey, const QString& description,
                            double incoming, double outgoing, QString& key) {
    Table<BankAccountRecord> cc("cc");
    Table<CashMovementRecord> cx("cx");
    // A nonzero status from either open is answered at once; cc is opened first, so a failure
    // there leaves cx unopened.
    if (const qint16 st = OpenBankArchive(cc)) return st;
    if (const qint16 st = OpenBankArchive(cx)) return st;
    CashMovementRecord m;
    m.bankAccountCode = accountCode;
    m.movementDate = dateKey;
    m.description = description;
    m.incomingAmount = incoming;
    m.outgoingAmount = outgoing;
    // AddMovement gets both archive handles, the handle of G.pr and the step positions; its status
    // is answered as it is, and the key comes back in key.
    return AddMovement(G.pr.handle, cx.handle(), cc.handle(), m, kEntryPositions, key);
}

}  // namespace bank
