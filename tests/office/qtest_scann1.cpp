// The page image viewer: the pages of a document found by their names and
// shown page by page, its messages, the hand-over of a document, the turn
// and the zoom, "Ap&ri" and a print of the page as its file holds it.

#include "office/SCANN1.h"
#include "office/PageImages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/print/SpinButton.h"
#include "tests/office/OfficeWindowKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

// Each test gets the same fresh frame, image folder and format 1 as the acquisition tests, with no
// document handed over; pages are written straight to the folder as files, so the viewer's lookup
// by name can be tested without any acquisition.
class Scann1Test : public QObject, public OfficeWindowKit {
    Q_OBJECT

    QString folder;

    // Page `page` of a document: a picture `width` wide and 20 high, so that
    // each page is told by its width.
    void page(const QString& side, int number, int page, int width, const char* ext = ".jpg") {
        QImage img(width, 20, QImage::Format_RGB32);
        img.fill(Qt::gray);
        // The name is a literal 0 followed by the number padded to five digits, so side V, number
        // 45, page 2 ends in -V-000045-2.jpg, the same pattern the acquisition window stores.
        const QString name = folder + QStringLiteral("/2024AB-%1-0%2-%3%4")
                                          .arg(side)
                                          .arg(number, 5, 10, QLatin1Char('0'))
                                          .arg(page)
                                          .arg(QLatin1String(ext));
        // The encoder follows the extension, so .bmp pages hold real BMP data; every other
        // extension is saved as JPEG.
        QVERIFY(img.save(name, ext == QByteArray(".bmp") ? "BMP" : "JPEG"));
    }
    SCANN1* openViewer() {
        // qFatal is used because QVERIFY returns without a value, which cannot compile in a
        // function that returns a pointer; a failure here ends the whole run.
        if (!frame->trigger(QStringLiteral("v12b"))) qFatal("menu key v12b");
        // The viewer is not modal: it is found in the registry after the trigger and stays open
        // for the test to drive.
        auto* v = qobject_cast<SCANN1*>(frame->window(QStringLiteral("SCANN1")));
        if (!v) qFatal("SCANN1 did not open");
        return v;
    }
    void name(SCANN1* v, bool sale, int number) {
        (sale ? v->Option2 : v->Option1)->setChecked(true);
        v->text3->setText(QString::number(number));
    }

private slots:
    void init() {
        QVERIFY(startFrame());
        folder = data->dir() + QStringLiteral("Immagini");
        QDir().mkpath(folder);
        G.param.rb.imageFolder = folder;
        G.param.rb.imageFormat = 1;
        G.ImageFromDocument = 0;
        messages();
    }
    void cleanup() { stopFrame(); }

    void opensEmptyAndChecksTheDocument() {
        SCANN1* v = openViewer();
        QCOMPARE(v->windowTitle(), QStringLiteral("Immagine"));
        QCOMPARE(v->text1->text(), folder);
        QVERIFY(v->Option1->isChecked());
        QCOMPARE(v->Label1->text(), QStringLiteral("1/1"));
        QCOMPARE(v->Label8->text(), QStringLiteral("100"));
        QVERIFY(!v->Lead1->hasImage());
        QVERIFY(v->Image1->isHidden() && v->text2->isHidden());
        // The menu brings an open viewer to the front unchanged.
        v->text3->setText(QStringLiteral("77"));
        // The second trigger returns the same viewer, and the text typed in it is kept.
        QCOMPARE(openViewer(), v);
        QCOMPARE(v->text3->text(), QStringLiteral("77"));

        v->text3->clear();
        v->text1->clear();
        // Each press fails a different check, in order: no path, no number for Option2, no number
        // for Option1, then a name with no file behind it.
        v->Command2->click();
        v->text1->setText(folder);
        v->Option2->setChecked(true);
        v->Command2->click();
        v->Option1->setChecked(true);
        v->Command2->click();
        name(v, true, 44);
        v->Command2->click();
        QCOMPARE(messages(), (QStringList{warning("Non è stato indicato il percorso"),
                                          warning("Non è stato inserito il numero della fattura"),
                                          warning("Non è stato inserito il numero del protocollo"),
                                          warning("Il file non risulta registrato. Verificare il percorso.")}));
        QVERIFY(!v->Lead1->hasImage());
    }

    void thePagesOfADocument() {
        struct Case {
            QList<int> present;  // 0: the "-0" file
            int count;
            int firstWidth;
        };
        // Pages are counted up to the first one that is missing: pages 1, 2 and 4 give a count of
        // 2. A -0 file means one page even when -1 is also present, and the first width of 100
        // shows it is the -0 page that is displayed; widths of 100 + 10 × page tell the pages
        // apart.
        const Case cases[] = {
            {{0}, 1, 100},
            {{1, 2, 3}, 3, 110},
            {{1, 2, 4}, 2, 110},
            {{0, 1}, 1, 100},
        };
        SCANN1* v = openViewer();
        int number = 1;
        for (const Case& c : cases) {
            for (int p : c.present) page(QStringLiteral("V"), number, p, 100 + 10 * p);
            name(v, true, number);
            v->Command2->click();
            QCOMPARE(v->Label1->text(), QStringLiteral("1/%1").arg(c.count));
            QCOMPARE(v->Spin2->maximum(), c.count);
            QCOMPARE(v->Lead1->image().width(), c.firstWidth);
            // The selector goes no further than the count.
            for (int i = 0; i < 3; ++i) v->Spin2->upButton()->click();
            QCOMPARE(v->Spin2->value(), c.count);
            QCOMPARE(v->Label1->text(), QStringLiteral("%1/%1").arg(c.count));
            if (c.count > 1) QCOMPARE(v->Lead1->image().width(), 100 + 10 * c.count);
            ++number;
        }
        // One step of three pages shows the second.
        name(v, true, 2);
        v->Command2->click();
        v->Spin2->upButton()->click();
        QCOMPARE(v->Label1->text(), QStringLiteral("2/3"));
        QCOMPARE(v->Lead1->image().width(), 120);
        QVERIFY(messages().isEmpty());

        // No file: the display empties, the selector stays as it was.
        name(v, false, 2);
        v->Command2->click();
        QCOMPARE(messages(), QStringList{warning("Il file non risulta registrato. Verificare il percorso.")});
        QVERIFY(!v->Lead1->hasImage());
        QCOMPARE(v->Label1->text(), QStringLiteral("2/3"));
        QCOMPARE(v->Spin2->maximum(), 3);
        // The selector reads the number as it stands now.
        v->Spin2->downButton()->click();
        QCOMPARE(messages(), QStringList{warning("Impossibile leggere il file")});
        QCOMPARE(v->Label1->text(), QStringLiteral("1/3"));
        // Page 3 of A 2 is written, so value 3, still within the old maximum of 3, shows its
        // 170-wide picture.
        page(QStringLiteral("A"), 2, 3, 170);
        v->Spin2->setValue(3);
        QCOMPARE(v->Lead1->image().width(), 170);
        QVERIFY(messages().isEmpty());
    }

    void ninetyNinePages() {
        // All 99 pages are counted; the first is 11 wide.
        for (int p = 1; p <= 99; ++p) page(QStringLiteral("A"), 5, p, 10 + p);
        SCANN1* v = openViewer();
        name(v, false, 5);
        v->Command2->click();
        QCOMPARE(v->Label1->text(), QStringLiteral("1/99"));
        QCOMPARE(v->Lead1->image().width(), 11);
    }

    void aFileThatCannotBeRead() {
        // A -0 file that holds no image gives the read warning and still counts as one page.
        QFile bad(folder + QStringLiteral("/2024AB-A-000006-0.jpg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("non è un'immagine");
        bad.close();
        SCANN1* v = openViewer();
        name(v, false, 6);
        v->Command2->click();
        QCOMPARE(messages(), QStringList{warning("Impossibile leggere il file")});
        QCOMPARE(v->Label1->text(), QStringLiteral("1/1"));
    }

    void theHandedOverInvoiceShowsAtOnce() {
        page(QStringLiteral("V"), 45, 1, 130);
        page(QStringLiteral("V"), 45, 2, 140);
        // With side 2 handed over, the viewer checks Option2, loads the document as soon as it
        // opens and clears the flag.
        G.ImageFromDocument = 1;
        G.ImageDocumentSide = 2;
        G.ImageDocumentNumber = 45;
        SCANN1* v = openViewer();
        QVERIFY(v->Option2->isChecked());
        QCOMPARE(v->text3->text(), QStringLiteral("45"));
        QCOMPARE(v->Label1->text(), QStringLiteral("1/2"));
        QCOMPARE(v->Lead1->image().width(), 130);
        QCOMPARE(G.ImageFromDocument, qint16(0));
        QVERIFY(messages().isEmpty());
    }

    void turnZoomAndThePrintOfTheFilesPage() {
        SCANN1* v = openViewer();
        v->Command4->click();  // nothing shown: nothing printed
        QCOMPARE(data->platform.prints.size(), size_t(0));
        page(QStringLiteral("A"), 8, 0, 60);
        name(v, false, 8);
        v->Command2->click();
        // The turn changes only the display: printCopy keeps the 60 by 20 shape the file holds,
        // and one press of Command4 records one print of one page.
        v->Command9->click();
        QCOMPARE(v->Lead1->image().size(), QSize(20, 60));
        QCOMPARE(v->printCopy().size(), QSize(60, 20));
        v->Command4->click();
        QCOMPARE(data->platform.prints.size(), size_t(1));
        QCOMPARE(data->platform.prints[0].pages, 1);
        v->CSSpin1->upButton()->click();
        v->CSSpin1->upButton()->click();
        v->CSSpin1->downButton()->click();
        QCOMPARE(v->Label8->text(), QStringLiteral("110"));
        // After up, up and down the zoom is 110, and Lead1 uses the same value that Label8 shows.
        QCOMPARE(v->Lead1->zoom(), 110.0);
        QVERIFY(messages().isEmpty());
    }

    void openAnyFile() {
        // Format 3 sets the dialog's filter to .tif first, then all files, and the dialog starts
        // in the image folder; the chosen BMP still shows, with the counter at 1/1.
        G.param.rb.imageFormat = 3;
        SCANN1* v = openViewer();
        const QString any = data->dir() + QStringLiteral("scelta.bmp");
        QImage img(33, 22, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(any, "BMP"));
        data->platform.fileAnswers.push_back(any);
        v->Command3->click();
        QCOMPARE(data->platform.openDialogFilters, QStringList{QStringLiteral("*.tif (*.tif);;*.* (*)")});
        QCOMPARE(data->platform.openDialogFolders, QStringList{folder});
        QCOMPARE(v->Lead1->image().size(), QSize(33, 22));
        QCOMPARE(v->Label1->text(), QStringLiteral("1/1"));
        // Cancelled, or a file that cannot be read: nothing said.
        v->Command3->click();
        data->platform.fileAnswers.push_back(data->dir() + QStringLiteral("manca.bmp"));
        v->Command3->click();
        QCOMPARE(v->Lead1->image().size(), QSize(33, 22));
        QVERIFY(messages().isEmpty());
        // Pages are looked up with the format's extension.
        page(QStringLiteral("V"), 4, 0, 50, ".bmp");
        // Format 2 makes the lookup use .bmp, so the BMP page written above is found.
        G.param.rb.imageFormat = 2;
        name(v, true, 4);
        v->Command2->click();
        QCOMPARE(v->Lead1->image().width(), 50);
    }
};

TAVRO_QTEST_MAIN(Scann1Test)
#include "qtest_scann1.moc"
