// The advanced article lookup's logic: the wildcard match by a table of
// patterns, the two settings files read and written, and the search over
// the articles with its cells.

#include "warehouse/AdvancedLookup.h"

#include "shared/State.h"
#include "tests/support/Support.h"
#include "tests/warehouse/StockKit.h"

#include <gtest/gtest.h>

namespace {

// One row of the wildcard table: a text, a pattern, and whether the whole text matches it.
struct MatchCase {
    const char* text;
    const char* pattern;
    bool matches;
};

}  // namespace

TEST(Wildcard, PatternsAgainstTexts) {
    // "*" takes any run of characters, none included, and the pattern must cover the whole text,
    // so "AB" and "*A" both fail on "ABC". "?" takes exactly one character, a blank included, and
    // "#" takes one digit. In "[...]", a leading "!" negates the list. A "-" between two
    // characters is a range, while at either end it stands for itself, as do "*", "?", "#" and
    // "[". An empty list takes no character. An unclosed list or a reversed range matches nothing.
    const MatchCase cases[] = {
        {"", "", true},
        {"", "*", true},
        {"", "**", true},
        {"A", "", false},
        {"ABC", "ABC", true},
        {"ABC", "AB", false},
        {"ABC", "*B*", true},
        {"ABC", "*D*", false},
        {"ABC", "A*", true},
        {"ABC", "*C", true},
        {"ABC", "*A", false},
        {"ABCBC", "*BC", true},
        {"ABCBD", "*BC*D", true},
        {"MISSISSIPPI", "M*SS*PI", true},
        {"MISSISSIPPI", "M*SS*PX", false},
        // "?" any one character, never none
        {"AXC", "A?C", true},
        {"AC", "A?C", false},
        {"A C", "A?C", true},
        // "#" one digit
        {"VITE 123", "*12#*", true},
        {"VITE 12X", "*12#*", false},
        {"VITE 12", "*12#*", false},
        // lists and ranges, negated lists
        {"B", "[ABC]", true},
        {"D", "[ABC]", false},
        {"M", "[A-Z]", true},
        {"5", "[A-Z]", false},
        {"5", "[!A-Z]", true},
        {"M", "[!A-Z]", false},
        {"X7Y", "X[0-9]Y", true},
        {"-", "[A-]", true},
        {"-", "[-A]", true},
        {"!", "[A!]", true},
        // the special characters found through a list
        {"A*B", "A[*]B", true},
        {"AXB", "A[*]B", false},
        {"A?B", "A[?]B", true},
        {"A#B", "A[#]B", true},
        {"A[B", "A[[]B", true},
        {"A]B", "A]B", true},
        {"AB", "A[]B", true},
        // not valid: never a match, never a stop
        {"A[B", "*[*", false},
        {"ANYTHING", "*[A*", false},
        {"B", "[Z-A]", false},
        // accented letters are characters like the others
        {"PERCHÉ", "*CHÉ", true},
        {"CITTÀ", "CITT?", true},
    };
    // Texts and patterns are read as UTF-8, so an accented letter is one character and "?" can
    // take it.
    for (const MatchCase& c : cases)
        EXPECT_EQ(warehouse::MatchesWildcard(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
            << c.text << " ~ " << c.pattern;
    // valid() tells the unclosed list apart from the closed one.
    EXPECT_FALSE(warehouse::WildcardPattern(u"*[AB").valid());
    EXPECT_TRUE(warehouse::WildcardPattern(u"*[AB]*").valid());
}

TEST(Wildcard, TheSearchPatternOfATypedText) {
    // The typed text is trimmed, upper-cased and wrapped in "*", so it is found anywhere in a
    // field. Blanks alone leave "**", which matches everything, and "#" stays a wildcard.
    EXPECT_EQ(warehouse::SearchPatternOf("  vite a "), "*VITE A*");
    EXPECT_EQ(warehouse::SearchPatternOf("   "), "**");
    EXPECT_EQ(warehouse::SearchPatternOf("12#"), "*12#*");
}

TEST(AdvancedLookupSettings, TheFieldsFile) {
    struct Case {
        QByteArray file;
        std::array<bool, 6> fields;
    };
    const std::array<bool, 6> all{true, true, true, true, true, true};
    // Only the character "1" ticks a box, and the line end is optional. An empty file or empty
    // line keeps all six defaults. A short line sets boxes from its first characters, clears the
    // rest, then sets the sixth from its last character, so "11" gives boxes 1, 2 and 6. A long
    // line's last character also sets the sixth, so a trailing "0" clears it.
    const Case cases[] = {
        {"101001\r\n", {true, false, true, false, false, true}},
        {"", all},             // a missing or empty file keeps the design
        {"\r\n", all},
        {"111111", all},      // no line end
        {"212101\r\n", {false, true, false, true, false, true}},  // only "1" ticks
        {"11\r\n", {true, true, false, false, false, true}},      // short: the last character is the sixth box
        {"1111110\r\n", {true, true, true, true, true, false}},   // long: the last character too
    };
    for (const Case& c : cases) {
        warehouse::AdvancedLookupSettings s;
        warehouse::ReadFieldSettings(c.file, s);
        EXPECT_EQ(s.fields, c.fields) << c.file.toStdString();
    }
    warehouse::AdvancedLookupSettings s;
    s.fields = {true, false, true, false, false, true};
    // Writing gives one "1" or "0" per box and a CRLF line end.
    EXPECT_EQ(warehouse::FieldSettingsText(s), QByteArray("101001\r\n"));
}

TEST(AdvancedLookupSettings, TheColumnsFile) {
    const warehouse::AdvancedLookupSettings design;
    struct Case {
        QByteArray file;
        QByteArray columns;  // the thirteen boxes as read
        std::array<int, 3> lists;
    };
    // The first line holds thirteen boxes and the next three hold the price lists. The defaults
    // are boxes "1000001001111" and lists 1, 2 and 3. A short box line clears the boxes it lacks,
    // with no last-character rule here, and "9" does not tick. A list line is read from its
    // leading digits after any blank: "12abc" gives 12 and " 9" gives 9. 50 is taken, while 0, 60,
    // -4, "7.5" and an empty line keep that slot's default.
    const Case cases[] = {
        {"1001000111111\r\n7\r\n2\r\n3\r\n", "1001000111111", {7, 2, 3}},
        {"", "1000001001111", {1, 2, 3}},
        {"\r\n0\r\n\r\n60\r\n", "1000001001111", {1, 2, 3}},  // 0, nothing and 60 keep the choice
        {"1\r\n50\r\n1\r\n-4\r\n", "1000000000000", {50, 1, 3}},
        {"1919191919191\r\n12abc\r\n7.5\r\n 9\r\n", "1010101010101", {12, 2, 9}},
    };
    for (const Case& c : cases) {
        warehouse::AdvancedLookupSettings s;
        warehouse::ReadColumnSettings(c.file, s);
        QByteArray boxes;
        // The boxes are turned back into a "1"/"0" string so they compare as one value.
        for (bool b : s.columns) boxes += b ? '1' : '0';
        EXPECT_EQ(boxes, c.columns) << c.file.toStdString();
        EXPECT_EQ(s.priceLists, c.lists) << c.file.toStdString();
    }
    warehouse::AdvancedLookupSettings s;
    s.priceLists = {7, 50, 3};
    // The default boxes are written first, then the three lists, each on its own CRLF line.
    EXPECT_EQ(warehouse::ColumnSettingsText(s), QByteArray("1000001001111\r\n7\r\n50\r\n3\r\n"));
}

class AdvancedSearch : public ::testing::Test {
protected:
    // All five articles share the same prices in lists 1, 7 and 50 and the same quantities, and
    // differ only in the searched fields. C&D's code holds "&", and E50 holds "[", "]" and "?".
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        auto put = [](const char* code, const char* description, const char* extra, const char* category,
                      const char* free1, const char* free2) {
            ArticleRecord a;
            a.articleCode = QString::fromUtf8(code);
            a.description = QString::fromUtf8(description);
            a.alternativeDescription = QString::fromUtf8(extra);
            a.category = QString::fromUtf8(category);
            a.freeField1 = QString::fromUtf8(free1);
            a.freeField2 = QString::fromUtf8(free2);
            a.priceList[1] = 1.5;
            a.priceList[7] = 1234.5;
            a.priceList[50] = 0.25;
            a.stockQuantity = 12.5;
            a.orderedQuantity = 1;
            a.committedQuantity = 2;
            a.availableQuantity = 11.5;
            stockkit::Put("ma", a.articleCode, a);
        };
        put("V10", "Vite a legno", "zincata", "FERRAM", "scaffale 12", "");
        put("B20", "Bullone VITE", "", "FERRAM", "", "cassa 123");
        put("C&D", "Chiodi", "per VITI", "CHIODI", "", "");
        put("D40", "Dado", "", "FERRAM", "123", "");
        put("E50", "Rondella [grande]", "", "ALTRO", "", "x?y");
    }
    // Searches with price lists 1 to 3 and 2 decimals and returns the row keys in order. Every
    // search, an empty one included, must end with status Ok.
    std::vector<QString> codes(const QString& typed, std::array<bool, 6> fields) {
        std::vector<QString> out;
        qint16 st = -1;
        for (const lists::ListRow& r : warehouse::SearchArticles(typed, fields, {1, 2, 3}, 2, &st)) out.push_back(r.key);
        EXPECT_EQ(st, vmx::Ok);
        return out;
    }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(AdvancedSearch, WhatATypedTextFinds) {
    const std::array<bool, 6> all{true, true, true, true, true, true};
    const std::array<bool, 6> description{false, true, false, false, false, false};
    const std::array<bool, 6> none{};
    struct Case {
        const char* what;
        QString typed;
        std::array<bool, 6> fields;
        std::vector<QString> codes;
    };
    // Matching ignores case on both sides: "vite" finds "Vite a legno" and "Bullone VITE" but not
    // "per VITI". The second box is the description, the fourth the category and the last two the
    // free fields. "12#" matches "cassa 123" and "123" but not "scaffale 12", which has no digit
    // after 12. "[DV]a" needs D or V right before A, found only in "Dado".
    const Case cases[] = {
        {"small letters, description only, in code order", "vite", description, {"B20", "V10"}},
        {"small letters, every field", "vit", all, {"B20", "C&D", "V10"}},
        {"blanks only: every article", "   ", all, {"B20", "C&D", "D40", "E50", "V10"}},
        {"no field ticked: nothing", "vite", none, {}},
        {"two digits and #", "12#", all, {"B20", "D40"}},
        {"? stands for any character", "x?y", all, {"E50"}},
        {"a code with &", "c&", all, {"C&D"}},
        {"brackets as a list", "[DV]a", all, {"D40"}},
        {"an unclosed bracket finds nothing and stops nothing", "[grande", all, {}},
        {"the category field", "ferram", {false, false, false, true, false, false}, {"B20", "D40", "V10"}},
        {"the free fields", "12", {false, false, false, false, true, true}, {"B20", "D40", "V10"}},
        {"a text that occurs nowhere", "zzz", all, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(codes(c.typed, c.fields), c.codes) << c.what;
}

TEST_F(AdvancedSearch, TheCellsOfARow) {
    const std::array<bool, 6> all{true, true, true, true, true, true};
    qint16 st = -1;
    // With lists 7, 1 and 50 and 3 decimals, the fifteen cells carry the prices at 7 to 9 in the
    // order asked. Stock, ordered, committed and available quantities follow with two decimals.
    const auto rows = warehouse::SearchArticles("c&", all, {7, 1, 50}, 3, &st);
    ASSERT_EQ(rows.size(), std::size_t(1));
    EXPECT_EQ(rows[0].key, "C&D");
    EXPECT_EQ(rows[0].cells, (QStringList{"C&D", "Chiodi", "per VITI", "", "CHIODI", "", "", "1.234,500", "1,500",
                                          "0,250", "12,50", "1,00", "2,00", "11,50", ""}));
    // Above five decimals the prices stay empty.
    const auto six = warehouse::SearchArticles("c&", all, {7, 1, 50}, 6, &st);
    ASSERT_EQ(six.size(), std::size_t(1));
    EXPECT_EQ(six[0].cells.mid(7, 3), (QStringList{"", "", ""}));
    // The headings name each list at the same places; there are fifteen headings for lists 1 to 3
    // too.
    EXPECT_EQ(warehouse::AdvancedLookupHeadings({7, 1, 50}).mid(7, 3),
              (QStringList{"Listino 7", "Listino 1", "Listino 50"}));
    EXPECT_EQ(warehouse::AdvancedLookupHeadings({1, 2, 3}).size(), 15);
}
