/*
 * Builds the change window's list of deadlines, rewrites the amount and due date of the chosen
 * one, and deletes one. The list comes from view::WalkByDueDate with a filter that accepts every
 * deadline, paid or open. Each row extends the view's shared 83-column start with the payment date
 * and the key. ChangeDeadline reads and replaces within one open and close of the side's archive,
 * and DeleteDeadline removes by key in the same way.
 */
#include "deadlines/DeadlineChange.h"

#include "deadlines/DeadlineRecords.h"
#include "deadlines/DeadlineView.h"
#include "deadlines/PartyAccounts.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Table.h"

namespace deadlines {

using namespace view;

QString ChoiceHeader(Side side) {
    if (side == Side::Suppliers)
        return QStringLiteral(" N. fatt.         Data fatt. Fornitore                           Importo  Scadenza   Data pag.");
    return QStringLiteral(" N. fatt.         Data fatt. Cliente                             Importo  Scadenza   Data pag.");
}

QString DeadlineChoiceRow(Side side, const DeadlineRecord& d, const QString& accountName, const QString& key) {
    const QChar blank(QLatin1Char(' '));
    QString row = DeadlineRowStart(side, d, accountName) + blank;
    // An open deadline gets ten blanks, the width of a "dd/mm/yyyy" date, so that the key keeps
    // the same column on every row.
    row += d.paymentDate.isEmpty() ? QString(10, blank) : KeyToDate(d.paymentDate);
    row += QString(side == Side::Customers ? 9 : 7, blank);
    return row + key;
}

QList<ChoiceRow> ListDeadlinesForChange(Side side, const QString& startDate) {
    QList<ChoiceRow> rows;
    PartyNames names;
    WalkByDueDate(side, ExpandYear(startDate), kChoiceRowLimit, [](const DeadlineRecord&) { return true; },
                  [&](const QString& key, const DeadlineRecord& d) {
                      // The key, amount and due date travel beside the text, so the window takes
                      // them back without having to parse the row.
                      rows.append({DeadlineChoiceRow(side, d, names.of(d.partyCode), key), key, d.amount, d.dueDate});
                  });
    return rows;
}

ChangeOutcome ChangeDeadline(Side side, const QString& key, double amount, const QString& dueKey) {
    DeadlineArchive t(side);
    // When the open fails, openForUse has already reported it, and nothing is read or closed.
    if (t.openForUse() != vmx::Ok) return ChangeOutcome::NotOpened;
    const bool customers = side == Side::Customers;
    DeadlineRecord d;
    ChangeOutcome outcome = ChangeOutcome::Changed;
    // A failed read leaves `d` unwritten, so no replace is attempted and the stored deadline stays
    // as it was.
    if (t.report(t.find(key, d), OpRead, customers ? 1801 : 1805) != vmx::Ok) {
        outcome = ChangeOutcome::NotRead;
    } else {
        d.amount = amount;
        d.dueDate = dueKey;
        // Only the amount, the due date and the four spare fields change; every other field is
        // written back as it was read.
        d.reservedText1.clear();
        d.reservedText2.clear();
        d.reservedAmount1 = 0;
        d.reservedAmount2 = 0;
        if (t.report(t.replace(key, d), OpWrite, customers ? 1802 : 1806) != vmx::Ok)
            outcome = ChangeOutcome::NotWritten;
    }
    // After a successful open the archive is closed on every outcome, including NotRead and
    // NotWritten.
    t.closeAfterUse();
    return outcome;
}

qint16 DeleteDeadline(Side side, const QString& key) {
    DeadlineArchive t(side);
    const qint16 opened = t.openForUse();
    // The open's status is returned as is, and no close is attempted on an archive that did not
    // open.
    if (opened != vmx::Ok) return opened;
    // The delete's status is not reported here; it is returned after the close, and the close's
    // own status is dropped.
    const qint16 st = t.remove(key);
    t.closeAfterUse();
    return st;
}

}  // namespace deadlines
