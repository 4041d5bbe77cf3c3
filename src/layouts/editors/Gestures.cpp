/*
 * Works out the visual editor's mouse gestures on field and column labels as geometry in twips. A
 * press records its point and chooses moving or resizing from the pointer set by the last
 * grab-zone test. Each movement then shifts the label or drags the grabbed edge, judging direction
 * against the previous position kept in MouseState, and a release clears both flags. Placement
 * helpers put new fields and the central block's columns on the page. TenthsRule turns twips into
 * the tenths of a centimetre shown in the readouts.
 */
#include "layouts/editors/Gestures.h"

#include "shared/Numbers.h"

#include <cmath>

namespace layouts::editors {

double TenthsRule(double twips) {
    // Example: 850 twips is 1.49912 cm, or 1.4991 to four decimals, and floor(14.991 + 0.5) / 10
    // gives 1.5.
    const double v = RoundHalfEven(twips / kTwipsPerCm, 4);
    return std::floor(10.0 * v + 0.5) / 10.0;
}

// nearbyint follows the default round-to-nearest mode with ties to even: 2.5 gives 2 and 3.5 gives
// 4.
int Nearest(double v) { return int(std::nearbyint(v)); }

namespace {

// A label refuses a negative size: the assignment is dropped, the rest of
// the step stands.
void setWidth(LabelBox& l, double w) {
    if (w >= 0) l.width = w;
}
void setHeight(LabelBox& l, double h) {
    if (h >= 0) l.height = h;
}

// The top or left edge dragged by v: the label's start moves by |v| and its
// size makes up for it, growing while the pointer goes out, shrinking while
// it comes back in.
void dragNearEdge(LabelBox& l, double LabelBox::*start, double LabelBox::*size, void (*setSize)(LabelBox&, double),
                  double v, int& previous) {
    // The pointer has gone further out than last time. With previous 0 and v -30, the start moves
    // back 30 and the size grows by 30.
    if (v < previous) {
        l.*start = l.*start - std::abs(v);
        setSize(l, std::abs(v) + l.*size);
        previous = Nearest(v);
    }
    // The pointer has come back toward the inside: the start moves forward by |v| and the size
    // shrinks by the same amount.
    if (v > previous) {
        l.*start = std::abs(v) + l.*start;
        setSize(l, l.*size - std::abs(v));
        previous = Nearest(v);
    }
}

}  // namespace

void GrabZoneField(MouseState& m, LabelBox& label, double x, double y) {
    bool any = false;
    auto match = [&](QChar edge, Pointer p) {
        m.grabbedEdge = edge;
        label.pointer = p;
        any = true;
    };
    // The thresholds in twips are 16 from the top or left, 20 from the bottom and 25 from the
    // right. The right edge is tested last, so a bottom-right corner grabs 'e'.
    if (y < 16) match(QLatin1Char('n'), Pointer::SizeNorthSouth);
    if (std::abs(y - label.height) < 20) match(QLatin1Char('s'), Pointer::SizeNorthSouth);
    if (x < 16) match(QLatin1Char('o'), Pointer::SizeWestEast);
    if (std::abs(x - label.width) < 25) match(QLatin1Char('e'), Pointer::SizeWestEast);
    if (!any) label.pointer = Pointer::Default;
}

void GrabZoneColumn(MouseState& m, LabelBox& label, double x) {
    bool any = false;
    // Column labels resize only sideways. 'e' is tested second, so it wins when a narrow label
    // puts both edges within reach.
    if (x < 16) {
        m.grabbedEdge = QLatin1Char('o');
        any = true;
    }
    if (std::abs(x - label.width) < 25) {
        m.grabbedEdge = QLatin1Char('e');
        any = true;
    }
    label.pointer = any ? Pointer::SizeWestEast : Pointer::Default;
}

namespace {

// Where a press starts a gesture: its point, nothing moved yet.
void startGesture(MouseState& m, double x, double y) {
    m.pressX = Nearest(x);
    m.pressY = Nearest(y);
    // Zeroed so the direction of the first movement is judged against 0.
    m.previousX = 0;
    m.previousY = 0;
}

}  // namespace

void PressField(MouseState& m, const LabelBox& label, bool leftButton, double x, double y) {
    if (!leftButton) return;
    startGesture(m, x, y);
    const bool onEdge = label.pointer == Pointer::SizeNorthSouth || label.pointer == Pointer::SizeWestEast;
    // The pointer left by the last grab-zone test decides: an edge pointer resizes, and anything
    // else moves.
    m.moving = !onEdge;
    m.resizing = onEdge;
}

void PressColumn(MouseState& m, const LabelBox& label, bool leftButton, double x, double y) {
    if (!leftButton) return;
    startGesture(m, x, y);
    // A press off an edge leaves both flags as they were, because column labels are never moved.
    if (label.pointer == Pointer::SizeWestEast) {
        m.moving = false;
        m.resizing = true;
    }
}

void Release(MouseState& m, LabelBox& label) {
    m.moving = false;
    m.resizing = false;
    label.pointer = Pointer::Default;
}

bool MoveOverField(MouseState& m, LabelBox& l, bool selected, double x, double y, double scroll) {
    if (!selected) return false;
    // While not moving, each movement retests the grab zones, so the pointer shape follows the
    // position over the label.
    if (!m.moving) GrabZoneField(m, l, x, y);
    if (m.moving) {
        // x and y are relative to the label, so the label shifts by the pointer's offset from the
        // press point.
        l.left = l.left + x - m.pressX;
        l.top = l.top + y - m.pressY;
        // Keeps the label on the page. Left stays within 0 and 11900 less the width, and the page
        // top (scroll plus top) stays no lower than 16840 less the height.
        if (l.left < 0) l.left = 0;
        if (l.top < 0) l.top = 0;
        if (l.left > kPageWidthTwips - l.width) l.left = kPageWidthTwips - l.width;
        if (scroll + l.top > kPageHeightTwips - l.height) l.top = kPageHeightTwips - scroll - l.height;
        l.pointer = Pointer::Custom;
    }
    // A label still off the page, for example one wider than the page, cannot be resized.
    if (l.left < 0 || l.top < 0 || l.left > kPageWidthTwips - l.width || scroll + l.top > kPageHeightTwips - l.height)
        m.resizing = false;
    if (m.resizing) {
        switch (m.grabbedEdge.unicode()) {
        case 's':
            // Dragging the bottom sets the height to the pointer's distance from the label's top,
            // in either direction.
            if (y > m.previousY) {
                setHeight(l, y);
                m.previousY = Nearest(y);
            }
            if (y < m.previousY) {
                setHeight(l, y);
                m.previousY = Nearest(y);
            }
            break;
        case 'n': dragNearEdge(l, &LabelBox::top, &LabelBox::height, setHeight, y, m.previousY); break;
        case 'e':
            if (x > m.previousX) {
                // The width grows or shrinks by the pointer's distance from the right edge.
                setWidth(l, std::abs(x - l.width) + l.width);
                m.previousX = Nearest(x);
            }
            if (x < m.previousX) {
                setWidth(l, l.width - std::abs(x - l.width));
                m.previousX = Nearest(x);
            }
            break;
        case 'o': dragNearEdge(l, &LabelBox::left, &LabelBox::width, setWidth, x, m.previousX); break;
        default: break;
        }
    }
    return true;
}

bool MoveOverColumn(MouseState& m, std::vector<LabelBox>& labels, int k, bool selected, int count, double x,
                    int& changedNeighbour) {
    changedNeighbour = 0;
    if (!selected || k < 1 || k > int(labels.size())) return false;
    LabelBox& l = labels[size_t(k - 1)];
    // Column labels are retested on every movement, since they never move as a whole.
    GrabZoneColumn(m, l, x);
    if (l.left < 0) m.resizing = false;
    if (!m.resizing) return true;
    if (m.grabbedEdge == QLatin1Char('e')) {
        const int n = k + 1;
        // The next column follows only when it is within `count` and has a label.
        LabelBox* next = (n <= count && n <= int(labels.size())) ? &labels[size_t(n - 1)] : nullptr;
        if (x > m.previousX) {
            // Example: with width 1000 and x 1030, d is 30. This label becomes 1030 wide while the
            // next moves right 30 and narrows by 30, so their shared boundary stays together.
            const int d = Nearest(std::abs(x - l.width));
            setWidth(l, l.width + d);
            m.previousX = Nearest(x);
            if (next) {
                next->left += d;
                setWidth(*next, next->width - d);
                changedNeighbour = n;
            }
        }
        if (x < m.previousX) {
            const int d = Nearest(std::abs(x - l.width));
            setWidth(l, l.width - d);
            m.previousX = Nearest(x);
            if (next) {
                next->left -= d;
                setWidth(*next, next->width + d);
                changedNeighbour = n;
            }
        }
    } else if (m.grabbedEdge == QLatin1Char('o')) {
        const int p = k - 1;
        // Dragging the left edge changes the previous column's width by the same |x| that this
        // label's left moves.
        LabelBox* prev = p > 0 ? &labels[size_t(p - 1)] : nullptr;
        if (x < m.previousX) {
            l.left = l.left - std::abs(x);
            setWidth(l, std::abs(x) + l.width);
            m.previousX = Nearest(x);
            if (prev) {
                setWidth(*prev, prev->width - std::abs(x));
                changedNeighbour = p;
            }
        }
        if (x > m.previousX) {
            l.left = std::abs(x) + l.left;
            setWidth(l, l.width - std::abs(x));
            m.previousX = Nearest(x);
            if (prev) {
                setWidth(*prev, prev->width + std::abs(x));
                changedNeighbour = p;
            }
        }
    }
    return true;
}

LabelBox PlaceNewField(const std::optional<LabelBox>& reference, const InsertOptions& o, double scroll) {
    LabelBox l;  // the free label: left 0, 2265 x 285, at the top of the visible part
    if (!reference) return l;
    const LabelBox& r = *reference;
    if (o.sameSize) {
        l.height = r.height;
        l.width = r.width;
    }
    // A field goes beside the reference only when it still ends before 11901 twips.
    if (o.beside && l.width + r.width + r.left < 11901) {
        l.top = r.top;
        l.left = r.left + r.width;
    }
    // A field goes below only when it fits above the page's bottom. When both options apply, below
    // is applied last and wins, leaving the label under the reference.
    if (o.below && scroll + r.top + r.height + l.height < kPageHeightTwips) {
        l.left = r.left;
        l.top = r.top + r.height;
    }
    return l;
}

LabelBox PairFirst(LabelBox first, const InsertOptions& o) {
    // 567 twips is 1 cm.
    if (!o.sameSize) first.height = 567;
    return first;
}

LabelBox PairSecond(const LabelBox& f) {
    LabelBox g;
    // 283.5 twips is half a centimetre, 56.7 is a tenth and 113.4 is two tenths.
    g.top = f.top + 283.5;
    g.left = f.left + 56.7;
    g.height = f.height / 2;
    g.width = f.width - 113.4;
    if (g.height < 170) g.height = 170;
    return g;
}

Readouts ReadoutsOf(const LabelBox& l, double scroll) {
    // Y adds the scroll, so it shows the position on the page rather than in the view.
    return {TenthsRule(l.left), TenthsRule(scroll + l.top), TenthsRule(l.width), TenthsRule(l.height)};
}

std::optional<double> CentralColumnWidth(double x, double y, int n) {
    if (n < 1) return std::nullopt;
    // Example: x 0.8, y 2 and n 4 give 20 / 4 = 5.0 less 0.5, which is 4.5 cm.
    double w = RoundHalfEven((20.8 - x) / n, 4);
    if (y != 0) w = w - RoundHalfEven(1.0 / y, 4);
    w = std::floor(10.0 * w + 0.5) / 10.0;
    // The tolerance lets a width of exactly 0.1 through despite float error.
    if (w < 0.1 - 1e-9) return std::nullopt;
    return w;
}

CentralStrip LayOutCentralStrip(double x, double y, int n, int rows, double width, double scroll) {
    CentralStrip s;
    const double w = kTwipsPerCm * width;
    for (int c = 1; c <= n; ++c) {
        LabelBox l;
        // Converts the top from centimetres on the page to view coordinates by subtracting the
        // scroll.
        l.top = y * kTwipsPerCm - scroll;
        l.height = kColumnLabelHeight;
        l.width = w;
        l.left = x * kTwipsPerCm + (c - 1) * w;
        s.columns.push_back(l);
    }
    // With n under 1 there are no columns, and the line stays at 0.
    if (!s.columns.empty()) {
        s.lineLeft = s.columns.front().left;
        s.lineRight = s.columns.back().right();
        // The dashed line lies rows × 250 twips below the strip's top, so 4 rows put it 1000 twips
        // down.
        s.lineY = s.columns.front().top + rows * 250.0;
    }
    return s;
}

double LoadedFieldHeight(double height, const QString& fontSize) {
    // A stored height other than 0 is kept; only 0 is replaced by a height chosen from the font
    // size.
    if (height != 0) return height;
    const double size = Val(fontSize);
    // Sizes up to 9 get 0.4, sizes over 9 and under 13 get 0.5, 13 to 15 get 0.6, and sizes above
    // 15 get 0.8.
    if (size <= 9) return 0.4;
    if (size >= 13 && size <= 15) return 0.6;
    if (size > 15) return 0.8;
    return 0.5;
}

}  // namespace layouts::editors
