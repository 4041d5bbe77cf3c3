// The stock movement view and the movement deletion reached from their menu
// keys and driven through their named controls: the line of a movement, the
// type filter, the view's limit of 2,001 lines, the dates refused, and the
// deletion's question, reversal and list.

#include "warehouse/ANNMOVM.h"
#include "warehouse/VISMOVM.h"

#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/Table.h"
#include "tests/support/Adapter.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"
#include "tests/warehouse/StockKit.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// Builds a movement from plain texts. Dates are year-month-day digits as stored, while the lists
// show them as day/month/year, so "20240315" appears as 15/03/2024. Party and document default to
// empty, which the quick unload of the 16th uses for its party.
StockMovementRecord movement(const char* type, const char* date, const char* article, double q, double v,
                             const char* party = "", const char* document = "") {
    StockMovementRecord m;
    m.movementType = QLatin1String(type);
    m.movementDate = QLatin1String(date);
    m.articleCode = QString::fromUtf8(article);
    m.quantity = q;
    m.value = v;
    m.partyCode = QLatin1String(party);
    m.documentNumber = QLatin1String(document);
    return m;
}

// Zero-pads n to eight digits, so key(1) gives "00000001". The deletion list ends each line with
// this key, and keys from 100 up follow the three stored in init.
QString key(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

const QString kLine1 =
    QStringLiteral("sc 15/03/2024    12 Alfa Ricambi                   C&D1                      2,00      1.234,50");
const QString kLine2 =
    QStringLiteral("ca 15/03/2024     7 Alba Forniture                 A1                        5,00         50,00");
// The quick unload has document "0" and no party, and its line shows blanks in both places rather
// than a zero.
const QString kLine3 =
    QStringLiteral("sc 16/03/2024                                      A1                        1,00         12,50");

}  // namespace

// Every test gets fresh data and a started frame from init. Cleanup unloads all windows and fails
// the test when the frame recorded any message no test expected.
class StockMovementListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // Made from a reference to data, so cleanup resets it before data.
    std::unique_ptr<FrameAdapter> frame;

    // Types a date into the field and leaves it.
    void enterDate(DateField* field, const QString& date, QWidget* next) {
        // Focusing the field and then next makes the window see the date entered and left, which
        // is what lists it or refuses it. Settle after each step lets the focus events run. A null
        // date is entered and left untouched, so the field keeps what it offers on entry.
        field->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        if (!date.isNull()) field->setDateText(date);
        next->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
    }
    VISMOVM* openView() {
        // Returns null when the menu key p8 does not open the window, which callers catch with
        // QVERIFY. Activating the window lets the focus changes of enterDate reach it.
        if (!frame->trigger(QStringLiteral("p8"))) return nullptr;
        auto* w = qobject_cast<VISMOVM*>(frame->window(QStringLiteral("VISMOVM")));
        if (w) QApplication::setActiveWindow(w->window());
        testsupport::Settle();
        return w;
    }

private slots:
    void init() {
        windows::registerWindowClass<VISMOVM>();
        windows::registerWindowClass<ANNMOVM>();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Today and the year's mask are set after the frame starts. The mask is what an entered
        // date field shows, and today is what an untouched one takes.
        G.TodayText = QStringLiteral("16/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        stockkit::StoreParties({{"00100", "Alfa Ricambi", "c"}, {"00101", "Alba Forniture", "f"}});
        // Two movements on the 15th, keyed 1 and 2, and one on the 16th give kLine1, kLine2 and
        // kLine3 in that order.
        stockkit::StoreMovement(key(1), movement("sc", "20240315", "C&D1", 2, 1234.5, "00100", "12"));
        stockkit::StoreMovement(key(2), movement("ca", "20240315", "A1", 5, 50, "00101", "7"));
        // A quick unload: document "0", no party.
        stockkit::StoreMovement(key(3), movement("sc", "20240316", "A1", 1, 12.5, "", "0"));
    }

    void cleanup() {
        windows::unloadAll();
        // Checked before the frame is reset, since these are its messages; they are joined with
        // "|" into the failure text.
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    void theViewListsFromTheDateThroughTheFilter() {
        VISMOVM* w = openView();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Movimenti di magazzino"));
        // The view opens with OptionT checked, which lists every type.
        QVERIFY(w->OptionT->isChecked());
        QCOMPARE(w->Label3->text().size(), 95);
        // Leaving a date lists from it onward: the two movements of the 15th and the one of the
        // 16th.
        enterDate(w->text1, QStringLiteral("15/03/2024"), w->List1);
        testsupport::ViewRows list(w->List1);
        QCOMPARE(list.texts(), (QStringList{kLine1, kLine2, kLine3}));
        // Another filter lists again from the same date.
        w->Option1->click();
        // Option1 keeps only the "ca" movement, Option2 the two "sc" ones, and Option4 matches
        // none of the three.
        QCOMPARE(list.texts(), QStringList{kLine2});
        w->Option2->click();
        QCOMPARE(list.texts(), (QStringList{kLine1, kLine3}));
        w->Option4->click();
        QCOMPARE(list.texts(), QStringList{});
        // No movement on the date: from the first after it.
        w->OptionT->click();
        // The 1st has no movement, yet all three lines from the 15th on are listed.
        enterDate(w->text1, QStringLiteral("01/03/2024"), w->List1);
        QCOMPARE(list.count(), 3);
        // Entering the date empties the list.
        w->text1->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        // Entering the field, without leaving it, is enough to clear the list and put the mask
        // back.
        QCOMPARE(list.count(), 0);
        QCOMPARE(w->text1->dateText(), QStringLiteral("__/__/2024"));
    }

    void theViewsDatesRefused_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("typed");  // null: left untouched
        QTest::addColumn<int>("lines");
        // Left untouched, the date is today, 16/03/2024, which lists only the quick unload.
        QTest::newRow("untouched: today") << "16/03/2024" << QString() << 1;
        // A today outside the mask's year 2024 is refused like a typed date outside it.
        QTest::newRow("untouched, today outside the year") << "02/01/2025" << QString() << -1;
        QTest::newRow("outside the year") << "16/03/2024" << "15/03/2023" << -1;
        QTest::newRow("no such day") << "16/03/2024" << "30/02/2024" << -1;
    }
    void theViewsDatesRefused() {
        QFETCH(QString, today);
        QFETCH(QString, typed);
        QFETCH(int, lines);
        G.TodayText = today;
        VISMOVM* w = openView();
        QVERIFY(w);
        // A refusal shows a message while the date is left, so its reply must be queued before.
        if (lines < 0) data->responder.answer(1);
        enterDate(w->text1, typed, w->List1);
        testsupport::ViewRows list(w->List1);
        // An accepted date, typed or taken from today, shows no message at all.
        if (lines >= 0) {
            QCOMPARE(list.count(), lines);
            QVERIFY(data->responder.messages().empty());
            return;
        }
        // A refused date lists nothing, shows one message titled "Errore" and sends the focus back
        // to the date; QTRY_COMPARE waits for the focus to get there.
        QCOMPARE(list.count(), 0);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        QTRY_COMPARE(w->focusWidget(), static_cast<QWidget*>(w->text1));
    }

    void theViewShowsAtMost2001Lines() {
        {
            // The 2,500 movements are added in one operation and committed together before the
            // view opens.
            vmx::Operation op;
            Table<StockMovementRecord> mm("mm");
            QCOMPARE(mm.open(), qint16(vmx::Ok));
            // The first ten fall on the 20th and the rest on the 21st. Odd i gives "sc" and even i
            // gives "ca", so there are 1,250 of each.
            for (int i = 0; i < 2500; ++i)
                mm.put(key(100 + i), movement(i % 2 ? "sc" : "ca", i < 10 ? "20240320" : "20240321", "A1", 1, 1),
                       vmx::Add);
            QCOMPARE(op.commit(), qint16(vmx::Ok));
        }
        VISMOVM* w = openView();
        QVERIFY(w);
        testsupport::ViewRows list(w->List1);
        enterDate(w->text1, QStringLiteral("20/03/2024"), w->List1);
        // From the 20th all 2,500 qualify, and the view stops at 2001 lines.
        QCOMPARE(list.count(), 2001);
        enterDate(w->text1, QStringLiteral("17/03/2024"), w->List1);
        // The same 2,500 lie after the 17th, a date with no movement, yet the list holds 2000, one
        // fewer than from the 20th.
        QCOMPARE(list.count(), 2000);
        // The filter reads over what it rejects: 1,250 loads from the date on.
        w->Option1->click();
        // Only the "ca" movements from the 17th show, 1,250 lines, under the limit.
        QCOMPARE(list.count(), 1250);
        // Only the lines in sight are composed.
        QVERIFY(w->List1->listModel()->rowsRead() < 1250);
    }

    void theDeletionAsksAndReverses() {
        // The article as the three movements left it.
        stockkit::StoreArticles({{"A1", "Dadi"}});
        {
            // A1's totals as its two movements leave them: loaded 5 for 50 by the "ca", unloaded 1
            // for 12.5 by the quick unload, so 4 in stock and available.
            Table<ArticleRecord> ma("ma");
            QCOMPARE(ma.open(), qint16(vmx::Ok));
            ArticleRecord a = stockkit::MakeArticle({"A1", "Dadi"});
            a.loadedQuantity = 5;
            a.loadedValue = 50;
            a.unloadedQuantity = 1;
            a.unloadedValue = 12.5;
            a.stockQuantity = 4;
            a.availableQuantity = 4;
            a.lastLoadDate = QStringLiteral("20240315");
            a.lastPurchasePrice = 10;
            QCOMPARE(ma.put(QStringLiteral("A1"), a, vmx::Replace), qint16(vmx::Ok));
        }
        bool ran = false;
        // The handler runs while p10 shows the deletion window modally. Ran proves it ran, since a
        // failing QVERIFY inside only returns from the lambda.
        frame->onModal(QStringLiteral("ANNMOVM"), [&](QWidget* window) {
            ran = true;
            auto* w = qobject_cast<ANNMOVM*>(window);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Annullamento movimenti di magazzino"));
            testsupport::ViewRows list(w->List1);
            // Nothing listed: nothing to delete.
            data->responder.answer(1);
            w->command1->click();
            // With no line listed, the button shows a notice instead of a question.
            QCOMPARE(data->responder.texts().last(), QStringLiteral("Non ci sono movimenti da annullare"));
            QCOMPARE(data->responder.messages().back().buttons, 48);

            enterDate(w->text1, QStringLiteral("15/03/2024"), w->List1);
            // Each deletion line is followed by the movement's eight-digit key.
            QCOMPARE(list.texts(), (QStringList{kLine1.left(81) + QStringLiteral("      1.234,50      00000001"),
                                                kLine2 + QStringLiteral("      00000002")}));
            // A type empties the list; leaving the date lists that type.
            w->Option1->click();
            QCOMPARE(list.count(), 0);
            enterDate(w->text1, QStringLiteral("15/03/2024"), w->List1);
            // Only the "ca" movement of the 15th is listed.
            QCOMPARE(list.count(), 1);
            // The day after: the quick unload.
            w->OptionT->click();
            enterDate(w->text1, QStringLiteral("16/03/2024"), w->List1);
            // With every type again, the 16th holds only the quick unload, which is then selected
            // for deletion.
            QCOMPARE(list.count(), 1);
            w->List1->setCurrentRow(0);

            // No keeps everything, the selection too.
            data->responder.clear();
            data->responder.answer(7);
            w->command1->click();
            QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Annullare i movimenti selezionati  ?")});
            QCOMPARE(data->responder.messages()[0].buttons, 292);
            // The question has no title, unlike the error message of a refused date.
            QCOMPARE(data->responder.messages()[0].title, QString());
            QCOMPARE(list.count(), 1);
            QVERIFY(w->List1->isRowSelected(0));

            data->responder.answer(6);
            w->command1->click();
            // Confirming deletes the selected movement and drops its line.
            QCOMPARE(list.count(), 0);
            // Closing the window ends the modal run, so trigger can return.
            w->Command2->click();
        });
        QVERIFY(frame->trigger(QStringLiteral("p10")));
        QVERIFY(ran);
        const auto moves = stockkit::Movements();
        // Of the three movements, the two of the 15th remain.
        QCOMPARE(moves.size(), std::size_t(2));
        const ArticleRecord a = stockkit::ReadArticle(QStringLiteral("A1"));
        // The unload was taken back: unloaded goes from 1 and 12.5 to 0, stock and availability
        // from 4 to 5, and loads keep 5.
        QCOMPARE(a.unloadedQuantity, 0.0);
        QCOMPARE(a.unloadedValue, 0.0);
        QCOMPARE(a.stockQuantity, 5.0);
        QCOMPARE(a.availableQuantity, 5.0);
        QCOMPARE(a.loadedQuantity, 5.0);
    }

    // "&Annulla" clicked, or reached by its Alt key, while the cursor is
    // back on a date the deletion refused: the window closes, and the date
    // it leaves is refused no second time.
    void annullaClosesOverARefusedDate_data() {
        QTest::addColumn<bool>("byAltKey");
        QTest::newRow("clicked") << false;
        QTest::newRow("by its Alt key") << true;
    }
    void annullaClosesOverARefusedDate() {
        QFETCH(bool, byAltKey);
        bool ran = false;
        frame->onModal(QStringLiteral("ANNMOVM"), [&](QWidget* window) {
            ran = true;
            auto* w = qobject_cast<ANNMOVM*>(window);
            QVERIFY(w);
            // The window must be active before keys are sent to its field.
            QVERIFY(QTest::qWaitForWindowActive(w));
            w->text1->setFocus(Qt::TabFocusReason);
            testsupport::Settle();
            // Home puts the cursor at the start of the mask, so the eight digits fill it as
            // 15/03/2023, outside the year 2024.
            QTest::keyClick(w->text1, Qt::Key_Home);
            QTest::keyClicks(w->text1, QStringLiteral("15032023"));
            // From here message boxes are recorded in messages.texts and closed with Enter, as its
            // Close::Enter argument sets.
            testsupport::RealMessages messages(testsupport::RealMessages::Close::Enter, data->responder);
            QTest::keyClick(w->text1, Qt::Key_Tab);
            testsupport::Settle();
            QVERIFY(messages.backIn(w->text1));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
            // The refused text stays in the field after the message.
            QCOMPARE(w->text1->dateText(), QStringLiteral("15/03/2023"));
            // QPointer becomes null if closing deletes the window, so the check after holds
            // whether it was deleted or only hidden.
            const QPointer<QWidget> still = w;
            if (byAltKey) QTest::keyClick(w->text1, testsupport::AltKeyOf(w->Command2), Qt::AltModifier);
            else QTest::mouseClick(w->Command2, Qt::LeftButton);
            testsupport::Settle();
            QVERIFY(!still || !still->isVisible());
            // Still a single message: closing left the refused date without checking it again.
            QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
        });
        QVERIFY(frame->trigger(QStringLiteral("p10")));
        QVERIFY(ran);
        // Nothing was deleted.
        QCOMPARE(stockkit::Movements().size(), std::size_t(3));
    }

    void twoMovementsOfOneArticleAndOneGoneMeanwhile() {
        {
            Table<ArticleRecord> ma("ma");
            QCOMPARE(ma.open(), qint16(vmx::Ok));
            ArticleRecord a = stockkit::MakeArticle({"A1", "Dadi"});
            a.loadedQuantity = 5;
            a.unloadedQuantity = 1;
            a.stockQuantity = 4;
            a.availableQuantity = 4;
            // No article exists in this test's data beforehand, so A1 is added with loads 5,
            // unloads 1 and 4 in stock.
            QCOMPARE(ma.put(QStringLiteral("A1"), a, vmx::Add), qint16(vmx::Ok));
        }
        // A second unload of A1 on the 16th, 2 for 20, with no party, so the 16th lists two lines.
        stockkit::StoreMovement(key(4), movement("sc", "20240316", "A1", 2, 20));
        bool ran = false;
        frame->onModal(QStringLiteral("ANNMOVM"), [&](QWidget* window) {
            ran = true;
            auto* w = qobject_cast<ANNMOVM*>(window);
            testsupport::ViewRows list(w->List1);
            enterDate(w->text1, QStringLiteral("16/03/2024"), w->List1);
            QCOMPARE(list.count(), 2);
            w->List1->selectAll();
            // Deleted at another workstation meanwhile: skipped, its line goes.
            Table<StockMovementRecord> mm("mm");
            QCOMPARE(mm.open(), qint16(vmx::Ok));
            // Key(3) is the quick unload, removed behind the window's back after its line was
            // selected.
            QCOMPARE(mm.remove(key(3)), qint16(vmx::Ok));
            mm.close();
            data->responder.answer(6);
            w->command1->click();
            // Both lines go: the one removed meanwhile and the one deleted.
            QCOMPARE(list.count(), 0);
            w->Command2->click();
        });
        QVERIFY(frame->trigger(QStringLiteral("p10")));
        QVERIFY(ran);
        const ArticleRecord a = stockkit::ReadArticle(QStringLiteral("A1"));
        // Only the movement still there was taken back (the other had gone
        // without its article being touched here).
        QCOMPARE(a.unloadedQuantity, -1.0);
        // Taking back key(4)'s unload of 2 brings stock from 4 to 6 and unloaded from 1 to -1.
        QCOMPARE(a.stockQuantity, 6.0);
        // There is one question only, and no message for the movement that had gone.
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Annullare i movimenti selezionati  ?")});
    }
};

TAVRO_QTEST_MAIN(StockMovementListsTest)
#include "qtest_stock_movement_lists.moc"
