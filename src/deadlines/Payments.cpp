#include "deadlines/Payments.h"

#include "bank/Posting.h"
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

constexpr int kPartyDueIndex = 7;

struct SidePositions {
    int open, close, read, replace;
};
SidePositions positionsOf(Side side) {
    return side == Side::Customers ? SidePositions{32, 50, 1801, 1802} : SidePositions{33, 51, 1805, 1806};
}

DeadlineRecord asCustomer(const DeadlineRecord& d) { return d; }
DeadlineRecord asCustomer(const SupplierDeadlineRecord& s) { return FromSupplierRecord(s); }

template <class R>
std::vector<OpenDeadline> walkOpen(Table<R>& table, Side side, const QString& partyCode, qint16& status) {
    std::vector<OpenDeadline> out;
    const SidePositions pos = positionsOf(side);
    status = table.open(pos.open);
    if (status != vmx::Ok) return out;
    // The party's code alone sorts just before its deadlines in the index of
    // party and due date: the walk starts there and ends at the next party.
    R r;
    QString key;
    qint16 st = table.find(partyCode, r, kPartyDueIndex, &key);
    if (st == vmx::NotFound) st = table.next(r, &key, kPartyDueIndex);
    while (st == vmx::Ok && r.partyCode == partyCode) {
        if (r.paymentDate.isEmpty()) out.push_back({key, asCustomer(r)});
        st = table.next(r, &key, kPartyDueIndex);
    }
    status = st == vmx::Ok || st == vmx::NotFound ? qint16(vmx::Ok) : table.report(st, OpRead, pos.read);
    table.close(pos.close);
    return out;
}

// A date key in its list column: "dd/mm/yyyy", or blanks when there is none.
QString dateColumn(const QString& key) {
    return key.isEmpty() ? QString(10, QLatin1Char(' ')) : KeyToDate(key).leftJustified(10, QLatin1Char(' '), true);
}
QString dateText(const QString& key) { return key.isEmpty() ? QString() : KeyToDate(key); }

QString refuse(const QString& message, const QString& title = QString()) {
    Beep();
    if (!message.isEmpty()) ShowMessage(message, MsgExclamation, title);
    return message;
}

}  // namespace

std::vector<OpenDeadline> OpenDeadlinesOf(Side side, const QString& partyCode, qint16* status) {
    qint16 st = vmx::Ok;
    std::vector<OpenDeadline> out;
    if (side == Side::Customers) {
        Table<DeadlineRecord> sd("sd");
        out = walkOpen(sd, side, partyCode, st);
    } else {
        Table<SupplierDeadlineRecord> sf("sf");
        out = walkOpen(sf, side, partyCode, st);
    }
    if (status) *status = st;
    return out;
}

QString OpenDeadlineLine(Side side, const OpenDeadline& d) {
    QString number = d.record.invoiceNumber;
    if (side == Side::Customers) {
        // The stored "00012" shows as 12; a text that is no number as it is.
        bool isNumber = false;
        const qint64 n = number.toLongLong(&isNumber);
        if (isNumber) number = n == 0 ? QString() : QString::number(n);
    }
    // The number column is 16 characters wide: a longer supplier number is
    // cut there, so that every line keeps the key in its place.
    QString line = number.leftJustified(16, QLatin1Char(' '), true);
    line += QLatin1Char(' ') + dateColumn(d.record.invoiceDate);
    line += QLatin1Char(' ') + FormatNumber(d.record.amount, QStringLiteral("###,###,##0.00")).rightJustified(14);
    line += QLatin1Char(' ') + dateColumn(d.record.dueDate);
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
    if (ParseAmount(typed.isEmpty() ? QStringLiteral("0") : typed, out)) return true;
    refuse(QStringLiteral("L'importo inserito non è valido"));
    return false;
}
}  // namespace

PaymentField CheckPayment(const PaymentEntry& e, const std::vector<AccountChoice>& accounts, CheckedPayment& out) {
    out = CheckedPayment{};
    if (!readAmount(e.amount, out.amount)) return PaymentField::Amount;
    if (out.amount < 0) {
        refuse(QStringLiteral("Importo negativo"));
        return PaymentField::Amount;
    }
    if (out.amount == 0) {
        refuse(QString());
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
            refuse(QStringLiteral("Non è stato inserito il conto corrente"));
            return PaymentField::Account;
        }
    }
    // The date was checked when its field was left; it is checked again,
    // the empty mask becoming today as it does there.
    out.paymentDate = e.paymentDate;
    if (IsDateUnentered(out.paymentDate)) out.paymentDate = G.TodayText;
    if (!IsValidDate(out.paymentDate)) return PaymentField::PaymentDate;
    if (!readAmount(e.selectedTotal, out.selectedTotal)) return PaymentField::SelectedTotal;
    return PaymentField::None;
}

qint16 RegisterPayment(const Payment& p, QString& movementKey) {
    movementKey.clear();
    const SidePositions pos = positionsOf(p.side);
    // The bank archives are made when missing, before the operation begins.
    qint16 st = EnsureBankArchives();
    if (st != vmx::Ok) return st;
    Table<BankAccountRecord> cc("cc");
    Table<CashMovementRecord> cx("cx");
    Table<DeadlineRecord> sd("sd");
    Table<SupplierDeadlineRecord> sf("sf");
    if ((st = cc.open(1318)) != vmx::Ok || (st = cx.open(1318)) != vmx::Ok) return st;
    st = p.side == Side::Customers ? sd.open(pos.open) : sf.open(pos.open);
    if (st != vmx::Ok) return st;
    const vmx::Handle target = p.side == Side::Customers ? sd.handle() : sf.handle();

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
        st = ReadDeadline(p.side, target, deadlineKey, d);
        // A deadline gone since it was listed (changed or deleted at another
        // workstation) stops the whole payment: the report takes back the
        // movement and the marks already made.
        if (ReportStatus(st, OpRead, ArchiveNumber(p.side), pos.read) != vmx::Ok) return st;
        d.paymentDate = m.movementDate;
        d.paymentMove = key;
        st = ReplaceDeadline(p.side, target, deadlineKey, d);
        if (ReportStatus(st, OpWrite, ArchiveNumber(p.side), pos.replace) != vmx::Ok) return st;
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
    const SidePositions pos = positionsOf(side);
    DeadlineRecord d;
    qint16 st;
    if (side == Side::Customers) {
        Table<DeadlineRecord> sd("sd");
        st = sd.open(pos.open);
        if (st == vmx::Ok) st = ReadDeadline(side, sd.handle(), tickedKeys.front(), d);
    } else {
        Table<SupplierDeadlineRecord> sf("sf");
        st = sf.open(pos.open);
        if (st == vmx::Ok) st = ReadDeadline(side, sf.handle(), tickedKeys.front(), d);
    }
    if (st != vmx::Ok) return r;
    r.invoiceNumber = d.invoiceNumber;
    r.invoiceDate = dateText(d.invoiceDate);
    r.dueDate = dateText(d.dueDate);
    return r;
}

}  // namespace deadlines
