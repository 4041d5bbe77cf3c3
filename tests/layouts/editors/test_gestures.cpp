// The visual editor's page gestures, by tables: the tenths rule, the grab
// zones, moving and resizing a field, resizing columns, where "Inserisci
// campo" puts a new field, the central rows block, and the older editor's
// steps over deleted elements.

#include "layouts/editors/ElementNumbers.h"
#include "layouts/editors/Gestures.h"

#include <gtest/gtest.h>

#include <set>

using namespace layouts::editors;

TEST(TenthsRule, TwipsBecomeTenthsOfACentimetre) {
    struct Case {
        double twips, cm;
    } cases[] = {{0, 0}, {567, 1}, {2265, 4.0}, {285, 0.5}, {283.5, 0.5}, {2608.2, 4.6}, {1134, 2},
                 {28.35, 0.1}, {28.3, 0}, {11900, 21.0}, {-567, -1}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TenthsRule(c.twips), c.cm) << c.twips;
}

// Nearest rounds an exact half to the even neighbour (2.5 to 2, 3.5 to 4, -0.5 to 0), not always
// upward, so readouts built on it can land on the lower value.
TEST(Nearest, HalvesGoToEven) {
    EXPECT_EQ(Nearest(2.5), 2);
    EXPECT_EQ(Nearest(3.5), 4);
    EXPECT_EQ(Nearest(-0.5), 0);
    EXPECT_EQ(Nearest(10.6), 11);
}

TEST(GrabZones, FieldLabelTestsFourEdgesTheLaterWinning) {
    struct Case {
        double x, y, w, h;
        QChar edge;
        Pointer pointer;
    } cases[] = {
        {100, 5, 2265, 285, u'n', Pointer::SizeNorthSouth},
        {100, 280, 2265, 285, u's', Pointer::SizeNorthSouth},
        {5, 100, 2265, 285, u'o', Pointer::SizeWestEast},
        {2250, 100, 2265, 285, u'e', Pointer::SizeWestEast},
        {5, 5, 2265, 285, u'o', Pointer::SizeWestEast},      // a corner: the side edge wins
        {100, 15, 2265, 30, u's', Pointer::SizeNorthSouth},  // a low label: the bottom wins
        {10, 100, 30, 285, u'e', Pointer::SizeWestEast},     // a narrow label: the right wins
    };
    // Each case starts from the mark 'x' so that a zone that writes no edge would show up as a
    // failure; the edges are tested one after another and the last match overwrites the earlier
    // ones, which is why a corner reports the side edge and a thin label reports its bottom or
    // right edge.
    for (const Case& c : cases) {
        MouseState m;
        m.grabbedEdge = u'x';
        LabelBox l{0, 0, c.w, c.h};
        GrabZoneField(m, l, c.x, c.y);
        EXPECT_EQ(m.grabbedEdge, c.edge) << c.x << "," << c.y;
        EXPECT_EQ(l.pointer, c.pointer);
    }
    // A point away from every edge puts the pointer back to Default but leaves the edge grabbed on
    // the last hover, so a later press must go by the pointer and not by this stale edge.
    MouseState m;
    m.grabbedEdge = u'n';
    LabelBox l{0, 0, 2265, 285, Pointer::SizeNorthSouth};
    GrabZoneField(m, l, 500, 100);
    EXPECT_EQ(l.pointer, Pointer::Default);
    EXPECT_EQ(m.grabbedEdge, u'n');  // kept
}

// The press reads only the label's pointer: a sizing pointer starts a resize, the default one
// starts a move, and a button other than the left starts neither. The press point is kept in whole
// twips (2264.5 becomes 2264).
TEST(FieldGesture, PressDecidesMovingOrResizingByThePointer) {
    MouseState m;
    LabelBox edge{0, 0, 2265, 285, Pointer::SizeWestEast};
    PressField(m, edge, true, 2264.5, 100.5);
    EXPECT_TRUE(m.resizing);
    EXPECT_FALSE(m.moving);
    EXPECT_EQ(m.pressX, 2264);
    EXPECT_EQ(m.pressY, 100);
    LabelBox inside{0, 0, 2265, 285, Pointer::Default};
    // The same MouseState is pressed again here, so a new press must also clear the resizing flag
    // left by the one before.
    PressField(m, inside, true, 10, 10);
    EXPECT_TRUE(m.moving);
    EXPECT_FALSE(m.resizing);
    MouseState right;
    PressField(right, edge, false, 10, 10);
    EXPECT_FALSE(right.moving);
    EXPECT_FALSE(right.resizing);
}

// A move adds the pointer's travel since the press to the label's start, then keeps the label on
// the page: 1000 + (110 - 10) = 1100 across and 1000 + (60 - 10) = 1050 down. The right limit is
// 11900 minus the width, and the bottom limit is 16840 minus the scroll minus the height.
TEST(FieldGesture, MovingFollowsThePointerAndStaysOnThePage) {
    struct Case {
        LabelBox start;
        double pressX, pressY, x, y, scroll;
        double left, top;
    } cases[] = {
        {{1000, 1000, 2265, 285}, 10, 10, 110, 60, 0, 1100, 1050},
        {{100, 100, 2265, 285}, 50, 50, 0, 0, 0, 50, 50},
        {{100, 100, 2265, 285}, 500, 500, 0, 0, 0, 0, 0},                      // stops at 0, 0
        {{9000, 100, 2265, 285}, 0, 0, 3000, 0, 0, 11900 - 2265, 100},         // right edge of the page
        {{100, 16000, 2265, 285}, 0, 0, 0, 1000, 0, 100, 16840 - 285},         // bottom of the page
        {{100, 10000, 2265, 285}, 0, 0, 0, 1000, 6000, 100, 16840 - 6000 - 285},  // scrolled
    };
    for (const Case& c : cases) {
        MouseState m;
        LabelBox l = c.start;
        PressField(m, l, true, c.pressX, c.pressY);
        ASSERT_TRUE(m.moving);
        EXPECT_TRUE(MoveOverField(m, l, true, c.x, c.y, c.scroll));
        EXPECT_DOUBLE_EQ(l.left, c.left);
        EXPECT_DOUBLE_EQ(l.top, c.top);
        // While moving, the pointer shows Custom; Release must end the move and bring back the
        // Default pointer.
        EXPECT_EQ(l.pointer, Pointer::Custom);
        Release(m, l);
        EXPECT_FALSE(m.moving);
        EXPECT_EQ(l.pointer, Pointer::Default);
    }
}

// MoveOverField returns false and changes nothing when its field is not the selected one, even
// after a press that started a move.
TEST(FieldGesture, AFieldNotSelectedIsNotMoved) {
    MouseState m;
    LabelBox l{1000, 1000, 2265, 285};
    PressField(m, l, true, 10, 10);
    EXPECT_FALSE(MoveOverField(m, l, false, 300, 300, 0));
    EXPECT_DOUBLE_EQ(l.left, 1000);
}

// Resize steps: the edge grabbed on the hover before the press, then one or
// more movements with the left button down.
TEST(FieldGesture, ResizeStepsByEdge) {
    struct Step {
        double x, y;
    };
    struct Case {
        const char* name;
        Step hover;
        std::vector<Step> moves;
        LabelBox end;
    } cases[] = {
        {"bottom follows y", {100, 280}, {{100, 300}, {100, 400}, {100, 350}}, {1000, 1000, 2265, 350}},
        // The first right-edge step compares with 0: inside the label and
        // moving left first widens by abs(x - W) once.
        {"right first step widens", {2250, 100}, {{2250, 100}}, {1000, 1000, 2280, 285}},
        {"right follows", {2264, 100}, {{2300, 100}, {2200, 100}}, {1000, 1000, 2200, 285}},
        {"top up", {100, 5}, {{100, -100}}, {1000, 900, 2265, 385}},
        {"left out", {5, 100}, {{-100, 100}}, {900, 1000, 2365, 285}},
    };
    // The hover comes before the press so that GrabZoneField can set the edge and the pointer that
    // PressField then reads. Without it the press would start a move, not a resize.
    for (const Case& c : cases) {
        MouseState m;
        LabelBox l{1000, 1000, 2265, 285};
        MoveOverField(m, l, true, c.hover.x, c.hover.y, 0);
        PressField(m, l, true, c.hover.x, c.hover.y);
        ASSERT_TRUE(m.resizing) << c.name;
        for (const Step& s : c.moves) MoveOverField(m, l, true, s.x, s.y, 0);
        EXPECT_DOUBLE_EQ(l.left, c.end.left) << c.name;
        EXPECT_DOUBLE_EQ(l.top, c.end.top) << c.name;
        EXPECT_DOUBLE_EQ(l.width, c.end.width) << c.name;
        EXPECT_DOUBLE_EQ(l.height, c.end.height) << c.name;
    }
}

// After the first step the label ends at 9000 + 3000 = 12000, past the 11900 page. That step is
// still applied, but the next movement sees the overflow and ends the resize before any change.
TEST(FieldGesture, ARightEdgePastThePageEndsTheResizeAtTheNextMovement) {
    MouseState m;
    LabelBox l{9000, 1000, 2265, 285};
    MoveOverField(m, l, true, 2264, 100, 0);
    PressField(m, l, true, 2264, 100);
    MoveOverField(m, l, true, 3000, 100, 0);  // crosses: applied
    EXPECT_DOUBLE_EQ(l.width, 3000);
    MoveOverField(m, l, true, 3500, 100, 0);  // the page check ends it before any step
    EXPECT_FALSE(m.resizing);
    EXPECT_DOUBLE_EQ(l.width, 3000);
}

// Dragging the top edge down by 300 moves the top to 1300, but a height of 100 - 300 = -200 is
// refused, so the height stays 100 while the top change stands.
TEST(FieldGesture, ANegativeSizeIsRefusedTheRestOfTheStepStands) {
    MouseState m;
    LabelBox l{1000, 1000, 2265, 100};
    MoveOverField(m, l, true, 500, 5, 0);
    PressField(m, l, true, 500, 5);
    MoveOverField(m, l, true, 500, 300, 0);  // "n" downward by 300: height would be -200
    EXPECT_DOUBLE_EQ(l.top, 1300);
    EXPECT_DOUBLE_EQ(l.height, 100);
}

// The column number passed is 1-based, so column 2 is cols[1]. Dragging its right edge from 2608
// to 2708 widens it by 100 and takes those 100 twips from column 3, whose left moves by the same
// amount. This gives 2708 / 567 = 4.8 cm and 2508 / 567 = 4.4 cm, the widths the visual test
// expects.
TEST(ColumnGesture, DraggingTheRightEdgeMovesTheBoundaryWithTheNextColumn) {
    std::vector<LabelBox> cols;
    for (int c = 0; c < 4; ++c) cols.push_back({1134 + c * 2608.0, 5000, 2608, 283});
    const std::vector<LabelBox> before = cols;
    MouseState m;
    int neighbour = -1;
    MoveOverColumn(m, cols, 2, true, 4, 2608, neighbour);
    EXPECT_EQ(cols[1].pointer, Pointer::SizeWestEast);
    PressColumn(m, cols[1], true, 2608, 100);
    ASSERT_TRUE(m.resizing);
    EXPECT_TRUE(MoveOverColumn(m, cols, 2, true, 4, 2708, neighbour));
    EXPECT_EQ(neighbour, 3);
    EXPECT_DOUBLE_EQ(cols[1].width, 2708);
    EXPECT_DOUBLE_EQ(cols[2].left, before[2].left + 100);
    EXPECT_DOUBLE_EQ(cols[2].width, 2508);
    EXPECT_DOUBLE_EQ(cols[0].width, before[0].width);
    EXPECT_DOUBLE_EQ(cols[3].left, before[3].left);
    EXPECT_DOUBLE_EQ(TenthsRule(cols[1].width), 4.8);
    EXPECT_DOUBLE_EQ(TenthsRule(cols[2].width), 4.4);
}

// A neighbour of 0 means no next column takes the change, as at the strip's right end. Dragging
// the first column's left edge by -100 moves its left to 1034 and widens it to 2100.
TEST(ColumnGesture, EdgesOfTheStripAndPressesAwayFromEdges) {
    std::vector<LabelBox> cols{{1134, 5000, 2000, 283}, {3134, 5000, 2000, 283}};
    MouseState m;
    int neighbour = 0;
    // The last column's right edge: only that column changes.
    MoveOverColumn(m, cols, 2, true, 2, 1995, neighbour);
    PressColumn(m, cols[1], true, 1995, 10);
    MoveOverColumn(m, cols, 2, true, 2, 2100, neighbour);
    EXPECT_EQ(neighbour, 0);
    EXPECT_DOUBLE_EQ(cols[1].width, 2100);
    Release(m, cols[1]);
    // The first column's left edge moves the strip's left edge.
    MoveOverColumn(m, cols, 1, true, 2, 5, neighbour);
    PressColumn(m, cols[0], true, 5, 10);
    MoveOverColumn(m, cols, 1, true, 2, -100, neighbour);
    EXPECT_DOUBLE_EQ(cols[0].left, 1034);
    EXPECT_DOUBLE_EQ(cols[0].width, 2100);
    EXPECT_DOUBLE_EQ(cols[1].left, 3134);  // the neighbour on the right is not touched
    Release(m, cols[0]);
    // A press away from the edges resizes nothing and never moves a column.
    MoveOverColumn(m, cols, 1, true, 2, 1000, neighbour);
    PressColumn(m, cols[0], true, 1000, 10);
    EXPECT_FALSE(m.resizing);
    MoveOverColumn(m, cols, 1, true, 2, 1300, neighbour);
    EXPECT_DOUBLE_EQ(cols[0].left, 1034);
    EXPECT_DOUBLE_EQ(cols[0].width, 2100);
    // A column not selected is left alone.
    EXPECT_FALSE(MoveOverColumn(m, cols, 2, false, 2, 10, neighbour));
}

// The four options are, in order, beside, below, same size and pair, as the case names show. With
// no reference, or when the place found would leave the page, the field goes to 0, 0 with the
// default 2265 by 285 twips (4.0 by 0.5 cm).
TEST(InsertField, PlacesTheNewLabelByTheOptions) {
    struct Case {
        const char* name;
        std::optional<LabelBox> ref;
        InsertOptions o;
        double scroll;
        LabelBox expected;
    } cases[] = {
        {"alone", std::nullopt, {true, false, true, true}, 1000, {0, 0, 2265, 285}},
        {"beside", LabelBox{1000, 500, 2265, 300}, {true, false, false, false}, 0, {3265, 500, 2265, 285}},
        {"beside too far", LabelBox{9000, 500, 2265, 300}, {true, false, false, false}, 0, {0, 0, 2265, 285}},
        {"beside to the page edge", LabelBox{7370, 500, 2265, 300}, {true, false, false, false}, 0,
         {9635, 500, 2265, 285}},
        {"below", LabelBox{1000, 500, 2265, 300}, {false, true, false, false}, 0, {1000, 800, 2265, 285}},
        {"below off the page", LabelBox{1000, 16000, 2265, 300}, {false, true, false, false}, 500,
         {0, 0, 2265, 285}},
        {"same size", LabelBox{1000, 500, 3000, 400}, {false, false, true, false}, 0, {0, 0, 3000, 400}},
    };
    for (const Case& c : cases) {
        const LabelBox l = PlaceNewField(c.ref, c.o, c.scroll);
        EXPECT_DOUBLE_EQ(l.left, c.expected.left) << c.name;
        EXPECT_DOUBLE_EQ(l.top, c.expected.top) << c.name;
        EXPECT_DOUBLE_EQ(l.width, c.expected.width) << c.name;
        EXPECT_DOUBLE_EQ(l.height, c.expected.height) << c.name;
    }
}

// The first field of the pair is 567 twips (1 cm) high. The second fills its lower half (top
// 283.5, height 283.5) and is inset by 56.7 twips (0.1 cm) on each side: 2265 - 113.4 = 2151.6.
TEST(InsertField, ThePairLiesInTheLowerHalfOfTheFirst) {
    InsertOptions pair{false, false, false, true};
    const LabelBox f = PairFirst(PlaceNewField(LabelBox{1000, 500, 2265, 300}, pair, 0), pair);
    EXPECT_DOUBLE_EQ(f.height, 567);
    const LabelBox g = PairSecond(f);
    EXPECT_DOUBLE_EQ(g.top, 283.5);
    EXPECT_DOUBLE_EQ(g.left, 56.7);
    EXPECT_DOUBLE_EQ(g.width, 2151.6);
    EXPECT_DOUBLE_EQ(g.height, 283.5);
    InsertOptions same{false, false, true, true};
    const LabelBox f2 = PairFirst(PlaceNewField(LabelBox{1000, 500, 2265, 300}, same, 0), same);
    EXPECT_DOUBLE_EQ(PairSecond(f2).height, 170);
}

// The new field sits at 0, 0 in the label box, and the readouts add the scroll, so 2835 twips read
// as 5.0 cm down.
TEST(InsertField, ReadoutsOfANewFieldWhileScrolled) {
    const Readouts r = ReadoutsOf(PlaceNewField(std::nullopt, {}, 2835), 2835);
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_DOUBLE_EQ(r.y, 5.0);
    EXPECT_DOUBLE_EQ(r.width, 4.0);
    EXPECT_DOUBLE_EQ(r.height, 0.5);
}

TEST(CentralBlock, ColumnWidthAndStrip) {
    struct Case {
        double x, y;
        int n;
        std::optional<double> width;
    } cases[] = {{2, 10, 4, 4.6}, {0, 4, 3, 6.7}, {0.8, 0, 4, 5.0}, {0, 0, 20, 1.0},
                 {18, 0.5, 20, std::nullopt},  // would be negative
                 {18, 0, 20, 0.1},             // 0.14 to tenths
                 {18, 4, 20, std::nullopt},    // 0.14 - 0.25
                 {20.5, 0, 4, 0.1},            // 0.075 rounds up to the least a label shows
                 {20.7, 0, 4, std::nullopt}};  // 0.025 rounds to 0
    for (const Case& c : cases) {
        const auto w = CentralColumnWidth(c.x, c.y, c.n);
        ASSERT_EQ(w.has_value(), c.width.has_value()) << c.x << " " << c.y << " " << c.n;
        if (w) {
            EXPECT_DOUBLE_EQ(*w, *c.width);
        }
    }
    // Lefts start at x cm (2 × 567 = 1134) and step by the width 4.6 × 567 = 2608.2. The top is y
    // cm (10 × 567 = 5670), and a scroll of 1000 lifts it to 4670. The red line lies 1500 twips
    // below the columns and ends at the last column's right edge.
    const CentralStrip s = LayOutCentralStrip(2, 10, 4, 6, 4.6, 0);
    ASSERT_EQ(s.columns.size(), 4u);
    const double lefts[] = {1134, 3742.2, 6350.4, 8958.6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.columns[size_t(i)].left, lefts[i], 1e-9);
        EXPECT_NEAR(s.columns[size_t(i)].width, 2608.2, 1e-9);
        EXPECT_DOUBLE_EQ(s.columns[size_t(i)].height, 283);
        EXPECT_DOUBLE_EQ(s.columns[size_t(i)].top, 5670);
    }
    EXPECT_DOUBLE_EQ(s.lineY - s.columns[0].top, 1500);
    EXPECT_NEAR(s.lineRight, 8958.6 + 2608.2, 1e-9);
    EXPECT_DOUBLE_EQ(LayOutCentralStrip(2, 10, 1, 1, 4.6, 1000).columns[0].top, 4670);
}

// A stored height of 0 is replaced by one taken from the font size: 8 or 9 give 0.4, 11 or 12 give
// 0.5, 14 or 15 give 0.6, and 20 gives 0.8. A height that is not 0 is kept.
TEST(LoadedHeight, AFieldOfHeightZeroShowsByItsFontSize) {
    struct Case {
        double height;
        const char* size;
        double shown;
    } cases[] = {{0, "8", 0.4}, {0, "9", 0.4}, {0, "11", 0.5}, {0, "12", 0.5}, {0, "14", 0.6},
                 {0, "15", 0.6}, {0, "20", 0.8}, {1.2, "20", 1.2}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LoadedFieldHeight(c.height, QString::fromLatin1(c.size)), c.shown);
}

// Element numbers run from 1 to 999. A step passes over deleted numbers and, when it runs out of
// the range, turns back the other way: from 3 down over 3, 2 and 1 it lands on 4. When every
// number is deleted the result is 999, and numbers outside the range are brought back to 999 or 1.
TEST(ElementNumbers, ArrowStepsPassOverDeletedElementsWithinTheRange) {
    struct Case {
        std::set<int> deleted;
        bool up;
        int n, expected;
    } cases[] = {
        {{5, 6}, true, 5, 7},
        {{3, 2, 1}, false, 3, 4},
        {{}, false, 3, 3},
        {{998, 999}, true, 998, 997},  // nothing above: back to the last one standing
        {{999}, true, 999, 998},
    };
    for (const Case& c : cases) {
        auto deleted = [&](int k) { return c.deleted.count(k) > 0; };
        EXPECT_EQ(c.up ? SkipDeletedUp(c.n, deleted) : SkipDeletedDown(c.n, deleted), c.expected);
    }
    auto all = [](int) { return true; };
    EXPECT_EQ(SkipDeletedUp(1, all), 999);
    EXPECT_EQ(SkipDeletedDown(5, all), 999);
    auto none = [](int) { return false; };
    EXPECT_EQ(SkipDeletedUp(1000, none), 999);
    EXPECT_EQ(SkipDeletedDown(0, none), 1);
}
