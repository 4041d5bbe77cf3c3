// The spreadsheet window: its load, the filling protocol of the report
// windows, the hand-over to the outside spreadsheet program, the tool bar and
// the border buttons, saving, opening and printing, and the questions asked
// before a changed sheet is lost.

#include "shared/Foglio.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/spreadsheet/SheetModel.h"
#include "shared/spreadsheet/Workbook.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFrame>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QIODevice>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A report of three customers written the way report windows write it.
void fillCustomers() {
    // Row 1 takes the three headings, and rows 2 to 4 take one customer each, in the same order as
    // the three arrays. Codes are written as text so their leading zeros survive, and the amounts
    // are written as numbers.
    SpreadsheetSetText(1, 1, QStringLiteral("Codice"));
    SpreadsheetSetText(1, 2, QStringLiteral("Ragione sociale"));
    SpreadsheetSetText(1, 3, QStringLiteral("Fatturato"));
    // The three arrays are read in parallel by index i, so they must keep the same length and
    // order as the loop bound of 3.
    const char* const codes[] = {"00101", "00102", "00103"};
    const char* const names[] = {"Bianchi Mario", "Rossi & Figli S.r.l.", "Caffè Verdi"};
    const double amounts[] = {1234.5, 98765.432, 0};
    for (int i = 0; i < 3; ++i) {
        SpreadsheetSetText(2 + i, 1, QString::fromLatin1(codes[i]));
        SpreadsheetSetText(2 + i, 2, QString::fromUtf8(names[i]));
        SpreadsheetSetNumber(2 + i, 3, amounts[i]);
    }
    // Style calls act on the current selection, so each one is preceded by its selection. Here
    // rows 2 to 4 of column 3 get the number format: with the Italian separators, 1234.5 shows as
    // "1.234,50" and 98765.432 as "98.765,43".
    SpreadsheetSetSelection(2, 3, 4, 3);
    SpreadsheetSetNumberFormat(QStringLiteral("#.##0,00"));
    // Only the heading row, columns 1 to 3, turns bold. The data rows stay normal, as the tests
    // check at (1, 2) against (2, 2).
    SpreadsheetSetSelection(1, 1, 1, 3);
    SpreadsheetSetBold(true);
    // The fit covers rows 1 to 4 and columns 1 to 3, so both the headings and the data decide each
    // column's width.
    SpreadsheetAutoFitColumns(1, 1, 4, 3);
}

// The operator types `typed` into cell (r, c) and presses Enter.
void typeInto(sheet::SheetView* view, int r, int c, const QString& typed) {
    // F2 opens the cell editor on the active cell. The editor is then found as a child of the
    // view, since the view does not hand it out.
    view->setActiveCell(r, c);
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = view->findChild<sheet::SheetTextBox*>();
    // On failure QVERIFY records it and returns from this helper only.
    QVERIFY(editor);
    // Selecting everything first makes the typed text replace whatever the cell already held,
    // rather than being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);  // the cell takes the text once events run
    QCoreApplication::processEvents();
    // Pending deferred deletions are run here, so an editor scheduled for deletion does not linger
    // to be picked up by a later findChild.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The name box loses the focus, as when the operator clicks elsewhere.
void leaveNameBox(Foglio* f) {
    // The event goes straight to the name box through sendEvent, so the box reacts synchronously,
    // without the focus really moving anywhere.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(f->text1, &out);
}

QWidget* frameOf(QWidget* w) {
    // Inside an MDI area the window's parent is its QMdiSubWindow, and visibility or minimised
    // checks must look at that frame. Outside an area the widget itself is returned.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : w;
}

// A font family of the machine's other than the sheet's default, as the
// font dialog lists them.
QString otherFamily() {
    // The first family in the database's order that differs from "Arial" is returned. The result
    // is empty when the machine has no other family, and the dialog test checks for that before
    // using it.
    for (const QString& family : QFontDatabase::families())
        if (family != QLatin1String("Arial")) return family;
    return {};
}


}  // namespace

class TestFoglio : public QObject {
    Q_OBJECT

private:
    // A new TestData is made in each init and dropped in each cleanup, so no recorded starts,
    // prints or queued answers carry over between tests.
    std::unique_ptr<testsupport::TestData> data;
    testsupport::RecordingPlatform& machine() { return data->platform; }
    testsupport::ScriptedResponder& responder() { return data->responder; }
    // The "Temp/" folder is appended directly to dir(), with no separator added in between.
    QString temp() const { return data->dir() + QStringLiteral("Temp/"); }

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(false);
        // Any message the responder reports as unexpected fails the test. Every test must
        // therefore queue an answer for each message it causes, and a test that queues none proves
        // that nothing was asked.
        responder().onUnexpected = [](const testsupport::RecordedMessage& m) {
            QFAIL(qPrintable(QStringLiteral("unexpected message: ") + m.text));
        };
        // The hand-over starts off. A program path is still set, so the tests that switch useExcel
        // on have a program to start.
        G.param.rb.useExcel = 0;
        G.param.rb.excelProgramPath = QStringLiteral("/opt/fogli/bin/calcolo");
    }
    void cleanup() {
        // The windows are unloaded and the area is detached before the deferred deletions run.
        // This way the unloaded windows are destroyed before the per-test data is reset.
        windows::unloadAll();
        windows::setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data.reset();
    }

    void loadsEmptyWithItsControls() {
        QVERIFY(windows::isRegistered(QStringLiteral("Foglio")));
        Foglio* f = SpreadsheetWindow();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Foglio elettronico"));
        QVERIFY(f->isVisible());
        // A fresh window names both the name box and the sheet "Foglio1". The hand-over file and
        // the close question are built from this name.
        QCOMPARE(f->text1->text(), QStringLiteral("Foglio1"));
        QCOMPARE(f->text1->toolTip(), QStringLiteral("Nome del foglio"));
        QCOMPARE(f->F1Book1->title(), QStringLiteral("Foglio1"));
        QCOMPARE(f->F1Book1->sheetName(), QStringLiteral("Foglio1"));
        QStringList zooms;
        for (int i = 0; i < f->Combo1->count(); ++i) zooms << f->Combo1->itemText(i);
        QCOMPARE(zooms, QStringList({"25", "50", "60", "70", "80", "90", "100", "150", "200", "300", "400"}));
        QCOMPARE(f->Combo1->currentText(), QStringLiteral("100"));
        QCOMPARE(f->F1Book1->zoom(), 100);
        // A fresh window starts with the grid shown, the border panel closed and no change by the
        // operator recorded.
        QCOMPARE(f->gridFlag, qint16(1));
        QCOMPARE(f->bordersFlag, qint16(0));
        QCOMPARE(f->modifiedFlag, qint16(0));
        QVERIFY(f->bordersPanel->isHidden());
        QCOMPARE(f->F1Book1->sheet().defaultFontName, QStringLiteral("Arial"));
        QCOMPARE(f->F1Book1->sheet().defaultFontSize, 10.0);
        QCOMPARE(f->width(), 680);  // 10200 twips
        // The tool bar's buttons by key, with their tool tips; there is no "p18".
        const QStringList keys{"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10",
                               "p11", "p12", "p13", "p14", "p15", "p16", "p17", "p19"};
        // The tool tips pair with the keys by index, 18 of each. Both p8 and p9 carry "Ordina",
        // because they are the two sort directions.
        const QStringList tips{"Nuovo", "Apri", "Salva", "Stampa", "Taglia", "Copia", "Incolla", "Ordina", "Ordina",
                               "Font", "Colore sfondo", "Allinea a sinistra", "Centra", "Allinea a destra",
                               "Centra fra le celle", "Griglia", "Bordi", "Excel"};
        for (int i = 0; i < keys.size(); ++i) {
            QAction* a = f->toolButton(keys[i]);
            QVERIFY2(a, qPrintable(keys[i]));
            QCOMPARE(a->toolTip(), tips[i]);
        }
        QVERIFY(!f->toolButton(QStringLiteral("p18")));
        // One window: the next reference finds the same one.
        QCOMPARE(SpreadsheetWindow(), f);
    }

    void childOfTheMainWindowsArea() {
        // The area is a local that is destroyed when this function returns, before cleanup runs.
        // That is why the test unloads and detaches the window itself at the end.
        QMdiArea area;
        area.resize(900, 700);
        area.show();
        windows::setMdiArea(&area);
        Foglio* f = SpreadsheetWindow();
        QVERIFY(f);
        // With an area set, the spreadsheet window is wrapped in a sub-window, and it is the only
        // one in the area.
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(sub->pos(), QPoint(0, 0));  // 5 twips from the area's corner
        QVERIFY(SpreadsheetWindowVisible());
        // Hidden for a hand-over: minimised and out of sight.
        HideSpreadsheetWindow();
        QVERIFY(!SpreadsheetWindowVisible());
        // Hiding does not unload: the same window is still the loaded one.
        QCOMPARE(LoadedSpreadsheetWindow(), f);
        windows::unloadAll();
        windows::setMdiArea(nullptr);
    }

    // A report with the hand-over off leaves the filled sheet on the screen,
    // cursor on A1, amounts in their format, widths fitted.
    void fillingShowsTheSheet() {
        // FillBegin returns true when nothing stands in the way of the report. Here no window
        // exists yet and nothing has been changed.
        QVERIFY(SpreadsheetFillBegin());
        QVERIFY(!LoadedSpreadsheetWindow());  // nothing made before the first write
        fillCustomers();
        SpreadsheetFillEnd();
        Foglio* f = LoadedSpreadsheetWindow();
        QVERIFY(f);
        QVERIFY(SpreadsheetWindowVisible());
        // With the hand-over off, no outside program is started.
        QVERIFY(machine().started.empty());
        int r = 0, c = 0;
        f->F1Book1->activeCell(r, c);
        QCOMPARE(r, 1);
        QCOMPARE(c, 1);
        // After the fill, both the cursor and the selection are reset to A1. The bold heading
        // selection made by fillCustomers is not left behind.
        QCOMPARE(f->F1Book1->selection(), (sheet::Range{1, 1, 1, 1}));
        // The code keeps its leading zeros ("00101", not 101), and the amounts come back
        // formatted. The 0 shows as "0,00" rather than empty.
        QCOMPARE(SpreadsheetText(2, 1), QStringLiteral("00101"));
        QCOMPARE(SpreadsheetText(2, 3), QStringLiteral("1.234,50"));
        QCOMPARE(SpreadsheetText(3, 3), QStringLiteral("98.765,43"));
        QCOMPARE(SpreadsheetText(4, 3), QStringLiteral("0,00"));
        QVERIFY(f->F1Book1->sheet().style(1, 2).bold);
        QVERIFY(!f->F1Book1->sheet().style(2, 2).bold);
        // The widest text decides the width: the company name is wider than its heading.
        const QFontMetrics fm(sheet::CellFont(f->F1Book1->sheet(), f->F1Book1->sheet().style(3, 2)));
        // The column widths are compared in twips at 15 per pixel, matching the window's 680
        // pixels = 10200 twips. The column must hold the company name's pixel width times 15, and
        // the fit must stay under three default widths.
        QVERIFY(f->F1Book1->colWidth(2) >= fm.horizontalAdvance(QStringLiteral("Rossi & Figli S.r.l.")) * 15);
        QVERIFY(f->F1Book1->colWidth(2) < f->F1Book1->sheet().defaultColWidth * 3);
        // The report's writing is not the operator's change: closing asks nothing.
        QCOMPARE(f->modifiedFlag, qint16(0));
        // Passing true asks before losing changes. With modifiedFlag at 0 nothing is asked, which
        // the onUnexpected hook would otherwise catch.
        QVERIFY(UnloadSpreadsheetWindow(true));
        QVERIFY(!LoadedSpreadsheetWindow());
    }

    // A second report starts on an empty sheet.
    void fillingReplacesAVisibleSheet() {
        // A write outside a fill loads and shows the window, with no FillBegin needed.
        SpreadsheetSetText(7, 7, QStringLiteral("vecchio"));
        QVERIFY(SpreadsheetWindowVisible());
        QVERIFY(SpreadsheetFillBegin());
        // Starting the fill unloads the shown window, so the report later builds a fresh one and
        // the "vecchio" cell at (7, 7) is gone.
        QVERIFY(!LoadedSpreadsheetWindow());
        fillCustomers();
        SpreadsheetFillEnd();
        QCOMPARE(SpreadsheetText(7, 7), QString());
    }

    // A sheet the operator changed is not thrown away without asking; kept,
    // the report writes nothing into it.
    void fillingAsksBeforeLosingTheOperatorsWork() {
        Foglio* f = SpreadsheetWindow();
        // Only typing by the operator sets modifiedFlag. The report's own writes leave it at 0.
        typeInto(f->F1Book1, 1, 1, QStringLiteral("mio lavoro"));
        QCOMPARE(f->modifiedFlag, qint16(1));
        responder().answer(AnswerNo);
        // When the answer is No, FillBegin returns false and the report must write nothing: the
        // window and the typed cell stay as they were. The question names the sheet and has no
        // title.
        QVERIFY(!SpreadsheetFillBegin());
        QCOMPARE(responder().messages().size(), std::size_t(1));
        QCOMPARE(responder().messages()[0].text, QStringLiteral("Uscire senza registrare il foglio Foglio1"));
        QCOMPARE(responder().messages()[0].buttons, 308);
        QCOMPARE(responder().messages()[0].title, QString());
        QCOMPARE(LoadedSpreadsheetWindow(), f);
        QCOMPARE(SpreadsheetText(1, 1), QStringLiteral("mio lavoro"));
        responder().answer(AnswerYes);
        // When the answer is Yes, the changed window is unloaded and the fill can go on.
        QVERIFY(SpreadsheetFillBegin());
        QVERIFY(!LoadedSpreadsheetWindow());
        SpreadsheetFillEnd();
    }

    // With the hand-over on, the window never shows: the workbook goes to
    // Temp and the outside program starts on it with the path as its one
    // argument; the window is unloaded.
    void fillingHandsOverToTheOutsideProgram() {
        // A nonzero useExcel switches the hand-over on.
        G.param.rb.useExcel = 1.0;
        QVERIFY(SpreadsheetFillBegin());
        // During a hand-over the window is still made, so that writes have a sheet to go into.
        // Both the window and its frame stay hidden for the whole fill.
        Foglio* f = LoadedSpreadsheetWindow();
        QVERIFY(f);
        QVERIFY(!SpreadsheetWindowVisible());
        fillCustomers();
        QVERIFY(!SpreadsheetWindowVisible());
        QVERIFY(!frameOf(f)->isVisible());
        SpreadsheetFillEnd();
        QVERIFY(!LoadedSpreadsheetWindow());
        // The file in Temp is named after the sheet and given the ".XLS" extension. The outside
        // program receives this full path as its only argument.
        const QString path = temp() + QStringLiteral("Foglio1.XLS");
        QCOMPARE(machine().started.size(), std::size_t(1));
        QCOMPARE(machine().started[0].program, QStringLiteral("/opt/fogli/bin/calcolo"));
        QCOMPARE(machine().started[0].arguments, QStringList{path});
        sheet::Sheet back;
        QVERIFY(sheet::ReadWorkbook(path, back));
        QCOMPARE(back.sheetName, QStringLiteral("Foglio1"));
        QCOMPARE(back.displayText(1, 2), QStringLiteral("Ragione sociale"));
        QCOMPARE(back.displayText(3, 2), QStringLiteral("Rossi & Figli S.r.l."));
        QCOMPARE(back.displayText(4, 2), QStringLiteral("Caffè Verdi"));
        QCOMPARE(back.displayText(2, 1), QStringLiteral("00101"));
        // Reading the file back shows that the code was stored as text, not as a number. The
        // amount keeps its full 98765.432, while its format still shows "98.765,43".
        QCOMPARE(back.kind(2, 1), sheet::Kind::Text);
        QCOMPARE(back.cell(3, 3)->number, 98765.432);
        QCOMPARE(back.displayText(3, 3), QStringLiteral("98.765,43"));
        QVERIFY(back.style(1, 1).bold);

        // Every hand-over writes the same file again.
        QVERIFY(SpreadsheetFillBegin());
        // The second hand-over writes only A1. The empty B1 shows that the earlier file was
        // replaced, not merged with the new sheet.
        SpreadsheetSetText(1, 1, QStringLiteral("Secondo"));
        SpreadsheetFillEnd();
        QCOMPARE(machine().started.size(), std::size_t(2));
        QVERIFY(sheet::ReadWorkbook(path, back));
        QCOMPARE(back.displayText(1, 1), QStringLiteral("Secondo"));
        QCOMPARE(back.displayText(1, 2), QString());
    }

    // When the program cannot start, the filled sheet shows in the program's
    // own window instead, in its normal size, without a message.
    void failedStartShowsTheSheet_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<int>("attempts");
        // When no program is set, or the path holds only blanks, nothing is started (0 attempts).
        // A program that fails to start counts as one attempt.
        QTest::newRow("no program in the parameters") << QString() << true << 0;
        QTest::newRow("only blanks") << QStringLiteral("   ") << true << 0;
        QTest::newRow("the program does not start") << QStringLiteral("/opt/fogli/bin/calcolo") << false << 1;
    }
    void failedStartShowsTheSheet() {
        QFETCH(QString, program);
        QFETCH(bool, starts);
        QFETCH(int, attempts);
        QMdiArea area;
        area.resize(900, 700);
        area.show();
        windows::setMdiArea(&area);
        G.param.rb.useExcel = 1.0;
        G.param.rb.excelProgramPath = program;
        // This tells the recording platform whether a start attempt succeeds.
        machine().startSucceeds = starts;
        QVERIFY(SpreadsheetFillBegin());
        fillCustomers();
        SpreadsheetFillEnd();
        Foglio* f = LoadedSpreadsheetWindow();
        QVERIFY(f);
        QVERIFY(SpreadsheetWindowVisible());
        QVERIFY(!frameOf(f)->isMinimized());
        QCOMPARE(int(machine().started.size()), attempts);
        // In every row the workbook is still written, even though no program ends up showing it.
        QVERIFY(QFile::exists(temp() + QStringLiteral("Foglio1.XLS")));
        QCOMPARE(SpreadsheetText(3, 2), QStringLiteral("Rossi & Figli S.r.l."));
        windows::unloadAll();
        windows::setMdiArea(nullptr);
    }

    // A workbook that cannot be written says so, and the sheet stays in view.
    void handOverThatCannotWriteSaysSo() {
        // Temp is removed and a plain file is put in its place, so writing the workbook into Temp/
        // must fail.
        QDir(data->dir()).rmdir(QStringLiteral("Temp"));
        QFile blocker(data->dir() + QStringLiteral("Temp"));  // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        G.param.rb.useExcel = 1.0;
        responder().answer(AnswerOk);
        QVERIFY(SpreadsheetFillBegin());
        fillCustomers();
        SpreadsheetFillEnd();
        QCOMPARE(responder().messages().size(), std::size_t(1));
        // The message begins with the fixed text followed by a carriage return, and then names the
        // file. No program is started and the sheet is shown instead.
        QVERIFY(responder().messages()[0].text.startsWith(QStringLiteral("Non è stato possibile scrivere il file\r")));
        QVERIFY(responder().messages()[0].text.contains(QStringLiteral("Foglio1.XLS")));
        QCOMPARE(responder().messages()[0].title, QStringLiteral("Errore"));
        QVERIFY(machine().started.empty());
        QVERIFY(SpreadsheetWindowVisible());
    }

    // The "Excel" button: the name box's words joined by "_", inside Temp
    // whatever was typed; the window stays open.
    void excelButtonWritesTheNamedWorkbook_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // The expected names are trimmed and have their words joined by "_". Each path separator
        // and each forbidden character becomes "_", and each ".." becomes one "_", so
        // "../../conti" gives "____conti". An empty name box leaves only ".XLS".
        QTest::newRow("three words") << QStringLiteral("  Vendite per cliente  ") << QStringLiteral("Vendite_per_cliente.XLS");
        QTest::newRow("empty name box") << QString() << QStringLiteral(".XLS");
        QTest::newRow("climbing out") << QStringLiteral("../../conti") << QStringLiteral("____conti.XLS");
        QTest::newRow("absolute path") << QStringLiteral("/etc/conti") << QStringLiteral("_etc_conti.XLS");
        QTest::newRow("backslashes") << QStringLiteral("..\\..\\conti") << QStringLiteral("____conti.XLS");
        QTest::newRow("forbidden characters") << QStringLiteral("a:b*c?d\"e<f>g|h") << QStringLiteral("a_b_c_d_e_f_g_h.XLS");
    }
    void excelButtonWritesTheNamedWorkbook() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        Foglio* f = SpreadsheetWindow();
        f->F1Book1->setText(1, 1, QStringLiteral("Totale"));
        f->text1->setText(name);
        // The command is run by its key, without clicking the tool bar button.
        f->runCommand(QStringLiteral("p19"));
        const QString path = temp() + file;
        // SpreadsheetFileName gives the same name the button wrote. The check on the parent folder
        // proves the file landed in Temp itself, whatever the name box held.
        QCOMPARE(SpreadsheetFileName(name), file);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(temp()).absolutePath() + QString());
        QCOMPARE(machine().started.size(), std::size_t(1));
        QCOMPARE(machine().started[0].arguments, QStringList{path});
        // The Excel button, unlike the report hand-over, keeps the window loaded and shown.
        QCOMPARE(LoadedSpreadsheetWindow(), f);
        QVERIFY(SpreadsheetWindowVisible());
        sheet::Sheet back;
        QVERIFY(sheet::ReadWorkbook(path, back));
        QCOMPARE(back.displayText(1, 1), QStringLiteral("Totale"));
    }

    // A cell still being typed when a tool bar button is clicked (the
    // button takes no cursor from it): the command ends the edit as leaving
    // the cell does, and the workbook it writes holds what was typed.
    void aCellBeingTypedIsInTheWorkbookWritten_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Salva") << QStringLiteral("p3");
        QTest::newRow("Excel") << QStringLiteral("p19");
    }
    void aCellBeingTypedIsInTheWorkbookWritten() {
        QFETCH(QString, key);
        Foglio* f = SpreadsheetWindow();
        f->text1->setText(QStringLiteral("Incassi"));
        // "Salva" writes where the queued file answer points. "Excel" writes to Temp under the
        // name-box name "Incassi".
        const QString path = key == QLatin1String("p3") ? data->dir() + QStringLiteral("incassi.xls")
                                                        : temp() + QStringLiteral("Incassi.XLS");
        if (key == QLatin1String("p3")) machine().fileAnswers.push_back(path);
        // The window is activated first so that setFocus and the editor's focus take effect in a
        // shown, active window.
        QApplication::setActiveWindow(f->window());
        QVERIFY(QTest::qWaitForWindowActive(f->window()));
        f->F1Book1->setFocus(Qt::MouseFocusReason);
        f->F1Book1->setActiveCell(2, 1);
        QTest::keyClick(f->F1Book1, Qt::Key_F2);
        auto* editor = f->F1Book1->findChild<sheet::SheetTextBox*>();
        // The editor must hold the focus, so that what the button has to end is a real edit in
        // progress.
        QVERIFY(editor && editor->hasFocus());
        QTest::keyClicks(editor, QStringLiteral("Marzo"));
        QWidget* button = f->Toolbar1->widgetForAction(f->toolButton(key));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        testsupport::Settle();
        // The typed text was committed into the cell before the command wrote the workbook, and
        // the file read back holds it too.
        QCOMPARE(f->F1Book1->text(2, 1), QStringLiteral("Marzo"));
        sheet::Sheet back;
        QVERIFY2(sheet::ReadWorkbook(path, back), qPrintable(path));
        QCOMPARE(back.displayText(2, 1), QStringLiteral("Marzo"));
    }

    void excelButtonIgnoresAProgramThatDoesNotStart() {
        // When the start fails the file is still written and the window stays. No message is
        // shown, or onUnexpected would fail the test.
        machine().startSucceeds = false;
        Foglio* f = SpreadsheetWindow();
        f->text1->setText(QStringLiteral("Prova"));
        f->runCommand(QStringLiteral("p19"));
        QVERIFY(QFile::exists(temp() + QStringLiteral("Prova.XLS")));
        QCOMPARE(LoadedSpreadsheetWindow(), f);
    }

    // "Nuovo" clears without a question when nothing was changed, asks
    // "Cancellare il foglio " and the name when the operator changed it.
    void newSheetAsksWhenChanged() {
        Foglio* f = SpreadsheetWindow();
        // Text set by the program does not count as a change, so "Nuovo" clears the sheet without
        // asking. It also empties the name box.
        f->F1Book1->setText(2, 2, QStringLiteral("dal report"));
        f->runCommand(QStringLiteral("p1"));
        QVERIFY(responder().messages().empty());
        QCOMPARE(f->F1Book1->text(2, 2), QString());
        QCOMPARE(f->text1->text(), QString());

        f->text1->setText(QStringLiteral("Conti"));
        leaveNameBox(f);  // leaving the name box names the sheet
        QCOMPARE(f->F1Book1->title(), QStringLiteral("Conti"));
        QCOMPARE(f->F1Book1->sheetName(), QStringLiteral("Conti"));
        // "1234,5" is read as a number under the Italian locale set for the tests, and it keeps
        // showing as it was typed because no format was given.
        typeInto(f->F1Book1, 1, 1, QStringLiteral("1234,5"));
        QCOMPARE(f->F1Book1->sheet().kind(1, 1), sheet::Kind::Number);
        QCOMPARE(f->F1Book1->text(1, 1), QStringLiteral("1234,5"));
        QCOMPARE(f->modifiedFlag, qint16(1));

        // When the answer is No, the question names the renamed sheet "Conti" and nothing is
        // cleared: both the cell and the flag stay.
        responder().answer(AnswerNo);
        f->runCommand(QStringLiteral("p1"));
        QCOMPARE(responder().messages().back().text, QStringLiteral("Cancellare il foglio Conti"));
        QCOMPARE(responder().messages().back().buttons, 308);
        QCOMPARE(responder().messages().back().title, QString());
        QCOMPARE(f->F1Book1->text(1, 1), QStringLiteral("1234,5"));
        QCOMPARE(f->modifiedFlag, qint16(1));

        // When the answer is Yes, the sheet is cleared, the flag is reset to 0 and the name box is
        // emptied.
        responder().answer(AnswerYes);
        f->runCommand(QStringLiteral("p1"));
        QCOMPARE(f->F1Book1->text(1, 1), QString());
        QCOMPARE(f->modifiedFlag, qint16(0));
        QCOMPARE(f->text1->text(), QString());
    }

    // "Salva" writes the workbook but the sheet still counts as changed;
    // a cancelled dialog says nothing, a workbook that cannot be written says so.
    void saveAndCloseStillAsks() {
        Foglio* f = SpreadsheetWindow();
        typeInto(f->F1Book1, 1, 1, QStringLiteral("Incassi"));
        const QString target = data->dir() + QStringLiteral("incassi.xls");
        // The queued answer stands in for the path the file dialog returns. Each answer is used by
        // one dialog.
        machine().fileAnswers.push_back(target);
        f->runCommand(QStringLiteral("p3"));
        QVERIFY(QFile::exists(target));
        // Saving does not reset modifiedFlag, so closing afterwards still asks.
        QCOMPARE(f->modifiedFlag, qint16(1));

        f->runCommand(QStringLiteral("p3"));  // no answer queued: the dialog is cancelled
        QVERIFY(responder().messages().empty());

        // A path inside a folder that does not exist cannot be written, and the save reports that
        // with a message the test answers with Ok.
        machine().fileAnswers.push_back(data->dir() + QStringLiteral("manca/incassi.xls"));
        responder().answer(AnswerOk);
        f->runCommand(QStringLiteral("p3"));
        QCOMPARE(responder().messages().size(), std::size_t(1));
        QVERIFY(responder().messages()[0].text.startsWith(QStringLiteral("Non è stato possibile scrivere il file")));

        responder().answer(AnswerNo);
        // Closing asks using the sheet's name. With No the window stays loaded; with Yes it is
        // unloaded.
        QVERIFY(!UnloadSpreadsheetWindow(true));
        QCOMPARE(responder().messages().back().text, QStringLiteral("Uscire senza registrare il foglio Foglio1"));
        QCOMPARE(LoadedSpreadsheetWindow(), f);
        responder().answer(AnswerYes);
        QVERIFY(UnloadSpreadsheetWindow(true));
        QVERIFY(!LoadedSpreadsheetWindow());
    }

    // "Apri" brings back what "Salva" wrote, with the file's sheet name.
    void openReadsASavedWorkbook() {
        Foglio* f = SpreadsheetWindow();
        // The report writes here do not set modifiedFlag. The "Nuovo" below therefore asks
        // nothing, and onUnexpected would fail the test if it did.
        fillCustomers();
        f->text1->setText(QStringLiteral("Clienti"));
        leaveNameBox(f);
        const QString path = data->dir() + QStringLiteral("clienti.xls");
        machine().fileAnswers.push_back(path);
        f->runCommand(QStringLiteral("p3"));
        f->runCommand(QStringLiteral("p1"));
        QCOMPARE(f->F1Book1->text(1, 1), QString());

        f->runCommand(QStringLiteral("p2"));  // cancelled: nothing happens
        QCOMPARE(f->F1Book1->text(1, 1), QString());

        machine().fileAnswers.push_back(path);
        f->runCommand(QStringLiteral("p2"));
        // Opening restores the sheet name stored in the file into the name box and the title, and
        // brings back the cells, their formats and their bold.
        QCOMPARE(f->text1->text(), QStringLiteral("Clienti"));
        QCOMPARE(f->F1Book1->title(), QStringLiteral("Clienti"));
        QCOMPARE(f->F1Book1->text(3, 2), QStringLiteral("Rossi & Figli S.r.l."));
        QCOMPARE(f->F1Book1->text(3, 3), QStringLiteral("98.765,43"));
        QVERIFY(f->F1Book1->sheet().style(1, 3).bold);

        // A file that is not a workbook leaves the sheet as it is, silently.
        const QString junk = data->dir() + QStringLiteral("note.xls");
        QFile j(junk);
        QVERIFY(j.open(QIODevice::WriteOnly));
        j.write("non un foglio");
        j.close();
        machine().fileAnswers.push_back(junk);
        // The junk file brings no message, since none was queued, and the sheet shown before it
        // stays unchanged.
        f->runCommand(QStringLiteral("p2"));
        QCOMPARE(f->F1Book1->text(3, 2), QStringLiteral("Rossi & Figli S.r.l."));
    }

    void borderButtons() {
        Foglio* f = SpreadsheetWindow();
        // p17 toggles both bordersFlag and the panel's visibility. A second run at the end closes
        // the panel again.
        f->runCommand(QStringLiteral("p17"));
        QCOMPARE(f->bordersFlag, qint16(1));
        QVERIFY(f->bordersPanel->isVisible());
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f->bordo[std::size_t(i)]->objectName(), QStringLiteral("bordo(%1)").arg(i));

        f->F1Book1->setSelection(2, 2, 3, 3);
        for (int i : {1, 6, 3, 10}) f->bordo[std::size_t(i)]->click();  // thin left, medium top, thin right, double bottom
        // (3, 3) is the bottom-right cell of the selection, yet it gets all four sides. The
        // borders are therefore set on each selected cell, not only on the outline of the range.
        const sheet::Style s = f->F1Book1->sheet().style(3, 3);
        QCOMPARE(s.border[sheet::SideLeft], int(sheet::BorderThin));
        QCOMPARE(s.border[sheet::SideTop], int(sheet::BorderMedium));
        QCOMPARE(s.border[sheet::SideRight], int(sheet::BorderThin));
        QCOMPARE(s.border[sheet::SideBottom], int(sheet::BorderDouble));
        // The bottom side also gets a colour, ColourFromNumber(4).
        QCOMPARE(s.borderColor[sheet::SideBottom], sheet::ColourFromNumber(4));

        // Button 0 clears all four sides on every selected cell.
        f->bordo[0]->click();
        for (int r = 2; r <= 3; ++r)
            for (int c = 2; c <= 3; ++c) QCOMPARE(f->F1Book1->sheet().style(r, c).border, (std::array<int, 4>{0, 0, 0, 0}));
        // Button 11 leaves only the fourth side set, dotted, and clears the other three.
        f->bordo[11]->click();
        QCOMPARE(f->F1Book1->sheet().style(2, 2).border, (std::array<int, 4>{0, 0, 0, int(sheet::BorderDotted)}));

        f->runCommand(QStringLiteral("p17"));
        QCOMPARE(f->bordersFlag, qint16(0));
        QVERIFY(f->bordersPanel->isHidden());
    }

    void gridZoomAlignmentAndFill() {
        Foglio* f = SpreadsheetWindow();
        // p16 toggles the grid on screen and in print together, and gridFlag follows it.
        f->runCommand(QStringLiteral("p16"));
        QCOMPARE(f->gridFlag, qint16(0));
        QVERIFY(!f->F1Book1->showGridLines());
        QVERIFY(!f->F1Book1->printGridLines());
        f->runCommand(QStringLiteral("p16"));
        QCOMPARE(f->gridFlag, qint16(1));
        QVERIFY(f->F1Book1->showGridLines());
        QVERIFY(f->F1Book1->printGridLines());

        // At zoom 400 the first column's header section is four times its size at 100. Zoom is
        // then set back to 100 so the later checks run at normal size.
        const int at100 = f->F1Book1->horizontalHeader()->sectionSize(0);
        f->Combo1->setCurrentText(QStringLiteral("400"));
        QCOMPARE(f->F1Book1->zoom(), 400);
        QCOMPARE(f->F1Book1->horizontalHeader()->sectionSize(0), at100 * 4);
        f->Combo1->setCurrentText(QStringLiteral("100"));

        f->F1Book1->setSelection(1, 1, 2, 2);
        const struct {
            const char* key;
            int align;
        } aligns[] = {{"p12", sheet::AlignLeft}, {"p13", sheet::AlignCenter}, {"p14", sheet::AlignRight},
                      {"p15", sheet::AlignCenterAcross}};
        // Each alignment button sets the horizontal alignment and also centres the cell
        // vertically.
        for (const auto& a : aligns) {
            f->runCommand(QString::fromLatin1(a.key));
            QCOMPARE(f->F1Book1->sheet().style(2, 2).hAlign, a.align);
            QCOMPARE(f->F1Book1->sheet().style(2, 2).vAlign, int(sheet::VAlignCenter));
        }

        f->chooseColour = [](const QColor&) { return QColor(); };  // cancelled
        f->runCommand(QStringLiteral("p11"));
        QCOMPARE(f->F1Book1->sheet().style(1, 1).pattern, 0);
        f->chooseColour = [](const QColor&) { return QColor(200, 230, 255); };
        // A chosen colour gives a solid pattern (1), with the colour in front and
        // ColourFromNumber(0) behind. Only the selected cells take it, so (3, 3) stays without a
        // pattern.
        f->runCommand(QStringLiteral("p11"));
        QCOMPARE(f->F1Book1->sheet().style(1, 1).pattern, 1);
        QCOMPARE(f->F1Book1->sheet().style(1, 1).patternFg, qRgb(200, 230, 255));
        QCOMPARE(f->F1Book1->sheet().style(1, 1).patternBg, sheet::ColourFromNumber(0));
        QCOMPARE(f->F1Book1->sheet().style(3, 3).pattern, 0);
    }

    // A name typed into the name box, then "Font" or "Colore sfondo"
    // clicked: the real dialog takes the activation, yet the name is the
    // sheet's as with the other commands, and what was chosen is applied.
    void aNameTypedIsTheSheetsAfterADialogCommand_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Font") << QStringLiteral("p10");
        QTest::newRow("Colore sfondo") << QStringLiteral("p11");
    }
    void aNameTypedIsTheSheetsAfterADialogCommand() {
        QFETCH(QString, key);
        QVERIFY2(!otherFamily().isEmpty(), "no font family on the machine");
        Foglio* f = SpreadsheetWindow();
        // The platform's font hook runs a real QFontDialog. ExecClosedBy applies the choice and
        // then closes the dialog with Return; a false result means the dialog was cancelled.
        machine().fontDialog = [](QString& family, int& pointSize, bool& bold) {
            QFontDialog d(QFont(family, pointSize));
            const auto choose = [&d] { d.setCurrentFont(QFont(otherFamily(), 14)); };
            if (!testsupport::ExecClosedBy(d, Qt::Key_Return, choose)) return false;
            family = d.selectedFont().family();
            pointSize = d.selectedFont().pointSize();
            bold = d.selectedFont().bold();
            return true;
        };
        // The colour hook runs a real QColorDialog. An invalid QColor stands for a cancelled
        // dialog.
        f->chooseColour = [f](const QColor& initial) {
            QColorDialog d(initial, f);
            const auto choose = [&d] { d.setCurrentColor(QColor(200, 230, 255)); };
            return testsupport::ExecClosedBy(d, Qt::Key_Return, choose) ? d.selectedColor() : QColor();
        };
        QApplication::setActiveWindow(f->window());
        QVERIFY(QTest::qWaitForWindowActive(f->window()));
        f->F1Book1->setSelection(1, 1, 1, 1);
        // The name is typed into the name box and the button is clicked while the box still has
        // the focus, so no focus-out has named the sheet yet.
        QTest::mouseClick(f->text1, Qt::LeftButton);
        QVERIFY(f->text1->hasFocus());
        f->text1->selectAll();
        QTest::keyClicks(f->text1, QStringLiteral("Vendite"));
        QTest::mouseClick(f->Toolbar1->widgetForAction(f->toolButton(key)), Qt::LeftButton);
        // The test waits until the dialog has closed and both the activation and the focus are
        // back on the sheet, before checking the name and the chosen style.
        QTRY_VERIFY(QApplication::activeWindow() == f->window() && f->F1Book1->hasFocus());
        testsupport::Settle();
        QCOMPARE(f->text1->text(), QStringLiteral("Vendite"));
        QCOMPARE(f->F1Book1->sheetName(), QStringLiteral("Vendite"));
        QCOMPARE(f->F1Book1->title(), QStringLiteral("Vendite"));
        const sheet::Style st = f->F1Book1->sheet().style(1, 1);
        if (key == QLatin1String("p10")) {
            QCOMPARE(st.fontName, otherFamily());
            QCOMPARE(st.fontSize, 14.0);
        } else {
            QCOMPARE(st.pattern, 1);
            QCOMPARE(st.patternFg, qRgb(200, 230, 255));
        }
    }

    void sortButtonsAndClipboard() {
        Foglio* f = SpreadsheetWindow();
        const char* const names[] = {"Verdi", "Bianchi", "Rossi"};
        for (int i = 0; i < 3; ++i) {
            // Column 2 holds 1, 2, 3 in the order Verdi, Bianchi, Rossi, so the numbers show
            // whether rows move as a whole.
            f->F1Book1->setText(1 + i, 1, QString::fromLatin1(names[i]));
            f->F1Book1->setNumber(1 + i, 2, i + 1);
        }
        f->F1Book1->setSelection(1, 1, 3, 2);
        // p8 sorts in ascending order on the first column and carries the second column along, so
        // Bianchi keeps its 2. p9 sorts in descending order, putting Verdi first.
        f->runCommand(QStringLiteral("p8"));
        QCOMPARE(f->F1Book1->text(1, 1) + f->F1Book1->text(2, 1) + f->F1Book1->text(3, 1),
                 QStringLiteral("BianchiRossiVerdi"));
        QCOMPARE(f->F1Book1->text(1, 2), QStringLiteral("2"));
        QCOMPARE(f->modifiedFlag, qint16(1));
        f->runCommand(QStringLiteral("p9"));
        QCOMPARE(f->F1Book1->text(1, 1), QStringLiteral("Verdi"));

        f->F1Book1->setSelection(1, 1, 1, 2);
        // After the descending sort, row 1 holds Verdi and 1. Copying those two cells and pasting
        // them at (5, 3) fills (5, 3) and (5, 4).
        f->runCommand(QStringLiteral("p6"));
        f->F1Book1->setSelection(5, 3, 5, 3);
        f->runCommand(QStringLiteral("p7"));
        QCOMPARE(f->F1Book1->text(5, 3), QStringLiteral("Verdi"));
        QCOMPARE(f->F1Book1->text(5, 4), QStringLiteral("1"));
        f->F1Book1->setSelection(5, 3, 5, 3);
        // Cutting empties (5, 3), and pasting at (7, 1) puts the cut text there.
        f->runCommand(QStringLiteral("p5"));
        QCOMPARE(f->F1Book1->text(5, 3), QString());
        f->F1Book1->setSelection(7, 1, 7, 1);
        f->runCommand(QStringLiteral("p7"));
        QCOMPARE(f->F1Book1->text(7, 1), QStringLiteral("Verdi"));
    }

    // "Stampa" goes through the printer dialog to the printer, the cells and
    // the footer on the page.
    void printGoesToThePrinter() {
        QTemporaryDir capture;
        machine().printCaptureFolder = capture.path();
        Foglio* f = SpreadsheetWindow();
        fillCustomers();
        f->runCommand(QStringLiteral("p4"));
        QCOMPARE(machine().prints.size(), std::size_t(1));
        QCOMPARE(machine().prints[0].pages, 1);
        QCOMPARE(machine().prints[0].title, QStringLiteral("Foglio1"));
        // The captured PDF is turned into text by the outside pdftotext tool with layout kept,
        // waiting at most 20 seconds. The test then checks the cells and the "Pagina 1" footer on
        // the page.
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), machine().prints[0].captured, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(20000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Ragione sociale")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Rossi & Figli S.r.l.")));
        QVERIFY(text.contains(QStringLiteral("98.765,43")));
        QVERIFY(text.contains(QStringLiteral("Pagina 1")));

        machine().printerDialogAccepts = false;  // cancelled: nothing printed, nothing said
        f->runCommand(QStringLiteral("p4"));
        QCOMPARE(machine().prints.size(), std::size_t(1));
    }

    // A chain of 24 formulas, each twice the one above, is worked out once:
    // repaints, the model's texts, printing and saving reuse the values, and
    // a typed change is worked out once more.
    void formulaChainIsWorkedOutOnce() {
        QTemporaryDir capture;
        machine().printCaptureFolder = capture.path();
        Foglio* f = SpreadsheetWindow();
        sheet::SheetView* view = f->F1Book1;
        view->setNumber(1, 1, 1);
        // Each row from 2 to 24 adds the cell above to itself. Starting from 1, row r holds 2 to
        // the power r−1, so row 24 is 2^23 = 8388608, reached with 23 formula evaluations.
        for (int r = 2; r <= 24; ++r)
            view->setFormula(r, 1, sheet::CellRef(r - 1, 1) + QLatin1Char('+') + sheet::CellRef(r - 1, 1));
        QCOMPARE(SpreadsheetText(24, 1), QStringLiteral("8388608"));
        const long long once = view->sheet().formulaEvaluations();
        QCOMPARE(once, 23);
        // None of the repaints, the 20 passes over the model's texts, the print or the Excel
        // hand-over may raise the count of evaluations.
        for (int i = 0; i < 5; ++i) view->viewport()->grab();
        QAbstractItemModel* model = view->model();
        for (int pass = 0; pass < 20; ++pass)
            for (int r = 0; r < 24; ++r)
                QCOMPARE(model->data(model->index(r, 0), Qt::DisplayRole).toString(),
                         QString::number(qint64(1) << r));
        f->runCommand(QStringLiteral("p4"));
        QCOMPARE(machine().prints.size(), std::size_t(1));
        f->runCommand(QStringLiteral("p19"));
        QCOMPARE(machine().started.size(), std::size_t(1));
        QCOMPARE(view->sheet().formulaEvaluations(), once);

        // Typing 3 into A1 makes each of the 23 formulas be worked out exactly once more. The
        // count doubles to 46, and row 24 becomes 3 × 2^23 = 25165824.
        typeInto(view, 1, 1, QStringLiteral("3"));
        view->viewport()->grab();
        QCOMPARE(model->data(model->index(23, 0), Qt::DisplayRole).toString(), QStringLiteral("25165824"));
        QCOMPARE(view->sheet().formulaEvaluations(), 2 * once);
    }

    // The keypad's decimal key types a comma in a cell; Delete empties the
    // selection; both are the operator's changes.
    void keyboardOnTheSheet() {
        Foglio* f = SpreadsheetWindow();
        f->F1Book1->setActiveCell(2, 2);
        QTest::keyClick(f->F1Book1, Qt::Key_F2);
        auto* editor = f->F1Book1->findChild<sheet::SheetTextBox*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("12"));
        // The keypad's decimal key types a comma, so "12,5" is read as the number 12.5 under the
        // Italian locale.
        QTest::keyClick(editor, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f->F1Book1->sheet().kind(2, 2), sheet::Kind::Number);
        QCOMPARE(f->F1Book1->sheet().cell(2, 2)->number, 12.5);
        QCOMPARE(f->modifiedFlag, qint16(1));
        int r = 0, c = 0;
        f->F1Book1->activeCell(r, c);
        QCOMPARE(r, 3);  // Enter goes down a row
        QCOMPARE(c, 2);

        // Typing on a cell starts over with what is typed.
        f->F1Book1->setActiveCell(2, 2);
        // A plain key on the sheet opens the editor holding only that key, so Return commits "7"
        // in place of 12,5.
        QTest::keyClick(f->F1Book1, Qt::Key_7);
        editor = f->F1Book1->findChild<sheet::SheetTextBox*>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f->F1Book1->text(2, 2), QStringLiteral("7"));

        responder().answer(AnswerYes);
        // After the typing, "Nuovo" asks before clearing. With Yes it clears the sheet and resets
        // the flag.
        f->runCommand(QStringLiteral("p1"));
        QCOMPARE(responder().messages().size(), std::size_t(1));
        QCOMPARE(responder().messages()[0].text, QStringLiteral("Cancellare il foglio Foglio1"));
        QCOMPARE(f->modifiedFlag, qint16(0));

        f->F1Book1->setText(1, 1, QStringLiteral("x"));
        f->F1Book1->setSelection(1, 1, 1, 1);
        // Delete on the sheet empties the selected cells and counts as a change by the operator,
        // even though the cell was filled by the program.
        QTest::keyClick(f->F1Book1, Qt::Key_Delete);
        QCOMPARE(f->F1Book1->text(1, 1), QString());
        QCOMPARE(f->modifiedFlag, qint16(1));
    }
};

TAVRO_QTEST_MAIN(TestFoglio)
#include "qtest_foglio.moc"
