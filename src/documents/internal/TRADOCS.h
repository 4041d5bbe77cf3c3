#pragma once
// TRADOCS: carries the pending offers, order confirmations and supplier
// orders of the previous year into the current one, once ("Trasferimento
// documenti sospesi").

#include "shared/Window.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TRADOCS : public windows::Dialog {
    Q_OBJECT
public:
    explicit TRADOCS(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QCheckBox* Check2;
    QCheckBox* Check1;
    QCheckBox* Check4;
    QPushButton* command1;
    QPushButton* Command2;

    // "OK": the transfer; the window closes whatever its outcome.
    void TransferPendingDocuments();
};
