#include "deadlines/DeadlineChange.h"

#include "deadlines/DeadlineView.h"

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
    row += d.paymentDate.isEmpty() ? QString(10, blank) : KeyAsDate(d.paymentDate);
    row += QString(side == Side::Customers ? 9 : 7, blank);
    return row + key;
}

QList<ChoiceRow> ListDeadlinesForChange(Side side, const QString& startDate) {
    QList<ChoiceRow> rows;
    AccountNames names;
    WalkByDueDate(side, ExpandYear(startDate), kChoiceRowLimit, [](const DeadlineRecord&) { return true; },
                  [&](const QString& key, const DeadlineRecord& d) {
                      rows.append({DeadlineChoiceRow(side, d, names.of(d.partyCode), key), key, d.amount, d.dueDate});
                  });
    return rows;
}

namespace {

template <class R> ChangeOutcome change(Side side, const QString& key, double amount, const QString& dueKey) {
    Table<R> t(ArchiveCode(side));
    if (t.open(OpenPosition(side)) != vmx::Ok) return ChangeOutcome::NotOpened;
    const bool customers = side == Side::Customers;
    DeadlineRecord d;
    ChangeOutcome outcome = ChangeOutcome::Changed;
    if (t.report(ReadDeadline(side, t.handle(), key, d), OpRead, customers ? 1801 : 1805) != vmx::Ok) {
        outcome = ChangeOutcome::NotRead;
    } else {
        d.amount = amount;
        d.dueDate = dueKey;
        d.reservedText1.clear();
        d.reservedText2.clear();
        d.reservedAmount1 = 0;
        d.reservedAmount2 = 0;
        if (t.report(ReplaceDeadline(side, t.handle(), key, d), OpWrite, customers ? 1802 : 1806) != vmx::Ok)
            outcome = ChangeOutcome::NotWritten;
    }
    t.close(ClosePosition(side));
    return outcome;
}

template <class R> qint16 remove(Side side, const QString& key) {
    Table<R> t(ArchiveCode(side));
    const qint16 opened = t.open(OpenPosition(side));
    if (opened != vmx::Ok) return opened;
    const qint16 st = t.remove(key);
    t.close(ClosePosition(side));
    return st;
}

}  // namespace

ChangeOutcome ChangeDeadline(Side side, const QString& key, double amount, const QString& dueKey) {
    if (side == Side::Customers) return change<DeadlineRecord>(side, key, amount, dueKey);
    return change<SupplierDeadlineRecord>(side, key, amount, dueKey);
}

qint16 DeleteDeadline(Side side, const QString& key) {
    if (side == Side::Customers) return remove<DeadlineRecord>(side, key);
    return remove<SupplierDeadlineRecord>(side, key);
}

}  // namespace deadlines
