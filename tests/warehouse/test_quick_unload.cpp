// The quick unload's lines: the price of the list chosen, two decimals as
// shown, the line's columns, the total, and price-list numbers from 1 to 50
// only.

#include "warehouse/QuickUnload.h"

#include <gtest/gtest.h>

namespace {

TEST(QuickUnload, LinesPricedFromTheChosenList) {
    ArticleRecord a;
    a.articleCode = QStringLiteral("C&D1");
    a.description = QStringLiteral("Chiodi & viti");
    a.priceList[1] = 12.345;
    a.priceList[50] = 1234567.5;
    struct Case {
        int list;
        bool made;
        double price;
        QString text;
    } cases[] = {
        {1, true, 12.35, QStringLiteral("Chiodi & viti                        12,35     C&D1")},
        {50, true, 1234567.5, QStringLiteral("Chiodi & viti                   1234567,50     C&D1")},
        {2, true, 0, QStringLiteral("Chiodi & viti                         0,00     C&D1")},
        {0, false, 0, QString()},
        {51, false, 0, QString()},
        {-1, false, 0, QString()},
    };
    for (const Case& c : cases) {
        // Only list numbers 1 to 50 make a line, and an unset list prices at 0. The price is held
        // rounded to two decimals, so 12.345 becomes 12.35.
        const auto line = warehouse::QuickUnloadLineFor(a, c.list);
        ASSERT_EQ(line.has_value(), c.made) << c.list;
        if (!line) continue;
        EXPECT_EQ(line->price, c.price) << c.list;
        EXPECT_EQ(line->code, a.articleCode);
        // The line is the description, then the price right-aligned with no thousands separator,
        // then five blanks and the code.
        EXPECT_EQ(warehouse::QuickUnloadLineText(*line), c.text) << c.list;
        // The decimal comma always falls at column 39, whatever the width of the price.
        EXPECT_EQ(warehouse::QuickUnloadLineText(*line).indexOf(QLatin1Char(',')), 39) << c.list;
    }
}

TEST(QuickUnload, TotalOfTheLines) {
    std::vector<warehouse::QuickUnloadLine> lines;
    // With no lines, the total is "0,00".
    EXPECT_EQ(warehouse::QuickUnloadTotalText(lines), QStringLiteral("0,00"));
    lines.push_back({QStringLiteral("A"), QStringLiteral("x"), 999999.99});
    lines.push_back({QStringLiteral("B"), QStringLiteral("y"), 0.01});
    // 999999.99 + 0.01 gives a total that, unlike a line's price, is printed with thousands dots.
    EXPECT_EQ(warehouse::QuickUnloadTotalText(lines), QStringLiteral("1.000.000,00"));
}

}  // namespace
