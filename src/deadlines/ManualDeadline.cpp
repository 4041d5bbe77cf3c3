/*
 * Checks a hand-entered deadline field by field and writes it to the side's archive.
 * CheckManualDeadline walks the invoice number, the party name, the invoice date, the amount, the
 * due date and last the party's account in the chart, answering the first refused field after
 * refuse has beeped and shown its message. With every check passed it fills a DeadlineRecord with
 * date keys and the partyDueKey. AddManualDeadline then opens the side's archive for use and adds
 * the record under the side's counter, using the session's counter and chart handles.
 */
#include "deadlines/ManualDeadline.h"

#include "deadlines/DeadlineRecords.h"
#include "deadlines/PartyAccounts.h"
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

// Answers its field so a check can refuse and return in one statement; an empty message means the
// beep alone.
EntryField refuse(EntryField field, const QString& message = QString()) {
    Beep();
    if (!message.isEmpty()) ShowMessage(message, MsgExclamation, QStringLiteral("Errore"));
    return field;
}

// Where the numbering of each side reports its steps.
NumberingPositions positionsOf(Side side) {
    // Manual entries report at 1137 to 1139 for customers and 1143 to 1145 for suppliers.
    return side == Side::Customers ? NumberingPositions{1137, 1138, 1139} : NumberingPositions{1143, 1144, 1145};
}

}  // namespace

QString PartyKind(Side side) { return side == Side::Customers ? QStringLiteral("c") : QStringLiteral("f"); }

bool FindParty(Side side, const QString& name, QString& partyCode) {
    partyCode.clear();
    AccountRecord r;
    QString code;
    if (FindAccountNamed(G.pc.handle, name, r, &code) != vmx::Ok) return false;
    // Only "c" or "f" match, so an agent account ("ag") is no supplier party here, unlike in
    // generation.
    if (r.accountKind != PartyKind(side)) return false;
    partyCode = code;
    return true;
}

bool IsDateUnentered(const QString& text) {
    return text.isEmpty() || text == QLatin1String("__/__/____") ||
           (!G.DateMaskWithYear.isEmpty() && text == G.DateMaskWithYear);
}

QString TodayIfUnentered(const QString& text) { return IsDateUnentered(text) ? G.TodayText : text; }

EntryField CheckManualDeadline(const ManualDeadlineEntry& e, DeadlineRecord& record) {
    const double number = Val(e.customerInvoiceNumber);
    // A number over 99999 gets the beep alone, before the party is looked at.
    if (number > 99999) return refuse(EntryField::InvoiceNumber);
    if (e.partyName.isEmpty())
        return refuse(EntryField::Party, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"));
    // Suppliers may leave the numeric field at 0, since their number is stored from the text as
    // typed.
    if (e.side == Side::Customers && number == 0)
        return refuse(EntryField::InvoiceNumber, QStringLiteral("NON E' STATO INSERITO IL NUMERO DELLA FATTURA"));
    if (IsDateUnentered(e.invoiceDate))
        return refuse(EntryField::InvoiceDate, QStringLiteral("NON E' STATA INSERITA LA DATA DELLA FATTURA"));
    // The date was checked when its field was left; a date typed since
    // (or handed over) is checked again here.
    QString invoiceDate = e.invoiceDate;
    if (!IsValidDate(invoiceDate)) return EntryField::InvoiceDate;
    double amount = 0;
    // A blank amount parses as 0 and is then refused as not entered rather than as invalid; a
    // magnitude of a million or more is invalid.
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
    DeadlineRecord d = record;
    // Payment date and move are cleared, so a record handed over from a payment is stored open.
    d.paymentDate.clear();
    d.paymentMove.clear();

    DeadlineArchive target(side);
    qint16 st = target.openForUse();
    if (st != vmx::Ok) return st;
    QString written;
    st = target.add(G.pr.handle, d, written, positionsOf(side));
    if (st != vmx::Ok) return st;
    key = written;
    target.closeAfterUse();
    return vmx::Ok;
}

}  // namespace deadlines
