// The other asset windows opened from their menu keys and driven through
// their named controls: the view of a disposed and of a manually planned
// asset, the deletion with its log line, the year's mark with its questions
// (twice writes nothing) and its cancellation, the manual plan keeping a mark
// set meanwhile, the disposal refused before the purchase and a second time,
// and the cards, the summary and the list as printed pages.

#include "assets/AMMBENE.h"
#include "assets/ANNAMM.h"
#include "assets/ANNBENE.h"
#include "assets/Assets.h"
#include "assets/DIMISBENE.h"
#include "assets/ELENBENE.h"
#include "assets/PIANOBENE.h"
#include "assets/PlanGrid.h"
#include "assets/RIEPBENE.h"
#include "assets/STABENE.h"
#include "assets/VISBENE.h"
#include "assets/ricercab.h"
#include "shared/ANTEP.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "tests/assets/AssetWindowKit.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace assettest;
using namespace assets;

namespace {

void leave(QLineEdit* field, QWidget* to) {
    (void)field;
    to->setFocus();
    settle();
}

// Builds one string list per page from the preview window's document, page 0 first. With no
// preview window loaded it returns an empty list, so a check such as pages.size() == 2 fails
// rather than reading a window that is not there.
QList<QStringList> printedPages() {
    QList<QStringList> pages;
    if (!PreviewWindowLoaded()) return pages;
    const print::PrintDocument& doc = PreviewWindow().document();
    for (int i = 0; i < doc.pageCount(); ++i) pages << doc.pageLines(i);
    return pages;
}

}  // namespace

// init and cleanup wrap every test slot in startProgram and stopProgram, so each test adds its own
// assets through addAsset and checks the records it reads back with stored(key).
class AssetRegisterTest : public assettest::AssetWindowTest {
    Q_OBJECT

private slots:
    // Runs once before any test and registers the window classes that the tests later open by
    // name, through menu keys, through open() and through onModal.
    void initTestCase() {
        windows::registerWindowClass<VISBENE>();
        windows::registerWindowClass<ANNBENE>();
        windows::registerWindowClass<AMMBENE>();
        windows::registerWindowClass<ANNAMM>();
        windows::registerWindowClass<PIANOBENE>();
        windows::registerWindowClass<DIMISBENE>();
        windows::registerWindowClass<STABENE>();
        windows::registerWindowClass<RIEPBENE>();
        windows::registerWindowClass<ELENBENE>();
        windows::registerWindowClass<ricercab>();
    }
    void init() { startProgram(); }
    void cleanup() { stopProgram(); }

    // Tornio gets a manual plan copied from its own record and is then disposed on 01/01/2025, so
    // one view must show both the disposal label and the manual-plan caption. The amount 1234.5
    // shows as "1.234,50" with dot grouping and a decimal comma, and 50 shows as "50,00".
    void viewShowsADisposedAndAManualAsset() {
        const QString key = addAsset(QStringLiteral("Tornio"), 1234.5, 50, 2024);
        QVERIFY(SaveManualPlan(key, PlanFromRecord(stored(key))) == Outcome::Done);
        QVERIFY(DisposeAsset(key, QStringLiteral("01/01/2025"), QString()) == Outcome::Done);
        QWidget* w = open("sc3", "VISBENE");
        QCOMPARE(w->windowTitle(), QStringLiteral("Bene ammortizzabile"));
        auto* field = control<QLineEdit>("VISBENE", "text17");
        type(field, QStringLiteral("Tornio"));
        // Typing alone does not load the asset. Focus has to leave the field, first to the right
        // grid and then through clearFocus, before the labels read Tornio. The field is blank
        // again afterwards, as checked below.
        leave(field, control<QTableView>("VISBENE", "TDBGrid1Right"));
        control<QLineEdit>("VISBENE", "text17")->clearFocus();
        settle();
        QCOMPARE(control<QLabel>("VISBENE", "Label101")->text(), QStringLiteral("Tornio"));
        QCOMPARE(control<QLabel>("VISBENE", "Label300")->text(), QStringLiteral("Bene dismesso"));
        QCOMPARE(control<QLabel>("VISBENE", "Label106")->text(), QStringLiteral("1.234,50"));
        QCOMPARE(control<QLabel>("VISBENE", "Label107")->text(), QStringLiteral("0,00"));
        QCOMPARE(control<QLabel>("VISBENE", "Label109")->text(), QStringLiteral("50,00"));
        QVERIFY(control<QLabel>("VISBENE", "Label200")->text().isEmpty());
        QCOMPARE(control<PlanGrid>("VISBENE", "TDBGrid1")->caption(),
                 QStringLiteral("Piano ammortamento (registrato manualmente)"));
        QCOMPARE(control<PlanGrid>("VISBENE", "TDBGrid1")->model()->rowCount(), 2);
        QVERIFY(field->text().isEmpty());
        // a description that names nothing: a beep, the asset stays on show
        const int beeps = data->platform.beeps;
        type(field, QStringLiteral("Nulla"));
        control<QLineEdit>("VISBENE", "text17")->clearFocus();
        settle();
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(control<QLabel>("VISBENE", "Label101")->text(), QStringLiteral("Tornio"));
    }

    // Deletion runs in a modal window, so every step happens inside the onModal callback, and
    // trigger("sc4") returns only after w->close().
    void deletionAsksLogsAndEmpties() {
        const QString key = addAsset(QStringLiteral("Tornio"), 1000, 50, 2024);
        // Set only at the end of the callback, so the test fails if the modal window never
        // appeared and the callback never ran.
        bool drove = false;
        frame->onModal(QStringLiteral("ANNBENE"), [&](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>(QStringLiteral("text17"));
            auto* del = w->findChild<QPushButton*>(QStringLiteral("command1"));
            // an empty field: nothing asked
            click(del);
            QVERIFY(data->responder.messages().empty());
            field->setText(QStringLiteral("Tornio"));
            // Each queued answer serves the next question. No leaves the record findable by key.
            // Yes deletes it and blanks the field.
            data->responder.answer(AnswerNo);
            click(del);
            AssetRecord still;
            QVERIFY(FindAssetByKey(key, still) == vmx::Ok);
            data->responder.answer(AnswerYes);
            click(del);
            QVERIFY(field->text().isEmpty());
            // a description that names nothing, pressed straight from its
            // field: its beep alone, nothing asked, no delete, no log line
            field->setText(QStringLiteral("Nulla"));
            const int beeps = data->platform.beeps;
            click(del);
            QCOMPARE(data->platform.beeps, beeps + 1);
            QVERIFY(field->hasFocus());
            drove = true;
            w->close();
        });
        QVERIFY(frame->trigger(QStringLiteral("sc4")));
        QVERIFY(drove);
        // Two messages, one for each confirmation asked. The empty field and "Nulla" asked
        // nothing, so they add none.
        QCOMPARE(messages().size(), 2);
        AssetRecord gone;
        QVERIFY(FindAssetByKey(key, gone) != vmx::Ok);
        const QString log = data->errorLog();
        // Only the confirmed deletion writes a log line. The unknown "Nulla" must not appear.
        QVERIFY(log.contains(QStringLiteral("Cancellato dai beni ammortizzabili Tornio")));
        QVERIFY(!log.contains(QStringLiteral("Cancellato dai beni ammortizzabili Nulla")));
    }

    void yearMarkAndItsCancellation() {
        const QString a = addAsset(QStringLiteral("Tornio"), 1000, 50, 2024);
        const QString b = addAsset(QStringLiteral("Auto"), 300, 100, 2024, QStringLiteral("VEICOLI"));
        QWidget* w = open("sc6", "AMMBENE");
        QCOMPARE(w->windowTitle(), QStringLiteral("Ammortamento beni ammortizzabili"));
        QCOMPARE(control<QLineEdit>("AMMBENE", "text1")->text(), G.FiscalYear);
        // Year 1939 is refused on Command3 with a single beep, and the list is not filled.
        type(control<QLineEdit>("AMMBENE", "text1"), QStringLiteral("1939"));
        int beeps = data->platform.beeps;
        click(control<QPushButton>("AMMBENE", "Command3"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        type(control<QLineEdit>("AMMBENE", "text1"), QStringLiteral("2024"));
        // Auto was added under VEICOLI, so the "macchine" filter lists only Tornio. 1000 at 50
        // gives 500,00. The description is padded to 31 columns and the amount is right-aligned in
        // 14.
        type(control<QLineEdit>("AMMBENE", "text2"), QStringLiteral("macchine"));
        click(control<QPushButton>("AMMBENE", "Command3"));
        auto* list = control<QListWidget>("AMMBENE", "List1");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Tornio").leftJustified(31) + QStringLiteral("500,00").rightJustified(14));
        data->responder.answer(AnswerNo);
        click(control<QPushButton>("AMMBENE", "Command2"));
        QCOMPARE(messages(), QStringList{QStringLiteral(
                                 "Viene effettuato l'ammortamento dei beni per l'anno indicato. Confermare l'operazione?")});
        // Slot 0 holds the mark for 2024, the purchase year. Answering No leaves it at 0.
        QCOMPARE(stored(a).depreciatedMark[0], qint16(0));
        data->responder.answer(AnswerYes);
        click(control<QPushButton>("AMMBENE", "Command2"));
        // A confirmed mark closes AMMBENE and sets only Tornio's slot to 1. Auto, outside the
        // chosen category, keeps 0.
        QVERIFY(!frame->openWindows().contains(QStringLiteral("AMMBENE")));
        QCOMPARE(stored(a).depreciatedMark[0], qint16(1));
        QCOMPARE(stored(b).depreciatedMark[0], qint16(0));
        // Reads the confirmation message here so that the exact comparison after ANNAMM holds only
        // its own two questions.
        messages();

        open("sc7", "ANNAMM");
        type(control<QLineEdit>("ANNAMM", "text1"), QStringLiteral("2024"));
        click(control<QPushButton>("ANNAMM", "Command3"));
        QCOMPARE(control<QListWidget>("ANNAMM", "List1")->count(), 1);
        // Cancellation asks twice. Yes then No stops at the second question and the mark stays 1.
        // Two Yes answers clear it back to 0.
        data->responder.answer(AnswerYes);
        data->responder.answer(AnswerNo);
        click(control<QPushButton>("ANNAMM", "Command2"));
        QCOMPARE(messages(), (QStringList{QStringLiteral("Viene effettuato l'annullamento dell'ammortamento registrato "
                                                         "dei beni per l'anno indicato. Confermare l'operazione?"),
                                          QStringLiteral("Riconfermare l'operazione?")}));
        QCOMPARE(stored(a).depreciatedMark[0], qint16(1));
        data->responder.answer(AnswerYes);
        data->responder.answer(AnswerYes);
        click(control<QPushButton>("ANNAMM", "Command2"));
        QCOMPARE(stored(a).depreciatedMark[0], qint16(0));
    }

    void manualPlanKeepsAMarkSetMeanwhile() {
        const QString key = addAsset(QStringLiteral("Tornio"), 1000, 50, 2024);
        QWidget* w = open("sc10", "PIANOBENE");
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione manuale piano ammortamento"));
        auto* field = control<QLineEdit>("PIANOBENE", "text17");
        type(field, QStringLiteral("Tornio"));
        click(control<QPushButton>("PIANOBENE", "command1"));  // leaves the field, loads, inserts
        auto* grid = control<PlanGrid>("PIANOBENE", "TDBGrid1");
        // Purchased in 2024, the loaded plan plus the inserted row gives three rows, so row index
        // 2 is year 2026.
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->plan().rows[2].year, 2026);
        // the row's rate typed: its quotas follow, unrounded
        auto* view = grid->right();
        view->setFocus();
        view->setCurrentIndex(grid->model()->index(2, ColOrdinaryPercent));
        // The first key opens the cell editor holding "1", and "0,5" extends it to 10,5. Worked
        // number: 1000 × 10.5% = 105.0, stored as is.
        QTest::keyClicks(view, QStringLiteral("1"));
        auto* editor = view->findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("0,5"));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        QCOMPARE(grid->model()->plan().rows[2].yearTotal, 105.0);
        // another workstation marks 2025 meanwhile
        QVERIFY(MarkYear(2025, {}, true) == Outcome::Done);
        // The plan was loaded before MarkYear set 2025. Saving still leaves depreciatedMark[1] at
        // 1, next to the manual flag, last row index 2 and yearTotal[2] of 105.
        click(control<QPushButton>("PIANOBENE", "Command2"));
        const AssetRecord s = stored(key);
        QCOMPARE(s.manualPlanFlag, qint16(1));
        QCOMPARE(s.lastPlanRow, qint16(2));
        QCOMPARE(s.depreciatedMark[1], qint16(1));
        QCOMPARE(s.yearTotal[2], 105.0);
        QVERIFY(field->text().isEmpty());
        // the only row cannot go, and nothing loaded takes no row
        const int beeps = data->platform.beeps;
        click(control<QPushButton>("PIANOBENE", "Command4"));
        QCOMPARE(data->platform.beeps, beeps + 1);
    }

    void disposalRefusedBeforePurchaseAndTwice() {
        const QString key = addAsset(QStringLiteral("Tornio"), 1000, 50, 2024);
        QWidget* w = open("sc11", "DIMISBENE");
        QCOMPARE(w->windowTitle(), QStringLiteral("Dismissione bene ammortizzabile"));
        type(control<QLineEdit>("DIMISBENE", "text17"), QStringLiteral("Tornio"));
        auto* date = control<DateField>("DIMISBENE", "text4");
        date->setFocus();
        settle();
        // 14/03/2024 is refused as before the purchase and 15/03/2024 is accepted, so the boundary
        // lies between those two days.
        date->setDateText(QStringLiteral("14/03/2024"));
        type(control<QLineEdit>("DIMISBENE", "text10"), QStringLiteral("ceduto"));
        click(control<QPushButton>("DIMISBENE", "command1"));
        QCOMPARE(messages(), QStringList{QStringLiteral("La data inserita è precedente alla data di acquisto.")});
        date->setDateText(QStringLiteral("15/03/2024"));
        data->responder.answer(AnswerYes);
        click(control<QPushButton>("DIMISBENE", "command1"));
        // Only the confirmation question is counted. The answer Yes disposes the asset, stores the
        // note "ceduto" and blanks the description field.
        QCOMPARE(messages().size(), 1);
        QCOMPARE(stored(key).disposedFlag, qint16(1));
        QCOMPARE(stored(key).disposalNote, QStringLiteral("ceduto"));
        QVERIFY(control<QLineEdit>("DIMISBENE", "text17")->text().isEmpty());
        type(control<QLineEdit>("DIMISBENE", "text17"), QStringLiteral("Tornio"));
        date->setFocus();
        settle();
        date->setDateText(QStringLiteral("16/03/2024"));
        // The asset is already disposed, so no question is asked and the only message is the
        // refusal, including its leading spaces.
        click(control<QPushButton>("DIMISBENE", "command1"));
        QCOMPARE(messages(), QStringList{QStringLiteral("   Il bene ammortizzabile risulta già dismesso")});
    }

    void cardsSummaryAndListPrint() {
        addAsset(QStringLiteral("Tornio"), 1000, 50, 2024);
        addAsset(QStringLiteral("Auto"), 300, 100, 2024, QStringLiteral("veicoli"));
        open("sc5", "STABENE");
        click(control<QRadioButton>("STABENE", "Option3"));
        control<QCheckBox>("STABENE", "Check4")->setChecked(true);
        // A start page of 0 is refused with a message. Start page 5 numbers the two cards 5 and 6.
        type(control<QLineEdit>("STABENE", "text10"), QStringLiteral("0"));
        click(control<QPushButton>("STABENE", "command1"));
        QCOMPARE(messages(), QStringList{QStringLiteral("Il numero di pagina iniziale non può essere zero")});
        type(control<QLineEdit>("STABENE", "text10"), QStringLiteral("5"));
        click(control<QPushButton>("STABENE", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 2);  // one card a page
        QCOMPARE(pages[0][1].trimmed(), QStringLiteral("SCHEDA BENE AMMORTIZZABILE: Auto"));
        QVERIFY(pages[0][2].endsWith(QStringLiteral(" 5")));
        QVERIFY(pages[1][2].endsWith(QStringLiteral(" 6")));
        // Both cards come from a single print, not one print per card.
        QCOMPARE(data->platform.prints.size(), size_t(1));
        {  // a picture of the first card, for a person to look at
            // The image is saved for a person to look at and is never asserted on. The painter
            // scale maps the document's A4 twip coordinates onto the 794 × 1123 image.
            QImage paper(794, 1123, QImage::Format_RGB32);
            paper.fill(Qt::white);
            QPainter painter(&paper);
            painter.scale(paper.width() / print::kA4WidthTwips, paper.height() / print::kA4HeightTwips);
            PreviewWindow().document().paintPage(painter, 0);
            painter.end();
            paper.save(testsupport::ShotFile(QStringLiteral("assets-card.png")));
        }

        open("sc8", "RIEPBENE");
        type(control<QLineEdit>("RIEPBENE", "text1"), QStringLiteral("2024"));
        click(control<QRadioButton>("RIEPBENE", "Option2"));
        click(control<QPushButton>("RIEPBENE", "Command3"));
        // With Option2 and year 2024, the two assets fill four list lines.
        QCOMPARE(control<QListWidget>("RIEPBENE", "List1")->count(), 4);
        click(control<QPushButton>("RIEPBENE", "Command2"));
        pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0][0], QStringLiteral("Ammortamento anno: 2024"));
        QCOMPARE(pages[0][2], QStringLiteral("veicoli").leftJustified(31) + QStringLiteral("300,00").rightJustified(14));

        open("sc9", "ELENBENE");
        type(control<QLineEdit>("ELENBENE", "text2"), QStringLiteral("MACCHINE"));
        click(control<QPushButton>("ELENBENE", "command1"));
        pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].size(), 8);
        QVERIFY(pages[0][5].startsWith(QStringLiteral("Tornio")));
    }

    void everyMenuKeyOpensItsWindow() {
        // the deletion opens only while no other window is open
        frame->onModal(QStringLiteral("ANNBENE"), [](QWidget* w) { w->close(); });
        QVERIFY(frame->trigger(QStringLiteral("sc4")));
        QVERIFY(frame->modalShown().contains(QStringLiteral("ANNBENE")));
        // Each entry pairs a menu key with the window it must open. QVERIFY2 prints whichever key
        // or name failed. The windows are opened one after another without closing any of them.
        const char* const keys[][2] = {{"sc3", "VISBENE"},  {"sc5", "STABENE"},   {"sc6", "AMMBENE"},
                                       {"sc7", "ANNAMM"},   {"sc8", "RIEPBENE"},  {"sc9", "ELENBENE"},
                                       {"sc10", "PIANOBENE"}, {"sc11", "DIMISBENE"}};
        for (const auto& k : keys) {
            QVERIFY2(frame->trigger(QLatin1String(k[0])), k[0]);
            QVERIFY2(frame->window(QLatin1String(k[1])), k[1]);
        }
    }
};

TAVRO_QTEST_MAIN(AssetRegisterTest)
#include "qtest_asset_register.moc"
