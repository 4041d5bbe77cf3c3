// The lock window of the tool bar's lock button.
#include "app/PASS2.h"

#include "shared/Window.h"

// No control box: the lock is left only through the password.
PASS2::PASS2(QWidget* parent)
    : PasswordWindow("PASS2", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, parent) {}

TAVRO_REGISTER_WINDOW(PASS2)
