#include "shared/MESSAGG.h"

#include "shared/Messages.h"
#include "shared/State.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// Room left on the screen for the window's title bar and frame.
constexpr int kFrameAllowance = 60;

// The four pictures, drawn anew: 36 x 36 pixels.
QPixmap picture(int kind) {
    QPixmap pm(36, 36);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    switch (kind) {
    case 1: {  // exclamation: black mark on a yellow triangle
        QPainterPath tri;
        tri.moveTo(18, 2);
        tri.lineTo(34, 33);
        tri.lineTo(2, 33);
        tri.closeSubpath();
        p.fillPath(tri, QColor(255, 210, 0));
        p.setPen(QPen(Qt::black, 1));
        p.drawPath(tri);
        p.drawText(QRect(0, 9, 36, 24), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case 2:    // information: blue "i" in a speech bubble
    case 3: {  // question: blue "?" in a speech bubble
        QPainterPath bubble;
        bubble.addEllipse(2, 2, 32, 26);
        bubble.moveTo(10, 25);
        bubble.lineTo(6, 35);
        bubble.lineTo(17, 27);
        p.fillPath(bubble, Qt::white);
        p.setPen(QPen(QColor(0, 70, 200), 1.5));
        p.drawPath(bubble);
        p.drawText(QRect(2, 2, 32, 26), Qt::AlignCenter, kind == 2 ? QStringLiteral("i") : QStringLiteral("?"));
        break;
    }
    case 4: {  // stop: white cross on a red disc
        p.setBrush(QColor(210, 20, 20));
        p.setPen(Qt::NoPen);
        p.drawEllipse(2, 2, 32, 32);
        p.setPen(QPen(Qt::white, 4));
        p.drawLine(11, 11, 25, 25);
        p.drawLine(25, 11, 11, 25);
        break;
    }
    }
    return pm;
}

}  // namespace

// Its own grey, never the window background of the parameters.
MESSAGG::MESSAGG(QWidget* parent)
    : windows::Dialog({.name = "MESSAGG", .title = QStringLiteral("  "), .twipsSize = {4665, 2145}, .background = false,
                       .flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint},
                      parent) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    setFont(f);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(pal);

    Label1 = add<QLabel>("Label1", {960, 480, 3375, 1335});
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setTextFormat(Qt::PlainText);

    Label2 = add<QLabel>("Label2", {960, 0, 150, 150});
    Label2->setTextFormat(Qt::PlainText);
    Label2->hide();

    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1665, 1560, 1335, 375});
    Command2 = add<QPushButton>("Command2", QStringLiteral("SI"), {1050, 1560, 1230, 375});
    Command3 = add<QPushButton>("Command3", QStringLiteral("NO"), {2385, 1560, 1215, 375});
    Command2->hide();
    Command3->hide();

    QLabel** images[] = {&Image1, &Image2, &Image3, &Image4};
    const char* const imageNames[] = {"Image1", "Image2", "Image3", "Image4"};
    for (int i = 0; i < 4; ++i) {
        auto* img = add<QLabel>(imageNames[i], {240, 360, 540, 540});
        img->setPixmap(picture(i + 1));
        img->hide();
        *images[i] = img;
    }

    connect(command1, &QPushButton::clicked, this, [this] {
        G.MessageResult = AnswerOk;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        G.MessageResult = AnswerYes;
        accept();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        G.MessageResult = AnswerNo;
        accept();
    });
}

void MESSAGG::load() {
    G.MessageResult = 0;
    QGuiApplication::restoreOverrideCursor();
    // The message may come with bare carriage returns as line breaks.
    QString text = G.MessageText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Label1->setText(text);
    Label2->setText(text);
    setWindowTitle(G.MessageTitle.isEmpty() ? QStringLiteral("Tavro") : G.MessageTitle);

    const int code = G.MessageButtons;
    const bool yesNo = code == 4 || code == 36 || code == 292 || code == 308;
    command1->setVisible(!yesNo);
    Command2->setVisible(yesNo);
    Command3->setVisible(yesNo);
    QPushButton* focus = command1;
    if (yesNo) focus = (code == 292 || code == 308) ? Command3 : Command2;
    if (yesNo) setTabOrder(focus, focus == Command2 ? Command3 : Command2);

    // The width band follows the longest line of the text, unwrapped.
    const QFontMetrics fm(font());
    int widthPx = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widthPx = std::max(widthPx, fm.horizontalAdvance(line));
    const int w = widthPx * 15;  // in twips
    struct Band {
        int limit, window, label, top, ok, yes, no;
    };
    static const Band bands[] = {{6750, 4785, 3375, 480, 1665, 1050, 2385},
                                 {18000, 6795, 5295, 300, 2670, 2062, 3397},
                                 {27000, 9015, 7575, 360, 3780, 3172, 4507},
                                 {INT_MAX, 11235, 9855, 240, 4890, 4282, 5617}};
    band_ = 0;
    while (w >= bands[band_].limit) ++band_;
    const Band& b = bands[band_];
    Label1->setGeometry(twips(960), twips(b.top), twips(b.label), twips(1335));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (w < 2800) {
        // A short text stands centred across the whole window.
        Label1->setGeometry(0, twips(480), twips(4780), twips(1335));
        Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // A text whose lines reach down to the buttons makes the window taller,
    // the buttons moving down with it, so that its last line shows above
    // them; never taller than the screen.
    int extra = std::max(0, Label1->y() + Label1->heightForWidth(Label1->width()) - twips(1560));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        extra = std::min(extra, std::max(0, s->availableGeometry().height() - twips(2145) - kFrameAllowance));
    Label1->resize(Label1->width(), Label1->height() + extra);
    setFixedSize(twips(b.window), twips(2145) + extra);
    command1->move(twips(b.ok), twips(1560) + extra);
    Command2->move(twips(b.yes), twips(1560) + extra);
    Command3->move(twips(b.no), twips(1560) + extra);

    int pic = 0;
    if (code == 48 || code == 308) pic = 1;
    else if (code == 64) pic = 2;
    else if (code == 16) pic = 4;
    else if (code == 4 || code == 36 || code == 292) pic = 3;
    QLabel* images[] = {Image1, Image2, Image3, Image4};
    for (int i = 0; i < 4; ++i) images[i]->setVisible(pic == i + 1);

    windows::CentreOnScreen(this);
    focus->setFocus();
    focus->setDefault(true);
}

void MESSAGG::keyPressEvent(QKeyEvent* e) {
    // The window has no cancel key: Esc must not close a question with the
    // answer 0, which a caller testing for "no" would take as a yes.
    if (e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void InstallMessageWindow() {
    setMessagePresenter([](const QString&, int, const QString&) -> qint16 {
        MESSAGG w(QApplication::activeWindow());
        w.load();
        w.exec();
        return G.MessageResult;
    });
}
