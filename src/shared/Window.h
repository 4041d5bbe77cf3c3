#pragma once
// What every window of the program does, written once: its name and caption,
// its size in twips, where it places itself, the window background of the
// parameters, closing (and so unloading), the numeric keypad's decimal comma,
// the program's own edit menu on its text fields, and its registration by
// name, whose modality follows from the window being a dialog or not.  And the
// builder that makes a control with its class, name, caption and twips
// rectangle in one line.

#include "shared/Twips.h"
#include "shared/WindowRegistry.h"

#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <type_traits>

class QKeyEvent;
class QLineEdit;
class QShowEvent;

namespace windows {

// ---- the helpers every window uses ----

// A rectangle in twips: left, top, width, height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QRect pixels() const { return QRect(twips(left), twips(top), twips(width), twips(height)); }
};

// Centres a window on its screen (the primary one while it has none): left
// and top each half the difference of the screen's and the window's frame,
// the fraction dropped; with `topEighth` the top an eighth of it.
void CentreOnScreen(QWidget* w, bool topEighth = false);
// In the main window's area: centred across, an eighth of the free height
// down.  Nothing while there is no area.
void PlaceInArea(QWidget* w);

// A colour of the parameters: blue, green, red from the high to the low byte;
// with the top bit set, a colour of the desktop's scheme.
QColor ParameterColour(qint32 value);
// The value the parameters store for `c`.
qint32 ParameterColourValue(const QColor& c);

// The numeric keypad's decimal key types a comma: true when `e` was that key
// and the comma went into `field` (or, refused by the field, beeped).
bool TypeKeypadComma(QLineEdit* field, QKeyEvent* e);
// Makes that so for every text field inside `root` (made by now).
void UseKeypadComma(QWidget* root);
// Gives every text field inside `root` (made by now) the program's edit menu;
// a window with `editMenu` in its setup has it done when it shows.
void UseEditMenuOnTextFields(QWidget* root);

// Closes a window: its frame in the main window's area when it has one, else
// the window itself.  A window that unloads on close is gone afterwards.
void CloseWindow(QWidget* w);

// ---- the control builder ----

namespace detail {
// Check boxes and option buttons answer a click anywhere in their rectangle,
// the room beyond their caption included, as the operator sees them laid out.
class WholeCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
class WholeRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
template <class W> W* create(QWidget* parent) {
    if constexpr (std::is_same_v<W, QCheckBox>) return new WholeCheckBox(parent);
    else if constexpr (std::is_same_v<W, QRadioButton>) return new WholeRadioButton(parent);
    else return new W(parent);
}
}  // namespace detail

// Makes a control of class W on `parent` with its name, its caption (the
// text of labels, buttons, boxes and fields, the title of frames; nothing
// when empty) and, when given, its rectangle in twips.
template <class W>
W* Make(QWidget* parent, const char* name, const QString& caption = QString(), const TwipsRect* rect = nullptr) {
    W* w = detail::create<W>(parent);
    if (name && *name) w->setObjectName(QLatin1String(name));
    if (!caption.isEmpty()) {
        if constexpr (requires { w->setText(caption); }) w->setText(caption);
        else if constexpr (requires { w->setTitle(caption); }) w->setTitle(caption);
        else if constexpr (requires { w->setEditText(caption); }) w->setEditText(caption);
    }
    if (rect) w->setGeometry(rect->pixels());
    return w;
}
template <class W>
W* Make(QWidget* parent, const char* name, const QString& caption, const TwipsRect& rect) {
    return Make<W>(parent, name, caption, &rect);
}
template <class W>
W* Make(QWidget* parent, const char* name, const TwipsRect& rect) {
    return Make<W>(parent, name, QString(), &rect);
}
// A control whose name is made at run time ("bordo(3)", "Line2").
template <class W>
W* Make(QWidget* parent, const QString& name) {
    W* w = Make<W>(parent, nullptr);
    w->setObjectName(name);
    return w;
}

// ---- the window base ----

// Where a window places itself.
enum class Placement {
    Own,         // its own code places it (or the registry does)
    Screen,      // centred on the screen each time it is shown
    Area,        // in the main window's area as PlaceInArea says (a window
                 // without twipsSize calls it once sized); on the screen, an
                 // eighth down, when shown without the area
};

// What a window states about itself, once, where it is made.
struct WindowSetup {
    const char* name = nullptr;      // the window's name (objectName)
    QString title = QString();       // its caption
    QSize twipsSize = QSize();       // fixed size in twips; none when empty
    Placement placement = Placement::Own;
    bool background = true;          // takes the window background of the parameters
    bool unloadOnClose = false;      // deleted when it closes
    bool escapeCloses = false;       // Esc closes a window that is not a dialog
    bool editMenu = false;           // its text fields show the program's edit menu
    Qt::WindowFlags flags = {};      // its title bar's boxes; none given: the class's own
};

// Puts the focus where typing belongs when a window first shows: a field
// that has it already (the window's own choice) keeps it; otherwise the first field in tab order that takes
// typing (tab bars, buttons, option buttons, check boxes and read-only
// fields are passed over, and a list or table too while a field exists).
// Returns the widget focused, nullptr when the window has nothing to focus.
QWidget* FocusFirstField(QWidget* window);

namespace detail {
void setUp(QWidget* w, const WindowSetup& s);
void shown(QWidget* w, Placement p, bool editMenu, bool first);
bool isEscape(QKeyEvent* e);
}  // namespace detail

template <class Base>
class Window : public Base {
public:
    // A dialog runs modal; any other window lives in the main window's area.
    static constexpr Modality modality = std::is_base_of_v<QDialog, Base> ? Modality::Modal : Modality::Modeless;

protected:
    explicit Window(const WindowSetup& s, QWidget* parent = nullptr)
        : Base(parent), placement_(s.placement), escapeCloses_(s.escapeCloses), editMenu_(s.editMenu) {
        detail::setUp(this, s);
    }

    // A control of this window, in one line.
    template <class W>
    W* add(const char* name, const QString& caption, const TwipsRect& rect) {
        return Make<W>(this, name, caption, &rect);
    }
    template <class W>
    W* add(const char* name, const TwipsRect& rect) {
        return Make<W>(this, name, QString(), &rect);
    }
    template <class W>
    W* add(const char* name, const QString& caption = QString()) {
        return Make<W>(this, name, caption, nullptr);
    }

    void closeWindow() { CloseWindow(this); }

    void showEvent(QShowEvent* e) override {
        Base::showEvent(e);
        detail::shown(this, placement_, editMenu_, !shownBefore_);
        shownBefore_ = true;
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (escapeCloses_ && detail::isEscape(e)) {
            closeWindow();
            return;
        }
        Base::keyPressEvent(e);
    }

private:
    Placement placement_;
    bool escapeCloses_;
    bool editMenu_;
    bool shownBefore_ = false;
};

using Dialog = Window<QDialog>;  // a modal window
using Form = Window<QWidget>;    // a modeless window

// Registers the window class W under its class name, with the modality of
// its kind.
template <class W>
void registerWindowClass() {
    registerWindow(QLatin1String(W::staticMetaObject.className()), [] { return static_cast<QWidget*>(new W); },
                   W::modality);
}

}  // namespace windows

// Registers the window class `Class` under its own name from its file, e.g.
// TAVRO_REGISTER_WINDOW(SCELTA) in SCELTA.cpp.  The program links every
// subsystem library whole, so such a registration is never dropped.
#define TAVRO_REGISTER_WINDOW(Class)                                                                \
    namespace {                                                                                    \
    [[maybe_unused]] const bool tavroWindowRegistered_##Class =                                    \
        (windows::registerWindowClass<Class>(), true);                                             \
    }
