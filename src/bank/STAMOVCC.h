#pragma once
// STAMOVCC: prints the movements of one bank account or of the cash between
// two dates, with the account's running balance.

#include "bank/AccountList.h"
#include "shared/Window.h"

#include <vector>

class DateField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class STAMOVCC : public windows::Form {
    Q_OBJECT
public:
    explicit STAMOVCC(QWidget* parent = nullptr);

    // "OK": checks the dates, composes the print, previews or prints it.
    void PrintAccountMovements();

    QLabel* Label3;         // "Conto corrente/cassa contante"
    QComboBox* Combo1;      // every account, the cash included, by name
    QLabel* Label1;         // "Dalla data:"
    DateField* text1;
    QLabel* Label2;         // "Alla data:"
    DateField* text2;
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

private:
    std::vector<bank::AccountName> accounts_;  // Combo1's accounts, in its order
};
