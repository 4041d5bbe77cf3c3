#include "bank/Movements.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace bank {

std::vector<AccountName> MovementAccounts() {
    if (EnsureBankArchives() != vmx::Ok) return {};
    Table<BankAccountRecord> cc("cc");
    if (cc.open(1318) != vmx::Ok) return {};
    return AccountsByName(cc.handle());
}

int AccountIndexOfText(const std::vector<AccountName>& accounts, const QString& text) {
    if (text.isEmpty()) return -1;
    int other = -1;
    int others = 0;
    for (int i = 0; i < int(accounts.size()); ++i) {
        if (accounts[i].name == text) return i;
        if (accounts[i].name.compare(text, Qt::CaseInsensitive) == 0) {
            other = i;
            ++others;
        }
    }
    return others == 1 ? other : -1;
}

QString MovementEntryError(const QString& accountText, const QString& description, double incoming, double outgoing) {
    if (accountText.isEmpty()) return QStringLiteral("Non è stato inserito nessun conto corrente");
    if (description.isEmpty()) return QStringLiteral("Non è stata inserita nessuna descrizione");
    if (incoming == 0 && outgoing == 0) return QStringLiteral("Non è stato inserito nessun importo");
    if (incoming != 0 && outgoing != 0) return QStringLiteral("E' stato inserito sia un importo in dare che in avere");
    return {};
}

qint16 RegisterCashMovement(const QString& accountCode, const QString& dateKey, const QString& description,
                            double incoming, double outgoing, QString& key) {
    if (const qint16 st = EnsureBankArchives()) return st;
    Table<BankAccountRecord> cc("cc");
    Table<CashMovementRecord> cx("cx");
    if (const qint16 st = cc.open(1318)) return st;
    if (const qint16 st = cx.open(1318)) return st;
    CashMovementRecord m;
    m.bankAccountCode = accountCode;
    m.movementDate = dateKey;
    m.description = description;
    m.incomingAmount = incoming;
    m.outgoingAmount = outgoing;
    return AddMovement(G.pr.handle, cx.handle(), cc.handle(), m, kEntryPositions, key);
}

}  // namespace bank
