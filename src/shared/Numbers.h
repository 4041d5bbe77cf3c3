#pragma once
// Numbers as the program shows, reads and rounds them: the format masks with
// Italian separators whatever the machine's locale, the signed-number form of
// keys and messages, the reading of typed amounts, and the rounding rules.
//
// Every rule first takes the double as written with 15 significant digits,
// so 2.675 counts as 2.675 although the nearest double lies below it.  The
// digits come from exact integer arithmetic on the double's binary value, not
// from printed text; only magnitudes below 1e-8 or from 2^127 up go through
// the exact scientific form of std::to_chars.

#include <QString>
#include <compare>

// Formats `value` by a mask of '0' (digit always shown), '#' (digit shown when
// significant), ',' (thousands grouping) and '.' (decimal point); other
// characters stand as they are.  Output uses '.' for grouping and ',' for the
// decimal point.  The value is rounded half away from zero to the mask's
// decimals; a number wider than the mask keeps all its digits.
QString FormatNumber(double value, const QString& mask);
// "###,###,##0.00": the amounts of the reports.
QString FormatAmount(double value);

// Signed-number form: a blank before a number that is not negative, a minus
// sign before a negative one (7 gives " 7").
QString SignedNumberText(qint64 value);
QString SignedNumberText(double value);

// Reads the number at the start of a text the way a typed field's value is
// read: blanks are skipped, '.' is the decimal point, reading stops at the
// first character that cannot continue a number; no number gives 0.
double Val(const QString& text);
// A percentage typed by the operator: as Val, the decimal comma being the
// decimal point too ("1,5" is one and a half, never 1).
double PercentageValue(const QString& text);

// Reads an amount typed by the operator: "1.234,56", "1234,56", "-12", "12.5".
// A comma is the decimal point; dots before it group thousands.  Without a
// comma, dots that group digits in threes are thousands, a single other dot is
// the decimal point.  Returns false, leaving `out` alone, when the text is not
// an amount.
bool ParseAmount(const QString& text, double& out);

// The largest amount, either sign, that an entry field takes: 999.999.999,99.
// Beyond it a typed amount is refused rather than kept with fewer digits
// than were typed.
inline constexpr double kLargestTypedAmount = 999999999.99;

// ParseAmount, also refusing an amount that, taken to the cent, lies beyond
// ±kLargestTypedAmount.  Every amount field reads its text through here.
bool ParseBoundedAmount(const QString& text, double& out);

// Rounding of `value` to `decimals` places (0 or more; fewer count as 0).
// Infinities and NaN come back as they are; a result of zero is never
// negative zero.
double RoundHalfUp(double value, int decimals);            // half towards plus infinity
double RoundHalfAwayFromZero(double value, int decimals);  // half away from zero
double RoundHalfEven(double value, int decimals);          // half to the even digit
double FloorTo(double value, int decimals);                // towards minus infinity
double TruncateTo(double value, int decimals);             // towards zero
// Half up to the cent: the VAT of a row and the row amounts.
inline double RoundCents(double value) { return RoundHalfUp(value, 2); }

// An amount of the four-decimal currency, a signed count of ten-thousandths
// of a euro: the registrations, the bank views, the reports and the
// documents add amounts as these, so that a long sum never gathers the drift
// of binary fractions.  A double becomes one by rounding half to even at the
// fourth decimal; adding, subtracting and multiplying by a whole number are
// exact; the product of two amounts keeps four decimals (half to even).
class FixedPointAmount {
public:
    constexpr FixedPointAmount() = default;
    static FixedPointAmount fromDouble(double value);
    static constexpr FixedPointAmount fromUnits(qint64 tenThousandths) {
        FixedPointAmount c;
        c.units_ = tenThousandths;
        return c;
    }
    constexpr qint64 units() const { return units_; }
    // The nearest double.
    double toDouble() const { return double(units_) / 10000.0; }
    constexpr bool isZero() const { return units_ == 0; }
    // The greatest whole number not above the amount.
    constexpr qint64 floor() const {
        qint64 q = units_ / 10000;
        if (units_ % 10000 != 0 && units_ < 0) --q;
        return q;
    }
    // The amount cut down to the cent (towards minus infinity).
    constexpr FixedPointAmount floorCents() const {
        qint64 q = units_ / 100;
        if (units_ % 100 != 0 && units_ < 0) --q;
        return fromUnits(q * 100);
    }

    constexpr FixedPointAmount& operator+=(FixedPointAmount o) {
        units_ += o.units_;
        return *this;
    }
    constexpr FixedPointAmount& operator-=(FixedPointAmount o) {
        units_ -= o.units_;
        return *this;
    }
    friend constexpr FixedPointAmount operator+(FixedPointAmount a, FixedPointAmount b) { return a += b; }
    friend constexpr FixedPointAmount operator-(FixedPointAmount a, FixedPointAmount b) { return a -= b; }
    constexpr FixedPointAmount operator-() const { return fromUnits(-units_); }
    friend constexpr FixedPointAmount operator*(FixedPointAmount a, qint64 n) { return fromUnits(a.units_ * n); }
    friend constexpr FixedPointAmount operator*(qint64 n, FixedPointAmount a) { return fromUnits(a.units_ * n); }
    friend FixedPointAmount operator*(FixedPointAmount a, FixedPointAmount b);
    friend constexpr bool operator==(FixedPointAmount a, FixedPointAmount b) = default;
    friend constexpr auto operator<=>(FixedPointAmount a, FixedPointAmount b) = default;

private:
    qint64 units_ = 0;
};
// The short name the accounting subsystems use for the same type.
using Currency = FixedPointAmount;

// Taxable amount and VAT inside a VAT-inclusive amount.
struct InclusiveSplit {
    FixedPointAmount taxable;
    FixedPointAmount vat;
};
// Splits the gross amount `gross` at `ratePercent`: the taxable part is
// gross / (1 + rate / 100) half up to the cent, the VAT the rest.  When the
// VAT computed forward from that taxable part (half up to the cent) would
// make the two exceed the gross by exactly one cent, that VAT stands and the
// taxable part gives the cent back.  The documents, their revision and the
// receipts summary split their buckets with it.
InclusiveSplit SplitVatInclusive(FixedPointAmount gross, FixedPointAmount ratePercent);

// Zero-padded forms of the counters' numbers.
QString FiveDigits(qint64 n);   // "00000"
QString EightDigits(qint64 n);  // "00000000"
