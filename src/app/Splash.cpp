#include "app/Splash.h"

#include "app/Pictures.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

Splash::Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(app::SplashPicture());
    Image1->setGeometry(0, 0, 400, 263);
    setFixedSize(400, 263);
    // Centred on the screen, each half-difference rounded to a whole pixel.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.left() + qRound((g.width() - width()) / 2.0), g.top() + qRound((g.height() - height()) / 2.0));
    }
}

void Splash::keyPressEvent(QKeyEvent* e) {
    e->accept();
    close();
}
