#pragma once
// VARCC: changes the data of a bank account ("Variazione dati conto corrente").

#include "bank/BankAccountWindows.h"
#include "shared/Window.h"

class QComboBox;
class QPushButton;

class VARCC : public windows::Form {
    Q_OBJECT
public:
    explicit VARCC(QWidget* parent = nullptr);

    QComboBox* Combo1;  // the accounts by name, the cash on hand left out
    bank::BankAccountFields fields;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void FillBankAccountList();
    // A choice in Combo1.
    void LoadBankAccountForChange();
    // "&Registra".
    void SaveBankAccountChanges();

private:
    bank::EntryChecks* checks_;
    QString loadedKey_;  // the account on show; empty when none
};
