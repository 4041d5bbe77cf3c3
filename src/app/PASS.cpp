// The company password window asked by the company choice.
#include "app/PASS.h"

#include "shared/Window.h"

PASS::PASS(QWidget* parent)
    : PasswordWindow("PASS", Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, parent) {}

TAVRO_REGISTER_WINDOW(PASS)
