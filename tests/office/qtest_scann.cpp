// The page image acquisition window: the pages of a document acquired from a
// recorded scanner and stored under their names, the checks of "&Registra"
// in order, the overwrite question, the pages advancing, the reset and the
// close for a handed-over document; the quarter turn and the zoom.

#include "office/SCANN.h"
#include "office/PageImages.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "shared/print/SpinButton.h"
#include "tests/office/OfficeWindowKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QToolButton>
#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

// Every test starts a fresh frame in init and stops it in cleanup, so the globals in G and the
// recorded platform in data are set again before each one. The folder field holds the image
// directory that init creates under the test's data directory and makes the image folder in the
// parameters.
class ScannTest : public QObject, public OfficeWindowKit {
    Q_OBJECT

    QString folder;

    // Lists the folder's plain and hidden files sorted by name, so a test can compare the exact
    // set and order of stored pages; an empty list means nothing was written.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Joins a bare file name to the folder; the folder is built in init without a trailing
    // separator, so the slash is added here.
    QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }
    // Opens SCANN from the menu and runs `drive` on it while it is shown,
    // once its list of sources is in (`listed` false: at once).
    void fromMenu(const std::function<void(SCANN*)>& drive, bool listed = true) {
        // ran proves the modal handler actually ran: without the check after the trigger, a window
        // that never opened would pass, because none of the handler's assertions would execute.
        bool ran = false;
        frame->onModal(QStringLiteral("SCANN"), [&](QWidget* w) {
            ran = true;
            // QTRY_VERIFY keeps the event loop running until the sources arrive, so a listing that
            // finishes later is waited for; tests that step the listing themselves pass listed as
            // false to skip this wait.
            if (listed) QTRY_VERIFY(qobject_cast<SCANN*>(w)->hasSources());
            drive(qobject_cast<SCANN*>(w));
            // Closing ends the modal run so that trigger can return; drive may already have hidden
            // the window, as a handed-over document does after its last page, hence the visibility
            // check.
            if (w->isVisible()) w->close();
        });
        QVERIFY(frame->trigger(QStringLiteral("v12a")));
        QVERIFY(ran);
    }
    static void press(QPushButton* b) { b->click(); }

private slots:
    // The order matters: the frame must start before data can be used, then the folder is made and
    // set as the image folder with format 1, which these tests expect to give .jpg names. No
    // document is handed over, and two sources are recorded. The last messages() call drains
    // whatever startup queued, so each test sees only its own messages.
    void init() {
        QVERIFY(startFrame());
        folder = data->dir() + QStringLiteral("Immagini");
        QDir().mkpath(folder);
        G.param.rb.imageFolder = folder;
        G.param.rb.imageFormat = 1;
        G.ImageFromDocument = 0;
        data->platform.scanners = {QStringLiteral("Scanner di prova"), QStringLiteral("Secondo scanner")};
        messages();
    }
    void cleanup() { stopFrame(); }

    void opensEmptyFromTheMenu() {
        fromMenu([&](SCANN* s) {
            QVERIFY(s);
            QCOMPARE(s->windowTitle(), QStringLiteral("Acquisizione immagine"));
            QCOMPARE(s->Combo1->count(), 2);
            QCOMPARE(s->Combo1->currentText(), QStringLiteral("Scanner di prova"));
            QCOMPARE(s->text1->text(), folder);
            QVERIFY(s->Option1->isChecked());
            QCOMPARE(s->text3->text(), QString());
            // Combo2 offers the counts "1" to "99", with "1" selected at first.
            QCOMPARE(s->Combo2->count(), 99);
            QCOMPARE(s->Combo2->currentText(), QStringLiteral("1"));
            QCOMPARE(s->Combo2->itemText(98), QStringLiteral("99"));
            QCOMPARE(s->text50->text(), QStringLiteral("1"));
            QVERIFY(s->text2->isHidden() && s->text50->isHidden());
            QCOMPARE(s->Label4->text(), QStringLiteral("Pagina 1"));
            QCOMPARE(s->Label8->text(), QStringLiteral("100"));
            QVERIFY(!s->Lead1->hasImage());
        });
        QVERIFY(messages().isEmpty());
    }

    // Each press of Command12 after one fault is put right reaches the next check, so the order of
    // the expected warnings is the order the window checks in: an acquired image, a path, a
    // document number for the chosen option, then a path that exists.
    void theChecksOfTheStoreInOrder() {
        fromMenu([&](SCANN* s) {
            press(s->Command12);
            QCOMPARE(messages(), QStringList{warning("Non esiste l'immagine da registrare")});
            press(s->Command13);
            QCOMPARE(data->platform.scannedFrom, QStringList{QStringLiteral("Scanner di prova")});
            QVERIFY(s->Lead1->hasImage());
            // After a successful acquisition the focus moves to Command12, so the page can be
            // stored next.
            QCOMPARE(s->focusWidget(), s->Command12);
            s->text1->clear();
            press(s->Command12);
            QCOMPARE(messages(), QStringList{warning("Non è stato indicato il percorso")});
            s->text1->setText(folder);
            s->Option2->setChecked(true);
            press(s->Command12);
            QCOMPARE(messages(), QStringList{warning("Non è stato inserito il numero della fattura")});
            s->Option1->setChecked(true);
            // A number of "0" is refused just like an empty one.
            s->text3->setText(QStringLiteral("0"));
            press(s->Command12);
            QCOMPARE(messages(), QStringList{warning("Non è stato inserito il numero del protocollo")});
            s->text3->setText(QStringLiteral("12"));
            s->text1->setText(folder + QStringLiteral("/manca"));
            press(s->Command12);
            QCOMPARE(messages(), QStringList{warning("Il percorso non esiste")});
            // Every refusal kept the page and wrote nothing.
            QVERIFY(s->Lead1->hasImage());
            QVERIFY(files().isEmpty());
            QCOMPARE(s->Label4->text(), QStringLiteral("Pagina 1"));
        });
    }

    void threePagesThenOneStoredAndTheWindowReady() {
        fromMenu([&](SCANN* s) {
            s->Option2->setChecked(true);
            s->text3->setText(QStringLiteral("45"));
            // Index 2 selects "3", so the document has three pages; after each page but the last,
            // Label4 and text50 advance, the number is kept and the focus returns to Command13.
            s->Combo2->setCurrentIndex(2);
            for (int page = 1; page <= 3; ++page) {
                press(s->Command13);
                QCOMPARE(s->focusWidget(), s->Command12);
                press(s->Command12);
                QVERIFY(!s->Lead1->hasImage());
                if (page < 3) {
                    QCOMPARE(s->Label4->text(), QStringLiteral("Pagina %1").arg(page + 1));
                    QCOMPARE(s->text50->text(), QString::number(page + 1));
                    QCOMPARE(s->focusWidget(), s->Command13);
                    QCOMPARE(s->text3->text(), QStringLiteral("45"));
                }
            }
            // The last page readies the window for the next document.
            QCOMPARE(s->Label4->text(), QStringLiteral("Pagina 1"));
            QCOMPARE(s->text3->text(), QString());
            QCOMPARE(s->Combo2->currentText(), QStringLiteral("1"));
            QCOMPARE(s->focusWidget(), s->text3);
            // Each name holds V for Option2, the number padded to six digits and the page number
            // from 1 to 3.
            QCOMPARE(files(), (QStringList{"2024AB-V-000045-1.jpg", "2024AB-V-000045-2.jpg", "2024AB-V-000045-3.jpg"}));

            // With Combo2 back at "1", a single page is stored with suffix -0 and side A for
            // Option1, and the window stays open at page 1.
            s->Option1->setChecked(true);
            s->text3->setText(QStringLiteral("123"));
            press(s->Command13);
            press(s->Command12);
            QVERIFY(QFileInfo::exists(file(QStringLiteral("2024AB-A-000123-0.jpg"))));
            QCOMPARE(s->Label4->text(), QStringLiteral("Pagina 1"));
            QVERIFY(s->isVisible());
        });
        QVERIFY(messages().isEmpty());
        // The stored file is checked by its content: JPEG data of the recorded scanner's 60 by 40
        // page.
        QImageReader page(file(QStringLiteral("2024AB-V-000045-2.jpg")));
        QCOMPARE(page.format(), QByteArray("jpeg"));
        QCOMPARE(page.read().size(), QSize(60, 40));
    }

    // Storing onto an existing name asks first. On No the file, the acquired page and the form all
    // stay as they were, so the user can try again. On Yes the file is overwritten and the window
    // resets.
    void anExistingPageIsReplacedOnlyAfterYes() {
        fromMenu([&](SCANN* s) {
            s->text3->setText(QStringLiteral("7"));
            press(s->Command13);
            press(s->Command12);
            const QString name = file(QStringLiteral("2024AB-A-000007-0.jpg"));
            QVERIFY(QFileInfo::exists(name));
            // The recorded scanner now gives a 20 by 10 page, so the old content and the new can
            // be told apart by size alone.
            QImage other(20, 10, QImage::Format_RGB32);
            other.fill(Qt::green);
            data->platform.scanPageImage = other;
            s->text3->setText(QStringLiteral("7"));
            press(s->Command13);
            data->responder.answer(AnswerNo);
            press(s->Command12);
            QCOMPARE(messages(), QStringList{QStringLiteral("Il file già esiste. Registrare lo stesso?|292|")});
            QCOMPARE(QImageReader(name).read().size(), QSize(60, 40));
            QVERIFY(s->Lead1->hasImage());
            QCOMPARE(s->Label4->text(), QStringLiteral("Pagina 1"));
            QCOMPARE(s->text3->text(), QStringLiteral("7"));
            data->responder.answer(AnswerYes);
            press(s->Command12);
            QCOMPARE(messages(), QStringList{QStringLiteral("Il file già esiste. Registrare lo stesso?|292|")});
            QCOMPARE(QImageReader(name).read().size(), QSize(20, 10));
            QVERIFY(!s->Lead1->hasImage());
            QCOMPARE(s->text3->text(), QString());
        });
        // Only one file exists: the Yes answer replaced the file and wrote nothing beside it.
        QCOMPARE(files(), QStringList{"2024AB-A-000007-0.jpg"});
    }

    void theScannerMissingOrFailing() {
        // With no sources recorded, Combo1 is empty and Command13 warns without asking any source,
        // so scannedFrom stays empty.
        data->platform.scanners.clear();
        fromMenu([&](SCANN* s) {
            QCOMPARE(s->Combo1->count(), 0);
            press(s->Command13);
            QCOMPARE(messages(), QStringList{warning("Non è stato trovato un device Twain")});
            QVERIFY(data->platform.scannedFrom.isEmpty());
        });
        data->platform.scanners = {QStringLiteral("Scanner di prova"), QStringLiteral("Secondo scanner")};
        fromMenu([&](SCANN* s) {
            // The second source is chosen, so scannedFrom can show that the selection is used and
            // not the first entry.
            s->Combo1->setCurrentIndex(1);
            // The source reports a failure: the focus still goes to "&Registra".
            data->platform.scanAnswer = 9;
            // The focus is first put on text3, so a later focus on Command12 can only come from
            // the press.
            s->text3->setFocus();
            press(s->Command13);
            QCOMPARE(messages(), QStringList{warning("Si è verificato un errore nell'acquisizione dell'immagine")});
            QCOMPARE(s->focusWidget(), s->Command12);
            QVERIFY(!s->Lead1->hasImage());
            // The source cannot be used at all: the focus stays.
            data->platform.scanAnswer = -1;
            s->text3->setFocus();
            press(s->Command13);
            QCOMPARE(messages(), QStringList{warning("Si è verificato un errore nell'acquisizione dell'immagine")});
            QCOMPARE(s->focusWidget(), s->text3);
            // Both failed attempts still asked the selected source, so it is listed twice.
            QCOMPARE(data->platform.scannedFrom,
                     (QStringList{QStringLiteral("Secondo scanner"), QStringLiteral("Secondo scanner")}));
        });
    }

    void theWindowShowsBeforeItsSourcesAreListed() {
        // The listing is held back until the window is on screen.
        QSemaphore shown, listed;
        // The hook releases shown when the listing starts and then blocks on listed, so the test
        // sees the window on screen with no sources and chooses when the list may finish; the 5000
        // ms tryAcquire keeps a listing that never starts from hanging the run.
        data->platform.beforeScanListing = [&] {
            shown.release();
            listed.acquire();
        };
        fromMenu(
            [&](SCANN* s) {
                QVERIFY(s->isVisible());
                QVERIFY(shown.tryAcquire(1, 5000));
                QVERIFY(!s->hasSources());
                QCOMPARE(s->Combo1->count(), 0);
                // Pressed before the sources are in: the list is waited for
                // and the first source acquires.
                listed.release();
                // The press comes right after the release, before any event has delivered the
                // list, so Command13 itself has to wait for the list.
                press(s->Command13);
                QVERIFY(s->hasSources());
                QCOMPARE(s->Combo1->count(), 2);
                QCOMPARE(s->Combo1->currentText(), QStringLiteral("Scanner di prova"));
                QCOMPARE(data->platform.scannedFrom, QStringList{QStringLiteral("Scanner di prova")});
                QVERIFY(s->Lead1->hasImage());
                QCOMPARE(s->focusWidget(), s->Command12);
                QVERIFY(messages().isEmpty());
            },
            false);
        // Left alone, the list fills by itself, the first source chosen.
        fromMenu(
            [&](SCANN* s) {
                QVERIFY(shown.tryAcquire(1, 5000));
                // The spy is made before the release, so the sourcesListed emission cannot be
                // missed.
                QSignalSpy filled(s, &SCANN::sourcesListed);
                listed.release();
                // QTRY_COMPARE runs the event loop, which lets the listing's signal be delivered.
                QTRY_COMPARE(filled.count(), 1);
                QCOMPARE(s->Combo1->count(), 2);
                QCOMPARE(s->Combo1->currentText(), QStringLiteral("Scanner di prova"));
            },
            false);
        // With no scanner the message comes once the empty list is in.
        data->platform.scanners.clear();
        fromMenu(
            [&](SCANN* s) {
                QVERIFY(shown.tryAcquire(1, 5000));
                listed.release();
                press(s->Command13);
                QCOMPARE(messages(), QStringList{warning("Non è stato trovato un device Twain")});
                QCOMPARE(data->platform.scannedFrom.size(), 1);  // the first window's page only
            },
            false);
        // Clearing the hook means no later listing in this test blocks on a semaphore that nobody
        // releases.
        data->platform.beforeScanListing = nullptr;
    }

    void theTurnAndTheZoom() {
        fromMenu([&](SCANN* s) {
            press(s->Command9);  // nothing to turn: nothing happens
            press(s->Command13);
            press(s->Command9);
            // The quarter turn swaps the recorded 60 by 40 page to 40 by 60.
            QCOMPARE(s->Lead1->image().size(), QSize(40, 60));
            QStringList shown;
            // Each step of CSSpin1 moves the zoom by 10 from 100, as Label8 shows.
            s->CSSpin1->upButton()->click();
            shown << s->Label8->text();
            s->CSSpin1->upButton()->click();
            shown << s->Label8->text();
            s->CSSpin1->downButton()->click();
            shown << s->Label8->text();
            QCOMPARE(shown, (QStringList{"110", "120", "110"}));
            // Twenty steps down from 110 would go far below zero; the check below pins where the
            // display stops.
            for (int i = 0; i < 20; ++i) s->CSSpin1->downButton()->click();
            QCOMPARE(s->Label8->text(), QStringLiteral("10"));  // the display takes no zoom of 0
            s->text3->setText(QStringLiteral("3"));
            press(s->Command12);
        });
        // What is stored is the turned page.
        QCOMPARE(QImageReader(file(QStringLiteral("2024AB-A-000003-0.jpg"))).read().size(), QSize(40, 60));
        // ZoomText gives an empty text for a zoom of 0.
        QCOMPARE(office::ZoomText(0), QString());
    }

    void aFormatOutsideTheParametersWritesNothing() {
        // Format 0 is not one of the formats the tests store: the window warns, keeps the page and
        // writes no file.
        G.param.rb.imageFormat = 0;
        fromMenu([&](SCANN* s) {
            s->text3->setText(QStringLiteral("3"));
            press(s->Command13);
            press(s->Command12);
            QCOMPARE(messages(), QStringList{warning("Il formato delle immagini non è stato scelto nei parametri")});
            QVERIFY(s->Lead1->hasImage());
        });
        QVERIFY(files().isEmpty());
    }

    // Formats 2 and 3 are expected to give .bmp and .tif names; each case sets the format before
    // opening a fresh window from the menu.
    void eachFormatItsFile() {
        struct Case {
            double format;
            const char* name;
        };
        for (const Case& c : {Case{2, "2024AB-V-000009-0.bmp"}, Case{3, "2024AB-V-000009-0.tif"}}) {
            // A format this machine cannot write is skipped with a note instead of failing the
            // test.
            if (!office::CanWritePageFormat(c.format)) {
                qInfo("%s skipped: no TIFF writer on this machine (qt6-image-formats-plugins)", c.name);
                continue;
            }
            G.param.rb.imageFormat = c.format;
            fromMenu([&](SCANN* s) {
                s->Option2->setChecked(true);
                s->text3->setText(QStringLiteral("9"));
                press(s->Command13);
                press(s->Command12);
            });
            QVERIFY2(QFileInfo::exists(file(QLatin1String(c.name))), c.name);
        }
        QVERIFY(messages().isEmpty());
    }

    void aCancelledFolderChoiceEmptiesTheFolder() {
        fromMenu([&](SCANN* s) {
            // The chooser opened by command11 is recorded as the SCANN2 modal and closes at once,
            // which counts as a cancel; text1 is emptied, so storing then fails on the path check.
            press(s->command11);  // the chooser closes at once: cancelled
            QCOMPARE(s->text1->text(), QString());
            press(s->Command13);
            s->text3->setText(QStringLiteral("5"));
            press(s->Command12);
            QCOMPARE(messages(), QStringList{warning("Non è stato indicato il percorso")});
        });
        // modalShown confirms that the chooser was really shown and not bypassed.
        QVERIFY(frame->modalShown().contains(QStringLiteral("SCANN2")));
    }

    void aHandedOverDocumentClosesAfterItsLastPage() {
        // The handed-over values fill the form: Option1 is checked, the number 11 is entered, and
        // G.ImageFromDocument is 1 while the window is open; Combo2 index 1 asks for two pages,
        // and the window hides itself once the second page is stored.
        G.param.rb.documentImageMode = 1;
        G.ImageDocumentSide = 1;
        G.ImageDocumentNumber = 11;
        bool ran = false;
        frame->onModal(QStringLiteral("SCANN"), [&](QWidget* w) {
            ran = true;
            auto* s = qobject_cast<SCANN*>(w);
            QVERIFY(s->Option1->isChecked());
            QCOMPARE(s->text3->text(), QStringLiteral("11"));
            QCOMPARE(G.ImageFromDocument, qint16(1));
            s->Combo2->setCurrentIndex(1);
            press(s->Command13);
            press(s->Command12);
            QVERIFY(s->isVisible());
            QCOMPARE(s->Label4->text(), QStringLiteral("Pagina 2"));
            press(s->Command13);
            press(s->Command12);
            QVERIFY(!s->isVisible());
        });
        // AskDocumentImage opens SCANN modally from the handed-over values; once it returns, the
        // hand-over flag is back to 0.
        AskDocumentImage();
        QVERIFY(ran);
        QCOMPARE(G.ImageFromDocument, qint16(0));
        QCOMPARE(files(), (QStringList{"2024AB-A-000011-1.jpg", "2024AB-A-000011-2.jpg"}));
        QVERIFY(messages().isEmpty());

        // A sale closed before its last page: the next opening from the menu
        // does not fill that document in again.
        G.param.rb.documentImageMode = 2;
        G.ImageDocumentSide = 2;
        G.ImageDocumentNumber = 46;
        frame->onModal(QStringLiteral("SCANN"), [&](QWidget* w) {
            auto* s = qobject_cast<SCANN*>(w);
            QVERIFY(s->Option2->isChecked());
            QCOMPARE(s->text3->text(), QStringLiteral("46"));
            // command1 closes the window before any page is stored.
            s->command1->click();
        });
        AskDocumentImage();
        QCOMPARE(G.ImageFromDocument, qint16(0));
        // The next opening from the menu starts empty with Option1, which shows the flag was
        // cleared even on the early close.
        fromMenu([&](SCANN* s) {
            QVERIFY(s->Option1->isChecked());
            QCOMPARE(s->text3->text(), QString());
        });
    }
};

TAVRO_QTEST_MAIN(ScannTest)
#include "qtest_scann.moc"
