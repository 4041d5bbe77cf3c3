#include "deadlines/Payments.h"

#include "bank/Posting.h"
#include "deadlines/DeadlineLists.h"
#include "deadlines/DeadlineRecords.h"
#include "deadlines/DeadlineView.h"
#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

#include <cmath>

namespace deadlines {

namespace {

// Where a payment reads and marks the deadlines of each side.
struct SidePositions {
    int read, replace;
};
SidePositions paymentPositionsOf(Side side) {
    return side == Side::Customers ? SidePositions{1801, 1802} : SidePositions{1805, 1806};
}

QString refusePayment(const QString& message, const QString& title = QString()) {
    Beep();
    if (!message.isEmpty()) ShowMessage(message, MsgExclamation, title);
    return message;
}

}  // namespace

std::vector<OpenDeadline> OpenDeadlinesOf(Side side, const QString& partyCode, qint16* status) {
    std::vector<OpenDeadline> out;
    DeadlineArchive archive(side);
    qint16 st = archive.openForUse();
    if (status) *status = st;
    if (st != vmx::Ok) return out;
    // The party's code alone sorts just before its deadlines in the index of
    // party and due date: the walk starts there and ends at the next party.
    DeadlineRecord d;
    QString key;
    st = archive.find(partyCode, d, kByPartyDueKey, &key);
    if (st == vmx::NotFound) st = archive.next(d, &key, kByPartyDueKey);
    while (st == vmx::Ok && d.partyCode == partyCode) {
        if (IsOpen(d)) out.push_back({key, d});
        st = archive.next(d, &key, kByPartyDueKey);
    }
    st = st == vmx::Ok || st == vmx::NotFound ? qint16(vmx::Ok) : archive.report(st, OpRead, paymentPositionsOf(side).read);
    archive.closeAfterUse();
    if (status) *status = st;
    return out;
}

QString OpenDeadlineLine(Side side, const OpenDeadline& d) {
    const QString number = view::ShownInvoiceNumber(side, d.record.invoiceNumber);
    // The number column is 16 characters wide: a longer supplier number is
    // cut there, so that every line keeps the key in its place.
    QString line = number.leftJustified(16, QLatin1Char(' '), true);
    line += QLatin1Char(' ') + PaymentDateText(d.record.invoiceDate);
    line += QLatin1Char(' ') + FormatNumber(d.record.amount, QStringLiteral("###,###,##0.00")).rightJustified(14);
    line += QLatin1Char(' ') + PaymentDateText(d.record.dueDate);
    line += QString(side == Side::Customers ? 9 : 7, QLatin1Char(' '));
    return line + d.key;
}

QString PaymentDescription(Side side, const QString& line, const QString& partyName) {
    if (side == Side::Customers)
        return QStringLiteral("Incasso fattura ") + line.mid(0, 6).trimmed() + QLatin1Char(' ') + line.mid(17, 10);
    return QStringLiteral("Pagamento ") + partyName.trimmed();
}

namespace {
bool readAmount(const QString& text, double& out) {
    const QString typed = text.trimmed();
    if (ParseBoundedAmount(typed.isEmpty() ? QStringLiteral("0") : typed, out)) return true;
    refusePayment(QStringLiteral("L'importo inserito non è valido"));
    return false;
}
}  // namespace

PaymentField CheckPayment(const PaymentEntry& e, const std::vector<AccountChoice>& accounts, CheckedPayment& out) {
    out = CheckedPayment{};
    if (!readAmount(e.amount, out.amount)) return PaymentField::Amount;
    if (out.amount < 0) {
        refusePayment(QStringLiteral("Importo negativo"));
        return PaymentField::Amount;
    }
    if (out.amount == 0) {
        refusePayment(QString());
        return PaymentField::Amount;
    }
    out.accountCode = QLatin1String(bank::kCashOnHandCode);
    if (e.throughBank) {
        // Only the name of an account of the list will do: a text that names
        // none would write a movement of no account.
        const QString name = e.accountText.trimmed();
        out.accountCode.clear();
        for (const AccountChoice& a : accounts)
            if (!name.isEmpty() && a.name.trimmed() == name) {
                out.accountCode = a.code;
                break;
            }
        if (out.accountCode.isEmpty()) {
            refusePayment(QStringLiteral("Non è stato inserito il conto corrente"));
            return PaymentField::Account;
        }
    }
    // The date was checked when its field was left; it is checked again,
    // the empty mask becoming today as it does there.
    out.paymentDate = TodayIfUnentered(e.paymentDate);
    if (!IsValidDate(out.paymentDate)) return PaymentField::PaymentDate;
    if (!readAmount(e.selectedTotal, out.selectedTotal)) return PaymentField::SelectedTotal;
    return PaymentField::None;
}

qint16 RegisterPayment(const Payment& p, QString& movementKey) {
    movementKey.clear();
    const SidePositions pos = paymentPositionsOf(p.side);
    // The bank archives are made when missing, before the operation begins.
    qint16 st = EnsureBankArchives();
    if (st != vmx::Ok) return st;
    Table<BankAccountRecord> cc("cc");
    Table<CashMovementRecord> cx("cx");
    DeadlineArchive archive(p.side);
    if ((st = cc.open(1318)) != vmx::Ok || (st = cx.open(1318)) != vmx::Ok) return st;
    if ((st = archive.openForUse()) != vmx::Ok) return st;

    vmx::Operation op;
    CashMovementRecord m;
    m.bankAccountCode = p.accountCode;
    m.movementDate = DateToKey(p.paymentDate);
    m.description = p.description;
    m.incomingAmount = p.side == Side::Customers ? p.amount : 0;
    m.outgoingAmount = p.side == Side::Customers ? 0 : p.amount;
    m.paysDeadlinesFlag = 1.0;
    QString key;
    st = bank::AddMovement(G.pr.handle, cx.handle(), cc.handle(), m, {1137, 1138, 1148, 1147, 1152}, key);
    if (st != vmx::Ok) return st;

    for (const QString& deadlineKey : p.deadlineKeys) {
        DeadlineRecord d;
        st = archive.find(deadlineKey, d);
        // A deadline gone since it was listed (changed or deleted at another
        // workstation) stops the whole payment: the report takes back the
        // movement and the marks already made.
        if (archive.report(st, OpRead, pos.read) != vmx::Ok) return st;
        // Paid meanwhile at another workstation: it is not paid twice.  What
        // was written is taken back before the operator is told, as an
        // archive error does.
        if (!IsOpen(d)) {
            vmx::abortOperation();
            refusePayment(QStringLiteral("La scadenza della fattura ") + view::ShownInvoiceNumber(p.side, d.invoiceNumber) +
                       QStringLiteral(" del ") + KeyToDate(d.invoiceDate) +
                       QStringLiteral(" è già stata pagata: il pagamento non è stato registrato"),
                   QStringLiteral("Errore"));
            return vmx::Aborted;
        }
        d.paymentDate = m.movementDate;
        d.paymentMove = key;
        st = archive.replace(deadlineKey, d);
        if (archive.report(st, OpWrite, pos.replace) != vmx::Ok) return st;
    }
    st = op.commit();
    if (ReportStatus(st, OpWrite, bank::kCashMovementsArchive, 1148) != vmx::Ok) return st;
    movementKey = key;
    return vmx::Ok;
}

double ResidualAmount(double tickedTotal, double paid) {
    // Currency amounts keep four decimals.
    return std::round((tickedTotal - paid) * 10000.0) / 10000.0;
}

QString ResidualQuestion(double residual) {
    return QStringLiteral("Registrare la differenza di ") + FormatNumber(residual, QStringLiteral("###,##0.00")) +
           QStringLiteral(" come nuova scadenza ?");
}

ResidualDeadline ResidualOf(Side side, const QString& partyName, const QStringList& tickedKeys, double residual) {
    ResidualDeadline r;
    r.side = side;
    r.partyName = partyName;
    r.amount = residual;
    if (tickedKeys.size() != 1) return r;
    // The deadline is read again: what the list showed may be stale.  A read
    // that fails offers no invoice and no dates.
    DeadlineArchive archive(side);
    DeadlineRecord d;
    qint16 st = archive.openForUse();
    if (st == vmx::Ok) st = archive.find(tickedKeys.front(), d);
    if (st != vmx::Ok) return r;
    r.invoiceNumber = d.invoiceNumber;
    r.invoiceDate = PaymentDateText(d.invoiceDate).trimmed();
    r.dueDate = PaymentDateText(d.dueDate).trimmed();
    return r;
}

}  // namespace deadlines
