/*
 * Shared building blocks of the bank windows. They give a fixed-pitch font, the tabbed account
 * fields (build first, then show, read or clear), the filling of account boxes and reading of the
 * key chosen, and the date-field rules. Each date field's rules run in a DateRules filter, owned
 * by the field it watches. UseDateField can also register a validity check with EntryChecks. That
 * check passes without running while its owner is muted, which lets dropPending end pending checks
 * quietly.
 */
#include "bank/BankAccountWindows.h"

#include "accounts/NameCompletionField.h"
#include "bank/Movements.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"
#include "shared/Window.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <utility>

namespace bank {

namespace {

// Digits only, however they come (typed or pasted): anything else is
// refused whole with a beep.
class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    // One non-digit anywhere refuses the whole input with a beep, a pasted "12a" included. An
    // empty input counts as acceptable.
    State validate(QString& input, int&) const override {
        for (const QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                Beep();
                return Invalid;
            }
        return Acceptable;
    }
};

// Enters and leaves a date field by the rules given.
class DateRules : public QObject {
public:
    // The filter is a child of the field, so it lives exactly as long as the field. Without a
    // preset on every entry, the mask is set once, here.
    DateRules(DateField* field, DateFieldRules rules) : QObject(field), field_(field), rules_(std::move(rules)) {
        field->installEventFilter(this);
        if (!rules_.presetOnEveryEntry) field->setDateText(G.DateMaskWithYear);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_ || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
            return false;
        const bool elsewhere = FocusElsewhere(watched, event);
        // Going to another window or to the edit pop-up menu is not leaving
        // the field.
        if (event->type() == QEvent::FocusOut && elsewhere) return false;
        // The operator's own entry presets, and so does the window's first
        // activation on the field; coming back from elsewhere, or the cursor
        // put back after a refusal or a message, keeps what the field shows,
        // a refused date too.
        if (event->type() == QEvent::FocusIn) {
            // std::exchange returns the old flag and sets it, so `first` is true only for the
            // field's first focus-in.
            const bool first = !std::exchange(enteredOnce_, true);
            // A focus-in is handled only when it is the operator entering the field, or the first
            // activation that arrives from elsewhere. Any other focus-in keeps the shown text.
            if (!EntersField(event) && !(elsewhere && first)) return false;
        }
        if (event->type() == QEvent::FocusIn) {
            if (rules_.presetOnEveryEntry) {
                field_->setDateText(G.DateMaskWithYear);
                field_->setCursorPosition(0);
            }
        } else {
            // An empty date is completed before `left` runs, so the callback always sees a date.
            // That date comes from `untouched` when it is given, or else today's.
            if (field_->isEmptyDate()) field_->setDateText(rules_.untouched ? rules_.untouched() : G.TodayText);
            if (rules_.left) rules_.left();
        }
        return false;
    }

private:
    DateField* field_;
    DateFieldRules rules_;
    bool enteredOnce_ = false;  // the field has had the cursor
};

// Each account field gets its length limit, the fixed-pitch font and plain single-line entry.
QLineEdit* field(QWidget* page, const char* name, int maxLength, const windows::TwipsRect& rect) {
    auto* f = windows::Make<QLineEdit>(page, name, rect);
    f->setMaxLength(maxLength);
    f->setFont(FixedPitchFont());
    UsePlainLineEntry(f);
    return f;
}

void label(QWidget* page, const char* name, const QString& caption, int left, int top, int width = 2400) {
    windows::Make<QLabel>(page, name, caption, windows::TwipsRect{left, top, width, 240});
}

}  // namespace

QFont FixedPitchFont(int pointSize) {
    QFont f(QStringLiteral("Courier New"), pointSize);
    // The TypeWriter hint lets Qt fall back to another fixed-pitch family when Courier New is
    // missing.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

void BankAccountFields::build(QWidget* window, int top) {
    TabPro1 = windows::Make<QTabWidget>(window, "TabPro1", windows::TwipsRect{120, top, 5400, 4800});
    QWidget* data = AddTabPage(TabPro1, QStringLiteral("Dati"));
    QWidget* notes = AddTabPage(TabPro1, QStringLiteral("Note"));

    label(data, "Label1", QStringLiteral("Descrizione"), 120, 120);
    text1 = field(data, "text1", 30, {120, 360, 5040, 315});
    label(data, "Label2", QStringLiteral("Indirizzo"), 120, 780);
    text2 = field(data, "text2", 30, {120, 1020, 5040, 315});
    label(data, "Label3", QStringLiteral("Città"), 120, 1440);
    text3 = field(data, "text3", 30, {120, 1680, 5040, 315});
    label(data, "Label4", QStringLiteral("Numero conto corrente"), 120, 2100);
    text4 = field(data, "text4", 30, {120, 2340, 5040, 315});
    label(data, "Label5", QStringLiteral("Abi"), 120, 2760, 1200);
    text5 = field(data, "text5", 5, {120, 3000, 1200, 315});
    label(data, "Label6", QStringLiteral("Cab"), 1560, 2760, 1200);
    text6 = field(data, "text6", 5, {1560, 3000, 1200, 315});
    label(data, "Label7", QStringLiteral("Telefono"), 120, 3420);
    text7 = field(data, "text7", 15, {120, 3660, 2400, 315});
    // text9 is the second phone line, placed under text7 with no caption of its own.
    text9 = field(data, "text9", 15, {120, 4020, 2400, 315});
    label(data, "Label8", QStringLiteral("Fax"), 2760, 3420);
    text8 = field(data, "text8", 13, {2760, 3660, 2400, 315});
    // Abi and Cab take only digits, up to 5 each.
    for (QLineEdit* f : {text5, text6}) f->setValidator(new DigitsValidator(f));

    RichTextBox1 = windows::Make<QTextEdit>(notes, "RichTextBox1", windows::TwipsRect{120, 120, 5040, 4080});
    RichTextBox1->setAcceptRichText(false);
    StyleTabPages(TabPro1);
}

void BankAccountFields::read(BankAccountRecord& r) const {
    r.bankAccountName = text1->text();
    r.address = text2->text();
    r.city = text3->text();
    r.accountNumber = text4->text();
    r.abiCode = text5->text();
    r.cabCode = text6->text();
    r.phone = text7->text();
    // text9 maps to phone2 and text8 maps to fax; show keeps the same pairing.
    r.phone2 = text9->text();
    r.fax = text8->text();
    r.notes = RichTextBox1->toPlainText();
}

void BankAccountFields::show(const BankAccountRecord& r) {
    text1->setText(r.bankAccountName);
    text2->setText(r.address);
    text3->setText(r.city);
    text4->setText(r.accountNumber);
    text5->setText(r.abiCode);
    text6->setText(r.cabCode);
    text7->setText(r.phone);
    text9->setText(r.phone2);
    text8->setText(r.fax);
    RichTextBox1->setPlainText(r.notes);
}

void BankAccountFields::clear() {
    // Showing a default record empties every field. The tabs return to "Dati" and the cursor goes
    // to the description.
    show(BankAccountRecord{});
    TabPro1->setCurrentIndex(0);
    text1->setFocus();
}

void FillAccountCombo(QComboBox* combo, const std::vector<AccountName>& accounts) {
    combo->clear();
    for (const AccountName& a : accounts) combo->addItem(a.name, a.code);
    // Index -1 leaves nothing chosen, so ChosenAccountKey returns an empty key until a choice is
    // made.
    combo->setCurrentIndex(-1);
}

QString ChosenAccountKey(const QComboBox* combo) {
    // The key comes from the item's data, which holds the account code, not from the name shown.
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

void SetUpAccountChoice(QComboBox* combo, const std::vector<AccountName>& accounts) {
    combo->setEditable(true);
    // Text typed in the box is never added as a new item; only the listed accounts exist.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    combo->setFont(FixedPitchFont());
    new NameCompletionField(combo);
    combo->lineEdit()->setMaxLength(30);
    FillAccountCombo(combo, accounts);
    // The edit text is emptied after filling, so the box opens blank.
    combo->setEditText(QString());
}

void EntryChecks::add(QWidget* field, std::function<bool()> check) {
    // While muted_ is set, the check passes without running its test.
    FieldChecks::add(field, [this, check = std::move(check)] { return muted_ || check(); });
}

void EntryChecks::dropPending() {
    // Running them all is the one way to end a pending check; muted, none
    // says anything or moves the focus, and the save reads the amounts.
    muted_ = true;
    runChecks();
    muted_ = false;
}

void UseDateField(DateField* field, DateFieldRules rules) {
    // A validity check is registered only when an EntryChecks is supplied; otherwise only the
    // entry and leaving rules apply.
    if (rules.checks) {
        // The untouched date has become today's by then: the check runs
        // after the focus change is complete.
        rules.checks->add(field, [field] {
            QString date = field->dateText();
            // IsValidDate takes a non-const reference, so the check validates a local copy of the
            // field's text.
            return IsValidDate(date);
        });
    }
    new DateRules(field, std::move(rules));
}

bool CompleteDateField(DateField* field) {
    // An empty field becomes today's date before the check, so an untouched field always passes.
    if (field->isEmptyDate()) field->setDateText(G.TodayText);
    QString date = field->dateText();
    return IsValidDate(date);
}

bool DateSpanKeys(DateField* from, DateField* to, QString& first, QString& last) {
    // `from` is checked before `to`. If `to` fails, `first` has already been written, the cursor
    // goes back to `to`, and the result is false.
    for (DateField* f : {from, to}) {
        QString date = f->dateText();
        if (!IsValidDate(date)) {
            PutCursorBack(f);
            return false;
        }
        (f == from ? first : last) = DateToKey(date);
    }
    return true;
}

void TellEntryError(const QString& text) {
    // Every entry error beeps and then shows an exclamation message titled "Errore".
    Beep();
    ShowMessage(text, MsgExclamation, QStringLiteral("Errore"));
}

}  // namespace bank
