// REGCC: registers a new bank account ("Registrazione conto corrente").
#include "bank/REGCC.h"

#include "bank/BankAccounts.h"
#include "shared/EntryFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

REGCC::REGCC(QWidget* parent)
    : windows::Form({.name = "REGCC", .title = QStringLiteral("Registrazione conto corrente"), .twipsSize = {5640, 5580},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    fields.build(this, 120);
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {2640, 5040, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4080, 5040, 1320, 405});
    checks_ = new bank::EntryChecks(this);
    checks_->exempt(Command2);
    checks_->add(fields.text1, [this] { return bank::CheckBankAccountNameFree(fields.text1->text()); });
    connect(command1, &QPushButton::clicked, this, [this] { SaveNewBankAccount(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void REGCC::SaveNewBankAccount() {
    // The save checks the name again: the check queued by the click that
    // left the name field would only repeat its message.
    checks_->dropPending();
    BankAccountRecord typed;
    fields.read(typed);
    QString key;
    switch (bank::SaveNewBankAccount(typed, key)) {
    case bank::AccountSave::Saved: fields.clear(); break;
    case bank::AccountSave::NameMissing:
    case bank::AccountSave::NameTaken:
        fields.TabPro1->setCurrentIndex(0);
        fields.text1->setFocus();
        break;
    default: break;
    }
}

TAVRO_REGISTER_WINDOW(REGCC)
