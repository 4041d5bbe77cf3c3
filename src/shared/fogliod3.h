#pragma once
// Sorting of the selected cells of the spreadsheet window: rows by a column
// or columns by a row, ascending or descending.

#include "shared/Window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class fogliod3 : public windows::Dialog {
    Q_OBJECT
public:
    explicit fogliod3(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Per riga"
    QRadioButton* Option2;  // "Per colonna"
    QRadioButton* Option3;  // "Crescente"
    QRadioButton* Option4;  // "Decrescente"
    QLabel* Label1;         // "Chiave"
    QComboBox* Combo1;      // the key number
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

private:
    void accept() override;
    void fillKeys(int from, int to);
};
