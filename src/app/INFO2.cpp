// An information page on another of the publisher's programs.
#include "app/INFO2.h"

#include "shared/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

INFO2::INFO2(QWidget* parent)
    : windows::Form({.name = "INFO2", .title = QStringLiteral("Informazioni"), .background = false, .escapeCloses = true},
                    parent) {
    move(0, 0);
    // The width is 600 plain pixels, while the height goes through twips(10000).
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
        // The text is inset 30 pixels on each side and wraps within the 500-pixel square that
        // remains.
        p.drawText(pm.rect().adjusted(30, 30, -30, -30), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Gestione del personale e dei registri obbligatori"));
    }
    Image1 = add<QLabel>("Image1", {300, 300, 8400, 8400});
    Image1->setPixmap(pm);
    Label1 = add<QLabel>("Label1", QStringLiteral("Per informazioni rivolgersi al proprio rivenditore."),
                         {300, 8940, 8400, 720});
    Label1->setWordWrap(true);
}

TAVRO_REGISTER_WINDOW(INFO2)
