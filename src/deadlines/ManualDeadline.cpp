#include "deadlines/ManualDeadline.h"

#include "accounts/Accounts.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

#include <cmath>

namespace deadlines {

namespace {

EntryField refuse(EntryField field, const QString& message = QString()) {
    Beep();
    if (!message.isEmpty()) ShowMessage(message, MsgExclamation, QStringLiteral("Errore"));
    return field;
}

// Where the writer of each side reports its steps.
struct SidePositions {
    int open, close, counterRead, counterStore, add;
};
SidePositions positionsOf(Side side) {
    return side == Side::Customers ? SidePositions{32, 50, 1137, 1138, 1139} : SidePositions{33, 51, 1143, 1144, 1145};
}

}  // namespace

QString PartyKind(Side side) { return side == Side::Customers ? QStringLiteral("c") : QStringLiteral("f"); }

bool FindParty(Side side, const QString& name, QString& partyCode) {
    partyCode.clear();
    if (name.isEmpty()) return false;
    AccountRecord r;
    QString code;
    if (accounts::FindAccountByName(G.pc.handle, name, r, &code) != vmx::Ok) return false;
    if (r.accountKind != PartyKind(side)) return false;
    partyCode = code;
    return true;
}

bool IsDateUnentered(const QString& text) {
    return text.isEmpty() || text == QLatin1String("__/__/____") ||
           (!G.DateMaskWithYear.isEmpty() && text == G.DateMaskWithYear);
}

EntryField CheckManualDeadline(const ManualDeadlineEntry& e, DeadlineRecord& record) {
    const double number = Val(e.customerInvoiceNumber);
    if (number > 99999) return refuse(EntryField::InvoiceNumber);
    if (e.partyName.isEmpty())
        return refuse(EntryField::Party, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"));
    if (e.side == Side::Customers && number == 0)
        return refuse(EntryField::InvoiceNumber, QStringLiteral("NON E' STATO INSERITO IL NUMERO DELLA FATTURA"));
    if (IsDateUnentered(e.invoiceDate))
        return refuse(EntryField::InvoiceDate, QStringLiteral("NON E' STATA INSERITA LA DATA DELLA FATTURA"));
    // The date was checked when its field was left; a date typed since
    // (or handed over) is checked again here.
    QString invoiceDate = e.invoiceDate;
    if (!IsValidDate(invoiceDate)) return EntryField::InvoiceDate;
    double amount = 0;
    if (!ParseAmount(e.amount.trimmed().isEmpty() ? QStringLiteral("0") : e.amount.trimmed(), amount) ||
        std::abs(amount) >= 1000000)
        return refuse(EntryField::Amount, QStringLiteral("L'importo inserito non è valido"));
    if (amount == 0) return refuse(EntryField::Amount, QStringLiteral("NON E' STATO INSERITO L'IMPORTO"));
    if (IsDateUnentered(e.dueDate))
        return refuse(EntryField::DueDate, QStringLiteral("NON E' STATA INSERITA LA DATA DELLA SCADENZA"));
    QString dueDate = e.dueDate;
    if (!IsValidDate(dueDate)) return EntryField::DueDate;
    // A name that is not a party of the side: the beep alone, as when the
    // field is left.
    QString partyCode;
    if (!FindParty(e.side, e.partyName, partyCode)) return refuse(EntryField::Party);

    record = DeadlineRecord{};
    record.invoiceNumber =
        e.side == Side::Customers ? FiveDigits(qint64(number)) : e.supplierInvoiceNumber;
    record.invoiceDate = DateToKey(invoiceDate);
    record.partyCode = partyCode;
    record.amount = amount;
    record.dueDate = DateToKey(dueDate);
    record.partyDueKey = record.partyCode + record.dueDate;
    record.paymentKind = e.bankReceipt ? QStringLiteral("rb") : QStringLiteral("rd");
    return EntryField::None;
}

qint16 AddManualDeadline(Side side, const DeadlineRecord& record, QString& key) {
    key.clear();
    const SidePositions pos = positionsOf(side);
    DeadlineRecord d = record;
    d.paymentDate.clear();
    d.paymentMove.clear();
    d.partyDueKey = d.partyCode + d.dueDate;
    d.reservedText1.clear();
    d.reservedText2.clear();
    d.reservedAmount1 = 0;
    d.reservedAmount2 = 0;

    Table<DeadlineRecord> sd("sd");
    Table<SupplierDeadlineRecord> sf("sf");
    qint16 st = side == Side::Customers ? sd.open(pos.open) : sf.open(pos.open);
    if (st != vmx::Ok) return st;

    // A number found taken (a copied archive, another workstation's
    // deadline) moves on to the next one; the number drawn and the deadline
    // are committed together.
    vmx::Operation op;
    QString written;
    for (;;) {
        qint32 n = 0;
        st = DrawNumber(G.pr.handle, QLatin1String(CounterKey(side)), pos.counterRead, pos.counterStore, n);
        if (st != vmx::Ok) return st;
        written = EightDigits(n);
        st = side == Side::Customers ? sd.put(written, d, vmx::Add) : sf.put(written, ToSupplierRecord(d), vmx::Add);
        if (st != vmx::DuplicateKey) break;
    }
    if (st == vmx::Ok) st = op.commit();
    if (ReportStatus(st, OpWrite, ArchiveNumber(side), pos.add) != vmx::Ok) return st;
    key = written;
    if (side == Side::Customers) sd.close(pos.close);
    else sf.close(pos.close);
    return vmx::Ok;
}

}  // namespace deadlines
