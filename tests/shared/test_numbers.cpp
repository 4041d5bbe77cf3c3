// Numbers as the program shows, reads and rounds them.  The expected texts are
// written out by hand: a report that shows "2,67" where the operator typed
// 2.675 is a wrong report, whatever the double underneath.

#include "shared/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One row: the value, the mask it is shown with, and the exact text expected.
struct FormatCase {
    double value;
    const char* mask;
    const char* expected;
};

const std::vector<FormatCase> kFormatCases = {
    // The amounts of the reports.
    {0, "###,###,##0.00", "0,00"},
    {1234.5, "###,###,##0.00", "1.234,50"},
    {-1234.5, "###,###,##0.00", "-1.234,50"},
    {1234567.891, "###,###,##0.00", "1.234.567,89"},
    {0.005, "###,###,##0.00", "0,01"},
    {-0.005, "###,###,##0.00", "-0,01"},
    {-0.004, "###,###,##0.00", "0,00"},  // rounds to zero: no minus sign
    {2.675, "###,###,##0.00", "2,68"},   // the nearest double lies below 2.675
    {1.005, "###,###,##0.00", "1,01"},
    {0.1 + 0.2, "###,###,##0.00", "0,30"},
    {999999.995, "###,###,##0.00", "1.000.000,00"},
    {123456789012.34, "###,###,##0.00", "123.456.789.012,34"},  // wider than the mask
    {1e15, "###,###,##0.00", "1.000.000.000.000.000,00"},
    // Two decimals without grouping.
    {0, "#0.00", "0,00"},
    {2.675, "#0.00", "2,68"},
    {1.005, "#0.00", "1,01"},
    {-2.675, "#0.00", "-2,68"},
    {0.5, "#0.00", "0,50"},
    {9.995, "#0.00", "10,00"},
    {1234.5, "#0.00", "1234,50"},
    {1e-20, "#0.00", "0,00"},
    // Counter numbers.
    {0, "00000", "00000"},
    {42, "00000", "00042"},
    {12.5, "00000", "00013"},
    {-42, "00000", "-00042"},
    {123456, "00000", "123456"},
    {0, "00000000", "00000000"},
    {1, "00000000", "00000001"},
    {123456789, "00000000", "123456789"},
    // Digits shown only when significant: zero shows nothing.
    {0, "###", ""},
    {0.4, "###", ""},
    {0.5, "###", "1"},
    {5, "###", "5"},
    {-3, "###", "-3"},
    {12345, "###", "12345"},
    {0, "#", ""},
    {7, "#", "7"},
    {22, "#", "22"},
    {2.5, "#", "3"},
    {-2.5, "#", "-3"},
    {0, "##,###,###,###", ""},
    {123, "##,###,###,###", "123"},
    {1234, "##,###,###,###", "1.234"},
    {999.5, "##,###,###,###", "1.000"},
    {-1234567, "##,###,###,###", "-1.234.567"},
    {1234567890, "##,###,###,###", "1.234.567.890"},
    {12345678901234, "##,###,###,###", "12.345.678.901.234"},
    // Four decimals (rates, unit prices).
    {0, "###,###,##0.0000", "0,0000"},
    {1.5, "###,###,##0.0000", "1,5000"},
    {1936.27, "###,###,##0.0000", "1.936,2700"},
    {1.23456789, "###,###,##0.0000", "1,2346"},
    {0.00005, "###,###,##0.0000", "0,0001"},
    {-1.00005, "###,###,##0.0000", "-1,0001"},
    // Whole numbers and one decimal.
    {0, "0", "0"},
    {2.5, "0", "3"},
    {2.4999, "0", "2"},
    {-2.5, "0", "-3"},
    {-0.4, "0", "0"},
    {1234, "0", "1234"},
    {0, "00.0", "00,0"},
    {0.04, "00.0", "00,0"},
    {5.25, "00.0", "05,3"},
    {-5.25, "00.0", "-05,3"},
    {22, "00.0", "22,0"},
    {123.45, "00.0", "123,5"},
};

TEST(FormatNumber, GoldenTable) {
    for (const FormatCase& c : kFormatCases) {
        // A failure shows the value and the mask of its row.
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.mask)).toStdString(), std::string(c.expected))
            << "value " << c.value << " mask \"" << c.mask << '"';
    }
}

TEST(FormatNumber, TextAroundTheNumberStaysAsItIs) {
    // Text outside the digit positions is kept. The minus sign goes just before the digits, after
    // the "EUR " prefix.
    EXPECT_EQ(FormatNumber(22, QStringLiteral("#0.00 %")), QStringLiteral("22,00 %"));
    EXPECT_EQ(FormatNumber(-1234.5, QStringLiteral("EUR ###,###,##0.00")), QStringLiteral("EUR -1.234,50"));
}

TEST(FormatNumber, AmountIsTheReportMask) {
    // Compared over zero, a tie, a large negative and a value wider than the mask.
    for (double v : {0.0, 2.675, -1234567.891, 123456789012.34})
        EXPECT_EQ(FormatAmount(v), FormatNumber(v, QStringLiteral("###,###,##0.00"))) << v;
}

TEST(SignedNumberText, BlankBeforeNonNegativeMinusBeforeNegative) {
    // Integers give a blank or a minus sign, then the digits with no grouping.
    EXPECT_EQ(SignedNumberText(qint64(7)), QStringLiteral(" 7"));
    EXPECT_EQ(SignedNumberText(qint64(-7)), QStringLiteral("-7"));
    EXPECT_EQ(SignedNumberText(qint64(0)), QStringLiteral(" 0"));
    EXPECT_EQ(SignedNumberText(qint64(1234567890123)), QStringLiteral(" 1234567890123"));

    // Doubles use '.' and drop a leading zero, so 2.5 gives " 2.5" and -0.5 gives "-.5". Negative
    // zero counts as non-negative.
    EXPECT_EQ(SignedNumberText(7.0), QStringLiteral(" 7"));
    EXPECT_EQ(SignedNumberText(-7.0), QStringLiteral("-7"));
    EXPECT_EQ(SignedNumberText(0.0), QStringLiteral(" 0"));
    EXPECT_EQ(SignedNumberText(-0.0), QStringLiteral(" 0"));
    EXPECT_EQ(SignedNumberText(22.0), QStringLiteral(" 22"));
    EXPECT_EQ(SignedNumberText(2.5), QStringLiteral(" 2.5"));
    EXPECT_EQ(SignedNumberText(-0.5), QStringLiteral("-.5"));
    EXPECT_EQ(SignedNumberText(0.1 + 0.2), QStringLiteral(" .3"));  // 15 significant digits
}

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Val reads from the start for as long as a number goes. A comma or a second dot ends it, so
    // "1.2.3" gives 1.2 and "15/03/2024" gives 15. Blanks are skipped even inside the number. An
    // e, E or d starts an exponent, so "12d2" gives 1200, while one with no digits is dropped, so
    // "1e" gives 1. Text with no number gives 0, as "--5" does.
    const Case cases[] = {
        {"12,5", 12},         // the comma ends the number
        {" 1 2.5x", 12.5},    // blanks anywhere are skipped
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-3", -3},
        {"- 3", -3},
        {"+5", 5},
        {"--5", 0},
        {".5", 0.5},
        {"1.2.3", 1.2},
        {"00/05/2024", 0},
        {"15/03/2024", 15},
        {"1e3", 1000},
        {"12d2", 1200},
        {"2E-1", 0.2},
        {"1e", 1},
        {"2024", 2024},
    };
    // The text is read as Latin-1, and a failure quotes it.
    for (const Case& c : cases) EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(ParseAmount, ReadsTypedAmounts) {
    struct Case {
        const char* text;
        double expected;
    };
    // The comma is the decimal point. In these rows a dot is a thousands separator when each group
    // after it has three digits and at most three digits come before the first: "1.500" gives 1500
    // and "12.345.678" gives 12345678. Otherwise the single dot is the decimal point, so "1.2345"
    // and "1234.567" keep their decimals.
    const Case cases[] = {
        {"1.234,56", 1234.56},
        {"1234,56", 1234.56},
        {"12.5", 12.5},
        {"1.500", 1500},           // dots grouping threes are thousands
        {"12.345.678", 12345678},
        {"1.2345", 1.2345},        // a single dot not grouping threes is the decimal point
        {"1234.567", 1234.567},    // four digits before the dot cannot be a group
        {"-12", -12},
        {"+12", 12},
        {" -1.234,5 ", -1234.5},
        {",5", 0.5},
        {".5", 0.5},
        {"5,", 5},
        {"0", 0},
    };
    for (const Case& c : cases) {
        // out starts at -999, so a success that never wrote the result would show up.
        double out = -999;
        EXPECT_TRUE(ParseAmount(QString::fromLatin1(c.text), out)) << '"' << c.text << '"';
        EXPECT_EQ(out, c.expected) << '"' << c.text << '"';
    }
    double zero = 1;
    ASSERT_TRUE(ParseAmount(QStringLiteral("-0"), zero));
    // "-0" reads as plain zero. signbit is checked because EXPECT_EQ counts -0.0 equal to 0.0.
    EXPECT_FALSE(std::signbit(zero));
}

TEST(ParseAmount, RefusesWhatIsNotAnAmountAndLeavesTheResultAlone) {
    // Refused texts include an inner blank ("1 234"), an exponent ("1e5", which Val would accept),
    // a dot group of two before the comma ("12.34,5"), a group of four ("1234.567,8") and a second
    // comma.
    for (const char* text : {"", "   ", "-", "abc", "12a", "1,2,3", "1.234,5.6", "12.34,5", "1234.567,8", "1.234.5",
                             "1..5", "1 234", "1e5", "--5"}) {
        double out = 42;
        EXPECT_FALSE(ParseAmount(QString::fromLatin1(text), out)) << '"' << text << '"';
        // Each refusal leaves out at 42.
        EXPECT_EQ(out, 42) << '"' << text << '"';
    }
}

TEST(Rounding, EachRuleOnTiesSignsAndTails) {
    using Fn = double (*)(double, int);
    struct Case {
        const char* rule;
        Fn fn;
        double value;
        int decimals;
        double expected;
    };
    // RoundHalfUp sends ties towards plus infinity, so -2.345 gives -2.34, while -2.3451 is past
    // the tie and gives -2.35. Ties are judged on the decimal reading, so 1.005 gives 1.01.
    // RoundHalfEven looks at the digit kept: 2.345 stays 2.34, 2.355 becomes 2.36 and 2.675
    // becomes 2.68. FloorTo moves -2.341 down to -2.35, and both floor and truncate leave 0.29
    // whole.
    const Case cases[] = {
        // Half towards plus infinity, also for negatives.
        {"half up", RoundHalfUp, 2.345, 2, 2.35},
        {"half up", RoundHalfUp, -2.345, 2, -2.34},
        {"half up", RoundHalfUp, -2.3451, 2, -2.35},
        {"half up", RoundHalfUp, 1.005, 2, 1.01},  // 1.005 * 100 is 100.4999… in doubles
        {"half up", RoundHalfUp, 0.285, 2, 0.29},
        {"half up", RoundHalfUp, 2.344, 2, 2.34},
        {"half up", RoundHalfUp, 2.5, 0, 3},
        {"half up", RoundHalfUp, -2.5, 0, -2},
        {"half up", RoundHalfUp, 9.995, 2, 10},
        {"half up", RoundHalfUp, 2.5, 4, 2.5},
        // Half away from zero.
        {"half away", RoundHalfAwayFromZero, 2.345, 2, 2.35},
        {"half away", RoundHalfAwayFromZero, -2.345, 2, -2.35},
        {"half away", RoundHalfAwayFromZero, 2.675, 2, 2.68},
        {"half away", RoundHalfAwayFromZero, -2.344, 2, -2.34},
        {"half away", RoundHalfAwayFromZero, -0.5, 0, -1},
        // Half to the even digit.
        {"half even", RoundHalfEven, 2.345, 2, 2.34},
        {"half even", RoundHalfEven, 2.355, 2, 2.36},
        {"half even", RoundHalfEven, 2.3451, 2, 2.35},
        {"half even", RoundHalfEven, -2.345, 2, -2.34},
        {"half even", RoundHalfEven, -2.355, 2, -2.36},
        {"half even", RoundHalfEven, 2.675, 2, 2.68},
        {"half even", RoundHalfEven, 0.5, 0, 0},
        {"half even", RoundHalfEven, 1.5, 0, 2},
        {"half even", RoundHalfEven, 2.5, 0, 2},
        {"half even", RoundHalfEven, 1.23455, 4, 1.2346},
        // Towards minus infinity.
        {"floor", FloorTo, 2.349, 2, 2.34},
        {"floor", FloorTo, -2.341, 2, -2.35},
        {"floor", FloorTo, -2.34, 2, -2.34},
        {"floor", FloorTo, 0.29, 2, 0.29},  // 0.29 * 100 is 28.999… in doubles
        {"floor", FloorTo, -0.5, 0, -1},
        // Towards zero.
        {"truncate", TruncateTo, 2.349, 2, 2.34},
        {"truncate", TruncateTo, -2.349, 2, -2.34},
        {"truncate", TruncateTo, 0.29, 2, 0.29},
        {"truncate", TruncateTo, 12345.999, 0, 12345},
    };
    // A failure names the rule, the value and the number of decimals.
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(c.value, c.decimals), c.expected) << c.rule << ' ' << c.value << " to " << c.decimals;
    // RoundCents gives -2.34 for -2.345, as half up does and half away would not, and 0.125 gives
    // 0.13.
    EXPECT_EQ(RoundCents(-2.345), -2.34);
    EXPECT_EQ(RoundCents(0.125), 0.13);
}

TEST(Rounding, ResultThatIsZeroIsNeverNegativeZero) {
    // signbit is needed because EXPECT_EQ counts -0.0 equal to 0.0. Each call here lands on zero
    // from the negative side.
    EXPECT_FALSE(std::signbit(RoundHalfUp(-0.5, 0)));
    EXPECT_FALSE(std::signbit(RoundHalfUp(-0.004, 2)));
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.5, 0)));
    EXPECT_FALSE(std::signbit(TruncateTo(-0.9, 0)));
    EXPECT_FALSE(std::signbit(RoundHalfAwayFromZero(-0.0, 2)));
}

TEST(CounterDigits, PaddedAndNeverCut) {
    // Zeros pad the number to five or eight digits. A longer number is kept whole, so 100000 gives
    // six digits.
    EXPECT_EQ(FiveDigits(0), QStringLiteral("00000"));
    EXPECT_EQ(FiveDigits(7), QStringLiteral("00007"));
    EXPECT_EQ(FiveDigits(99999), QStringLiteral("99999"));
    EXPECT_EQ(FiveDigits(100000), QStringLiteral("100000"));
    EXPECT_EQ(EightDigits(0), QStringLiteral("00000000"));
    EXPECT_EQ(EightDigits(12345), QStringLiteral("00012345"));
    EXPECT_EQ(EightDigits(99999999), QStringLiteral("99999999"));
    EXPECT_EQ(EightDigits(123456789), QStringLiteral("123456789"));
}

}  // namespace

TEST(FixedPointAmount, FromDoubleHalvesToEvenAtTheFourthDecimal) {
    const struct {
        double value;
        qint64 units;
    } cases[] = {{1.23455, 12346}, {1.23445, 12344}, {-2.5, -25000}, {0, 0}, {0.00005, 0}, {0.00015, 2},
                 {-0.00015, -2}, {12345678.9, 123456789000}};
    // fromDouble keeps four decimals as whole units, the value times 10000, with ties going to the
    // even digit. 1.23455 gives 12346 and 1.23445 gives 12344; 0.00005 gives 0 and 0.00015 gives
    // 2.
    for (const auto& c : cases) EXPECT_EQ(FixedPointAmount::fromDouble(c.value).units(), c.units) << c.value;
}

TEST(FixedPointAmount, BeyondItsRangeHeldAtTheLimitAndNaNIsZero) {
    // The limit is 9.2e14 whole units times 10000, which is 9.2e18 units, just under the 64-bit
    // maximum of about 9.22e18. Larger magnitudes and the infinities are held at plus or minus
    // that limit.
    const qint64 limit = qint64(9.2e14) * 10000;
    EXPECT_EQ(FixedPointAmount::fromDouble(1e15).units(), limit);
    EXPECT_EQ(FixedPointAmount::fromDouble(-1e300).units(), -limit);
    EXPECT_EQ(FixedPointAmount::fromDouble(std::numeric_limits<double>::infinity()).units(), limit);
    // NaN gives 0 units.
    EXPECT_EQ(FixedPointAmount::fromDouble(std::nan("")).units(), 0);
}

TEST(FixedPointAmount, ExactSumsProductsAndFloors) {
    using F = FixedPointAmount;
    // Sums are taken on units: 1000 + 2000 makes exactly 3000, the units of 0.3.
    EXPECT_EQ(F::fromDouble(0.1) + F::fromDouble(0.2), F::fromDouble(0.3));
    // 123456 units times -3 is -370368, which is -37.0368.
    EXPECT_EQ((F::fromDouble(12.3456) * qint64(-3)).units(), -370368);
    // The product keeps four decimals, half to even.
    EXPECT_EQ((F::fromDouble(0.0101) * F::fromDouble(0.5)).units(), 50);    // 0.00505 -> 0.0050
    EXPECT_EQ((F::fromDouble(0.0103) * F::fromDouble(0.5)).units(), 52);    // 0.00515 -> 0.0052
    EXPECT_EQ((F::fromDouble(-0.0103) * F::fromDouble(0.5)).units(), -52);
    // 333.33 times 22 is 7333.26, which is 73332600 units.
    EXPECT_EQ((F::fromDouble(333.33) * F::fromDouble(22)).units(), 73332600);
    // floor goes towards minus infinity, so -2.5 gives -3 and -3 stays -3.
    EXPECT_EQ(F::fromDouble(2.5).floor(), 2);
    EXPECT_EQ(F::fromDouble(-2.5).floor(), -3);
    EXPECT_EQ(F::fromDouble(-3).floor(), -3);
    // floorCents goes down to the cent below: 96.9903 gives 96.99, -0.0001 gives -0.01, and a
    // whole 7 stays 7.
    EXPECT_EQ(F::fromDouble(96.9903).floorCents(), F::fromDouble(96.99));
    EXPECT_EQ(F::fromDouble(-0.0001).floorCents(), F::fromDouble(-0.01));
    EXPECT_EQ(F::fromDouble(7).floorCents(), F::fromDouble(7));
}
