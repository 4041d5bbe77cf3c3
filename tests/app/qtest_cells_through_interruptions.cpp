// A cell being typed in a grid, through an interruption: a message that
// refuses nothing (the program's own window, closed by Enter or by a click),
// the edit pop-up menu, another window of the main window's area coming
// forward and going.  None of these leaves the cell: the cursor comes back
// into its editor with what was typed, where it was, and what is typed next
// joins it; leaving the cell then stores the characters in the order typed.
// The grids: the depreciation plan typed by hand and the spreadsheet.

#include "assets/PIANOBENE.h"
#include "assets/DepreciationPlan.h"
#include "app/MDIForm1.h"
#include "assets/PlanGrid.h"
#include "shared/Foglio.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/spreadsheet/SheetView.h"
#include "tests/assets/AssetWindowKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/BackupStandIn.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

namespace cellsthroughinterruptions {

using testsupport::RealMessages;
using testsupport::Settle;

// Each key of `keys` typed where the cursor is, as the operator's keys go.
void typeAtCursor(const QString& keys) {
    for (QChar c : keys) {
        QWidget* at = QApplication::focusWidget();
        QVERIFY(at);
        QTest::keyClicks(at, QString(c));
        Settle();
    }
}

class TestCellsThroughInterruptions : public QObject, protected testsupport::ProgramFrame {
    Q_OBJECT

    QString assetKey_;  // the asset of the plan grid

    // The grid of the case, its cell made current and its editor opened by
    // the first key typed; `cellText` reads what the cell then stores.
    QTableView* openGrid(const QString& grid, std::function<QString()>& cellText) {
        if (grid == QLatin1String("plan")) {
            assetKey_ = assettest::addAsset(QStringLiteral("Tornio"), 1000, 50, 2024);
            if (!frame->trigger(QStringLiteral("sc10"))) return nullptr;
            Settle();
            auto* description = frame->control<QLineEdit>(QStringLiteral("PIANOBENE"), QStringLiteral("text17"));
            auto* insert = frame->control<QPushButton>(QStringLiteral("PIANOBENE"), QStringLiteral("command1"));
            auto* plan = frame->control<assets::PlanGrid>(QStringLiteral("PIANOBENE"), QStringLiteral("TDBGrid1"));
            if (!description || !insert || !plan) return nullptr;
            description->setFocus(Qt::TabFocusReason);
            Settle();
            QTest::keyClicks(description, QStringLiteral("Tornio"));
            // Leaves the description, which loads the plan, and adds a row.
            QTest::mouseClick(insert, Qt::LeftButton);
            Settle();
            if (plan->model()->rowCount() != 3) return nullptr;
            const QModelIndex cell = plan->model()->index(2, assets::ColOrdinaryPercent);
            plan->right()->setFocus(Qt::MouseFocusReason);
            plan->right()->setCurrentIndex(cell);
            cellText = [plan] { return plan->model()->editText(2, assets::ColOrdinaryPercent); };
            return plan->right();
        }
        if (!frame->trigger(QStringLiteral("v3b"))) return nullptr;
        Settle();
        Foglio* sheet = LoadedSpreadsheetWindow();
        if (!sheet) return nullptr;
        sheet->F1Book1->setActiveCell(1, 1);
        sheet->F1Book1->setFocus(Qt::MouseFocusReason);
        cellText = [sheet] { return sheet->F1Book1->text(1, 1); };
        return sheet->F1Book1;
    }

private slots:
    void initTestCase() { windows::registerWindowClass<PIANOBENE>(); }
    void init() {
        startFrame();
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
    }
    void cleanup() { stopFrame(); }

    void theCellHoldsWhatWasTypedInOrder_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("interruption");
        QTest::addColumn<QString>("first");     // typed before the interruption
        QTest::addColumn<QString>("then");      // typed after it
        QTest::addColumn<QString>("expected");  // what the cell stores once left
        const struct {
            const char* grid;
            const char* first;
            const char* then;
            const char* expected;
        } grids[] = {{"plan", "1", "0,5", "10,5"}, {"sheet", "1", "23", "123"}};
        for (const auto& g : grids)
            for (const char* how : {"message closed by Enter", "message closed by a click", "edit pop-up menu",
                                    "another window"})
                QTest::addRow("%s, %s", g.grid, how) << QString::fromLatin1(g.grid) << QString::fromLatin1(how)
                                                     << QString::fromLatin1(g.first) << QString::fromLatin1(g.then)
                                                     << QString::fromLatin1(g.expected);
    }
    void theCellHoldsWhatWasTypedInOrder() {
        QFETCH(QString, grid);
        QFETCH(QString, interruption);
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, expected);
        const testsupport::BackupStandIn backup;
        std::function<QString()> cellText;
        QTableView* view = openGrid(grid, cellText);
        QVERIFY(view);
        Settle();
        typeAtCursor(first);
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && view->isAncestorOf(editor));
        QCOMPARE(editor->text(), first);
        QWidget* window = view->window();

        if (interruption.startsWith(QLatin1String("message"))) {
            RealMessages messages(interruption.endsWith(QLatin1String("Enter")) ? RealMessages::Close::Enter
                                                                                : RealMessages::Close::Click,
                                  data->responder);
            QVERIFY(frame->trigger(QStringLiteral("v16")));
            Settle();
            QTRY_VERIFY(messages.shown == 1 && QApplication::activeWindow() == window);
            Settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("Tutte le finestre devono essere chiuse prima di "
                                                                "effettuare l'operazione richiesta")});
        } else if (interruption == QLatin1String("edit pop-up menu")) {
            QTest::mousePress(editor, Qt::RightButton, {}, QPoint(4, editor->height() / 2));
            if (!QApplication::activePopupWidget()) {
                QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4), editor->mapToGlobal(QPoint(4, 4)));
                QApplication::sendEvent(editor, &menu);
            }
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            Settle();
            // The offscreen platform leaves the closed menu's window active;
            // a window system gives the main window its activation back.
            QApplication::setActiveWindow(window);
            QTRY_VERIFY(QApplication::activeWindow() == window);
            Settle();
        } else {
            QVERIFY(frame->visitAnotherWindow(view));
        }

        // Back in the cell's editor as the operator left it.
        QVERIFY2(editor && QApplication::focusWidget() == editor,
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()));
        QCOMPARE(editor->text(), first);
        QCOMPARE(editor->cursorPosition(), int(first.size()));
        QVERIFY2(!editor->hasSelectedText(), qPrintable(editor->selectedText()));
        typeAtCursor(then);
        QCOMPARE(editor->text(), first + then);
        QTest::keyClick(editor, Qt::Key_Tab);
        Settle();
        QTRY_VERIFY(!editor || !editor->isVisible());
        Settle();
        QCOMPARE(cellText(), expected);
    }
    // A cell being typed when the menu bar or another window takes the
    // cursor, and the operator then clicks straight on "&Registra": the cell
    // is left before the plan is saved, and the plan saved holds it.
    void aCellLeftForTheSavingButtonIsSaved_data() {
        QTest::addColumn<bool>("menuBar");
        QTest::newRow("the menu bar by Alt") << true;
        QTest::newRow("a click into another window") << false;
    }
    void aCellLeftForTheSavingButtonIsSaved() {
        QFETCH(bool, menuBar);
        std::function<QString()> cellText;
        QTableView* view = openGrid(QStringLiteral("plan"), cellText);
        QVERIFY(view);
        Settle();
        typeAtCursor(QStringLiteral("42"));
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && view->isAncestorOf(editor));
        if (menuBar) {
            QTest::keyClick(editor, Qt::Key_Alt);
            QTRY_VERIFY(frame->main()->menuBar()->hasFocus());
        } else {
            QVERIFY(frame->visitAnotherWindow(view));
            QTRY_VERIFY(QApplication::focusWidget() == editor);
            QVERIFY(frame->clickIntoAnotherWindow(view));
        }
        QVERIFY(editor && editor->isVisible());
        QTest::mouseClick(frame->control<QPushButton>(QStringLiteral("PIANOBENE"), QStringLiteral("Command2")),
                          Qt::LeftButton);
        Settle();
        const assets::DepreciationPlan plan = assets::PlanFromRecord(assettest::stored(assetKey_));
        QCOMPARE(plan.lastRow(), 2);
        QCOMPARE(plan.rows[2].ordinaryPercent, 42.0);
    }
};

}  // namespace cellsthroughinterruptions

using cellsthroughinterruptions::TestCellsThroughInterruptions;
TAVRO_QTEST_MAIN(TestCellsThroughInterruptions)
#include "qtest_cells_through_interruptions.moc"
