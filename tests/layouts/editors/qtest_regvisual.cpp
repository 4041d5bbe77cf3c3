// The visual layout editor opened from its menu key and driven through its
// named controls and its labels' mouse events: fields inserted, selected,
// moved and resized, the properties panel and its guards, the central rows
// block, the save, load and delete questions, the name rule, a stored layout
// too large for the editor, and the preview with codes and with asterisks.

#include "layouts/editors/REGVISUAL.h"
#include "shared/State.h"
#include "tests/layouts/editors/EditorKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/BackupStandIn.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace editorkit;

class RegVisualTest : public QObject, EditorFrame {
    Q_OBJECT

public:
    RegVisualTest() : EditorFrame("REGVISUAL") {}

private:
    REGVISUAL* open() {
        if (!frame->trigger(QStringLiteral("sva2"))) qFatal("menu key sva2");
        auto* w = qobject_cast<REGVISUAL*>(frame->window(QStringLiteral("REGVISUAL")));
        if (!w) qFatal("REGVISUAL did not open");
        testsupport::Settle();
        return w;
    }
    // Leaving the name box: the focus goes to the X box.
    void leaveName() {
        control<QComboBox>("Combo5")->setFocus();
        testsupport::Settle();
        control<QLineEdit>("text1")->setFocus();
        testsupport::Settle();
    }
    // Chooses the catalogue item of a code in the code list.
    void chooseCode(const QString& code) { EditorFrame::chooseCode("Combo100", code); }

private slots:
    void initTestCase() { windows::registerWindowClass<REGVISUAL>(); }

    void init() { startFrame(); }
    void cleanup() { stopFrame(); }

    void opensWithTheCatalogueAndTheStoredNames() {
        Store(Layout(QStringLiteral("Fattura"), 2, 2));
        Store(Layout(QStringLiteral("Bolla"), 1, 1));
        REGVISUAL* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione modulo"));
        auto* codes = control<QComboBox>("Combo100");
        QCOMPARE(codes->count(), 140);
        QStringList items;
        for (int i = 0; i < codes->count(); ++i) items << codes->itemText(i);
        QStringList sorted = items;
        sorted.sort();
        QCOMPARE(items, sorted);
        QCOMPARE(codes->currentIndex(), 0);
        QCOMPARE(w->codeWidths()[222], qint16(14));
        QCOMPARE(w->codeWidths()[5], qint16(0));
        auto* names = control<QComboBox>("Combo5");
        QCOMPARE(names->count(), 2);
        QCOMPARE(names->itemText(0), QStringLiteral("Bolla"));
        QVERIFY(names->currentText().isEmpty());
        QCOMPARE(control<QComboBox>("Combo8")->currentText(), QStringLiteral("Colonne"));
        QCOMPARE(control<QLineEdit>("text51")->text(), QStringLiteral("1"));
    }

    void insertedFieldsTakeThePanelAndTheGuardsHold() {
        REGVISUAL* w = open();
        // With nothing selected, the panel only changes the panel.
        control<QCheckBox>("Check1")->setChecked(true);
        QCOMPARE(w->layout().elements[1].bold, qint16(0));
        click("Command5");
        QVERIFY(w->slotInUse(1));
        QCOMPARE(w->selectedField(), 1);
        QCOMPARE(w->layout().elements[1].bold, qint16(1));
        QCOMPARE(w->layout().elements[1].elementKind, qint16(1));
        QCOMPARE(w->layout().elements[1].width, 4.0);
        QCOMPARE(w->layout().elements[1].height, 0.5);
        QVERIFY(w->fieldLabelSelected(1));
        // A code for the selected field.
        click("Option5");
        chooseCode(QStringLiteral("[001]"));
        QCOMPARE(w->layout().elements[1].fieldCode, QStringLiteral("[001]"));
        QCOMPARE(w->layout().elements[1].contentKind, qint16(1));
        QCOMPARE(w->fieldCaption(1), QStringLiteral("[001]"));
        // A second field copies the look; changing it leaves the first alone.
        click("Command5");
        QCOMPARE(w->selectedField(), 2);
        control<QCheckBox>("Check1")->setChecked(false);
        QCOMPARE(w->layout().elements[2].bold, qint16(0));
        QCOMPARE(w->layout().elements[1].bold, qint16(1));
        // Selecting field 1 shows it without writing anything into it or 2.
        w->fieldClick(1);
        QVERIFY(control<QCheckBox>("Check1")->isChecked());
        QCOMPARE(w->layout().elements[2].bold, qint16(0));
        QCOMPARE(control<QLineEdit>("text3")->text(), QStringLiteral("4,0"));
        // A text field takes every keystroke.
        w->fieldClick(2);
        click("Option6");
        Type(control<QLineEdit>("text100"), QStringLiteral("Spett.le"));
        QCOMPARE(w->fieldCaption(2), QStringLiteral("Spett.le"));
        QCOMPARE(w->layout().elements[2].fieldCode, QString());
        // "In secondo piano", then delete: no question, the lowest free slot is used next.
        click("XPButton201");
        click("command6");
        QVERIFY(!w->slotInUse(2));
        QCOMPARE(w->selectedField(), 0);
        click("command6");
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato selezionato nessun campo")});
        click("Command5");
        QCOMPARE(w->selectedField(), 2);
    }

    void fieldsMoveAndResizeWithTheMouse() {
        REGVISUAL* w = open();
        click("Command5");
        // A press inside moves the selected field.
        w->fieldMouseMove(1, 1000, 100);
        w->fieldMouseDown(1, true, 1000, 100);
        w->fieldMouseMove(1, 1567, 667);
        w->fieldMouseUp(1);
        QCOMPARE(w->fieldLabel(1).left, 567.0);
        QCOMPARE(w->layout().elements[1].left, 1.0);
        QCOMPARE(w->layout().elements[1].top, 1.0);
        // The bottom edge follows the pointer.
        w->fieldMouseMove(1, 500, 280);
        w->fieldMouseDown(1, true, 500, 280);
        w->fieldMouseMove(1, 500, 567);
        w->fieldMouseUp(1);
        QCOMPARE(w->layout().elements[1].height, 1.0);
        QCOMPARE(control<QLineEdit>("text33")->text(), QStringLiteral("1,0"));
        // A field not selected does not move.
        click("Command5");
        w->fieldMouseMove(1, 1000, 100);
        w->fieldMouseDown(1, true, 1000, 100);
        w->fieldMouseMove(1, 3000, 3000);
        w->fieldMouseUp(1);
        QCOMPARE(w->layout().elements[1].left, 1.0);
    }

    // The same gestures with the mouse on the page itself: 15 twips a pixel.
    void thePageTakesTheMouse() {
        REGVISUAL* w = open();
        click("Command5");
        click("Command5");  // field 2 selected, over field 1
        QWidget* page = control<QGraphicsView>("ViewPort1")->viewport();
        QTest::mouseMove(page, QPoint(50, 10));
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(50, 10));
        QCOMPARE(w->selectedField(), 2);
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(50, 10));
        QTest::mouseMove(page, QPoint(88, 48));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(88, 48));
        QCOMPARE(w->fieldLabel(2).left, 570.0);
        QCOMPARE(w->layout().elements[2].left, 1.0);
        QCOMPARE(w->layout().elements[2].top, 1.0);
        QCOMPARE(w->fieldLabel(1).left, 0.0);
        // A click on field 1 selects it.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(w->selectedField(), 1);
        QVERIFY(!w->fieldLabelSelected(2));
    }

    void theCentralRowsBlockIsInsertedAndItsColumnsResized() {
        REGVISUAL* w = open();
        Type(control<QLineEdit>("text52"), QStringLiteral("4"));
        Type(control<QLineEdit>("text53"), QStringLiteral("2"));
        Type(control<QLineEdit>("text54"), QStringLiteral("10"));
        Type(control<QLineEdit>("text51"), QStringLiteral("6"));
        data->responder.answer(AnswerOk);
        click("Command7");
        QCOMPARE(messages().size(), 1);
        for (int c = 1; c <= 4; ++c) {
            QVERIFY(w->columnLabelVisible(c));
            QCOMPARE(w->layout().columns[size_t(c)].columnWidth, 4.6);
            QCOMPARE(w->layout().columns[size_t(c)].contentKind, qint16(2));
        }
        QVERIFY(!w->columnLabelVisible(5));
        QVERIFY(w->redLineVisible());
        QCOMPARE(w->columnLabel(2).left, 1134 + 2608.2);
        // Column 2's right edge dragged 100 twips.
        w->columnClick(2);
        QCOMPARE(w->selectedColumn(), 2);
        QCOMPARE(w->columnCaption(2), QStringLiteral("X"));
        QCOMPARE(control<QLineEdit>("text33")->text(), QStringLiteral("0,5"));
        const double right = w->columnLabel(2).width;
        w->columnMouseMove(2, right, 100);
        w->columnMouseDown(2, true, right, 100);
        w->columnMouseMove(2, right + 100, 100);
        w->columnMouseUp(2);
        QCOMPARE(w->layout().columns[2].columnWidth, 4.8);
        QCOMPARE(w->layout().columns[3].columnWidth, 4.4);
        QCOMPARE(w->layout().columns[1].columnWidth, 4.6);
        // The panel writes into the selected column; "Elimina campo" refuses column 1.
        click("Option5");
        chooseCode(QStringLiteral("[045]"));
        QCOMPARE(w->layout().columns[2].fieldCode, QStringLiteral("[045]"));
        w->columnClick(1);
        click("command6");
        QCOMPARE(messages(), QStringList{QStringLiteral(
                                 "Non è possibile eliminare le righe centrali. Inserirle di nuovo le righe centrali "
                                 "che si sostituiranno alle precedenti.")});
        // Inserting again asks first; No changes nothing.
        data->responder.answer(AnswerNo);
        click("Command7");
        QCOMPARE(messages(), QStringList{QStringLiteral(
                                 "Le righe centrale sostituiranno le precedenti inserite. Confermare l'operazione?")});
        QCOMPARE(w->layout().columns[2].columnWidth, 4.8);
        // Columns that would come out under 0.1 cm are not inserted.
        Type(control<QLineEdit>("text52"), QStringLiteral("20"));
        Type(control<QLineEdit>("text53"), QStringLiteral("18"));
        Type(control<QLineEdit>("text54"), QStringLiteral("4"));
        data->responder.answer(AnswerYes);
        data->responder.answer(AnswerOk);
        click("Command7");
        QCOMPARE(messages().size(), 2);
        QCOMPARE(w->layout().columns[2].columnWidth, 4.8);
        QVERIFY(!w->columnLabelVisible(5));
    }

    void blockLimitsCorrectWithABeep() {
        open();
        const int beeps = data->platform.beeps;
        Type(control<QLineEdit>("text52"), QStringLiteral("25"));
        control<QLineEdit>("text53")->setFocus();
        QCOMPARE(control<QLineEdit>("text52")->text(), QStringLiteral("20"));
        Type(control<QLineEdit>("text53"), QStringLiteral("18,5"));
        control<QLineEdit>("text54")->setFocus();
        QCOMPARE(control<QLineEdit>("text53")->text(), QStringLiteral("0"));
        QCOMPARE(data->platform.beeps, beeps + 2);
    }

    void theNameIsAskedTrimmedAndNeverTakesAnApostrophe() {
        REGVISUAL* w = open();
        click("Command12");
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato inserito il nome del modulo")});
        const int beeps = data->platform.beeps;
        TypeName(control<QComboBox>("Combo5"), QStringLiteral("L'ordine"));
        QCOMPARE(control<QComboBox>("Combo5")->currentText(), QStringLiteral("Lordine"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        // A new name: stored trimmed and cut, added to the list, the editor emptied.
        click("Command5");
        const QString longName = QStringLiteral("  Ordine ") + QString(40, u'x');
        control<QComboBox>("Combo5")->setEditText(longName);
        click("Command12");
        const QString stored = longName.left(40).trimmed();
        QVERIFY(layouts::Type2LayoutExists(stored));
        QCOMPARE(Stored(stored).elements.size(), size_t(1));
        QVERIFY(!w->slotInUse(1));
        QVERIFY(control<QComboBox>("Combo5")->currentText().isEmpty());
        QCOMPARE(control<QComboBox>("Combo5")->findText(stored), 0);
        // The listed name loads; saving it again asks, and No leaves all as it was.
        control<QComboBox>("Combo5")->setEditText(stored);
        leaveName();
        QVERIFY(w->slotInUse(1));
        click("Command5");
        data->responder.answer(AnswerNo);
        click("Command12");
        QCOMPARE(messages(), QStringList{QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?")});
        QCOMPARE(Stored(stored).elements.size(), size_t(1));
        QVERIFY(w->slotInUse(2));
        data->responder.answer(AnswerYes);
        click("Command12");
        messages();
        QCOMPARE(Stored(stored).elements.size(), size_t(2));
        QCOMPARE(control<QComboBox>("Combo5")->count(), 1);  // no second entry
    }

    void aLoadShowsTheStoredPlacesAndHeights() {
        layouts::Type2Layout l = Layout(QStringLiteral("Fattura"), 0, 3);
        l.elements = {Field("[001]", 1, 1, "8", 0), Field("[002]", 1, 2, "14", 0), Field("[003]", 1, 3, "20", 0),
                      Field("[004]", 2.5, 4, "11", 0)};
        Store(l);
        REGVISUAL* w = open();
        control<QComboBox>("Combo5")->setEditText(QStringLiteral("Fattura"));
        leaveName();
        const double heights[] = {0.4, 0.6, 0.8, 0.5};
        for (int i = 1; i <= 4; ++i) QCOMPARE(w->layout().elements[size_t(i)].height, heights[i - 1]);
        QCOMPARE(w->fieldLabel(4).left, 2.5 * 567);
        QCOMPARE(control<QLineEdit>("text51")->text(), QStringLiteral("5"));
        QCOMPARE(control<QComboBox>("Combo8")->currentText(), QStringLiteral("Tutti"));
        QVERIFY(w->columnLabelVisible(3));
        QCOMPARE(w->columnLabel(2).left, 567 + 2 * 567.0);
        // A name not stored keeps what is shown.
        control<QComboBox>("Combo5")->setEditText(QStringLiteral("Copia"));
        leaveName();
        QVERIFY(w->slotInUse(4));
    }

    void deletingAsksTwice() {
        Store(Layout(QStringLiteral("Fattura"), 2, 1));
        REGVISUAL* w = open();
        control<QComboBox>("Combo5")->setEditText(QStringLiteral("Fattura"));
        leaveName();
        data->responder.answer(AnswerYes);
        data->responder.answer(AnswerNo);
        click("Command18");
        QCOMPARE(messages(), (QStringList{QStringLiteral("Conferma cancellazione del modulo selezionato"),
                                          QStringLiteral("Riconferma cancellazione")}));
        QVERIFY(layouts::Type2LayoutExists(QStringLiteral("Fattura")));
        data->responder.answer(AnswerYes);
        data->responder.answer(AnswerYes);
        click("Command18");
        QCOMPARE(data->responder.messages().back().title, QStringLiteral("Tavro"));
        messages();
        QVERIFY(!layouts::Type2LayoutExists(QStringLiteral("Fattura")));
        QCOMPARE(control<QComboBox>("Combo5")->count(), 0);
        QVERIFY(!w->slotInUse(1));
    }

    // A layout loaded and then worked on, its name box entered again and a
    // message that refuses nothing shown meanwhile (the program's own
    // window, closed by Enter and by a click): no load runs, the field
    // inserted since stays.  Leaving the box afterwards loads the stored
    // layout, as leaving it always does.
    void aMessageInTheNameBoxLoadsNothing_data() { testsupport::RealMessages::addClosingRows(); }
    void aMessageInTheNameBoxLoadsNothing() {
        QFETCH(int, how);
        Store(Layout(QStringLiteral("Fattura"), 4, 3));
        const testsupport::BackupStandIn backup;
        REGVISUAL* w = open();
        auto* names = control<QComboBox>("Combo5");
        names->setEditText(QStringLiteral("Fattura"));
        leaveName();
        QVERIFY(w->slotInUse(4) && !w->slotInUse(5));
        click("Command5");
        testsupport::Settle();
        QVERIFY(w->slotInUse(5));
        names->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        {
            testsupport::RealMessages messages(testsupport::RealMessages::Close(how), data->responder);
            QVERIFY(frame->trigger(QStringLiteral("v16")));
            testsupport::Settle();
            QVERIFY(messages.backIn(names));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("Tutte le finestre devono essere chiuse prima di "
                                                                "effettuare l'operazione richiesta")});
        }
        QVERIFY(w->slotInUse(5));
        QCOMPARE(names->currentText(), QStringLiteral("Fattura"));
        QTest::keyClick(names, Qt::Key_Tab);
        testsupport::Settle();
        QVERIFY(!names->hasFocus());
        QVERIFY(w->slotInUse(4) && !w->slotInUse(5));
    }

    void aLayoutLargerThanTheEditorIsOnlyShown() {
        Store(Layout(QStringLiteral("Grande"), 310, 2));
        REGVISUAL* w = open();
        data->responder.answer(AnswerOk);
        control<QComboBox>("Combo5")->setEditText(QStringLiteral("Grande"));
        leaveName();
        QCOMPARE(messages().size(), 1);
        QVERIFY(w->viewOnly());
        QVERIFY(w->slotInUse(300));
        data->responder.answer(AnswerOk);
        click("Command12");
        QCOMPARE(messages().size(), 1);
        QCOMPARE(Stored(QStringLiteral("Grande")).elements.size(), size_t(310));
    }

    void thePreviewShowsCodesOrAsterisks() {
        REGVISUAL* w = open();
        click("Command5");
        click("Option5");
        chooseCode(QStringLiteral("[048]"));
        control<QCheckBox>("check51")->setChecked(true);
        click("check53");  // below the first
        click("Command5");
        QCOMPARE(w->layout().elements[2].top, 0.5);
        click("Option6");
        Type(control<QLineEdit>("text100"), QStringLiteral("Totale"));
        control<QTabWidget>("TabPro1")->setCurrentIndex(1);
        // The two fields, then the block of one empty column.
        QCOMPARE(CellTexts(w->VS), (QStringList{QStringLiteral("[048]"), QStringLiteral("Totale"), QString()}));
        click("Command15");
        QCOMPARE(CellTexts(w->VS), (QStringList{QString(30, u'*'), QStringLiteral("Totale"), QString()}));
        // For a person to look at, with TAVRO_SHOTS naming a folder.
        if (const QString shots = qEnvironmentVariable("TAVRO_SHOTS"); !shots.isEmpty()) {
            testsupport::Settle();
            w->grab().save(shots + QStringLiteral("/REGVISUAL-anteprima.png"));
        }
        click("Command16");
        QCOMPARE(CellTexts(w->VS).first(), QStringLiteral("[048]"));
        // The page goes to the printer as drawn.
        click("Command17");
        QCOMPARE(data->platform.prints.size(), size_t(1));
    }
};

TAVRO_QTEST_MAIN(RegVisualTest)
#include "qtest_regvisual.moc"
