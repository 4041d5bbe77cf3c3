#pragma once
// The pieces of the fixed-pitch lines the bank side lists and prints: an
// amount in its column and a movement's date and description.

#include "shared/records/CashMovementRecord.h"

#include <QString>

namespace bank {

// An amount formatted with `mask` and right-aligned in `width`; one wider
// than its column keeps its first characters, so the columns after it stay
// in place.
QString AmountInColumn(double value, int width, const QString& mask = QStringLiteral("###,##0.00"));

// The movement's date "dd/mm/yyyy", a blank and its description in 41
// characters: a longer one is cut, so that the amounts keep their columns.
QString DateAndDescription(const CashMovementRecord& m);

}  // namespace bank
