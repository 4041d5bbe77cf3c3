/*
 * Lengths are written as texts and read back in twips. FormatLength rounds first, formats the size
 * without its sign, puts a point where the formatter may have put a comma, then adds the sign and
 * the unit. LengthToTwips reads the last two characters as the unit, in any case, and the rest as
 * a C-locale number.
 */
#include "shared/print/Lengths.h"

#include "shared/Numbers.h"
#include "shared/print/PageModel.h"

namespace print {

QString FormatLength(double value, LengthUnit unit) {
    // The sign is tested on the rounded value, so -0.04 rounds to zero and is printed without a
    // minus.
    const double rounded = RoundHalfAwayFromZero(value, 1);
    QString digits = FormatNumber(std::abs(rounded), QStringLiteral("00.0")).replace(QLatin1Char(','), QLatin1Char('.'));
    if (rounded < 0) digits.prepend(QLatin1Char('-'));
    return digits + (unit == LengthUnit::Centimetre ? QStringLiteral("cm") : QStringLiteral("mm"));
}

bool LengthToTwips(const QString& text, double& twips) {
    const QString t = text.trimmed();
    // Shorter than three characters, the text cannot hold both a number and a two-letter unit:
    // "cm" alone fails.
    if (t.size() < 3) return false;
    const QString unit = t.right(2).toLower();
    double perUnit = 0;
    // For example, "02.5cm" gives 2.5 × 10 × 1440 / 25.4 ≈ 1417.3 twips.
    if (unit == QLatin1String("cm")) perUnit = kTwipsPerMm * 10;
    else if (unit == QLatin1String("mm")) perUnit = kTwipsPerMm;
    else return false;
    bool ok = false;
    const double v = t.chopped(2).trimmed().toDouble(&ok);  // QString::toDouble reads the C locale: a point
    if (!ok) return false;
    // `twips` is written only here, so every failed parse leaves it as it was.
    twips = v * perUnit;
    return true;
}

}  // namespace print
