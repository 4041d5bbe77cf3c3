// The fixed-column line: texts cut to leave a blank, values never cut and
// moving the rest of the line right when wider than their column.
#include "shared/FixedColumns.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the failure message the loop prints, the line built by chaining
// FixedColumnLine calls, and the exact text that line must give.
struct Case {
    const char* name;
    QString line;
    const char* expected;
};

}  // namespace

TEST(FixedColumnLine, ColumnsTextsAndValues) {
    // In the first row "ROSSI" is padded to 8, "12,50" is set right in 8 after three blanks, two
    // blanks follow, "22" is set left in 3 as "22 ", and "2,75" is set right in 6. In the
    // wider-value row the 11-character amount takes 4 columns more than its 7, so every later
    // column starts 4 places right.
    const Case cases[] = {
        {"everything fits: the columns as laid out",
         FixedColumnLine().text(u"ROSSI", 8).value(u"12,50", 8).blanks(2).leftValue(u"22", 3).value(u"2,75", 6),
         "ROSSI      12,50  22   2,75"},
        {"a text is cut to its column",
         FixedColumnLine().text(u"ABCDEFGHIJ", 6).blanks(1).value(u"1", 3), "ABCDEF   1"},
        {"a value filling its column cuts the text before it back by one",
         FixedColumnLine().text(u"ABCDEFGH", 8).value(u"1234,56", 7), "ABCDEFG 1234,56"},
        {"a value wider than its column: one blank, the rest moves right",
         FixedColumnLine().text(u"ABCDEFGH", 8).value(u"-1234567,89", 7).value(u"5,00", 6).blanks(1).text(u"X", 3),
         "ABCDEFG -1234567,89  5,00 X  "},
        {"a value touching a value before it moves right",
         FixedColumnLine().value(u"1980000,00", 10).value(u"9980000,00", 10).text(u"Nota", 5),
         "1980000,00 9980000,00 Nota "},
        {"a left value is never cut",
         FixedColumnLine().leftValue(u"12.75", 4).value(u"1,00", 6), "12.75  1,00"},
        {"a left value followed by a full value",
         FixedColumnLine().leftValue(u"10.5", 4).value(u"1234567,89", 10), "10.5 1234567,89"},
        {"a text cut to nothing still leaves the blank after the value before it",
         FixedColumnLine().value(u"99", 2).text(u"A", 1).value(u"123", 2), "99  123"},
        {"blank and empty values keep their columns",
         FixedColumnLine().text(u"", 4).value(u"", 5).value(u"   ", 3).leftValue(u"7", 2), "            7 "},
        {"characters, not bytes: accents count one",
         FixedColumnLine().text(u"PERCHÉ COSÌ", 8).value(u"1,00", 5), "PERCHÉ C 1,00"},
    };
    // The line is turned into UTF-8 before the comparison, so the accented row compares characters
    // with the source's UTF-8 literal.
    for (const Case& c : cases) EXPECT_EQ(c.line.toStdString(), std::string(c.expected)) << c.name;
}
