// The about window of menu key "z1".
#include "app/ABOUT.h"

#include "app/Start.h"
#include "platform/Platform.h"
#include "shared/Messages.h"
#include "shared/Workstation.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace app {

namespace {

const QString SupportAddress = QStringLiteral("assistenza@tavro.example");
const QString DevelopmentAddress = QStringLiteral("sviluppo@tavro.example");
// The common tail of both mail subjects.
const QString ProgramSubject = QStringLiteral("Tavro 7 Contabilità semplificata vendris e piccola impresa");

// Makes text fit a mailto query. QUrl::toPercentEncoding works on the UTF-8 bytes and leaves only
// unreserved ASCII as it is, so a space becomes %20 and "à" becomes two %XX bytes. The result is
// plain ASCII, so fromLatin1 loses nothing.
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace

// Joined with a forward slash; ShowHelp converts it to native separators only for the message.
QString HelpFilePath() { return ProgramFolder() + QStringLiteral("/tavro95.html"); }

void ShowHelp() {
    const QString file = HelpFilePath();
    // The file must exist and the desktop must accept it. Either failure leads to the same
    // message, which shows the path.
    if (QFileInfo::exists(file) && platform::current().openWithDesktop(file)) return;
    ShowMessage(QStringLiteral("Impossibile aprire la guida in linea: ") + QDir::toNativeSeparators(file),
                MsgExclamation, QStringLiteral("Guida in linea"));
}

// Address, then the encoded subject, then an empty body parameter. The suggestion link below has
// no body part.
QString SupportMailLink() {
    return QStringLiteral("mailto:") + SupportAddress + QStringLiteral("?subject=") +
           encoded(QStringLiteral("Richiesta assistenza per ") + ProgramSubject) + QStringLiteral("&body=");
}

QString SuggestionMailLink() {
    return QStringLiteral("mailto:") + DevelopmentAddress + QStringLiteral("?subject=") +
           encoded(QStringLiteral("Invio suggerimento per ") + ProgramSubject);
}

// The result of openWithDesktop is not looked at, so nothing is shown when no mail program opens.
void MailSupportRequest() { platform::current().openWithDesktop(SupportMailLink()); }
void MailSuggestion() { platform::current().openWithDesktop(SuggestionMailLink()); }

}  // namespace app

namespace {

// The four picture buttons, 48 pixels square.
QPixmap buttonPicture(int which) {
    // Each picture starts as a transparent 48-pixel square, so the label's background shows around
    // the drawing.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setBold(true);
    // which runs from 1 to 4. Any other value returns the blank transparent square.
    switch (which) {
    case 1: {  // help: a book with a question mark
        p.setPen(QPen(QColor(20, 50, 120), 2));
        p.setBrush(QColor(40, 90, 190));
        p.drawRoundedRect(QRectF(8, 4, 32, 40), 3, 3);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(12, 40, 28, 3));
        f.setPixelSize(26);
        p.setFont(f);
        p.setPen(Qt::white);
        // The question mark is centred on the cover minus its bottom 4 pixels, above the white
        // strip.
        p.drawText(QRect(8, 4, 32, 36), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    // Both envelopes share the body and the flap; which decides only the mark at the top right.
    case 2:    // support: an envelope with a red mark
    case 4: {  // suggestion: an envelope with a light
        p.setPen(QPen(QColor(90, 70, 30), 1.5));
        p.setBrush(QColor(250, 235, 190));
        p.drawRect(QRectF(4, 12, 40, 28));
        QPainterPath flap;
        // An open V from the two top corners down to the middle at y 28. It has no brush, so it
        // draws as a line.
        flap.moveTo(4, 12);
        flap.lineTo(24, 28);
        flap.lineTo(44, 12);
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
        if (which == 2) {
            p.setBrush(QColor(210, 30, 30));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(30, 2, 16, 16));
            f.setPixelSize(13);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRectF(30, 2, 16, 16), Qt::AlignCenter, QStringLiteral("!"));
        } else {
            p.setBrush(QColor(255, 215, 0));
            p.setPen(QPen(QColor(160, 120, 0), 1));
            p.drawEllipse(QRectF(31, 1, 14, 14));
            p.drawRect(QRectF(35, 15, 6, 4));
        }
        break;
    }
    case 3: {  // update: a globe with a round arrow
        p.setPen(QPen(QColor(20, 100, 60), 1.5));
        p.setBrush(QColor(120, 200, 150));
        p.drawEllipse(QRectF(6, 6, 36, 36));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(16, 6, 16, 36));
        p.drawLine(QPointF(6, 24), QPointF(42, 24));
        p.setPen(QPen(QColor(0, 70, 200), 3));
        // Angles are in sixteenths of a degree. The arc starts at 30 degrees and turns 120 degrees
        // counter-clockwise, over the top of the globe from the right to the left.
        p.drawArc(QRectF(2, 2, 44, 44), 30 * 16, 120 * 16);
        QPainterPath head;
        // The arc ends at 150 degrees, about (5, 13) for a centre of (24, 24) and a radius of 22.
        // The triangle is placed around that point as its head.
        head.moveTo(10, 6);
        head.lineTo(4, 14);
        head.lineTo(14, 14);
        head.closeSubpath();
        p.fillPath(head, QColor(0, 70, 200));
        break;
    }
    }
    return pm;
}

}  // namespace

// The flags keep only a title bar and a close button on the dialog.
ABOUT::ABOUT(QWidget* parent)
    : windows::Dialog({.name = "ABOUT", .title = QStringLiteral("Tavro 7 Contabilità Semplificata Vendris e piccola impresa"),
                       .twipsSize = {6900, 4620}, .placement = windows::Placement::Screen,
                       .flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint},
                      parent) {
    text1 = add<QPlainTextEdit>("text1", {120, 120, 6660, 1380});
    text1->setReadOnly(true);
    text1->setPlainText(QStringLiteral(
        "Attenzione: questo programma è tutelato dalle leggi sul diritto d'autore e dai trattati "
        "internazionali. La riproduzione o la distribuzione non autorizzata del programma, o di una sua "
        "parte, è vietata e sarà perseguita a norma di legge. L'uso del programma è concesso alle "
        "condizioni della licenza che lo accompagna."));

    // Positions use the same units as add. Text defaults to left-aligned and vertically centred.
    auto label = [this](const char* name, const QString& text, int left, int top, int width, int height,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = add<QLabel>(name, text, {left, top, width, height});
        l->setAlignment(align);
        return l;
    };
    Label2 = label("Label2", QStringLiteral("  Versione: 7.0.9"), 120, 1620, 4200, 285);
    Label1 = label("Label1", QStringLiteral("  Filename: Tavro7-Vendris.exe"), 120, 1920, 4200, 285);

    auto image = [this](const char* name, int which, int column, const QString& tip) {
        // Column c starts at 120 + c × 1665. The extra 465 is (1665 − 735) / 2, which centres the
        // 735-wide picture over its column: column 0 gives 585, column 3 gives 5580.
        auto* i = add<QLabel>(name, {120 + column * 1665 + 465, 2400, 735, 735});
        i->setPixmap(buttonPicture(which));
        i->setAlignment(Qt::AlignCenter);
        i->setCursor(Qt::PointingHandCursor);
        i->setToolTip(tip);
        // The filter lets eventFilter turn a left-button release on this picture into its click
        // method.
        i->installEventFilter(this);
        return i;
    };
    const Qt::Alignment under = Qt::AlignHCenter | Qt::AlignTop;
    Image1 = image("Image1", 1, 0, QStringLiteral("Guida in linea"));
    // The labels' left edges, 120, 1785, 3450 and 5115, are the columns' starts, so each text sits
    // under its picture.
    Label6 = label("Label6", QStringLiteral("Avvia la"), 120, 3180, 1665, 255, under);
    Label7 = label("Label7", QStringLiteral("GUIDA IN LINEA"), 120, 3420, 1665, 255, under);
    Image2 = image("Image2", 2, 1, QStringLiteral("Richiedi assistenza"));
    Label3 = label("Label3", QStringLiteral("Richiedi Assistenza!"), 1785, 3180, 1665, 495, under);
    Image3 = image("Image3", 3, 2, QStringLiteral("Aggiorna il programma"));
    Label5 = label("Label5", QStringLiteral("   Aggiorna      via Internet  il programma!"), 3450, 3180, 1665, 735, under);
    Image4 = image("Image4", 4, 3, QStringLiteral("Invia un suggerimento"));
    Label4 = label("Label4", QStringLiteral("Invia Suggerimento!"), 5115, 3180, 1665, 495, under);
    for (QLabel* l : {Label6, Label7, Label3, Label5, Label4}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // These three wrap within 1665; the heights of 495 and 735 leave room for two and three lines.
    for (QLabel* l : {Label3, Label5, Label4}) l->setWordWrap(true);

    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2782, 4020, 1335, 375});
    // Default, so Enter accepts the dialog.
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);
}

bool ABOUT::eventFilter(QObject* watched, QEvent* e) {
    // Only a left-button release on one of the four pictures is consumed. Every other object and
    // event goes on to QDialog::eventFilter.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == Image1) Image1_Click();
        else if (watched == Image2) Image2_Click();
        else if (watched == Image3) Image3_Click();
        else if (watched == Image4) Image4_Click();
        else return QDialog::eventFilter(watched, e);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void ABOUT::Image1_Click() { app::ShowHelp(); }

void ABOUT::Image2_Click() { app::MailSupportRequest(); }

void ABOUT::Image3_Click() {
    // The update service answers with its own words; the window stays.
    const platform::UpdateAnswer answer = platform::current().checkForUpdate();
    if (answer.available) {
        QString text = QStringLiteral("È disponibile un aggiornamento del programma.");
        // The service's description is added after a carriage return, and only when it is not
        // empty.
        if (!answer.description.isEmpty()) text += QChar(13) + answer.description;
        ShowMessage(text, MsgInformation, QStringLiteral("Aggiornamento"));
    } else {
        ShowMessage(QStringLiteral("Non ci sono aggiornamenti disponibili: il programma è aggiornato."), MsgInformation,
                    QStringLiteral("Aggiornamento"));
    }
}

void ABOUT::Image4_Click() { app::MailSuggestion(); }

TAVRO_REGISTER_WINDOW(ABOUT)
