// REGVISUAL: the visual editor of positioned layouts ("Registrazione modulo").
#include "layouts/editors/REGVISUAL.h"
#include "shared/EntryFields.h"

#include "layouts/LayoutName.h"
#include "layouts/Type2Store.h"
#include "shared/Messages.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/PrintPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <tuple>

using namespace layouts::editors;
using windows::TwipsRect;

namespace layouts::editors {

namespace {
// kWhite is the plain field background and the unselected state, kLightYellow marks the one
// selected field (fieldLabelSelected tests for it), and kColumnColour fills every column label.
const QColor kWhite(255, 255, 255);
const QColor kLightYellow(255, 255, 192);
const QColor kColumnColour(255, 192, 192);
}  // namespace

// A label of the page: a field (LKK) or a column of the central rows (LRR).
// Its place and size are kept in twips, its top as a page position.
class PageLabel : public QGraphicsItem {
public:
    // index is the 1-based slot number. The column flag decides whether mouse events go to the
    // owner's column handlers or its field handlers. A label stays hidden until its slot is used.
    PageLabel(REGVISUAL* owner, bool column, int index) : owner_(owner), column_(column), index_(index) {
        setAcceptHoverEvents(true);
        setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
        back = column ? kColumnColour : kWhite;
        setVisible(false);
    }
    // All four are in scene twips, with pageTop measured from the top of the whole page and not
    // from the visible part.
    double left = 0, pageTop = 0, width = kFreeLabelWidth, height = kFreeLabelHeight;
    Pointer pointer = Pointer::Default;
    QColor back;
    QString caption;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;

    // prepareGeometryChange must come before the repaint because width or height may have changed
    // the bounding rectangle; otherwise the scene would keep the old bounds. The cursor follows
    // the pointer kind: vertical or horizontal sizing, a move cursor for Custom, otherwise the
    // default.
    void place() {
        prepareGeometryChange();
        setPos(left, pageTop);
        switch (pointer) {
        case Pointer::SizeNorthSouth: setCursor(Qt::SizeVerCursor); break;
        case Pointer::SizeWestEast: setCursor(Qt::SizeHorCursor); break;
        case Pointer::Custom: setCursor(Qt::SizeAllCursor); break;
        default: unsetCursor(); break;
        }
        update();
    }
    // Its box, the top from the top of the visible part of the page
    // (`scroll` twips down).
    LabelBox box(double scroll) const { return {left, pageTop - scroll, width, height, pointer}; }
    // This is the inverse of box(): a top given from the visible part becomes a page position by
    // adding the scroll. For example, scroll 1500 and b.top 300 give pageTop 1800.
    void setBox(const LabelBox& b, double scroll) {
        left = b.left;
        pageTop = b.top + scroll;
        width = b.width;
        height = b.height;
        pointer = b.pointer;
        place();
    }
    // Off the page: hidden at the page's corner, as wide as a new label.
    void putAway() {
        // The height is left alone here, so ClearEditorCanvas and DeleteSelectedField set it
        // themselves before or around this call.
        setVisible(false);
        left = 0;
        pageTop = 0;
        width = kFreeLabelWidth;
        place();
    }
    // A negative width or height is clamped to zero, so the rectangle is never inverted.
    QRectF boundingRect() const override { return QRectF(0, 0, std::max(0.0, width), std::max(0.0, height)); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QRectF r = boundingRect();
        p->fillRect(r, back);
        p->setPen(QPen(Qt::gray, 0));
        p->drawRect(r);
        if (caption.isEmpty()) return;
        QFont f = font;
        // The scene is in twips (20 per point), so the pixel size is points × 20. For example, 10
        // pt becomes 200 scene units, which the view's 1/15 scale shows as about 13 pixels. A font
        // with no point size falls back to 200.
        f.setPixelSize(std::max(1, int(f.pointSizeF() > 0 ? f.pointSizeF() * 20 : 200)));
        p->setFont(f);
        p->setPen(Qt::black);
        // Captions always sit at the top of the label; only the horizontal alignment varies.
        p->drawText(r, int(align | Qt::AlignTop), caption);
    }

protected:
    // Accepting the press makes this item the mouse grabber, so later moves and the release come
    // here. Positions are item-local twips.
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        e->accept();
        if (column_) owner_->columnMouseDown(index_, e->button() == Qt::LeftButton, e->pos().x(), e->pos().y());
        else owner_->fieldMouseDown(index_, e->button() == Qt::LeftButton, e->pos().x(), e->pos().y());
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override { moved(e->pos()); }
    // Hover moves take the same path as drags, so the owner sees the pointer over a label even
    // with no button down.
    void hoverMoveEvent(QGraphicsSceneHoverEvent* e) override { moved(e->pos()); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override {
        // The mouse-up always goes to the owner first. A click is reported only when the release
        // falls inside the label.
        const bool over = boundingRect().contains(e->pos());
        if (column_) {
            owner_->columnMouseUp(index_);
            if (over) owner_->columnClick(index_);
        } else {
            owner_->fieldMouseUp(index_);
            if (over) owner_->fieldClick(index_);
        }
    }

private:
    void moved(const QPointF& p) {
        if (column_) owner_->columnMouseMove(index_, p.x(), p.y());
        else owner_->fieldMouseMove(index_, p.x(), p.y());
    }
    REGVISUAL* owner_;
    bool column_;
    int index_;
};

}  // namespace layouts::editors

namespace {

// The size arrives as text. Anything that does not parse to a positive number gives 10 points, so
// "" or "0" → 10 and "12" → 12.
QFont labelFont(const QString& name, const QString& size, bool bold, bool underline, bool italic) {
    QFont f(name);
    const double s = size.toDouble();
    f.setPointSizeF(s > 0 ? s : 10);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setItalic(italic);
    return f;
}


// Shown on load when a layout has more fields, columns or code numbers than the slots hold. It
// sets viewOnly_, and saving is then refused.
const QString kViewOnly = QStringLiteral(
    "Il modulo contiene più campi o colonne, o codici, di quanti questa finestra ne possa gestire: viene mostrato "
    "solo in visione e non può essere registrato da qui.");

}  // namespace

REGVISUAL::REGVISUAL(QWidget* parent)
    : windows::Form({.name = "REGVISUAL", .title = QStringLiteral("Registrazione modulo"), .twipsSize = {17400, 11220},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    TabPro1 = add<QTabWidget>("TabPro1", {60, 60, 17280, 10140});
    auto* sel = new QWidget;
    auto* pre = new QWidget;
    TabPro1->addTab(sel, QStringLiteral("Selezione"));
    TabPro1->addTab(pre, QStringLiteral("Anteprima"));

    // The scene is exactly one page in twips. The 1/15 scale below shows 15 twips per screen
    // pixel, the same factor scrollOffset uses.
    page = new QGraphicsScene(0, 0, kPageWidthTwips, kPageHeightTwips, this);
    ViewPort1 = windows::Make<QGraphicsView>(sel, "ViewPort1", QString(), TwipsRect{60, 60, 12300, 9600});
    ViewPort1->setScene(page);
    ViewPort1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ViewPort1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ViewPort1->scale(1.0 / 15, 1.0 / 15);
    page->setBackgroundBrush(Qt::white);
    const QPen grid(QColor(220, 220, 220), 0);
    // The grid has 59 horizontal and 41 vertical lines, one every 284 twips. Their Z of -1e9 keeps
    // them below every label, even one sent to the back.
    for (int k = 1; k <= 59; ++k) page->addLine(0, k * 284, kPageWidthTwips, k * 284, grid)->setZValue(-1e9);
    for (int k = 1; k <= 41; ++k) page->addLine(k * 284, 0, k * 284, kPageHeightTwips, grid)->setZValue(-1e9);
    // Entry 0 is left empty so that slot numbers 1..kFieldSlots index the vector directly. The
    // column vector below does the same.
    fieldLabels_.push_back(nullptr);
    for (int i = 1; i <= kFieldSlots; ++i) {
        auto* l = new PageLabel(this, false, i);
        page->addItem(l);
        fieldLabels_.push_back(l);
    }
    columnLabels_.push_back(nullptr);
    for (int c = 1; c <= kColumnSlots; ++c) {
        auto* l = new PageLabel(this, true, c);
        l->height = kColumnLabelHeight;
        page->addItem(l);
        columnLabels_.push_back(l);
    }
    // This red dashed line marks the space the central rows take. Its Z of 1e9 keeps it above
    // every label, and it stays hidden until rows are inserted.
    Line3 = page->addLine(0, 0, 0, 0, QPen(Qt::red, 0, Qt::DashLine));
    Line3->setZValue(1e9);
    Line3->setVisible(false);

    buildPanel(sel);
    buildBlock(sel);

    const PreviewTab p =
        BuildPreviewTab(this, TabPro1, {60, 60, 15000, 9600}, 15180, DrawMode::Codes, [this](DrawMode m) { draw(m); });
    // This unpacks the preview parts into the window's members in one step.
    std::tie(VS, preview, Command15, Command16, Command17) = std::tie(p.doc, p.view, p.filled, p.codes, p.print);

    Combo5 = MakeNameList(this, 10320, 5200);
    Combo5->setMaxVisibleItems(15);
    Combo5->lineEdit()->setMaxLength(layouts::kLayoutNameLength);
    // The validator refuses an apostrophe anywhere in the name; eventFilter also beeps on that
    // key.
    Combo5->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), Combo5->lineEdit()));
    Command12 = add<QPushButton>("Command12", QStringLiteral("&Registra"), {7320, 10290, 1800, 405});
    Command18 = add<QPushButton>("Command18", QStringLiteral("&Elimina modulo"), {9240, 10290, 1800, 405});
    Command14 = add<QPushButton>("Command14", QStringLiteral("&Annulla"), {11160, 10290, 1800, 405});
    connect(Command12, &QPushButton::clicked, this, [this] { SaveType2Layout(); });
    connect(Command18, &QPushButton::clicked, this, [this] { DeleteType2Layout(); });
    connect(Command14, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Opening.
    ClearLayoutModel();
    // No field is selected at opening, so the panel's first changes write to nothing.
    selectedField_ = 0;
    catalogue_ = layouts::FillFieldCatalogue();
    panel.fillLists(catalogue_.items);
    Combo8->addItems(BlockBorderTexts());
    // The rows block's border list opens on its fourth entry.
    Combo8->setCurrentIndex(3);
    FillLayoutNameList();
    // The name starts empty, so nothing loads until the operator types or picks a name and leaves
    // the box.
    Combo5->setCurrentIndex(-1);
    Combo5->setEditText(QString());
    windows::UseKeypadComma(this);
}

REGVISUAL::~REGVISUAL() = default;

void REGVISUAL::buildPanel(QWidget* tab) {
    // This generic helper creates a widget of the pointer's type on the tab and stores it, sparing
    // the repeated Make calls below.
    auto mk = [tab]<class W>(W*& w, const char* name, const QString& caption, TwipsRect r) {
        w = windows::Make<W>(tab, name, caption, r);
    };
    // X is the left edge of the panel column, just right of the page view, which ends at 60 +
    // 12300 = 12360 twips.
    const int X = 12480;
    using P = PanelPart;
    panel.build(
        this, tab,
        {
            {P::Caption, "Label2", QStringLiteral("X:"), {X, 120, 300, 285}},
            {P::Left, "text1", QString(), {X + 300, 90, 900, 315}},
            {P::Caption, "Label3", QStringLiteral("Y:"), {X + 1320, 120, 300, 285}},
            {P::Top, "text2", QString(), {X + 1620, 90, 900, 315}},
            {P::Caption, "Label4", QStringLiteral("L:"), {X, 480, 300, 285}},
            {P::Width, "text3", QString(), {X + 300, 450, 900, 315}},
            {P::Caption, "Label33", QStringLiteral("H:"), {X + 1320, 480, 300, 285}},
            {P::Height, "text33", QString(), {X + 1620, 450, 900, 315}},
            {P::Frame, "Frame3", QString(), {X, 840, 2600, 315}},
            {P::HeadOption, "Option3", QStringLiteral("Testa"), {0, 0, 1200, 285}},
            {P::TailOption, "Option4", QStringLiteral("Coda"), {1300, 0, 1200, 285}},
            {P::End, nullptr, QString(), {}},
            {P::Frame, "Frame5", QString(), {X, 1200, 2600, 315}},
            {P::CodeOption, "Option5", QStringLiteral("Codice"), {0, 0, 1200, 285}},
            {P::TextOption, "Option6", QStringLiteral("Testo"), {1300, 0, 1200, 285}},
            {P::End, nullptr, QString(), {}},
            {P::ContentCaption, "label100", QStringLiteral("Testo"), {X, 1560, 4700, 285}},
            {P::CodeList, "Combo100", QString(), {X, 1860, 4700, 315}},
            {P::TextBox, "text100", QString(), {X, 1860, 4700, 315}},
            {P::FontName, "Combo1", QString(), {X, 2280, 2800, 315}},
            {P::FontSize, "Combo2", QString(), {X + 2880, 2280, 700, 315}},
            {P::Bold, "Check1", QStringLiteral("G"), {X, 2700, 500, 285}},
            {P::Underline, "Check2", QStringLiteral("S"), {X + 560, 2700, 500, 285}},
            {P::Italic, "Check3", QStringLiteral("C"), {X + 1120, 2700, 500, 285}},
            {P::Caption, "Label6", QStringLiteral("Colore Font:"), {X, 3060, 1400, 285}},
            {P::FontColour, "Label5", QString(), {X + 1440, 3060, 600, 285}, "command8", {X + 2100, 3030, 400, 315}},
            {P::Caption, "Label7", QStringLiteral("Bordi campo"), {X, 3420, 1400, 285}},
            {P::Borders, "Combo3", QString(), {X + 1440, 3390, 1800, 315}},
            {P::Caption, "Label8", QStringLiteral("Colore bordo:"), {X, 3780, 1400, 285}},
            {P::BorderColour, "Label9", QString(), {X + 1440, 3780, 600, 285}, "command1", {X + 2100, 3750, 400, 315}},
            {P::Caption, "Label11", QStringLiteral("Colore sfondo:"), {X, 4140, 1400, 285}},
            {P::BackColour, "Label10", QString(), {X + 1440, 4140, 600, 285}, "Command2", {X + 2100, 4110, 400, 315}},
            {P::Caption, "Label12", QStringLiteral("Allin. testo"), {X, 4500, 1400, 285}},
            {P::Alignment, "Combo4", QString(), {X + 1440, 4470, 1800, 315}},
            {P::Picture, "Check4", QStringLiteral("Immagine:"), {X, 4860, 1300, 285}},
            {P::PictureList, "combo250", QString(), {X + 1340, 4830, 2400, 315}},
        },
        // A colour or a content kind chosen applies at once: to the
        // selected field and column alike, the border colour to a
        // field only.
        {.decimals = 4,
         .colourChosen =
             [this](const QLabel* swatch) {
                 // The border colour exists only for fields. The font and background colours go
                 // through applyBoth to the selected field or column.
                 if (swatch == panel.borderColour) ApplyPanelToField();
                 else applyBoth();
             },
         .contentChosen = [this] { applyBoth(); }});
    panel.chooseContent(false);
    // Through the filter the Delete key clears the chosen picture.
    panel.pictureList->installEventFilter(this);

    mk(check52, "check52", QStringLiteral("A destra"), {X, 5280, 1500, 285});
    mk(check53, "check53", QStringLiteral("Sotto"), {X + 1560, 5280, 1500, 285});
    mk(check51, "check51", QStringLiteral("Stesse dimensioni"), {X, 5580, 2400, 285});
    mk(Check54, "Check54", QStringLiteral("Testo + codice"), {X + 2460, 5580, 2000, 285});
    mk(Command5, "Command5", QStringLiteral("Inserisci campo"), {X, 5940, 1500, 405});
    mk(command6, "command6", QStringLiteral("Elimina campo"), {X + 1540, 5940, 1500, 405});
    mk(XPButton201, "XPButton201", QStringLiteral("In secondo piano"), {X + 3080, 5940, 1700, 405});

    const PropertiesPanel& p = panel;
    // The font, size, alignment, code, style and free-text controls apply to a field and a column
    // alike. Head/tail, borders and picture below apply to a field only.
    for (QComboBox* c : {p.fontName, p.fontSize, p.alignment, p.codeList})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { applyBoth(); });
    for (QCheckBox* c : {p.bold, p.underline, p.italic})
        connect(c, &QCheckBox::toggled, this, [this] { applyBoth(); });
    connect(p.textBox, &QLineEdit::textChanged, this, [this] { applyBoth(); });
    for (QRadioButton* o : {p.headOption, p.tailOption})
        connect(o, &QRadioButton::clicked, this, [this] { ApplyPanelToField(); });
    connect(p.borders, &QComboBox::currentIndexChanged, this, [this] { ApplyPanelToField(); });
    connect(p.pictureList, &QComboBox::currentIndexChanged, this, [this] { ApplyPanelToField(); });
    connect(p.picture, &QCheckBox::clicked, this, [this] {
        panel.pictureTicked();
        ApplyPanelToField();
    });
    // Ticking one box unticks and disables the other; unticking it re-enables the other. So "A
    // destra" and "Sotto" can never both be set.
    auto exclude = [](QCheckBox* clicked, QCheckBox* other) {
        if (clicked->checkState() == Qt::Checked) {
            other->setEnabled(false);
            other->setChecked(false);
        } else if (clicked->checkState() == Qt::Unchecked) {
            other->setEnabled(true);
        }
    };
    // [=, this] copies the local exclude lambda and the pointers into each handler.
    connect(check52, &QCheckBox::clicked, this, [=, this] { exclude(check52, check53); });
    connect(check53, &QCheckBox::clicked, this, [=, this] { exclude(check53, check52); });
    connect(Command5, &QPushButton::clicked, this, [this] { InsertLayoutField(); });
    connect(command6, &QPushButton::clicked, this, [this] { DeleteSelectedField(); });
    connect(XPButton201, &QPushButton::clicked, this, [this] { SendFieldToBack(); });
}

void REGVISUAL::buildBlock(QWidget* tab) {
    const int X = 12480, Y = 6600;
    windows::Make<QLabel>(tab, "Label50", QStringLiteral("Righe centrali"), TwipsRect{X, Y, 3000, 285});
    windows::Make<QLabel>(tab, "Label51", QStringLiteral("Righe:"), TwipsRect{X, Y + 360, 800, 285});
    text51 = windows::Make<QLineEdit>(tab, "text51", QString(), TwipsRect{X + 820, Y + 330, 600, 315});
    windows::Make<QLabel>(tab, "Label52", QStringLiteral("Colonne:"), TwipsRect{X + 1560, Y + 360, 900, 285});
    text52 = windows::Make<QLineEdit>(tab, "text52", QString(), TwipsRect{X + 2480, Y + 330, 600, 315});
    windows::Make<QLabel>(tab, "Label53", QStringLiteral("X:"), TwipsRect{X, Y + 720, 300, 285});
    text53 = windows::Make<QLineEdit>(tab, "text53", QString(), TwipsRect{X + 820, Y + 690, 600, 315});
    windows::Make<QLabel>(tab, "Label54", QStringLiteral("Y:"), TwipsRect{X + 1560, Y + 720, 300, 285});
    text54 = windows::Make<QLineEdit>(tab, "text54", QString(), TwipsRect{X + 2480, Y + 690, 600, 315});
    // The row and column counts are set up with 0 and the X/Y positions with 4, matching the
    // panel's decimals of 4.
    MakeNumberBox(text51, 0);
    MakeNumberBox(text52, 0);
    MakeNumberBox(text53, 4);
    MakeNumberBox(text54, 4);
    Combo8 = windows::Make<QComboBox>(tab, "Combo8", QString(), TwipsRect{X, Y + 1080, 1800, 315});
    windows::Make<QLabel>(tab, "Label19", QStringLiteral("Colore bordo:"), TwipsRect{X, Y + 1470, 1400, 285});
    Label18 = windows::Make<QLabel>(tab, "Label18", QString(), TwipsRect{X + 1440, Y + 1470, 600, 285});
    Command10 = windows::Make<QPushButton>(tab, "Command10", QStringLiteral("..."), TwipsRect{X + 2100, Y + 1440, 400, 315});
    // The rows block's border colour starts at 0.
    SetSwatch(Label18, 0);
    Command7 = windows::Make<QPushButton>(tab, "Command7", QStringLiteral("Inserisci righe centrali"),
                                          TwipsRect{X, Y + 1860, 2800, 405});
    // The starting values are 1 row and 1 column at 0,0, all of which checkBlockLimits accepts.
    text51->setText(QStringLiteral("1"));
    text52->setText(QStringLiteral("1"));
    text53->setText(QStringLiteral("0"));
    text54->setText(QStringLiteral("0"));
    // Checked when left by the operator or the program moving on, never
    // while a message or the edit menu is up.
    for (QLineEdit* b : {text51, text52, text53, text54}) OnFocusLeave(b, kMoves, [this, b] { checkBlockLimits(b); });
    connect(Command10, &QPushButton::clicked, this, [this] { ChooseSwatchColour(Label18, this); });
    connect(Command7, &QPushButton::clicked, this, [this] { InsertCentralRows(); });
}

bool REGVISUAL::eventFilter(QObject* watched, QEvent* event) {
    // The apostrophe key is swallowed with a beep: returning true keeps it from the line edit.
    if (watched == Combo5->lineEdit() && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->text() == QLatin1String("'")) {
            Beep();
            return true;
        }
    }
    // Leaving the name loads it, replacing what the editor holds: only the
    // operator's leaving or the program moving on, never the list opening, a
    // message, another window or the cursor put back elsewhere.
    if (watched == Combo5 && event->type() == QEvent::FocusOut &&
        FocusIs(watched, event, kOwnMoves))
        LoadType2Layout();
    // Any key on the picture list, not only Delete, writes the panel back to the selected field.
    if (watched == panel.pictureList && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) panel.pictureList->setCurrentIndex(-1);
        ApplyPanelToField();
    }
    return windows::Form::eventFilter(watched, event);
}

// ---- labels ----

LabelBox REGVISUAL::fieldLabel(int i) const { return fieldLabels_[size_t(i)]->box(scrollOffset()); }
LabelBox REGVISUAL::columnLabel(int c) const { return columnLabels_[size_t(c)]->box(scrollOffset()); }
bool REGVISUAL::fieldLabelVisible(int i) const { return fieldLabels_[size_t(i)]->isVisible(); }
bool REGVISUAL::columnLabelVisible(int c) const { return columnLabels_[size_t(c)]->isVisible(); }
QString REGVISUAL::fieldCaption(int i) const { return fieldLabels_[size_t(i)]->caption; }
QString REGVISUAL::columnCaption(int c) const { return columnLabels_[size_t(c)]->caption; }
bool REGVISUAL::fieldLabelSelected(int i) const { return fieldLabels_[size_t(i)]->back == kLightYellow; }
bool REGVISUAL::redLineVisible() const { return Line3->isVisible(); }
// The scroll bar counts pixels, so the offset is (value − minimum) × 15 twips. For example, value
// 100 with minimum 0 gives 1500.
double REGVISUAL::scrollOffset() const {
    const QScrollBar* bar = ViewPort1->verticalScrollBar();
    return (bar->value() - bar->minimum()) * 15.0;
}
// Converting back truncates to whole pixels: 1510 twips → 100 pixels, which reads back as 1500.
void REGVISUAL::setScrollOffset(double twips) {
    QScrollBar* bar = ViewPort1->verticalScrollBar();
    bar->setValue(bar->minimum() + int(twips / 15.0));
}

void REGVISUAL::showEvent(QShowEvent* e) {
    windows::Form::showEvent(e);
    // The page opens at its top (a view centres its scene by itself).
    setScrollOffset(0);
}

void REGVISUAL::setFieldLabel(int i, const LabelBox& b) { fieldLabels_[size_t(i)]->setBox(b, scrollOffset()); }
void REGVISUAL::setColumnLabel(int c, const LabelBox& b) { columnLabels_[size_t(c)]->setBox(b, scrollOffset()); }

// frontZ_ only grows, so the label touched last draws above all others.
void REGVISUAL::bringToFront(int i) { fieldLabels_[size_t(i)]->setZValue(++frontZ_); }

void REGVISUAL::fillReadouts(const LabelBox& label) {
    // ReadoutsOf turns the twips box and the scroll into the X, Y, L, H values the panel shows.
    const Readouts r = ReadoutsOf(label, scrollOffset());
    panel.showPlace(r.x, r.y, r.width, r.height);
}

// The label of slot i as the slot says: place, size, font, alignment, caption.
void REGVISUAL::mirrorSlot(int i) {
    // Slot values are in centimetres and become twips through kTwipsPerCm. An unknown alignment
    // text is shown on the left. The caption is the code for content kind 1, the free text for
    // kind 2, and empty for any other kind.
    const Type2LayoutField& s = slots_.elements[size_t(i)];
    PageLabel* l = fieldLabels_[size_t(i)];
    l->left = s.left * kTwipsPerCm;
    l->pageTop = s.top * kTwipsPerCm;
    l->width = s.width * kTwipsPerCm;
    l->height = s.height * kTwipsPerCm;
    l->font = labelFont(s.fontName, s.fontSize, s.bold == 1, s.underline == 1, s.italic == 1);
    if (s.alignment == QLatin1String("Destra")) l->align = Qt::AlignRight;
    else if (s.alignment == QLatin1String("Centro")) l->align = Qt::AlignHCenter;
    else l->align = Qt::AlignLeft;
    l->caption = s.contentKind == 1 ? s.fieldCode : s.contentKind == 2 ? s.fixedText : QString();
    l->setVisible(true);
    l->place();
}

// ---- the window's routines ----

void REGVISUAL::ClearEditorCanvas() {
    // Every slot is marked free, and the height is reset before putAway, which leaves height
    // alone. Calling bringToFront in slot order restores the stacking order. The model itself is
    // untouched; callers pair this with ClearLayoutModel.
    for (int i = 1; i <= kFieldSlots; ++i) {
        slotInUse_[size_t(i)] = 0;
        fieldLabels_[size_t(i)]->height = kFreeLabelHeight;
        fieldLabels_[size_t(i)]->putAway();
        bringToFront(i);
    }
    for (int c = 1; c <= kColumnSlots; ++c) {
        columnInUse_[size_t(c)] = 0;
        columnLabels_[size_t(c)]->putAway();
    }
    Line3->setVisible(false);
}

// The in-use marks are copied out and put back around the clear, so only the slot contents are
// reset and the labels' page state is kept.
void REGVISUAL::ClearLayoutModel() {
    const auto inUse = slotInUse_;
    slots_.clear();
    slotInUse_ = inUse;
}

void REGVISUAL::FillLayoutNameList() { ListLayoutNames(Combo5); }

void REGVISUAL::LoadType2Layout() {
    const QString typed = Combo5->currentText();
    // With no name typed there is nothing to load.
    if (typed.isEmpty()) return;
    // The editor switches to the page tab and scrolls to the top first, so every position placed
    // below is measured with a scroll of 0.
    TabPro1->setCurrentIndex(0);
    setScrollOffset(0);
    layouts::Type2Layout stored;
    // A failed read returns before anything is cleared, leaving the editor as it was.
    if (layouts::ReadType2LayoutForEditing(typed, stored) != 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearEditorCanvas();
    ClearLayoutModel();
    panel.picture->setChecked(false);
    panel.pictureList->setCurrentIndex(-1);
    const Type2LayoutHeader& h = stored.header;
    ShowCentralBlock(blockBoxes(), h);
    // What this editor cannot hold is shown as far as it goes and never
    // written back cut down.
    bool overfull = h.centralColumnCount > kColumnSlots;
    // An empty code never counts. Any code whose number is over 300 flags the layout as overfull.
    auto beyondTable = [](const QString& code) {
        return !code.isEmpty() && CodeNumber(code) > 300;
    };
    for (const Type2LayoutField& e : stored.elements) {
        const int i = e.fieldNumber;
        // Only elements of kind 1 (fields) are loaded; all others are skipped.
        if (e.elementKind != 1) continue;
        // A field number outside the slots is skipped. An in-range field with a code beyond the
        // table is still shown, but it marks the layout view-only.
        if (i < 1 || i > kFieldSlots || beyondTable(e.fieldCode)) {
            overfull = true;
            if (i < 1 || i > kFieldSlots) continue;
        }
        Type2LayoutField s = e;
        // The stored height is recomputed together with the font size by LoadedFieldHeight.
        s.height = LoadedFieldHeight(e.height, e.fontSize);
        slots_.elements[size_t(i)] = s;
        // -1 marks a slot as in use; 0 means free.
        slotInUse_[size_t(i)] = -1;
        mirrorSlot(i);
    }
    // Columns are laid left to right from the block's left edge, each starting where the previous
    // one ends. For example, a left of 2 cm with widths 3 and 4 cm starts them at 2 and 5 cm. Each
    // keeps kColumnLabelHeight.
    double x = h.centralLeft * kTwipsPerCm;
    for (size_t k = 0; k < stored.columns.size(); ++k) {
        const int c = int(k) + 1;
        const Type2LayoutRow& r = stored.columns[k];
        if (beyondTable(r.fieldCode)) overfull = true;
        // Columns beyond the slots are not shown and make the layout view-only.
        if (c > kColumnSlots) {
            overfull = true;
            continue;
        }
        slots_.columns[size_t(c)] = r;
        columnInUse_[size_t(c)] = -1;
        PageLabel* l = columnLabels_[size_t(c)];
        l->pageTop = h.centralTop * kTwipsPerCm;
        l->width = r.columnWidth * kTwipsPerCm;
        l->left = x;
        x += l->width;
        l->setVisible(true);
        l->place();
    }
    selectedField_ = 0;
    // viewOnly_ stays set until a save or delete resets the entry, blocking every save of this
    // layout.
    viewOnly_ = overfull;
    QApplication::restoreOverrideCursor();
    if (overfull) ShowMessage(kViewOnly, MsgExclamation, QString());
}

CentralBlockBoxes REGVISUAL::blockBoxes() const { return {text51, text52, text53, text54, Combo8, Label18}; }

// The counts are rounded to the nearest whole number, halves away from zero, so 2.5 → 3.
CentralBlockValues REGVISUAL::blockValues() const {
    return {int(std::lround(BoxValue(text51))), int(std::lround(BoxValue(text52))), BoxValue(text53),
            BoxValue(text54), Combo8->currentText(), SwatchColour(Label18)};
}

void REGVISUAL::resetEntryAfterSaveOrDelete() {
    ResetCentralBlock(blockBoxes());
    ClearLayoutModel();
    Combo5->setEditText(QString());
    TabPro1->setCurrentIndex(0);
    ClearEditorCanvas();
    selectedField_ = 0;
    selectedColumn_ = 0;
    viewOnly_ = false;
    setScrollOffset(0);
}

void REGVISUAL::SaveType2Layout() {
    if (Combo5->currentText().isEmpty()) {
        RefuseNamelessLayout(QString());
        return;
    }
    if (viewOnly_) {
        ShowMessage(kViewOnly, MsgExclamation, QString());
        return;
    }
    const CentralBlockValues b = blockValues();
    bool existed = false;
    // When LayoutToWrite gives nothing back, nothing is written. existed reports whether the name
    // was already stored.
    std::optional<layouts::Type2Layout> layout = LayoutToWrite(Combo5->currentText(), QString(), b, b.columns, existed);
    if (!layout) return;
    // Every in-use slot is written in slot order. Free slots are left out whatever they still
    // hold.
    for (int i = 1; i <= kFieldSlots; ++i)
        if (slotInUse_[size_t(i)] != 0) layout->elements.push_back(slots_.elements[size_t(i)]);
    // The number of columns written follows the rows block's column count, capped at
    // kMaxColumnNumber, and not the number of labels shown.
    for (int c = 1; c <= b.columns && c <= layouts::kMaxColumnNumber; ++c)
        layout->columns.push_back(slots_.columns[size_t(c)]);
    if (!WriteUnderWaitCursor(*layout)) return;  // reported; what the operator built stays
    resetEntryAfterSaveOrDelete();
    panel.picture->setChecked(false);
    panel.pictureList->setCurrentIndex(-1);
    // A new name is added to the list with Combo5's signals blocked while its items and text
    // change. The name box is then left empty.
    if (!existed) {
        const QSignalBlocker quiet(Combo5);
        Combo5->addItem(layout->name);
        Combo5->setCurrentIndex(-1);
        Combo5->setEditText(QString());
    }
}

void REGVISUAL::DeleteType2Layout() {
    // Deletion needs a typed name and the operator's confirmation. A failed store deletion leaves
    // the editor untouched.
    if (Combo5->currentText().isEmpty()) return;
    if (!ConfirmLayoutDeletion()) return;
    if (!layouts::DeleteType2Layout(Combo5->currentText())) return;
    resetEntryAfterSaveOrDelete();
    FillLayoutNameList();
}

// ---- fields on the page ----

void REGVISUAL::InsertLayoutField() {
    // This returns the lowest free slot, or 0 when every slot is in use.
    auto freeSlot = [this] {
        for (int i = 1; i <= kFieldSlots; ++i)
            if (slotInUse_[size_t(i)] == 0) return i;
        return 0;
    };
    // A new field takes the panel as it stands, with no picture and no text.
    auto takePanel = [this](const LabelBox& placed) {
        fillReadouts(placed);
        panel.picture->setChecked(false);
        panel.pictureList->setCurrentIndex(-1);
        panel.textBox->clear();
        // Clearing the filling flag lets ApplyPanelToField write the panel into the new, already
        // selected, field.
        fillingFieldPanel_ = false;
        ApplyPanelToField();
    };
    int i = freeSlot();
    if (i == 0) return;
    // The panel's own changes below apply to the new field only.
    selectedColumn_ = 0;
    const double s = scrollOffset();
    std::optional<LabelBox> reference;
    if (selectedField_ > 0) reference = fieldLabel(selectedField_);
    // The options are, in order: to the right, below, the same size, and a text-plus-code pair.
    const InsertOptions o{check52->isChecked(), check53->isChecked(), check51->isChecked(), Check54->isChecked()};
    slotInUse_[size_t(i)] = -1;
    fieldLabels_[size_t(i)]->setVisible(true);
    LabelBox placed = PlaceNewField(reference, o, s);
    // A pair needs a reference field. The first field is placed by PairFirst and takes the panel.
    // If no second slot is free, the insertion stops with only the first field, which is left
    // unmarked.
    if (reference && o.pair) {
        placed = PairFirst(placed, o);
        setFieldLabel(i, placed);
        selectedField_ = i;
        takePanel(placed);
        const int g = freeSlot();
        if (g == 0) return;
        slotInUse_[size_t(g)] = -1;
        fieldLabels_[size_t(g)]->setVisible(true);
        i = g;
        placed = PairSecond(placed);
    }
    setFieldLabel(i, placed);
    selectedField_ = i;
    // Only the last field inserted is marked and raised.
    ClearSelectionMarks();
    fieldLabels_[size_t(i)]->back = kLightYellow;
    bringToFront(i);
    takePanel(placed);
}

void REGVISUAL::DeleteSelectedField() {
    // The refusal applies only when column 1 is selected. With any other column selected,
    // selectedField_ is already 0, so the "no field" message follows.
    if (selectedColumn_ == 1) {
        ShowMessage(QStringLiteral("Non è possibile eliminare le righe centrali. Inserirle di nuovo le righe centrali "
                                   "che si sostituiranno alle precedenti."),
                    MsgExclamation, QString());
        return;
    }
    if (selectedField_ == 0) {
        ShowMessage(QStringLiteral("Non è stato selezionato nessun campo"), MsgExclamation, QString());
        return;
    }
    const int s = selectedField_;
    PageLabel* l = fieldLabels_[size_t(s)];
    l->setVisible(false);
    slotInUse_[size_t(s)] = 0;
    // Setting the kind to 0 and clearing the in-use mark keep the slot out of the next save and
    // free it for reuse.
    slots_.elements[size_t(s)].elementKind = 0;
    slots_.elements[size_t(s)].left = 0;
    l->left = 0;
    l->width = kFreeLabelWidth;
    l->height = kFreeLabelHeight;
    l->place();
    selectedField_ = 0;
    panel.chooseContent(false);
    panel.codeList->setCurrentIndex(0);
    panel.textBox->clear();
    panel.picture->setChecked(false);
}

void REGVISUAL::SendFieldToBack() {
    if (selectedField_ == 0) return;
    // Back values also drop below -1e6, so the label goes under every front value yet stays above
    // the grid at -1e9.
    fieldLabels_[size_t(selectedField_)]->setZValue(--backZ_ - 1e6);
}

void REGVISUAL::fieldClick(int i) {
    selectedColumn_ = 0;
    selectedField_ = i;
    ClearSelectionMarks();
    fieldLabels_[size_t(i)]->back = kLightYellow;
    fieldLabels_[size_t(i)]->update();
    bringToFront(i);
    // While the flag is set, the panel's change signals find ApplyPanelToField returning early, so
    // showing a field never writes it back.
    fillingFieldPanel_ = true;
    ShowFieldInPanel();
    fillingFieldPanel_ = false;
}

void REGVISUAL::fieldMouseDown(int i, bool leftButton, double x, double y) {
    // The press state is kept in mouse_ for the moves and the release that follow.
    PressField(mouse_, fieldLabel(i), leftButton, x, y);
}

void REGVISUAL::fieldMouseMove(int i, double x, double y) {
    LabelBox b = fieldLabel(i);
    // MoveOverField reports false when the move changes nothing. Otherwise it updates b in place.
    if (!MoveOverField(mouse_, b, fieldLabelSelected(i), x, y, scrollOffset())) return;
    // A drag moves the selection mark onto the dragged label.
    if (mouse_.moving) {
        ClearSelectionMarks();
        fieldLabels_[size_t(i)]->back = kLightYellow;
    }
    setFieldLabel(i, b);
    fillReadouts(b);
    Type2LayoutField& s = slots_.elements[size_t(i)];
    // The slot's centimetre place is read back from the panel readouts just filled, which makes
    // the panel the conversion path from twips.
    panel.readPlace(s);
}

void REGVISUAL::fieldMouseUp(int i) {
    LabelBox b = fieldLabel(i);
    // Release ends the drag in mouse_ and may correct the final box before it is stored.
    Release(mouse_, b);
    setFieldLabel(i, b);
}

// ---- columns of the central rows ----

void REGVISUAL::columnClick(int c) {
    // The selected column is marked by the caption "X", which the move handler below tests for.
    // Selecting a column deselects any field.
    selectedColumn_ = c;
    ClearSelectionMarks();
    selectedField_ = 0;
    for (int k = 1; k <= kColumnSlots; ++k) columnLabels_[size_t(k)]->caption.clear();
    columnLabels_[size_t(c)]->caption = QStringLiteral("X");
    columnLabels_[size_t(c)]->update();
    fillReadouts(columnLabel(c));
    // As with fields, the flag stops the panel's signals from writing back while the column is
    // being shown.
    fillingColumnPanel_ = true;
    ShowColumnInPanel();
    fillingColumnPanel_ = false;
}

void REGVISUAL::columnMouseDown(int c, bool leftButton, double x, double y) {
    PressColumn(mouse_, columnLabel(c), leftButton, x, y);
}

void REGVISUAL::columnMouseMove(int c, double x, double) {
    std::vector<LabelBox> boxes;
    // The boxes vector is 0-based, so column c sits at c - 1. A resize can also change one
    // neighbour, which comes back in neighbour.
    for (int k = 1; k <= kColumnSlots; ++k) boxes.push_back(columnLabel(k));
    int neighbour = 0;
    const int count = int(std::lround(BoxValue(text52)));
    if (!MoveOverColumn(mouse_, boxes, c, columnCaption(c) == QLatin1String("X"), count, x, neighbour)) return;
    setColumnLabel(c, boxes[size_t(c - 1)]);
    if (neighbour > 0) setColumnLabel(neighbour, boxes[size_t(neighbour - 1)]);
    fillReadouts(boxes[size_t(c - 1)]);
    // The dragged column's width comes from the panel's L readout. The neighbour's width is
    // derived from its twips width by TenthsRule.
    slots_.columns[size_t(c)].columnWidth = BoxValue(panel.width);
    if (neighbour > 0) slots_.columns[size_t(neighbour)].columnWidth = TenthsRule(boxes[size_t(neighbour - 1)].width);
}

void REGVISUAL::columnMouseUp(int c) {
    LabelBox b = columnLabel(c);
    Release(mouse_, b);
    setColumnLabel(c, b);
}

void REGVISUAL::InsertCentralRows() {
    // Confirmation is asked only when rows already exist, shown by column 1 being visible, and the
    // default answer is No.
    if (columnLabels_[1]->isVisible() &&
        ShowMessage(QStringLiteral("Le righe centrale sostituiranno le precedenti inserite. Confermare l'operazione?"),
                    MsgYesNoDefaultNo, QString()) != AnswerYes)
        return;
    const int n = int(std::lround(BoxValue(text52)));
    const double x = BoxValue(text53), y = BoxValue(text54);
    const int rows = int(std::lround(BoxValue(text51)));
    // CentralColumnWidth gives nothing when the columns would come out too narrow.
    const std::optional<double> w = CentralColumnWidth(x, y, n);
    if (!w) {
        // Columns narrower than a tenth of a centimetre cannot be shown or
        // printed: nothing changes.
        ShowMessage(QStringLiteral("Le colonne risulterebbero più strette di 0,1 cm: ridurre il numero delle colonne "
                                   "o la posizione X."),
                    MsgExclamation, QString());
        return;
    }
    ShowMessage(QStringLiteral("Vengono inserite ") + text52->text() +
                    QStringLiteral(" colonne nella posizione X  Y indicata. Per ogni colonna selezionare il campo ed "
                                   "inserire le proprietà. Una riga rossa tratteggiata indica lo spazio (teorico, per "
                                   "una dimensione 10) occupato dalle righe centrali. Verificare con l'anteprima come "
                                   "verrà stampato."),
                MsgInformation, QString());
    // Selections are cleared before the panel is reset below, so those resets reach no field or
    // column through applyBoth.
    ClearSelectionMarks();
    selectedField_ = 0;
    selectedColumn_ = 0;
    // All previous columns are freed and hidden. The new ones, at most kColumnSlots of them, are
    // laid out from scratch.
    for (int c = 1; c <= kColumnSlots; ++c) {
        columnInUse_[size_t(c)] = 0;
        columnLabels_[size_t(c)]->setVisible(false);
    }
    const CentralStrip strip = LayOutCentralStrip(x, y, std::min(n, kColumnSlots), rows, *w, scrollOffset());
    for (size_t k = 0; k < strip.columns.size(); ++k) {
        const int c = int(k) + 1;
        columnInUse_[size_t(c)] = -1;
        columnLabels_[size_t(c)]->setVisible(true);
        setColumnLabel(c, strip.columns[k]);
    }
    const double s = scrollOffset();
    // The strip's line Y is measured from the visible part and becomes a page position by adding
    // the scroll, as setBox does for labels.
    Line3->setLine(strip.lineLeft, strip.lineY + s, strip.lineRight, strip.lineY + s);
    Line3->setVisible(true);
    // Every column starts in Courier New 10, plain, black on white, on the
    // left, with an empty free text.
    for (int k = 0; k < panel.fontName->count(); ++k)
        if (panel.fontName->itemText(k).toUpper() == QLatin1String("COURIER NEW")) {
            panel.fontName->setCurrentIndex(k);
            break;
        }
    panel.fontSize->setCurrentIndex(2);
    for (QCheckBox* c : {panel.bold, panel.underline, panel.italic}) c->setChecked(false);
    SetSwatch(panel.fontColour, 0);
    SetSwatch(panel.backColour, 0xFFFFFF);
    panel.alignment->setCurrentIndex(0);
    panel.chooseContent(false);
    panel.textBox->clear();
    // Each new column reads the same reset panel, so all start alike. The width from
    // CentralColumnWidth then replaces whatever the panel gave.
    for (int c = 1; c <= std::min(n, kColumnSlots); ++c) {
        Type2LayoutRow& col = slots_.columns[size_t(c)];
        panel.readColumn(col);
        col.columnWidth = *w;
    }
}

// ---- the properties panel ----

void REGVISUAL::applyBoth() {
    // Field and column clicks each clear the other selection, so normally only one of these
    // writes.
    if (selectedField_ > 0) ApplyPanelToField();
    if (selectedColumn_ > 0) ApplyPanelToColumn();
}

void REGVISUAL::ClearSelectionMarks() {
    // A field's selection mark is its yellow background; a column's is its caption. Only labels
    // that carry a mark are repainted.
    for (int i = 1; i <= kFieldSlots; ++i)
        if (fieldLabels_[size_t(i)]->back != kWhite) {
            fieldLabels_[size_t(i)]->back = kWhite;
            fieldLabels_[size_t(i)]->update();
        }
    for (int c = 1; c <= kColumnSlots; ++c)
        if (!columnLabels_[size_t(c)]->caption.isEmpty()) {
            columnLabels_[size_t(c)]->caption.clear();
            columnLabels_[size_t(c)]->update();
        }
}

void REGVISUAL::ShowFieldInPanel() { panel.showElement(slots_.elements[size_t(selectedField_)]); }

void REGVISUAL::ShowColumnInPanel() {
    panel.showColumn(slots_.columns[size_t(selectedColumn_)]);
    // The H readout always shows 0.5 for a column, whatever its label's height.
    SetBoxValue(panel.height, 0.5);
}

void REGVISUAL::ApplyPanelToField() {
    // Nothing is written with no field selected, or while ShowFieldInPanel is filling the panel.
    if (selectedField_ <= 0 || fillingFieldPanel_) return;
    Type2LayoutField& s = slots_.elements[size_t(selectedField_)];
    s.elementKind = 1;
    panel.readElement(s);
    // The line values are zeroed, so a field never carries line data.
    s.lineX1 = s.lineX2 = s.lineY1 = s.lineY2 = s.lineThickness = s.lineColour = 0;
    PageLabel* l = fieldLabels_[size_t(selectedField_)];
    l->font = labelFont(s.fontName, s.fontSize, s.bold == 1, s.underline == 1, s.italic == 1);
    // "Sinistra" and "Giustif." both show on the left. Any other unknown text keeps the label's
    // previous alignment.
    if (s.alignment == QLatin1String("Sinistra") || s.alignment == QLatin1String("Giustif.")) l->align = Qt::AlignLeft;
    else if (s.alignment == QLatin1String("Destra")) l->align = Qt::AlignRight;
    else if (s.alignment == QLatin1String("Centro")) l->align = Qt::AlignHCenter;
    // Unlike mirrorSlot, any content kind other than 1 shows the free text.
    l->caption = s.contentKind == 1 ? s.fieldCode : s.fixedText;
    l->update();
}

void REGVISUAL::ApplyPanelToColumn() {
    if (selectedColumn_ <= 0 || fillingColumnPanel_) return;
    panel.readColumn(slots_.columns[size_t(selectedColumn_)]);
}

void REGVISUAL::checkBlockLimits(QLineEdit* box) {
    const double v = BoxValue(box);
    QString corrected;
    // Out-of-range values are replaced with a beep. For example, columns 25 → 20, rows or columns
    // 0 → 1, X over 18 → 0, and Y over 28 → 0.
    if (box == text51 && v == 0) corrected = QStringLiteral("1");
    if (box == text52 && v == 0) corrected = QStringLiteral("1");
    if (box == text52 && v > 20) corrected = QStringLiteral("20");
    if (box == text53 && v > 18) corrected = QStringLiteral("0");
    if (box == text54 && v > 28) corrected = QStringLiteral("0");
    if (corrected.isEmpty()) return;
    Beep();
    box->setText(corrected);
}

// ---- preview ----

void REGVISUAL::draw(DrawMode mode) {
    // The visual editor draws no lines; its block's columns are justified.
    DrawEditorLayout(VS, slots_, catalogue_.widths, blockValues(), mode, false, true);
}

// Both entry points draw into the preview document through the same draw path, with the codes or
// with filled values.
void REGVISUAL::DrawLayoutCodes() { draw(DrawMode::Codes); }
void REGVISUAL::DrawLayoutFilled() { draw(DrawMode::Filled); }

TAVRO_REGISTER_WINDOW(REGVISUAL)
