// An information page on another of the publisher's programs.
#include "app/INFO2.h"

#include "shared/Twips.h"
#include "shared/WindowRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

INFO2::INFO2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("INFO2"));
    setWindowTitle(QStringLiteral("Informazioni"));
    move(0, 0);
    resize(600, twips(10000));

    QPixmap pm(560, 560);
    {
        QPainter p(&pm);
        QLinearGradient g(0, 0, 560, 560);
        g.setColorAt(0, QColor(120, 40, 110));
        g.setColorAt(1, QColor(220, 110, 60));
        p.fillRect(pm.rect(), g);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(34);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(pm.rect().adjusted(30, 30, -30, -30), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Gestione del personale e dei registri obbligatori"));
    }
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(20, 20, 560, 560);
    Image1->setPixmap(pm);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 596, 560, 48);
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Per informazioni rivolgersi al proprio rivenditore."));
}

void INFO2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

TAVRO_REGISTER_WINDOW(INFO2, Modeless)
