#include "shared/Numbers.h"

#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {

// A non-negative decimal number as a digit string with the decimal point
// after `intLen` digits: digits "2675", intLen 1 is 2.675.
struct Decimal {
    QString digits;  // no leading zeros beyond what intLen needs
    int intLen = 0;
    bool negative = false;
};

Decimal toDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value) && value != 0;
    double a = std::fabs(value);
    if (a == 0 || !std::isfinite(a)) {
        d.digits = QStringLiteral("0");
        d.intLen = 1;
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", a);  // d.dddddddddddddde±XX: 15 significant digits
    QString mant;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mant += QLatin1Char(*p);
    const int exp = std::atoi(p + 1);
    while (mant.size() > 1 && mant.endsWith(QLatin1Char('0'))) mant.chop(1);
    // The first mantissa digit stands at 10^exp.
    if (exp >= 0) {
        if (mant.size() < exp + 1) mant += QString(exp + 1 - mant.size(), QLatin1Char('0'));
        d.digits = mant;
        d.intLen = exp + 1;
    } else {
        d.digits = QString(-exp, QLatin1Char('0')) + mant;  // "0" then zeros after the point
        d.intLen = 1;
    }
    return d;
}

// Rounds to `decimals` places. mode: 0 half away from zero, 1 half up
// (towards +inf), 2 half even, 3 floor, 4 truncate.
Decimal roundDecimal(Decimal d, int decimals, int mode) {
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
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            d.intLen += 1;
        }
    }
    d.digits = kept;
    return d;
}

double fromDecimal(const Decimal& d) {
    QString s = d.digits;
    s.insert(d.intLen, QLatin1Char('.'));
    double v = s.toDouble();
    return d.negative ? -v : v;
}

double roundWith(double value, int decimals, int mode) {
    if (!std::isfinite(value)) return value;
    double r = fromDecimal(roundDecimal(toDecimal(value), decimals, mode));
    return r == 0 ? 0.0 : r;  // no negative zero
}

}  // namespace

double RoundHalfAwayFromZero(double v, int d) { return roundWith(v, d, 0); }
double RoundHalfUp(double v, int d) { return roundWith(v, d, 1); }
double RoundHalfEven(double v, int d) { return roundWith(v, d, 2); }
double FloorTo(double v, int d) { return roundWith(v, d, 3); }
double TruncateTo(double v, int d) { return roundWith(v, d, 4); }

QString FormatNumber(double value, const QString& mask) {
    // Split the mask into prefix, number part and suffix.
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
    if (d.negative && !isZero) out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

QString FormatAmount(double value) { return FormatNumber(value, QStringLiteral("###,###,##0.00")); }

QString SignedNumberText(qint64 value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString SignedNumberText(double value) {
    Decimal d = toDecimal(value);
    QString intDigits = d.digits.left(d.intLen);
    QString frac = d.digits.mid(d.intLen);
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0'))) intDigits.remove(0, 1);
    // A fraction is written without its leading zero: 0.5 gives " .5".
    if (intDigits == QLatin1String("0") && !frac.isEmpty()) intDigits.clear();
    QString s = intDigits;
    if (!frac.isEmpty()) s += QLatin1Char('.') + frac;
    return (d.negative && value != 0 ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

double Val(const QString& text) {
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) s += c;
    int i = 0;
    QString num;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) num += s.at(i++);
    bool digits = false, point = false;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            num += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            num += c;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('d') ||
                         s.at(i) == QLatin1Char('D'))) {
        int j = i + 1;
        QString e = QStringLiteral("e");
        if (j < s.size() && (s.at(j) == QLatin1Char('-') || s.at(j) == QLatin1Char('+'))) e += s.at(j++);
        int k = j;
        while (k < s.size() && s.at(k).isDigit()) e += s.at(k++);
        if (k > j) num += e;
    }
    return num.toDouble();
}

bool ParseAmount(const QString& text, double& out) {
    QString s = text.trimmed();
    if (s.isEmpty()) return false;
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s = s.mid(1).trimmed();
    }
    QString intPart = s, fracPart;
    const int comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        intPart = s.left(comma);
        fracPart = s.mid(comma + 1);
        if (fracPart.contains(QLatin1Char(',')) || fracPart.contains(QLatin1Char('.'))) return false;
        if (intPart.contains(QLatin1Char('.'))) {
            const QStringList groups = intPart.split(QLatin1Char('.'));
            for (int i = 1; i < groups.size(); ++i)
                if (groups[i].size() != 3) return false;
            if (groups[0].isEmpty() || groups[0].size() > 3) return false;
            intPart = groups.join(QString());
        }
    } else if (s.contains(QLatin1Char('.'))) {
        const QStringList groups = s.split(QLatin1Char('.'));
        bool thousands = groups.size() > 1 && !groups[0].isEmpty() && groups[0].size() <= 3;
        for (int i = 1; i < groups.size() && thousands; ++i) thousands = groups[i].size() == 3;
        if (thousands) {
            intPart = groups.join(QString());
        } else if (groups.size() == 2) {
            intPart = groups[0];
            fracPart = groups[1];
        } else {
            return false;
        }
    }
    if (intPart.isEmpty() && fracPart.isEmpty()) return false;
    for (QChar c : intPart + fracPart)
        if (!(c.isDigit() && c.unicode() < 128)) return false;
    const QString plain = (intPart.isEmpty() ? QStringLiteral("0") : intPart) +
                          (fracPart.isEmpty() ? QString() : QLatin1Char('.') + fracPart);
    bool ok = false;
    double v = plain.toDouble(&ok);
    if (!ok) return false;
    out = negative && v != 0 ? -v : v;
    return true;
}

bool ParseBoundedAmount(const QString& text, double& out) {
    double v = 0;
    if (!ParseAmount(text, v) || !std::isfinite(v)) return false;
    if (std::fabs(RoundHalfAwayFromZero(v, 2)) > kLargestTypedAmount) return false;
    out = v;
    return true;
}

QString FiveDigits(qint64 n) { return FormatNumber(double(n), QStringLiteral("00000")); }
QString EightDigits(qint64 n) { return FormatNumber(double(n), QStringLiteral("00000000")); }
