#pragma once
// REGCC: registers a new bank account ("Registrazione conto corrente").

#include "bank/BankAccountWindows.h"
#include "shared/Window.h"

class QPushButton;

class REGCC : public windows::Form {
    Q_OBJECT
public:
    explicit REGCC(QWidget* parent = nullptr);

    bank::BankAccountFields fields;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    // "&Registra".
    void SaveNewBankAccount();

private:
    bank::EntryChecks* checks_;
};
