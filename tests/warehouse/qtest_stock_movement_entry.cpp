// The stock movement entry reached from its menu key and driven through its
// named controls: every check of "&Registra" with its text, title, beep and
// focus; the party and the article read again at "&Registra"; the price a
// price list presets, the value cascade and the customer's percentages; and
// the movement posted with its article.

#include "app/PopupMenus.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/REGMOVM.h"
#include "warehouse/ricercam.h"
#include "warehouse/ricercam2.h"

#include "shared/EntryFields.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "tests/support/Adapter.h"
#include "tests/support/Interruptions.h"
#include "tests/support/Lookups.h"
#include "tests/support/Waits.h"
#include "tests/support/Typing.h"
#include "tests/warehouse/StockKit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPoint>
#include <QPointF>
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

// Ctrl+V as the keyboard sends it: the control character U+0016 is its text.
void pasteByKeys(QWidget* field) {
    // QTest::sendKeyEvent with Click delivers a press and a release that carry this text, so the
    // field's own key handling decides what the paste does, as it does for a real keyboard, rather
    // than a direct call to paste().
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
}

}  // namespace

// Each private slot runs on a fresh REGMOVM window that init opens through its menu key, with new
// test data and a new frame. cleanup unloads every window and fails the test if any message was
// shown that the test did not expect. The helpers enter, fill and focused let the slots type as
// the operator does and read where the cursor ended up.
class StockMovementEntryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // Built on *data in init. Tests use it to trigger menu keys, find windows and controls, and
    // record modal windows and messages.
    std::unique_ptr<FrameAdapter> frame;
    // Set by open() in every init; a slot runs only after the cast has found the REGMOVM window.
    REGMOVM* w = nullptr;

    void open() {
        QVERIFY(frame->trigger(QStringLiteral("p6")));
        // qobject_cast gives null if the window found is not a REGMOVM, and the QVERIFY below then
        // records the failure.
        w = qobject_cast<REGMOVM*>(frame->window(QStringLiteral("REGMOVM")));
        QVERIFY(w);
        // Activating the window lets keyboard events and focus changes reach it; Settle then lets
        // pending events run before the test goes on.
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
    }
    // Types `text` into `field` and leaves it with Tab, as the operator does.
    void enter(QLineEdit* field, const QString& text) { testsupport::EnterAndTab(field, text); }
    // A whole entry, ready for "&Registra".
    void fill(const char* party, const char* article, const char* quantity, const char* price) {
        // The fields are entered in Tab order, party first. The price preset of text6 depends on
        // the party's price list, so the party must be known before the article is entered.
        enter(w->text1, QString::fromUtf8(party));
        // The date is typed explicitly. Only passing through the field would leave today's date in
        // it, as the comment in registraChecks notes.
        enter(w->text2, QStringLiteral("15/03/2024"));
        enter(w->text4, QString::fromUtf8(article));
        enter(w->text5, QString::fromUtf8(quantity));
        enter(w->text6, QString::fromUtf8(price));
    }
    // Returns the objectName of the window's focus widget, or an empty string when no widget has
    // focus. The slots compare this name with the field names used in their data rows.
    QString focused() const {
        QWidget* f = w->focusWidget();
        return f ? f->objectName() : QString();
    }

private slots:
    // The lookup windows are registered as well, because F5 and F6 in the article field open them
    // as modal lists.
    void init() {
        windows::registerWindowClass<REGMOVM>();
        windows::registerWindowClass<ricercam>();
        windows::registerWindowClass<ricercam2>();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Today's date and the year mask are fixed so that date presets and refusals give the same
        // result on every run. Name completion is off, so names stay as typed. Two price decimals
        // make amounts show as "0,00".
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.nameCompletionOn = 0;
        G.param.rb.priceDecimals = 2;
        // From the slots' checks: Alfa Ricambi uses price list 3, Alba Forniture list 2 and Beta
        // Commerciale list 0. Alfa presets its three percentages (last field 1); Beta does not
        // (last field 0). Alba is the only "f" account.
        stockkit::StoreParties({
            {"00100", "Alfa Ricambi", "c", "MI", 3, {10, -5, 0}, 1},
            {"00101", "Alba Forniture", "f", "TO", 2},
            {"00102", "Beta Commerciale", "c", "RM", 0, {-20, 0, 0}, 0},
        });
        // A1 has a barcode, a supplier code, prices 4,5 on list 2 and 12,5 on list 3, and a
        // category. B2 has a price on list 3 only, so searches by barcode or supplier code can
        // never find B2.
        stockkit::StoreArticles({
            {"A1", "Dadi", "8001234567890", "FD-1", {{2, 4.5}, {3, 12.5}}, "MINUT"},
            {"B2", "Bulloni", "", "", {{3, 1.25}}},
        });
        open();
    }

    // Windows are unloaded first, then the recorded messages are checked and joined with '|' into
    // the failure text. The frame was built on *data, so it is reset before data.
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    // Option1 is the load, so Label1 names a supplier. The status hint follows the focused field:
    // the article field offers F5, F6 and F7, the party field only F5.
    void opensReadyForALoad() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione movimenti di magazzino"));
        QVERIFY(w->Option1->isChecked());
        QVERIFY(w->Option6->isChecked());
        QCOMPARE(w->Label1->text(), QStringLiteral("Fornitore"));
        QCOMPARE(w->text5->text(), QStringLiteral("0,00"));
        QCOMPARE(w->text6->text(), QStringLiteral("0,00"));
        QCOMPARE(w->text7->text(), QStringLiteral("0,00"));
        w->text4->setFocus();
        testsupport::Settle();
        QCOMPARE(StatusHintText(), QStringLiteral("F5 F6 F7 ricerca facilitata"));
        w->text1->setFocus();
        testsupport::Settle();
        QCOMPARE(StatusHintText(), QStringLiteral("F5 ricerca facilitata"));
    }

    // Each row leaves one field empty. Rows with a message expect the "Errore" window and focus on
    // the empty field. The empty quantity is refused with no message and no beep, with focus on
    // text5.
    void registraChecks_data() {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beeps");  // the message window beeps as it opens
        QTest::addColumn<QString>("focus");
        QTest::newRow("no party") << "" << "15/03/2024" << "A1" << "1"
                                  << "Non è stato inserito il cliente/fornitore" << 2 << "text1";
        QTest::newRow("no date") << "Alba Forniture" << "" << "A1" << "1" << "Non è stata inserita la data" << 2
                                 << "text2";
        QTest::newRow("no article") << "Alba Forniture" << "15/03/2024" << "" << "1" << "Non è stato inserito l'articolo"
                                    << 2 << "text4";
        QTest::newRow("no quantity") << "Alba Forniture" << "15/03/2024" << "A1" << "" << "" << 0 << "text5";
    }
    void registraChecks() {
        QFETCH(QString, party);
        QFETCH(QString, date);
        QFETCH(QString, article);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        QFETCH(QString, focus);
        // Even an empty party is entered and left with Tab, as the operator would do. Only the
        // date is skipped when empty, so that its field keeps nothing.
        enter(w->text1, party);
        if (!date.isEmpty()) enter(w->text2, date);
        enter(w->text4, article);
        w->text5->setText(quantity);
        // Passing through the date field filled it with today's date.
        if (date.isEmpty()) w->text2->setDateText(QString());
        // Beeps are counted from here, so beeps caused by the refusals while typing above are left
        // out.
        const int before = data->platform.beeps;
        // Earlier messages are cleared so only the Registra check is counted. An answer is queued
        // so that the message window closes by itself and click() returns.
        data->responder.clear();
        if (!message.isEmpty()) data->responder.answer(1);
        w->command1->click();
        testsupport::Settle();
        if (message.isEmpty()) {
            QVERIFY(data->responder.messages().empty());
        } else {
            QCOMPARE(data->responder.messages().size(), std::size_t(1));
            QCOMPARE(data->responder.messages()[0].text, message);
            QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
            QCOMPARE(data->responder.messages()[0].buttons, 48);
        }
        QCOMPARE(data->platform.beeps - before, beeps);
        QCOMPARE(focused(), focus);
        // No row may post a movement.
        QVERIFY(stockkit::Movements().empty());
    }

    // The default type is a load, so a customer is refused just like a name no account has.
    void fieldsRefuseWithABeepAndTheFocusBack_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("a name no account has") << "text1" << "Nessuno";
        QTest::newRow("a customer for a load") << "text1" << "Alfa Ricambi";
        QTest::newRow("an article code no article has") << "text4" << "ZZ";
    }
    // A refusal on leaving a field is a single beep with no message window. The cursor stays in
    // the field and the refused text is kept, so the operator can correct it.
    void fieldsRefuseWithABeepAndTheFocusBack() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        auto* f = w->findChild<QLineEdit*>(field);
        enter(f, text);
        QCOMPARE(data->platform.beeps, 1);
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(focused(), field);
        QCOMPARE(f->text(), text);
    }

    // A date refused, on leaving or by "&Registra", is never stored: each
    // time the cursor comes back into it with the date as it was refused
    // (never the year's preset nor today's date), the cursor on the day, and
    // the day and the month typed then keep the year.
    void aRefusedDateIsEnteredAgain() {
        enter(w->text1, QStringLiteral("Alba Forniture"));
        // The answer is queued before the date is left, because leaving the date opens the message
        // window.
        data->responder.answer(1);
        enter(w->text2, QStringLiteral("31/02/2024"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        // QTRY_COMPARE waits because the focus comes back only after the message window has closed
        // and events have run.
        QTRY_COMPARE(focused(), QStringLiteral("text2"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("31/02/2024"));
        // Cursor at 0 with nothing selected means the next digits overwrite the date from the day
        // onward.
        QCOMPARE(w->text2->cursorPosition(), 0);
        QVERIFY(!w->text2->hasSelectedText());
        // Typed straight in: leaving the date for them would refuse it.
        w->text4->setText(QStringLiteral("A1"));
        w->text5->setText(QStringLiteral("2"));
        data->responder.clear();
        data->responder.answer(1);
        // Registra refuses the same stored-looking date again, with the same message, and posts
        // nothing.
        QTest::mouseClick(w->command1, Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QVERIFY(stockkit::Movements().empty());
        QTRY_COMPARE(focused(), QStringLiteral("text2"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("31/02/2024"));
        // Typing over "31/02/2024" from position 0: "14" replaces the day 31, the separator is
        // skipped, and "12" replaces the month 02. The result is "14/12/2024" with the year kept.
        QTest::keyClicks(w->text2, QStringLiteral("1412"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("14/12/2024"));
    }

    // Tab goes from the document number to the article code; the search
    // options come after the buttons.
    void tabGoesFromTheDocumentNumberToTheArticle() {
        // The document number is followed by the article code, and the last button by the first
        // search option.
        QCOMPARE(w->text3->nextInFocusChain(), static_cast<QWidget*>(w->text4));
        QCOMPARE(w->text4->nextInFocusChain(), static_cast<QWidget*>(w->text5));
        QCOMPARE(w->Command3->nextInFocusChain(), static_cast<QWidget*>(w->Option6));
    }

    // Entered by Tab or by a click, a number field selects what it holds:
    // what is typed replaces it, wherever the click fell.
    void aNumberFieldSelectsItsContentWhenEntered_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("held");
        QTest::newRow("the quantity") << "text5" << "0,00";
        QTest::newRow("the price") << "text6" << "0,00";
        QTest::newRow("the document number") << "text3" << "123";
        QTest::newRow("a percentage") << "sconto2" << "+10";
    }
    // Each row checks both Tab entry and mouse entry, and then that typing replaces the selected
    // content.
    void aNumberFieldSelectsItsContentWhenEntered() {
        QFETCH(QString, field);
        QFETCH(QString, held);
        auto* f = w->findChild<QLineEdit*>(field);
        f->setText(held);
        f->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(f->selectedText(), held);
        // One click near the left edge and one near the right edge. Moving focus to text1 before
        // each click makes every click a fresh entry into the field.
        for (const int x : {3, f->width() - 4}) {
            w->text1->setFocus(Qt::TabFocusReason);
            testsupport::Settle();
            QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(x, f->height() / 2));
            testsupport::Settle();
            QCOMPARE(f->selectedText(), held);
        }
        // With "0,00" or "+10" selected, the single key "7" replaces all of it.
        QTest::keyClicks(f, QStringLiteral("7"));
        QCOMPARE(f->text(), QStringLiteral("7"));
        // A second click in the field places the caret, as usual.
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(3, f->height() / 2));
        QVERIFY(!f->hasSelectedText());
    }

    // A key a field refuses is heard: a letter in a percentage or in the
    // document number, a digit past the document number's nine.
    void aKeyAFieldRefusesBeeps_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("a letter in a percentage") << "Sconto1" << "-5x" << "-5" << 1;
        QTest::newRow("letters alone in a percentage") << "sconto2" << "ab" << "" << 2;
        QTest::newRow("a letter after a sign") << "sconto3" << "+e" << "+" << 1;
        QTest::newRow("a signed percentage with decimals") << "sconto3" << "-10,5" << "-10,5" << 0;
        QTest::newRow("a tenth digit of the document number") << "text3" << "1234567890" << "123456789" << 1;
        QTest::newRow("a letter in the document number") << "text3" << "12a" << "12" << 1;
    }
    // Each refused key beeps once and leaves the text unchanged. So "ab" gives two beeps and an
    // empty field, and the tenth digit of "1234567890" is dropped.
    void aKeyAFieldRefusesBeeps() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        auto* f = w->findChild<QLineEdit*>(field);
        f->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        // Clearing after focusing starts each row from an empty field, whatever the focus entry
        // selected.
        f->clear();
        QTest::keyClicks(f, typed);
        QCOMPARE(f->text(), shown);
        QCOMPARE(data->platform.beeps, beeps);
        QVERIFY(data->responder.messages().empty());
    }

    // The document number is a number however text comes in: a paste or a
    // drop holding anything but digits, or one its length would cut, is
    // refused whole with one beep, "Incolla" of the edit menu included.
    void aPasteTheDocumentNumberRefusesBeepsOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("letters by Incolla") << "menu" << "" << "12a/B" << "" << 1;
        QTest::newRow("letters by Ctrl+V") << "keys" << "" << "12a/B" << "" << 1;
        QTest::newRow("letters by a drop") << "drop" << "" << "12a/B" << "" << 1;
        QTest::newRow("a digit into a full field by Incolla") << "menu" << "123456789" << "5" << "123456789" << 1;
        QTest::newRow("a digit into a full field by Ctrl+V") << "keys" << "123456789" << "5" << "123456789" << 1;
        QTest::newRow("digits past the length by Incolla") << "menu" << "" << "1234567890123" << "" << 1;
        QTest::newRow("digits past the length by Ctrl+V") << "keys" << "" << "1234567890123" << "" << 1;
        QTest::newRow("digits that fit by Incolla") << "menu" << "12" << "345" << "12345" << 0;
        QTest::newRow("digits that fit by Ctrl+V") << "keys" << "12" << "345" << "12345" << 0;
        QTest::newRow("digits that fit by a drop") << "drop" << "12" << "345" << "12345" << 0;
    }
    void aPasteTheDocumentNumberRefusesBeepsOnce() {
        QFETCH(QString, how);
        QFETCH(QString, held);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        // end(false) moves the cursor to the end without selecting. A paste then inserts after the
        // held digits instead of replacing them: "12" plus "345" gives "12345".
        w->text3->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        w->text3->setText(held);
        w->text3->end(false);
        // The clipboard serves the menu item and Ctrl+V. The drop below carries its own QMimeData
        // with the same text.
        QApplication::clipboard()->setText(pasted);
        if (how == QLatin1String("menu")) {
            // The edit menu item that the rows call Incolla.
            app::DispatchPopupItem(QStringLiteral("popc"));
        } else if (how == QLatin1String("keys")) {
            pasteByKeys(w->text3);
        } else {
            QMimeData mime;
            mime.setText(pasted);
            const QPoint at = w->text3->rect().center();
            // The drag-enter event is sent before the drop, in the order a real drag delivers
            // them.
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w->text3, &enter);
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w->text3, &dropped);
        }
        // A refused paste changes nothing. For example, "123456789" plus "5" would be ten digits,
        // so the field keeps the nine and beeps once.
        QCOMPARE(w->text3->text(), shown);
        QCOMPARE(data->platform.beeps, beeps);
        QVERIFY(data->responder.messages().empty());
    }

    void aSupplierForAnUnloadIsRefusedAtRegistra() {
        // Option2 is an unload, so the party must be a customer, and Label1 changes to match.
        w->Option2->click();
        QCOMPARE(w->Label1->text(), QStringLiteral("Cliente"));
        enter(w->text2, QStringLiteral("15/03/2024"));
        enter(w->text4, QStringLiteral("A1"));
        enter(w->text5, QStringLiteral("1"));
        // Put in the field without leaving it: "&Registra" checks it.
        w->text1->setText(QStringLiteral("Alba Forniture"));
        const int before = data->platform.beeps;
        w->command1->click();
        testsupport::Settle();
        QCOMPARE(data->platform.beeps - before, 1);
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(focused(), QStringLiteral("text1"));
        QVERIFY(stockkit::Movements().empty());
    }

    // The value cascade: 3 × 10 = 30, minus 10 % gives 27, plus 5 % gives 28,35. Each percentage
    // applies to the result of the one before.
    void aLoadIsPostedWithItsArticle() {
        fill("Alba Forniture", "A1", "3", "10");
        enter(w->Sconto1, QStringLiteral("-10"));
        enter(w->sconto2, QStringLiteral("+5"));
        QCOMPARE(w->text7->text(), QStringLiteral("28,35"));
        w->text3->setText(QStringLiteral("77"));
        w->command1->click();
        testsupport::Settle();
        const auto moves = stockkit::Movements();
        QCOMPARE(moves.size(), std::size_t(1));
        const StockMovementRecord& m = moves[0].second;
        // The record key of the first movement stored. The date is stored as year, month, day.
        QCOMPARE(moves[0].first, QStringLiteral("00000001"));
        QCOMPARE(m.movementType, QStringLiteral("ca"));
        QCOMPARE(m.movementDate, QStringLiteral("20240315"));
        QCOMPARE(m.documentNumber, QStringLiteral("77"));
        QCOMPARE(m.articleCode, QStringLiteral("A1"));
        QCOMPARE(m.quantity, 3.0);
        QVERIFY(qAbs(m.value - 28.35) < 1e-9);
        QCOMPARE(m.partyCode, QStringLiteral("00101"));
        QCOMPARE(m.partyProvince, QStringLiteral("TO"));
        QCOMPARE(m.articleCategory, QStringLiteral("MINUT"));
        // Posting also updates the article: the loaded quantity, the stock and the date of the
        // last load.
        const ArticleRecord a = stockkit::ReadArticle(QStringLiteral("A1"));
        QCOMPARE(a.loadedQuantity, 3.0);
        QCOMPARE(a.stockQuantity, 3.0);
        QCOMPARE(a.lastLoadDate, QStringLiteral("20240315"));
        // Ready for the next article: the rest stays.
        QCOMPARE(w->text4->text(), QString());
        QCOMPARE(w->text5->text(), QStringLiteral("0,00"));
        QCOMPARE(w->text6->text(), QStringLiteral("0,00"));
        QCOMPARE(w->text7->text(), QStringLiteral("0,00"));
        QCOMPARE(w->Label6->text(), QString());
        QCOMPARE(focused(), QStringLiteral("text4"));
        QCOMPARE(w->text1->text(), QStringLiteral("Alba Forniture"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(w->text3->text(), QStringLiteral("77"));
        QCOMPARE(w->Sconto1->text(), QStringLiteral("-10"));
        // The second article needs only article, quantity and price.
        enter(w->text4, QStringLiteral("B2"));
        enter(w->text5, QStringLiteral("2"));
        enter(w->text6, QStringLiteral("1"));
        w->command1->click();
        testsupport::Settle();
        QCOMPARE(stockkit::Movements().size(), std::size_t(2));
        QVERIFY(data->responder.messages().empty());
    }

    // The party is entered before the article, so the article's entry for that party's list
    // presets the price. For example, A1 on list 3 gives 12,50. Returns and generic unloads are
    // not preset, and A1 has no entry for list 0.
    void thePriceIsPresetByTypeAndPriceList_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("price");
        QTest::newRow("unload to a customer of list 3") << "Option2" << "Alfa Ricambi" << "12,50";
        QTest::newRow("load from a supplier of list 2") << "Option1" << "Alba Forniture" << "4,50";
        QTest::newRow("customer return: no preset") << "Option3" << "Alfa Ricambi" << "0,00";
        QTest::newRow("generic unload: no preset") << "Option5" << "Alfa Ricambi" << "0,00";
        QTest::newRow("customer of list 0: entry 0") << "Option2" << "Beta Commerciale" << "0,00";
    }
    void thePriceIsPresetByTypeAndPriceList() {
        QFETCH(QString, option);
        QFETCH(QString, party);
        QFETCH(QString, price);
        w->findChild<QRadioButton*>(option)->click();
        enter(w->text1, party);
        enter(w->text4, QStringLiteral("A1"));
        QCOMPARE(w->text6->text(), price);
        QCOMPARE(w->Label6->text(), QStringLiteral("Dadi"));
    }

    // Alfa's stored percentages 10, -5 and 0 show as "+10", "-5" and "0". Beta's flag leaves the
    // hand-typed "3" in place.
    void aCustomerPresetsItsPercentages() {
        w->Option2->click();
        enter(w->text1, QStringLiteral("Alfa Ricambi"));
        QCOMPARE(w->Sconto1->text(), QStringLiteral("+10"));
        QCOMPARE(w->sconto2->text(), QStringLiteral("-5"));
        QCOMPARE(w->sconto3->text(), QStringLiteral("0"));
        // A customer that does not ask for them leaves the fields alone.
        w->Sconto1->setText(QStringLiteral("3"));
        enter(w->text1, QStringLiteral("Beta Commerciale"));
        QCOMPARE(w->Sconto1->text(), QStringLiteral("3"));
    }

    // Option7 searches by barcode and Option8 by supplier code. A code found is replaced by the
    // article code. "A1X" matches nothing and beeps.
    void theCodeIsSearchedInTheChosenKey() {
        w->Option7->click();
        enter(w->text4, QStringLiteral("8001234567890"));
        QCOMPARE(w->text4->text(), QStringLiteral("A1"));
        QCOMPARE(w->Label6->text(), QStringLiteral("Dadi"));
        w->Option8->click();
        enter(w->text4, QStringLiteral("FD-1"));
        QCOMPARE(w->text4->text(), QStringLiteral("A1"));
        QCOMPARE(data->platform.beeps, 0);
        enter(w->text4, QStringLiteral("A1X"));
        QCOMPARE(data->platform.beeps, 1);
    }

    // An article picked in a real lookup list hands back its article code,
    // which the barcode or the supplier code search refuses: a beep, the
    // code comes back selected whole, and Tab refuses it again (no article
    // is taken with it); the code typed next replaces it.
    void aPickedCodeTheChosenKeyRefusesIsRefusedUntilReplaced_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        QTest::newRow("barcode, by description") << "Option7" << int(Qt::Key_F5) << "ricercam" << "Bulloni"
                                                 << "8001234567890";
        QTest::newRow("supplier code, by code") << "Option8" << int(Qt::Key_F6) << "ricercam2" << "B2" << "FD-1";
    }
    void aPickedCodeTheChosenKeyRefusesIsRefusedUntilReplaced() {
        QFETCH(QString, option);
        QFETCH(int, key);
        QFETCH(QString, list);
        QFETCH(QString, row);
        QFETCH(QString, typed);
        // These fix how the lookup list is filled for this test.
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
        w->findChild<QRadioButton*>(option)->click();
        QTest::mouseClick(w->text4, Qt::LeftButton);
        testsupport::Settle();
        // The row is picked as soon as the list shows. forgetModalShown clears the record so the
        // comparison below sees only this list.
        testsupport::PickWhenShown(*frame, list, row);
        frame->forgetModalShown();
        QTest::keyClick(w->text4, Qt::Key(key));
        testsupport::Settle();
        QCOMPARE(frame->modalShown(), QStringList{list});
        // Gives activation back to the entry window after the modal list has closed, so the
        // field's refusal and refocus can run.
        testsupport::interruptions::giveBackActivation(w->text4);
        QTRY_COMPARE(focused(), QStringLiteral("text4"));
        testsupport::Settle();
        // The picked "B2" is searched as a barcode or a supplier code and found in neither. This
        // gives one beep, and the code is kept selected with no description.
        QCOMPARE(data->platform.beeps, 1);
        QCOMPARE(w->text4->text(), QStringLiteral("B2"));
        QCOMPARE(w->text4->selectedText(), QStringLiteral("B2"));
        QCOMPARE(w->Label6->text(), QString());

        // Left as it is, it is refused again.
        QTest::keyClick(w->text4, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(data->platform.beeps, 2);
        QCOMPARE(focused(), QStringLiteral("text4"));
        QCOMPARE(w->text4->selectedText(), QStringLiteral("B2"));
        QCOMPARE(w->Label6->text(), QString());

        // The selected "B2" is replaced by A1's barcode or supplier code. The search then finds
        // A1, fills its description and moves on, with no further beep.
        QTest::keyClicks(w->text4, typed);
        QCOMPARE(w->text4->text(), typed);
        QTest::keyClick(w->text4, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(focused(), QStringLiteral("text5"));
        QCOMPARE(w->text4->text(), QStringLiteral("A1"));
        QCOMPARE(w->Label6->text(), QStringLiteral("Dadi"));
        QCOMPARE(data->platform.beeps, 2);
        QVERIFY(data->responder.messages().empty());
    }

    // Switching to an unload clears the supplier and the document number; Label1 now asks for a
    // customer.
    void changingTheTypeEmptiesPartyAndDocument() {
        enter(w->text1, QStringLiteral("Alba Forniture"));
        w->text3->setText(QStringLiteral("5"));
        w->Option2->click();
        QCOMPARE(w->text1->text(), QString());
        QCOMPARE(w->text3->text(), QString());
        QCOMPARE(w->Label1->text(), QStringLiteral("Cliente"));
    }

    void thePartyIsReadAgainAtRegistra_data() {
        QTest::addColumn<int>("change");  // 0 deleted, 1 another kind, 2 the article deleted
        QTest::addColumn<QString>("focus");
        QTest::newRow("party deleted meanwhile") << 0 << "text1";
        QTest::newRow("party now a customer") << 1 << "text1";
        QTest::newRow("article deleted meanwhile") << 2 << "text4";
    }
    // The account or the article is changed after the fields were accepted. Registra must read
    // them again, beep once, send focus to the field concerned and post nothing.
    void thePartyIsReadAgainAtRegistra() {
        QFETCH(int, change);
        QFETCH(QString, focus);
        fill("Alba Forniture", "A1", "3", "10");
        {
            Table<AccountRecord> pc("pc");
            Table<ArticleRecord> ma("ma");
            QCOMPARE(pc.open(), qint16(vmx::Ok));
            QCOMPARE(ma.open(), qint16(vmx::Ok));
            AccountRecord r;
            QCOMPARE(pc.find(QStringLiteral("00101"), r), qint16(vmx::Ok));
            if (change == 0) pc.remove(QStringLiteral("00101"));
            if (change == 1) {
                // Alba becomes a customer, which a load refuses.
                r.accountKind = QStringLiteral("c");
                pc.put(QStringLiteral("00101"), r, vmx::Replace);
            }
            if (change == 2) ma.remove(QStringLiteral("A1"));
        }
        const int before = data->platform.beeps;
        w->command1->click();
        testsupport::Settle();
        QCOMPARE(data->platform.beeps - before, 1);
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(focused(), focus);
        QVERIFY(stockkit::Movements().empty());
        // What was typed stays.
        QCOMPARE(w->text5->text(), QStringLiteral("3,00"));
        QCOMPARE(w->text6->text(), QStringLiteral("10,00"));
    }

    // The handler presses Return in the list as soon as it shows, picking its current row.
    void anF5LookupFillsTheArticle() {
        frame->onModal(QStringLiteral("ricercam"), [](QWidget* list) {
            auto* l = qobject_cast<LookupList*>(list);
            QTest::keyClick(l->List1, Qt::Key_Return);
        });
        w->text4->setFocus();
        testsupport::Settle();
        // "Bul" is typed before F5 so that the list shown is for that text. The pick returns B2's
        // code and description.
        w->text4->setText(QStringLiteral("Bul"));
        QTest::keyClick(w->text4, Qt::Key_F5);
        testsupport::Settle();
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ricercam")});
        QCOMPARE(w->text4->text(), QStringLiteral("B2"));
        QCOMPARE(w->Label6->text(), QStringLiteral("Bulloni"));
    }

    // In an unload only customers complete. "Alf" becomes Alfa Ricambi with the completed part
    // selected, so further typing replaces it. "Alb" would match only the supplier Alba Forniture,
    // so it stays as typed.
    void theNameCompletesWithTheTypesKind() {
        G.param.rb.nameCompletionOn = 1;
        w->Option2->click();
        w->text1->setFocus();
        testsupport::Settle();
        QTest::keyClicks(w->text1, QStringLiteral("Alf"));
        QCOMPARE(w->text1->text(), QStringLiteral("Alfa Ricambi"));
        QCOMPARE(w->text1->selectedText(), QStringLiteral("a Ricambi"));
        w->text1->clear();
        QTest::keyClicks(w->text1, QStringLiteral("Alb"));
        QCOMPARE(w->text1->text(), QStringLiteral("Alb"));
    }
};

// The test class is declared in this .cpp file, so its meta-object comes from the moc file
// included below.
TAVRO_QTEST_MAIN(StockMovementEntryTest)
#include "qtest_stock_movement_entry.moc"
