#include "shared/FocusChanges.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <optional>

namespace {

// Set on a field the program put the cursor into, until its first click.
constexpr const char* kSelectOnClick = "selectOnClick";
// The date a field showed when the program put the cursor back into it and
// the date was no date or one out of the fiscal year: what was refused, kept
// until the operator changes it.
constexpr const char* kRefusedDate = "refusedDate";

// The line a field shows its text in: a text field's own, or that of a
// list whose text can be typed (an editable combo box).
QLineEdit* lineOf(QObject* o) {
    if (auto* c = qobject_cast<QComboBox*>(o)) return c->isEditable() ? c->lineEdit() : nullptr;
    return qobject_cast<QLineEdit*>(o);
}

// The text field `o` is, or the typed text of the list it is, when the
// operator can type into it.
QLineEdit* typedLine(QObject* o) {
    QLineEdit* f = lineOf(o);
    return f && !f->isReadOnly() && f->isEnabled() && o->isWidgetType() && static_cast<QWidget*>(o)->isEnabled()
               ? f
               : nullptr;
}

// An option or a check box: a control that is chosen or ticked by its
// click, with no command of its own that reads the window first.
QAbstractButton* choiceOf(QObject* o) {
    if (qobject_cast<QRadioButton*>(o) || qobject_cast<QCheckBox*>(o)) return static_cast<QAbstractButton*>(o);
    return nullptr;
}

bool modifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta;
}

// Watches, for the whole program, what every focus change is (FocusChange),
// and the cursor coming back after a refusal.  The program puts it back at
// once, in the handler that refused (a check, a message answered,
// PutCursorBack): while that handler runs, the field the cursor leaves is
// not being left by the operator, and the field it enters shows what it
// showed, ready for the correction: its whole content selected, or, in a
// masked field, the cursor on its first place.  The window's entry rule is
// the operator's entry and does not run (EntersField answers false), so a
// refused value is never replaced.  Where a message window was on the screen
// the focus comes back only when the window system activates the window
// again, after the handler is over: what the program did with the window's
// cursor meanwhile tells what the activation is.  A field the program put
// the cursor back to is a put-back; a field it sent the cursor to (the same
// one too) is entered as such; with neither, the window comes forward as the
// operator left it (the message refused nothing of it).
class CursorReturn : public QObject {
public:
    static CursorReturn& instance() {
        static CursorReturn* r = [] {
            // Owned by the application, which outlives every window it watches.
            auto* c = new CursorReturn(qApp);
            qApp->installEventFilter(c);
            // Entered before anything watched.
            if (QWidget* fw = QApplication::focusWidget()) fw->setProperty(kEntered, true);
            setMessageAnsweredHook([c] { c->messageAnswered(); });
            setMessageAskedHook([c] {
                c->choiceHeldOverMessage();
                QWidget* fw = QApplication::focusWidget();
                c->askedFrom_ = fw ? FormOf(fw) : nullptr;
                if (QWidget* top = QApplication::activeWindow()) c->watchSends(top);
            });
            return c;
        }();
        return *r;
    }
    bool puttingBack() const { return putBack_ > 0 || justAnswered_; }
    // The program putting the cursor back into `field`.
    void putBack(QWidget* field) {
        // A window going takes nothing back: the window the operator was in
        // before has the keys.
        if (WindowGoing(field)) return;
        noteRefusal(field);
        // Its window, active again later, gives the cursor back selected.
        askedFrom_ = FormOf(field);
        putBackTo_ = field;
        ++putBack_;
        field->setFocus(Qt::OtherFocusReason);
        --putBack_;
        // Already in the field: no entry to see.  (Its window inactive, the
        // activation that gives the focus back selects.)
        if (QLineEdit* f = typedLine(field); f && field->hasFocus()) {
            putBackTo_ = nullptr;
            noteRefusedDate(field);
            select(f);
        }
    }
    // The program moving the cursor into `field`, in another window: what
    // the move makes of the field left and the field entered is told as
    // within one window, the leave's own moves (a load putting the cursor
    // into its first field) included.
    void moveInto(QWidget* field) {
        if (WindowGoing(field)) return;
        const QPointer<QWidget> from = moveFrom_, to = moveTo_;
        moveFrom_ = QApplication::focusWidget();
        moveTo_ = field;
        field->setFocus(Qt::OtherFocusReason);
        moveFrom_ = from;
        moveTo_ = to;
    }
    // Whether `o` still shows the date it was refused with: an entry of the
    // operator's later on (the field left, where leaving checks nothing, and
    // entered again) is no reason to replace it.
    static bool holdsRefusedDate(const QObject* o) {
        auto* d = qobject_cast<const DateField*>(o);
        if (!d) return false;
        const QVariant refused = d->property(kRefusedDate);
        return refused.isValid() && refused.toString() == d->dateText();
    }
    void select(QLineEdit* field) {
        if (!field->inputMask().isEmpty()) {
            // A masked field (a date) is typed over place by place, as Tab
            // leaves it: selected whole, the first digit would blank what
            // the digits typed do not reach (the year).
            field->deselect();
            field->setCursorPosition(0);
            field->setProperty(kSelectOnClick, QVariant());
            return;
        }
        field->selectAll();
        // The operator's first click there selects it again rather than
        // dropping the selection (typing first, the click places the cursor).
        field->setProperty(kSelectOnClick, true);
    }

    // What the focus event `e` delivered to `watched` is.  A FocusIn is told
    // once, as this filter (the first to see it) sees it, and the same answer
    // is given to every hook the same event reaches.
    FocusChange changeOf(const QObject* watched, const QEvent* e) const {
        const auto* fe = static_cast<const QFocusEvent*>(e);
        if (e->type() == QEvent::FocusIn) {
            if (watched && lastIn_.field == watched && lastIn_.reason == fe->reason()) return lastIn_.change;
            return classifyIn(watched, fe->reason());
        }
        if (watched && lastOut_.field == watched && lastOut_.reason == fe->reason()) return lastOut_.change;
        return classifyOut(watched, fe->reason());
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
            operatorActs(o);
            // (After it: the leave's refusal that may run now is the
            // program's answer to this key.)
            if (takesChoiceKey(o, static_cast<QKeyEvent*>(e))) return true;
            if (QLineEdit* f = lineOf(o)) f->setProperty(kSelectOnClick, QVariant());
            if (HeldLeave* h = heldOfButton(o)) {
                auto* k = static_cast<QKeyEvent*>(e);
                // Space presses the button: its release lets it go.
                if (k->key() == Qt::Key_Space && !k->isAutoRepeat()) h->pressedByKey = true;
                // A key the button does not act on: the field's leave comes
                // first, and a refusal there takes the key.
                if (keyLeavesHeld(static_cast<QAbstractButton*>(o), k)) {
                    deliverHeld(h->form);
                    if (QApplication::focusWidget() != o) return true;
                }
            }
            break;
        case QEvent::KeyRelease:
            // (Only Space pressed on the button lets it go: the release of
            // the Tab that brought the cursor there is no press of it.)
            if (HeldLeave* h = heldOfButton(o); h && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space &&
                                                 !static_cast<QKeyEvent*>(e)->isAutoRepeat() && h->pressedByKey) {
                h->pressedByKey = false;
                releasedHeldButton(static_cast<QAbstractButton*>(o));
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const bool taken = takesChoicePress(o, static_cast<QMouseEvent*>(e));
            operatorActs(o);
            if (taken) return true;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (takesChoiceRelease(o, static_cast<QMouseEvent*>(e))) return true;
            if (heldOfButton(o)) releasedHeldButton(static_cast<QAbstractButton*>(o));
            if (auto* f = qobject_cast<QLineEdit*>(o); f && f->property(kSelectOnClick).toBool()) {
                f->setProperty(kSelectOnClick, QVariant());
                if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && !f->hasSelectedText() && typedLine(f))
                    QTimer::singleShot(0, f, [f] {
                        if (f->hasFocus() && !f->hasSelectedText()) f->selectAll();
                    });
            }
            break;
        case QEvent::Show:
            if (o->isWidgetType() && (static_cast<QWidget*>(o)->isWindow() || qobject_cast<QMdiSubWindow*>(o)))
                o->setProperty(kShownOnce, true);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(o)) watchActivations(sub);
            if (isMessageWindow(o)) {
                messageWindowShown_ = true;
            } else if (isOtherModal(o)) {
                // Where the program sends the cursor in the window behind it
                // once it has closed is seen, as after a message.
                if (QWidget* top = QApplication::activeWindow(); top && top != o) watchSends(top);
            }
            break;
        case QEvent::Hide:
            // A window closed or hidden takes the leave held in it along:
            // shown again, it asks nothing of it.
            if (o->isWidgetType()) dropHeldOfWindow(static_cast<QWidget*>(o));
            if (isOtherModal(o)) modalClosed_ = true;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(o); sub && sub->isHidden()) windowGoing(sub->mdiArea(), sub);
            break;
        case QEvent::WindowStateChange:
            if (auto* sub = qobject_cast<QMdiSubWindow*>(o); sub && e != deliveringState_) {
                stateChanged(sub, e);
                return true;
            }
            break;
        case QEvent::ChildRemoved:
            // A frame closed is taken out of the area before the area
            // chooses the window to bring forward.
            if (auto* area = qobject_cast<QMdiArea*>(o->parent()); area && o == area->viewport())
                windowGoing(area, qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(e)->child()));
            break;
        case QEvent::WindowDeactivate:
            // Active once: its activation from now on is a coming back.
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) o->setProperty(kActivated, true);
            break;
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::DeferredDelete:
            justAnswered_ = false;
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (!o->isWidgetType() || e == deliveringOut_) break;
            // The cursor going from the button a leave is held for back to
            // the field itself: the button did not act, and the field's
            // leave runs now, before the field has the cursor again; the
            // field coming back is no entry (nothing of it proposes over
            // what it shows), and what its leave refuses puts the cursor
            // back there.
            if (HeldLeave* h = heldOfButton(o); h && !h->acted && byReason(r) == FocusChange::Operator) {
                QWidget* next = QApplication::focusWidget();
                if (next == h->field.data()) {
                    returningToHeld_ = h->field;
                    deliverHeld(h->form, true);
                } else if (auto* other = qobject_cast<QAbstractButton*>(next);
                           other && holdsFor(other, r) && FormOf(other) == h->form.data()) {
                    // On to another button that closes the window or starts
                    // it again: the leave waits for that one.
                    h->button = other;
                    h->pressedByKey = false;
                }
            }
            // Qt gives a field the cursor before it tells the field left;
            // when that leave moves the cursor on, the field given it gets
            // no entry, only this leave, inside the other's: it was passed,
            // not left.
            const bool passed = leaving_ > 0 && !o->property(kEntered).toBool();
            o->setProperty(kEntered, QVariant());
            const FocusChange change = passed ? FocusChange::Passed : classifyOut(o, r);
            if (change == FocusChange::Held) {
                QWidget* form = FormOf(static_cast<QWidget*>(o));
                HeldLeave h;
                h.field = static_cast<QWidget*>(o);
                h.button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                h.form = form;
                h.reason = r;
                held_[form] = h;
            }
            // A leave made inside another's delivery: the other's hooks
            // still to run are told the other's change.
            const Seen outerSeen = lastOut_;
            lastOut_ = {o, r, change};
            // A field only passed keeps what an interruption left of it.
            if (!passed) noteInterrupted(static_cast<QWidget*>(o), change);
            if (QLineEdit* f = passed ? nullptr : lineOf(o)) {
                // Seen before the field's own leaving, which drops the
                // selection for some of these (the menu bar, another window).
                if (change == FocusChange::Elsewhere || change == FocusChange::Menu) keepAsLeft(f);
                else f->setProperty(kAsLeft, QVariant());
                f->setProperty(kSelectOnClick, QVariant());
            }
            // The operator leaving a field for an option or a check box (or
            // the button a field's leave is held for): the click (or key)
            // that chooses it waits for the field's leave.  (A held leave
            // delivered now keeps what the operator's own move since then
            // has noted.)
            if (change == FocusChange::Operator && !choiceOf(o) && o != deliveringHeld_ &&
                (!qobject_cast<QAbstractButton*>(o) || heldOfButton(o)))
                if (QAbstractButton* b = choiceOf(QApplication::focusWidget());
                    b && FormOf(b) == FormOf(static_cast<QWidget*>(o))) {
                    choice_ = b;
                    choiceByMouse_ = r == Qt::MouseFocusReason;
                    const HeldLeave* h = heldOfButton(o);
                    choiceField_ = h ? h->field.data() : static_cast<QWidget*>(o);
                    choiceRefused_ = false;
                    choiceRefusedField_ = false;
                    choiceMovedOn_ = false;
                    choiceText_ = shownText(choiceField_);
                }
            // (A held leave delivered leaves the cursor where it went.)
            if (o != deliveringHeld_) {
                noteLeftForElsewhere(o);
                noteLastField(static_cast<QWidget*>(o));
            }
            // Delivered from here, to see the leaves made inside it.  (An
            // event filter of the application's installed after this one sees
            // the leave twice.)
            QEvent* const outer = deliveringOut_;
            deliveringOut_ = e;
            ++leaving_;
            QCoreApplication::sendEvent(o, e);
            --leaving_;
            deliveringOut_ = outer;
            lastOut_ = outerSeen;
            return true;
        }
        case QEvent::FocusIn: {
            // Seen here before the field's own filters and handler, which ask
            // changeOf() while the same event reaches them.
            if (!o->isWidgetType() || e == delivering_) break;
            // The program giving the cursor to a field of a window going:
            // the window's own move into its first field, queued as it
            // opened, coming after keys typed ahead closed it (its
            // "&Annulla"); a window of its own activated by the window
            // system after it closed.  (A refusal puts nothing back into a
            // window going, and a leave held there goes with it.)  The field
            // is not entered, and the keys go to the window in front, not to
            // a control no one sees.
            if (WindowGoing(static_cast<QWidget*>(o))) {
                keysToFront(static_cast<QWidget*>(o));
                return true;
            }
            // The cursor going on from the button a leave is held for:
            // the button did not act.  To another control of the window,
            // the field's leave comes first, as when the field is left for
            // that control; where it moves the cursor (a refusal), the
            // control is not entered.  Back to the field itself by the
            // operator, its leave has run as the cursor left the button
            // (above), and the field, never left, is not entered either.
            // (Sent there by the program, the leave comes first and the
            // entry is told as ever.)  Where the button acted, its own work
            // moves the cursor: the leave waits for that work to end.
            const bool backToHeld = o == returningToHeld_.data();
            returningToHeld_ = nullptr;
            // (A frame changing its state, or the window coming forward,
            // moves the cursor by none of the operator's moves.)
            if (!inChangingFrame(o) && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
                !(comingForward_ && comingForward_->isAncestorOf(static_cast<QWidget*>(o)))) {
                auto* w = static_cast<QWidget*>(o);
                QWidget* form = FormOf(w);
                HeldLeave* h = form && form != w ? heldIn(form) : nullptr;
                if (h && w != h->button.data() && !h->acted) {
                    deliverHeld(form, w == h->field.data());
                    if (QApplication::focusWidget() != o) return true;
                }
            }
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            const FocusChange change = backToHeld ? FocusChange::Elsewhere : classifyIn(o, r);
            const Seen outerSeen = lastIn_;
            lastIn_ = {o, r, change};
            noteEntered(static_cast<QWidget*>(o));
            noteLastField(static_cast<QWidget*>(o));
            // The interrupted field's leave moved the cursor on (a refusal
            // put it back, a look-up sent it elsewhere): as Qt does when a
            // leave moves it, the control clicked is not entered.
            if (leaveInterrupted(static_cast<QWidget*>(o), r, change) && QApplication::focusWidget() != o) return true;
            o->setProperty(kEntered, true);
            const bool sentAfterMessage = change == FocusChange::Program && afterMessage() && inAskingWindow(o);
            if (r == Qt::ActiveWindowFocusReason) {
                sentTo_ = nullptr;
                modalClosed_ = false;
            }
            if (putBackTo_ == o) putBackTo_ = nullptr;
            if (change == FocusChange::PutBack && o == choiceField_.data()) noteRefusal(choiceField_);
            if (change == FocusChange::PutBack || sentAfterMessage) noteRefusedDate(o);
            QLineEdit* f = lineOf(o);
            if (!f) break;
            // The entry goes to the field's own hooks and handler first: what
            // the cursor finds in the field is settled after them, as Tab's
            // selection is, so that a proposal an entry writes comes selected.
            QEvent* const outer = delivering_;
            delivering_ = e;
            const QPointer<QLineEdit> field = f;
            const QPointer<QObject> receiver = o;
            QCoreApplication::sendEvent(o, e);
            delivering_ = outer;
            lastIn_ = outerSeen;
            if (field && receiver && static_cast<QWidget*>(o)->hasFocus()) entered(field, change, sentAfterMessage);
            return true;
        }
        default: break;
        }
        return false;
    }

private:
    struct Seen {
        QPointer<const QObject> field;
        Qt::FocusReason reason = Qt::NoFocusReason;
        FocusChange change = FocusChange::Elsewhere;
    };
    explicit CursorReturn(QObject* owner) : QObject(owner) {}
    // Gone with the application: the message window tells it nothing more.
    ~CursorReturn() override {
        setMessageAnsweredHook({});
        setMessageAskedHook({});
    }
    bool afterMessage() const { return justAnswered_ || messageWindowShown_; }
    // Whether `o`, in the window a message came from (any, when none did).
    bool inAskingWindow(const QObject* o) const {
        auto* ow = qobject_cast<const QWidget*>(o);
        return !askedFrom_ || (ow && FormOf(const_cast<QWidget*>(ow)) == askedFrom_);
    }
    // The operator's own keys and clicks, and the menus, tell themselves.
    static std::optional<FocusChange> byReason(Qt::FocusReason r) {
        switch (r) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::MouseFocusReason: return FocusChange::Operator;
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason: return FocusChange::Menu;
        default: return std::nullopt;
        }
    }
    // `o` entered for `r` now.
    FocusChange classifyIn(const QObject* o, Qt::FocusReason r) const {
        auto* w = qobject_cast<const QWidget*>(o);
        if (inChangingFrame(o) || (comingForward_ && w && comingForward_->isAncestorOf(w)))
            return FocusChange::Elsewhere;
        // A click back into the field an interruption took the cursor from
        // ends the interruption: the field is neither left nor entered.
        if (r == Qt::MouseFocusReason)
            if (const auto kind = interruptedKind(o)) return *kind;
        if (const auto c = byReason(r)) return *c;
        if (o && o == moveTo_ && r == Qt::OtherFocusReason)
            return putBack_ > 0 ? FocusChange::PutBack : FocusChange::Program;
        if (r == Qt::ActiveWindowFocusReason) {
            if (!w) return FocusChange::Elsewhere;
            if (putBackTo_ == o) return FocusChange::PutBack;
            if (!w->window()->property(kActivated).toBool()) return FocusChange::Opened;
            // Another window of the area gone meanwhile (the one that asked
            // closing on the answer): this one comes forward as it was left.
            if (isComingBack(w, r)) return FocusChange::Elsewhere;
            // The program sent the cursor here while the window was behind
            // a message: a date so sent is a date sent back.
            if (sentTo_ == o) {
                if (afterMessage() && inAskingWindow(o) && qobject_cast<const DateField*>(o))
                    return FocusChange::PutBack;
                return FocusChange::Program;
            }
            // As the operator left it for the other window: the window comes
            // forward, a message that refused nothing meanwhile.
            return FocusChange::Elsewhere;
        }
        if (putBack_ > 0) return FocusChange::PutBack;
        if (w && isComingBack(w, r)) return FocusChange::Elsewhere;
        if (justAnswered_ && inAskingWindow(o) && (putBackTo_ == o || qobject_cast<const DateField*>(o)))
            return FocusChange::PutBack;
        return FocusChange::Program;
    }
    // `o` left for `r` now.  Going to another window (a message, another
    // window of the main window's area, however it came forward) is no
    // leaving of the field: the operator comes back to it as it was.
    FocusChange classifyOut(const QObject* o, Qt::FocusReason r) const {
        // A window going is left by the operator as a whole, not field by
        // field: nothing of its field runs.
        if (inChangingFrame(o) || (o && o->isWidgetType() && WindowGoing(static_cast<const QWidget*>(o))))
            return FocusChange::Elsewhere;
        const auto c = byReason(r);
        if (c == FocusChange::Menu) return *c;
        if (holdsLeave(o, r)) return FocusChange::Held;
        // The program's own move into another window leaves the field.
        if (o && o == moveFrom_ && r == Qt::OtherFocusReason)
            return puttingBack() ? FocusChange::PutBack : FocusChange::Program;
        if (r == Qt::ActiveWindowFocusReason || leavesForAnotherWindow(o)) return FocusChange::Elsewhere;
        // A click on a spot of the window that takes no cursor (a label, the
        // title bar, the space between fields) gives it to the window's
        // frame, which hands it back at once: the field is not left.
        if (r == Qt::MouseFocusReason && toOwnFrame(o)) return FocusChange::Elsewhere;
        if (c) return *c;
        return puttingBack() ? FocusChange::PutBack : FocusChange::Program;
    }
    // Whether the operator's move out of `o` for `r` is to a button of its
    // window that holds the leaves made for it (HoldLeavesFor).
    bool holdsLeave(const QObject* o, Qt::FocusReason r) const {
        if (deliveringHeld_ || byReason(r) != FocusChange::Operator) return false;
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        auto* w = qobject_cast<const QWidget*>(o);
        // (A button that holds leaves is no field whose leave it holds.)
        if (!button || !w || button == w || w->property(kHoldsLeaves).isValid() || !holdsFor(button, r)) return false;
        QWidget* form = FormOf(const_cast<QWidget*>(w));
        return form && form != w && FormOf(button) == form;
    }
    // Whether `button` holds a leave the operator makes for it by `r`: one
    // that holds only for clicks, by a click or its key.
    static bool holdsFor(const QAbstractButton* button, Qt::FocusReason r) {
        const QVariant hold = button->property(kHoldsLeaves);
        if (!hold.isValid()) return false;
        return ClosingButton(hold.toInt()) != ClosingButton::ClosesOnClick || r == Qt::MouseFocusReason ||
               r == Qt::ShortcutFocusReason;
    }
    // Whether the cursor goes from `o` to the frame of its own window.
    static bool toOwnFrame(const QObject* o) {
        QWidget* next = QApplication::focusWidget();
        auto* w = qobject_cast<const QWidget*>(o);
        return w && next && qobject_cast<QMdiSubWindow*>(next) && next == FormOf(const_cast<QWidget*>(w));
    }
    // (The area takes the cursor out of a window going back, no longer the
    // active one, before the window coming forward has it: no field has it
    // meanwhile.)
    static bool leavesForAnotherWindow(const QObject* o) {
        auto* w = qobject_cast<const QWidget*>(o);
        QWidget* next = QApplication::focusWidget();
        if (!w || next == w) return false;
        QWidget* form = FormOf(const_cast<QWidget*>(w));
        if (!form) return false;
        if (next) return FormOf(next) != form;
        auto* sub = qobject_cast<QMdiSubWindow*>(form);
        return sub && !(sub->windowState() & Qt::WindowActive);
    }
    // The field of each window an interruption took the cursor from, until
    // the cursor is in that window again.
    struct Interrupted {
        QPointer<QWidget> field;
        FocusChange kind = FocusChange::Elsewhere;
    };
    void noteInterrupted(QWidget* w, FocusChange change) {
        QWidget* form = FormOf(w);
        // The menus are what interrupts, never what is interrupted.
        if (!form || form == w || qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w)) return;
        if (change == FocusChange::Elsewhere || change == FocusChange::Menu) interrupted_[form] = {w, change};
        else if (interrupted_.value(form).field == w) interrupted_.remove(form);
    }
    std::optional<FocusChange> interruptedKind(const QObject* o) const {
        auto* w = qobject_cast<const QWidget*>(o);
        QWidget* form = w ? FormOf(const_cast<QWidget*>(w)) : nullptr;
        const Interrupted left = form ? interrupted_.value(form) : Interrupted{};
        if (!left.field || left.field != w) return std::nullopt;
        return left.kind;
    }
    // The cursor in the window of an interrupted field again.  The operator
    // coming back to another control of it (a click on another field or on
    // a button, its Alt key) leaves the interrupted field now, as a click
    // there would have left it before the interruption: what leaving it
    // checks, computes or stores comes first, a saving button's work after.
    // A put-back or the program's move there after a message leaves nothing:
    // the field the message took the cursor from was not being left.
    // True when that leave was delivered.
    bool leaveInterrupted(QWidget* w, Qt::FocusReason r, FocusChange change) {
        QWidget* form = FormOf(w);
        // The frame taking the cursor for a moment is no control of it.
        if (!form || form == w || !interrupted_.contains(form)) return false;
        const Interrupted left = interrupted_.take(form);
        if (!left.field || left.field == w || change != FocusChange::Operator) return false;
        // Entered still, for all the interruption took the cursor away.
        left.field->setProperty(kEntered, true);
        QFocusEvent leave(QEvent::FocusOut, r);
        QCoreApplication::sendEvent(left.field, &leave);
        return true;
    }
    // The text, cursor and selection `f` had as an interruption took the
    // cursor away.
    static void keepAsLeft(QLineEdit* f) {
        const int start = f->selectionStart();
        const int length = int(f->selectedText().size());
        f->setProperty(kAsLeft, QVariantList{f->text(), f->cursorPosition(), start, length});
    }
    // The field entered by `change`, its hooks and handler done: an
    // interruption over gives the field back as the operator left it; the
    // program's send or put-back selects it, as Tab does, after the entry's
    // proposal was written.
    void entered(QLineEdit* f, FocusChange change, bool sentAfterMessage) {
        const QVariant asLeft = f->property(kAsLeft);
        f->setProperty(kAsLeft, QVariant());
        if (change == FocusChange::Elsewhere || change == FocusChange::Menu) {
            // Only the selection the field itself dropped as the cursor went
            // (the menu bar, another window) comes back: a text, cursor or
            // selection changed meanwhile (the edit menu's "Seleziona
            // tutto", the program) stays as it was made.
            const QVariantList kept = asLeft.toList();
            if (kept.size() != 4 || kept[0].toString() != f->text()) return;
            const int cursor = kept[1].toInt(), start = kept[2].toInt(), length = kept[3].toInt();
            if (length <= 0 || f->hasSelectedText() || f->cursorPosition() != cursor) return;
            if (cursor == start) {
                f->setSelection(start + length, -length);
            } else {
                f->setSelection(start, length);
            }
            return;
        }
        if (!typedLine(f)) return;
        if (change == FocusChange::PutBack || sentAfterMessage) {
            select(f);
        } else if (change == FocusChange::Program) {
            // As Tab enters it: an unmasked text selected whole unless part of
            // it is, a masked one (a date) typed over from its first place.
            // A click then places the cursor, as after Tab.
            if (!f->inputMask().isEmpty()) select(f);
            else if (!f->hasSelectedText()) f->selectAll();
        }
    }
    // The cursor is back in `o`: a date field showing no date there, or a
    // date out of the fiscal year, shows what was refused (an empty field or
    // the year alone was refused as missing, which an entry may start again
    // from the year).
    static void noteRefusedDate(QObject* o) {
        auto* d = qobject_cast<DateField*>(o);
        if (!d) return;
        const QString text = d->dateText();
        const bool refused = !d->isEmptyDate() && !IsDateOf(text, G.FiscalYear.toInt());
        d->setProperty(kRefusedDate, refused ? QVariant(text) : QVariant());
    }
    static bool isMessageWindow(const QObject* o) {
        auto* w = qobject_cast<const QWidget*>(o);
        return w && w->isWindow() && w->objectName() == QLatin1String("MESSAGG");
    }
    // A window of the program's other than a message that holds the others
    // until it closes: a look-up list, a preview, a choice of colour.
    static bool isOtherModal(const QObject* o) {
        auto* w = qobject_cast<const QWidget*>(o);
        return w && w->isWindow() && w->isModal() && !isMessageWindow(w) && !qobject_cast<const QMenu*>(w);
    }
    // The handler that asked goes on from here; once the event loop delivers
    // anything of its own again (a timer, a queued call, a repaint), that
    // handler is over and the program is done putting the cursor anywhere.
    // (Nothing is queued for it: a queued call of ours would change the
    // order in which the program's own queued work runs.)
    void messageAnswered() {
        justAnswered_ = true;
        choiceLetGoOverMessage();
    }
    // The window `top` asked a message: where the program sends the cursor
    // in it while it is behind the message is seen, though the window system
    // gives the cursor there only as it activates the window again.  (Qt
    // tells the window's focus object at every move the program makes, the
    // same field again too.)
    void watchSends(QWidget* top) {
        if (top->property(kWatched).toBool() || !top->windowHandle()) return;
        top->setProperty(kWatched, true);
        connect(top->windowHandle(), &QWindow::focusObjectChanged, this, [this](QObject* o) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isActiveWindow() && (afterMessage() || modalClosed_)) sentTo_ = w;
        });
    }
    // The cursor leaving `o` for another window (or for none, as the area
    // takes it from a window going back): the field and its window are
    // marked alike, so that the window coming forward with the cursor there
    // again is told from an entry.
    void noteLeftForElsewhere(QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return;
        QWidget* next = QApplication::focusWidget();
        QWidget* form = FormOf(w);
        // (Its own frame holds the cursor only until it hands it back.)
        if (!form || (next && next != form && FormOf(next) == form)) return;
        const QVariant mark = ++awaySerial_;
        w->setProperty(kAwayMark, mark);
        form->setProperty(kAwayMark, mark);
    }
    // Whether `w` entered for `r` is its window coming forward: the field
    // marked last in its window.
    static bool isComingBack(const QWidget* w, Qt::FocusReason r) {
        QWidget* form = FormOf(const_cast<QWidget*>(w));
        if (!form || form == w || (r != Qt::OtherFocusReason && r != Qt::ActiveWindowFocusReason)) return false;
        const QVariant mark = w->property(kAwayMark);
        return mark.isValid() && mark == form->property(kAwayMark);
    }
    // Any entry into one of its fields ends the mark, so a later move of the
    // program's there is an entry again.
    void noteEntered(QWidget* w) {
        QWidget* form = FormOf(w);
        if (!form || form == w) return;
        w->setProperty(kAwayMark, QVariant());
        form->setProperty(kAwayMark, QVariant());
    }
    // ---- the window the operator was in, coming back ----
    // The control of each window of the main window's area the cursor was
    // in last: entered there, or only passed (a field the program's move
    // gave the cursor to and its leave moved on from), until it goes to
    // another control of that window.
    void noteLastField(QWidget* w) {
        auto* sub = qobject_cast<QMdiSubWindow*>(FormOf(w));
        // (A frame changing its state moves the cursor among its controls
        // as it hides them: no control the operator went to.)
        if (!sub || sub == w || changing_.contains(sub)) return;
        if (!lastField_.contains(sub))
            connect(sub, &QObject::destroyed, this, [this, sub] { lastField_.remove(sub); });
        lastField_[sub] = w;
    }
    // Every activation of `sub` that finds the cursor outside it gives the
    // cursor back to the control the operator left there.  (The area's own
    // memory of that control is kept from the first time the window went
    // back and can name one left long ago: the button that opened another
    // window rather than the field the program gave the cursor to since.)
    void watchActivations(QMdiSubWindow* sub) {
        if (sub->property(kActivationsWatched).toBool()) return;
        sub->setProperty(kActivationsWatched, true);
        // After the area's own handling, which takes the other windows back.
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this, sub] { activating(sub); });
    }
    void activating(QMdiSubWindow* sub) {
        // A click into one of its controls brings it forward with the
        // cursor there already.  (The frame itself holds it for a moment.)
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != sub && sub->isAncestorOf(focus)) return;
        // An icon shows no control; one restored gets its control back as
        // its state change ends, when the control shows again.
        if (sub->isMinimized() || changing_.contains(sub)) return;
        giveCursorBack(sub);
    }
    // The control the operator left in `sub` gets the cursor back.
    void giveCursorBack(QMdiSubWindow* sub) {
        const QPointer<QWidget> last = lastField_.value(sub);
        // A control gone: the area gives the cursor to the first one.
        if (!last || !sub->isAncestorOf(last)) return;
        // Hidden (its page turned) or shut meanwhile: the window's first
        // field has it, rather than the frame (for a control hidden) or
        // nothing at all (for one shut), where the operator's keys would go
        // without a sign.  The window coming forward is no entry of that
        // field: nothing of it runs, so a date or a number it shows is not
        // replaced by what its entry proposes.
        if (!last->isVisible() || !last->isEnabled() || last->focusPolicy() == Qt::NoFocus) {
            firstFieldComesForward(sub, last);
            return;
        }
        // As the area gives the cursor back: an interruption over, the
        // control comes back as it was left.
        if (!last->hasFocus()) last->setFocus(Qt::OtherFocusReason);
    }
    // The first field of `sub` (other than `except`) has the cursor as the
    // window comes forward: no entry of it, nothing of it runs.
    void firstFieldComesForward(QMdiSubWindow* sub, const QWidget* except = nullptr) {
        if (!sub->widget()) return;
        comingForward_ = sub;
        if (QWidget* first = windows::FocusFirstField(sub->widget()); first && first != except && !first->hasFocus())
            first->setFocus(Qt::OtherFocusReason);
        comingForward_ = nullptr;
    }
    // The window of `area` the operator was in last, other than `going`,
    // that is still on the screen.
    static QMdiSubWindow* windowBefore(QMdiArea* area, const QMdiSubWindow* going) {
        const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = order.crbegin(); it != order.crend(); ++it)
            if (*it != going && !(*it)->isHidden() && !(*it)->isMinimized() && (*it)->isEnabled()) return *it;
        return nullptr;
    }
    // The window `sub` of the area `area` closing or hiding itself (not with
    // the main window) while it is the one in front: the window the
    // operator was in before it comes forward, the most recent one still on
    // the screen, rather than the next in the order the windows were opened
    // (the area's choice) or the next control of the tab chain (Qt's own for
    // a window hidden), either of which can take the operator's next keys
    // into a window they were not in.  Made as the window goes, before the
    // area or Qt choose.
    // (`maximised`: whether it went from the maximised state, which an icon
    // has left by the time it is told.)
    void windowGoing(QMdiArea* area, QMdiSubWindow* sub, std::optional<bool> maximised = std::nullopt) {
        // A frame maximised, restored or turned into its icon hides itself
        // for a moment: it is not going.
        if (!area || !sub || changing_.contains(sub)) return;
        const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        // In front, or the last in front while the main window is behind.
        if (order.isEmpty() || order.last() != sub) return;
        if (QMdiSubWindow* before = windowBefore(area, sub)) {
            area->setActiveSubWindow(before);
            // The area showing its windows maximised goes on so: the one
            // coming forward takes the place of the one going.
            if (maximised.value_or(sub->isMaximized()) && !before->isMaximized() &&
                !area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation))
                before->showMaximized();
            return;
        }
        // No window left on the screen: no control has the keys, rather than
        // the frame going, where they would go without a sign.
        QWidget* focus = QApplication::focusWidget();
        if (sub->isHidden() && focus && (focus == sub || sub->isAncestorOf(focus))) focus->clearFocus();
    }
    // The cursor given to `field` of a window going: the window in front
    // has it back, in the control the operator left there, as after any
    // interruption; with no window left in front, no control has it.
    void keysToFront(QWidget* field) {
        auto* sub = qobject_cast<QMdiSubWindow*>(FormOf(field));
        QMdiArea* area = sub ? sub->mdiArea() : nullptr;
        // (The window in front, when it is still on the screen: the one the
        // operator used last.)
        if (QMdiSubWindow* front = area ? windowBefore(area, sub) : nullptr) {
            // Already active (the area brought it forward as the other
            // closed), it gets its control back from us: the window's own
            // choice would be its first field wherever the operator left a
            // button, and a field it remembers only where one takes typing.
            if (area->activeSubWindow() != front) area->setActiveSubWindow(front);
            else giveCursorBack(front);
            // No control noted there yet: its first field.
            if (QApplication::focusWidget() == field) firstFieldComesForward(front);
        }
        if (QApplication::focusWidget() == field) field->clearFocus();
    }
    // The frame `sub` maximised, restored or turned into its icon (the
    // event `e`): the frame hides and shows itself meanwhile and gives the
    // cursor to a control it remembers from long ago, none of which is a
    // move of the operator's or the program's.  The control that had the
    // cursor keeps it, as it was, where it still shows; what the frame does
    // meanwhile is told as an interruption.  Turned into its icon while in
    // front, it gives the front to the window the operator was in before,
    // as a window going does: the area would leave it in front, an icon
    // taking the operator's keys.
    void stateChanged(QMdiSubWindow* sub, QEvent* e) {
        const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        const bool wasIcon = was & Qt::WindowMinimized;
        QWidget* focus = QApplication::focusWidget();
        const QPointer<QWidget> had = focus && sub->isAncestorOf(focus) ? focus : nullptr;
        const QPointer<QMdiSubWindow> frame = sub;
        QEvent* const outer = deliveringState_;
        deliveringState_ = e;
        changing_.append(sub);
        QCoreApplication::sendEvent(sub, e);
        if (frame && had && had->isVisible() && had->isEnabled() && QApplication::focusWidget() != had &&
            frame->isAncestorOf(QApplication::focusWidget()))
            had->setFocus(Qt::OtherFocusReason);
        // Restored from its icon in front: the control the operator left
        // there has the cursor again, as it was.
        else if (frame && wasIcon && !frame->isMinimized() && frame->mdiArea() &&
                 frame->mdiArea()->activeSubWindow() == frame)
            giveCursorBack(frame);
        changing_.removeOne(sub);
        deliveringState_ = outer;
        if (frame && !wasIcon && frame->isMinimized() && !changing_.contains(frame))
            windowGoing(frame->mdiArea(), frame, bool(was & Qt::WindowMaximized));
    }
    // Whether `o` is inside a frame changing its state now.
    bool inChangingFrame(const QObject* o) const {
        auto* w = qobject_cast<const QWidget*>(o);
        for (const QMdiSubWindow* sub : changing_)
            if (w && sub->isAncestorOf(w)) return true;
        return false;
    }
    QList<const QMdiSubWindow*> changing_;
    // The frame coming forward whose control left is hidden or shut, while
    // its first field is given the cursor.
    const QMdiSubWindow* comingForward_ = nullptr;
    QEvent* deliveringState_ = nullptr;
    QHash<const QWidget*, QPointer<QWidget>> lastField_;
    static constexpr const char* kActivationsWatched = "activationsWatched";
    // ---- an option or a check box clicked from a field ----
    // Qt gives the cursor to the control as the mouse is pressed, and the
    // option is chosen (the box ticked) as it is let go.  What the field
    // left does on leaving comes first.  Where it refuses the field's value
    // (the cursor put back into it), the refusal takes the click: nothing is
    // chosen.  A leave that takes the value, its own move of the cursor on
    // included, leaves the click to the operator: the option is chosen at
    // that click, with the cursor where the leave put it.  An option that
    // empties the very field refused (ChoiceEmpties) acts over the refusal,
    // as a closing button does.  The leave's checks run once the focus
    // change is over; a quick click brings the release before them, so the
    // release waits for them.  (The same for a key typed on the control
    // before the field's checks have run.)
    enum class AfterLeave { Chosen, Taken, Acts };
    // What the click on `b` becomes, the leave of the field it was clicked
    // from over.
    // A refusal is the cursor put back into the field (PutCursorBack, a
    // put-back entry, NoteRefused), or sent back there showing what it was
    // left with.  The program moving the cursor on into the same control,
    // which shows another row by then (rows scrolled), refuses nothing.
    // (Behind a message just answered the window is not active yet: the
    // field is its window's cursor, given back as it comes.)
    AfterLeave afterLeave(const QAbstractButton* b) const {
        const bool back = choiceField_ && !choiceMovedOn_ && choiceField_->window()->focusWidget() == choiceField_ &&
                          shownText(choiceField_) == choiceText_;
        if (!choiceRefused_ && !back) return AfterLeave::Chosen;
        // (Only over the refusal of the very field it empties.)
        return (choiceRefusedField_ || back) && empties(b, choiceField_) ? AfterLeave::Acts : AfterLeave::Taken;
    }
    static QString shownText(const QWidget* field) {
        if (const auto* c = qobject_cast<const QComboBox*>(field)) return c->currentText();
        if (const auto* f = qobject_cast<const QLineEdit*>(field)) return f->text();
        return {};
    }
    static bool empties(const QAbstractButton* b, const QWidget* field) {
        if (!b || !field) return false;
        for (const QVariant& v : b->property(kEmpties).toList())
            if (v.value<QObject*>() == field) return true;
        return false;
    }
    // A click let go while a message of the leave's was up: Qt gives that
    // release to no one, the window behind being blocked.  Once the leave's
    // work after the message is over, the click is the operator's as if let
    // go on the option, or the refusal's.
    void choiceHeldOverMessage() {
        heldOverMessage_ = (QGuiApplication::mouseButtons() & Qt::LeftButton) ? choiceWaits_.data() : nullptr;
    }
    void choiceLetGoOverMessage() {
        // (Only the press still held as the message came.)
        const bool held = choiceWaits_ && heldOverMessage_ == choiceWaits_.data();
        heldOverMessage_ = nullptr;
        if (!held || (QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
        const QPointer<QAbstractButton> button = std::exchange(choiceWaits_, nullptr);
        const QPoint at = choicePressAt_;
        QTimer::singleShot(0, button, [this, button, at] {
            if (!button) return;
            button->setDown(false);
            choose(button, afterLeave(button), at);
        });
    }
    // The option chosen over the refusal of the field it empties: its own
    // work done, the cursor is on it, as after a click from a field that
    // refused nothing, unless that work sent the cursor elsewhere.  The
    // field, emptied, is not left: it has nothing to check.  (An option
    // chosen already, whose work runs only as it changes, changes nothing:
    // the refusal stands, the cursor in the field.)
    void actOverRefusal(QAbstractButton* b) {
        const QPointer<QWidget> field = choiceField_;
        const QPointer<QAbstractButton> button = b;
        const QString refused = shownText(field);
        const bool was = b->isChecked();
        b->click();
        if (!button || !field || field->window()->focusWidget() != field.data() || !button->isVisible() ||
            !button->isEnabled() || (button->isChecked() == was && shownText(field) == refused))
            return;
        if (putBackTo_ == field.data()) putBackTo_ = nullptr;
        ++putBack_;
        button->setFocus(Qt::OtherFocusReason);
        --putBack_;
    }
    // The click on `b` let go at `at`: the option chosen unless let go off it.
    void choose(QAbstractButton* b, AfterLeave how, QPoint at) {
        if (!b->rect().contains(at)) return;
        if (how == AfterLeave::Acts) actOverRefusal(b);
        else if (how == AfterLeave::Chosen) b->click();
    }
    bool takesChoicePress(QObject* o, const QMouseEvent* me) {
        if (!o->isWidgetType()) return false;
        // (A release that never came, let go over a message: nothing waits.)
        choiceTaken_ = nullptr;
        choiceWaits_ = nullptr;
        QAbstractButton* b = std::exchange(choice_, nullptr);
        if (!b || o != b || !choiceByMouse_ || me->button() != Qt::LeftButton) return false;
        choicePressAt_ = me->position().toPoint();
        if (QApplication::focusWidget() != b) {
            // The leave ran as the cursor came: the press is the option's
            // own unless a refusal takes it.
            choiceHow_ = afterLeave(b);
            if (choiceHow_ == AfterLeave::Chosen) return false;
            choiceTaken_ = b;
            return true;
        }
        choiceWaits_ = b;
        return false;
    }
    bool takesChoiceRelease(QObject* o, const QMouseEvent* me) {
        if (!o->isWidgetType()) return false;
        auto* b = qobject_cast<QAbstractButton*>(o);
        if (!b) return false;
        if (b == choiceTaken_.data()) {
            choiceTaken_ = nullptr;
            b->setDown(false);
            choose(b, choiceHow_, me->position().toPoint());
            return true;
        }
        if (b != choiceWaits_.data()) return false;
        choiceWaits_ = nullptr;
        const QPointer<QAbstractButton> button = b;
        leaveWorkDone(button);
        if (!button) return true;
        if (QApplication::focusWidget() == button.data() && button->isDown()) return false;
        // The cursor left it, or a message of the leave's took it a moment:
        // either let the option go up, and the click is decided here.
        button->setDown(false);
        choose(button, afterLeave(button), me->position().toPoint());
        return true;
    }
    bool takesChoiceKey(QObject* o, const QKeyEvent* k) {
        if (!o->isWidgetType() || modifierKey(k->key())) return false;
        QAbstractButton* b = std::exchange(choice_, nullptr);
        if (!b || o != b || choiceByMouse_) return false;
        const QPointer<QAbstractButton> button = b;
        leaveWorkDone(button);
        if (!button) return true;
        if (QApplication::focusWidget() == button.data()) return false;
        // Space chooses, wherever the leave put the cursor; any other key
        // was meant for the option, which no longer has the cursor.
        if (k->key() == Qt::Key_Space && !k->isAutoRepeat()) choose(button, afterLeave(button), QPoint(0, 0));
        return true;
    }
    // What the leave of the field just left queued for after the focus
    // change (its check, a refusal's message, a move it queues in turn)
    // runs now, until the cursor leaves `button` or there is no more.
    // (What is queued while the queue is worked waits for the next pass.)
    static void leaveWorkDone(const QPointer<QAbstractButton>& button) {
        for (int pass = 0; pass < 8 && button && QApplication::focusWidget() == button.data(); ++pass)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QPointer<QAbstractButton> choice_;
    bool choiceByMouse_ = false;
    QPointer<QAbstractButton> choiceTaken_, choiceWaits_;
    AfterLeave choiceHow_ = AfterLeave::Taken;
    // The field the choice was clicked from, and whether its leave refused.
    QPointer<QWidget> choiceField_;
    bool choiceRefused_ = false;
    bool choiceRefusedField_ = false;  // the very field put back
    // The program moved the cursor on into the field itself (rows scrolled
    // under it): back there, it refused nothing.
    bool choiceMovedOn_ = false;
    QString choiceText_;  // what the field showed as it was left
    QPoint choicePressAt_;
    QPointer<QAbstractButton> heldOverMessage_;

public:
    static constexpr const char* kEmpties = "choiceEmpties";
    // A refusal of `field` while a click waits for its leave.
    void noteRefusal(QWidget* field) {
        if (!choiceField_ || !field || FormOf(field) != FormOf(choiceField_.data())) return;
        choiceRefused_ = true;
        if (field == choiceField_.data()) choiceRefusedField_ = true;
    }
    // The program moving the cursor on into `field` itself.
    void movedOn(const QWidget* field) {
        if (field && field == choiceField_.data()) choiceMovedOn_ = true;
    }

private:
    // ---- a leave held for a button that closes the window ----
    struct HeldLeave {
        QPointer<QWidget> field;
        QPointer<QAbstractButton> button;
        QPointer<QWidget> form;
        Qt::FocusReason reason = Qt::OtherFocusReason;
        bool pressedByKey = false;  // Space pressed on the button, not yet let go
        // The button acted (its click): the field's text then, and the event
        // loop the click came from, whose end the leave waits for.
        bool acted = false;
        QString before;
        int level = 0;
    };
    // The leave held in the window `form`, if any.
    HeldLeave* heldIn(const QWidget* form) {
        auto it = held_.find(form);
        if (it == held_.end()) return nullptr;
        if (!it->field || !it->button || !it->form) {
            held_.erase(it);
            return nullptr;
        }
        return &*it;
    }
    // The leave held for the button `o`, if any.
    HeldLeave* heldOfButton(const QObject* o) {
        auto* b = qobject_cast<const QAbstractButton*>(o);
        if (!b || !b->property(kHoldsLeaves).isValid()) return nullptr;
        HeldLeave* h = heldIn(FormOf(const_cast<QAbstractButton*>(b)));
        return h && h->button.data() == b ? h : nullptr;
    }
    void dropHeldOfWindow(QWidget* w) {
        // The window itself, or the one a frame of the area shows.
        QWidget* form = w->isWindow() || qobject_cast<QMdiSubWindow*>(w) ? w : nullptr;
        if (!form)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->widget() == w) form = sub;
        // (A frame maximised, restored or turned into its icon hides for a
        // moment: it is not going.)
        if (HeldLeave* h = form ? heldIn(form) : nullptr; h && WindowGoing(h->field)) held_.remove(form);
    }
    // A key on the held button that neither clicks it (Space, Enter where it
    // is a dialog's default), nor closes the window (Esc), nor moves the
    // cursor (Tab: told as the cursor comes to the next control), nor is a
    // modifier alone.
    static bool keyLeavesHeld(const QAbstractButton* button, const QKeyEvent* k) {
        if (modifierKey(k->key())) return false;
        switch (k->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            auto* push = qobject_cast<const QPushButton*>(button);
            return !push || !(push->autoDefault() || push->isDefault());
        }
        default:
            return true;
        }
    }
    // The held button let go: once its release is handled, a button that
    // did not act (let go off it) leaves the field now.  (One that acted is
    // marked so by then, and waits for its work to end.)
    void releasedHeldButton(QAbstractButton* button, int level = -1) {
        const QPointer<QAbstractButton> b = button;
        if (level < 0) level = QThread::currentThread()->loopLevel();
        // (A click's work that asks a question runs an event loop of its own:
        // what the release tells waits for its answer.)
        const bool inner = QThread::currentThread()->loopLevel() > level;
        QTimer::singleShot(inner ? 20 : 0, this, [this, b, level] {
            HeldLeave* h = b ? heldOfButton(b) : nullptr;
            if (!h || h->acted) return;
            if (QThread::currentThread()->loopLevel() > level) releasedHeldButton(b, level);
            else if (!b->isDown()) deliverHeld(h->form);
        });
    }
    // The leave held in `form` delivered, as the operator's leave it was; a
    // window going leaves nothing.
    // (`returning`: the cursor is on its way back into the field.)
    void deliverHeld(const QWidget* form, bool returning = false) {
        if (!heldIn(form)) return;
        const HeldLeave h = held_.take(form);
        if ((h.field->hasFocus() && !returning) || WindowGoing(h.field)) return;
        // The button acted and changed the field (the window emptied it as
        // it started again): there is nothing of the operator's to check.
        if (h.acted && textOf(h.field) != h.before) return;
        h.field->setProperty(kEntered, true);
        QWidget* const outer = std::exchange(deliveringHeld_, h.field.data());
        QFocusEvent leave(QEvent::FocusOut, h.reason);
        QCoreApplication::sendEvent(h.field, &leave);
        deliveringHeld_ = outer;
    }
    // Once the work of the click of the button held in `form` is over (a
    // question it asks runs an event loop of its own, and the field's leave
    // waits for its answer), the leave is delivered, unless the window went
    // or started again meanwhile, or the operator's next move came first.
    void afterButtonWork(const QPointer<QWidget>& form, int level) {
        const bool inner = QThread::currentThread()->loopLevel() > level;
        QTimer::singleShot(inner ? 20 : 0, this, [this, form, level] {
            HeldLeave* h = form ? heldIn(form) : nullptr;
            if (!h || !h->acted) return;
            if (QThread::currentThread()->loopLevel() > level) afterButtonWork(form, level);
            else deliverHeld(form);
        });
    }
    static QString textOf(const QWidget* w) {
        const QLineEdit* f = lineOf(const_cast<QWidget*>(w));
        return f ? f->text() : QString();
    }
    QHash<const QWidget*, HeldLeave> held_;
    QWidget* deliveringHeld_ = nullptr;
    // The field whose held leave was delivered as the cursor goes back into
    // it, until its entry is seen.
    QPointer<QWidget> returningToHeld_;

public:
    static constexpr const char* kHoldsLeaves = "holdsLeaves";
    // The button `b` acted (its click): the leave held for it waits for the
    // end of the click's work.
    void buttonActed(const QAbstractButton* b) {
        HeldLeave* h = heldOfButton(b);
        if (!h) return;
        h->acted = true;
        h->before = textOf(h->field);
        h->level = QThread::currentThread()->loopLevel();
        afterButtonWork(h->form, h->level);
    }
    void deliverHeldOf(QWidget* form) {
        if (QWidget* f = form ? FormOf(form) : nullptr) deliverHeld(f);
    }
    void dropHeldOf(QWidget* form, const QWidget* field) {
        QWidget* f = form ? FormOf(form) : nullptr;
        if (HeldLeave* h = f ? heldIn(f) : nullptr; h && (!field || h->field.data() == field)) held_.remove(f);
    }
    bool deliveringHeld() const { return deliveringHeld_ != nullptr; }
    // Set on a window, or a frame of the area, once it has been on the screen.
    static constexpr const char* kShownOnce = "shownOnce";
    // Whether the frame `sub` is being maximised, restored or turned into
    // its icon now.
    bool isChanging(const QMdiSubWindow* sub) const { return changing_.contains(sub); }
private:

    // A key or a click of the operator's, not one that answers a message.
    void operatorActs(QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        // The window system hands input to the screen window first, then to
        // its widget: only the widget tells whose input it is.
        if (!w || isMessageWindow(w->window())) return;
        messageWindowShown_ = false;
        modalClosed_ = false;
        justAnswered_ = false;
        putBackTo_ = nullptr;
        sentTo_ = nullptr;
    }
    int putBack_ = 0;
    // Inside MoveCursorInto: the field it takes the cursor from and the one
    // it gives the cursor to (none outside it).
    QPointer<QWidget> moveFrom_, moveTo_;
    // Set on a field whose entry was delivered, until it is left: a field
    // left without it was only passed.  (Between windows Qt may deliver the
    // entry of one before the leave of the other.)
    static constexpr const char* kEntered = "focusEntered";
    // The leave being delivered, and how many are (one inside another).
    QEvent* deliveringOut_ = nullptr;
    int leaving_ = 0;
    // The field the program put the cursor back to while its window was
    // behind a message: the activation giving it the cursor is that put-back.
    QPointer<QWidget> putBackTo_;
    // The field the program sent the cursor to while its window was behind
    // a message, until the window is active again.
    QPointer<QWidget> sentTo_;
    Seen lastIn_, lastOut_;
    // The entry being delivered to its field's own hooks and handler.
    QEvent* delivering_ = nullptr;
    QHash<const QWidget*, Interrupted> interrupted_;
    static constexpr const char* kAsLeft = "textAsLeft";
    qulonglong awaySerial_ = 0;
    static constexpr const char* kAwayMark = "cursorAwayMark";
    static constexpr const char* kActivated = "focusActivatedOnce";
    static constexpr const char* kWatched = "focusSendsWatched";
    QPointer<QWidget> askedFrom_;
    bool justAnswered_ = false;
    bool messageWindowShown_ = false;
    // A modal window other than a message closed, until the window behind it
    // is active again or the operator acts: the program's sends meanwhile
    // (a field given the cursor as a look-up list hands back) are entered
    // as Tab enters them, a date too.
    bool modalClosed_ = false;
};

}  // namespace

QWidget* FormOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) return p;
    return nullptr;
}

bool WindowGoing(const QWidget* control) {
    if (!control) return false;
    QWidget* form = FormOf(const_cast<QWidget*>(control));
    if (!form || form == control || !form->property(CursorReturn::kShownOnce).toBool()) return false;
    // A frame maximised, restored or turned into its icon hides itself for
    // a moment: it is not going.
    auto* sub = qobject_cast<QMdiSubWindow*>(form);
    if (sub && CursorReturn::instance().isChanging(sub)) return false;
    if (form->isHidden()) return true;
    // A window of the area hiding itself hides its frame after it.
    return sub && !sub->isMinimized() && sub->widget() && sub->widget()->isHidden();
}

void SelectAsPutBack(QLineEdit* field) { CursorReturn::instance().select(field); }

void PutCursorBack(QWidget* field) {
    if (field) CursorReturn::instance().putBack(field);
}

void NoteRefused(QWidget* field) { CursorReturn::instance().noteRefusal(field); }

void NoteMovedOn(QWidget* field) { CursorReturn::instance().movedOn(field); }

bool PuttingCursorBack() { return CursorReturn::instance().puttingBack(); }

FocusChange FocusChangeOf(const QObject* watched, const QEvent* e) {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return FocusChange::Elsewhere;
    return CursorReturn::instance().changeOf(watched, e);
}

bool FocusIs(const QObject* watched, const QEvent* e, FocusChanges changes) {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
    return changes.testFlag(FocusChangeOf(watched, e));
}

bool FocusElsewhere(const QObject* watched, const QEvent* e) {
    return FocusIs(watched, e,
                   FocusChange::Elsewhere | FocusChange::Menu | FocusChange::Opened | FocusChange::Passed |
                       FocusChange::Held);
}

void MoveCursorInto(QWidget* field) {
    if (field) CursorReturn::instance().moveInto(field);
}

namespace {

// Runs its action when its field gets or loses the cursor by one of its
// changes.
class FocusHook : public QObject {
public:
    FocusHook(QWidget* field, QEvent::Type type, FocusChanges changes, std::function<void()> run)
        : QObject(field), type_(type), changes_(changes), run_(std::move(run)) {
        CursorReturn::instance();
        field->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == type_ && FocusIs(o, e, changes_)) run_();
        return false;
    }

private:
    QEvent::Type type_;
    FocusChanges changes_;
    std::function<void()> run_;
};

}  // namespace

void OnFocusEntry(QWidget* field, FocusChanges changes, std::function<void()> run) {
    new FocusHook(field, QEvent::FocusIn, changes, std::move(run));
}

void OnFocusLeave(QWidget* field, FocusChanges changes, std::function<void()> run) {
    new FocusHook(field, QEvent::FocusOut, changes, std::move(run));
}

bool EntersField(const QEvent* e) {
    if (e->type() != QEvent::FocusIn) return false;
    QWidget* field = QApplication::focusWidget();
    return FocusIs(field, e, kOwnMoves) && !CursorReturn::holdsRefusedDate(field);
}

void WatchCursorReturns() { CursorReturn::instance(); }

void HoldLeavesFor(QAbstractButton* button, ClosingButton kind) {
    if (!button) return;
    CursorReturn& r = CursorReturn::instance();
    if (!button->property(CursorReturn::kHoldsLeaves).isValid())
        QObject::connect(button, &QAbstractButton::clicked, &r, [&r, button] { r.buttonActed(button); });
    button->setProperty(CursorReturn::kHoldsLeaves, int(kind));
}

bool HoldsLeaves(const QAbstractButton* button) {
    return button && button->property(CursorReturn::kHoldsLeaves).isValid();
}

void ChoiceEmpties(QAbstractButton* choice, std::initializer_list<QWidget*> fields) {
    if (!choice) return;
    QVariantList emptied = choice->property(CursorReturn::kEmpties).toList();
    for (QWidget* field : fields)
        if (field) emptied << QVariant::fromValue(static_cast<QObject*>(field));
    choice->setProperty(CursorReturn::kEmpties, emptied);
}

void DeliverHeldLeave(QWidget* form) { CursorReturn::instance().deliverHeldOf(form); }

void DropHeldLeave(QWidget* form, const QWidget* field) { CursorReturn::instance().dropHeldOf(form, field); }

bool DeliveringHeldLeave() { return CursorReturn::instance().deliveringHeld(); }
