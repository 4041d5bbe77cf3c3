#include "shared/Numbers.h"

#include <QStringList>
#include <QVarLengthArray>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};
// Powers of ten a double holds exactly.
constexpr double kPow10Double[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kLow15 = 100000000000000ULL;    // 10^14: the smallest 15-digit number
constexpr std::uint64_t kHigh15 = 1000000000000000ULL;  // 10^15

u128 pow10Wide(int k) {  // k <= 38
    u128 p = 1;
    if (k >= 19) {
        p = kPow10[19];
        k -= 19;
    }
    return p * kPow10[k];
}

// The magnitude of a double as written with 15 significant digits: `n`
// (10^14 <= n < 10^15) times 10^(exp - 14), the decimal nearest the double's
// exact binary value, a tie going to the even digit.  Zero, infinities and
// NaN have n = 0.
struct Sig15 {
    std::uint64_t n = 0;
    int exp = 0;
    bool negative = false;
};

// The exact quotient of the double by the power of ten that leaves 15
// integer digits, in 128-bit integers: covers 1e-8 <= a < 2^127.
bool exactSig15(double a, Sig15& s) {
    if (!(a >= 1e-8 && a < 0x1p127)) return false;
    // a = m * 2^q exactly, m of 53 bits (a is normal here).
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int q = biased - 1075;
    // The decimal exponent from the binary one: at most one too small,
    // which the loop below puts right.
    int e = static_cast<int>(std::floor((biased - 1023) * 0.30102999566398120));
    for (int tries = 0; tries < 4; ++tries) {
        const int k = 14 - e;  // a * 10^k has 15 integer digits
        if (k > 22 || k < -24) return false;
        u128 num = k >= 0 ? u128(m) * pow10Wide(k) : u128(m);
        u128 whole, rest, den;
        if (k >= 0) {
            // a < 10^15 < 2^50, so q < 0: the denominator is a power of two.
            const int shift = -q;
            den = u128(1) << shift;
            whole = num >> shift;
            rest = num & (den - 1);
        } else {
            den = pow10Wide(-k);
            if (q >= 0) num <<= q;
            else den <<= -q;
            whole = num / den;
            rest = num % den;
        }
        if (whole >= kHigh15) {
            ++e;
            continue;
        }
        if (whole < kLow15) {
            --e;
            continue;
        }
        auto n = static_cast<std::uint64_t>(whole);
        const u128 twice = rest * 2;
        if (twice > den || (twice == den && (n & 1))) ++n;
        if (n == kHigh15) {
            n = kLow15;
            ++e;
        }
        s.n = n;
        s.exp = e;
        return true;
    }
    return false;
}

// Very small and very large magnitudes: the 15 digits as the exact
// scientific form writes them.
void printedSig15(double a, Sig15& s) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, 14);
    *res.ptr = '\0';
    std::uint64_t n = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') n = n * 10 + std::uint64_t(*p - '0');
    s.n = n;
    s.exp = std::atoi(p + 1);
}

Sig15 significant15(double value) {
    Sig15 s;
    s.negative = std::signbit(value) && value != 0;
    const double a = std::fabs(value);
    if (a == 0 || !std::isfinite(a)) return s;
    if (!exactSig15(a, s)) printedSig15(a, s);
    return s;
}

enum class Mode { HalfAwayFromZero, HalfUp, HalfEven, Floor, Truncate };

// A 15-digit value rounded to `decimals` places: coef * 10^pow, with
// pow = -decimals when digits were dropped, the value unchanged otherwise.
struct Scaled {
    std::uint64_t coef = 0;
    int pow = 0;
};

Scaled roundSig15(const Sig15& s, int decimals, Mode mode) {
    if (s.n == 0) return {0, -decimals};
    const int dropped = 14 - s.exp - decimals;  // digits of n beyond the last kept place
    if (dropped <= 0) return {s.n, s.exp - 14};
    std::uint64_t kept = 0, rest = s.n;
    if (dropped <= 15) {
        kept = s.n / kPow10[dropped];
        rest = s.n % kPow10[dropped];
    }
    // rest against one half of the last kept place; beyond 15 dropped digits
    // the first dropped digit is a leading zero.
    const int cmp = dropped > 15 ? -1 : (rest < 5 * kPow10[dropped - 1] ? -1 : rest == 5 * kPow10[dropped - 1] ? 0 : 1);
    bool up = false;
    switch (mode) {
    case Mode::HalfAwayFromZero: up = cmp >= 0; break;
    case Mode::HalfUp: up = s.negative ? cmp > 0 : cmp >= 0; break;
    case Mode::HalfEven: up = cmp > 0 || (cmp == 0 && (kept & 1)); break;
    case Mode::Floor: up = s.negative && rest != 0; break;
    case Mode::Truncate: break;
    }
    return {kept + (up ? 1 : 0), -decimals};
}

// The double nearest coef * 10^pow: one correctly rounded operation on exact
// operands where both fit, the exact reading of the digits otherwise.
double scaledToDouble(const Scaled& v) {
    if (v.coef == 0) return 0;
    if (v.coef <= (std::uint64_t(1) << 53) && v.pow >= -22 && v.pow <= 22)
        return v.pow < 0 ? double(v.coef) / kPow10Double[-v.pow] : double(v.coef) * kPow10Double[v.pow];
    char buf[64];
    char* p = std::to_chars(buf, buf + 40, v.coef).ptr;
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, v.pow).ptr;
    double out = 0;
    const auto res = std::from_chars(buf, p, out);
    if (res.ec == std::errc::result_out_of_range) return v.pow > 0 ? HUGE_VAL : 0.0;
    return out;
}

double roundWith(double value, int decimals, Mode mode) {
    if (!std::isfinite(value)) return value;
    const Sig15 s = significant15(value);
    const double r = scaledToDouble(roundSig15(s, std::max(decimals, 0), mode));
    return r == 0 ? 0.0 : (s.negative ? -r : r);  // no negative zero
}

// The digits of coef * 10^pow as a number with `decimals` places (pow >=
// -decimals): all its digits, the last `decimals` after the point.
using DigitBuffer = QVarLengthArray<char, 64>;

void scaledDigits(const Scaled& v, int decimals, DigitBuffer& out) {
    char buf[24];
    const char* end = std::to_chars(buf, buf + sizeof buf, v.coef).ptr;
    const int coefLen = v.coef == 0 ? 0 : int(end - buf);
    const int zeros = v.pow + decimals;  // >= 0
    const int total = std::max(coefLen + zeros, decimals);
    out.resize(total);
    char* p = out.data();
    for (int i = coefLen + zeros; i < total; ++i) *p++ = '0';
    for (int i = 0; i < coefLen; ++i) *p++ = buf[i];
    for (int i = 0; i < zeros; ++i) *p++ = '0';
}

// The shape of a mask: the number part between prefix and suffix, the
// decimals it rounds to, those always shown, the integer digits always
// shown, grouping.
struct MaskShape {
    int start = 0, end = 0;
    int decimals = 0, minDec = 0, minInt = 0;
    bool grouping = false;
};

bool isMaskDigit(char16_t c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

MaskShape shapeOf(const QString& mask) {
    MaskShape m;
    const QChar* c = mask.constData();
    const int size = int(mask.size());
    while (m.start < size && !isMaskDigit(c[m.start].unicode())) ++m.start;
    m.end = m.start;
    while (m.end < size && isMaskDigit(c[m.end].unicode())) ++m.end;
    int point = m.start;
    while (point < m.end && c[point] != u'.') ++point;
    bool zeroSeen = false;
    for (int i = m.start; i < point; ++i) {
        const char16_t ch = c[i].unicode();
        if (ch == u',') m.grouping = true;
        if (ch == u'0') zeroSeen = true;
        if (zeroSeen && (ch == u'0' || ch == u'#')) ++m.minInt;
    }
    for (int i = point + 1; i < m.end; ++i) {
        const char16_t ch = c[i].unicode();
        if (ch == u'0' || ch == u'#') ++m.decimals;
        if (ch == u'0') m.minDec = m.decimals;
    }
    return m;
}

// The shapes of the masks this thread used last.  The cache holds a copy of
// each mask, so its characters stay alive and unchanged: the same characters'
// address means the same mask.  A list formats its columns with a few masks
// in turn, so a few entries are kept.
const MaskShape& cachedShapeOf(const QString& mask) {
    struct Entry {
        QString mask;
        MaskShape shape;
    };
    constexpr int kEntries = 8;
    thread_local Entry entries[kEntries];
    thread_local int next = 0;
    if (!mask.isNull())
        for (const Entry& e : entries)
            if (e.mask.constData() == mask.constData() && e.mask.size() == mask.size()) return e.shape;
    Entry& e = entries[next];
    next = (next + 1) % kEntries;
    e.shape = shapeOf(mask);
    e.mask = mask;
    return e.shape;
}

}  // namespace

double RoundHalfAwayFromZero(double v, int d) { return roundWith(v, d, Mode::HalfAwayFromZero); }
double RoundHalfUp(double v, int d) { return roundWith(v, d, Mode::HalfUp); }
double RoundHalfEven(double v, int d) { return roundWith(v, d, Mode::HalfEven); }
double FloorTo(double v, int d) { return roundWith(v, d, Mode::Floor); }
double TruncateTo(double v, int d) { return roundWith(v, d, Mode::Truncate); }

QString FormatNumber(double value, const QString& mask) {
    const MaskShape shape = cachedShapeOf(mask);
    const Sig15 s = significant15(value);
    const Scaled rounded = roundSig15(s, shape.decimals, Mode::HalfAwayFromZero);
    DigitBuffer digits;
    scaledDigits(rounded, shape.decimals, digits);
    const int size = int(digits.size());
    int intBegin = 0;
    const int intEnd = size - shape.decimals;
    while (intBegin < intEnd && digits[intBegin] == '0') ++intBegin;
    int fracEnd = size;
    while (fracEnd - intEnd > shape.minDec && digits[fracEnd - 1] == '0') --fracEnd;
    const int intLen = intEnd - intBegin;
    const int shownInt = std::max(intLen, shape.minInt);
    const int separators = shape.grouping && shownInt > 3 ? (shownInt - 1) / 3 : 0;
    const int fracLen = fracEnd - intEnd;
    const bool minus = s.negative && rounded.coef != 0;
    const int suffixLen = int(mask.size()) - shape.end;

    QString out(shape.start + (minus ? 1 : 0) + shownInt + separators + (fracLen > 0 ? fracLen + 1 : 0) + suffixLen,
                Qt::Uninitialized);
    QChar* p = out.data();
    const QChar* m = mask.constData();
    for (int i = 0; i < shape.start; ++i) *p++ = m[i];
    if (minus) *p++ = u'-';
    for (int i = 0; i < shownInt; ++i) {
        if (separators > 0 && i > 0 && (shownInt - i) % 3 == 0) *p++ = u'.';
        const int pad = shownInt - intLen;
        *p++ = QLatin1Char(i < pad ? '0' : digits[intBegin + i - pad]);
    }
    if (fracLen > 0) {
        *p++ = u',';
        for (int i = intEnd; i < fracEnd; ++i) *p++ = QLatin1Char(digits[i]);
    }
    for (int i = shape.end; i < int(mask.size()); ++i) *p++ = m[i];
    return out;
}

FixedPointAmount FixedPointAmount::fromDouble(double value) {
    // Beyond the range of the type (about 9.2e14) an amount is held at its
    // largest magnitude, never wrapped round to another number; NaN is 0.
    constexpr double kLimit = 9.2e14;
    if (std::isnan(value)) return FixedPointAmount();
    if (value >= kLimit) return fromUnits(qint64(kLimit) * 10000);
    if (value <= -kLimit) return fromUnits(-qint64(kLimit) * 10000);
    // A value that is already the double nearest a number of ten-thousandths
    // (of at most 15 digits: every amount typed or stored) is its own
    // rounding, so the digits need not be worked out: the answer below is
    // then the one of the general case.
    const double scaled = value * 10000.0;
    if (std::fabs(scaled) < 1e15) {
        const qint64 units = std::llround(scaled);
        if (double(units) / 10000.0 == value) return fromUnits(units);
    }
    return fromUnits(std::llround(RoundHalfEven(value, 4) * 10000.0));
}

FixedPointAmount operator*(FixedPointAmount a, FixedPointAmount b) {
    // The exact product has eight decimals; it is taken back to four, half
    // to even, in 128-bit arithmetic so that no digit is lost on the way.
    const __int128 p = static_cast<__int128>(a.units_) * b.units_;
    __int128 q = p / 10000;
    __int128 r = p % 10000;
    if (r < 0) {
        r += 10000;
        --q;
    }
    if (r > 5000 || (r == 5000 && (q & 1) != 0)) ++q;
    return FixedPointAmount::fromUnits(static_cast<qint64>(q));
}

InclusiveSplit SplitVatInclusive(FixedPointAmount gross, FixedPointAmount ratePercent) {
    const FixedPointAmount t =
        FixedPointAmount::fromDouble(gross.toDouble() / (ratePercent.toDouble() / 100 + 1) + 0.005).floorCents();
    InclusiveSplit s{t, gross - t};
    const FixedPointAmount p = FixedPointAmount::fromDouble((t * ratePercent).toDouble() / 100);
    const FixedPointAmount w = FixedPointAmount::fromDouble(std::floor(100 * p.toDouble() + 0.5) / 100);
    if (t + w - gross == FixedPointAmount::fromUnits(100)) {
        s.vat = w;
        s.taxable = gross - w;
    }
    return s;
}

QString FormatAmount(double value) { return FormatNumber(value, QStringLiteral("###,###,##0.00")); }

QString SignedNumberText(qint64 value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString SignedNumberText(double value) {
    const Sig15 s = significant15(value);
    QString out(1, QLatin1Char(s.negative && value != 0 ? '-' : ' '));
    if (s.n == 0) return out + QLatin1Char('0');
    char buf[24];
    int len = int(std::to_chars(buf, buf + sizeof buf, s.n).ptr - buf);
    while (len > 1 && buf[len - 1] == '0') --len;
    const QLatin1String digits(buf, len);
    if (s.exp < 0) {
        // A fraction is written without its leading zero: 0.5 gives " .5".
        out += QLatin1Char('.');
        out += QString(-s.exp - 1, QLatin1Char('0'));
        out += digits;
    } else if (s.exp + 1 >= len) {
        out += digits;
        out += QString(s.exp + 1 - len, QLatin1Char('0'));
    } else {
        out += digits.left(s.exp + 1);
        out += QLatin1Char('.');
        out += digits.mid(s.exp + 1);
    }
    return out;
}

double PercentageValue(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Val(t);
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
