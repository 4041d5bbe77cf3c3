#pragma once
// The VAT codes a document may put into all its rows at once: the codes of
// the VAT code table in code order, leaving out every code with a
// non-deductible share (those belong to purchases).

#include <QStringList>

namespace documents {

// Walks the open VAT code table by its code index; no error is reported.
QStringList PickableVatCodes();

}  // namespace documents
