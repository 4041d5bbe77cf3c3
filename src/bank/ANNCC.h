#pragma once
// ANNCC: deletes a bank account that has no movements ("Cancellazione conto corrente").

#include "shared/Window.h"

class QComboBox;
class QPushButton;

class ANNCC : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANNCC(QWidget* parent = nullptr);

    QComboBox* Combo1;      // the accounts by name, the cash on hand left out
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void FillBankAccountList();
    // "OK".
    void DeleteBankAccount();

protected:
    void showEvent(QShowEvent* e) override;
};
