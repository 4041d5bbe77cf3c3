// The number routines against the routines they replaced, which printed each
// double with "%.14e" and rounded its digits as text (kept unchanged in
// tests/support/NumbersReference.h): every mask, rounding and signed form must give
// the same text and the same double, on a table of hard cases and on a
// million random values.

#include "shared/Numbers.h"
#include "tests/support/NumbersReference.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace numbersreferencetest {

using RoundFn = double (*)(double, int);
struct Rounding {
    const char* name;
    RoundFn current;
    int mode;  // the reference's mode
};
const Rounding kRoundings[] = {
    {"RoundHalfAwayFromZero", RoundHalfAwayFromZero, 0}, {"RoundHalfUp", RoundHalfUp, 1},
    {"RoundHalfEven", RoundHalfEven, 2},                 {"FloorTo", FloorTo, 3},
    {"TruncateTo", TruncateTo, 4},
};

// The masks the program uses, and shapes that stress the parsing: a prefix
// and a suffix, grouping inside the decimals, optional decimals, no digits.
const char* const kMasks[] = {
    "###,###,##0.00", "##,###,##0.00", "###,##0.00", "#0.00", "00000", "00000000", "###", "#", "0",
    "#,##0", "0.0000", "#0.####", "0.0#", "#.##", ".00", "€ #,##0.00 EUR", "x0y", "##0.000000", "0,0.0,0",
    "0.00%", "", "abc", "#,##0.00000000000000000000",
};

// Bit-for-bit equality: 0.0 and -0.0 differ, NaN equals NaN.
bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

QString describe(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return QString::fromLatin1(buf);
}

// Compares every routine on one value; returns the number of differences
// and reports the first few.
int compareAll(double v, int& reported) {
    int differences = 0;
    auto report = [&](const QString& what, const QString& expected, const QString& actual) {
        ++differences;
        if (reported++ < 20)
            ADD_FAILURE() << qPrintable(what) << " of " << qPrintable(describe(v)) << ": expected \""
                          << qPrintable(expected) << "\", got \"" << qPrintable(actual) << "\"";
    };
    for (const char* m : kMasks) {
        const QString mask = QString::fromUtf8(m);
        const QString expected = reference::FormatNumber(v, mask);
        const QString actual = FormatNumber(v, mask);
        if (expected != actual) report(QStringLiteral("FormatNumber mask \"%1\"").arg(mask), expected, actual);
    }
    for (const Rounding& r : kRoundings)
        for (int d : {0, 1, 2, 3, 4, 6, 9, 15, 20}) {
            const double expected = reference::roundWith(v, d, r.mode);
            const double actual = r.current(v, d);
            if (!sameDouble(expected, actual))
                report(QStringLiteral("%1 to %2").arg(QLatin1String(r.name)).arg(d), describe(expected),
                       describe(actual));
        }
    // The four-decimal currency takes the value rounded half to even.
    if (std::fabs(v) < 1e14) {
        const qint64 expected = std::llround(reference::roundWith(v, 4, 2) * 10000.0);
        const qint64 actual = Currency::fromDouble(v).units();
        if (expected != actual)
            report(QStringLiteral("Currency::fromDouble"), QString::number(expected), QString::number(actual));
    }
    const QString expected = reference::SignedNumberText(v);
    const QString actual = SignedNumberText(v);
    if (expected != actual) report(QStringLiteral("SignedNumberText"), expected, actual);
    return differences;
}

// Values where a digit-by-digit routine is easy to get wrong.
std::vector<double> goldenValues() {
    std::vector<double> v = {
        0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.05, 0.005, -0.005, 0.004, 0.0049999, 0.015, 0.025,
        0.125, 0.375, 2.675, -2.675, 1.005, 1.015, 1.025, 1.045, 1.055, 0.285, 0.745, 8.345, 9.995, -9.995,
        999.995, 999999.995, 0.1 + 0.2, 0.3, 1.0 / 3, 2.0 / 3, -2.0 / 3, 12.5, 13.5, 42, 123456, 123456789,
        1234.5, 1234567.891, 123456789012.34, 12345.00005, 12345.00015, 1.00005, 1.00015, 1.00025, 0.00005,
        0.00015, -0.00005, -0.00015, 0.33335, 0.33345, 1e-20, 1e-9, 1e-8, 9.99999999999999e-9, 1.00000000000001e-8,
        1e-5, 1e-300, 5e-324, -5e-324, 2.2250738585072014e-308, 1e14, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23, 1e37,
        1e38, 1.7e38, 1e100, 1e300, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        9007199254740992.0, 9007199254740993.0, 18446744073709551616.0, 0x1p127, 0x1p127 * 1.5, 0x1p126,
        // 15 significant digits, and their neighbours.
        123456789012345.0, 12345678901234.5, 1234567890123.45, 123456789012.345, 0.123456789012345,
        999999999999999.0, 999999999999999.4, 999999999999999.5, 99999999999999.95, 9999999999999.995,
        0.999999999999999, 0.9999999999999995, 0.99999999999999994, 1.00000000000000005,
        // Exact ties at the sixteenth digit: the even digit wins.
        100000000000000.5, 100000000000001.5, 1000000000000000.5, 1000000000000002.5, 1000000000000005.0,
        10000000000000050.0, 10000000000000150.0, 0.5000000000000005, 5.000000000000005,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    };
    // Every cent from -2 to 2 and its halves.
    for (int c = -200; c <= 200; ++c) {
        v.push_back(c / 100.0);
        v.push_back(c / 100.0 + 0.005);
        v.push_back((c + 0.5) / 1000.0);
        v.push_back(c / 10000.0 + 0.00005);
    }
    // Powers of ten and their neighbouring doubles.
    for (int e = -25; e <= 40; ++e) {
        const double p = std::pow(10.0, e);
        v.push_back(p);
        v.push_back(std::nextafter(p, 0.0));
        v.push_back(std::nextafter(p, HUGE_VAL));
        v.push_back(-p);
    }
    return v;
}

TEST(NumbersReference, GoldenTableMatchesThePrintedDigits) {
    int reported = 0, differences = 0;
    for (double v : goldenValues()) differences += compareAll(v, reported);
    EXPECT_EQ(differences, 0);
}

// A few answers pinned by hand, so that the reference itself cannot drift.
TEST(NumbersReference, HandPinnedAnswers) {
    EXPECT_EQ(FormatNumber(2.675, QStringLiteral("###,###,##0.00")), QStringLiteral("2,68"));
    EXPECT_EQ(FormatNumber(-0.004, QStringLiteral("###,###,##0.00")), QStringLiteral("0,00"));
    EXPECT_EQ(FormatNumber(1e15, QStringLiteral("###,###,##0.00")), QStringLiteral("1.000.000.000.000.000,00"));
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("#0.00")), QStringLiteral("0,00"));
    EXPECT_EQ(FormatNumber(-42, QStringLiteral("€ 00000 x")), QStringLiteral("€ -00042 x"));
    EXPECT_EQ(RoundHalfEven(100000000000000.5, 0), 100000000000000.0);
    EXPECT_EQ(RoundHalfEven(100000000000001.5, 0), 100000000000002.0);
    EXPECT_EQ(RoundHalfEven(0.00015, 4), 0.0002);
    EXPECT_EQ(RoundHalfEven(0.00025, 4), 0.0002);
    EXPECT_TRUE(std::isnan(RoundHalfUp(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_FALSE(std::signbit(RoundHalfUp(-0.001, 2)));
    EXPECT_EQ(SignedNumberText(0.5), QStringLiteral(" .5"));
    EXPECT_EQ(SignedNumberText(-std::numeric_limits<double>::infinity()), QStringLiteral("-0"));
}

// The four-decimal currency: half to even at the fourth decimal of the value
// as written with 15 significant digits, sums without binary drift.
TEST(Currency, RoundsHalfToEvenAndAddsWithoutDrift) {
    const struct {
        double value;
        qint64 units;
    } cases[] = {
        {0, 0},           {0.00005, 0},       {0.00015, 2},      {0.00025, 2},       {-0.00015, -2},
        {2.675, 26750},   {1.23455, 12346},   {1.23445, 12344},  {-1.23455, -12346}, {0.1 + 0.2, 3000},
        {1234567.8, 12345678000}, {-0.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::fromDouble(c.value).units(), c.units) << c.value;
        EXPECT_EQ(Currency::fromDouble(c.value).units(), std::llround(reference::roundWith(c.value, 4, 2) * 10000.0));
    }
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromUnits(10000));
    EXPECT_EQ(sum.toDouble(), 1.0);
    EXPECT_EQ((sum - Currency::fromDouble(0.3)).toDouble(), 0.7);
    EXPECT_EQ((-sum).units(), -10000);
    EXPECT_TRUE((sum - sum).isZero());
    EXPECT_LT(Currency::fromDouble(0.1), Currency::fromDouble(0.2));
}

// A million values from the kinds the program meets: amounts in cents,
// halves at every place, results of arithmetic on amounts and rates, values of
// 15 to 17 significant digits, any magnitude, and any bit pattern.
TEST(NumbersReference, MillionRandomValuesMatchThePrintedDigits) {
    std::mt19937_64 rng(20261213);
    std::uniform_int_distribution<std::int64_t> cents(-100000000000LL, 100000000000LL);
    std::uniform_int_distribution<int> kind(0, 7), places(0, 8), exponent(-30, 45);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    int reported = 0, differences = 0;
    const int count = 1000000;
    for (int i = 0; i < count; ++i) {
        double v = 0;
        switch (kind(rng)) {
        case 0: v = double(cents(rng)) / 100.0; break;
        case 1: v = (double(cents(rng) % 10000000) + 0.5) / std::pow(10.0, places(rng)); break;
        case 2: v = double(cents(rng)) / 100.0 * (places(rng) * 2.5 + 4) / 100.0; break;
        case 3: v = double(cents(rng)) / 100.0 / (1 + places(rng) * 0.11); break;
        case 4: v = unit(rng) * std::pow(10.0, exponent(rng)); break;
        case 5: v = double(cents(rng) * 10007 + 5) / std::pow(10.0, places(rng) + 2); break;
        case 6: {
            std::uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
            break;
        }
        default: v = std::nextafter(double(cents(rng)) / 1000.0 + 0.0005, (rng() & 1) ? HUGE_VAL : -HUGE_VAL); break;
        }
        if (rng() & 1) v = -v;
        // Every routine on every eighth value, the amount mask on all.
        if (i % 8 == 0) {
            differences += compareAll(v, reported);
        } else {
            const QString mask = QStringLiteral("###,###,##0.00");
            const QString expected = reference::FormatNumber(v, mask);
            const QString actual = FormatNumber(v, mask);
            if (expected != actual) {
                ++differences;
                if (reported++ < 20)
                    ADD_FAILURE() << "FormatNumber of " << qPrintable(describe(v)) << ": expected \""
                                  << qPrintable(expected) << "\", got \"" << qPrintable(actual) << "\"";
            }
            const int d = i % 5;
            const Rounding& r = kRoundings[(i / 5) % 5];
            if (!sameDouble(reference::roundWith(v, d, r.mode), r.current(v, d))) {
                ++differences;
                if (reported++ < 20) ADD_FAILURE() << r.name << " to " << d << " of " << qPrintable(describe(v));
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace numbersreferencetest
