/*
 * Rounds and formats doubles through their decimal text rather than by arithmetic. toDecimal turns
 * a double into a digit string with the count of its integer digits, roundDecimal cuts that string
 * to a number of decimals under one of the five modes, and fromDecimal, FormatNumber and
 * SignedNumberText turn the result back into a double or into text. The values are read from the
 * magnitude; the sign is kept apart in Decimal.negative and applied last.
 */
#pragma once
// The number routines as they were before their digits were computed: each
// double printed with "%.14e" and its digits rounded as text.  Kept unchanged
// as the reference the number tests compare the program's routines with, and
// the baseline of the number benchmark.  Rounding modes: 0 half away from
// zero, 1 half up, 2 half even, 3 floor, 4 truncate.

#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace reference {

// A magnitude as plain decimal digits: the first intLen of them are the integer part, the rest the
// fraction, with no point stored.
struct Decimal {
    QString digits;
    int intLen = 0;
    bool negative = false;
};

// Zero, infinities and NaN all give the digits "0". 123.45 prints as "1.23450000000000e+02";
// trailing zeros are dropped, giving digits "12345" and intLen 3. 0.05 gives exponent -2, so two
// zeros go in front: digits "005", intLen 1.
inline Decimal toDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value) && value != 0;
    double a = std::fabs(value);
    if (a == 0 || !std::isfinite(a)) {
        d.digits = QStringLiteral("0");
        d.intLen = 1;
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", a);
    QString mant;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mant += QLatin1Char(*p);
    const int exp = std::atoi(p + 1);
    while (mant.size() > 1 && mant.endsWith(QLatin1Char('0'))) mant.chop(1);
    if (exp >= 0) {
        if (mant.size() < exp + 1) mant += QString(exp + 1 - mant.size(), QLatin1Char('0'));
        d.digits = mant;
        d.intLen = exp + 1;
    } else {
        d.digits = QString(-exp, QLatin1Char('0')) + mant;
        d.intLen = 1;
    }
    return d;
}

// Digits beyond intLen+decimals are dropped, and the kept ones are raised by one in the last place
// when the mode says so, carrying leftward. For 2.345 at 2 decimals, kept is "234" and rest is
// "5": mode 0 gives "235", while mode 2 keeps "234" because 4 is even. Mode 1 rounds a negative
// half toward zero in magnitude, so -2.345 becomes -2.34. Mode 3 raises the magnitude of a
// negative value whenever anything nonzero is dropped.
inline Decimal roundDecimal(Decimal d, int decimals, int mode) {
    const int keep = d.intLen + decimals;
    if (d.digits.size() <= keep) {
        d.digits += QString(keep - d.digits.size(), QLatin1Char('0'));
        return d;
    }
    QString kept = d.digits.left(keep);
    const QString rest = d.digits.mid(keep);
    const bool restZero = rest.count(QLatin1Char('0')) == rest.size();
    const int first = rest.at(0).digitValue();
    const bool tailBeyondHalf = rest.mid(1).count(QLatin1Char('0')) != rest.size() - 1;
    bool up = false;
    switch (mode) {
    case 0: up = first >= 5; break;
    case 1: up = d.negative ? (first > 5 || (first == 5 && tailBeyondHalf)) : first >= 5; break;
    case 2: {
        if (first > 5 || (first == 5 && tailBeyondHalf)) up = true;
        else if (first == 5) up = !kept.isEmpty() && (kept.back().digitValue() % 2 == 1);
        break;
    }
    case 3: up = d.negative && !restZero; break;
    case 4: up = false; break;
    }
    if (kept.isEmpty()) {
        kept = QStringLiteral("0");
        d.intLen += 1;
    }
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0) {
            int v = kept.at(i).digitValue() + 1;
            if (v < 10) {
                kept[i] = QChar(u'0' + v);
                break;
            }
            kept[i] = QLatin1Char('0');
            --i;
        }
        // A carry out of the first digit, as in "99" to "100", adds one integer digit.
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            d.intLen += 1;
        }
    }
    d.digits = kept;
    return d;
}

inline double fromDecimal(const Decimal& d) {
    QString s = d.digits;
    s.insert(d.intLen, QLatin1Char('.'));
    double v = s.toDouble();
    return d.negative ? -v : v;
}

inline double roundWith(double value, int decimals, int mode) {
    if (!std::isfinite(value)) return value;
    double r = fromDecimal(roundDecimal(toDecimal(value), decimals, mode));
    // Makes a negative result that rounded to zero an unsigned zero.
    return r == 0 ? 0.0 : r;
}

// The mask's run of 0 # , . is the number, and the text around it is kept as prefix and suffix.
// The output uses '.' for grouping and ',' for decimals. With "#,##0.00" and 1234.5, the digits
// are "123450" with intLen 4, so the result is "1.234,50". Fraction digits past the last '0' of
// the mask are trimmed when zero.
inline QString FormatNumber(double value, const QString& mask) {
    auto isNum = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
    };
    int start = 0;
    while (start < mask.size() && !isNum(mask.at(start))) ++start;
    int end = start;
    while (end < mask.size() && isNum(mask.at(end))) ++end;
    const QString prefix = mask.left(start);
    const QString suffix = mask.mid(end);
    const QString num = mask.mid(start, end - start);
    const int point = num.indexOf(QLatin1Char('.'));
    const QString intMask = point < 0 ? num : num.left(point);
    const QString fracMask = point < 0 ? QString() : num.mid(point + 1);
    const bool grouping = intMask.contains(QLatin1Char(','));
    int minInt = 0;
    {
        const int firstZero = intMask.indexOf(QLatin1Char('0'));
        if (firstZero >= 0)
            for (int i = firstZero; i < intMask.size(); ++i)
                if (intMask.at(i) == QLatin1Char('0') || intMask.at(i) == QLatin1Char('#')) ++minInt;
    }
    int decimals = 0, minDec = 0;
    for (int i = 0; i < fracMask.size(); ++i) {
        if (fracMask.at(i) == QLatin1Char('0') || fracMask.at(i) == QLatin1Char('#')) ++decimals;
        if (fracMask.at(i) == QLatin1Char('0')) minDec = decimals;
    }
    Decimal d = roundDecimal(toDecimal(value), decimals, 0);
    QString intDigits = d.digits.left(d.intLen);
    QString fracDigits = d.digits.mid(d.intLen);
    while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0'))) intDigits.remove(0, 1);
    // A lone zero integer part is dropped, so 0.5 under "#.00" gives ",50"; a '0' in the integer
    // mask puts it back through minInt.
    if (intDigits == QLatin1String("0")) intDigits.clear();
    while (fracDigits.size() > minDec && fracDigits.endsWith(QLatin1Char('0'))) fracDigits.chop(1);
    const bool isZero = intDigits.isEmpty() && fracDigits.count(QLatin1Char('0')) == fracDigits.size();
    if (intDigits.size() < minInt) intDigits = QString(minInt - intDigits.size(), QLatin1Char('0')) + intDigits;
    if (grouping && intDigits.size() > 3) {
        QString g;
        int n = intDigits.size();
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g += QLatin1Char('.');
            g += intDigits.at(i);
        }
        intDigits = g;
    }
    QString out = intDigits;
    if (!fracDigits.isEmpty()) out += QLatin1Char(',') + fracDigits;
    // A value that rounded to all zeros loses its minus sign: -0.001 under "0.00" gives "0,00".
    if (d.negative && !isZero) out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

// Gives the unrounded digits with '.' as the point and a blank in place of the sign for values
// that are not negative. So 0.5 gives " .5", -3 gives "-3", and 0 gives " 0".
inline QString SignedNumberText(double value) {
    Decimal d = toDecimal(value);
    QString intDigits = d.digits.left(d.intLen);
    QString frac = d.digits.mid(d.intLen);
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0'))) intDigits.remove(0, 1);
    if (intDigits == QLatin1String("0") && !frac.isEmpty()) intDigits.clear();
    QString s = intDigits;
    if (!frac.isEmpty()) s += QLatin1Char('.') + frac;
    return (d.negative && value != 0 ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

}  // namespace reference
