#pragma once
// "Copia archivi": copies the chart of accounts (with customers and suppliers
// when asked) and the articles of the current company year into an existing
// year of another company.

#include "shared/Window.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class copiapc : public windows::Dialog {
    Q_OBJECT
public:
    explicit copiapc(QWidget* parent = nullptr);

    QComboBox* Combo1;  // "All'azienda"
    QComboBox* Combo2;  // "Anno di lavoro"
    QCheckBox* Check4;  // "Piano dei conti"
    QCheckBox* Check1;  // "Clienti"
    QCheckBox* Check2;  // "Fornitori"
    QCheckBox* Check5;  // "Magazzino"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

private:
    void fillYears();
    void run();
};
