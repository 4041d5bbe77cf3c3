#pragma once
// VIVA: the VAT position of a month or a quarter on screen ("Situazione
// Iva").

#include "shared/Window.h"
#include "vat/settlement/PeriodChoiceWindows.h"

class QLabel;
class QPushButton;

class VIVA : public windows::Form, public settlement::PeriodChoice {
    Q_OBJECT
public:
    explicit VIVA(QWidget* parent = nullptr);

    // "OK": computes and shows the position of the period chosen.
    void ShowVatSituation();
    // Empties the five values, so that no figure of another period stays.
    void ClearVatSituation();

    QLabel* Label1;  // "Saldo prec.:"
    QLabel* Label2;  // "Iva acquisti:"
    QLabel* Label3;  // "Iva vendite:"
    QLabel* Label4;  // "Iva corrispettivi:"
    QLabel* Label5;  // "Iva a credito:" or "Iva a debito:"
    QLabel* Label6;  // the balance carried in, with its sign
    QLabel* Label7;  // the deductible purchase VAT
    QLabel* Label8;  // the sales VAT
    QLabel* Label9;  // the receipts VAT
    QLabel* Label10; // the credit or debt, without sign
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
