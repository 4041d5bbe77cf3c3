#include "deadlines/DeadlineView.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"

#include <type_traits>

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
    if (side == Side::Suppliers) return stored;
    return FormatNumber(Val(stored), QStringLiteral("######"));
}

QString KeyAsDate(const QString& key) { return FormatDateSlashes(KeyToDateDigits(key)); }

QString DeadlineRowStart(Side side, const DeadlineRecord& d, const QString& accountName) {
    const QChar blank(QLatin1Char(' '));
    QString row = ShownInvoiceNumber(side, d.invoiceNumber).leftJustified(16, blank, true);
    row += blank + KeyAsDate(d.invoiceDate) + blank;
    row += accountName.leftJustified(30, blank, true);
    row += FormatAmount(d.amount).rightJustified(14, blank);
    row += blank + KeyAsDate(d.dueDate);
    return row;
}

}  // namespace view

QString DeadlineListRow(Side side, const DeadlineRecord& d, const QString& accountName) {
    QString row = view::DeadlineRowStart(side, d, accountName);
    if (side == Side::Suppliers) row += QLatin1Char(' ') + d.paymentKind;
    return row;
}

namespace view {

int OpenPosition(Side side) { return side == Side::Customers ? 32 : 33; }
int ClosePosition(Side side) { return side == Side::Customers ? 50 : 51; }

AccountNames::AccountNames() : pc_("pc") { pc_.open(); }

bool AccountNames::read(const QString& partyCode, AccountRecord& out) {
    AccountRecord r;
    if (partyCode.isEmpty() || !pc_.isOpen() || pc_.find(partyCode, r) != vmx::Ok) {
        out = AccountRecord{};
        return false;
    }
    out = r;
    return true;
}

QString AccountNames::of(const QString& partyCode) {
    AccountRecord r;
    return read(partyCode, r) ? r.accountName : QString();
}

namespace {

template <class R>
void walk(Side side, const QString& startKey, int limit, const DeadlineFilter& wanted, const DeadlineVisit& visit) {
    Table<R> t(ArchiveCode(side));
    if (t.open(OpenPosition(side)) != vmx::Ok) return;
    const auto asCustomer = [](const R& r) {
        if constexpr (std::is_same_v<R, DeadlineRecord>) return r;
        else return FromSupplierRecord(r);
    };
    R r;
    QString key;
    if (t.find(startKey, r, kDueDateIndex, &key) == vmx::Ok) {
        const DeadlineRecord d = asCustomer(r);
        if (wanted(d)) visit(key, d);
    }
    for (int counted = 0; counted < limit;) {
        if (t.next(r, &key, kDueDateIndex) != vmx::Ok) break;
        const DeadlineRecord d = asCustomer(r);
        if (!wanted(d)) continue;
        visit(key, d);
        ++counted;
    }
    t.close(ClosePosition(side));
}

}  // namespace

void WalkByDueDate(Side side, const QString& startKey, int limit, const DeadlineFilter& wanted,
                   const DeadlineVisit& visit) {
    if (side == Side::Customers) walk<DeadlineRecord>(side, startKey, limit, wanted, visit);
    else walk<SupplierDeadlineRecord>(side, startKey, limit, wanted, visit);
}

}  // namespace view

QStringList ListOpenDeadlines(ViewChoice choice, const QString& startDate) {
    const Side side = choice == ViewChoice::Suppliers ? Side::Suppliers : Side::Customers;
    const QString kind = choice == ViewChoice::BankReceipts ? QStringLiteral("rb") : QStringLiteral("rd");
    // Paid deadlines, and customers' of the other kind, are passed over
    // without counting.
    const auto wanted = [&](const DeadlineRecord& d) {
        if (!d.paymentDate.isEmpty()) return false;
        return side == Side::Suppliers || d.paymentKind == kind;
    };
    QStringList rows;
    view::AccountNames names;
    view::WalkByDueDate(side, ExpandYear(startDate), kViewRowLimit, wanted,
                  [&](const QString&, const DeadlineRecord& d) { rows << DeadlineListRow(side, d, names.of(d.partyCode)); });
    return rows;
}

}  // namespace deadlines
