// The older layout editor opened by name through the window registry and
// driven through its named controls: elements and lines entered and deleted
// by number, the arrows passing over deleted elements, columns entered one by
// one, the save, overwrite, delete and exit questions, the Alt key the two
// delete buttons share, "Command18" on archives that exist, the filled
// preview and the grid print.

#include "layouts/editors/REGMOD2.h"
#include "layouts/editors/REGMOD6.h"
#include "shared/State.h"
#include "shared/print/SpinButton.h"
#include "tests/layouts/editors/EditorKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace editorkit;

// RegMod2Test drives the REGMOD2 window through the EditorFrame helpers: each test gets a fresh
// frame, opens the window through the registry, types into and clicks its named controls, then
// checks the window's layout() model, the controls' state, the texts the responder collected and
// what the layout store now holds. Answers to the window's questions are queued on data->responder
// before the click that asks them. REGMOD6 is also registered because the print button opens it as
// a modal dialog, which frame->onModal answers when it appears.
class RegMod2Test : public QObject, EditorFrame {
    Q_OBJECT

public:
    RegMod2Test() : EditorFrame("REGMOD2") {}

private:
    // qobject_cast gives null if the registry returns no window or a different class, and qFatal
    // stops the run there rather than let the test use a null window.
    REGMOD2* open() {
        auto* w = qobject_cast<REGMOD2*>(windows::open(QStringLiteral("REGMOD2")));
        if (!w) qFatal("REGMOD2 did not open");
        testsupport::Settle();
        return w;
    }
    // CSSpin1 holds the number of the current element; the tests read it to see where entering,
    // deleting and the arrows have moved.
    print::SpinButton* spin() { return control<print::SpinButton>("CSSpin1"); }

private slots:
    void initTestCase() {
        windows::registerWindowClass<REGMOD2>();
        windows::registerWindowClass<REGMOD6>();
    }
    // The frame is started before and stopped after every test, so a layout stored by one test is
    // not seen by the next.
    void init() { startFrame(); }
    void cleanup() { stopFrame(); }

    void opensWithTwoListsLessTwoCodes() {
        REGMOD2* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione modulo (Tipo 2)"));
        // Both code lists hold 138 entries, and [221] is not among them; the first code's width of
        // 40 is the one the preview later fills with 40 asterisks.
        QCOMPARE(control<QComboBox>("Combo100")->count(), 138);
        QCOMPARE(control<QComboBox>("Combo6")->count(), 138);
        QCOMPARE(control<QComboBox>("Combo100")->findText(QStringLiteral("[221]"), Qt::MatchEndsWith), -1);
        QCOMPARE(control<QComboBox>("Combo8")->currentText(), QStringLiteral("Nessuno"));
        QCOMPARE(w->codeWidths()[1], qint16(40));
        QVERIFY(control<QRadioButton>("Option1")->isChecked());
        QVERIFY(!control<QLineEdit>("text11")->isEnabled());
    }

    void elementsAndLinesAreEnteredDeletedAndSaved() {
        REGMOD2* w = open();
        // Element 1: a code field.
        Type(control<QLineEdit>("text1"), QStringLiteral("2,5"));
        Type(control<QLineEdit>("text3"), QStringLiteral("4"));
        Type(control<QLineEdit>("text33"), QStringLiteral("0,5"));
        chooseCode("Combo100", QStringLiteral("[001]"));
        Type(control<QLineEdit>("text11"), QStringLiteral("7"));  // a field stores no line
        click("Command5");
        // The window's model counts elements from 1, while the stored layout read back by Stored()
        // counts from 0.
        QCOMPARE(w->layout().elements[1].elementKind, qint16(1));
        QCOMPARE(w->layout().elements[1].left, 2.5);
        QCOMPARE(w->layout().elements[1].fieldCode, QStringLiteral("[001]"));
        QCOMPARE(w->layout().elements[1].lineX1, 0.0);
        // Entering an element moves the spin and label on to the next number and clears the
        // position fields, but the height in text33 is kept for the next element.
        QCOMPARE(spin()->value(), 2);
        QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLineEdit>("text1")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLineEdit>("text33")->text(), QStringLiteral("0,5"));  // carried over
        // Element 2: a line.
        click("Option2");
        QVERIFY(control<QLineEdit>("text11")->isEnabled());
        Type(control<QLineEdit>("text11"), QStringLiteral("1"));
        Type(control<QLineEdit>("text13"), QStringLiteral("20"));
        Type(control<QLineEdit>("text12"), QStringLiteral("5"));
        Type(control<QLineEdit>("text14"), QStringLiteral("5"));
        Type(control<QLineEdit>("text15"), QStringLiteral("0,5"));
        click("Command5");
        QCOMPARE(w->layout().elements[2].elementKind, qint16(2));
        QCOMPARE(w->layout().elements[2].lineX2, 20.0);
        // Elements 3 and 4 as fields, then 3 deleted after its question.
        click("Option1");
        // Two more clicks enter elements 3 and 4 as fields with the current values.
        click("Command5");
        click("Command5");
        spin()->setValue(3);
        data->responder.answer(AnswerYes);
        click("command6");
        QCOMPARE(messages(), QStringList{QStringLiteral("Eliminare il campo 3 ?")});
        // A deleted element stays in the model, marked with kind 3, and the spin moves to the
        // following element, 4.
        QCOMPARE(w->layout().elements[3].elementKind, qint16(3));
        QCOMPARE(spin()->value(), 4);
        // The down arrow passes over the deleted element.
        spin()->downButton()->click();
        // From 4 the down arrow skips deleted element 3 and lands on 2, reloading its line values;
        // 20 is shown as "20,0", with one decimal and a comma.
        QCOMPARE(spin()->value(), 2);
        QVERIFY(control<QRadioButton>("Option2")->isChecked());
        QCOMPARE(control<QLineEdit>("text13")->text(), QStringLiteral("20,0"));
        spin()->upButton()->click();
        QCOMPARE(spin()->value(), 4);
        // Columns: the count limits the column spin.
        Type(control<QLineEdit>("text52"), QStringLiteral("2"));
        // The column count only takes effect when focus leaves text52, which then caps the column
        // spin at 2.
        control<QLineEdit>("text51")->setFocus();
        QCOMPARE(control<print::SpinButton>("CSSpin2")->maximum(), 2);
        Type(control<QLineEdit>("text55"), QStringLiteral("3"));
        chooseCode("Combo6", QStringLiteral("[045]"));
        // Entering column 1 (width 3, code [045]) moves the frame's title on to column 2.
        click("Command7");
        QCOMPARE(control<QGroupBox>("Frame6")->title(), QStringLiteral("Colonna 2"));
        click("Option7");
        Type(control<QLineEdit>("text55"), QStringLiteral("5"));
        Type(control<QLineEdit>("text56"), QStringLiteral("Nota"));
        click("Command7");
        QCOMPARE(control<print::SpinButton>("CSSpin2")->value(), 2);  // the last stays
        // Saved: the deleted element left out and the numbers closed up.
        control<QComboBox>("Combo5")->setEditText(QStringLiteral("Ordine"));
        click("Command12");
        const layouts::Type2Layout stored = Stored(QStringLiteral("Ordine"));
        // Of the four elements, the deleted one is left out: the line is stored second, and
        // element 4 is stored third with its number closed up to 3.
        QCOMPARE(stored.elements.size(), size_t(3));
        QCOMPARE(stored.elements[1].elementKind, qint16(2));
        QCOMPARE(stored.elements[2].fieldNumber, qint16(3));
        QCOMPARE(stored.columns.size(), size_t(2));
        QCOMPARE(stored.columns[0].fieldCode, QStringLiteral("[045]"));
        QCOMPARE(stored.columns[1].fixedText, QStringLiteral("Nota"));
        // After saving, the column count field reads 1 and the name is first in the name list.
        QCOMPARE(control<QLineEdit>("text52")->text(), QStringLiteral("1"));
        QCOMPARE(control<QComboBox>("Combo5")->findText(QStringLiteral("Ordine")), 0);
        // Loaded again: the line with its values.
        control<QComboBox>("Combo5")->setEditText(QStringLiteral("Ordine"));
        // Reloading by name brings back the count 2 and the first column's width, shown as "3,0".
        w->LoadType2Layout();
        QCOMPARE(w->layout().elements[2].lineX2, 20.0);
        QCOMPARE(control<QLineEdit>("text52")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLineEdit>("text55")->text(), QStringLiteral("3,0"));
    }

    void theQuestionsOfSaveDeleteAndExit() {
        Store(Layout(QStringLiteral("Fattura"), 2, 1));
        REGMOD2* w = open();
        // Saving with no name only shows the error titled "Errore" and stores nothing.
        click("Command12");
        QCOMPARE(data->responder.messages().back().title, QStringLiteral("Errore"));
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato inserito il nome del modulo")});
        control<QComboBox>("Combo5")->setEditText(QStringLiteral("Fattura"));
        w->LoadType2Layout();
        QCOMPARE(w->layout().elements[2].elementKind, qint16(1));
        click("Command5");  // element 1 replaced by an empty field
        data->responder.answer(AnswerNo);
        // Answering No to the overwrite question keeps the stored layout: its first element is
        // still [001], not the empty field just entered.
        click("Command12");
        QCOMPARE(messages(), QStringList{QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?")});
        QCOMPARE(Stored(QStringLiteral("Fattura")).elements[0].fieldCode, QStringLiteral("[001]"));
        data->responder.answer(AnswerYes);
        data->responder.answer(AnswerNo);
        click("Command19");
        // Deleting the layout asks two questions; a No to the second still leaves the layout
        // stored.
        QCOMPARE(messages().size(), 2);
        QVERIFY(layouts::Type2LayoutExists(QStringLiteral("Fattura")));
        data->responder.answer(AnswerYes);
        data->responder.answer(AnswerYes);
        click("Command19");
        messages();
        QVERIFY(!layouts::Type2LayoutExists(QStringLiteral("Fattura")));
        // Once both are answered Yes, the layout is gone and the name list is left empty.
        QCOMPARE(control<QComboBox>("Combo5")->count(), 0);
        data->responder.answer(AnswerNo);
        click("Command14");
        QCOMPARE(messages(), QStringList{QStringLiteral("Uscire dalla registrazione moduli di stampa?")});
        // Answering No to the exit question keeps the window registered.
        QVERIFY(windows::find(QStringLiteral("REGMOD2")));
        data->responder.answer(AnswerYes);
        click("Command14");
        messages();
        // QTRY_VERIFY retries until the window is no longer found, because closing may finish only
        // after pending events run.
        QTRY_VERIFY(!windows::find(QStringLiteral("REGMOD2")));
    }

    // "&Elimina modulo" and the element's "&Elimina" share Alt+E: the key
    // clicks neither (no question, nothing deleted) and takes the cursor to
    // one of them, the next Alt+E to the other.
    void anAltKeyOfTwoButtonsClicksNeither() {
        Store(Layout(QStringLiteral("Fattura"), 2, 1));
        REGMOD2* w = open();
        control<QComboBox>("Combo5")->setEditText(QStringLiteral("Fattura"));
        w->LoadType2Layout();
        QLineEdit* left = control<QLineEdit>("text1");
        // Focus is given as if by Tab, then checked, so the Alt key starts from a known widget.
        left->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QVERIFY(left->hasFocus());
        auto* layoutDelete = control<QPushButton>("Command19");
        auto* elementDelete = control<QPushButton>("command6");
        QSignalSpy layoutClicked(layoutDelete, &QPushButton::clicked);
        QSignalSpy elementClicked(elementDelete, &QPushButton::clicked);
        QTest::keyClick(left, Qt::Key_E, Qt::AltModifier);
        testsupport::Settle();
        // Which of the two buttons takes the cursor first is not fixed; either is accepted, but
        // the second Alt+E must move to the other.
        QWidget* first = QApplication::focusWidget();
        QVERIFY2(first == layoutDelete || first == elementDelete, qPrintable(testsupport::FocusName()));
        QTest::keyClick(first, Qt::Key_E, Qt::AltModifier);
        testsupport::Settle();
        QWidget* second = QApplication::focusWidget();
        QVERIFY2(second != first && (second == layoutDelete || second == elementDelete),
                 qPrintable(testsupport::FocusName()));
        // No click is still to come either.
        QVERIFY(!layoutDelete->isDown() && !elementDelete->isDown());
        QCOMPARE(layoutClicked.count(), 0);
        QCOMPARE(elementClicked.count(), 0);
        QCOMPARE(messages(), QStringList());
        QVERIFY(layouts::Type2LayoutExists(QStringLiteral("Fattura")));
        // The loaded layout still holds its second field, so the element delete did not run
        // either.
        QCOMPARE(w->layout().elements[1].elementKind, qint16(1));
    }

    void command18LeavesExistingArchivesAlone() {
        Store(Layout(QStringLiteral("Fattura"), 3, 2));
        open();
        click("Command18");
        // Command18 leaves the stored three-element layout untouched.
        QCOMPARE(Stored(QStringLiteral("Fattura")).elements.size(), size_t(3));
    }

    void thePreviewIsFilledAndTheGridPrinted() {
        REGMOD2* w = open();
        chooseCode("Combo100", QStringLiteral("[001]"));
        click("Command5");
        // Tab 2 shows the preview, drawn into w->VS.
        control<QTabWidget>("TabPro1")->setCurrentIndex(2);
        // Before Command16 the entered [001] is previewed as 40 asterisks, its code width;
        // afterwards the code itself is shown.
        QCOMPARE(CellTexts(w->VS).first(), QString(40, u'*'));
        click("Command16");
        QCOMPARE(CellTexts(w->VS).first(), QStringLiteral("[001]"));
        // The handler is set before the click that opens REGMOD6; it types 3 and 4 and confirms
        // with command1.
        frame->onModal(QStringLiteral("REGMOD6"), [](QWidget* d) {
            d->findChild<QLineEdit*>(QStringLiteral("text1"))->setText(QStringLiteral("3"));
            d->findChild<QLineEdit*>(QStringLiteral("text2"))->setText(QStringLiteral("4"));
            d->findChild<QPushButton*>(QStringLiteral("command1"))->click();
        });
        click("Command13");
        QCOMPARE(data->platform.prints.size(), size_t(1));
        // Solid 5 + 4, half centimetres 3 + 4, and the numbers 1-4 and 1-3.
        int lines = 0;
        for (const print::PageItem& item : w->VS->page(0).items) lines += std::holds_alternative<print::RuledLine>(item);
        // The grid's ruled lines add up as 5 + 4 + 3 + 4 = 16.
        QCOMPARE(lines, 16);
        QCOMPARE(CellTexts(w->VS), (QStringList{"1", "2", "3", "4", "1", "2", "3"}));
        // Leaving REGMOD6 through Command2 prints nothing, so the print count stays at one.
        frame->onModal(QStringLiteral("REGMOD6"), [](QWidget* d) {
            d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        });
        click("Command13");
        QCOMPARE(data->platform.prints.size(), size_t(1));
    }
};

TAVRO_QTEST_MAIN(RegMod2Test)
#include "qtest_regmod2.moc"
