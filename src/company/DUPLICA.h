#pragma once
// DUPLICA: makes a new company that is a copy of the current company in the
// current fiscal year ("Duplicazione azienda").

#include "shared/Window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class DUPLICA : public windows::Dialog {
    Q_OBJECT
public:
    explicit DUPLICA(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* text1;  // name of the new company
    QPushButton* command1;
    QPushButton* Command2;

    // "OK".
    void DuplicateCompany();
};
