// REGMVCC2: registers a transfer between two accounts, bank or cash
// ("Registrazione giroconto  c/c e cassa contante").
#include "bank/REGMVCC2.h"

#include "bank/BankAccountWindows.h"
#include "bank/BankTransfer.h"
#include "bank/Movements.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Wide enough for its caption in the title bar.
REGMVCC2::REGMVCC2(QWidget* parent)
    : windows::Form({.name = "REGMVCC2", .title = QStringLiteral("Registrazione giroconto  c/c e cassa contante"),
                     .twipsSize = {6840, 4200}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    add<QLabel>("Label1", QStringLiteral("Data"), {120, 120, 1440, 240});
    text1 = add<DateField>("text1", {120, 360, 1440, 315});
    add<QLabel>("Label2", QStringLiteral("Dare"), {120, 780, 1440, 240});
    // Combo1 ("Dare") is the account the amount goes into. Combo2 ("Avere") is the account it
    // comes out of.
    Combo1 = add<QComboBox>("Combo1", {120, 1020, 6600, 315});
    add<QLabel>("Label3", QStringLiteral("Avere"), {120, 1440, 1440, 240});
    Combo2 = add<QComboBox>("Combo2", {120, 1680, 6600, 315});
    add<QLabel>("Label4", QStringLiteral("Descrizione causale"), {120, 2100, 2400, 240});
    text2 = add<QLineEdit>("text2", {120, 2340, 6600, 315});
    text2->setMaxLength(40);
    UsePlainLineEntry(text2);
    add<QLabel>("Label5", QStringLiteral("Importo"), {120, 2760, 1440, 240});
    text3 = add<AmountField>("text3", {120, 3000, 2160, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {3840, 3600, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5400, 3600, 1320, 405});

    checks_ = new bank::EntryChecks(this);
    // Command2 is left out of the entry checks, as in the other entry windows.
    checks_->exempt(Command2);
    // The fiscal year is offered once, when the window opens: the date then
    // stays for the next transfer.
    bank::UseDateField(text1, {.presetOnEveryEntry = false, .untouched = {}, .left = {}, .checks = checks_});

    connect(command1, &QPushButton::clicked, this, [this] { SaveTransfer(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Both lists are filled before the amount is zeroed.
    FillMovementAccountList();
    text3->setValue(0);
}

void REGMVCC2::FillMovementAccountList() {
    accounts_ = bank::MovementAccounts();
    bank::SetUpAccountChoice(Combo1, accounts_);
    // Both combos are built from the same accounts_, so an index found through either one points
    // at the same entry.
    bank::SetUpAccountChoice(Combo2, accounts_);
}

void REGMVCC2::SaveTransfer() {
    // The click on the button has left a field: its check is one of those
    // below, in their order.
    checks_->dropPending();
    double amount = 0;
    const bool read = text3->value(amount);
    // The two account names, the description and the amount are checked together. An unreadable
    // amount is passed as nullopt.
    const QString error = bank::TransferEntryError(Combo1->currentText(), Combo2->currentText(), text2->text(),
                                                   read ? std::optional(amount) : std::nullopt);
    if (!error.isEmpty()) {
        bank::TellEntryError(error);
        // The cursor moves to the amount only when it could not be read. An amount that was read
        // but still rejected shows just the message.
        if (!read && error == QString::fromUtf8(bank::kInvalidAmount)) PutCursorBack(text3);
        return;
    }
    if (!bank::CompleteDateField(text1)) {
        PutCursorBack(text1);
        return;
    }
    // Each side is looked up by name. A negative index means that combo's text names no listed
    // account.
    const int into = bank::AccountIndexOfName(accounts_, Combo1->currentText());
    const int outOf = bank::AccountIndexOfName(accounts_, Combo2->currentText());
    if (into < 0 || outOf < 0) {
        bank::TellEntryError(QString::fromUtf8(bank::kNoSuchAccount));
        // When neither name matches, the cursor goes to Combo1.
        PutCursorBack(into < 0 ? Combo1 : Combo2);
        return;
    }
    // Choosing the same account on both sides shows a message and leaves the cursor where it is.
    if (into == outOf) {
        bank::TellEntryError(QStringLiteral("Sono stati selezionati due conti uguali"));
        return;
    }
    bank::TransferKeys keys;
    // The receiving account is passed first and the paying account second, matching into and
    // outOf.
    if (bank::RegisterTransfer(accounts_[into].code, accounts_[outOf].code, DateToKey(text1->dateText()),
                               text2->text(), amount, keys) != vmx::Ok)
        return;
    // After a successful save, the amount and description are cleared, the date and both accounts
    // stay, and focus returns to the date.
    text3->setValue(0);
    text2->clear();
    text1->setFocus();
}

TAVRO_REGISTER_WINDOW(REGMVCC2)
