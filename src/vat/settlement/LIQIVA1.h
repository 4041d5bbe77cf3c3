#pragma once
// LIQIVA1: the annual VAT settlement, the year's VAT summary ("Liquidazione Iva annuale").

#include "shared/Window.h"

class AmountField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LIQIVA1 : public windows::Dialog {
    Q_OBJECT
public:
    explicit LIQIVA1(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;         // "Dati riepilogativi iva " and the year
    QCheckBox* Check3 = nullptr;      // "Intestazione azienda"
    QCheckBox* Check1 = nullptr;      // "Anteprima di stampa"
    QCheckBox* Check6 = nullptr;      // "Totali arrotondati ad un Euro"
    QCheckBox* Check2 = nullptr;      // "Ventilazione iva "
    QCheckBox* Check20 = nullptr;     // "Stampa anche descrizione codici"
    QLabel* Label3 = nullptr;         // "Importo corrispettivi:"
    AmountField* text3 = nullptr;     // the year's receipts to ventilate
    QLabel* Label4 = nullptr;         // the codes kept out of the ventilation
    QLineEdit* codes[5] = {};         // text4 … text8
    QPushButton* command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "&Annulla"

private:
    void ventilationClicked();
    void run();
};
