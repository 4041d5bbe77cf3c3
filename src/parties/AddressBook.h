#pragma once
// The address book: the telephone list of the customers or the suppliers, and
// the sheet it copies to the spreadsheet.  Nothing here writes an archive.

#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace parties {

struct AddressBookColumn {
    QString heading;
    int width;  // pixels
};
// "Nominativo", "Tel.", "Cell.", "Città", "Indirizzo", "Fax".
const QVector<AddressBookColumn>& AddressBookColumns();

// One row as the list shows it: the name with every "&" doubled (the list
// would take a single one for an accelerator), then phone, mobile, city,
// address and fax as stored.
using AddressBookRow = QStringList;

// The parties of `kind` ("c" or "f") that have a telephone or a mobile
// number (blanks alone are none), in name order.  A read that fails ends the
// list there, without a report.
QVector<AddressBookRow> AddressBookRows(Table<AccountRecord>& pc, const QString& kind);

// The sheet the copy writes, row after row from row 1: the headings, then
// each list row with the name's "&&" turned back into "&".
QVector<QStringList> AddressBookSheet(const QStringList& headings, const QVector<AddressBookRow>& rows);

}  // namespace parties
