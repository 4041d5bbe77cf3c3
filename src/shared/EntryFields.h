#pragma once
// The entry fields every window builds on: the masked date field, the amount
// field, and the checks run when a field is left (and again on save).

#include "shared/FocusChanges.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

class QFocusEvent;

// The background of a field: the normal one, or the light grey of a field
// the operator does not type into.
void PaintFieldBack(QLineEdit* field, bool normal);
// A field the program fills: read-only, on the light grey background.
void MakeReadOnlyGrey(QLineEdit* field);

// Makes `field`, a code or a number (a barcode, a document number, a list
// number), take only the digits 0 to 9 (Backspace and the editing keys
// too): any other character is refused alone with a beep, and the digits
// typed after it are taken, so a stray comma never cuts a code short; so is a
// key past the field's length, and a paste or a drop that holds anything but
// digits or that the length would cut (refused whole), from the edit menu's
// "Incolla" too, which pastes as Ctrl+V does.  The field's validator keeps
// its text to digits however else text comes in.
void UseDigitsOnly(QLineEdit* field);
// The same for a whole quantity or count (the till's quantity, the number of
// labels): a point or a comma is refused and so are the digits typed after
// it, its decimals (NoteCommaRefused), so that "2.5" and "2,5" stay 2 and
// never become 25.
void UseWholeCount(QLineEdit* field);


// A comma the whole-number field `field` refused: the digits typed after it
// are its decimals and are refused too, until the field is left or clicked,
// its text changes, or a digit replaces the whole text, so that "2,5" never
// becomes 25.  A field of codes (UseDigitsOnly) has no decimals to refuse.
void NoteCommaRefused(QLineEdit* field);

// Makes `field` select its whole content when entered by Tab, a shortcut, a
// click or the program moving the cursor into it (a window's next field, a
// refusal putting it back), so that what is typed replaces "0" instead of
// joining it; the amount and rate fields are made so.  A click selects on its
// release, unless the operator dragged a selection of their own.  Its window
// coming forward again in the main window's area leaves the cursor where the
// operator had it, until another field of that window is entered.
void SelectAllOnEntry(QLineEdit* field);

// A date typed in the mask "__/__/____".  Entered by the program putting the
// cursor back (PutCursorBack, a message closed), it shows what it showed,
// with the cursor on the day and nothing selected.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);
    // The text as shown, blanks as '_' ("15/03/2024", "__/__/2024").
    QString dateText() const;
    // Sets "dd/mm/yyyy", "__/__/yyyy" or "" (the empty mask).
    void setDateText(const QString& text);
    // When set, an empty field is preset with DateMaskWithYear as it is
    // entered, save when the cursor is put back to it or an interruption
    // gives it back.
    void setPresetWithYear(bool on) { presetWithYear_ = on; }
    // Empty, or still the preset mask with the year only.
    bool isEmptyDate() const;
    // The entry rule of a field preset with the year on the operator's every
    // entry (EntersField), whatever it held: the text becomes
    // DateMaskWithYear with the cursor on the day, so that the day and the
    // month typed keep the year.  Never run on the cursor put back.
    void presetYearMask();
    // The same as a field is entered: the caret goes back to the day once a
    // click has placed it where it fell.
    void presetYearMaskOnEntry();

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    bool presetWithYear_ = false;
};

// An amount with two decimals.  Its text is read by ParseBoundedAmount: a
// text that is no amount, or one beyond ±999.999.999,99, has no value and is
// never taken for 0.  The operator leaving the field with such a text (Tab,
// the mouse on another field) beeps, "Importo non valido" and the focus back;
// a push button clicked instead is left to check it, as saving buttons do.
// The keypad's decimal key types a comma; a key or a paste the field refuses
// (its validator, its length) beeps.  Its own validator refuses a digit past
// the decimals the field keeps, so that no typed digit is rounded away when
// the field shows its value; a window that sets a validator of its own
// bounds the decimals there.  A point followed by at most three digits and
// no comma may be a thousands group still being typed ("1.250"): it is
// taken, and a text that still reads as too many decimals when the field is
// left is refused as one that is no amount.
// Entered by Tab, a click or the program moving the cursor (a window's next
// field, a refusal putting it back), the field selects its whole content,
// so what is typed replaces it; its window coming forward again leaves the
// cursor where the operator had it (SelectAllOnEntry).
class AmountField : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountField(QWidget* parent = nullptr);
    // The amount typed; false when the text is not an amount (empty is 0),
    // reads as more decimals than the field keeps ("1.25" in a field of one
    // decimal), or when its window refused it (refuseTypedValue).
    bool value(double& out) const;
    // The amount the text holds, whether or not its window refused it.
    bool typedValue(double& out) const;
    // Its window does not take the amount typed (a row it would make too
    // large): until the text changes, the field holds no amount, as with a
    // text that is none: leaving it and the saving buttons refuse it, and
    // the text stays as typed.  A window that decides as the field is left
    // does so in an event filter of the field, before the field's own
    // leaving, which then refuses it.
    void refuseTypedValue() { valueRefused_ = true; }
    void setValue(double v);
    // A rate or a percentage held in an amount field: the main keyboard's
    // point types the decimal comma too (a rate has no thousands), and its
    // window, not the field, says what is wrong with a rate left unread.
    void setRate(bool on) { rate_ = on; }
    bool isRate() const { return rate_; }
    // The decimals a valid amount is shown with (2 unless set): prices of
    // the warehouse take those of the parameters.  Below 0, a quantity: shown
    // with the decimals it has (up to five), and left as typed when the
    // field is left.
    void setDecimals(int decimals) { decimals_ = decimals; }
    // The most decimals a typed amount may have: those it is shown with.
    int keptDecimals() const { return decimals_ > 0 ? decimals_ : decimals_ < 0 ? 5 : 0; }
    // The amount typed; a text that is no amount is refused as on leaving
    // the field (a beep, "Importo non valido", the focus back): the saving
    // buttons check their fields again through here.
    bool valueOrRefuse(double& out);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void refuseUnreadable();
    // Set while a refusal just made runs out: leaving the field meanwhile
    // (the focus it put back moving on) says it no second time.
    bool justRefused_ = false;
    bool rate_ = false;
    bool leftUnread_ = false;
    bool valueRefused_ = false;
    int decimals_ = 2;
};

// A rate or a percentage its window reads from the text: the keypad's
// decimal key and the main keyboard's point both type the decimal comma, so
// "4.5" is four and a half, never 45.  The field takes only what its shape
// allows (a sign, digits, one decimal comma): a letter or any other key it
// refuses beeps, and so does a paste it refuses.  In a field of whole
// percentages, which refuses the comma, the digits typed straight after it
// are refused too: "4.5" stays 4, never 45.  Entered, it selects its whole
// content as an amount field does (SelectAllOnEntry).
class RateField : public QLineEdit {
    Q_OBJECT
public:
    // What a rate field takes: a leading sign or not, at most `digits` whole
    // digits and `decimals` decimals (below 0: any number of them); its
    // length bounds the whole text besides.
    struct Shape {
        bool sign = true;
        int digits = -1;
        int decimals = -1;
    };
    explicit RateField(QWidget* parent = nullptr);
    void setShape(const Shape& shape);
    // The percentage typed, with its decimals (PercentageValue); empty is 0.
    double value() const;
    // Shows `v` with the shape's decimals (up to four when it has any number).
    void setValue(double v);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Shape shape_;
};

// The amount fields of `form` that hold a text that is no amount: the first,
// in the order of the focus chain, is refused as on leaving it (a beep,
// "Importo non valido", its tab page shown and the focus in it) and the
// answer is false.  Fields that are hidden, disabled, read-only or hold a
// rate (their window reads them) are passed over.  Every saving button
// reaches it through FieldChecks::leaveForSave() and runAll(), so a value a
// field refused is never stored in place of what the field shows.
bool AmountFieldsReadable(QWidget* form);

// The checks of a window's fields.  A check runs when its field is left; a
// failing check has already beeped and shown its message, and the focus goes
// back to the field.  runAll() runs every check again, as the save button
// does; checks never run inside one another.
//
// A derivation is what leaving a field computes into other fields (a row's
// VAT from its taxable amount).  It runs when its field is left after the
// operator changed its text, and, for every field changed since, before
// runAll() and leaveForSave() read the window: a click on a button, its
// shortcut or another window leave nothing computed from an old text.  A
// field that has a check too computes in its check (its derivation then
// runs only where that check does not: a leave that runs no check, a save
// reached without leaving the field).  A derivation shows nothing and moves
// no focus; text the program sets changes nothing.
class FieldChecks : public QObject {
    Q_OBJECT
public:
    explicit FieldChecks(QObject* parent = nullptr);
    void add(QWidget* field, std::function<bool()> check);
    void addDerivation(QLineEdit* field, std::function<void()> derive);
    // Leaving a field for one of these widgets runs no check.  A button (one
    // that closes the window or starts it again) holds the field's leave
    // until it acts (HoldLeavesFor): the check runs unless the window then
    // goes or starts again.
    void exempt(QWidget* w);
    // A button that holds the field's leave only when it is clicked (a
    // button that closes the window, reached by Tab as any other).
    void exemptClicks(QAbstractButton* b);
    // Runs the derivations of every changed field, then every check in
    // order, then AmountFieldsReadable() on the window; stops at the first
    // that fails.
    bool runAll();
    // Every one of these first runs the leave a button of the window still
    // holds (DeliverHeldLeave), so that nothing is read from a value the
    // window never checked.  A field named to leaveEmptyToCommand() and
    // left holding no value (nothing but blanks, a date with nothing typed)
    // has nothing to check there, nor when its held leave
    // runs because another button of the window is pressed: the command's
    // own checks say what is missing, in their order.
    //
    // The start of a saving button that makes its own checks: the
    // derivations of every changed field run, and the check of the field the
    // click has just left, still waiting, runs now rather than after the save
    // (one refusal, one message), and an amount field of the window that
    // holds no amount is refused (AmountFieldsReadable).  False when either
    // refused: the button goes no further.
    bool leaveForSave();
    // Only the check of the field the click has just left, still waiting,
    // run now rather than after the button's own work: false when it
    // refused.  For a button that reads none of the amounts.
    bool runPending();
    // Runs the derivation of every field changed since its derivation last
    // ran, in the order they were added.
    void runDerivations();
    // runAll() without AmountFieldsReadable(): for a save that reads its
    // amounts itself, in its own order.
    bool runChecks();
    // For a command that checks the fields itself, in its own order: the
    // leave a button still holds is taken as the saves above take it, and
    // the check of a field just left, still waiting, no longer runs by
    // itself; the command runs it with check() where it looks at that
    // field.  False while a check is running.
    bool takeLeaves();
    // Whether the last takeLeaves() took over the check of `field`: left by
    // the operator for the command (or for a closing button that did not
    // act), its check still due.  A field the command's own checks do not
    // look at is checked then only when so left, as its leave checks it.
    bool tookLeaveOf(const QWidget* field) const { return field && taken_ == field; }
    // `field`, whose check refuses an empty value that the window's save
    // checks itself with a message of its own: left empty for a command
    // (see above), its check gives way to the command's.  Fields whose leave
    // fills in a default, or refuses what no save checks, are not named.
    void leaveEmptyToCommand(QWidget* field) { emptyToCommand_.insert(field); }
    // The check of `field` run now, as leaving it runs it (a refusal has
    // given its message and put the cursor back): false when it refused.
    bool check(QWidget* field);
    bool busy() const { return busy_; }
    // The window whose amount fields leaveForSave() and runAll() read before
    // anything else; by default the window of the first field added.
    void setForm(QWidget* form) { form_ = form; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool run(QWidget* field, const std::function<bool()>& check);
    void derive(QObject* field);
    bool hasCheck(QObject* field) const;
    // Schedules the check of `watched` for after the focus change; false
    // when this leave runs none.
    bool scheduleCheck(QObject* watched, QFocusEvent* fe);
    struct Entry {
        QPointer<QWidget> field;
        std::function<bool()> check;
    };
    struct Derivation {
        QPointer<QLineEdit> field;
        std::function<void()> derive;
        bool changed = false;
    };
    QWidget* form() const;
    bool amountsReadable();
    void deliverHeldLeave();
    // Whether the leave of `field` being run now is one a closing button
    // held, taken by a command that makes its own checks of a field that
    // holds no value: its check does not run.
    bool commandTakesHeldLeave(QObject* field) const;
    QPointer<QWidget> form_;
    std::vector<Entry> entries_;
    std::vector<Derivation> derivations_;
    QSet<QWidget*> exempt_;
    QSet<QObject*> emptyToCommand_;
    bool commandGoesOn_ = false;
    bool busy_ = false;
    bool pending_ = false;
    QPointer<QWidget> pendingField_;
    std::function<bool()> pendingCheck_;
    QPointer<QWidget> taken_;
};
