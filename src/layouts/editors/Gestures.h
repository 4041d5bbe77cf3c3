#pragma once
// The visual layout editor's page gestures, in twips and without windows:
// where a new field goes, how a press, the pointer's movements and the release
// move and resize a field label or a column label of the central rows block,
// and the conversions of the page's twips into the tenths of a centimetre
// that the readouts and the layout model carry.  The editor window feeds it
// the mouse events of its labels and mirrors the boxes it returns; tests drive
// it by tables.

#include <QString>
#include <optional>
#include <vector>

namespace layouts::editors {

// The page: A4 at 567 twips to the centimetre.
constexpr double kTwipsPerCm = 567.0;
constexpr double kPageWidthTwips = 11900.0;
constexpr double kPageHeightTwips = 16840.0;
// A free field label, and the size a new field starts with.
constexpr double kFreeLabelWidth = 2265.0;
constexpr double kFreeLabelHeight = 285.0;
constexpr double kColumnLabelHeight = 283.0;
constexpr int kFieldSlots = 300;
constexpr int kColumnSlots = 20;

// A length in twips as the readouts show it: centimetres to four decimals
// (halves to even), then to tenths with halves up.
double TenthsRule(double twips);
// The nearest whole number, halves to even.
int Nearest(double v);

enum class Pointer { Default, SizeNorthSouth, SizeWestEast, Custom };

// A label on the page: left and width from the page's left edge, top from the
// top of the visible part (the page position of its top is S + top).
struct LabelBox {
    double left = 0;
    double top = 0;
    double width = kFreeLabelWidth;
    double height = kFreeLabelHeight;
    Pointer pointer = Pointer::Default;
    double right() const { return left + width; }
};

// The window's one mouse state, shared by field and column labels.
struct MouseState {
    int pressX = 0;
    int pressY = 0;
    bool moving = false;
    bool resizing = false;
    QChar grabbedEdge = QLatin1Char('s');  // "n", "s", "o", "e"; kept from one gesture to the next
    int previousX = 0;
    int previousY = 0;
};

// The grab-zone tests: a field tests "n", "s", "o", "e" in that order, a
// column "o" and "e"; each match sets the label's pointer and the edge, the
// later overriding the earlier; no match gives the default pointer and keeps
// the edge.
void GrabZoneField(MouseState& m, LabelBox& label, double x, double y);
void GrabZoneColumn(MouseState& m, LabelBox& label, double x);

// A press on a label; only the left button counts.
void PressField(MouseState& m, const LabelBox& label, bool leftButton, double x, double y);
void PressColumn(MouseState& m, const LabelBox& label, bool leftButton, double x, double y);
// A release of any button ends the gesture.
void Release(MouseState& m, LabelBox& label);

// A movement over a field label.  Nothing happens (false) unless the label is
// the selected field; otherwise the label is moved, resized or only tested
// for its grab zones, and the caller refreshes the readouts and the slot from
// it (true).  `scroll` is the page view's vertical offset S.
bool MoveOverField(MouseState& m, LabelBox& label, bool selected, double x, double y, double scroll);

// A movement over column label `k` (1-based into `labels`) while `count`
// columns exist.  Nothing (false) unless it is the selected column.  The
// boundary with the neighbour moves with the dragged edge; `changedNeighbour`
// receives the neighbour's number when its label changed, else 0.
bool MoveOverColumn(MouseState& m, std::vector<LabelBox>& labels, int k, bool selected, int count, double x,
                    int& changedNeighbour);

// "Inserisci campo": where the new label goes.  `reference` is the selected
// field's label, none when no field is selected.
struct InsertOptions {
    bool beside = false;    // "A destra"
    bool below = false;     // "Sotto"
    bool sameSize = false;  // "Stesse dimensioni"
    bool pair = false;      // "Testo + codice"
};
LabelBox PlaceNewField(const std::optional<LabelBox>& reference, const InsertOptions& o, double scroll);
// The pair: the first label (as placed) becomes 1 cm high unless it took the
// reference's size; the second lies in its lower half, 0.1 cm in from each
// side, at least 170 twips high.
LabelBox PairFirst(LabelBox first, const InsertOptions& o);
LabelBox PairSecond(const LabelBox& first);

// The readouts of a label: "X:", "Y:", "L:", "H:" in centimetres.
struct Readouts {
    double x = 0, y = 0, width = 0, height = 0;
};
Readouts ReadoutsOf(const LabelBox& label, double scroll);

// The central rows block.  The column width in centimetres for `n` columns
// at left `x`, top `y`: (20.8 - x) / n less 1 / y (not when y is 0), to
// tenths; none when it comes out under 0.1 cm, which no label can show.
std::optional<double> CentralColumnWidth(double x, double y, int n);
struct CentralStrip {
    std::vector<LabelBox> columns;  // 1 to n, left to right
    double lineLeft = 0, lineRight = 0, lineY = 0;  // the red dashed line, in label coordinates
};
CentralStrip LayOutCentralStrip(double x, double y, int n, int rows, double width, double scroll);

// The height a loaded field of height 0 is shown with, by its font size.
double LoadedFieldHeight(double height, const QString& fontSize);

}  // namespace layouts::editors
