#pragma once
// "Cancellazione archivi": deletes one year of another company after two
// confirmations, and the company itself with its only year.

#include "shared/Window.h"

class QComboBox;
class QPushButton;

class cancella : public windows::Dialog {
    Q_OBJECT
public:
    explicit cancella(QWidget* parent = nullptr);

    QComboBox* Combo1;  // "Azienda"
    QComboBox* Combo2;  // "Anno di lavoro"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

private:
    void fillYears();
    void run();
};
