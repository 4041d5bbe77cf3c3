// The print preview window driven as the operator drives it: a report
// previewed, zoomed, paged, saved as PDF and printed; the direct print that
// never shows it; the printer dialog, the view-only state, the resize rule and
// the life cycle of the one instance.

#include "shared/ANTEP.h"
#include "shared/State.h"
#include "shared/print/ReportPrinter.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The text of a PDF file read on the character grid of the 10-point print
// font (6 points to the column), one line per entry, pages apart by "\f".
QString pdfText(const QString& path) {
    // pdftotext with -layout and a fixed 6-point column pitch keeps each printed line's spacing,
    // so whole body lines such as "   7  Movimento di prova 7" can be matched verbatim; "-" sends
    // the text to standard output.
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"), path, QStringLiteral("-")});
    // Waits at most 30 seconds; if the tool is missing or stalls, the output is empty and every
    // later contains() check fails instead of the test hanging.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The number is right-aligned in four columns, so 7 gives "   7  Movimento di prova 7"; the same
// string is used to check both the window's document and the PDF text.
QString bodyLine(int n) { return QStringLiteral("%1  Movimento di prova %2").arg(n, 4).arg(n); }

// With preview true, the call blocks in the modal preview until it closes, so any action on the
// window must be queued beforehand with whenPreviewShown; with false the report goes straight to
// the printer.
void printReport(bool preview, int body) {
    print::ReportPrinter r(preview);
    // The heading callback receives the page number and supplies two lines for every page, which
    // is why the first body line sits at index 2 of a page's lines.
    r.setHeading([](int page) {
        return QStringList{QStringLiteral("ELENCO MOVIMENTI                 Pag. %1").arg(page), QString(40, QLatin1Char('-'))};
    });
    r.begin();
    for (int i = 1; i <= body; ++i) r.line(bodyLine(i));
    // The footer lines are passed to finish(); "Totale righe N" is what the tests later look for
    // in the PDF.
    r.finish({QString(40, QLatin1Char('-')), QStringLiteral("Totale righe %1").arg(body)});
}

using testsupport::Child;

QString label(ANTEP* w, const char* name) { return Child<QLabel>(w, name)->text(); }

// Clicks the up or down sub-button of the named SpinButton with the mouse, so the widget's own
// handlers run as they would for the operator.
void clickArrow(ANTEP* w, const char* spin, bool up) {
    auto* s = Child<print::SpinButton>(w, spin);
    QTest::mouseClick(up ? s->upButton() : s->downButton(), Qt::LeftButton);
}

void click(ANTEP* w, const char* button) { QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton); }

// Runs `action` on the preview once it shows modally; a watchdog closes it if
// the action never comes, so a fault fails the test instead of hanging it.
// `done` tells whether the action ran.
std::shared_ptr<bool> whenPreviewShown(std::function<void(ANTEP*)> action) {
    // The flag is shared so the queued lambdas and the caller all see the same value after this
    // function has returned.
    auto done = std::make_shared<bool>(false);
    // The poll timer lives on the heap and runs inside the modal loop that printReport starts; it
    // deletes itself once it has found the window.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action, done] {
        // Only a visible ANTEP counts; while any other modal widget is active, or none is, polling
        // continues.
        auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        // Stopping before the action keeps a nested event loop inside the action, such as a
        // dialog, from firing the handler a second time.
        poll->stop();
        poll->deleteLater();
        *done = true;
        action(w);
        // An action that leaves the window open closes it here.
        if (PreviewWindowLoaded() && &PreviewWindow() == w && w->isVisible()) w->unload();
    });
    poll->start();
    // After 10 seconds without the action, the watchdog unloads the modal preview so printReport
    // returns, then fails the test.
    QTimer::singleShot(10000, [done] {
        if (*done) return;
        if (auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) w->unload();
        QFAIL("the preview was not handled");
    });
    return done;
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;
    // Returning false lets every event, Show included, carry on to the widget.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shows;
        return false;
    }
};

}  // namespace

class TestANTEP : public QObject {
    Q_OBJECT

private:
    // Recreated in init() for every test and dropped in cleanup(), so recorded prints, file
    // answers and messages never carry over from one test to the next.
    std::unique_ptr<testsupport::TestData> data;
    testsupport::RecordingPlatform& machine() { return data->platform; }
    testsupport::ScriptedResponder& responder() { return data->responder; }

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(false);
        // Any message box not scripted through responder().answer() fails the test, quoting its
        // text.
        responder().onUnexpected = [](const testsupport::RecordedMessage& m) {
            QFAIL(qPrintable(QStringLiteral("unexpected message: ") + m.text));
        };
        // Global print settings read by the report and the window: 10 lines per page and a zoom of
        // "80", which the first test expects to see on the zoom label.
        G.LeftMarginText = QStringLiteral("15mm");
        G.TopMarginText = QStringLiteral("20mm");
        G.PrinterFontName = QStringLiteral("Courier New");
        G.PrinterFontSize = 10;
        G.PrintLinesPerPage = 10;
        G.param.rb.previewZoom = QStringLiteral("80");
        G.param.rb.windowBackgroundStyle = 1;
    }
    void cleanup() {
        // Unloads any instance left by a test and flushes deferred deletes, so the next test
        // starts with no window.
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data.reset();
    }

    void previewedReportIsPagedZoomedSavedAndPrinted() {
        QTemporaryDir dir;
        // The file-dialog answer has no extension; the window adds ".pdf", which is the name
        // checked after the save.
        const QString pdf = dir.filePath(QStringLiteral("movimenti"));  // the default extension is added
        machine().fileAnswers.push_back(pdf);
        QPointer<ANTEP> shown;
        auto done = whenPreviewShown([&](ANTEP* w) {
            shown = w;
            QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa"));
            // Label5 shows current/total pages, Label3 the zoom and Label1 the page; pageLines()
            // counts from 0, so pageLines(1) is the second page, headed "Pag. 2", while
            // previewPage() counts from 1.
            QCOMPARE(label(w, "Label5"), QStringLiteral("1/3"));
            QCOMPARE(label(w, "Label3"), QStringLiteral("80"));
            QCOMPARE(label(w, "Label1"), QStringLiteral("1"));
            QCOMPARE(w->vsPrinter->previewPage(), 1);
            QCOMPARE(w->vsPrinter->zoom(), 80);
            QCOMPARE(w->document().pageLines(1).first(), QStringLiteral("ELENCO MOVIMENTI                 Pag. 2"));
            w->grab().save(testsupport::ShotFile(QStringLiteral("antep-80.png")));  // to look at

            // Spin2 steps the zoom by 5: two ups take 80 to 90, then one down gives 85.
            clickArrow(w, "Spin2", true);
            clickArrow(w, "Spin2", true);
            QCOMPARE(label(w, "Label3"), QStringLiteral("90"));
            QCOMPARE(w->vsPrinter->zoom(), 90);
            clickArrow(w, "Spin2", false);
            QCOMPARE(label(w, "Label3"), QStringLiteral("85"));

            // Spin moves one page at a time and Spin3 jumps to the last page (up) or the first
            // page (down); both stay within 1..3.
            clickArrow(w, "Spin", true);
            QCOMPARE(w->vsPrinter->previewPage(), 2);
            QCOMPARE(label(w, "Label1"), QStringLiteral("2"));
            clickArrow(w, "Spin3", true);
            QCOMPARE(w->vsPrinter->previewPage(), 3);
            QCOMPARE(w->Spin->value(), 3);
            QCOMPARE(label(w, "Label1"), QStringLiteral("3"));
            w->grab().save(testsupport::ShotFile(QStringLiteral("antep-p3.png")));
            clickArrow(w, "Spin", true);  // there is no page 4
            QCOMPARE(w->vsPrinter->previewPage(), 3);
            QCOMPARE(label(w, "Label1"), QStringLiteral("3"));
            clickArrow(w, "Spin3", false);
            QCOMPARE(w->vsPrinter->previewPage(), 1);
            QCOMPARE(w->Spin->value(), 1);
            QCOMPARE(label(w, "Label1"), QStringLiteral("1"));
            clickArrow(w, "Spin", false);  // nor a page 0
            QCOMPARE(w->vsPrinter->previewPage(), 1);

            // Commad5 writes the PDF and leaves the window open without printing; command1 prints
            // and closes it.
            click(w, "Commad5");
            QVERIFY(w->isVisible());
            QVERIFY(machine().prints.empty());
            QVERIFY(QFileInfo::exists(pdf + QStringLiteral(".pdf")));
            click(w, "command1");
            QVERIFY(!w->isVisible());
        });
        printReport(true, 25);
        QVERIFY(*done);
        QVERIFY(!PreviewWindowLoaded());
        // Flushing the deferred delete is what lets the QPointer turn null once the window has
        // been unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());  // unloaded

        const QString text = pdfText(pdf + QStringLiteral(".pdf"));
        for (int i = 1; i <= 25; ++i) QVERIFY2(text.contains(bodyLine(i)), qPrintable(bodyLine(i)));
        for (int p = 1; p <= 3; ++p) QVERIFY(text.contains(QStringLiteral("ELENCO MOVIMENTI                 Pag. %1").arg(p)));
        QVERIFY(text.contains(QStringLiteral("Totale righe 25")));
        // pdftotext ends each page with a form feed, so three of them means three pages.
        QCOMPARE(text.count(QLatin1Char('\f')), 3);
        QCOMPARE(int(machine().prints.size()), 1);
        QCOMPARE(machine().prints[0].pages, 3);
        // No test here sets a printer name on the recording platform before this print, so this is
        // the name it reports by default.
        QCOMPARE(machine().prints[0].printer, QStringLiteral("Stampante di prova"));
        QVERIFY(responder().messages().empty());
    }

    void directPrintNeverShowsTheWindowAndTheNextReportReusesIt() {
        // A direct print loads the window to build and print the document but never shows it.
        printReport(false, 25);
        QVERIFY(PreviewWindowLoaded());
        QPointer<ANTEP> first = &PreviewWindow();
        // The counter is installed only after the first print, so it counts any show during the
        // second print.
        ShowCounter shows;
        first->installEventFilter(&shows);
        QVERIFY(!first->isVisible());
        QCOMPARE(int(machine().prints.size()), 1);
        QCOMPARE(machine().prints[0].pages, 3);

        printReport(false, 4);
        // Processing events first lets a posted show reach the filter before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(&PreviewWindow(), first.data());
        QCOMPARE(shows.shows, 0);
        QCOMPARE(int(machine().prints.size()), 2);
        QCOMPARE(machine().prints[1].pages, 1);
        // The reused window now holds the 4-line report: on page 0, index 2 is the first body line
        // after the two heading lines.
        QCOMPARE(first->document().pageLines(0).at(2), bodyLine(1));
        QCOMPARE(label(first, "Label5"), QStringLiteral("1/1"));

        // A preview after direct prints runs in the same window, and closing
        // it unloads it: the next reference loads a new one.
        auto done = whenPreviewShown([&](ANTEP* w) {
            QCOMPARE(w, first.data());
            QCOMPARE(label(w, "Label5"), QStringLiteral("1/1"));
            // Command3 ("&Annulla") closes the preview without printing, which unloads the
            // instance.
            click(w, "Command3");
        });
        printReport(true, 3);
        QVERIFY(*done);
        QCOMPARE(int(machine().prints.size()), 2);  // "&Annulla" prints nothing
        QVERIFY(!PreviewWindowLoaded());
        ANTEP& fresh = PreviewWindow();
        // The instance loaded after the unload starts with an empty document that is not in
        // preview mode.
        QVERIFY(fresh.document().pageCount() == 0);
        QVERIFY(!fresh.document().preview());
    }

    void pdfCancelledOrUnwritableKeepsTheWindowOpen() {
        QTemporaryDir dir;
        // An empty answer stands for a cancelled dialog and raises no message; the second answer
        // points into a missing subdirectory, so the write fails and the error message is answered
        // with the scripted 1.
        machine().fileAnswers.push_back(QString());  // cancelled
        machine().fileAnswers.push_back(dir.filePath(QStringLiteral("manca/x.pdf")));
        responder().answer(1);
        auto done = whenPreviewShown([&](ANTEP* w) {
            click(w, "Commad5");
            QVERIFY(w->isVisible());
            QVERIFY(responder().messages().empty());
            click(w, "Commad5");
            QVERIFY(w->isVisible());
            QCOMPARE(int(responder().messages().size()), 1);
            QCOMPARE(responder().messages()[0].text,
                     QStringLiteral("Non è stato possibile creare il file PDF:\n") +
                         QDir::toNativeSeparators(dir.filePath(QStringLiteral("manca/x.pdf"))));
            QCOMPARE(responder().messages()[0].buttons, 48);
            // Closing with the close box also unloads the window, as the check after printReport
            // shows.
            w->close();  // the close box
        });
        printReport(true, 3);
        QVERIFY(*done);
        QVERIFY(!PreviewWindowLoaded());
        // Neither attempt left any file or folder in the temporary directory.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(machine().prints.empty());
    }

    void printerDialogCancelledStaysConfirmedPrintsAndCloses() {
        auto done = whenPreviewShown([&](ANTEP* w) {
            // The setting is changed inside the action: the first Command2 sees a cancelled dialog
            // and keeps the window open, while the second is accepted with printer "Ufficio",
            // which prints the report and closes the window.
            machine().printerDialogAccepts = false;
            click(w, "Command2");
            QVERIFY(w->isVisible());
            QVERIFY(machine().prints.empty());
            machine().printerDialogAccepts = true;
            machine().printerInfo.name = QStringLiteral("Ufficio");
            click(w, "Command2");
            QVERIFY(!w->isVisible());
        });
        printReport(true, 12);
        QVERIFY(*done);
        QCOMPARE(int(machine().prints.size()), 1);
        QCOMPARE(machine().prints[0].printer, QStringLiteral("Ufficio"));
        QCOMPARE(machine().prints[0].pages, 2);
        QVERIFY(!PreviewWindowLoaded());
    }

    void printWithNoPrinterSaysWhereThePdfIs() {
        // With no printer installed, command1 saves a PDF under the test data's Temp folder and
        // reports its path on the second line of a message.
        machine().printerInfo = {false, QString()};
        responder().answer(1);
        auto done = whenPreviewShown([&](ANTEP* w) { click(w, "command1"); });
        printReport(true, 3);
        QVERIFY(*done);
        QCOMPARE(int(responder().messages().size()), 1);
        const QString text = responder().messages()[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Nessuna stampante installata: il documento è stato salvato nel file:\n")),
                 qPrintable(text));
        // section(..., 1) takes everything after the first newline, which is the native path to
        // the file.
        const QString path = QDir::fromNativeSeparators(text.section(QLatin1Char('\n'), 1));
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(data->dir() + QStringLiteral("Temp")).absolutePath());
        QVERIFY(pdfText(path).contains(bodyLine(3)));
        QVERIFY(machine().prints.empty());
    }

    void zoomOutsideWhatThePreviewDrawsKeepsTheLastZoom_data() {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("afterOne");
        QTest::addColumn<QString>("afterTwo");
        // The zoom is loaded from the parameter and then stepped by 5 within 10..400: 395 up gives
        // 400 and then stays there, and 15 down gives 10 and then stays there; a non-numeric,
        // empty or out-of-range value such as 1000 loads as 100.
        QTest::newRow("top") << "395" << true << "395" << "400" << "400";
        QTest::newRow("bottom") << "15" << false << "15" << "10" << "10";
        QTest::newRow("not a number") << "abc" << true << "100" << "105" << "110";
        QTest::newRow("empty") << "" << false << "100" << "95" << "90";
        QTest::newRow("beyond") << "1000" << false << "100" << "95" << "90";
    }
    void zoomOutsideWhatThePreviewDrawsKeepsTheLastZoom() {
        QFETCH(QString, parameter);
        QFETCH(bool, up);
        QFETCH(QString, loaded);
        QFETCH(QString, afterOne);
        QFETCH(QString, afterTwo);
        G.param.rb.previewZoom = parameter;
        // The window reads the zoom parameter when it loads, and cleanup() unloads it after each
        // row, so every row gets a fresh instance with its own parameter.
        ANTEP& w = PreviewWindow();
        QCOMPARE(label(&w, "Label3"), loaded);
        clickArrow(&w, "Spin2", up);
        QCOMPARE(label(&w, "Label3"), afterOne);
        clickArrow(&w, "Spin2", up);
        QCOMPARE(label(&w, "Label3"), afterTwo);
        // The label and the preview widget's zoom must agree after both steps.
        QCOMPARE(QString::number(w.vsPrinter->zoom()), afterTwo);
    }

    void firstLastOnOnePageShowsPageOne() {
        auto done = whenPreviewShown([&](ANTEP* w) {
            // With a single page, jumping to the last page or stepping forward both stay on page
            // 1.
            clickArrow(w, "Spin3", true);
            QCOMPARE(w->vsPrinter->previewPage(), 1);
            QCOMPARE(w->Spin->value(), 1);
            QCOMPARE(label(w, "Label1"), QStringLiteral("1"));
            QCOMPARE(label(w, "Label5"), QStringLiteral("1/1"));
            clickArrow(w, "Spin", true);
            QCOMPARE(w->vsPrinter->previewPage(), 1);
            QCOMPARE(label(w, "Label1"), QStringLiteral("1"));
            click(w, "Command3");
        });
        printReport(true, 2);
        QVERIFY(*done);
    }

    void viewOnlyLeavesOnlyCancel() {
        ANTEP& w = PreviewWindow();
        // View-only mode disables the print, printer and PDF buttons but keeps their captions;
        // only Command3 stays usable.
        w.setViewOnly(true);
        QVERIFY(!w.command1->isEnabled());
        QVERIFY(!w.Command2->isEnabled());
        QVERIFY(!w.Commad5->isEnabled());
        QVERIFY(w.Command3->isEnabled());
        QCOMPARE(w.command1->text(), QStringLiteral("&Stampa"));
        QCOMPARE(w.Command2->text(), QStringLiteral("S&tampante"));
        QCOMPARE(w.Commad5->text(), QStringLiteral("&Crea PDF"));
        QCOMPARE(w.Command3->text(), QStringLiteral("&Annulla"));
        QCOMPARE(w.Label2->text(), QStringLiteral("Zoom"));
        QCOMPARE(w.Label4->text(), QStringLiteral("Pagina"));
    }

    void previewAreaFollowsTheWindowAndNeverCollapses() {
        ANTEP& w = PreviewWindow();
        w.show();
        // The preview area sits at (120, 16) and takes the window size less 136 in width and 32 in
        // height, so a 1000x600 window gives 864x568.
        QCOMPARE(w.vsPrinter->geometry().topLeft(), QPoint(120, 16));
        w.resize(1000, 600);
        QCOMPARE(w.vsPrinter->size(), QSize(1000 - 120 - 16, 600 - 32));
        // The minimum size is cleared so the window can be made smaller than the preview area can
        // follow.
        w.setMinimumSize(0, 0);
        // A height of 20 would leave 20 - 32 = -12, so the previous height of 568 is kept while
        // the width still follows at 864; later, a width of 100 would leave 100 - 136 = -36, so
        // the previous width of 764 stays.
        w.resize(1000, 20);  // too low: the height stays, the width follows
        QCOMPARE(w.vsPrinter->size(), QSize(1000 - 120 - 16, 600 - 32));
        w.resize(900, 500);
        QCOMPARE(w.vsPrinter->size(), QSize(900 - 120 - 16, 500 - 32));
        w.resize(100, 500);  // too narrow: the width stays
        QCOMPARE(w.vsPrinter->size(), QSize(900 - 120 - 16, 500 - 32));
    }

    void backgroundFollowsTheParameter_data() {
        QTest::addColumn<double>("style");
        QTest::addColumn<QColor>("colour");
        // Each background style value gives its own window palette colour; the style is stored as
        // a double.
        QTest::newRow("1") << 1.0 << QColor(215, 240, 247);
        QTest::newRow("2") << 2.0 << QColor(189, 211, 255);
        QTest::newRow("3") << 3.0 << QColor(224, 224, 224);
    }
    void backgroundFollowsTheParameter() {
        QFETCH(double, style);
        QFETCH(QColor, colour);
        // Set before PreviewWindow() loads the window, which applies the style at load time; each
        // row gets a new instance after cleanup().
        G.param.rb.windowBackgroundStyle = style;
        QCOMPARE(PreviewWindow().palette().color(QPalette::Window), colour);
    }
};

// The moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
TAVRO_QTEST_MAIN(TestANTEP)
#include "qtest_antep.moc"
