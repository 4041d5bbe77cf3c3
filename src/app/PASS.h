#pragma once
// The company password window: asked when a company with a password is
// chosen.  It lets the program go on only with the right password; closing
// it, or the sixth wrong password, ends the program.

#include "app/PasswordWindow.h"

class PASS : public app::PasswordWindow {
    Q_OBJECT
public:
    explicit PASS(QWidget* parent = nullptr);
};
