#pragma once
// STAMOVCA: prints the movements of every account between two dates with the
// running balance of all accounts, and on request the account of each.

#include "shared/Window.h"

class DateField;
class QCheckBox;
class QLabel;
class QPushButton;

class STAMOVCA : public windows::Form {
    Q_OBJECT
public:
    explicit STAMOVCA(QWidget* parent = nullptr);

    // "OK": checks the dates, composes the print, previews or prints it.
    void PrintAllMovements();

    QLabel* Label1;         // "Dalla data:"
    DateField* text1;
    QLabel* Label2;         // "Alla data:"
    DateField* text2;
    QCheckBox* Check1;      // "Anteprima di stampa"
    QCheckBox* Check2;      // "Stampa anche riferimento": the account of each line, landscape
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"
};
