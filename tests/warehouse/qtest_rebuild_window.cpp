// The rebuild window opened from its menu key: "OK" rebuilds every article's
// progressives and tells each article not found, in order; "&Annulla"
// changes nothing.

#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/RICMAG.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QObject>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace stockkit;
using testsupport::FrameAdapter;
using testsupport::TestData;

// Tests for the rebuild window RICMAG, opened modally by menu key p18. putData seeds article A1
// with wrong totals, article A2, and four movements, two of which name articles that do not exist
// (PERSO and ALTRO). It also adds a document with rows for A1 and PERSO, and sets counter "mm" to
// 4. The OK test clicks inside the onModal callback, records the progress bar there, and then
// checks the error texts, beeps and rebuilt totals once trigger returns. The Annulla test checks
// that the wrong totals survive.
class RebuildWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    void putData() {
        // The 10 set here plus the 4 loaded by movement 00000001 give the stock of 14 that is
        // checked after the rebuild.
        ArticleRecord a = PutArticle(QStringLiteral("A1"), 10, 0, 0);
        a.loadedQuantity = 500;  // wrong totals the rebuild puts right
        a.stockQuantity = 510;
        Put("ma", QStringLiteral("A1"), a);
        PutArticle(QStringLiteral("A2"), 0);
        PutMovement(QStringLiteral("00000001"), Movement("ca", QStringLiteral("A1"), 4, 8));
        // PERSO and ALTRO are not in "ma", so each of these movements produces an error message.
        PutMovement(QStringLiteral("00000002"), Movement("sc", QStringLiteral("PERSO"), 1, 1));
        PutMovement(QStringLiteral("00000003"), Movement("ts", QStringLiteral("A2"), 3, 30));
        PutMovement(QStringLiteral("00000004"), Movement("rc", QStringLiteral("ALTRO"), 1, 1));
        // Document row 1 commits 2 of A1, so A1's availability comes to 14 − 2 = 12. Row 2 names
        // PERSO again and produces the third message.
        DocumentRecord order;
        order.slotNumber[2] = QStringLiteral("00001");
        order.rowCode[1] = QStringLiteral("A1");
        order.rowQuantity[1] = 2;
        order.rowCode[2] = QStringLiteral("PERSO");
        order.rowQuantity[2] = 1;
        Put("xx", QStringLiteral("00000001"), order);
        // Counter "mm" at 4 sets the progress maximum, 2 × 4 = 8.
        data->setCounter(QStringLiteral("mm"), 4);
    }

private slots:
    void init() {
        windows::registerWindowClass<RICMAG>();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        putData();
    }
    void cleanup() {
        frame.reset();
        data.reset();
    }

    void okRebuildsAndTellsEachMissingArticleInOrder() {
        int position = -1, maximum = -1;
        // The callback runs while RICMAG is shown. The bar values are copied out because they are
        // checked after trigger returns.
        frame->onModal(QStringLiteral("RICMAG"), [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Ricostruzione progressivi del piano dei magazzino"));
            QCOMPARE(frame->control<QLabel>(QStringLiteral("RICMAG"), QStringLiteral("Label1"))->text(),
                     QStringLiteral("Ricostruzione dei progressivi del magazzino"));
            auto* ok = frame->control<QPushButton>(QStringLiteral("RICMAG"), QStringLiteral("command1"));
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QCOMPARE(frame->control<QPushButton>(QStringLiteral("RICMAG"), QStringLiteral("Command2"))->text(),
                     QStringLiteral("&Annulla"));
            auto* bar = frame->control<QProgressBar>(QStringLiteral("RICMAG"), QStringLiteral("ProgressBar1"));
            // One answer is queued for each of the three not-found messages.
            for (int i = 0; i < 3; ++i) data->responder.answer(AnswerOk);
            QTest::mouseClick(ok, Qt::LeftButton);
            position = bar->value();
            maximum = bar->maximum();
        });
        QVERIFY(frame->trigger(QStringLiteral("p18")));
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("RICMAG")});
        QCOMPARE(maximum, 8);  // twice counter "mm"
        QCOMPARE(position, 7);  // five reads of the movements, two of the documents
        QCOMPARE(data->responder.texts(), (QStringList{QStringLiteral("Non è stato trovato l'articolo PERSO"),
                                                       QStringLiteral("Non è stato trovato l'articolo ALTRO"),
                                                       QStringLiteral("Non è stato trovato l'articolo PERSO")}));
        for (const auto& m : data->responder.messages()) {
            QCOMPARE(m.title, QStringLiteral("Errore"));
            QCOMPARE(m.buttons, 48);
        }
        // Each of the three messages comes with one beep.
        QCOMPARE(data->platform.beeps, 3);
        QVERIFY(frame->window(QStringLiteral("RICMAG")) == nullptr || !frame->window(QStringLiteral("RICMAG"))->isVisible());
        const ArticleRecord a1 = Article(QStringLiteral("A1"));
        QCOMPARE(a1.loadedQuantity, 4.0);
        QCOMPARE(a1.committedQuantity, 2.0);
        QCOMPARE(a1.stockQuantity, 14.0);
        QCOMPARE(a1.availableQuantity, 12.0);
        // A2 has only the "ts" movement of 3, which leaves its loaded quantity and stock at −3.
        QCOMPARE(Article(QStringLiteral("A2")).loadedQuantity, -3.0);
        QCOMPARE(Article(QStringLiteral("A2")).stockQuantity, -3.0);
    }

    void annullaChangesNothing() {
        frame->onModal(QStringLiteral("RICMAG"), [&](QWidget*) {
            QTest::mouseClick(frame->control<QPushButton>(QStringLiteral("RICMAG"), QStringLiteral("Command2")),
                              Qt::LeftButton);
        });
        QVERIFY(frame->trigger(QStringLiteral("p18")));
        // A1 keeps the 500 written by putData, so no rebuild took place.
        QCOMPARE(Article(QStringLiteral("A1")).loadedQuantity, 500.0);
        QVERIFY(data->responder.messages().empty());
    }
};

TAVRO_QTEST_MAIN(RebuildWindowTest)
#include "qtest_rebuild_window.moc"
