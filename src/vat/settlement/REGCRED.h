#pragma once
// REGCRED: records the VAT balance brought in from the previous year
// ("Registrazione credito Iva anno precedente").

#include "shared/Window.h"

class AmountField;
class QLabel;
class QPushButton;

class REGCRED : public windows::Form {
    Q_OBJECT
public:
    explicit REGCRED(QWidget* parent = nullptr);

    // "OK": stores the amount typed as the previous year's balance.
    void RecordPreviousYearCredit();

    QLabel* Label1;         // "Importo:"
    AmountField* text1;     // the amount, a credit positive
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
