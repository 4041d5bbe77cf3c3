#include "shared/EntryFields.h"

#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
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
    WatchCursorReturns();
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

void UseDigitsOnly(QLineEdit* field) { useDigits(field, false); }

void UseWholeCount(QLineEdit* field) { useDigits(field, true); }

DateField::DateField(QWidget* parent) : QLineEdit(parent) {
    WatchCursorReturns();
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
    if (putBack) SelectAsPutBack(this);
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
            SelectAsPutBack(field_);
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
    // amount in its own order of checks, a cancelling one drops it.  (One
    // that did not act, its held leave delivered now, reads nothing.)
    if ((reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) && qobject_cast<QPushButton*>(next) &&
        !DeliveringHeldLeave())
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
    WatchCursorReturns();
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

FieldChecks::FieldChecks(QObject* parent) : QObject(parent) { WatchCursorReturns(); }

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
        showPagesOf(field, FormOf(field));
        PutCursorBack(field);
    }
    busy_ = false;
    return ok;
}

QWidget* FieldChecks::form() const {
    if (form_) return form_;
    for (const Entry& e : entries_)
        if (e.field) return FormOf(e.field);
    for (const Derivation& d : derivations_)
        if (d.field) return FormOf(d.field);
    auto* w = qobject_cast<QWidget*>(parent());
    return w ? FormOf(w) : nullptr;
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

void FieldChecks::exempt(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) HoldLeavesFor(b);
    else exempt_.insert(w);
}

void FieldChecks::exemptClicks(QAbstractButton* b) { HoldLeavesFor(b, ClosingButton::ClosesOnClick); }

namespace {

// Whether `field` holds no value a leave could check or load: nothing but
// blanks, or a date with nothing typed (its mask, the fiscal year preset in
// it too).
bool HoldsNoValue(const QLineEdit* field) {
    if (const auto* date = qobject_cast<const DateField*>(field); date && date->isEmptyDate()) return true;
    return field->text().trimmed().isEmpty();
}

}  // namespace

void FieldChecks::deliverHeldLeave() {
    commandGoesOn_ = true;
    DeliverHeldLeave(form());
    commandGoesOn_ = false;
}

bool FieldChecks::commandTakesHeldLeave(QObject* field) const {
    // A leave held for a closing button runs because a command goes on
    // instead: a saving one of the window, or another button pressed after
    // the closing one.  (Let go off the closing button, or left for a field,
    // the leave is the operator's as any other.)
    if (!DeliveringHeldLeave() || !emptyToCommand_.contains(field)) return false;
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!commandGoesOn_ && (!button || HoldsLeaves(button))) return false;
    // An empty or zero value is no value to look up: the command says what
    // it makes of it, in the order of its own checks.
    auto* line = qobject_cast<QLineEdit*>(field);
    return line && HoldsNoValue(line);
}

bool FieldChecks::takeLeaves() {
    if (busy_) return false;
    deliverHeldLeave();
    taken_ = pending_ ? pendingField_ : nullptr;
    pending_ = false;
    return true;
}

bool FieldChecks::check(QWidget* field) {
    for (const Entry& e : entries_)
        if (e.field == field) return run(e.field, e.check);
    return true;
}

bool FieldChecks::runChecks() {
    if (busy_) return false;
    deliverHeldLeave();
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
    deliverHeldLeave();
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
    if (commandTakesHeldLeave(watched)) return false;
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
            // Its window closed meanwhile (the operator went to the button
            // that closes it): nothing to refuse any more.
            if (field && !WindowGoing(field)) run(field, check);
        });
        return true;
    }
    return false;
}
