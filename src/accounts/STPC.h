#pragma once
// STPC: prints the chart of accounts by name or by summary account, each
// account with what the registers hold against it ("Stampa Piano dei Conti").

#include "shared/Window.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

class STPC : public windows::Form {
    Q_OBJECT
public:
    explicit STPC(QWidget* parent = nullptr);

    // "OK": composes the print, shows or prints it, and unloads the window.
    void PrintChartOfAccounts();

    QRadioButton* Option1;  // "Alfabetico"
    QRadioButton* Option2;  // "Per mastro"
    QCheckBox* Check3;      // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
