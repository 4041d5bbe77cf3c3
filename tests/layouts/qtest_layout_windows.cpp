// The layout windows driven from their menu keys: the assignment of layouts
// to document types, the character-grid editor, the calibration grid; and a
// stored document printed through its layout, looked at in the preview and
// written to a PDF.

#include "layouts/DocumentPrintWindow.h"
#include "layouts/FieldCodes.h"
#include "shared/Messages.h"
#include "layouts/REGMOD.h"
#include "layouts/SCELTAMO.h"
#include "layouts/TRACMOD.h"
#include "layouts/Type1Store.h"
#include "shared/ANTEP.h"
#include "shared/print/SpinButton.h"
#include "tests/layouts/LayoutsKit.h"
#include "tests/support/Adapter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace layoutskit;

// QtTest case for the layout windows: init builds fresh TestData before each slot, and cleanup
// closes every window and the preview, then fails the slot if the responder met any message it had
// no answer queued for.
class LayoutWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Texts of messages shown with no queued answer; cleanup joins them with '|' into the failure
    // text.
    QStringList unexpected;

    // Looks a control up by window and object name through the adapter; qFatal stops the whole run
    // at once rather than let a missing control become a null dereference in a later line.
    template <class T> T* control(testsupport::FrameAdapter& f, const char* window, const QString& name) {
        T* c = f.control<T>(QLatin1String(window), name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    // Whether the window is gone, once what it left for later is done.
    static bool gone(testsupport::FrameAdapter& f, const char* name) {
        // Windows closed with deleteLater are destroyed only when DeferredDelete events run, so
        // those are flushed first; a window still present but hidden also counts as gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QWidget* w = f.window(QLatin1String(name));
        return !w || !w->isVisible();
    }
    // The field loses the focus, as when the operator moves on.
    static void leave(QWidget* field) {
        // The window acts on a focus change, so a FocusOut with TabFocusReason is sent straight to
        // the widget, running its leave handling without moving the real focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
    // Runs `action` on the preview once it shows modally, then closes it; a
    // watchdog closes it if it never comes, so a fault fails instead of hanging.
    static std::shared_ptr<bool> whenPreviewShown(std::function<void(ANTEP*)> action) {
        // The flag is shared so both timers and the caller still see it after this function
        // returns; the caller checks it to know the action ran.
        auto done = std::make_shared<bool>(false);
        // The preview runs its own modal loop, so the call that shows it does not return until it
        // closes; a 5 ms timer firing inside that loop is what reaches it.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, action, done] {
            auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            // Stopped and deleted before the action, so the action runs once even if it spins the
            // event loop itself.
            poll->stop();
            poll->deleteLater();
            *done = true;
            action(w);
            // The action may already have closed the preview, so it is unloaded only if it is
            // still the preview window and visible.
            if (PreviewWindowLoaded() && &PreviewWindow() == w && w->isVisible()) w->unload();
        });
        poll->start();
        // After ten seconds, if the poll never acted, whatever ANTEP is the active modal widget is
        // unloaded so the blocked call returns and the test fails on its checks.
        QTimer::singleShot(10000, [done] {
            if (*done) return;
            if (auto* w = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) w->unload();
        });
        return done;
    }
    // Read from storage on each call, so the comparisons see what the window wrote rather than
    // what it shows.
    static LayoutAssignment storedAssignment() { return layouts::ReadLayoutAssignment(); }

public:
    // Holds a factory for each of SCELTAMO, REGMOD and TRACMOD, each making the window under the
    // given parent.
    LayoutWindowsTest()
        : keep_{[](QWidget* p) -> QWidget* { return new SCELTAMO(p); }, [](QWidget* p) -> QWidget* { return new REGMOD(p); },
                [](QWidget* p) -> QWidget* { return new TRACMOD(p); }} {}

private:
    QWidget* (*keep_[3])(QWidget*);

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        // Printer font and margins live in globals, so they are set again before every slot and no
        // slot inherits another's values.
        G.PrinterFontName = QStringLiteral("Courier New");
        G.PrinterFontSize = 10;
        G.LeftMarginText = QStringLiteral("10mm");
        G.TopMarginText = QStringLiteral("10mm");
    }
    void cleanup() {
        // Windows are unloaded before the message check, so a slot that failed midway still leaves
        // nothing open for the next one.
        windows::unloadAll();
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    void assignmentBoxesAndStoredRecord() {
        // Two grid layouts and one positioned "Fattura" make the three entries every assignment
        // box must list.
        store("modulo", QStringLiteral("Bolla"), gridLayout(5));
        store("modulo", QStringLiteral("Fattura"), gridLayout(5));
        layouts::Type2Layout positioned;
        positioned.name = QStringLiteral("Fattura");
        positioned.header.centralRowCount = 5;
        QVERIFY(layouts::WriteType2Layout(positioned));
        // "tipo 1 - Cancellato" names no stored layout and "vecchio" has none of the listed forms,
        // so neither appears in any box.
        LayoutAssignment before;
        before.layoutFa = QStringLiteral("tipo 2 - Fattura");
        before.layoutOf = QStringLiteral("tipo 1 - Cancellato");
        before.layoutBp = QStringLiteral("vecchio");
        store("ssmod", QStringLiteral("1"), before);

        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        QVERIFY(frame.trigger(QStringLiteral("sva3")));
        QWidget* w = frame.window(QStringLiteral("SCELTAMO"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Scelta moduli di stampa"));
        // Each of the eleven boxes lists the same three entries, the grid layouts before the
        // positioned one.
        const QStringList all{"tipo 1 - Bolla", "tipo 1 - Fattura", "tipo 2 - Fattura"};
        for (int i = 1; i <= 11; ++i) {
            auto* box = control<QComboBox>(frame, "SCELTAMO", QStringLiteral("Combo1(%1)").arg(i));
            QStringList items;
            for (int k = 0; k < box->count(); ++k) items << box->itemText(k);
            QCOMPARE(items, all);
        }
        // Box 5 shows the stored fa choice, while box 11 has nothing selected.
        QCOMPARE(control<QComboBox>(frame, "SCELTAMO", QStringLiteral("Combo1(5)"))->currentText(),
                 QStringLiteral("tipo 2 - Fattura"));
        QCOMPARE(control<QComboBox>(frame, "SCELTAMO", QStringLiteral("Combo1(11)"))->currentIndex(), -1);
        QCOMPARE(control<QLabel>(frame, "SCELTAMO", QStringLiteral("Label1(10)"))->text(),
                 QStringLiteral("Scarico interno:"));

        // "&Annulla" stores nothing.
        control<QComboBox>(frame, "SCELTAMO", QStringLiteral("Combo1(2)"))->setCurrentIndex(0);
        // Command2 closes without saving: box 2 was moved, yet the stored bv and bp choices are as
        // they were.
        control<QPushButton>(frame, "SCELTAMO", QStringLiteral("Command2"))->click();
        QCOMPARE(storedAssignment().layoutBv, QString());
        QCOMPARE(storedAssignment().layoutBp, QStringLiteral("vecchio"));

        // The window is reopened so the two boxes are set afresh before command1 saves.
        QVERIFY(frame.trigger(QStringLiteral("sva3")));
        control<QComboBox>(frame, "SCELTAMO", QStringLiteral("Combo1(2)"))->setCurrentIndex(0);
        control<QComboBox>(frame, "SCELTAMO", QStringLiteral("Combo1(10)"))->setCurrentIndex(2);
        control<QPushButton>(frame, "SCELTAMO", QStringLiteral("command1"))->click();
        QVERIFY(gone(frame, "SCELTAMO"));
        const LayoutAssignment a = storedAssignment();
        QCOMPARE(a.layoutBv, QStringLiteral("tipo 1 - Bolla"));
        QCOMPARE(a.layoutFp, QStringLiteral("tipo 2 - Fattura"));
        QCOMPARE(a.layoutFa, QStringLiteral("tipo 2 - Fattura"));
        // Choices that matched no entry are saved empty, as is one that was never set.
        QCOMPARE(a.layoutOf, QString());  // the deleted layout's choice is gone
        QCOMPARE(a.layoutBp, QString());
        QCOMPARE(a.layoutBb, QString());
    }

    void gridEditorCountsCodesLinesAndOverwrite() {
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        QVERIFY(frame.trigger(QStringLiteral("sva1")));
        // "sva1" opens the grid editor for type 1 layouts.
        auto* w = qobject_cast<REGMOD*>(frame.window(QStringLiteral("REGMOD")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione modulo (Tipo 1)"));
        auto* list1 = control<QListWidget>(frame, "REGMOD", QStringLiteral("List1"));
        auto* list2 = control<QListWidget>(frame, "REGMOD", QStringLiteral("List2"));
        // List1 holds 138 codes and List2 shows each with its placeholder at column 46; List2
        // stays hidden until CSCmdBtn1 swaps the two lists.
        QCOMPARE(list1->count(), 138);
        QCOMPARE(list2->item(0)->text().mid(46, 5), QStringLiteral("[001]"));
        QVERIFY(list1->item(0)->text() < list1->item(1)->text());
        QVERIFY(!list2->isVisibleTo(w));
        control<QToolButton>(frame, "REGMOD", QStringLiteral("CSCmdBtn1"))->click();
        QVERIFY(list2->isVisibleTo(w) && !list1->isVisibleTo(w));

        // A double click before any line box lost the focus changes nothing.
        auto* testa = control<QLineEdit>(frame, "REGMOD", QStringLiteral("RTESTA"));
        auto* centro = control<QLineEdit>(frame, "REGMOD", QStringLiteral("RCENTRO"));
        // No line box has lost the focus yet, so there is no target and the header box stays
        // empty.
        w->PlaceFieldCode(list2->item(0)->text());
        QCOMPARE(testa->text(), QString());

        // Counts; saving with one of them zero beeps and writes nothing.
        auto* name = control<QComboBox>(frame, "REGMOD", QStringLiteral("Combo1"));
        name->setEditText(QStringLiteral("  Fattura  "));
        auto* text2 = control<QLineEdit>(frame, "REGMOD", QStringLiteral("text2"));
        auto* text3 = control<QLineEdit>(frame, "REGMOD", QStringLiteral("text3"));
        auto* text4 = control<QLineEdit>(frame, "REGMOD", QStringLiteral("text4"));
        auto* text5 = control<QLineEdit>(frame, "REGMOD", QStringLiteral("text5"));
        // Columns 20, centre rows 10 and text5 1, but header rows (text3) left empty, so the save
        // below beeps once and stores nothing.
        text2->setText(QStringLiteral("20"));
        text4->setText(QStringLiteral("10"));
        text5->setText(QStringLiteral("1"));
        const int beeps = data->platform.beeps;
        control<QPushButton>(frame, "REGMOD", QStringLiteral("command1"))->click();
        QCOMPARE(data->platform.beeps, beeps + 1);
        QVERIFY(!layouts::Type1LayoutExists(QStringLiteral("Fattura")));
        text3->setText(QStringLiteral("2"));

        // Placing codes: the placeholder and its blanks, cut at the last column.
        leave(text2);  // leaving the column count sets the lines' length
        leave(testa);  // leaving the header box makes it the target of the codes
        // Code 1 is 40 wide, so placing it gives "[001]" and 35 blanks; with 20 columns the line
        // is cut to "[001]" and 15 blanks.
        w->PlaceFieldCode(list2->item(0)->text());  // [001], 40 wide
        QCOMPARE(testa->text(), QStringLiteral("[001]") + QString(15, QLatin1Char(' ')));
        testa->clear();
        testa->setText(QStringLiteral("AB"));
        // Code 6 brings no blanks, so it is appended to "AB", giving seven characters.
        w->PlaceFieldCode(layouts::GridListItem(*layouts::FindFieldCode(6)));  // "(05)": the placeholder alone
        QCOMPARE(testa->text(), QStringLiteral("AB[006]"));
        // Lowering the columns leaves the box's text whole; shown again it is cut.
        testa->setText(QStringLiteral("123456789012345678"));
        text2->setText(QStringLiteral("10"));
        leave(text2);
        QCOMPARE(testa->text(), QStringLiteral("123456789012345678"));
        text3->setText(QStringLiteral("2"));
        leave(text3);
        auto* spin1 = control<print::SpinButton>(frame, "REGMOD", QStringLiteral("Spin1"));
        spin1->setValue(2);
        QCOMPARE(control<QLabel>(frame, "REGMOD", QStringLiteral("Label1"))->text(), QStringLiteral("2"));
        QCOMPARE(testa->text(), QStringLiteral(" "));
        spin1->setValue(1);
        QCOMPARE(testa->text(), QStringLiteral("1234567890"));
        // Columns go back to 20 before saving, as the stored record confirms.
        text2->setText(QStringLiteral("20"));
        leave(text2);
        testa->clear();  // an erased header line is stored as " "
        QVERIFY(centro->text().isEmpty());  // an empty centre line is stored as "  "

        control<QPushButton>(frame, "REGMOD", QStringLiteral("command1"))->click();
        Type1Layout stored;
        // The read returns 0 for a stored layout; the name was saved trimmed, so "  Fattura  " is
        // found as "Fattura".
        QCOMPARE(layouts::ReadType1Layout(QStringLiteral("Fattura"), stored), qint16(0));
        QCOMPARE(stored.columns, qint16(20));
        QCOMPARE(stored.headerRows, qint16(2));
        QCOMPARE(stored.centreRows, qint16(10));
        QCOMPARE(stored.headerLines[1], QStringLiteral(" "));
        QCOMPARE(stored.headerLines[50], QStringLiteral(" "));
        QCOMPARE(stored.centreLine, QStringLiteral("  "));
        // After saving, the window is emptied and the new name appended as the last item of the
        // box.
        QCOMPARE(name->currentText(), QString());  // the window is emptied
        QCOMPARE(name->itemText(name->count() - 1), QStringLiteral("Fattura"));

        // Loading by name, then saving over it asks first; "No" changes nothing.
        name->setEditText(QStringLiteral("Fattura"));
        // Leaving the name box with a stored name loads that layout, so the column count reads 20
        // again.
        leave(name->lineEdit());
        QCOMPARE(text2->text(), QStringLiteral("20"));
        centro->setText(QStringLiteral("nuova"));
        // The answer is queued before the click; with No the stored centre line keeps its "  ".
        data->responder.answer(AnswerNo);
        control<QPushButton>(frame, "REGMOD", QStringLiteral("command1"))->click();
        QCOMPARE(data->responder.texts().last(), QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"));
        QCOMPARE(data->responder.messages().back().buttons, 292);
        QCOMPARE(data->responder.messages().back().title, QStringLiteral("Tavro"));
        QCOMPARE(layouts::ReadType1Layout(QStringLiteral("Fattura"), stored), qint16(0));
        QCOMPARE(stored.centreLine, QStringLiteral("  "));
        data->responder.answer(AnswerYes);
        // With Yes the same save overwrites the record.
        control<QPushButton>(frame, "REGMOD", QStringLiteral("command1"))->click();
        QCOMPARE(layouts::ReadType1Layout(QStringLiteral("Fattura"), stored), qint16(0));
        QCOMPARE(stored.centreLine, QStringLiteral("nuova"));

        // Deleting after confirmation.
        name->setEditText(QStringLiteral("Fattura"));
        data->responder.answer(AnswerYes);
        // Command4 asks for confirmation, then removes the layout and its name, which was the only
        // item left in the box.
        control<QPushButton>(frame, "REGMOD", QStringLiteral("Command4"))->click();
        QCOMPARE(data->responder.texts().last(), QStringLiteral("Conferma cancellazione del modulo selezionato"));
        QVERIFY(!layouts::Type1LayoutExists(QStringLiteral("Fattura")));
        QCOMPARE(name->count(), 0);
    }

    void calibrationGridLines() {
        // One row over 20 columns gives three numbered lines; the first three columns carry the
        // line number and a blank, the second line gives each column's units digit (column 4 shows
        // '4', column 20 shows '0'), and the first puts the tens digit at columns 10 and 20.
        const QStringList one = layouts::CalibrationGridLines(1, 20);
        QCOMPARE(one, (QStringList{QStringLiteral("01       1         2"), QStringLiteral("02 45678901234567890"),
                                   QStringLiteral("03       0         0")}));
        // Two rows give five lines, and with 99 rows the last line's number grows to three digits,
        // "101".
        QCOMPARE(layouts::CalibrationGridLines(2, 20).size(), 5);
        QCOMPARE(layouts::CalibrationGridLines(99, 20).last().left(3), QStringLiteral("101"));
        const QStringList wide = layouts::CalibrationGridLines(1, 999);
        // A width of 999 is cut to 150 characters on the first two lines and 140 on the third;
        // zero rows give no lines.
        QCOMPARE(wide[0].size(), 150);
        QCOMPARE(wide[1].size(), 150);
        QCOMPARE(wide[2].size(), 140);
        QVERIFY(layouts::CalibrationGridLines(0, 20).isEmpty());
    }

    void calibrationGridGoesToThePrinter() {
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        QVERIFY(frame.trigger(QStringLiteral("sva4")));
        QVERIFY(frame.window(QStringLiteral("TRACMOD")));
        auto* rows = control<QLineEdit>(frame, "TRACMOD", QStringLiteral("text1"));
        auto* columns = control<QLineEdit>(frame, "TRACMOD", QStringLiteral("text2"));
        auto* ok = control<QPushButton>(frame, "TRACMOD", QStringLiteral("command1"));
        // keyClicks types into the columns box as an operator would; with the rows box still empty
        // command1 prints nothing and keeps the window.
        QTest::keyClicks(columns, QStringLiteral("20"));
        ok->click();  // no rows: nothing, the window stays
        QVERIFY(data->platform.prints.empty());
        QVERIFY(frame.window(QStringLiteral("TRACMOD")));
        QTest::keyClicks(rows, QStringLiteral("2"));
        ok->click();
        // With 2 rows one print job goes out, whose first page is the calibration grid for 2 rows
        // and 20 columns, and the window closes.
        QCOMPARE(int(data->platform.prints.size()), 1);
        QCOMPARE(PreviewWindow().document().pageLines(0), layouts::CalibrationGridLines(2, 20));
        QVERIFY(gone(frame, "TRACMOD"));
    }

    void viewOnlyPreviewLeavesOnlyAnnulla() {
        store("modulo", QStringLiteral("Fattura"), gridLayout(5));
        assign(QStringLiteral("fa"), QStringLiteral("tipo 1 - Fattura"));
        storeCompany(QStringLiteral("Rossi s.r.l."));
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        bool shown = false;
        QStringList enabled;
        QStringList lines;
        // The action runs inside the modal preview, recording which of the four buttons are
        // enabled and the first page's lines before the preview is closed.
        const auto done = whenPreviewShown([&](ANTEP* w) {
            shown = true;
            for (const char* b : {"command1", "Command2", "Commad5", "Command3"})
                if (w->findChild<QPushButton*>(QLatin1String(b))->isEnabled()) enabled << QLatin1String(b);
            lines = w->document().pageLines(0);
        });
        G.PrintDocumentType = QStringLiteral("fa");
        G.CurrentDocumentKey = QStringLiteral("00000009");  // not stored: the caller holds it
        // View-only mode: the preview must leave only Command3 enabled, and nothing may reach the
        // printer.
        G.DocumentViewOnly = 1;
        G.DocumentPreviewMode = 0;
        G.LayoutChoiceBypass = 0;
        G.xx.rb = documentWithRows(2);
        // Blocks in the preview's modal loop until the timer set up by whenPreviewShown closes it.
        layouts::stampamodulo();
        QVERIFY(shown);
        QCOMPARE(enabled, QStringList{QStringLiteral("Command3")});
        // The grid layout's header line with number and page, then row A1 on the third line, after
        // the rule.
        QCOMPARE(lines.value(0), QStringLiteral("DOC 12    PAG  1   "));
        QCOMPARE(lines.value(2).left(6), QStringLiteral("A1    "));
        QVERIFY(data->platform.prints.empty());
    }

    void positionedDocumentToPdf() {
        // 30 rows in a central block of 20 give two pages; the checks after printing expect the
        // pagePart 1 head on every page and the pagePart 2 tail only on the last.
        store("xx", QStringLiteral("00000001"), documentWithRows(30));
        layouts::Type2Layout l;
        l.name = QStringLiteral("Fattura A4");
        l.header.centralRowCount = 20;
        l.header.centralLeft = 1;
        l.header.centralTop = 6;
        l.header.centralBorders = QStringLiteral("Tutti");
        Type2LayoutField head;
        head.elementKind = 1;
        head.pagePart = 1;
        head.left = 1;
        head.top = 1;
        head.width = 10;
        head.contentKind = 1;
        head.fieldCode = QStringLiteral("[001]");
        head.backColour = 0xFFFFFF;
        Type2LayoutField tail = head;
        tail.pagePart = 2;
        tail.top = 25;
        tail.contentKind = 2;
        tail.fixedText = QStringLiteral("Fine documento");
        l.elements = {head, tail};
        Type2LayoutRow code, description;
        code.columnWidth = 3;
        code.contentKind = 1;
        code.fieldCode = QStringLiteral("[045]");
        code.backColour = 0xFFFFFF;
        description = code;
        description.columnWidth = 8;
        description.fieldCode = QStringLiteral("[048]");
        l.columns = {code, description};
        QVERIFY(layouts::WriteType2Layout(l));
        assign(QStringLiteral("fa"), QStringLiteral("tipo 2 - Fattura A4"));

        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        storeCompany(QStringLiteral("Rossi s.r.l."));
        QStringList pdfPages;
        const auto done = whenPreviewShown([&](ANTEP* w) {
            const print::PrintDocument& doc = w->document();
            QCOMPARE(doc.pageCount(), 2);
            // The temporary folder and its PDF are removed when the action returns, after
            // pdftotext's output has been read.
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("fattura.pdf"));
            QVERIFY(doc.writePdf(pdf));
            QProcess p;
            // Needs pdftotext on the PATH; -layout keeps text positions and "-" writes to standard
            // output, where pages are split on form feeds.
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            pdfPages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        });
        layouts::DocumentPrintRequest r;
        r.documentType = QStringLiteral("fa");
        r.documentKey = QStringLiteral("00000001");
        r.preview = true;
        // PrintDocumentCopy returns only after the preview closes; done confirms the action ran
        // rather than the watchdog.
        QCOMPARE(layouts::PrintDocumentCopy(r), layouts::PrintOutcome::Composed);
        QVERIFY(*done);
        const QStringList& pages = pdfPages;
        // Splitting on form feeds can leave a trailing piece, so at least two pieces are required.
        QVERIFY(pages.size() >= 2);
        QVERIFY(pages[0].contains(QStringLiteral("Rossi s.r.l.")));
        QVERIFY(pages[0].contains(QStringLiteral("Riga 20")));
        // Page one holds rows up to 20 and no tail; page two the remaining rows and the tail.
        QVERIFY(!pages[0].contains(QStringLiteral("Fine documento")));
        QVERIFY(pages[1].contains(QStringLiteral("Rossi s.r.l.")));
        QVERIFY(pages[1].contains(QStringLiteral("Riga 30")));
        QVERIFY(pages[1].contains(QStringLiteral("Fine documento")));
    }
};

TAVRO_QTEST_MAIN(LayoutWindowsTest)
#include "qtest_layout_windows.moc"
