// The reading of a typed amount: what reads, what is refused, and the one
// bound every amount field shares.  A text that is refused must never come
// back as another number ("1e308" as 1308, "--5" as -5, a fourteen-digit
// amount without its cents).

#include "shared/Numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ReadCase {
    const char* text;
    bool read;      // ParseAmount takes it
    bool bounded;   // ParseBoundedAmount takes it
    double value;   // when read
};

const std::vector<ReadCase> kReadCases = {
    // The bound: 999.999.999,99 either way, as typed or grouped.
    {"999999999,99", true, true, 999999999.99},
    {"999.999.999,99", true, true, 999999999.99},
    {"-999999999,99", true, true, -999999999.99},
    {"-999.999.999,99", true, true, -999999999.99},
    {"999999999", true, true, 999999999},
    {"999999999,994", true, true, 999999999.994},  // shows as 999.999.999,99
    {"1000000000", true, false, 1000000000},
    {"1.000.000.000", true, false, 1000000000},
    {"-1000000000", true, false, -1000000000},
    {"999999999,995", true, false, 999999999.995},  // 1.000.000.000,00 at the cent
    {"-999999999,995", true, false, -999999999.995},
    {"123456789012,34", true, false, 123456789012.34},  // twelve digits and cents
    {"12345678901234", true, false, 12345678901234},    // fourteen digits
    {"99999999999999999999", true, false, 1e20},
    // Ordinary amounts.
    {"0", true, true, 0},
    {"-0,01", true, true, -0.01},
    {"1.234,56", true, true, 1234.56},
    {"+12,5", true, true, 12.5},
    {"12.5", true, true, 12.5},
    // Never read as another number.
    {"12,3,4", false, false, 0},
    {"1e308", false, false, 0},
    {"1E5", false, false, 0},
    {"1.e5", false, false, 0},
    {"1d2", false, false, 0},
    {"--5", false, false, 0},
    {"+-5", false, false, 0},
    {"-+5", false, false, 0},
    {"5-", false, false, 0},
    {"-", false, false, 0},
    {",", false, false, 0},
    {"0x10", false, false, 0},
    {"inf", false, false, 0},
    {"nan", false, false, 0},
    {"1 000", false, false, 0},
    {"12.34,5", false, false, 0},
    {"1.2.3", false, false, 0},
    {"\xd9\xa3", false, false, 0},  // an Arabic-Indic three: digits are 0 to 9
};

TEST(AmountReading, ReadsTheAmountOrRefusesTheWholeText) {
    for (const ReadCase& c : kReadCases) {
        const QString text = QString::fromUtf8(c.text);
        double v = -7, b = -7;
        EXPECT_EQ(ParseAmount(text, v), c.read) << c.text;
        EXPECT_EQ(ParseBoundedAmount(text, b), c.bounded) << c.text;
        if (c.read) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else EXPECT_EQ(v, -7) << c.text << ": a refused text leaves the value alone";
        if (c.bounded) EXPECT_DOUBLE_EQ(b, c.value) << c.text;
        else EXPECT_EQ(b, -7) << c.text << ": a refused text leaves the value alone";
    }
}

TEST(AmountReading, TheBoundKeepsEveryCentTyped) {
    // Whatever the bound lets through shows again with the cents typed.
    for (const char* typed : {"999.999.999,99", "-999.999.999,99", "123.456.789,01", "0,01"}) {
        double v = 0;
        ASSERT_TRUE(ParseBoundedAmount(QString::fromUtf8(typed), v)) << typed;
        EXPECT_EQ(FormatAmount(v), QString::fromUtf8(typed));
    }
}

TEST(AmountReading, ValReadsASignOnceAndNothingAfterIt) {
    // Val reads the number at the start of a text; a second sign ends it.
    EXPECT_EQ(Val(QStringLiteral("--5")), 0);
    EXPECT_EQ(Val(QStringLiteral("-5")), -5);
    EXPECT_EQ(Val(QStringLiteral("+-5")), 0);
    EXPECT_EQ(Val(QStringLiteral("4.5")), 4.5);
}

}  // namespace
