// The editors' drawing of a layout: fields as one-cell tables in slot order,
// the block always, codes shown or filled with asterisks by the code's width,
// lines last (older editor), and what reaches the print items as stored.

#include "layouts/editors/LayoutDrawing.h"

#include <gtest/gtest.h>

using namespace layouts::editors;

namespace {

// Width lookup handed to ComposeLayoutDrawing: code 1 gives 40, code 45 gives 13, code 48 gives
// 30, and any other number 0, which the Filled mode turns into an empty box.
int widths(int code) {
    switch (code) {
    case 1: return 40;
    case 45: return 13;
    case 48: return 30;
    default: return 0;
    }
}

// Builds a drawn field (elementKind 1) whose content is a field code (contentKind 1), left-aligned
// with all borders; height defaults to 0.5, and callers change the code or other members after it
// returns.
Type2LayoutField codeField(const char* code, double height = 0.5) {
    Type2LayoutField f;
    f.elementKind = 1;
    f.left = 2.5;
    f.top = 1;
    f.width = 4;
    f.height = height;
    f.contentKind = 1;
    f.fieldCode = QString::fromLatin1(code);
    f.alignment = QStringLiteral("Sinistra");
    f.borders = QStringLiteral("Tutti");
    return f;
}

}  // namespace

TEST(LayoutDrawing, AnEmptyEditorStillDrawsTheBlock) {
    // A thousand empty field slots and 31 empty row slots: no field is drawn, yet the block's
    // table still comes out, here with one row and one column of width 0 from the default block
    // values.
    const LayoutDrawing d = ComposeLayoutDrawing(std::vector<Type2LayoutField>(1000), std::vector<Type2LayoutRow>(31),
                                                 CentralBlockValues{}, widths, DrawMode::Codes, false, true);
    ASSERT_EQ(d.tables.size(), 1u);
    EXPECT_TRUE(d.tables[0].block);
    EXPECT_EQ(d.tables[0].rows, 1);
    ASSERT_EQ(d.tables[0].columnWidths.size(), 1u);
    EXPECT_DOUBLE_EQ(d.tables[0].columnWidths[0], 0);
}

TEST(LayoutDrawing, CodeFieldsShowTheCodeOrAsterisksOfItsWidth) {
    struct Case {
        const char* code;
        DrawMode mode;
        QString text;
    } cases[] = {
        {"[048]", DrawMode::Codes, QStringLiteral("[048]")},
        {"[048]", DrawMode::Filled, QString(30, u'*')},
        {"[045]", DrawMode::Filled, QString(13, u'*')},
        {"[005]", DrawMode::Filled, QString()},  // no width: an empty box
        {"[400]", DrawMode::Filled, QString()},  // beyond the table
        {"", DrawMode::Filled, QString()},
    };
    // Each case fills slot 3 alone, so table 0 is that field and table 1 the block; the text
    // streamed after EXPECT_EQ names the failing code.
    for (const Case& c : cases) {
        std::vector<Type2LayoutField> e(1000);
        e[3] = codeField(c.code);
        const LayoutDrawing d =
            ComposeLayoutDrawing(e, std::vector<Type2LayoutRow>(31), CentralBlockValues{}, widths, c.mode, false, true);
        ASSERT_EQ(d.tables.size(), 2u);
        EXPECT_EQ(d.tables[0].texts[0][0], c.text) << c.code;
    }
}

TEST(LayoutDrawing, FieldsInSlotOrderWithTheirValues) {
    std::vector<Type2LayoutField> e(1000);
    // Slot 7 is filled before slot 2, yet its table comes second, because tables follow slot order
    // and not the order of assignment.
    e[7] = codeField("[001]", 0);
    e[2] = codeField("[045]");
    e[2].contentKind = 2;
    e[2].fixedText = QStringLiteral("Fattura");
    e[2].alignment = QStringLiteral("Giustif.");
    e[2].pictureShown = 1;
    e[2].pictureFile = QStringLiteral("logo.bmp");
    e[5].elementKind = 3;  // deleted: not drawn
    e[6].elementKind = 2;  // a line
    e[6].lineX1 = 1;
    e[6].lineX2 = 5;
    e[6].lineThickness = 0.5;
    const LayoutDrawing d =
        ComposeLayoutDrawing(e, std::vector<Type2LayoutRow>(31), CentralBlockValues{}, widths, DrawMode::Codes, true, true);
    // Three tables: slot 2, slot 7 and the block; the deleted slot 5 and the line in slot 6 make
    // no table.
    ASSERT_EQ(d.tables.size(), 3u);
    EXPECT_EQ(d.tables[0].texts[0][0], QStringLiteral("Fattura"));  // a fixed text, whatever its code
    EXPECT_EQ(d.tables[0].pictureFile, QStringLiteral("logo.bmp"));
    EXPECT_TRUE(d.tables[0].columnStyles[0].alignment.isEmpty());  // a justified field passes none
    EXPECT_DOUBLE_EQ(d.tables[0].rowHeight, 0.5);
    EXPECT_EQ(d.tables[1].texts[0][0], QStringLiteral("[001]"));
    EXPECT_DOUBLE_EQ(d.tables[1].rowHeight, -1);  // height 0 follows the text
    EXPECT_TRUE(d.tables[1].pictureFile.isEmpty());
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(d.lines[0].x2, 5);
    // With the sixth argument false the same slots give no lines at all, where the call above with
    // true gave one.
    EXPECT_TRUE(ComposeLayoutDrawing(e, std::vector<Type2LayoutRow>(31), CentralBlockValues{}, widths, DrawMode::Codes,
                                     false, true)
                    .lines.empty());
}

TEST(LayoutDrawing, TheBlockShowsRowOneWithCodesAndEveryRowFilled) {
    std::vector<Type2LayoutRow> cols(31);
    cols[1].columnWidth = 3;
    cols[1].contentKind = 1;
    cols[1].fieldCode = QStringLiteral("[045]");
    cols[1].alignment = QStringLiteral("Giustif.");
    cols[2].columnWidth = 5;
    cols[2].contentKind = 2;
    cols[2].fixedText = QStringLiteral("Nota");
    // With these values the block comes out three rows deep, as texts shows below; the other
    // numbers are passed as they stand.
    CentralBlockValues b{3, 2, 1, 10, QStringLiteral("Colonne"), 255};
    const LayoutDrawing codes =
        ComposeLayoutDrawing(std::vector<Type2LayoutField>(1000), cols, b, widths, DrawMode::Codes, false, true);
    // The block is the last table, after any fields.
    const DrawnTable& t = codes.tables.back();
    // In Codes mode only row one shows the codes and fixed texts; rows two and three stay empty.
    EXPECT_EQ(t.texts, (std::vector<std::vector<QString>>{
                           {QStringLiteral("[045]"), QStringLiteral("Nota")}, {QString(), QString()}, {QString(), QString()}}));
    // With the seventh argument true the block column's justified alignment passes through, unlike
    // a justified field in the test above.
    EXPECT_EQ(t.columnStyles[0].alignment, QStringLiteral("Giustif."));
    EXPECT_EQ(t.borders, QStringLiteral("Colonne"));
    const LayoutDrawing filled =
        ComposeLayoutDrawing(std::vector<Type2LayoutField>(1000), cols, b, widths, DrawMode::Filled, false, false);
    // In Filled mode every row repeats its column: code 45 as 13 asterisks taken from widths, the
    // fixed text as written.
    for (const auto& row : filled.tables.back().texts) {
        EXPECT_EQ(row[0], QString(13, u'*'));
        EXPECT_EQ(row[1], QStringLiteral("Nota"));
    }
    EXPECT_TRUE(filled.tables.back().columnStyles[0].alignment.isEmpty());  // the older editor passes none
}
