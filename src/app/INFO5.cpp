// The information page shown by the company choice.
#include "app/INFO5.h"

#include "platform/Platform.h"
#include "shared/FixedNameFiles.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace app {
// The page opened by a click anywhere on the picture.
QString CatalogueLink() { return QStringLiteral("https://www.tavro.example/catalogo/contabilita.asp"); }
}  // namespace app

namespace {

// A 700 × 400 picture: a top-to-bottom gradient, two white circles at alpha 30 that let it show
// through, a headline and subtitle, four points and a box drawn like a button.
QPixmap advertisement() {
    QPixmap pm(700, 400);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 400);
    g.setColorAt(0, QColor(18, 60, 130));
    g.setColorAt(1, QColor(70, 140, 210));
    p.fillRect(pm.rect(), g);
    p.setBrush(QColor(255, 255, 255, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(610, 70), 160, 160);
    p.drawEllipse(QPointF(80, 380), 120, 120);

    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(40);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(40, 40, 620, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("La nuova edizione di Tavro"));
    f.setPixelSize(22);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(255, 230, 140));
    p.drawText(QRect(40, 95, 620, 32), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Contabilità semplificata, magazzino e documenti di vendita"));
    f.setPixelSize(18);
    p.setFont(f);
    p.setPen(Qt::white);
    const char* const points[] = {"Registri IVA, liquidazioni e scadenzari sempre aggiornati",
                                  "Fatture, DDT e listini collegati al magazzino",
                                  "Beni ammortizzabili, banche e prima nota",
                                  "Archivi in rete per più postazioni di lavoro"};
    // The rows start at y 160 and step 36, at 160, 196, 232 and 268. The last one ends at 294,
    // above the box at 322. Each dot sits at y + 13, the middle of its 26-pixel row.
    int y = 160;
    for (const char* line : points) {
        p.setBrush(QColor(255, 230, 140));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(52, y + 13), 5, 5);
        p.setPen(Qt::white);
        // Decoded as UTF-8 so the accented letter of "più" comes out right.
        p.drawText(QRect(70, y, 590, 26), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(line));
        y += 36;
    }
    p.setBrush(QColor(255, 200, 40));
    p.setPen(Qt::NoPen);
    // The box is only painted: a click anywhere on the picture, not just on the box, opens the
    // link.
    p.drawRoundedRect(QRectF(40, 322, 330, 46), 8, 8);
    f.setBold(true);
    f.setPixelSize(19);
    p.setFont(f);
    p.setPen(QColor(18, 40, 90));
    p.drawText(QRectF(40, 322, 330, 46), Qt::AlignCenter, QStringLiteral("Clicca qui per saperne di più"));
    return pm;
}

}  // namespace

// No caption: the page is the window.
INFO5::INFO5(QWidget* parent)
    : windows::Dialog({.name = "INFO5", .title = QStringLiteral(""), .twipsSize = {10500, 6660},
                       .placement = windows::Placement::Screen, .flags = Qt::Dialog | Qt::CustomizeWindowHint},
                      parent) {
    // The picture fills the top 6000 of the 6660 height, leaving a strip for the check box and OK.
    Image1 = add<QLabel>("Image1", {0, 0, 10500, 6000});
    Image1->setPixmap(advertisement());
    Image1->setCursor(Qt::PointingHandCursor);
    // The filter routes a left-button release on the picture to Image1_Click.
    Image1->installEventFilter(this);

    Check1 = add<QCheckBox>("Check1", QStringLiteral("Non mostrare più in futuro"), {240, 6150, 4500, 360});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {8940, 6120, 1335, 405});
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &INFO5::onOk);
}

bool INFO5::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Image1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Image1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void INFO5::Image1_Click() { platform::current().openWithDesktop(app::CatalogueLink()); }

// Unchecked, the dialog is simply accepted. Checked, "n" and a newline are written to sugg6.dat in
// G.DataPath. A failed write is reported, and the dialog is accepted either way.
void INFO5::onOk() {
    if (Check1->isChecked()) {
        // G.DataPath is joined without a separator, so it must already end with one.
        const QString path = G.DataPath + QStringLiteral("sugg6.dat");
        if (!ReplaceFixedNameFile(path, QByteArrayLiteral("n\n")))
            ShowMessage(QStringLiteral("Non è stato possibile registrare la scelta nel file ") +
                            QDir::toNativeSeparators(path) + QStringLiteral(": la pagina sarà mostrata di nuovo."),
                        MsgExclamation, QStringLiteral("Attenzione"));
    }
    accept();
}

TAVRO_REGISTER_WINDOW(INFO5)
