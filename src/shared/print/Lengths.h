#pragma once
// Lengths handed to the print document as texts: a value with one decimal
// and at least two integer digits, a point before the decimal whatever the
// machine's locale, and its unit ("02.5cm", "00.3mm").  Positioned layouts
// pass every position, size and pen width through here, and the print
// document reads them back in twips.

#include <QString>

namespace print {

enum class LengthUnit { Centimetre, Millimetre };

// The value rounded half away from zero to one decimal, as "00.0cm"/"00.0mm".
QString FormatLength(double value, LengthUnit unit);
// Twips of a length text made by FormatLength (or any number followed by
// "cm" or "mm"); false, leaving `twips` alone, when the text is not one.
bool LengthToTwips(const QString& text, double& twips);

}  // namespace print
