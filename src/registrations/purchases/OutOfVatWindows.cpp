// The fields of an amount outside VAT, shared by its entry and revision windows.
#include "registrations/purchases/OutOfVatWindows.h"

#include "accounts/NameCompletionField.h"
#include "registrations/common/RegistrationWindow.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace registrations::purchases {

template <class Base>
OutOfVatWindow<Base>::OutOfVatWindow(const windows::WindowSetup& setup, bool presetDate, const QString& secondCaption,
                                     QWidget* parent)
    : windows::Window<Base>(setup, parent), presetDate_(presetDate) {
    auto& w = *this;
    Label1 = w.template add<QLabel>("Label1", QStringLiteral("Data reg.:"), {240, 270, 1020, 255});
    text1 = w.template add<DateField>("text1", {1260, 240, 1320, 315});
    Option1 = w.template add<QRadioButton>("Option1", QStringLiteral("Acquisti"), {3000, 240, 1200, 315});
    Option2 = w.template add<QRadioButton>("Option2", QStringLiteral("Vendite"), {4320, 240, 1200, 315});
    Option3 = w.template add<QRadioButton>("Option3", QStringLiteral("Corrispettivi"), {5640, 240, 1680, 315});
    Option1->setChecked(true);
    Label5 = w.template add<QLabel>("Label5", QStringLiteral("Conto:"), {240, 750, 1020, 255});
    text5 = w.template add<QLineEdit>("text5", {1260, 720, 4320, 315});
    text5->setMaxLength(30);
    Label6 = w.template add<QLabel>("Label6", QStringLiteral("Importo:"), {240, 1230, 1020, 255});
    text6 = w.template add<AmountField>("text6", {1260, 1200, 1800, 315});
    Label20 = w.template add<QLabel>("Label20", QStringLiteral("Causale:"), {240, 1710, 1020, 255});
    text20 = w.template add<QLineEdit>("text20", {1260, 1680, 6060, 315});
    command1 = w.template add<QPushButton>("command1", QStringLiteral("&Registra"), {4320, 2280, 1440, 405});
    Command2 = w.template add<QPushButton>("Command2", secondCaption, {5880, 2280, 1440, 405});
    // Enter in a field of the revision (a dialog) must not press "&Registra".
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    QWidget* prev = text1;
    for (QWidget* next : std::initializer_list<QWidget*>{text5, text6, text20, Option1, Option2, Option3, command1,
                                                         Command2}) {
        QWidget::setTabOrder(prev, next);
        prev = next;
    }

    new NameCompletionField(text5, {QStringLiteral("cc")}, QStringLiteral("ricerca5"));
    for (QLineEdit* f : {static_cast<QLineEdit*>(text1), text5, static_cast<QLineEdit*>(text6), text20})
        UseEditPopupMenu(f);
    text1->installEventFilter(this);
    windows::UseKeypadComma(this);

    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    checks_->add(text1, [this] { return leaveDate(); });
    checks_->add(text5, [this] { return leaveAccount(); });

    QObject::connect(command1, &QPushButton::clicked, this, [this] { registerEntry(); });
    QObject::connect(Command2, &QPushButton::clicked, this, [this] { secondButton(); });
}

template <class Base> RegisterKind OutOfVatWindow<Base>::chosenRegister() const {
    if (Option2->isChecked()) return RegisterKind::Sales;
    if (Option3->isChecked()) return RegisterKind::Receipts;
    return RegisterKind::Purchases;
}

template <class Base> void OutOfVatWindow<Base>::chooseRegister(RegisterKind reg) {
    (reg == RegisterKind::Sales ? Option2 : reg == RegisterKind::Receipts ? Option3 : Option1)->setChecked(true);
}

template <class Base> OutOfVatEntry OutOfVatWindow<Base>::entry() const {
    OutOfVatEntry e;
    e.reg = chosenRegister();
    e.registrationDate = text1->dateText();
    e.account = text5->text();
    e.amountText = text6->text();
    e.amountRead = text6->value(e.amount);
    if (!e.amountRead) e.amount = 0;
    e.causale = text20->text();
    return e;
}

template <class Base> void OutOfVatWindow<Base>::showEntry(const OutOfVatEntry& e) {
    chooseRegister(e.reg);
    text1->setDateText(e.registrationDate);
    text5->setText(e.account);
    text6->setValue(e.amount);
    text20->setText(e.causale);
}

template <class Base> bool OutOfVatWindow<Base>::leaveDate() {
    QString checked;
    return LeaveDateField(text1, G.TodayText, true, checked);
}

// An empty account is allowed (registering asks about it); a name must be
// of an ordinary account.  Beep only: the field says nothing more.
template <class Base> bool OutOfVatWindow<Base>::leaveAccount() {
    if (text5->text().isEmpty() || AccountOfKind(text5->text(), QStringLiteral("cc"))) return true;
    Beep();
    return false;
}

template <class Base> void OutOfVatWindow<Base>::refuse(const Refusal& r) {
    ShowRefusal(r);
    QWidget* f = nullptr;
    switch (r.field) {
    case Field::RegistrationDate: f = text1; break;
    case Field::Account: f = text5; break;
    case Field::Total: f = text6; break;
    case Field::Description: f = text20; break;
    default: break;
    }
    // Back to what was refused, as it shows: no entry rule replaces it.
    PutCursorBack(f);
}

template <class Base> bool OutOfVatWindow<Base>::posted(const PostingResult& r, const OutOfVatEntry& e) {
    if (!e.registrationDate.isEmpty()) text1->setDateText(e.registrationDate);
    if (r.outcome == PostingResult::Refused) refuse(r.refusal);
    return r.outcome == PostingResult::Posted;
}

template <class Base> bool OutOfVatWindow<Base>::fieldsPass() { return checks_->runAll(); }

template <class Base> void OutOfVatWindow<Base>::backToTheDate() {
    text1->setFocus(Qt::OtherFocusReason);
    // A question answered on the way makes the move look like the cursor
    // put back, which presets nothing: the emptied window is a new entry.
    if (presetDate_) text1->presetYearMask();
}

template <class Base> bool OutOfVatWindow<Base>::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1 && event->type() == QEvent::FocusIn && presetDate_) {
        // The operator entering the date field starts it from the fiscal
        // year, whatever it held; the cursor put back after a refusal or a
        // message, or the window coming back, keeps what it shows.
        if (EntersField(event) && !G.DateMaskWithYear.isEmpty()) {
            text1->presetYearMaskOnEntry();
        }
    }
    return windows::Window<Base>::eventFilter(watched, event);
}

template class OutOfVatWindow<QWidget>;
template class OutOfVatWindow<QDialog>;

}  // namespace registrations::purchases
