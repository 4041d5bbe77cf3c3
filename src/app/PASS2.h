#pragma once
// The lock window: the running program stays locked until the password of
// the current company is typed; closing it, or the sixth wrong password,
// ends the program.

#include "app/PasswordWindow.h"

class PASS2 : public app::PasswordWindow {
    Q_OBJECT
public:
    explicit PASS2(QWidget* parent = nullptr);
};
