/*
 * Builds the rows of the deadline view and the shared row start that the change window also uses.
 * WalkByDueDate is the common walk: it opens the side's archive, finds the start key on the
 * due-date index, and then steps forward through a filter until a limit is reached.
 * ListOpenDeadlines supplies a filter for unpaid deadlines, of one payment kind for customers. It
 * turns each deadline it keeps into a row that carries the party's name.
 */
#include "deadlines/DeadlineView.h"

#include "deadlines/DeadlineLists.h"
#include "deadlines/DeadlineRecords.h"
#include "deadlines/PartyAccounts.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"


namespace deadlines {

QString InitialViewHeader() {
    return QStringLiteral(" N. fatt.         Data fatt.   Cliente                             Importo  Scadenza  ");
}

QString ViewHeader(ViewChoice choice) {
    if (choice == ViewChoice::Suppliers)
        return QStringLiteral("N. fatt.         Data fatt. Fornitore                           Importo  Scadenza  ");
    return QStringLiteral("N. fatt.         Data fatt. Cliente                             Importo  Scadenza  ");
}

namespace view {

QString ShownInvoiceNumber(Side side, const QString& stored) {
    return side == Side::Suppliers ? stored : CustomerInvoiceNumberText(stored);
}

QString DeadlineRowStart(Side side, const DeadlineRecord& d, const QString& accountName) {
    const QChar blank(QLatin1Char(' '));
    // The widths add up to 83: 16 + 1 + 10 + 1 + 30 + 14 + 1 + 10. The number and the name are cut
    // to their widths.
    QString row = ShownInvoiceNumber(side, d.invoiceNumber).leftJustified(16, blank, true);
    row += blank + KeyToDate(d.invoiceDate) + blank;
    row += accountName.leftJustified(30, blank, true);
    // rightJustified is called without truncation, so an amount wider than 14 pushes the due date
    // to the right.
    row += FormatAmount(d.amount).rightJustified(14, blank);
    row += blank + KeyToDate(d.dueDate);
    return row;
}

}  // namespace view

QString DeadlineListRow(Side side, const DeadlineRecord& d, const QString& accountName) {
    QString row = view::DeadlineRowStart(side, d, accountName);
    // Only suppliers show the payment kind, because customers are listed one kind at a time.
    if (side == Side::Suppliers) row += QLatin1Char(' ') + d.paymentKind;
    return row;
}

namespace view {

void WalkByDueDate(Side side, const QString& startKey, int limit, const DeadlineFilter& wanted,
                   const DeadlineVisit& visit) {
    DeadlineArchive t(side);
    if (t.openForUse() != vmx::Ok) return;
    DeadlineRecord d;
    QString key;
    // The deadline the find lands on is visited without counting against the limit, so up to
    // `limit` + 1 deadlines are visited.
    if (t.find(startKey, d, kDueDateIndex, &key) == vmx::Ok && wanted(d)) visit(key, d);
    for (int counted = 0; counted < limit;) {
        if (t.next(d, &key, kDueDateIndex) != vmx::Ok) break;
        // Deadlines the filter rejects do not count, so the walk can read far more than `limit`
        // records.
        if (!wanted(d)) continue;
        visit(key, d);
        ++counted;
    }
    // The close runs whether the find succeeded or not.
    t.closeAfterUse();
}

}  // namespace view

QStringList ListOpenDeadlines(ViewChoice choice, const QString& startDate) {
    const Side side = choice == ViewChoice::Suppliers ? Side::Suppliers : Side::Customers;
    // "rb" is for BankReceipts and "rd" otherwise; for suppliers the kind is never compared.
    const QString kind = choice == ViewChoice::BankReceipts ? QStringLiteral("rb") : QStringLiteral("rd");
    // Paid deadlines, and customers' of the other kind, are passed over
    // without counting.
    const auto wanted = [&](const DeadlineRecord& d) {
        if (!d.paymentDate.isEmpty()) return false;
        return side == Side::Suppliers || d.paymentKind == kind;
    };
    QStringList rows;
    PartyNames names;
    view::WalkByDueDate(side, ExpandYear(startDate), kViewRowLimit, wanted,
                  [&](const QString&, const DeadlineRecord& d) { rows << DeadlineListRow(side, d, names.of(d.partyCode)); });
    return rows;
}

}  // namespace deadlines
