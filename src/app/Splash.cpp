// The picture window shown while the program loads.
#include "app/Splash.h"

#include "app/Pictures.h"

#include <QKeyEvent>
#include <QLabel>

// The window is 6000 x 3945 twips, which is 400 x 263 pixels at 15 twips per pixel, the splash
// picture's size.
Splash::Splash(QWidget* parent)
    : windows::Form({.name = "Splash", .twipsSize = {6000, 3945}, .placement = windows::Placement::Screen,
                     .background = false, .unloadOnClose = true,
                     .flags = Qt::SplashScreen | Qt::FramelessWindowHint},
                    parent) {
    Image1 = add<QLabel>("Image1", {0, 0, 6000, 3945});
    Image1->setPixmap(app::SplashPicture());
}

void Splash::keyPressEvent(QKeyEvent* e) {
    // Any key is taken here and closes the window, which unloads on close.
    e->accept();
    close();
}
