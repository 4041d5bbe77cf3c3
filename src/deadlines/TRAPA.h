#pragma once
// TRAPA: carries the open deadlines of the previous year into the current
// one, once ("Trasferimento scadenzari").

#include "shared/Window.h"

class QLabel;
class QPushButton;

class TRAPA : public windows::Dialog {
    Q_OBJECT
public:
    explicit TRAPA(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* command1;
    QPushButton* Command2;

    // "OK": the transfer; the window closes whatever its outcome.
    void TransferOpenDeadlines();
};
