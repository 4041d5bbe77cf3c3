// The registration and change windows of an asset, opened from their menu
// keys and driven through their named controls: the plan built and edited
// in its grid, every check of "&Registra" in its order with its exact text,
// the numbering, the change that keeps number, manual flag and marks, the
// lookup list.

#include "assets/Assets.h"
#include "assets/PlanGrid.h"
#include "assets/REGBENE.h"
#include "assets/VARBENE.h"
#include "assets/ricercab.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/assets/AssetWindowKit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <memory>

using namespace assettest;
using namespace assets;

namespace {

void typeDate(DateField* field, const QString& date) {
    field->setFocus();
    settle();
    field->setDateText(date);
}

}  // namespace

class AssetEntryTest : public assettest::AssetWindowTest {
    Q_OBJECT
    // Types the asset's fields of REGBENE or VARBENE.
    void fill(const char* w, const QString& description, const QString& amount, const QString& already,
              const QString& rate, const QString& date = QStringLiteral("15/03/2024")) {
        type(control<QLineEdit>(w, "text1"), description);
        type(control<QLineEdit>(w, "text2"), QStringLiteral("MACCHINE"));
        typeDate(control<DateField>(w, "text4"), date);
        type(control<QLineEdit>(w, "text6"), amount);
        type(control<QLineEdit>(w, "text7"), already);
        type(control<QLineEdit>(w, "text9"), rate);
        control<QLineEdit>(w, "text10")->setFocus();
        settle();
    }
    PlanGridModel* grid(const char* w) { return control<PlanGrid>(w, "TDBGrid1")->model(); }
    std::vector<double> totals(const char* w) {
        std::vector<double> v;
        for (const PlanRow& r : grid(w)->plan().rows) v.push_back(r.totalPercent);
        return v;
    }
    // Types `text` into the cell as the operator does: the cell made current,
    // the keys typed, Enter.
    void typeCell(const char* w, int row, int column, const QString& text) {
        auto* view = control<QTableView>(w, "TDBGrid1Right");
        view->setFocus();
        view->setCurrentIndex(grid(w)->index(row, column));
        settle();
        QTest::keyClicks(view, text.left(1));
        settle();
        // The cell's editor on the screen, not one of an earlier edit still
        // waiting to be deleted.
        QPointer<QLineEdit> editor;
        for (QLineEdit* e : view->findChildren<QLineEdit*>(QStringLiteral("cellEditor")))
            if (e->isVisible()) editor = e;
        if (editor && text.size() > 1) QTest::keyClicks(editor, text.mid(1));
        if (editor) {
            QTest::keyClick(editor, Qt::Key_Return);
            // The grid commits the cell and closes its editor through a
            // queued call: the edit is done when the editor is gone.
            QTRY_VERIFY(!editor || !editor->isVisible());
        }
        settle();
    }

private slots:
    void initTestCase() {
        windows::registerWindowClass<REGBENE>();
        windows::registerWindowClass<VARBENE>();
        windows::registerWindowClass<ricercab>();
    }
    void init() { startProgram(); }
    void cleanup() { stopProgram(); }

    // The description holds 30 characters: a key past them, or a paste cut
    // to them, is not taken without a word (a beep says so).
    void aDescriptionPastThirtyCharactersBeeps() {
        open("sc1", "REGBENE");
        auto* description = control<QLineEdit>("REGBENE", "text1");
        description->setFocus();
        const QString thirty = QStringLiteral("Tornio parallelo da banco 1234");
        QCOMPARE(thirty.size(), 30);
        int beeps = data->platform.beeps;
        QTest::keyClicks(description, thirty);
        QCOMPARE(data->platform.beeps, beeps);
        QTest::keyClicks(description, QStringLiteral("5"));
        QCOMPARE(description->text(), thirty);
        QCOMPARE(data->platform.beeps, beeps + 1);
        description->clear();
        beeps = data->platform.beeps;
        QApplication::clipboard()->setText(thirty + QStringLiteral(" con motore"));
        description->paste();
        QCOMPARE(description->text(), thirty);
        QCOMPARE(data->platform.beeps, beeps + 1);
    }

    void registersAPlanEditedInItsGrid() {
        QWidget* w = open("sc1", "REGBENE");
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione bene ammortizzabile"));
        fill("REGBENE", QStringLiteral("  Tornio "), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("20"));
        QCOMPARE(control<QLineEdit>("REGBENE", "text8")->text(), QStringLiteral("1.000,00"));
        control<QCheckBox>("REGBENE", "Check1")->setChecked(true);
        click(control<QPushButton>("REGBENE", "command1"));
        QCOMPARE(totals("REGBENE"), (std::vector<double>{10, 20, 20, 20, 20, 10}));
        testsupport::ViewRows right(control<QTableView>("REGBENE", "TDBGrid1Right"));
        QCOMPARE(right.headerText(ColAdjustmentPercent), QStringLiteral("-Ri +Ac"));
        QCOMPARE(right.text(0, ColYearTotal), QStringLiteral("100,00"));
        testsupport::ViewRows left(control<QTableView>("REGBENE", "TDBGrid1Left"));
        QCOMPARE(left.text(5, ColYear), QStringLiteral("2029"));
        QCOMPARE(left.text(5, ColRowNumber), QStringLiteral("6"));

        // "-Ri +Ac" of -5 in the second row: the plan re-flows to 100
        typeCell("REGBENE", 1, ColAdjustmentPercent, QStringLiteral("-5"));
        QCOMPARE(totals("REGBENE"), (std::vector<double>{10, 15, 20, 20, 20, 15}));
        QCOMPARE(right.text(1, ColTotalPercent), QStringLiteral("15,00"));
        QCOMPARE(messages(), QStringList());
        // a locked column refuses typing; a refused key beeps
        const int beeps = data->platform.beeps;
        typeCell("REGBENE", 2, ColAnticipatedPercent, QStringLiteral("x"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        // an anticipated 10 % on the last row takes the totals above the amount
        typeCell("REGBENE", 5, ColAnticipatedPercent, QStringLiteral("10"));
        QCOMPARE(messages(), QStringList{QStringLiteral(
                                 "Il totale delle quote annuali è maggiore all'importo da ammortizzare")});
        typeCell("REGBENE", 5, ColAnticipatedPercent, QStringLiteral("0"));
        messages();
        w->grab().save(testsupport::ShotFile(QStringLiteral("assets-REGBENE.png")));

        click(control<QPushButton>("REGBENE", "Command2"));
        QCOMPARE(messages(), QStringList());
        const AssetRecord a = stored(QStringLiteral("00001"));
        QCOMPARE(a.description, QStringLiteral("Tornio"));
        QCOMPARE(a.category, QStringLiteral("MACCHINE"));
        QCOMPARE(a.lastPlanRow, qint16(5));
        QCOMPARE(a.halfFirstYear, qint16(1));
        QCOMPARE(a.totalPercent[1], 15.0);
        QCOMPARE(a.purchaseDate, QStringLiteral("15/03/2024"));
        QCOMPARE(data->counter("ba"), 1);
        QVERIFY(control<QLineEdit>("REGBENE", "text1")->text().isEmpty());
        QCOMPARE(grid("REGBENE")->rowCount(), 1);

        // the same description again, as typed and trimmed
        type(control<QLineEdit>("REGBENE", "text1"), QStringLiteral("Tornio"));
        control<QLineEdit>("REGBENE", "text2")->setFocus();
        settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Bene ammortizzabile già presente")});
        fill("REGBENE", QStringLiteral("Tornio "), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("20"));
        messages();
        click(control<QPushButton>("REGBENE", "Command2"));
        QCOMPARE(messages(), QStringList{QStringLiteral("Bene ammortizzabile già presente")});
    }

    void everyCheckOfRegistrationInOrder() {
        open("sc1", "REGBENE");
        auto save = [&] {
            click(control<QPushButton>("REGBENE", "Command2"));
            return messages();
        };
        // an empty description: nothing at all
        QVERIFY(save().isEmpty());
        fill("REGBENE", QStringLiteral("Fresa"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("50"));
        QCOMPARE(save(), QStringList{QStringLiteral("Importo da ammortizzare negativo")});
        type(control<QLineEdit>("REGBENE", "text7"), QStringLiteral("100"));
        control<QLineEdit>("REGBENE", "text10")->setFocus();
        QCOMPARE(save(), QStringList{QStringLiteral("Importo da ammortizzare uguale a zero")});
        type(control<QLineEdit>("REGBENE", "text7"), QStringLiteral("0"));
        control<QLineEdit>("REGBENE", "text10")->setFocus();
        settle();
        // no plan yet: the fresh window answers "Nessuna rata pianificata"
        QCOMPARE(save(), QStringList{QStringLiteral("Nessuna rata pianificata")});
        control<QCheckBox>("REGBENE", "Check20")->setChecked(true);
        QCOMPARE(save(), QStringList{QStringLiteral("E' stato selezionato già ammortizzato al 100%, ma la "
                                                    "percentuale di ammortamento inserita non corrisponde")});
        type(control<QLineEdit>("REGBENE", "text9"), QStringLiteral("100"));
        control<QCheckBox>("REGBENE", "Check1")->setChecked(true);
        click(control<QPushButton>("REGBENE", "command1"));
        QCOMPARE(grid("REGBENE")->rowCount(), 2);
        QCOMPARE(save(), QStringList{QStringLiteral(
                             "E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati")});
        control<QCheckBox>("REGBENE", "Check1")->setChecked(false);
        click(control<QPushButton>("REGBENE", "command1"));
        QCOMPARE(grid("REGBENE")->rowCount(), 1);
        // the amount changed after the plan
        type(control<QLineEdit>("REGBENE", "text6"), QStringLiteral("150"));
        control<QLineEdit>("REGBENE", "text10")->setFocus();
        QCOMPARE(save(), QStringList{QStringLiteral(
                             "Il totale delle quote annuali non è uguale all'importo da ammortizzare")});
        QCOMPARE(data->responder.messages().size(), size_t(0));
        click(control<QPushButton>("REGBENE", "command1"));
        QVERIFY(save().isEmpty());
        const AssetRecord a = stored(QStringLiteral("00001"));
        QCOMPARE(a.depreciatedMark[0], qint16(1));
        QCOMPARE(a.yearTotal[0], 150.0);
        // after the save the plan went with its last row: a second press of
        // "&Registra" reads no rows that are gone
        fill("REGBENE", QStringLiteral("Banco"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("100"));
        control<QCheckBox>("REGBENE", "Check20")->setChecked(false);
        QCOMPARE(save(), QStringList{QStringLiteral("Nessuna rata pianificata")});

        // the rate's limits when it is left
        type(control<QLineEdit>("REGBENE", "text9"), QStringLiteral("1"));
        control<QLineEdit>("REGBENE", "text10")->setFocus();
        settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("La percentuale non può essere minore del 2%")});
        type(control<QLineEdit>("REGBENE", "text9"), QStringLiteral("101"));
        control<QLineEdit>("REGBENE", "text10")->setFocus();
        settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("La percentuale non può essere maggiore del 100%")});
    }

    // Each field's refusal speaks of that field, and of no other: 1e308 in
    // an amount is no amount, whatever the rate; in the rate, the letter and
    // the digit past its three are refused with a beep, and what stays is a
    // percentage above 100.  Leaving the field, "&Pianifica" and "&Registra"
    // each say it once, with the focus back in the field.
    void aRefusalSpeaksOfItsOwnField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("keyBeeps");
        QTest::addColumn<QString>("message");
        const QString amount = QStringLiteral("Importo non valido");
        QTest::newRow("the amount") << "text6" << "1e308" << 0 << amount;
        QTest::newRow("the amount already depreciated") << "text7" << "1e308" << 0 << amount;
        QTest::newRow("the amount to depreciate") << "text8" << "1e308" << 0 << amount;
        QTest::newRow("the rate") << "text9" << "130" << 2
                                  << QStringLiteral("La percentuale non può essere maggiore del 100%");
    }
    void aRefusalSpeaksOfItsOwnField() {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(int, keyBeeps);
        QFETCH(QString, message);
        open("sc1", "REGBENE");
        fill("REGBENE", QStringLiteral("Tornio"), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("20"));
        QCOMPARE(messages(), QStringList());
        auto* f = control<QLineEdit>("REGBENE", qPrintable(field));
        const int beeps = data->platform.beeps;
        type(f, QStringLiteral("1e308"));
        QCOMPARE(f->text(), shown);
        QCOMPARE(data->platform.beeps - beeps, keyBeeps);
        QTest::keyClick(f, Qt::Key_Tab);
        settle();
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(testsupport::FocusName(), field);
        for (const char* button : {"command1", "Command2"}) {
            click(control<QPushButton>("REGBENE", button));
            QCOMPARE(messages(), QStringList{message});
            QCOMPARE(testsupport::FocusName(), field);
        }
        QCOMPARE(grid("REGBENE")->rowCount(), 1);
        QCOMPARE(data->counter("ba"), 0);
    }

    // A refused amount left again by a click in the rate: one message for
    // the one refusal, the cursor back in the amount with what it holds
    // selected, and the rate the cursor leaves is not checked in turn.
    void aRefusalTakingTheCursorBackChecksNoOtherField() {
        open("sc1", "REGBENE");
        fill("REGBENE", QStringLiteral("Tornio"), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("20"));
        QCOMPARE(messages(), QStringList());
        auto* amount = control<QLineEdit>("REGBENE", "text6");
        auto* rate = control<QLineEdit>("REGBENE", "text9");
        // A rate its check would refuse, were the rate left.
        rate->setText(QStringLiteral("1"));
        type(amount, QStringLiteral("1e308"));
        QTest::keyClick(amount, Qt::Key_Tab);
        settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Importo non valido")});
        QCOMPARE(testsupport::FocusName(), QStringLiteral("text6"));
        click(rate);
        QCOMPARE(messages(), QStringList{QStringLiteral("Importo non valido")});
        QCOMPARE(testsupport::FocusName(), QStringLiteral("text6"));
        QCOMPARE(amount->selectedText(), QStringLiteral("1e308"));
        QTest::keyClicks(amount, QStringLiteral("2000"));
        QCOMPARE(amount->text(), QStringLiteral("2000"));
    }

    void numbersJumpOverATakenKey() {
        AssetRecord taken;
        taken.description = QStringLiteral("Vecchio");
        QString key;
        QCOMPARE(RegisterAsset(taken, key), Outcome::Done);
        data->setCounter(QStringLiteral("ba"), 0);
        open("sc1", "REGBENE");
        fill("REGBENE", QStringLiteral("Nuovo"), QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("50"));
        click(control<QPushButton>("REGBENE", "command1"));
        click(control<QPushButton>("REGBENE", "Command2"));
        QVERIFY(messages().isEmpty());
        QCOMPARE(stored(QStringLiteral("00201")).description, QStringLiteral("Nuovo"));
        QCOMPARE(data->counter("ba"), 201);
    }

    void changeKeepsNumberManualFlagAndMarks() {
        AssetRecord a;
        a.description = QStringLiteral("Tornio");
        a.purchaseDate = QStringLiteral("15/03/2024");
        a.purchaseAmount = a.amountToDepreciate = 1000;
        a.depreciationRate = 20;
        PlanInputs in;
        in.purchaseAmount = in.amountToDepreciate = 1000;
        in.rate = 20;
        std::array<qint16, kMaxPlanRows> marks{};
        marks[0] = 1;
        QVERIFY(StorePlanInRecord(BuildDepreciationPlan(in, 2024), marks, a));
        a.manualPlanFlag = 1;
        QString key;
        QCOMPARE(RegisterAsset(a, key), Outcome::Done);
        AssetRecord other = a;
        other.description = QStringLiteral("Fresa");
        QString otherKey;
        QCOMPARE(RegisterAsset(other, otherKey), Outcome::Done);

        open("sc2", "VARBENE");
        QWidget* w = frame->window(QStringLiteral("VARBENE"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Variazione bene ammortizzabile"));
        // F5 opens the lookup list seeded with the field's text
        frame->onModal(QStringLiteral("ricercab"), [](QWidget* list) {
            auto* l = list->findChild<QListWidget*>(QStringLiteral("List1"));
            QCOMPARE(l->count(), 1);  // "Tornio" only follows "T"
            QCOMPARE(l->item(0)->text(), QStringLiteral("Tornio"));
            QTest::keyClick(l, Qt::Key_Return);
        });
        auto* asset = control<QLineEdit>("VARBENE", "text17");
        type(asset, QStringLiteral("T"));
        QTest::keyClick(asset, Qt::Key_F5);
        settle();
        QCOMPARE(asset->text(), QStringLiteral("Tornio"));
        QApplication::setActiveWindow(frame->main());
        asset->setFocus();
        settle();
        control<QLineEdit>("VARBENE", "text2")->setFocus();
        settle();
        QCOMPARE(control<QLineEdit>("VARBENE", "text1")->text(), QStringLiteral("Tornio"));
        QCOMPARE(control<PlanGrid>("VARBENE", "TDBGrid1")->caption(),
                 QStringLiteral("Piano ammortamento (registrato manualmente)"));
        QVERIFY(!control<QPushButton>("VARBENE", "command1")->isEnabled());
        QCOMPARE(grid("VARBENE")->rowCount(), 5);
        // a marked row refuses its cells with a beep, not its note
        int beeps = data->platform.beeps;
        typeCell("VARBENE", 0, ColAdjustmentPercent, QStringLiteral("5"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(grid("VARBENE")->plan().rows[0].adjustmentPercent, 0.0);
        typeCell("VARBENE", 0, ColNote, QStringLiteral("ok"));
        QCOMPARE(grid("VARBENE")->plan().rows[0].note, QStringLiteral("ok"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("assets-VARBENE.png")));

        // the other asset's description is refused
        type(control<QLineEdit>("VARBENE", "text1"), QStringLiteral("Fresa"));
        click(control<QPushButton>("VARBENE", "Command2"));
        QCOMPARE(messages(), QStringList{QStringLiteral("Descrizione già registrata")});
        // the same in other capitals is fine
        type(control<QLineEdit>("VARBENE", "text1"), QStringLiteral("TORNIO"));
        type(control<QLineEdit>("VARBENE", "text6"), QStringLiteral("2000"));
        control<QLineEdit>("VARBENE", "text10")->setFocus();
        settle();
        click(control<QPushButton>("VARBENE", "Command2"));
        QVERIFY(messages().isEmpty());
        const AssetRecord s = stored(key);
        QCOMPARE(s.description, QStringLiteral("TORNIO"));
        QCOMPARE(s.purchaseAmount, 2000.0);
        QCOMPARE(s.amountToDepreciate, 2000.0);
        QCOMPARE(s.manualPlanFlag, qint16(1));
        QCOMPARE(s.depreciatedMark[0], qint16(1));
        QCOMPARE(s.planNote[0], QStringLiteral("ok"));
        QCOMPARE(stored(otherKey).description, QStringLiteral("Fresa"));
        QCOMPARE(data->counter("ba"), 2);
        // pressed again: the description is empty, nothing happens
        click(control<QPushButton>("VARBENE", "Command2"));
        QVERIFY(messages().isEmpty());
    }

    void changeRefusesDisposedAndUnloaded() {
        AssetRecord a;
        a.description = QStringLiteral("Auto");
        a.purchaseDate = QStringLiteral("01/01/2024");
        QString key;
        QCOMPARE(RegisterAsset(a, key), Outcome::Done);
        QCOMPARE(DisposeAsset(key, QStringLiteral("02/01/2024"), QString()), Outcome::Done);
        open("sc2", "VARBENE");
        type(control<QLineEdit>("VARBENE", "text17"), QStringLiteral("Auto"));
        control<QLineEdit>("VARBENE", "text2")->setFocus();
        settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Bene già dismesso")});
        QVERIFY(control<QLineEdit>("VARBENE", "text1")->text().isEmpty());
        // a description typed into a window with nothing loaded writes nothing
        fill("VARBENE", QStringLiteral("Auto"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("50"));
        data->responder.answer(AnswerYes);
        click(control<QPushButton>("VARBENE", "command1"));
        QCOMPARE(messages(), QStringList{QStringLiteral("Ricalcolare il piano di ammortamento?")});
        const int beeps = data->platform.beeps;
        click(control<QPushButton>("VARBENE", "Command2"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(stored(key).purchaseAmount, 0.0);
    }
};

TAVRO_QTEST_MAIN(AssetEntryTest)
#include "qtest_asset_entry.moc"
