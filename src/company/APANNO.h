#pragma once
// APANNO: opens the fiscal year that follows the current one ("Apertura archivi nuovo anno").

#include "shared/Window.h"

class QLabel;
class QPushButton;

class APANNO : public windows::Dialog {
    Q_OBJECT
public:
    explicit APANNO(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* command1;
    QPushButton* Command2;

    // "OK".
    void OpenNextYear();
};
