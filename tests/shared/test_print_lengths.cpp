// Lengths handed to the print document as "00.0cm"/"00.0mm" texts.
#include "shared/print/Lengths.h"
#include "shared/print/PageModel.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace print;

TEST(PrintLengths, OneDecimalTwoDigitsAndAPointWhateverTheLocale) {
    // Italian writes a comma for the decimal point, so the cases show the text keeps a point;
    // halves such as 0.25 and -1.25 round away from zero, and 123.44 mm keeps all its integer
    // digits.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const struct {
        double value;
        LengthUnit unit;
        const char* text;
    } cases[] = {
        {0, LengthUnit::Centimetre, "00.0cm"},   {2.5, LengthUnit::Centimetre, "02.5cm"},
        {21, LengthUnit::Centimetre, "21.0cm"},  {0.25, LengthUnit::Centimetre, "00.3cm"},
        {0.35, LengthUnit::Millimetre, "00.4mm"}, {123.44, LengthUnit::Millimetre, "123.4mm"},
        {-1.25, LengthUnit::Centimetre, "-01.3cm"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatLength(c.value, c.unit), QLatin1String(c.text)) << c.value;
}

TEST(PrintLengths, ReadBackInTwips) {
    double t = -1;
    ASSERT_TRUE(LengthToTwips(QStringLiteral("02.5cm"), t));
    // A twip is 1/1440 inch, so 2.5 cm gives 2.5 × 1440 / 2.54 ≈ 1417.3.
    EXPECT_NEAR(t, 2.5 * 1440 / 2.54, 1e-9);
    ASSERT_TRUE(LengthToTwips(QStringLiteral("00.3mm"), t));
    EXPECT_NEAR(t, 0.3 * 1440 / 25.4, 1e-9);
    t = 7;
    EXPECT_FALSE(LengthToTwips(QStringLiteral("2,5cm"), t));
    EXPECT_FALSE(LengthToTwips(QStringLiteral("2.5in"), t));
    EXPECT_FALSE(LengthToTwips(QStringLiteral("cm"), t));
    // None of the refused texts, a comma decimal, an unknown unit or no number, changes the
    // output.
    EXPECT_EQ(t, 7);
}
