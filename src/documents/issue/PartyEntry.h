#pragma once
// The party of a document of the issue window: which kind of account each
// document type takes (a customer, a supplier, or any account for the
// internal unload), the names its field completes and the list F5 opens,
// the three lines shown under the name and the goods destination shown
// beside the spinner.

#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>
#include <array>

namespace documents {

// Whether the document type (the index of the window's type option) is
// issued to a supplier: the return note (5), the supplier order (11) and the
// goods-received note (12).
bool IsSupplierDocument(int option);
// Whether an account of `accountKind` may be the party of the document type:
// a customer ("c") for the customer documents, a supplier ("f", or "ag") for
// the supplier documents, any account for the internal unload (13).
bool PartyFitsDocument(const QString& accountKind, int option);
// The kinds the party field completes over ("c" or "f") and the lookup list
// F5 opens ("ricerca2" or "ricerca3").
QStringList PartyCompletionKinds(int option);
QString PartyLookupWindow(int option);
// The party's second name line, its address, and its post code, a blank and
// its city.
std::array<QString, 3> PartyLines(const AccountRecord& party);

}  // namespace documents
