#pragma once
// REGMOVCC: registers a deposit into or a withdrawal from a bank account or
// the cash on hand ("Registrazione movimenti c/c e cassa contante").

#include "bank/AccountList.h"
#include "shared/Window.h"

#include <vector>

class AmountField;
class DateField;
namespace bank {
class EntryChecks;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class REGMOVCC : public windows::Form {
    Q_OBJECT
public:
    explicit REGMOVCC(QWidget* parent = nullptr);

    QComboBox* Combo1;      // "Conto corrente/Cassa contante"
    DateField* text1;       // "Data"
    QRadioButton* Option1;  // "Versamento"
    QRadioButton* Option2;  // "Prelevamento"
    QLineEdit* text2;       // "Descrizione causale"
    QLabel* Label4;         // "Dare"
    AmountField* text3;
    QLabel* Label5;         // "Avere"
    AmountField* text4;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void FillMovementAccountList();
    void SetDepositMode();
    void SetWithdrawalMode();
    // "&Registra".
    void SaveCashMovement();

private:
    std::vector<bank::AccountName> accounts_;  // the list's accounts, in its order
    bank::EntryChecks* checks_;
};
