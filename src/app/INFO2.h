#pragma once
// An information page on another of the publisher's programs: one picture
// and one label.  Esc closes it.

#include "shared/Window.h"

class QLabel;

class INFO2 : public windows::Form {
    Q_OBJECT
public:
    explicit INFO2(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
};
