// REGMOVCC: registers a deposit into or a withdrawal from a bank account or
// the cash on hand ("Registrazione movimenti c/c e cassa contante").
#include "bank/REGMOVCC.h"

#include "bank/BankAccountWindows.h"
#include "bank/Movements.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Wide enough for its caption in the title bar.
REGMOVCC::REGMOVCC(QWidget* parent)
    : windows::Form({.name = "REGMOVCC", .title = QStringLiteral("Registrazione movimenti c/c e cassa contante"),
                     .twipsSize = {6840, 3540}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    add<QLabel>("Label1", QStringLiteral("Conto corrente/Cassa contante"), {120, 120, 3600, 240});
    Combo1 = add<QComboBox>("Combo1", {120, 360, 6600, 315});
    add<QLabel>("Label2", QStringLiteral("Data"), {120, 780, 1440, 240});
    // The date field is set up in the body below, where it is given the fiscal-year preset on
    // every entry.
    text1 = add<DateField>("text1", {120, 1020, 1440, 315});
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Versamento"), {1920, 1020, 1560, 315});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Prelevamento"), {3480, 1020, 1800, 315});
    add<QLabel>("Label3", QStringLiteral("Descrizione causale"), {120, 1440, 2400, 240});
    text2 = add<QLineEdit>("text2", {120, 1680, 6600, 315});
    text2->setMaxLength(40);
    UsePlainLineEntry(text2);
    Label4 = add<QLabel>("Label4", QStringLiteral("Dare"), {120, 2100, 1440, 240});
    text3 = add<AmountField>("text3", {120, 2340, 2160, 315});
    Label5 = add<QLabel>("Label5", QStringLiteral("Avere"), {4560, 2100, 1440, 240});
    text4 = add<AmountField>("text4", {4560, 2340, 2160, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {3840, 2940, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5400, 2940, 1320, 405});
    // The tab chain follows the layout from top to bottom. Option2 and Command2 are not placed in
    // it.
    setTabOrder(Combo1, text1);
    setTabOrder(text1, Option1);
    setTabOrder(Option1, text2);
    setTabOrder(text2, text3);
    setTabOrder(text3, text4);
    setTabOrder(text4, command1);

    checks_ = new bank::EntryChecks(this);
    checks_->exempt(Command2);
    // Entering the date offers the fiscal year: only day and month to type.
    bank::UseDateField(text1, {.presetOnEveryEntry = true, .untouched = {}, .left = {}, .checks = checks_});

    connect(Option1, &QRadioButton::clicked, this, [this] { SetDepositMode(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { SetWithdrawalMode(); });
    connect(command1, &QPushButton::clicked, this, [this] { SaveCashMovement(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    // The account list is filled before the amounts are zeroed and the mode is set.
    FillMovementAccountList();
    text3->setValue(0);
    text4->setValue(0);
    // setChecked does not emit clicked, so the deposit mode is applied by the explicit call that
    // follows.
    Option1->setChecked(true);
    SetDepositMode();
}

void REGMOVCC::FillMovementAccountList() {
    accounts_ = bank::MovementAccounts();
    bank::SetUpAccountChoice(Combo1, accounts_);
}

// Deposit enables only the "Dare" amount (text3). Each switch overwrites the description with
// "Versamento", replacing anything typed there.
void REGMOVCC::SetDepositMode() {
    Label5->setEnabled(false);
    text4->setEnabled(false);
    Label4->setEnabled(true);
    text3->setEnabled(true);
    text2->setText(QStringLiteral("Versamento"));
}

// Withdrawal mirrors deposit: only the "Avere" amount (text4) is enabled, and the description
// becomes "Prelevamento".
void REGMOVCC::SetWithdrawalMode() {
    Label4->setEnabled(false);
    text3->setEnabled(false);
    Label5->setEnabled(true);
    text4->setEnabled(true);
    text2->setText(QStringLiteral("Prelevamento"));
}

void REGMOVCC::SaveCashMovement() {
    // The click on the button has left a field: its check is one of those
    // below, in their order.
    checks_->dropPending();
    double incoming = 0, outgoing = 0;
    // value() answers whether the field could be read. Both amounts are read before any check, so
    // an unreadable one reaches MovementEntryError as nullopt.
    const bool incomingRead = text3->value(incoming), outgoingRead = text4->value(outgoing);
    const QString error =
        bank::MovementEntryError(Combo1->currentText(), text2->text(), incomingRead ? std::optional(incoming) : std::nullopt,
                                 outgoingRead ? std::optional(outgoing) : std::nullopt);
    if (!error.isEmpty()) {
        bank::TellEntryError(error);
        // The cursor goes to the unreadable amount: if text3 was read, text4 must be the bad one.
        // If both are unreadable, the cursor goes to text3.
        if (error == QString::fromUtf8(bank::kInvalidAmount)) PutCursorBack(incomingRead ? text4 : text3);
        return;
    }
    // The date is completed only after the account, description and amounts have passed their
    // checks.
    if (!bank::CompleteDateField(text1)) {
        PutCursorBack(text1);
        return;
    }
    // A negative index means the combo's text names no account in accounts_, which is kept in the
    // same order as the list.
    const int chosen = bank::AccountIndexOfName(accounts_, Combo1->currentText());
    if (chosen < 0) {
        bank::TellEntryError(QString::fromUtf8(bank::kNoSuchAccount));
        PutCursorBack(Combo1);
        return;
    }
    QString key;
    // Both amounts are passed exactly as read. The mode only enables or disables the fields and
    // does not change their values.
    if (bank::RegisterCashMovement(accounts_[chosen].code, DateToKey(text1->dateText()), text2->text(), incoming,
                                   outgoing, key) != vmx::Ok)
        return;
    // After a successful save, only the amounts are reset. The account, date, mode and description
    // stay for the next movement, and focus returns to the account list.
    text3->setValue(0);
    text4->setValue(0);
    Combo1->setFocus();
}

TAVRO_REGISTER_WINDOW(REGMOVCC)
