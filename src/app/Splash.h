#pragma once
// The picture window shown while the program loads; any key closes it.

#include "shared/Window.h"

class QLabel;

class Splash : public windows::Form {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
    QLabel* Image1;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
