// The field-code catalogue: the code set, what each editor offers, the list
// items and widths.
#include "layouts/FieldCodes.h"

#include <gtest/gtest.h>
#include <set>

using namespace layouts;

namespace {
// Builds the set of every integer from a to b, both ends included, so range(10, 17) holds 8 codes;
// if a is greater than b the set comes back empty.
std::set<int> range(int a, int b) {
    std::set<int> s;
    for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}
// Collects the codes of the offered entries into a set, so the checks below compare which codes
// are offered, ignoring order and repeats.
std::set<int> codesOf(const std::vector<const FieldCodeEntry*>& v) {
    std::set<int> s;
    for (auto* e : v) s.insert(e->code);
    return s;
}
}  // namespace

// The expected set is 10 single codes plus ranges of 8, 4, 3, 121, 10 and 4 codes, giving 10 + 150
// = 160.
TEST(FieldCodes, TheCatalogueHoldsTheHundredAndSixtyCodes) {
    std::set<int> expected{1, 2, 3, 4, 6, 7, 34, 35, 171, 172};
    for (auto r : {range(10, 17), range(19, 22), range(24, 26), range(45, 165), range(185, 194), range(219, 222)})
        expected.insert(r.begin(), r.end());
    std::set<int> got;
    // Starting at 0 and requiring each code to exceed the one before proves the catalogue is in
    // strictly ascending order, which also rules out repeated codes that the set alone would hide.
    int previous = 0;
    for (const FieldCodeEntry& e : FieldCodeCatalogue()) {
        EXPECT_GT(e.code, previous);
        previous = e.code;
        got.insert(e.code);
        EXPECT_GT(e.gridWidth, 0) << e.code;
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.size(), 160u);
    // Lookup by text expects a code the catalogue holds: "999" is absent, "01" is too short and
    // "0a1" has a letter, and all three give nullptr.
    EXPECT_EQ(FindFieldCode(QStringLiteral("001"))->gridWidth, 40);
    EXPECT_EQ(FindFieldCode(QStringLiteral("999")), nullptr);
    EXPECT_EQ(FindFieldCode(QStringLiteral("01")), nullptr);
    EXPECT_EQ(FindFieldCode(QStringLiteral("0a1")), nullptr);
}

TEST(FieldCodes, EachEditorOffersItsSet) {
    // Of the 160 codes, 6 listed here plus the 16 from 77 to 92 are kept out of the grid editor,
    // which leaves 160 - 22 = 138.
    const std::set<int> notGrid = [] {
        std::set<int> s{24, 25, 50, 164, 165, 188};
        for (int c = 77; c <= 92; ++c) s.insert(c);
        return s;
    }();
    std::set<int> all;
    for (const FieldCodeEntry& e : FieldCodeCatalogue()) all.insert(e.code);
    std::set<int> grid, visual, older;
    for (int c : all) {
        if (!notGrid.count(c)) grid.insert(c);
    }
    // The positioned editor also offers 164 and 165, although they are not in the grid set, which
    // gives 140 codes.
    visual = grid;
    visual.insert(164);
    visual.insert(165);
    // The older editor lacks 221 and 222, so 140 - 2 = 138.
    older = visual;
    older.erase(221);
    older.erase(222);
    EXPECT_EQ(codesOf(OfferedCodes(OfferedByGrid)), grid);
    EXPECT_EQ(codesOf(OfferedCodes(OfferedByVisual)), visual);
    EXPECT_EQ(codesOf(OfferedCodes(OfferedByOlder)), older);
    EXPECT_EQ(grid.size(), 138u);
    EXPECT_EQ(visual.size(), 140u);
    EXPECT_EQ(older.size(), 138u);
}

TEST(FieldCodes, GridListItemsCarryCodeAndWidthInTheirColumns) {
    // One item per grid code, 138 in all, in the same order as the catalogue: first is 001 and
    // last is the invoice total plus withholding.
    const QStringList items = FillCodeLists();
    ASSERT_EQ(items.size(), 138);
    // The label has 33 characters, 13 blanks bring it to 46, and "[001] (40)" adds 10, giving the
    // fixed 56-character item.
    EXPECT_EQ(items.first(), QStringLiteral("Ragione sociale (propria azienda)") + QString(13, QLatin1Char(' ')) +
                                 QStringLiteral("[001] (40)"));
    EXPECT_TRUE(items.last().startsWith(QStringLiteral("Totale fattura più Importo rit. acconto")));
    for (const QString& item : items) {
        EXPECT_EQ(item.size(), 56) << item.toStdString();
        // mid(1, 3) drops the opening bracket, so the lookup gets the three digits alone.
        const FieldCodeEntry* e = FindFieldCode(GridItemCode(item).mid(1, 3));
        ASSERT_NE(e, nullptr) << item.toStdString();
        EXPECT_EQ(GridItemWidth(item), e->gridWidth);
    }
}

TEST(FieldCodes, PositionedListItemsAndWidthTable) {
    // Positioned items are 60 wide and put the width before the code. For 001 the label has 33
    // characters, 15 blanks bring it to 48, and "(40)   [001]" adds 12.
    const FieldCatalogueLists visual = FillFieldCatalogue();
    ASSERT_EQ(visual.items.size(), 140);
    for (const QString& item : visual.items) EXPECT_EQ(item.size(), 60) << item.toStdString();
    EXPECT_EQ(visual.items.first(), QStringLiteral("Ragione sociale (propria azienda)") + QString(15, QLatin1Char(' ')) +
                                        QStringLiteral("(40)   [001]"));
    // Labels are padded to column 48 here too: the 43-character label of 164 takes 5 blanks and
    // "Riga di note" takes 36.
    EXPECT_TRUE(visual.items.contains(QStringLiteral("Quantità espressa in lettere senza decimali") +
                                      QString(5, QLatin1Char(' ')) + QStringLiteral("(06)   [164]")));
    EXPECT_TRUE(visual.items.contains(QStringLiteral("Riga di note") + QString(36, QLatin1Char(' ')) +
                                      QStringLiteral("(50)   [171]")));
    EXPECT_EQ(PositionedItemCode(visual.items.last()), QStringLiteral("[222]"));
    // Widths by code, as the positioned list shows them (they differ from the grid's
    // for some codes: 016 is 2 wide here and 5 in a grid line).
    const std::pair<int, int> widths[] = {{1, 40},  {5, 0},   {10, 3},   {16, 2},  {34, 30}, {56, 2},
                                          {106, 2}, {110, 2}, {111, 5},  {164, 6}, {165, 9}, {171, 50},
                                          {220, 3}, {222, 14}, {188, 0}, {50, 0},  {80, 0}};
    // The width table is indexed by code number. Code 5, which the catalogue lacks, and the codes
    // kept out of the grid editor, such as 50, 80 and 188, read 0.
    for (auto [code, width] : widths) EXPECT_EQ(visual.widths[size_t(code)], width) << code;
    EXPECT_EQ(FindFieldCode(16)->gridWidth, 5);

    // The older list stops at 220 and leaves 221 at width 0, while 164, which only the positioned
    // editors offer, keeps its width of 6.
    const FieldCatalogueLists older = FillOlderEditorCatalogue();
    ASSERT_EQ(older.items.size(), 138);
    EXPECT_EQ(PositionedItemCode(older.items.last()), QStringLiteral("[220]"));
    EXPECT_EQ(older.widths[221], 0);
    EXPECT_EQ(older.widths[164], 6);
}

TEST(FieldCodes, SlotLabelsCarryTheirSlot) {
    // Lookup by number also works. The slot ordinal is part of the label, and the slot field holds
    // the same number.
    EXPECT_EQ(FindFieldCode(108)->label, QStringLiteral("Codice iva 3°"));
    EXPECT_EQ(FindFieldCode(133)->label, QStringLiteral("Imponibile iva 5° formato nn.nnn.nnn.nnn"));
    EXPECT_EQ(FindFieldCode(141)->label, QStringLiteral("Importo iva 2° formato nnn.nnn.nnn,00"));
    EXPECT_EQ(FindFieldCode(141)->slot, 2);
    // The 13-character mask matches the grid width of 13.
    EXPECT_EQ(FindFieldCode(84)->mask, QStringLiteral("##,###,##0.00"));
    EXPECT_EQ(FindFieldCode(84)->gridWidth, 13);
}
