// The body the two read-only document views share.
#include "documents/revision/DocumentViewWindows.h"

#include "documents/revision/DocumentView.h"
#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/Window.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace documents {

namespace {

// Built once and shared by the heading and the list, so the fixed-pitch columns of each row line
// stay under the heading's captions.
const QFont& fixedFont() {
    static const QFont f(QStringLiteral("Courier New"), 9);
    return f;
}

}  // namespace

// Lays out every label in twips below `top`, builds the hidden transport panel and filters right
// presses on the window, the panel and the list's viewport. `panelToggles` decides only whether a
// press on the panel itself toggles it.
DocumentViewBody::DocumentViewBody(QWidget* window, int top, const char* panelName, bool panelToggles)
    : QObject(window), window_(window), panelToggles_(panelToggles) {
    using windows::Make;
    using windows::TwipsRect;
    const auto caption = [&](const char* name, const char* text, TwipsRect r) {
        auto* l = Make<QLabel>(window, name, QString::fromUtf8(text), r);
        return l;
    };
    const auto value = [&](QWidget* parent, const char* name, TwipsRect r, Qt::Alignment align) {
        auto* l = Make<QLabel>(parent, name, r);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    const Qt::Alignment right = Qt::AlignRight, left = Qt::AlignLeft;

    // Over the list's text, which starts a frame and an item margin in.
    Label10 = caption("Label10", "", {180, top + 120, 10140, 240});
    Label10->setText(kDocumentViewHeading);
    Label10->setTextFormat(Qt::PlainText);
    Label10->setFont(fixedFont());
    List1 = Make<lists::ListView>(window, "List1", TwipsRect{120, top + 390, 10200, 4500});
    List1->setFont(fixedFont());

    // Two lines of totals: goods, taxable and the total's caption; cash
    // discount, withholding, VAT and the total under its caption.
    const int line1 = top + 4980, line2 = top + 5310, h = 270;
    Label11 = caption("Label11", "Tot.merce:", {120, line1, 1050, h});
    Label12 = value(window, "Label12", {1170, line1, 1800, h}, right);
    Label24 = caption("Label24", "Imp.:", {5700, line1, 600, h});
    Label21 = value(window, "Label21", {6300, line1, 1800, h}, right);
    Label26 = caption("Label26", "Totale ", {8400, line1, 1920, h});
    Label26->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label28 = caption("Label28", "Sc. cassa:", {120, line2, 1050, h});
    Label27 = value(window, "Label27", {1170, line2, 1800, h}, right);
    Label900 = caption("Label900", "Importo r.a.:", {3300, line2, 1150, h});
    Label901 = value(window, "Label901", {4450, line2, 1050, h}, right);
    Label25 = caption("Label25", "Iva:", {5700, line2, 600, h});
    Label22 = value(window, "Label22", {6300, line2, 1800, h}, right);
    Label23 = value(window, "Label23", {8400, line2, 1920, h}, right);
    // No document yet: no withholding to show.
    Label900->hide();
    Label901->hide();

    // The transport panel over the middle of the list, hidden until asked for.
    panel = Make<QFrame>(window, panelName, TwipsRect{2700, top + 1200, 5100, 2760});
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    // Three parallel arrays: entry i pairs captions[i] with Label(29+i) and value Label(37+i) at y
    // = 180 + i*300, so "Ora:" (i = 7) sits at 2280 inside the 2760-high panel.
    const char* captions[8] = {"Porto:", "A mezzo:", "Vettore:", "N. colli:", "Peso netto:", "Peso lordo:", "Data:", "Ora:"};
    QLabel** captionLabels[8] = {&Label29, &Label30, &Label31, &Label32, &Label33, &Label34, &Label35, &Label36};
    QLabel** valueLabels[8] = {&Label37, &Label38, &Label39, &Label40, &Label41, &Label42, &Label43, &Label44};
    for (int i = 0; i < 8; ++i) {
        const int y = 180 + i * 300;
        const QByteArray c = "Label" + QByteArray::number(29 + i), v = "Label" + QByteArray::number(37 + i);
        *captionLabels[i] = Make<QLabel>(panel, c.constData(), QString::fromUtf8(captions[i]), TwipsRect{180, y, 1500, h});
        *valueLabels[i] = value(panel, v.constData(), {1740, y, 3180, h}, left);
    }
    panel->hide();

    // The list's viewport is filtered rather than the list itself, since the viewport is what
    // receives mouse presses.
    window->installEventFilter(this);
    panel->installEventFilter(this);
    List1->viewport()->installEventFilter(this);
}

// Empties the rows and value labels but not the captions; show() appends to rows_, so clear() must
// come first when a new document replaces the shown one.
void DocumentViewBody::clear() {
    rows_.clear();
    List1->clear();
    for (QLabel* l : {Label12, Label21, Label27, Label22, Label23, Label37, Label38, Label39, Label40, Label41, Label42,
                      Label43, Label44, Label901})
        l->clear();
}

void DocumentViewBody::show(const DocumentRecord& d) {
    // The copy is shared by every rows_ entry, so the list's row generator stays valid after the
    // caller's record is gone.
    auto doc = std::make_shared<const DocumentRecord>(d);
    for (int row : ShownRows(*doc)) rows_.emplace_back(doc, row);
    showRows();

    const DocumentTotalsTexts t = DocumentTotals(*doc);
    Label12->setText(t.goods);
    Label27->setText(t.cashDiscount);
    Label21->setText(t.taxable);
    Label22->setText(t.vat);
    Label23->setText(t.total);
    Label901->setText(t.withholding);
    Label900->setVisible(t.withholdingShown);
    Label901->setVisible(t.withholdingShown);

    const DocumentTransportTexts p = DocumentTransport(*doc);
    // Unset optional texts leave the label as it was, so a previous document's carriage or carrier
    // stays unless clear() ran first.
    if (p.carriage) Label37->setText(*p.carriage);
    if (p.transportBy) Label38->setText(*p.transportBy);
    if (p.carrier) Label39->setText(*p.carrier);
    Label40->setText(p.packages);
    Label41->setText(p.netWeight);
    Label42->setText(p.grossWeight);
    Label43->setText(p.date);
    Label44->setText(p.time);
}

// The lines are made as the list shows them: a long document costs the
// lines in sight.
void DocumentViewBody::showRows() {
    // A snapshot of rows_ and the decimals parameter is captured at setSource; later changes reach
    // the list only when showRows runs again.
    auto rows = std::make_shared<const decltype(rows_)>(rows_);
    const int decimals = G.param.rb.priceDecimals;
    List1->setSource(std::make_unique<lists::IndexedSource>(int(rows->size()), [rows, decimals](int i) {
        const auto& [doc, row] = rows->at(std::size_t(i));
        return lists::ListRow{{DocumentRowLine(*doc, row, decimals)}, QString()};
    }));
}

void DocumentViewBody::togglePanel() {
    // State 1 goes to 2 and shows the panel; any other value goes to 1 and hides it.
    panelState_ = panelState_ == 1 ? 2 : 1;
    panel->setVisible(panelState_ == 2);
}

bool DocumentViewBody::hidePanel() {
    // Returns true only when the panel was shown and is now hidden, so the caller knows the call
    // did something.
    if (panelState_ != 2) return false;
    panelState_ = 1;
    panel->hide();
    return true;
}

bool DocumentViewBody::eventFilter(QObject* watched, QEvent* event) {
    // Only right-button presses are handled; every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == panel) {
            // The panel's labels pass the press on to the panel, and the panel
            // would pass it on to the window: one press, one toggle.
            if (panelToggles_) togglePanel();
            return true;
        }
        // A right press on the window or the list always toggles, whatever panelToggles_ says.
        if (watched == window_ || watched == List1->viewport()) {
            togglePanel();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace documents
