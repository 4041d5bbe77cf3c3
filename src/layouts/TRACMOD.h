#pragma once
// TRACMOD: prints the calibration grid of rows and columns to lay over
// pre-printed forms ("Stampa tracciato per modulo").
#include "shared/Window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TRACMOD : public windows::Form {
    Q_OBJECT
public:
    explicit TRACMOD(QWidget* parent = nullptr);

    // "OK".
    void PrintCalibrationGrid();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* text1;  // "Numero di righe:"
    QLineEdit* text2;  // "Numero di colonne:"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
