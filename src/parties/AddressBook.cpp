// The address book's rows and sheet.
#include "parties/AddressBook.h"

#include "accounts/Accounts.h"

namespace parties {

const QVector<AddressBookColumn>& AddressBookColumns() {
    // Built once, on the first call, and shared by every later call.
    static const QVector<AddressBookColumn> columns = {
        {QStringLiteral("Nominativo"), 240}, {QStringLiteral("Tel."), 130},      {QStringLiteral("Cell."), 130},
        {QStringLiteral("Città"), 210},      {QStringLiteral("Indirizzo"), 210}, {QStringLiteral("Fax"), 130},
    };
    return columns;
}

QVector<AddressBookRow> AddressBookRows(Table<AccountRecord>& pc, const QString& kind) {
    QVector<AddressBookRow> rows;
    AccountRecord rec;
    // An archive that is already open is used as it is. A failed open gives an empty list. The
    // archive is left open on return.
    if (!pc.isOpen() && pc.open() != vmx::Ok) return rows;
    for (qint16 st = pc.first(rec, nullptr, accounts::kNameIndex); st == vmx::Ok;
         st = pc.next(rec, nullptr, accounts::kNameIndex)) {
        if (rec.accountKind != kind) continue;
        // A party with only one of the two numbers is still listed.
        if (rec.phone.trimmed().isEmpty() && rec.mobilePhone.trimmed().isEmpty()) continue;
        QString name = rec.accountName;
        // "R&D" becomes "R&&D" in the row.
        name.replace(QLatin1String("&"), QLatin1String("&&"));
        rows.push_back({name, rec.phone, rec.mobilePhone, rec.city, rec.address, rec.fax});
    }
    return rows;
}

QVector<QStringList> AddressBookSheet(const QStringList& headings, const QVector<AddressBookRow>& rows) {
    QVector<QStringList> sheet{headings};
    // Each row is taken by value, so turning the doubled "&" back changes only the sheet's copy
    // and leaves the list's rows as they were.
    for (AddressBookRow row : rows) {
        if (!row.isEmpty()) row[0].replace(QLatin1String("&&"), QLatin1String("&"));
        sheet.push_back(row);
    }
    return sheet;
}

}  // namespace parties
