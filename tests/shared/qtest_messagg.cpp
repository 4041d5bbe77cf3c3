// The message window: buttons, picture and focus by code, the caption, the
// width bands, and the whole road through ShowMessage with the real window.

#include "shared/MESSAGG.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Twips.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QCoreApplication>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A text of one line that measures exactly `px` pixels in `fm`, or an empty
// text when no combination of the characters tried reaches it.
QString lineOfExactWidth(const QFontMetrics& fm, int px) {
    // Tries strings of 'm', then 'x', then 'l' and returns the first that measures exactly px; the
    // outer loop ends once the 'm's alone pass px, and the inner break skips longer tails once a
    // string is already too wide. The inner loops cap the 'x's at 11 and the 'l's at 39.
    for (int wide = 0; fm.horizontalAdvance(QString(wide, QLatin1Char('m'))) <= px; ++wide)
        for (int mid = 0; mid < 12; ++mid)
            for (int narrow = 0; narrow < 40; ++narrow) {
                const QString s = QString(wide, QLatin1Char('m')) + QString(mid, QLatin1Char('x')) +
                                  QString(narrow, QLatin1Char('l'));
                const int w = fm.horizontalAdvance(s);
                if (w == px) return s;
                if (w > px) break;
            }
    return {};
}

// Words of an ordinary message, as many as make a line at least `px` wide.
QString lineOfAboutWidth(const QFontMetrics& fm, int px) {
    // The words are used in turn, with single spaces, until the line is at least px wide; the line
    // can pass px by up to one word.
    static const QStringList words = QStringLiteral("Il documento non e' stato registrato perche' manca il conto di "
                                                    "contropartita della causale indicata nella riga")
                                         .split(QLatin1Char(' '));
    QString s;
    for (int i = 0; fm.horizontalAdvance(s) < px; ++i) s += (s.isEmpty() ? QString() : QStringLiteral(" ")) + words[i % words.size()];
    return s;
}

QFontMetrics windowMetrics() {
    // A window is built only to read its font, so the widths measured here match the window's.
    MESSAGG probe;
    return QFontMetrics(probe.font());
}

void setMessage(const QString& text, int code, const QString& title = QString()) {
    // The tests set these shared fields before calling load() or ShowMessage.
    G.MessageText = text;
    G.MessageButtons = qint16(code);
    G.MessageTitle = title;
}

// Acts on the message window once ShowMessage has it on the screen; a
// watchdog closes it if the action never comes, so a fault fails the test
// instead of hanging it.
void whenMessageShown(std::function<void(MESSAGG*)> action) {
    // Polls every 5 ms until a visible MESSAGG is the active modal widget; done is shared by the
    // poll and the watchdog so that only one of them acts, and the QPointer lets the watchdog tell
    // whether the timer is already gone.
    QPointer<QTimer> poll = new QTimer;
    auto done = std::make_shared<bool>(false);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action, done] {
        auto* w = qobject_cast<MESSAGG*>(QApplication::activeModalWidget());
        // Nothing to do until the window is on screen, or after the watchdog or an earlier tick
        // has acted.
        if (!w || !w->isVisible() || *done) return;
        *done = true;
        // The timer is stopped before the action, so the action runs once even if it spins the
        // event loop.
        poll->stop();
        poll->deleteLater();
        action(w);
    });
    poll->start();
    // After 5 seconds without the window handled, rejects any MESSAGG still open so ShowMessage
    // returns, and records a failure.
    QTimer::singleShot(5000, [done, poll] {
        if (*done) return;
        *done = true;
        if (poll) poll->deleteLater();
        if (auto* w = qobject_cast<MESSAGG*>(QApplication::activeModalWidget())) w->reject();
        QFAIL("the message window was not handled");
    });
}

}  // namespace

class TestMessagg : public QObject {
    Q_OBJECT

private slots:
    // All tests run with the Italian locale as default.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void init() { resetSharedState(); }
    // Clearing the presenter keeps a window installed by one test from serving the next.
    void cleanup() {
        setMessagePresenter(nullptr);
        resetSharedState();
    }

    void buttonsPictureAndFocusByCode_data();
    void buttonsPictureAndFocusByCode();
    void caption_data();
    void caption();
    void widthBands_data();
    void widthBands();
    void carriageReturnsBreakLinesAndOnlyTheLongestLineCounts();
    void longTextGrowsTheWindowToItsLastLine();
    void showMessageAnswers_data();
    void showMessageAnswers();
    void showMessageFocusedButtonAnswersTheKeyboard_data();
    void showMessageFocusedButtonAnswersTheKeyboard();
    void escapeDoesNotCloseTheWindow();
    void closedWithoutAButtonAnswersZero();
    void oneBeepPerMessage();
};

// One row per button code: whether only OK shows, which picture shows, which button has the focus
// and the answer it gives. For example 292 shows SI and NO with Image3 and the focus on NO (7);
// 308 shows Image1 with the focus on NO; 0 and 32 show OK alone and no picture.
void TestMessagg::buttonsPictureAndFocusByCode_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("okOnly");
    QTest::addColumn<QString>("picture");  // objectName of the one picture shown, empty for none
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("answerOfFocused");

    QTest::newRow("16 stop") << 16 << true << "Image4" << "command1" << 1;
    QTest::newRow("48 exclamation") << 48 << true << "Image1" << "command1" << 1;
    QTest::newRow("64 information") << 64 << true << "Image2" << "command1" << 1;
    QTest::newRow("4 question, yes") << 4 << false << "Image3" << "Command2" << 6;
    QTest::newRow("36 question, yes") << 36 << false << "Image3" << "Command2" << 6;
    QTest::newRow("292 question, no") << 292 << false << "Image3" << "Command3" << 7;
    QTest::newRow("308 exclamation, no") << 308 << false << "Image1" << "Command3" << 7;
    QTest::newRow("0 outside the table") << 0 << true << "" << "command1" << 1;
    QTest::newRow("32 outside the table") << 32 << true << "" << "command1" << 1;
}

void TestMessagg::buttonsPictureAndFocusByCode() {
    QFETCH(int, code);
    QFETCH(bool, okOnly);
    QFETCH(QString, picture);
    QFETCH(QString, focus);
    QFETCH(int, answerOfFocused);

    setMessage(QStringLiteral("Confermi la cancellazione del documento?"), code);
    MESSAGG w;
    // load() applies the shared message fields before the window is shown.
    w.load();
    w.show();
    // The window is made active so that focusWidget() names its button.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    auto* ok = w.findChild<QPushButton*>(QStringLiteral("command1"));
    auto* yes = w.findChild<QPushButton*>(QStringLiteral("Command2"));
    auto* no = w.findChild<QPushButton*>(QStringLiteral("Command3"));
    // All three buttons exist for every code; only their visibility changes.
    QVERIFY(ok && yes && no);
    QCOMPARE(ok->isVisible(), okOnly);
    QCOMPARE(yes->isVisible(), !okOnly);
    QCOMPARE(no->isVisible(), !okOnly);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(yes->text(), QStringLiteral("SI"));
    QCOMPARE(no->text(), QStringLiteral("NO"));

    // Every picture is 36x36 whether shown or not; only the one named in the row is visible.
    for (const char* name : {"Image1", "Image2", "Image3", "Image4"}) {
        auto* img = w.findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(img, name);
        QCOMPARE(img->isVisible(), picture == QLatin1String(name));
        QCOMPARE(img->pixmap().size(), QSize(36, 36));
    }

    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The keyboard acts on the button that has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return on the focused button closes the window and stores its answer in G.MessageResult.
    QCOMPARE(int(G.MessageResult), answerOfFocused);
    QVERIFY(!w.isVisible());
}

void TestMessagg::caption_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    // An empty title gives the program's name as caption.
    QTest::newRow("empty: the program's title") << QString() << QStringLiteral("Tavro");
    QTest::newRow("given") << QStringLiteral("Registrazione fatture") << QStringLiteral("Registrazione fatture");
}

void TestMessagg::caption() {
    QFETCH(QString, title);
    QFETCH(QString, caption);
    setMessage(QStringLiteral("Operazione completata"), 64, title);
    MESSAGG w;
    w.load();
    QCOMPARE(w.windowTitle(), caption);
}

void TestMessagg::widthBands_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("windowTw");
    QTest::addColumn<int>("labelTopTw");
    QTest::addColumn<int>("labelWidthTw");
    QTest::addColumn<int>("okTw");
    QTest::addColumn<int>("yesTw");
    QTest::addColumn<int>("noTw");
    QTest::addColumn<bool>("centred");

    // Measured with the window's font. For example 60 px is 900 twips, below 2790, so centred; 250
    // px is 3750 twips, still the first band but left aligned; 700 px is 10500 twips, in the
    // second band, which runs from 6750 to 17985.
    const QFontMetrics fm = windowMetrics();
    // Widths in pixels; 15 twips to the pixel.
    QTest::newRow("short: centred") << lineOfAboutWidth(fm, 60) << 0 << 4785 << 480 << 4780 << 1665 << 1050 << 2385 << true;
    QTest::newRow("short band, not centred") << lineOfAboutWidth(fm, 250) << 0 << 4785 << 480 << 3375 << 1665 << 1050 << 2385 << false;
    QTest::newRow("medium") << lineOfAboutWidth(fm, 700) << 1 << 6795 << 300 << 5295 << 2670 << 2062 << 3397 << false;
    QTest::newRow("long") << lineOfAboutWidth(fm, 1400) << 2 << 9015 << 360 << 7575 << 3780 << 3172 << 4507 << false;
    QTest::newRow("very long") << lineOfAboutWidth(fm, 2200) << 3 << 11235 << 240 << 9855 << 4890 << 4282 << 5617 << false;

    // The edges of the bands, where the width measured is exact.
    struct Edge {
        const char* name;
        int px, band, window, top, label, ok, yes, no;
        bool centred;
    };
    // Each pair sits one pixel apart across a band's edge: 2790/15 = 186 px is the last centred
    // width and 2805/15 = 187 px the first that is not; 449 and 450 px split the first and second
    // bands.
    const Edge edges[] = {
        {"2790 twips: still centred", 2790 / 15, 0, 4785, 480, 4780, 1665, 1050, 2385, true},
        {"2805 twips: no longer centred", 2805 / 15, 0, 4785, 480, 3375, 1665, 1050, 2385, false},
        {"6735 twips: first band", 6735 / 15, 0, 4785, 480, 3375, 1665, 1050, 2385, false},
        {"6750 twips: second band", 6750 / 15, 1, 6795, 300, 5295, 2670, 2062, 3397, false},
        {"17985 twips: second band", 17985 / 15, 1, 6795, 300, 5295, 2670, 2062, 3397, false},
        {"18000 twips: third band", 18000 / 15, 2, 9015, 360, 7575, 3780, 3172, 4507, false},
        {"26985 twips: third band", 26985 / 15, 2, 9015, 360, 7575, 3780, 3172, 4507, false},
        {"27000 twips: widest band", 27000 / 15, 3, 11235, 240, 9855, 4890, 4282, 5617, false},
    };
    for (const Edge& e : edges) {
        const QString text = lineOfExactWidth(fm, e.px);
        if (text.isEmpty()) continue;  // the font offers no exact width here
        QTest::newRow(e.name) << text << e.band << e.window << e.top << e.label << e.ok << e.yes << e.no << e.centred;
    }
}

void TestMessagg::widthBands() {
    QFETCH(QString, text);
    QFETCH(int, band);
    QFETCH(int, windowTw);
    QFETCH(int, labelTopTw);
    QFETCH(int, labelWidthTw);
    QFETCH(int, okTw);
    QFETCH(int, yesTw);
    QFETCH(int, noTw);
    QFETCH(bool, centred);

    // Each row is checked with OK alone (64) and with SI and NO (36), so the layout must not
    // depend on the buttons shown.
    for (int code : {64, 36}) {
        setMessage(text, code);
        MESSAGG w;
        // The design height is read before load(), which must keep it; the size is fixed, with
        // minimum equal to maximum.
        const int designHeight = w.height();
        w.load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QCOMPARE(w.band(), band);
        QCOMPARE(w.width(), twips(windowTw));
        QCOMPARE(w.height(), designHeight);
        QCOMPARE(w.minimumHeight(), w.maximumHeight());
        QCOMPARE(w.minimumWidth(), w.maximumWidth());

        const QRect label = w.Label1->geometry();
        QCOMPARE(label.top(), twips(labelTopTw));
        QCOMPARE(label.width(), twips(labelWidthTw));
        QCOMPARE(label.height(), twips(1335));
        // A centred label starts at the left edge, within a pixel; otherwise it starts 960 twips
        // in and is left aligned.
        if (centred) {
            QVERIFY(label.left() <= 1);
            QVERIFY(w.Label1->alignment() & Qt::AlignHCenter);
        } else {
            QCOMPARE(label.left(), twips(960));
            QVERIFY(w.Label1->alignment() & Qt::AlignLeft);
        }
        // The label never reaches past the window's right edge.
        QVERIFY(label.right() < w.width());

        QCOMPARE(w.command1->x(), twips(okTw));
        QCOMPARE(w.Command2->x(), twips(yesTw));
        QCOMPARE(w.Command3->x(), twips(noTw));
        // All three buttons sit on one row, 1560 twips from the top.
        for (QPushButton* b : {w.command1, w.Command2, w.Command3}) QCOMPARE(b->y(), twips(1560));

        // Centred on the screen again after the width changed.
        const QRect screen = w.screen()->geometry();
        // One pixel of slack allows for rounding when halving the free space.
        QVERIFY(qAbs(w.x() - (screen.x() + (screen.width() - w.width()) / 2)) <= 1);
        QVERIFY(qAbs(w.y() - (screen.y() + (screen.height() - w.height()) / 2)) <= 1);
    }
}

void TestMessagg::carriageReturnsBreakLinesAndOnlyTheLongestLineCounts() {
    const QFontMetrics fm = windowMetrics();
    // Each line alone is a short text; written on one line they would make
    // the second band.
    const QString line = lineOfAboutWidth(fm, 150);
    // Three such lines of at least 150 px each, with spaces, pass 450 px, that is 6750 twips: one
    // line would be in the second band, so band 0 proves each line is measured on its own.
    QVERIFY(fm.horizontalAdvance(line + QLatin1Char(' ') + line + QLatin1Char(' ') + line) * 15 >= 6750);

    struct Case {
        const char* name;
        QString text;
        int lines;
    };
    const Case cases[] = {
        {"bare carriage returns", line + QLatin1Char('\r') + line + QLatin1Char('\r') + line, 3},
        {"carriage return and line feed", line + QStringLiteral("\r\n") + line + QStringLiteral("\r\n") + line, 3},
        {"line feeds", line + QLatin1Char('\n') + line, 2},
    };
    for (const Case& c : cases) {
        setMessage(c.text, 48);
        MESSAGG w;
        w.load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(w.band() == 0, c.name);
        QVERIFY2(!w.Label1->text().contains(QLatin1Char('\r')), c.name);
        // The label shows exactly that many lines: no blank line for "\r\n".
        const int spacing = QFontMetrics(w.Label1->font()).lineSpacing();
        const int shown = w.Label1->heightForWidth(w.Label1->width());
        QVERIFY2(shown > (c.lines - 1) * spacing + spacing / 2, c.name);
        QVERIFY2(shown < c.lines * spacing + spacing / 2, c.name);
    }
}

void TestMessagg::longTextGrowsTheWindowToItsLastLine() {
    const QFontMetrics fm = windowMetrics();
    // A heading and twelve long file lines, joined by carriage returns.
    QStringList errors{QStringLiteral("Installazione non completata. Errori:")};
    for (int i = 1; i <= 12; ++i)
        errors << QStringLiteral("Archivio %1: impossibile creare il file /home/studio/tavro-dati/archivio%1.db").arg(i);
    QStringList wide;
    // Six lines of at least 1400 px each, wider than any label, so each wraps.
    for (int i = 0; i < 6; ++i) wide << lineOfAboutWidth(fm, 1400);
    struct Case {
        const char* name;
        QString text;
        int code;
        bool grows;
    };
    // grows tells whether the window must end up taller than its design height of 2145 twips.
    const Case cases[] = {
        {"no printer",
         QStringLiteral("Nessuna stampante installata e non è stato possibile salvare il documento nel file:\n"
                        "/home/studio/tavro-dati/Temp/Stampa-20240315-101010.pdf"),
         48, false},
        {"no printer, a note after the file name",
         QStringLiteral("Nessuna stampante installata e non è stato possibile salvare il documento nel file:\n"
                        "/home/studio/tavro-dati/Temp/Stampa-20240315-101010.pdf\n"
                        "Controllare che la cartella Temp della cartella dei dati esista e sia scrivibile, "
                        "oppure installare una stampante e ripetere la stampa."),
         48, true},
        {"installation errors", errors.join(QLatin1Char('\r')), 16, true},
        {"wrapped lines", wide.join(QLatin1Char('\r')), 36, true},
    };
    for (const Case& c : cases) {
        setMessage(c.text, c.code);
        MESSAGG w;
        w.load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The label holds every line of the text, wrapped as it shows, and
        // the last one ends above the buttons.
        const int textBottom = w.Label1->y() + w.Label1->heightForWidth(w.Label1->width());
        QVERIFY2(textBottom <= w.Label1->y() + w.Label1->height(), c.name);
        QVERIFY2((w.height() > twips(2145)) == c.grows, c.name);
        QCOMPARE(w.minimumHeight(), w.maximumHeight());
        // The buttons below the last line, inside the window, moved down as
        // far as the label grew.
        for (QPushButton* b : {w.command1, w.Command2, w.Command3}) {
            QVERIFY2(b->y() >= textBottom, c.name);
            // The label's growth over its design height of 1335 twips moves the buttons and the
            // window's bottom by the same amount: a label 300 twips taller puts the buttons at
            // 1860 twips and makes the window 2445 twips high.
            const int grown = w.Label1->height() - twips(1335);
            QCOMPARE(b->y(), twips(1560) + grown);
            QCOMPARE(w.height(), twips(2145) + grown);
            QVERIFY2(b->geometry().bottom() < w.height(), c.name);
        }
    }
    // A text taller than the screen: the window stops at the screen's height.
    QStringList many;
    // Two hundred short lines, more than a screen can hold.
    for (int i = 0; i < 200; ++i) many << QStringLiteral("riga %1").arg(i);
    setMessage(many.join(QLatin1Char('\r')), 64);
    MESSAGG w;
    w.load();
    // The window stops at the screen's available height and the OK button stays inside it.
    QVERIFY(w.height() <= w.screen()->availableGeometry().height());
    QVERIFY(w.command1->geometry().bottom() < w.height());
}

void TestMessagg::showMessageAnswers_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK of 64") << 64 << "command1" << 1;
    QTest::newRow("OK of 16") << 16 << "command1" << 1;
    QTest::newRow("SI of 36") << 36 << "Command2" << 6;
    QTest::newRow("NO of 36") << 36 << "Command3" << 7;
    QTest::newRow("SI of 292") << 292 << "Command2" << 6;
    QTest::newRow("NO of 308") << 308 << "Command3" << 7;
    QTest::newRow("SI of 4") << 4 << "Command2" << 6;
}

void TestMessagg::showMessageAnswers() {
    QFETCH(int, code);
    QFETCH(QString, button);
    QFETCH(int, answer);
    // The platform counts beeps, and InstallMessageWindow sends ShowMessage to the real window.
    testsupport::RecordingPlatform platform;
    InstallMessageWindow();

    QString shownTitle;
    // Scheduled before ShowMessage, which does not return until the window closes.
    whenMessageShown([&](MESSAGG* w) {
        shownTitle = w->windowTitle();
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b && b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
    });
    // ShowMessage returns the answer and also leaves it in G.MessageResult.
    const qint16 got = ShowMessage(QStringLiteral("Vuoi stampare il registro?"), code, QStringLiteral("Stampa"));
    QCOMPARE(int(got), answer);
    QCOMPARE(int(G.MessageResult), answer);
    QCOMPARE(shownTitle, QStringLiteral("Stampa"));
    // The shared values keep the last message.
    QCOMPARE(G.MessageText, QStringLiteral("Vuoi stampare il registro?"));
    QCOMPARE(int(G.MessageButtons), code);
    QCOMPARE(platform.beeps, 1);
    // No modal window is left open after the answer.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMessagg::showMessageFocusedButtonAnswersTheKeyboard_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("answer");
    QTest::newRow("48: OK") << 48 << 1;
    QTest::newRow("36: SI") << 36 << 6;
    QTest::newRow("292: NO") << 292 << 7;
    QTest::newRow("308: NO") << 308 << 7;
}

void TestMessagg::showMessageFocusedButtonAnswersTheKeyboard() {
    QFETCH(int, code);
    QFETCH(int, answer);
    testsupport::RecordingPlatform platform;
    InstallMessageWindow();
    whenMessageShown([](MESSAGG* w) {
        // The window is made active so that the focus lies on its button.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(QApplication::focusWidget());
        // Space presses the focused button, which answers as if it were clicked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    QCOMPARE(int(ShowMessage(QStringLiteral("Cancello il movimento?"), code, QString())), answer);
}

void TestMessagg::escapeDoesNotCloseTheWindow() {
    // The window has no cancel key: Esc must not give a yes/no question the
    // answer 0, which a caller testing for "no" would take as a yes.
    testsupport::RecordingPlatform platform;
    InstallMessageWindow();
    bool stillShown = false;
    whenMessageShown([&](MESSAGG* w) {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The key goes to the focused button and on to the window.
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Lets the key take effect before the window's visibility is read.
        QCoreApplication::processEvents();
        stillShown = w->isVisible();
        // NO closes the window so that ShowMessage returns 7.
        if (stillShown) QTest::mouseClick(w->Command3, Qt::LeftButton);
    });
    const int got = ShowMessage(QStringLiteral("Esco senza salvare?"), 292, QString());
    QVERIFY(stillShown);
    QCOMPARE(got, 7);
}

void TestMessagg::closedWithoutAButtonAnswersZero() {
    testsupport::RecordingPlatform platform;
    InstallMessageWindow();
    // A previous answer must not show through.
    G.MessageResult = 6;
    // reject() closes the window without any button being pressed.
    whenMessageShown([](MESSAGG* w) { w->reject(); });
    QCOMPARE(int(ShowMessage(QStringLiteral("Confermi?"), 36, QString())), 0);
    QCOMPARE(int(G.MessageResult), 0);
    QCOMPARE(platform.beeps, 1);
}

void TestMessagg::oneBeepPerMessage() {
    testsupport::RecordingPlatform platform;
    InstallMessageWindow();
    // The beeps add up over the three messages, one for each.
    for (int i = 1; i <= 3; ++i) {
        whenMessageShown([](MESSAGG* w) { QTest::mouseClick(w->command1, Qt::LeftButton); });
        QCOMPARE(int(ShowMessage(QStringLiteral("Messaggio %1").arg(i), 64, QString())), 1);
        QCOMPARE(platform.beeps, i);
    }
}

TAVRO_QTEST_MAIN(TestMessagg)
#include "qtest_messagg.moc"
