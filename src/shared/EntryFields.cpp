#include "shared/EntryFields.h"

#include "shared/Dates.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>
#include <QWindow>

#include <optional>

void PaintFieldBack(QLineEdit* field, bool normal) {
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, normal ? QApplication::palette().color(QPalette::Base) : QColor(224, 224, 224));
    field->setPalette(pal);
}

void MakeReadOnlyGrey(QLineEdit* field) {
    field->setReadOnly(true);
    PaintFieldBack(field, false);
}

namespace {

// Whether putting `inserted` in place of the selection of `field` would
// pass its length, which would cut what the operator meant.
bool passesLength(const QLineEdit* field, const QString& inserted) {
    return field->text().size() - field->selectedText().size() + inserted.size() > field->maxLength();
}

bool allDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool isDigitKey(const QKeyEvent* e) {
    const QString t = e->text();
    return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

// Set on a whole-number field by the comma it refused, until the run of that
// comma's decimals ends.
constexpr const char* kCommaRefused = "commaRefused";
// Set on a field the program put the cursor into, until its first click.
constexpr const char* kSelectOnClick = "selectOnClick";
// The date a field showed when the program put the cursor back into it and
// the date was no date or one out of the fiscal year: what was refused, kept
// until the operator changes it.
constexpr const char* kRefusedDate = "refusedDate";

void endCommaRun(QObject* field) { field->setProperty(kCommaRefused, QVariant()); }

// Whether the key `e` is a decimal of a comma `field` refused: a digit typed
// after it, unless it replaces the whole text (which ends the run).
bool decimalOfRefusedComma(QLineEdit* field, const QKeyEvent* e) {
    if (!field->property(kCommaRefused).toBool()) return false;
    // Backspace or Delete: the operator corrects, even with nothing to delete.
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        endCommaRun(field);
        return false;
    }
    if (!isDigitKey(e)) return false;
    if (field->hasSelectedText() && field->selectedText() == field->text()) {
        endCommaRun(field);
        return false;
    }
    return true;
}

QWidget* formOf(QWidget* w);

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
                QWidget* fw = QApplication::focusWidget();
                c->askedFrom_ = fw ? formOf(fw) : nullptr;
                if (QWidget* top = QApplication::activeWindow()) c->watchSends(top);
            });
            return c;
        }();
        return *r;
    }
    bool puttingBack() const { return putBack_ > 0 || justAnswered_; }
    // The program putting the cursor back into `field`.
    void putBack(QWidget* field) {
        // Its window, active again later, gives the cursor back selected.
        askedFrom_ = formOf(field);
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
            if (QLineEdit* f = lineOf(o)) f->setProperty(kSelectOnClick, QVariant());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            operatorActs(o);
            break;
        case QEvent::MouseButtonRelease:
            if (auto* f = qobject_cast<QLineEdit*>(o); f && f->property(kSelectOnClick).toBool()) {
                f->setProperty(kSelectOnClick, QVariant());
                if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && !f->hasSelectedText() && typedLine(f))
                    QTimer::singleShot(0, f, [f] {
                        if (f->hasFocus() && !f->hasSelectedText()) f->selectAll();
                    });
            }
            break;
        case QEvent::Show:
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
            if (isOtherModal(o)) modalClosed_ = true;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(o); sub && sub->isHidden()) windowGoing(sub->mdiArea(), sub);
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
            // Qt gives a field the cursor before it tells the field left;
            // when that leave moves the cursor on, the field given it gets
            // no entry, only this leave, inside the other's: it was passed,
            // not left.
            const bool passed = leaving_ > 0 && !o->property(kEntered).toBool();
            o->setProperty(kEntered, QVariant());
            const FocusChange change = passed ? FocusChange::Passed : classifyOut(o, r);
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
            noteLeftForElsewhere(o);
            noteLastField(static_cast<QWidget*>(o));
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
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            const FocusChange change = classifyIn(o, r);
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
        return !askedFrom_ || (ow && formOf(const_cast<QWidget*>(ow)) == askedFrom_);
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
        // A click back into the field an interruption took the cursor from
        // ends the interruption: the field is neither left nor entered.
        if (r == Qt::MouseFocusReason)
            if (const auto kind = interruptedKind(o)) return *kind;
        if (const auto c = byReason(r)) return *c;
        auto* w = qobject_cast<const QWidget*>(o);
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
        const auto c = byReason(r);
        if (c == FocusChange::Menu) return *c;
        // The program's own move into another window leaves the field.
        if (o && o == moveFrom_ && r == Qt::OtherFocusReason)
            return puttingBack() ? FocusChange::PutBack : FocusChange::Program;
        if (r == Qt::ActiveWindowFocusReason || leavesForAnotherWindow(o)) return FocusChange::Elsewhere;
        if (c) return *c;
        return puttingBack() ? FocusChange::PutBack : FocusChange::Program;
    }
    // (The area takes the cursor out of a window going back, no longer the
    // active one, before the window coming forward has it: no field has it
    // meanwhile.)
    static bool leavesForAnotherWindow(const QObject* o) {
        auto* w = qobject_cast<const QWidget*>(o);
        QWidget* next = QApplication::focusWidget();
        if (!w || next == w) return false;
        QWidget* form = formOf(const_cast<QWidget*>(w));
        if (!form) return false;
        if (next) return formOf(next) != form;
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
        QWidget* form = formOf(w);
        // The menus are what interrupts, never what is interrupted.
        if (!form || form == w || qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w)) return;
        if (change == FocusChange::Elsewhere || change == FocusChange::Menu) interrupted_[form] = {w, change};
        else if (interrupted_.value(form).field == w) interrupted_.remove(form);
    }
    std::optional<FocusChange> interruptedKind(const QObject* o) const {
        auto* w = qobject_cast<const QWidget*>(o);
        QWidget* form = w ? formOf(const_cast<QWidget*>(w)) : nullptr;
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
        QWidget* form = formOf(w);
        if (!form || !interrupted_.contains(form)) return false;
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
    void messageAnswered() { justAnswered_ = true; }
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
        QWidget* form = formOf(w);
        if (!form || (next && formOf(next) == form)) return;
        const QVariant mark = ++awaySerial_;
        w->setProperty(kAwayMark, mark);
        form->setProperty(kAwayMark, mark);
    }
    // Whether `w` entered for `r` is its window coming forward: the field
    // marked last in its window.
    static bool isComingBack(const QWidget* w, Qt::FocusReason r) {
        QWidget* form = formOf(const_cast<QWidget*>(w));
        if (!form || form == w || (r != Qt::OtherFocusReason && r != Qt::ActiveWindowFocusReason)) return false;
        const QVariant mark = w->property(kAwayMark);
        return mark.isValid() && mark == form->property(kAwayMark);
    }
    // Any entry into one of its fields ends the mark, so a later move of the
    // program's there is an entry again.
    void noteEntered(QWidget* w) {
        QWidget* form = formOf(w);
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
        auto* sub = qobject_cast<QMdiSubWindow*>(formOf(w));
        if (!sub || sub == w) return;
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
        // cursor there already.
        QWidget* focus = QApplication::focusWidget();
        if (focus && sub->isAncestorOf(focus)) return;
        const QPointer<QWidget> last = lastField_.value(sub);
        // A control gone, hidden or shut meanwhile: the area finds another.
        if (!last || !sub->isAncestorOf(last) || !last->isVisible() || !last->isEnabled() ||
            last->focusPolicy() == Qt::NoFocus)
            return;
        // As the area gives the cursor back: an interruption over, the
        // control comes back as it was left.
        last->setFocus(Qt::OtherFocusReason);
    }
    // The window `sub` of the area `area` closing or hiding itself (not with
    // the main window) while it is the one in front: the window the
    // operator was in before it comes forward, the most recent one still on
    // the screen, rather than the next in the order the windows were opened
    // (the area's choice) or the next control of the tab chain (Qt's own for
    // a window hidden), either of which can take the operator's next keys
    // into a window they were not in.  Made as the window goes, before the
    // area or Qt choose.
    static void windowGoing(QMdiArea* area, QMdiSubWindow* sub) {
        if (!area || !sub) return;
        const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        // In front, or the last in front while the main window is behind.
        if (order.isEmpty() || order.last() != sub) return;
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            QMdiSubWindow* before = *it;
            if (before == sub || before->isHidden() || before->isMinimized()) continue;
            area->setActiveSubWindow(before);
            return;
        }
    }
    QHash<const QWidget*, QPointer<QWidget>> lastField_;
    static constexpr const char* kActivationsWatched = "activationsWatched";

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

// Refuses, with one beep, what a digits-only field does not take: a key
// other than a digit, a digit past its length, a paste or a drop that holds
// anything but digits or that its length would cut; the edit menu's paste
// comes here as the Ctrl+V it stands for.
class DigitsOnly : public QObject {
public:
    explicit DigitsOnly(QLineEdit* field) : QObject(field), field_(field) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != field_) return false;
        if ((e->type() == QEvent::FocusOut && FocusIs(o, e, kMoves)) || e->type() == QEvent::MouseButtonPress)
            endCommaRun(field_);
        if (field_->isReadOnly()) return false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (decimalOfRefusedComma(field_, k)) {
                Beep();
                e->accept();
                return true;
            }
            if (k->matches(QKeySequence::Paste)) return refused(QGuiApplication::clipboard()->text(), e);
            const QString t = k->text();
            if (t.isEmpty() || k->key() == Qt::Key_Backspace || !t[0].isPrint()) return false;
            // A count has no decimals: the main keyboard's point, its comma
            // or the keypad's decimal key each start the decimals that
            // follow.  In a code every character stands for itself
            // (NoteCommaRefused passes it over).
            const bool separator = t == QLatin1String(",") || t == QLatin1String(".");
            const bool wasRefused = refused(t, e);
            if (wasRefused && separator) NoteCommaRefused(field_);
            return wasRefused;
        }
        if (e->type() == QEvent::Drop) {
            const QMimeData* m = static_cast<QDropEvent*>(e)->mimeData();
            if (m && m->hasText()) return refused(m->text(), e);
        }
        return false;
    }

private:
    bool refused(const QString& inserted, QEvent* e) {
        if (inserted.isEmpty() || (allDigits(inserted) && !passesLength(field_, inserted))) return false;
        Beep();
        e->ignore();
        return true;
    }
    QLineEdit* field_;
};

// Set on a digits-only field of codes and numbers: a character it refuses
// is refused alone, and the digits after it are the code's own.
constexpr const char* kDigitsAlone = "digitsAlone";

void useDigits(QLineEdit* field, bool wholeCount) {
    CursorReturn::instance();
    if (!wholeCount) field->setProperty(kDigitsAlone, true);
    field->installEventFilter(new DigitsOnly(field));
    // However text comes in (the edit menu's paste too), only digits.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

}  // namespace

void NoteCommaRefused(QLineEdit* field) {
    if (field->property(kDigitsAlone).toBool()) return;
    // A second comma refused where one stands already: the digits after it
    // are the decimals of the first.
    if (field->text().contains(QLatin1Char(','))) return;
    static const char* const watched = "commaRunWatched";
    if (!field->property(watched).toBool()) {
        field->setProperty(watched, true);
        // A change of the text (a correction, a paste) ends the run.
        QObject::connect(field, &QLineEdit::textChanged, field, [field] { endCommaRun(field); });
    }
    field->setProperty(kCommaRefused, true);
}

void PutCursorBack(QWidget* field) {
    if (field) CursorReturn::instance().putBack(field);
}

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
                   FocusChange::Elsewhere | FocusChange::Menu | FocusChange::Opened | FocusChange::Passed);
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

void UseDigitsOnly(QLineEdit* field) { useDigits(field, false); }

void UseWholeCount(QLineEdit* field) { useDigits(field, true); }

DateField::DateField(QWidget* parent) : QLineEdit(parent) {
    CursorReturn::instance();
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QString DateField::dateText() const { return displayText(); }

void DateField::setDateText(const QString& text) {
    // The separators stay, so that the mask keeps every character in its
    // place: without them the blanks of "__/__/2024" would be dropped and the
    // year slide into the day and month.
    QString masked = text;
    masked.replace(QLatin1Char('_'), QLatin1Char(' '));
    setText(masked);
}

bool DateField::isEmptyDate() const {
    const QString t = dateText();
    return t == QLatin1String("__/__/____") || (!G.DateMaskWithYear.isEmpty() && t == G.DateMaskWithYear);
}

void DateField::presetYearMask() {
    if (G.DateMaskWithYear.isEmpty()) return;
    setDateText(G.DateMaskWithYear);
    setCursorPosition(0);
}

void DateField::presetYearMaskOnEntry() {
    presetYearMask();
    // After a click has placed the caret where it fell.
    QTimer::singleShot(0, this, [this] { setCursorPosition(0); });
}

void DateField::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    const FocusChange change = FocusChangeOf(this, e);
    const bool putBack = change == FocusChange::PutBack;
    // An empty field is started from the year however it is entered; an
    // empty date refused stays so, and an interruption changes nothing.
    const bool entry = change == FocusChange::Operator || change == FocusChange::Program || change == FocusChange::Opened;
    if (presetWithYear_ && entry && dateText() == QLatin1String("__/__/____") && !G.DateMaskWithYear.isEmpty()) {
        setDateText(G.DateMaskWithYear);
        setCursorPosition(0);
    }
    // Last to see the entry: the cursor put back stands on the day of what
    // the field showed, nothing selected.
    if (putBack) CursorReturn::instance().select(this);
}

namespace {

// Whether `e` puts text into a field: a printable character or a paste.
bool entersText(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) return !QGuiApplication::clipboard()->text().isEmpty();
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

// Types `e` into `field` (`type` is the field's own handling) and beeps when
// what the key would have put in was refused: the text, the cursor and the
// selection all as they were.  With `pointIsComma` the main keyboard's point
// types the decimal comma, as the keypad's decimal key does.
template <class Type> void typeOrBeep(QLineEdit* field, QKeyEvent* e, bool pointIsComma, Type type) {
    if (windows::TypeKeypadComma(field, e)) {  // it beeps a refused comma itself
        e->accept();
        return;
    }
    const bool entering = !field->isReadOnly() && entersText(e);
    const QString text = field->text(), selected = field->selectedText();
    const int cursor = field->cursorPosition();
    // A paste the field's length would cut is refused whole: the field never
    // shows a shorter number than the one the operator meant.
    if (entering && e->matches(QKeySequence::Paste)) {
        if (passesLength(field, QGuiApplication::clipboard()->text())) {
            Beep();
            e->accept();
            return;
        }
    }
    if (pointIsComma && e->text() == QLatin1String(".")) {
        field->insert(QStringLiteral(","));
        e->accept();
    } else {
        type();
    }
    if (entering && field->text() == text && field->selectedText() == selected && field->cursorPosition() == cursor)
        Beep();
}

// The window a control belongs to: its frame in the main window's area, or
// its own window.
QWidget* formOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) return p;
    return nullptr;
}

// A drop is a paste with the mouse: refused, it beeps too, and so does one
// that the field's length would cut.
template <class Drop> void dropOrBeep(QLineEdit* field, QDropEvent* e, Drop drop) {
    const QString text = field->text();
    const bool entering = !field->isReadOnly() && e->mimeData() && e->mimeData()->hasText();
    if (entering && passesLength(field, e->mimeData()->text())) {
        Beep();
        e->ignore();
        return;
    }
    drop();
    if (entering && field->text() == text) Beep();
}

// Entered by Tab, a shortcut, a click or the program moving the cursor (a
// window's next field, a refusal putting it back), a field selects its whole
// content, so that what is typed replaces "0,00" instead of joining it.  A
// click selects on its release, unless the operator dragged a selection of
// their own.  The one entry that selects nothing is the field's window
// coming forward again (the area gives it the focus back as the program's
// own move) with the operator's typing half done there.  As a filter it sees
// the entry and the click's release before the field does, and the field's
// own handling of them keeps the selection made.
class SelectsOnEntry : public QObject {
public:
    explicit SelectsOnEntry(QLineEdit* field) : QObject(field), field_(field) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != field_) return false;
        if (e->type() == QEvent::FocusIn) entered(static_cast<QFocusEvent*>(e));
        else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            released();
        return false;
    }

private:
    void entered(const QFocusEvent* e) {
        const Qt::FocusReason r = e->reason();
        const FocusChange change = FocusChangeOf(field_, e);
        // A click back into a field an interruption took the cursor from
        // places the cursor: the operator goes on typing there.
        selectOnRelease_ = r == Qt::MouseFocusReason && change == FocusChange::Operator;
        if (change == FocusChange::Operator) {
            if (r != Qt::MouseFocusReason) field_->selectAll();
        }
        // The program putting the cursor here (a page opened on it, the next
        // field) selects as a refusal putting it back does, the operator's
        // first click included; its window coming forward again does not.
        else if (change == FocusChange::Program || change == FocusChange::PutBack)
            CursorReturn::instance().select(field_);
    }
    void released() {
        if (selectOnRelease_ && !field_->hasSelectedText()) field_->selectAll();
        selectOnRelease_ = false;
    }

    QLineEdit* field_;
    bool selectOnRelease_ = false;
};

// Whether `w` shows in `form`, or would with its tab page chosen.
bool shownIn(QWidget* w, QWidget* form) {
    for (QWidget* p = w; p && p != form; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget())) return false;
    return true;
}

// Brings forward the tab pages that hold `w`.
void showPagesOf(QWidget* w, QWidget* form) {
    for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(p);
        else stack->setCurrentWidget(p);
    }
}

}  // namespace

bool AmountFieldsReadable(QWidget* form) {
    if (!form) return true;
    // In the order of the focus chain, so the first refused is the first
    // the operator meets; fields outside the chain after them.
    QList<AmountField*> fields;
    int guard = 100000;
    for (QWidget* w = form->nextInFocusChain(); w && w != form && --guard > 0; w = w->nextInFocusChain())
        if (auto* f = qobject_cast<AmountField*>(w); f && form->isAncestorOf(f)) fields << f;
    for (AmountField* f : form->findChildren<AmountField*>())
        if (!fields.contains(f)) fields << f;
    for (AmountField* f : fields) {
        double v = 0;
        if (f->isRate() || f->isReadOnly() || !f->isEnabled() || !shownIn(f, form) || f->value(v)) continue;
        showPagesOf(f, form);
        f->valueOrRefuse(v);
        return false;
    }
    return true;
}

namespace {

// The decimals of `text` as ParseAmount reads it: the digits after its
// comma, or after a point that groups no thousands ("1.5", never "1.234");
// none for a text that is no amount, which leaving the field refuses.
int typedDecimals(const QString& text) {
    double v = 0;
    if (!ParseAmount(text, v)) return 0;
    QString s = text.trimmed();
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) s = s.mid(1).trimmed();
    if (const qsizetype comma = s.indexOf(QLatin1Char(',')); comma >= 0) return int(s.size() - comma - 1);
    const QStringList groups = s.split(QLatin1Char('.'));
    if (groups.size() != 2) return 0;
    if (!groups[0].isEmpty() && groups[0].size() <= 3 && groups[1].size() == 3) return 0;
    return int(groups[1].size());
}

// Whether `text` may still be on its way to a thousands group: no comma,
// and at most three digits after its last point ("1.25" typing "1.250").
bool groupsThousandsYet(const QString& text) {
    if (text.contains(QLatin1Char(','))) return false;
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    return point >= 0 && text.size() - point - 1 <= 3;
}

// Refuses a digit past the decimals its field keeps; any other text is the
// field's to read when it is left.  A point may be grouping thousands still
// being typed: such a text waits, and leaving the field refuses it if it
// still reads as too many decimals.
class KeptDecimals : public QValidator {
public:
    explicit KeptDecimals(AmountField* field) : QValidator(field), field_(field) {}
    State validate(QString& input, int&) const override {
        if (typedDecimals(input) <= field_->keptDecimals()) return Acceptable;
        return groupsThousandsYet(input.trimmed()) ? Intermediate : Invalid;
    }

private:
    AmountField* field_;
};

}  // namespace

AmountField::AmountField(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    setValidator(new KeptDecimals(this));
    SelectAllOnEntry(this);
    // A refusal holds for the text refused.
    connect(this, &QLineEdit::textChanged, this, [this] { valueRefused_ = false; });
}

bool AmountField::value(double& out) const { return !valueRefused_ && typedValue(out); }

bool AmountField::typedValue(double& out) const {
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    // More decimals than the field keeps would be rounded away when shown.
    if (typedDecimals(t) > keptDecimals()) return false;
    return ParseBoundedAmount(t, out);
}

void AmountField::setValue(double v) {
    const QString decimals = decimals_ > 0   ? QStringLiteral(".") + QString(decimals_, QLatin1Char('0'))
                             : decimals_ < 0 ? QStringLiteral(".#####")
                                             : QString();
    setText(FormatNumber(v, QStringLiteral("###,###,##0") + decimals));
}

bool AmountField::valueOrRefuse(double& out) {
    if (value(out)) return true;
    Beep();
    ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QStringLiteral("Errore"));
    PutCursorBack(this);
    // One refusal, one message: a leave of the field still to be told is
    // told by this one.
    leftUnread_ = false;
    justRefused_ = true;
    QTimer::singleShot(0, this, [this] { justRefused_ = false; });
    return false;
}

void AmountField::keyPressEvent(QKeyEvent* e) {
    typeOrBeep(this, e, rate_, [&] { QLineEdit::keyPressEvent(e); });
}

void AmountField::dropEvent(QDropEvent* e) {
    dropOrBeep(this, e, [&] { QLineEdit::dropEvent(e); });
}

void AmountField::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    leftUnread_ = false;
}

void AmountField::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // An interruption (a message, a menu, another window) leaves the text as
    // typed: formatted now, the digits typed after it would fall past its
    // decimals.
    if (!FocusIs(this, e, kMoves)) return;
    double v = 0;
    if (text().trimmed().isEmpty()) return;
    // A valid amount is shown with its decimals.
    if (value(v)) {
        if (decimals_ >= 0) setValue(v);
        return;
    }
    if (rate_ || isReadOnly()) return;
    // Only the operator's leaving is refused here: the program moving the
    // focus (a refusal put back, the next field) says what it refuses itself.
    if (FocusChangeOf(this, e) != FocusChange::Operator) return;
    const Qt::FocusReason reason = e->reason();
    QWidget* next = QApplication::focusWidget();
    // A button pressed reads the window itself: a saving one refuses the
    // amount in its own order of checks, a cancelling one drops it.
    if ((reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) && qobject_cast<QPushButton*>(next))
        return;
    // After the focus change is complete, so that the message and the focus
    // put back do not fight with it, nor with a window's own checks.
    leftUnread_ = true;
    QTimer::singleShot(0, this, [this] { refuseUnreadable(); });
}

void AmountField::refuseUnreadable() {
    if (!leftUnread_ || justRefused_) return;
    leftUnread_ = false;
    // Back in the field (a window's own check put it there), the window gone
    // or the field shut: nothing more to say.
    if (hasFocus() || !isVisible() || !isEnabled() || isReadOnly()) return;
    double v = 0;
    if (value(v)) return;
    // Another message is up (a check of the window): it speaks for now.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window()) return;
    Beep();
    ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QStringLiteral("Errore"));
    PutCursorBack(this);
}

void SelectAllOnEntry(QLineEdit* field) {
    CursorReturn::instance();
    field->installEventFilter(new SelectsOnEntry(field));
}

RateField::RateField(QWidget* parent) : QLineEdit(parent) {
    setShape({});
    SelectAllOnEntry(this);
}

void RateField::setShape(const Shape& shape) {
    shape_ = shape;
    QString pattern = shape.sign ? QStringLiteral("[+-]?") : QString();
    pattern += shape.digits < 0 ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9]{0,%1}").arg(shape.digits);
    // The point of a paste is a decimal point too, as the reading takes it.
    if (shape.decimals < 0) pattern += QStringLiteral("([,.][0-9]*)?");
    else if (shape.decimals > 0) pattern += QStringLiteral("([,.][0-9]{0,%1})?").arg(shape.decimals);
    auto* shaped = findChild<QRegularExpressionValidator*>(QStringLiteral("shape"), Qt::FindDirectChildrenOnly);
    if (!shaped) {
        shaped = new QRegularExpressionValidator(this);
        shaped->setObjectName(QStringLiteral("shape"));
    }
    shaped->setRegularExpression(QRegularExpression(pattern));
    setValidator(shaped);
}

double RateField::value() const { return PercentageValue(text()); }

void RateField::setValue(double v) {
    const int decimals = shape_.decimals >= 0 ? shape_.decimals : 4;
    const QChar place = shape_.decimals >= 0 ? QLatin1Char('0') : QLatin1Char('#');
    setText(FormatNumber(v, QStringLiteral("##0") +
                                (decimals > 0 ? QStringLiteral(".") + QString(decimals, place) : QString())));
}

void RateField::keyPressEvent(QKeyEvent* e) {
    if (decimalOfRefusedComma(this, e)) {  // the decimals of a comma the field did not take
        Beep();
        e->accept();
        return;
    }
    const QString t = e->text();
    const bool keypadDecimal = (e->modifiers() & Qt::KeypadModifier) &&
                               (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma);
    const bool decimal = t == QLatin1String(".") || t == QLatin1String(",") || keypadDecimal;
    const QString before = text();
    typeOrBeep(this, e, true, [&] { QLineEdit::keyPressEvent(e); });
    if (decimal && text() == before) NoteCommaRefused(this);
}

void RateField::focusOutEvent(QFocusEvent* e) {
    // Left, not interrupted: the decimals of a refused comma are still refused
    // after a message or a menu.
    if (FocusIs(this, e, kMoves)) endCommaRun(this);
    QLineEdit::focusOutEvent(e);
}

void RateField::mousePressEvent(QMouseEvent* e) {
    endCommaRun(this);
    QLineEdit::mousePressEvent(e);
}

void RateField::dropEvent(QDropEvent* e) {
    dropOrBeep(this, e, [&] { QLineEdit::dropEvent(e); });
}

FieldChecks::FieldChecks(QObject* parent) : QObject(parent) { CursorReturn::instance(); }

void FieldChecks::add(QWidget* field, std::function<bool()> check) {
    field->installEventFilter(this);
    entries_.push_back({field, std::move(check)});
}

void FieldChecks::addDerivation(QLineEdit* field, std::function<void()> derive) {
    field->installEventFilter(this);
    const std::size_t at = derivations_.size();
    derivations_.push_back({field, std::move(derive), false});
    // The operator's typing, pasting and undoing; never a text the program sets.
    connect(field, &QLineEdit::textEdited, this, [this, at] { derivations_[at].changed = true; });
}

void FieldChecks::derive(QObject* field) {
    for (Derivation& d : derivations_) {
        if (d.field != field || !d.changed) continue;
        d.changed = false;
        d.derive();
    }
}

void FieldChecks::runDerivations() {
    for (Derivation& d : derivations_) {
        if (!d.field || !d.changed) continue;
        d.changed = false;
        d.derive();
    }
}

bool FieldChecks::hasCheck(QObject* field) const {
    for (const Entry& e : entries_)
        if (e.field == field) return true;
    return false;
}

bool FieldChecks::run(QWidget* field, const std::function<bool()>& check) {
    busy_ = true;
    // The check computes what leaving its field computes.
    for (Derivation& d : derivations_)
        if (d.field == field) d.changed = false;
    const bool ok = check();
    // Putting the focus back is not the operator leaving the field it was
    // in: that field's check must not follow (two failing fields would
    // otherwise send the focus and their messages back and forth for ever).
    if (!ok && field) {
        // On a tab page the operator left: brought forward, so the cursor
        // put back is seen and what is typed goes where it shows.
        showPagesOf(field, formOf(field));
        PutCursorBack(field);
    }
    busy_ = false;
    return ok;
}

QWidget* FieldChecks::form() const {
    if (form_) return form_;
    for (const Entry& e : entries_)
        if (e.field) return formOf(e.field);
    for (const Derivation& d : derivations_)
        if (d.field) return formOf(d.field);
    auto* w = qobject_cast<QWidget*>(parent());
    return w ? formOf(w) : nullptr;
}

bool FieldChecks::amountsReadable() {
    busy_ = true;
    const bool ok = AmountFieldsReadable(form());
    busy_ = false;
    return ok;
}

bool FieldChecks::runAll() {
    // The amounts no check speaks for: none is saved as what it last read.
    return runChecks() && amountsReadable();
}

bool FieldChecks::runChecks() {
    if (busy_) return false;
    // The fields without a check first; the others compute in their checks.
    for (Derivation& d : derivations_)
        if (d.field && !hasCheck(d.field)) derive(d.field);
    pending_ = false;  // the check of the field just left runs here, in order
    for (const Entry& e : entries_)
        if (e.field && !run(e.field, e.check)) return false;
    return true;
}

bool FieldChecks::runPending() {
    if (busy_) return false;
    if (!pending_) return true;
    pending_ = false;
    const QPointer<QWidget> field = pendingField_;
    const std::function<bool()> check = pendingCheck_;
    return !field || run(field, check);
}

bool FieldChecks::leaveForSave() {
    if (!runPending()) return false;
    if (!amountsReadable()) return false;
    runDerivations();
    return true;
}

bool FieldChecks::eventFilter(QObject* watched, QEvent* event) {
    // An interruption (a message, a menu, another window) leaves the field
    // as it is: nothing computed, nothing checked; the saving buttons compute
    // whatever is still due.
    if (event->type() != QEvent::FocusOut || !FocusIs(watched, event, kMoves)) return false;
    // However the operator or the program leaves it (a refusal putting the
    // cursor back, an exempt button), what the field computes follows its
    // new text: in its check when one is scheduled below, otherwise now.
    const bool checkScheduled = scheduleCheck(watched, static_cast<QFocusEvent*>(event));
    if (!checkScheduled) derive(watched);
    return false;
}

bool FieldChecks::scheduleCheck(QObject* watched, QFocusEvent* fe) {
    if (busy_ || pending_) return false;
    // Leaving the window (another window, a menu) is not leaving the field.
    // Nor is a refusal taking the cursor back to its own field: one refusal,
    // one message, and the cursor where it was refused.  (A click gives the
    // focus before the click itself is seen: only the program's own moves
    // are passed over.)
    if (!FocusIs(watched, fe, kOwnMoves)) return false;
    QWidget* next = QApplication::focusWidget();
    if (next && exempt_.contains(next)) return false;
    for (const Entry& e : entries_) {
        if (e.field != watched) continue;
        // After the focus change is complete, so the message and the focus
        // put back do not fight with it.
        pending_ = true;
        pendingField_ = e.field;
        pendingCheck_ = e.check;
        QTimer::singleShot(0, this, [this] {
            if (!pending_) return;
            pending_ = false;
            const QPointer<QWidget> field = pendingField_;
            const std::function<bool()> check = pendingCheck_;
            if (field) run(field, check);
        });
        return true;
    }
    return false;
}
