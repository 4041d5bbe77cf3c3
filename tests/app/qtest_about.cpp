// The about window and the information pages: the help, the mail links,
// the update check, and the "Non mostrare più in futuro" file.

#include "app/ABOUT.h"
#include "app/INFO1.h"
#include "app/INFO2.h"
#include "app/INFO5.h"
#include "shared/State.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrlQuery>
#include <QChar>
#include <QCoreApplication>
#include <QEvent>
#include <QIODevice>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QUrl>
#include <memory>

using testsupport::TestData;

namespace {

// Platform whose update check reports an available version; updateCheck expects that version text
// in the window's message.
class UpdatePlatform : public testsupport::RecordingPlatform {
public:
    platform::UpdateAnswer checkForUpdate() override { return {true, QStringLiteral("Versione 7.1.0")}; }
};

// Decodes the subject fully, so escaped spaces and accented letters compare as plain text; a link
// without a subject gives an empty string.
QString subjectOf(const QString& link) {
    const QUrl url(link);
    return QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
}

// An unreadable or absent file gives "<missing>", not an empty string, so a missing file cannot
// pass as one written empty.
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

}  // namespace

class TestAbout : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestData> data_;

private slots:
    void init() {
        data_ = std::make_unique<TestData>(false);
        // Any message the test has not prepared an answer for fails the test and shows that
        // message's text.
        data_->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            QFAIL(qPrintable(QStringLiteral("unexpected message: ") + m.text));
        };
    }
    void cleanup() {
        // The modal hook is cleared before windows are unloaded, so a hook set by
        // okUnloadsTheWindow does not run during unloading or in the next test.
        windows::setModalShownHook(nullptr);
        windows::unloadAll();
        data_.reset();
    }

    void aboutNamesTheProgram() {
        // Checks the captions, the read-only text box, the four pictures and the modal
        // registration, then saves a screenshot of the shown window.
        ABOUT w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Tavro 7 Contabilità Semplificata Vendris e piccola impresa"));
        QCOMPARE(w.Label2->text(), QStringLiteral("  Versione: 7.0.9"));
        QCOMPARE(w.Label1->text(), QStringLiteral("  Filename: Tavro7-Vendris.exe"));
        QCOMPARE(w.Label6->text(), QStringLiteral("Avvia la"));
        QCOMPARE(w.Label7->text(), QStringLiteral("GUIDA IN LINEA"));
        QCOMPARE(w.Label3->text(), QStringLiteral("Richiedi Assistenza!"));
        QCOMPARE(w.Label5->text(), QStringLiteral("   Aggiorna      via Internet  il programma!"));
        QCOMPARE(w.Label4->text(), QStringLiteral("Invia Suggerimento!"));
        QCOMPARE(w.command1->text(), QStringLiteral("OK"));
        QVERIFY(!w.text1->toPlainText().isEmpty());
        QVERIFY(w.text1->isReadOnly());
        for (QLabel* image : {w.Image1, w.Image2, w.Image3, w.Image4}) QVERIFY(!image->pixmap().isNull());
        QCOMPARE(windows::registeredModality(QStringLiteral("ABOUT")), windows::Modality::Modal);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grab().save(testsupport::ShotFile(QStringLiteral("about.png")));
    }

    void helpOpensTheHtmlPageWithTheDesktopsViewer() {
        const QString file = app::HelpFilePath();
        QVERIFY(file.endsWith(QStringLiteral("/tavro95.html")));
        ABOUT w;
        w.show();
        // Missing: said so, the window stays.
        QFile::remove(file);
        // Queues the answer for the single message the missing file should raise.
        data_->responder.answer(1);
        QTest::mouseClick(w.Image1, Qt::LeftButton);
        QCOMPARE(data_->responder.messages().size(), size_t(1));
        QVERIFY(data_->responder.messages()[0].text.startsWith(QStringLiteral("Impossibile aprire la guida in linea: ")));
        QCOMPARE(data_->responder.messages()[0].buttons, 48);
        QVERIFY(data_->platform.opened.isEmpty());
        QVERIFY(w.isVisible());
        // There: the desktop opens it, whatever the system's name.
        {
            QFile help(file);
            QVERIFY(help.open(QIODevice::WriteOnly));
            help.write("<html><body>Guida</body></html>");
        }
        // The empty name, an old Windows name and a Linux distribution string each open the same
        // file once, so opened ends as three copies of the path.
        for (const char* name : {"", "Vista", "Debian GNU/Linux 12 (bookworm)"}) {
            G.WindowsVersionName = QLatin1String(name);
            QTest::mouseClick(w.Image1, Qt::LeftButton);
        }
        QFile::remove(file);
        QCOMPARE(data_->platform.opened, QStringList(3, file));
        // Still only the first message: none of the three successful opens adds one.
        QCOMPARE(data_->responder.messages().size(), size_t(1));
        QVERIFY(w.isVisible());
    }

    void mailLinks() {
        ABOUT w;
        w.show();
        // Image2 asks for support and Image4 sends a suggestion; each click adds one link to
        // opened, in click order.
        QTest::mouseClick(w.Image2, Qt::LeftButton);
        QTest::mouseClick(w.Image4, Qt::LeftButton);
        QCOMPARE(data_->platform.opened.size(), 2);
        const QString support = data_->platform.opened[0];
        const QString suggestion = data_->platform.opened[1];
        QVERIFY(support.startsWith(QStringLiteral("mailto:")));
        QVERIFY(support.contains(QStringLiteral("?subject=")));
        // The support link ends with an empty body, while the suggestion link carries no body at
        // all.
        QVERIFY(support.endsWith(QStringLiteral("&body=")));
        QCOMPARE(subjectOf(support),
                 QStringLiteral("Richiesta assistenza per Tavro 7 Contabilità semplificata vendris e piccola impresa"));
        QVERIFY(suggestion.startsWith(QStringLiteral("mailto:")));
        QVERIFY(!suggestion.contains(QStringLiteral("body")));
        QCOMPARE(subjectOf(suggestion),
                 QStringLiteral("Invio suggerimento per Tavro 7 Contabilità semplificata vendris e piccola impresa"));
        // Nothing in the link is left for a shell to read.
        QVERIFY(!support.contains(QLatin1Char(' ')) && !suggestion.contains(QLatin1Char(' ')));
        QVERIFY(w.isVisible());
        QVERIFY(data_->responder.messages().empty());
    }

    void updateCheck() {
        {
            ABOUT w;
            w.show();
            data_->responder.answer(1);
            QTest::mouseClick(w.Image3, Qt::LeftButton);
            QCOMPARE(data_->responder.texts(),
                     QStringList{QStringLiteral("Non ci sono aggiornamenti disponibili: il programma è aggiornato.")});
            QCOMPARE(data_->responder.messages()[0].buttons, 64);
            QVERIFY(w.isVisible());
        }
        // Cleared so the second compare sees only the message from the update that is found.
        data_->responder.clear();
        UpdatePlatform updates;
        ABOUT w;
        w.show();
        data_->responder.answer(1);
        QTest::mouseClick(w.Image3, Qt::LeftButton);
        // The heading and the version returned by UpdatePlatform are joined by a carriage return.
        QCOMPARE(data_->responder.texts(), QStringList{QStringLiteral("È disponibile un aggiornamento del programma.") +
                                                       QChar(13) + QStringLiteral("Versione 7.1.0")});
        QVERIFY(w.isVisible());
    }

    void okUnloadsTheWindow() {
        // The hook runs while the modal window is shown and clicks its OK from inside, so open
        // returns only after the window has been dismissed.
        windows::setModalShownHook([](const QString& name, QWidget* w) {
            QCOMPARE(name, QStringLiteral("ABOUT"));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
        });
        windows::open(QStringLiteral("ABOUT"));
        // Runs pending deferred deletions so the unloaded window is really gone before the
        // registry is asked for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windows::find(QStringLiteral("ABOUT")));
        QVERIFY(windows::visibleWindows().isEmpty());
    }

    void windowBackgroundOnlyWhenAsked() {
        QPixmap picture(8, 8);
        picture.fill(Qt::darkCyan);
        windows::setBackgroundPicture(picture);
        // Style 0 gives the window a plain background even though a picture is set; style 2 tiles
        // the picture as the window brush.
        G.param.rb.windowBackgroundStyle = 0;
        {
            ABOUT w;
            w.show();
            QVERIFY(w.palette().brush(QPalette::Window).texture().isNull());
        }
        G.param.rb.windowBackgroundStyle = 2;
        ABOUT w;
        w.show();
        QVERIFY(!w.palette().brush(QPalette::Window).texture().isNull());
        // The picture is reset so later tests do not inherit it.
        windows::setBackgroundPicture(QPixmap());
    }

    // ---- INFO5 ----

    void info5Page() {
        INFO5 w;
        QVERIFY(w.windowTitle().isEmpty());
        QCOMPARE(w.Image1->pixmap().size(), QSize(700, 400));
        QCOMPARE(w.Check1->text(), QStringLiteral("Non mostrare più in futuro"));
        QCOMPARE(w.command1->text(), QStringLiteral("OK"));
        QVERIFY(!w.Check1->isChecked());
        QCOMPARE(windows::registeredModality(QStringLiteral("INFO5")), windows::Modality::Modal);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grab().save(testsupport::ShotFile(QStringLiteral("info5.png")));
        // Clicking the picture opens the catalogue page and leaves the page shown.
        QTest::mouseClick(w.Image1, Qt::LeftButton);
        QCOMPARE(data_->platform.opened.size(), 1);
        QVERIFY(data_->platform.opened[0].endsWith(QStringLiteral("/catalogo/contabilita.asp")));
        QVERIFY(w.isVisible());
    }

    void info5TickStopsThePage() {
        const QString file = G.DataPath + QStringLiteral("sugg6.dat");
        {
            INFO5 w;
            w.show();
            // With the box unticked, OK accepts the dialog without creating sugg6.dat.
            QTest::mouseClick(w.command1, Qt::LeftButton);  // unticked: nothing written
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QVERIFY(!QFile::exists(file));
        }
        {
            INFO5 w;
            w.show();
            w.Check1->setChecked(true);
            QTest::mouseClick(w.command1, Qt::LeftButton);
            QCOMPARE(readFile(file), QStringLiteral("n\n"));
        }
        INFO5 w;
        w.show();
        // Unticking later does not rewrite the file, so the earlier choice stays.
        QTest::mouseClick(w.command1, Qt::LeftButton);  // unticked after a tick: the file keeps "n"
        QCOMPARE(readFile(file), QStringLiteral("n\n"));
    }

    void info5UnwritableFolderSaysSoAndCloses() {
        // Points the data path at a folder that does not exist, so writing sugg6.dat fails.
        G.DataPath = G.DataPath + QStringLiteral("cartella-inesistente/");
        INFO5 w;
        w.show();
        w.Check1->setChecked(true);
        data_->responder.answer(1);
        QTest::mouseClick(w.command1, Qt::LeftButton);
        QCOMPARE(data_->responder.messages().size(), size_t(1));
        QVERIFY(data_->responder.messages()[0].text.contains(QStringLiteral("sugg6.dat")));
        // After the one message naming the file, the page closes anyway.
        QVERIFY(!w.isVisible());
    }

    // ---- INFO1, INFO2 ----

    void otherInformationPagesCloseWithEsc() {
        INFO1 one;
        INFO2 two;
        QCOMPARE(one.pos(), QPoint(0, 0));
        QCOMPARE(two.pos(), QPoint(0, 0));
        // INFO2's height is set in twips and converted with twips() for the compare.
        QCOMPARE(two.height(), twips(10000));
        QVERIFY(!one.RichTextBox1->toPlainText().isEmpty());
        QVERIFY(!two.Image1->pixmap().isNull());
        for (QWidget* w : {static_cast<QWidget*>(&one), static_cast<QWidget*>(&two)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // Escape hides each page; both windows stay registered after closing.
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        }
        QVERIFY(windows::isRegistered(QStringLiteral("INFO1")));
        QVERIFY(windows::isRegistered(QStringLiteral("INFO2")));
    }
};

// Entry point that runs the TestAbout slots in order, calling init and cleanup around each test.
TAVRO_QTEST_MAIN(TestAbout)
#include "qtest_about.moc"
