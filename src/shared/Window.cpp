// The window base and the helpers every window shares.
#include "shared/Window.h"

#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/WindowRoutines.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <utility>

namespace windows {

namespace {

// The keypad's decimal key on the fields of a window.
class KeypadComma : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        // A rate field types it itself: it must know of a comma it refused,
        // to refuse the decimals typed after it.
        if (qobject_cast<RateField*>(field)) return false;
        return field && TypeKeypadComma(field, static_cast<QKeyEvent*>(e));
    }
};

// A push button's Alt key does what a click on it does: the cursor leaves
// the field it is in for the button first, so that the field's own leave
// handling (its check, what it computes into the row or the totals) runs
// before the button acts, and a refusal there stops a saving button as it
// stops a click.  Qt alone clicks the button with the cursor still in the
// field, and a value typed and not yet left would never be taken.
class ShortcutClicks : public QObject {
public:
    static void watch() {
        static bool watching = false;
        if (std::exchange(watching, true)) return;
        // Owned by the application, which outlives every window it watches.
        qApp->installEventFilter(new ShortcutClicks(qApp));
    }
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return strayAltLetter(watched, static_cast<QKeyEvent*>(e));
        if (e->type() != QEvent::Shortcut) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || static_cast<QShortcutEvent*>(e)->isAmbiguous()) return false;
        if (!button->isEnabled() || !button->isVisible()) return false;
        // A key that is no longer the button's own (its text changed) is Qt's.
        if (button->shortcut() != static_cast<QShortcutEvent*>(e)->key()) return false;
        const QPointer<QPushButton> still = button;
        // A saving button refuses for itself what the field's leave refused
        // (it checks the fields again); a cancelling one goes on regardless.
        if (button->focusPolicy() & Qt::ClickFocus) button->setFocus(Qt::ShortcutFocusReason);
        // The leave handling may have closed or disabled the window's button.
        if (still && still->isEnabled() && still->isVisible()) still->click();
        return true;
    }

private:
    // An Alt key and a letter (an accented one too) that no button or menu
    // took (those come as a shortcut, before the key itself) beeps and types
    // nothing: Qt would put the letter into the field.  AltGr is no Alt key
    // here, so what it types ("€", "@") is typed as ever, and an open menu
    // takes its letters itself.
    static bool strayAltLetter(QObject* watched, const QKeyEvent* k) {
        if (!watched->isWidgetType() || QApplication::activePopupWidget()) return false;
        const auto held = k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (held != Qt::AltModifier || k->text().size() != 1 || !k->text().at(0).isLetter()) return false;
        Beep();
        return true;
    }
};

}  // namespace

void CentreOnScreen(QWidget* w, bool topEighth) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = w->frameGeometry().size();
    w->move(area.left() + (area.width() - size.width()) / 2,
            area.top() + (area.height() - size.height()) / (topEighth ? 8 : 2));
}

void PlaceInArea(QWidget* w) {
    QMdiArea* area = mdiArea();
    if (!area) return;
    const QSize free = area->viewport()->size() - w->size();
    w->move(qMax(0, free.width() / 2), qMax(0, free.height() / 8));
    // The registry places the frame by the same rule once it has one.
    w->setProperty(kPlaceAnEighthDown, true);
    w->setProperty(kPlacedByRule, w->pos());
}

namespace {

// The control that a widget of the tab chain belongs to: the text box inside
// a list box or spin box is its owner.
QWidget* ownerControl(QWidget* c) {
    QWidget* p = c->parentWidget();
    if (p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))) return p;
    return c;
}

// A control the operator types or picks a value in.
bool takesTyping(QWidget* c) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) return !e->isReadOnly();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) return !s->isReadOnly();
    if (qobject_cast<QComboBox*>(c)) return true;
    if (auto* t = qobject_cast<QTextEdit*>(c)) return !t->isReadOnly();
    if (auto* t = qobject_cast<QPlainTextEdit*>(c)) return !t->isReadOnly();
    return false;
}

bool isList(QWidget* c) { return qobject_cast<QAbstractItemView*>(c) != nullptr; }

bool canTakeFocus(QWidget* window, QWidget* c) {
    return c != window && window->isAncestorOf(c) && c->isEnabled() && c->isVisibleTo(window) &&
           (c->focusPolicy() & Qt::TabFocus);
}

}  // namespace

QWidget* FocusFirstField(QWidget* window) {
    // A field the window chose before it showed keeps the focus (Qt itself
    // may have given it to an option button or a tab bar by then).
    if (QWidget* chosen = window->focusWidget()) {
        QWidget* owner = ownerControl(chosen);
        if (owner != window && window->isAncestorOf(owner) && takesTyping(owner) && owner->isEnabled() &&
            owner->isVisibleTo(window))
            return chosen;
    }
    QWidget* firstList = nullptr;
    QWidget* c = window->nextInFocusChain();
    for (int guard = 0; c && c != window && guard < 10000; c = c->nextInFocusChain(), ++guard) {
        if (!canTakeFocus(window, c)) continue;
        QWidget* owner = ownerControl(c);
        if (takesTyping(owner)) {
            owner->setFocus(Qt::OtherFocusReason);
            return owner;
        }
        if (!firstList && isList(owner)) firstList = owner;
    }
    if (firstList) firstList->setFocus(Qt::OtherFocusReason);
    return firstList;
}

QColor ParameterColour(qint32 value) {
    const quint32 v = quint32(value);
    if (v & 0x80000000u) return QApplication::palette().color(QPalette::Dark);
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

qint32 ParameterColourValue(const QColor& c) { return qint32(c.red() | (c.green() << 8) | (c.blue() << 16)); }

bool TypeKeypadComma(QLineEdit* field, QKeyEvent* e) {
    if (!(e->modifiers() & Qt::KeypadModifier)) return false;
    const bool decimalKey = e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma ||
                            e->text() == QLatin1String(".") || e->text() == QLatin1String(",");
    if (!decimalKey) return false;
    const QString before = field->text();
    field->insert(QStringLiteral(","));
    // A comma the field refuses (its validator, its length) is heard, and
    // the digits typed after it are not taken for whole ones.
    if (field->text() == before && !field->isReadOnly()) {
        Beep();
        NoteCommaRefused(field);
    }
    return true;
}

void UseKeypadComma(QWidget* root) {
    auto* filter = new KeypadComma(root);
    for (QLineEdit* e : root->findChildren<QLineEdit*>()) e->installEventFilter(filter);
}

void UseEditMenuOnTextFields(QWidget* root) {
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        // The text box inside a list or spin box is reached through its owner.
        if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !qobject_cast<QComboBox*>(e->parentWidget()))
            UseEditPopupMenu(e);
    for (QTextEdit* e : root->findChildren<QTextEdit*>()) UseEditPopupMenu(e);
    for (QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>()) UseEditPopupMenu(e);
}

void CloseWindow(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->close();
        return;
    }
    w->close();
}

namespace detail {

void setUp(QWidget* w, const WindowSetup& s) {
    // Every text field of every window gets the cursor back from a refusal
    // as the entry fields do, its plain code and description fields too.
    WatchCursorReturns();
    ShortcutClicks::watch();
    if (s.name) w->setObjectName(QLatin1String(s.name));
    if (!s.title.isNull()) w->setWindowTitle(s.title);
    if (s.flags != Qt::WindowFlags()) w->setWindowFlags(s.flags);
    if (s.twipsSize.isValid()) w->setFixedSize(twips(s.twipsSize.width()), twips(s.twipsSize.height()));
    if (s.unloadOnClose) w->setAttribute(Qt::WA_DeleteOnClose);
    if (s.flags != Qt::WindowFlags()) w->setProperty(kFrameHints, s.flags.toInt());
    if (s.placement == Placement::Area) w->setProperty(kPlaceAnEighthDown, true);
    if (s.background) applyWindowBackground(w);
    // A window that takes its size from its layout places itself once sized.
    if (s.placement == Placement::Area && s.twipsSize.isValid()) PlaceInArea(w);
}

void shown(QWidget* w, Placement p, bool editMenu, bool first) {
    // Its fields are all made by the time it shows; a field that has the
    // menu already keeps the one it has.
    if (editMenu) UseEditMenuOnTextFields(w);
    if (p == Placement::Screen) CentreOnScreen(w);
    // Shown on its own (no main window): placed on the screen by the same rule.
    else if (p == Placement::Area && !mdiArea() && w->isWindow()) CentreOnScreen(w, true);
    // Typing belongs in a field from the start: Qt alone would give the focus
    // to the first control of the chain, a tab bar or a list as often as not.
    if (first) FocusFirstField(w);
}

bool isEscape(QKeyEvent* e) { return e->key() == Qt::Key_Escape; }

}  // namespace detail

}  // namespace windows
