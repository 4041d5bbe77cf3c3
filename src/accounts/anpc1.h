#pragma once
// anpc1: the confirmation of the deletion of an entry of the chart of accounts.

#include "shared/Window.h"

class QLabel;
class QPushButton;

class anpc1 : public windows::Dialog {
    Q_OBJECT
public:
    explicit anpc1(QWidget* parent = nullptr);

    QLabel* Label1;         // "Conferma annullamento:"
    QLabel* Label2;         // the name typed in the deletion window
    QPushButton* command1;  // "OK": deletes
    QPushButton* Command2;  // "&Annulla"
};
