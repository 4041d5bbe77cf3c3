#pragma once
// REGMVCC2: registers a transfer between two accounts, bank or cash
// ("Registrazione giroconto  c/c e cassa contante").

#include "bank/AccountList.h"
#include "shared/Window.h"

#include <vector>

class AmountField;
class DateField;
namespace bank {
class EntryChecks;
}
class QComboBox;
class QLineEdit;
class QPushButton;

class REGMVCC2 : public windows::Form {
    Q_OBJECT
public:
    explicit REGMVCC2(QWidget* parent = nullptr);

    DateField* text1;       // "Data"
    QComboBox* Combo1;      // "Dare": the account the amount goes into
    QComboBox* Combo2;      // "Avere": the account it comes out of
    QLineEdit* text2;       // "Descrizione causale"
    AmountField* text3;     // "Importo"
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void FillMovementAccountList();
    // "&Registra".
    void SaveTransfer();

private:
    std::vector<bank::AccountName> accounts_;  // both lists' accounts, in their order
    bank::EntryChecks* checks_;
};
