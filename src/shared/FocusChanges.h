#pragma once
// What a focus change is, told for the whole program by one routine that
// every window's entry and leave hooks ask, with the moves of the cursor the
// program makes itself (a refusal putting it back, a move into another
// window) and the window that comes forward when one of the main window's
// area goes.
//
// | who moves the cursor                                   | the field left | the field entered          |
// |--------------------------------------------------------|----------------|----------------------------|
// | the operator: Tab, Backtab, a shortcut, a click        | Operator       | Operator                   |
// | the program: the next field, a page, a send after a    | Program        | Program, selected as by Tab|
// |   message or a look-up list, MoveCursorInto            |                |                            |
// | the program putting it back after a refusal            | PutBack        | PutBack, shown as it was,  |
// |   (PutCursorBack, a failed check, a date after a msg)  |                |   selected (a date: day)   |
// | another window, a message that refused nothing         | Elsewhere      | Elsewhere, as it was left  |
// | a window of the area closing or hiding: the one the    | (the window    | Elsewhere, the control     |
// |   operator was in before comes forward                 |  going)        |   left there, as it was    |
// |   (that control hidden or shut meanwhile)              |                | Elsewhere: the first field |
// | a click where no control takes the cursor (a label,    | Elsewhere      | Elsewhere, as it was left  |
// |   a title bar): the frame holds it for a moment        |                |                            |
// | a window of the area maximised, restored or iconised   | Elsewhere      | Elsewhere: the control     |
// |   (its frame hides and shows itself meanwhile)         |                |   that had it keeps it     |
// |   iconised in front: the one the operator was in       |                | Elsewhere, the control     |
// |   before comes forward; restored, it comes back        |                |   left there, as it was    |
// | the program giving the cursor to a field of a window   | Elsewhere      | - : the window in front    |
// |   going (closed or hidden): its own move into its      |                |   keeps the keys, its      |
// |   first field, queued as it opened, after keys typed   |                |   control as left          |
// |   ahead closed it; a window of its own activated       |                |                            |
// |   after it closed (WindowGoing)                        |                |                            |
// | the operator going to a button that closes the window  | Held: nothing  | -                          |
// |   or starts it again (HoldLeavesFor)                   |   runs yet     |                            |
// |   the button acts and the window goes or starts again  | nothing, ever  | -                          |
// |   it acts, the window stays as it was (a question      | Operator, once | -                          |
// |   answered No), once its work is over                  |   that is over |                            |
// |   it does not: let go off it, left for another         | Operator, then | Operator (as left for it)  |
// |   control, another key, a saving command              |   its leave    |                            |
// |   left by the operator for the field itself            | Operator, then | Elsewhere, as it was left  |
// | the operator clicking an option or a check box (a key  | Operator       | Operator: chosen once the  |
// |   typed on it at once) from a field                    |                |   leave is over, also where|
// |                                                        |                |   it moved the cursor on;  |
// |                                                        |                |   a refusal takes the click|
// |   one that empties the field refused (ChoiceEmpties)   | Operator, once | chosen over the refusal    |
// | a pop-up menu, the menu bar                            | Menu           | Menu, as it was left       |
// | a window activated the first time                      | -              | Opened                     |
// | a field given the cursor and left before it was        | Passed         | -                          |
// |   entered (the leave before it moved the cursor on)    |                |                            |
//
// Only Operator and Program are a leave or an entry of the field: its
// checks, proposals and loads run then.  Elsewhere, Menu, Opened and Passed
// run nothing; PutBack runs what a field does whenever the cursor comes in
// (kMoves), never a window's entry rule (EntersField).

#include <QFlags>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QEvent;
class QLineEdit;
class QObject;
class QWidget;

// The cursor put back into a field its window refused (a check failed, a
// value not taken).  The field shows what it showed, its whole content
// selected (a list whose text is typed too), so that what the operator types
// next replaces what was refused; a masked field (a date) instead has the
// cursor on its first place with nothing selected, so the digits typed
// overwrite it in order and what is not typed over (the year) stays.  The
// window's entry rule (EntersField) is the operator's own entry and does not
// run: a refused date is never replaced by a preset, and left unchanged it is
// refused again.  The field the cursor leaves runs no check of its own
// meanwhile: a refusal taking the cursor back is not the operator leaving
// that field.
void PutCursorBack(QWidget* field);

// What a focus change is: the one rule every window's entry and leave hooks
// ask, so that what counts as entering or leaving a field is told in one
// place.
enum class FocusChange {
    // The operator's own move: Tab, Backtab, a shortcut, a click.
    Operator = 1,
    // The program moving the cursor on or sending it to a field: the next
    // field, a page opened on it, a field a message sends it to, a field of
    // another window it moves the cursor into (MoveCursorInto), a field it
    // moves on to once a look-up list has handed back its choice.  After a
    // message, or a look-up list, the window system gives the cursor back
    // only as it activates the window again; the program's move is still
    // told, as it moved the window's cursor while the window was behind.
    // A field so entered is entered as Tab enters it: once its entry hooks
    // have run (a number proposed), its text is selected whole unless part
    // of it is.
    Program = 2,
    // The program putting the cursor back into a field whose value it
    // refused (PutCursorBack, a failed check), or sending it into a date
    // after a message: what the field shows stays, selected whole, or a date
    // with the cursor on its first digit.
    PutBack = 4,
    // The window coming forward again, or going back, because the operator
    // was elsewhere: another window of the main window's area (however it
    // came forward, a click into it too), a message that refused nothing of
    // the field; a window of the area coming forward because the one in
    // front closed or hid itself.  An interruption: the field is neither left nor entered,
    // and comes back with its text, cursor and selection as the operator
    // left them, also where Qt's own leaving would drop the selection.
    Elsewhere = 8,
    // A pop-up menu or the menu bar reached by the Alt key or a click,
    // opened or left: an interruption as Elsewhere is.
    Menu = 16,
    // A window activated the first time, the cursor in its first field.
    Opened = 32,
    // A field the cursor only passed: given the cursor and left before it
    // was entered, because the leave of the field the cursor came from moved
    // it on (a look-up sending it into its own window, a refusal putting it
    // back).  The field was never entered, so it is not left either.
    Passed = 64,
    // A field left for a button that closes its window or starts it again
    // (HoldLeavesFor): its leave waits for the button.  Nothing of it runs
    // now; it runs as the operator's leave when the button does not act.
    Held = 128,
};
using FocusChanges = QFlags<FocusChange>;
Q_DECLARE_OPERATORS_FOR_FLAGS(FocusChanges)
// The operator's and the program's own moves, without the put-back: what a
// field does on a leave or an entry that a refusal taking the cursor back
// must not do again (a look-up, a proposal, a check).
constexpr FocusChanges kOwnMoves = FocusChange::Operator | FocusChange::Program;
// The operator's entry and the program's moves, a put-back included: what a
// field does whenever the cursor comes into it, from whoever.
constexpr FocusChanges kMoves = kOwnMoves | FocusChange::PutBack;

// What the focus event `e` being delivered to `watched` (a FocusIn or a
// FocusOut) is.
FocusChange FocusChangeOf(const QObject* watched, const QEvent* e);
// Whether `e` is a FocusIn or FocusOut of one of `changes`.
bool FocusIs(const QObject* watched, const QEvent* e, FocusChanges changes);

// Runs `run` when `field` gets the cursor by one of `changes`; and when it
// loses it by one of them.  Each window says only what it does.
void OnFocusEntry(QWidget* field, FocusChanges changes, std::function<void()> run);
void OnFocusLeave(QWidget* field, FocusChanges changes, std::function<void()> run);

// Whether the focus is going to or coming back from elsewhere (another
// window, a pop-up menu, the menu bar), a window coming forward the first
// time, a field the cursor only passed, or a field left for a button that
// holds its leave: neither leaving the field nor entering it (yet).
bool FocusElsewhere(const QObject* watched, const QEvent* e);

// The program moving the cursor into `field` of another window of the main
// window's area: a window handing the cursor back to the caller that opened
// it, a caller taking it back from a window it has just opened.  The
// program's move, as within one window: the field left runs its leave (a
// name handed over as if typed is loaded) and `field` its entry, selected
// as Tab gives it; where that leave moves the cursor on (into its own
// window), `field` is only passed.  Only the operator going to another
// window, a message or a menu is an interruption.
void MoveCursorInto(QWidget* field);

// A field's leave refusing its value and sending the cursor back into it by
// itself (so that its entry runs, emptying it), rather than by
// PutCursorBack, which tells this of itself: the click that left the field
// for an option or a check box is taken by the refusal.
void NoteRefused(QWidget* field);

// The program moving the cursor on into `field`, the very control the
// operator has just left, which by then shows another row (the rows scrolled
// under it): the cursor back there is no refusal of what was left.
void NoteMovedOn(QWidget* field);

// Whether the program is putting the cursor back after a refusal: from a
// message being answered, or PutCursorBack, until the operator's next key or
// click or the program's next queued work (a timer, a queued call, a
// repaint).  Leaving a field meanwhile runs no check.
bool PuttingCursorBack();

// Whether the focus event `e` is an entry for a window's entry rule (a date
// preset with the year): the operator's own move or the program moving the
// cursor on (FocusChange::Operator or Program).  The cursor put back, the
// window coming forward, a menu enters nothing: what the field shows stays, a
// value the program refused too.  Nor is a date field entered while it still
// shows a date the cursor was put back to as no date or out of the fiscal
// year: left where leaving checks nothing and entered again, the refused date
// stays until the operator changes it.
bool EntersField(const QEvent* e);
// Starts that watch (every window does as it is made).
void WatchCursorReturns();

// Whether the window `control` belongs to is going: on the screen once, and
// now closed or hidden (a window of the main window's area, or a window of
// its own).  Nothing of it asks the operator anything more, and no cursor
// goes back into it: what its fields still had to check (a leave the
// operator made as the window closed) is dropped, and the window the
// operator was in before keeps the keys.
bool WindowGoing(const QWidget* control);

// A field left by the operator for `button`, a button of its window that
// closes the window or starts it again, keeps its leave waiting until the
// button acts (FocusChange::Held): a check there would put the cursor back
// and take the click from the operator still holding the button down.
// - The button acts (a click let go on it, its Space or Alt key): once its
//   work is over (a question it asks answered), nothing of the leave runs if
//   the window went or started again (DropHeldLeave, or the field changed
//   by that work); a window still there, the field as it was, has the
//   field's leave run then.
// - It does not act (let go off it, reached by Tab and left for another
//   control, another key pressed on it, a saving command of the window
//   calling DeliverHeldLeave): the field's leave runs then, as the
//   operator's leave, before anything else of the window acts.  The
//   operator going from it back to the field itself has the leave run, and
//   the field, never left, is not entered.
// - Its window closed or hidden any other way takes the leave along.
// Each window holds at most one leave, its own.
enum class ClosingButton {
    Closes,         // held however the operator reaches the button
    ClosesOnClick,  // held only for a click or its key: Tab onto it leaves the field
};
void HoldLeavesFor(QAbstractButton* button, ClosingButton kind = ClosingButton::Closes);
// Whether `button` holds the leaves made for it (HoldLeavesFor).
bool HoldsLeaves(const QAbstractButton* button);
// `choice`, an option or a check box, empties `fields` when it is chosen
// (the party or the number starting again for another type).  Clicked from
// one of them when its leave refuses the value, it is chosen all the same, as a
// closing button acts over a refusal: the refusal comes once, the choice's
// own work empties the field, and the cursor is on the choice unless that
// work put it elsewhere.  Any other option or box clicked from a field whose
// leave refuses is not chosen; from a field whose leave takes its value, its
// own move of the cursor on included, it is chosen at that click.
void ChoiceEmpties(QAbstractButton* choice, std::initializer_list<QWidget*> fields);
// The leave held for a button of the window `form` belongs to, run now: what
// a saving command of that window calls before it reads a field, so that
// nothing is stored from a value its window never checked or loaded.
void DeliverHeldLeave(QWidget* form);
// The window `form` belongs to starting again (emptied for the next entry):
// the leave held in it is dropped; with `field`, only a leave held for that
// field, which the window empties while others keep what they show.
void DropHeldLeave(QWidget* form, const QWidget* field = nullptr);
// Whether a held leave is being delivered now: the field's leave runs with
// the cursor on the button it was left for, which reads nothing of it.
bool DeliveringHeldLeave();

// ---- for the entry fields ----
// The window a control belongs to: its frame in the main window's area, or
// its own window.
QWidget* FormOf(QWidget* control);
// What the cursor finds in a field the program put it back into: the whole
// content selected (the operator's first click selects it again), or, in a
// masked field, the cursor on its first place with nothing selected.
void SelectAsPutBack(QLineEdit* field);
