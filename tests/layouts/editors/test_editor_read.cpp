// The editors' read of a stored layout: every element and column number is
// tried, so a layout with gaps (left by another program) shows whole, each
// element in the slot of its number and each column in its place.
#include "layouts/Type2Store.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

TEST(EditorRead, GapsArePassedOverAndNumbersKept) {
    testsupport::TestData data(false);
    layouts::Type2Layout l;
    l.name = QStringLiteral("Fattura");
    for (int i = 1; i <= 5; ++i) {
        Type2LayoutField f;
        f.elementKind = i == 4 ? 2 : 1;
        f.fixedText = QStringLiteral("e%1").arg(i);
        l.elements.push_back(f);
    }
    for (int c = 1; c <= 3; ++c) {
        Type2LayoutRow r;
        r.columnWidth = c;
        l.columns.push_back(r);
    }
    ASSERT_TRUE(layouts::WriteType2Layout(l));
    Table<Type2LayoutField> elements("modulo2c");
    ASSERT_EQ(elements.open(), 0);
    ASSERT_EQ(elements.remove(layouts::Type2ElementKey(3, l.name)), 0);
    Table<Type2LayoutRow> columns("modulo2r");
    ASSERT_EQ(columns.open(), 0);
    ASSERT_EQ(columns.remove(layouts::Type2ColumnKey(2, l.name)), 0);

    layouts::Type2Layout read;
    ASSERT_EQ(layouts::ReadType2LayoutForEditing(QStringLiteral("  Fattura "), read), 0);
    ASSERT_EQ(read.elements.size(), 4u);
    const int numbers[] = {1, 2, 4, 5};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(read.elements[k].fieldNumber, numbers[k]);
        EXPECT_EQ(read.elements[k].fixedText, QStringLiteral("e%1").arg(numbers[k]));
    }
    EXPECT_EQ(read.elements[2].elementKind, 2);  // a line comes too
    ASSERT_EQ(read.columns.size(), 3u);
    EXPECT_EQ(read.columns[0].columnWidth, 1);
    EXPECT_EQ(read.columns[1].columnWidth, 0);  // missing: empty in its place
    EXPECT_EQ(read.columns[2].columnWidth, 3);
    // The printer's read stops at the gap.
    layouts::Type2Layout printed;
    ASSERT_EQ(layouts::ReadType2Layout(QStringLiteral("Fattura"), printed), 0);
    EXPECT_EQ(printed.elements.size(), 2u);
    layouts::Type2Layout none;
    EXPECT_EQ(layouts::ReadType2LayoutForEditing(QStringLiteral("Bolla"), none), 1);
}
