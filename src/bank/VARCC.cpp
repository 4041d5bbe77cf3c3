// VARCC: changes the data of a bank account ("Variazione dati conto corrente").
#include "bank/VARCC.h"

#include "bank/BankAccounts.h"
#include "shared/EntryFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

VARCC::VARCC(QWidget* parent)
    : windows::Form({.name = "VARCC", .title = QStringLiteral("Variazione dati conto corrente"),
                     .twipsSize = {5640, 6060}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Combo1 = add<QComboBox>("Combo1", {120, 120, 5400, 315});
    Combo1->setFont(bank::FixedPitchFont());
    fields.build(this, 555);
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {2640, 5520, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4080, 5520, 1320, 405});
    checks_ = new bank::EntryChecks(this);
    checks_->exempt(Command2);
    checks_->exempt(Combo1);
    checks_->add(fields.text1, [this] {
        return loadedKey_.isEmpty() || bank::CheckBankAccountNameFree(fields.text1->text(), loadedKey_);
    });
    connect(Combo1, &QComboBox::activated, this, [this] { LoadBankAccountForChange(); });
    connect(command1, &QPushButton::clicked, this, [this] { SaveBankAccountChanges(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    FillBankAccountList();
}

void VARCC::FillBankAccountList() { bank::FillAccountCombo(Combo1, bank::BankAccountsForChoice()); }

void VARCC::LoadBankAccountForChange() {
    const QString key = bank::ChosenAccountKey(Combo1);
    if (key.isEmpty()) return;
    BankAccountRecord r;
    if (!bank::LoadBankAccount(key, r)) {
        loadedKey_.clear();
        fields.show(BankAccountRecord{});
        return;
    }
    loadedKey_ = key;
    fields.show(r);
}

void VARCC::SaveBankAccountChanges() {
    if (loadedKey_.isEmpty() || bank::ChosenAccountKey(Combo1) != loadedKey_) return;
    // The save checks the name again: the check queued by the click that
    // left the name field would only repeat its message.
    checks_->dropPending();
    BankAccountRecord typed;
    fields.read(typed);
    switch (bank::SaveBankAccountChanges(loadedKey_, typed)) {
    case bank::AccountSave::Saved:
        loadedKey_.clear();
        FillBankAccountList();
        fields.clear();
        break;
    case bank::AccountSave::Gone:
        // What the operator typed stays, to be registered as a new account
        // or copied; only the list shows the accounts as they are now.
        loadedKey_.clear();
        FillBankAccountList();
        break;
    case bank::AccountSave::NameMissing:
    case bank::AccountSave::NameTaken:
        fields.TabPro1->setCurrentIndex(0);
        fields.text1->setFocus();
        break;
    default: break;
    }
}

TAVRO_REGISTER_WINDOW(VARCC)
