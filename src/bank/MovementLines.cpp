/*
 * Builds the fixed-width pieces of movement lines: an amount masked and padded to its column, and
 * a ten-character date followed by a description cut or padded to 41.
 */
#include "bank/MovementLines.h"

#include "shared/Dates.h"
#include "shared/Numbers.h"

namespace bank {

QString AmountInColumn(double value, int width, const QString& mask) {
    return FormatNumber(value, mask).rightJustified(width, QLatin1Char(' '), true);
}

QString DateAndDescription(const CashMovementRecord& m) {
    return KeyToDate(m.movementDate).leftJustified(10, QLatin1Char(' '), true) + QLatin1Char(' ') +
           m.description.leftJustified(41, QLatin1Char(' '), true);
}

}  // namespace bank
