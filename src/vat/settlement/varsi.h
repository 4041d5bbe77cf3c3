#pragma once
// varsi: overwrites the balance one settled month or quarter carries out
// ("Variazione saldo liquidazione iva").

#include "shared/Window.h"
#include "vat/settlement/PeriodChoiceWindows.h"

class AmountField;
class QLabel;
class QPushButton;

class varsi : public windows::Dialog, public settlement::PeriodChoice {
    Q_OBJECT
public:
    explicit varsi(QWidget* parent = nullptr);

    // "OK": after confirmation, stores the new balance in the period's slot.
    void ChangeVatBalance();

    QLabel* Label3;         // "Nuovo saldo:"
    AmountField* text1;     // the new balance, a debt negative
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
