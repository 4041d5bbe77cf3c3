/*
 * Builds a sample sheet in a spreadsheet window inside a main window's MDI area, then saves
 * pictures of the frame, of the sheet with its borders and at 150% zoom, and of four dialogs under
 * /tmp/look for a person to look at; it asserts nothing. The sheet is filled between
 * SpreadsheetFillBegin and SpreadsheetFillEnd, and LoadedSpreadsheetWindow gives the Foglio that
 * the later direct calls act on. The MDI area is registered before any window is made, and cleared
 * after unloadAll has closed them.
 */
#include "shared/FOGLIO2.h"
#include "shared/Foglio.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/fogliod1.h"
#include "shared/fogliod2.h"
#include "shared/fogliod3.h"
#include "tests/support/Support.h"
#include <QMdiArea>
#include <QComboBox>
#include <QMainWindow>
#include <QtTest>

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void look() {
        testsupport::TestData data(false);
        QMainWindow frame;
        auto* area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.resize(1000, 650);
        frame.show();
        windows::setMdiArea(area);
        SpreadsheetFillBegin();
        SpreadsheetSetText(1, 1, "Codice");
        SpreadsheetSetText(1, 2, "Ragione sociale");
        SpreadsheetSetText(1, 3, "Fatturato");
        SpreadsheetSetText(1, 4, "Quantità");
        // Twelve data rows, 2 to 13: the code is padded to five digits, so i = 0 gives "00101",
        // and every third row (i % 3 == 0) gets the long company name that is wider than its
        // column.
        for (int i = 0; i < 12; ++i) {
            SpreadsheetSetText(2 + i, 1, QString("%1").arg(101 + i, 5, 10, QChar('0')));
            SpreadsheetSetText(2 + i, 2, i % 3 ? QString("Cliente numero %1").arg(i) : QString("Rossi & Figli S.r.l. di Rossi Mario e C."));
            SpreadsheetSetNumber(2 + i, 3, 1234.5 * (i + 1) - 17);
            SpreadsheetSetNumber(2 + i, 4, 15 * i);
        }
        // Each number format and the bold act on the selection set just before them, so each
        // selection must come before its format.
        SpreadsheetSetSelection(2, 3, 13, 3);
        SpreadsheetSetNumberFormat("#.##0,00");
        SpreadsheetSetSelection(2, 4, 13, 4);
        SpreadsheetSetNumberFormat("#.##0");
        SpreadsheetSetSelection(1, 1, 1, 4);
        SpreadsheetSetBold(true);
        SpreadsheetAutoFitColumns(1, 1, 13, 4);
        Foglio* f = LoadedSpreadsheetWindow();
        f->F1Book1->setText(15, 1, "Riepilogo centrato fra le celle");
        f->F1Book1->setSelection(15, 1, 15, 4);
        f->runCommand("p15");
        f->F1Book1->setText(17, 2, "Un testo lungo che continua nelle celle vuote a destra");
        f->F1Book1->setSelection(1, 1, 1, 4);
        f->runBorder(10);
        // The colour chooser is replaced, so the command gets a fixed colour at once instead of
        // waiting on a dialog.
        f->chooseColour = [](const QColor&) { return QColor(255, 240, 180); };
        f->runCommand("p11");
        f->F1Book1->setSelection(14, 3, 14, 3);
        // Row 14 holds the sum of the twelve amounts in column C, just below the data.
        f->F1Book1->setFormula(14, 3, "Sum(C2:C13)");
        f->runBorder(9);
        SpreadsheetFillEnd();
        // The short waits let pending paints run before each grab.
        QTest::qWait(50);
        frame.grab().save("/tmp/look/frame.png");
        f->runCommand("p17");
        QTest::qWait(20);
        f->grab().save("/tmp/look/borders.png");
        f->Combo1->setCurrentText("150");
        QTest::qWait(20);
        f->grab().save("/tmp/look/zoom150.png");
        f->Combo1->setCurrentText("100");
        f->F1Book1->setSelection(2, 2, 5, 3);
        // Set before the dialogs are built, so each of them is made with this mode.
        G.SizeDialogMode = 2;
        { fogliod1 d; d.show(); QTest::qWait(20); d.grab().save("/tmp/look/fogliod1.png"); }
        { fogliod2 d; d.show(); QTest::qWait(20); d.grab().save("/tmp/look/fogliod2.png"); }
        { fogliod3 d; d.show(); QTest::qWait(20); d.grab().save("/tmp/look/fogliod3.png"); }
        { FOGLIO2 d; d.show(); QTest::qWait(20); d.grab().save("/tmp/look/FOGLIO2.png"); }
        windows::unloadAll();
        windows::setMdiArea(nullptr);
    }
};
QTEST_MAIN(TestLook)
#include "qtest_foglio_look.moc"
