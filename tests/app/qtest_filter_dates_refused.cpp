// The report, list and filter windows with a masked date, the cursor coming
// back after the program's own message window closed by Enter or a click.  A date the
// window refused stays in its field exactly as typed, the cursor on its
// first digit and nothing selected: the window's entry rule (the fiscal
// year's mask, today's date) is the operator's own entry and never runs on
// the cursor put back.  Left unchanged (Tab, a click into another field, the
// window's button clicked or pressed by its Alt key) the date is refused
// again wherever the window checks it, one message each time, and nothing
// is printed, listed, stored or opened; where only the button checks it,
// leaving it refuses nothing and leaves it as typed.  The day and the month
// typed over it then keep the year, and the window goes on.

#include "bank/BankArchives.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/DocumentRecord.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/documents/internal/SummaryKit.h"
#include "tests/documents/internal/TillKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/layouts/LayoutsKit.h"
#include "tests/registrations/RegistrationKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Support.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"
#include "tests/warehouse/StockKit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <algorithm>
#include <memory>
#include <utility>

using testsupport::RealMessages;

namespace filterdates {

const QString kRefused = QStringLiteral("La data inserita non è valida");

// Where the window checks the date typed: when it is left (and again by its
// button), when it is left listing from the text as typed all the same, by
// its button alone, or nowhere.
enum class Checked { OnLeave, OnLeaveListingAsTyped, ByButton, Never };

// What the window has done that the operator can see or find: the prints,
// every database row, the windows on the screen and, as asked, what its
// lists show and what its labels show (a total, a count; a heading too,
// which a choice of the operator's changes).
QStringList Done(QWidget* window, const testsupport::TestData& data, bool withLabels = true,
                 bool withLists = true) {
    QStringList out{QStringLiteral("prints %1").arg(data.platform.prints.size())};
    out << testsupport::DatabaseRows(data.dir());
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() != QLatin1String("MESSAGG"))
            out << QStringLiteral("window ") + top->objectName() + QLatin1Char(' ') + top->windowTitle();
    out << windows::visibleWindows();
    if (!window) return out;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (withLists && view->model() && view->window() == window->window())
            out << view->objectName() + QLatin1Char(':') + testsupport::ViewRows(view).texts().join(QLatin1Char('|'));
    if (withLabels)
        for (QLabel* label : window->findChildren<QLabel*>())
            out << label->objectName() + QLatin1Char('=') + label->text();
    return out;
}

}  // namespace filterdates

Q_DECLARE_METATYPE(filterdates::Checked)
Q_DECLARE_METATYPE(testsupport::RealMessages::Close)

using namespace filterdates;

class TestFilterDatesRefused : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;

    // The records a window's run needs.
    void putRecords(const QString& kit) {
        if (kit == QLatin1String("customer")) {
            registrationtest::PutAccount(QStringLiteral("00050"), QStringLiteral("ALFA SRL"), QStringLiteral("c"));
        } else if (kit == QLatin1String("card")) {
            registrationtest::PutAccount(QStringLiteral("00070"), QStringLiteral("CASSA"), QStringLiteral("cc"));
        } else if (kit == QLatin1String("stock")) {
            // A1, loaded again in December.
            G.param.rb.priceDecimals = 2;
            stockkit::PutArticle(QStringLiteral("A1"), 10);
            stockkit::PutMovement(QStringLiteral("00000001"),
                                  stockkit::Movement("ca", QStringLiteral("A1"), 5, 50, "20241220"));
        } else if (kit == QLatin1String("bank")) {
            QCOMPARE(EnsureBankArchives(), qint16(vmx::Ok));
            banktest::PutAccount(banktest::kBank, QStringLiteral("Banca Uno"));
        } else if (kit == QLatin1String("deadlines")) {
            // ALFA's deadlines of 31 March and 31 December.
            registrationtest::PutAccount(QStringLiteral("00050"), QStringLiteral("ALFA SRL"), QStringLiteral("c"));
            Table<DeadlineRecord> sd("sd");
            QCOMPARE(sd.open(), qint16(vmx::Ok));
            DeadlineRecord d;
            d.invoiceNumber = QStringLiteral("00012");
            d.invoiceDate = QStringLiteral("20240115");
            d.partyCode = QStringLiteral("00050");
            d.amount = 100;
            d.dueDate = QStringLiteral("20240331");
            d.partyDueKey = d.partyCode + d.dueDate;
            d.paymentKind = QStringLiteral("rd");
            QCOMPARE(sd.put(QStringLiteral("00000001"), d, vmx::Add), qint16(vmx::Ok));
            d.dueDate = QStringLiteral("20241231");
            d.partyDueKey = d.partyCode + d.dueDate;
            QCOMPARE(sd.put(QStringLiteral("00000002"), d, vmx::Add), qint16(vmx::Ok));
            sd.flush();
        } else if (kit == QLatin1String("documents")) {
            G.param.rb.priceDecimals = 2;
            postingkit::PutCompanyData();
        } else if (kit == QLatin1String("summary")) {
            // A DDT of Rossi's to invoice, and the layout of the invoice.
            summarykit::PutCompanyData();
            summarykit::PutDdt(QStringLiteral("00000001"),
                               summarykit::Ddt(11, "20240301", "00101", {{"A1", "Viti", 2, 50, 100, "22"}}));
            data->setCounter(QStringLiteral("fv1"), 6, QStringLiteral("20240228"));
            data->setCounter(QStringLiteral("xx"), 20);
            data->setCounter(QStringLiteral("iv"), 700);
            layoutskit::store("modulo", QStringLiteral("Fattura"), layoutskit::gridLayout(5));
            layoutskit::assign(QStringLiteral("fv"), QStringLiteral("tipo 1 - Fattura"));
        } else if (kit == QLatin1String("follow-up") || kit == QLatin1String("reprint") ||
                   kit == QLatin1String("late DDT")) {
            // DDT 8 of Rossi's, of 10 March (of 14 December, late).
            G.param.rb.priceDecimals = 2;
            postingkit::PutCompanyData();
            DocumentRecord d = postingkit::Document({{"A1", 1, 100, "22"}}, 100);
            d.slotNumber[4] = QStringLiteral("00008");
            d.slotDate[4] = kit == QLatin1String("late DDT") ? QStringLiteral("20241214") : QStringLiteral("20240310");
            d.partyCode = QStringLiteral("00101");
            stockkit::Put("xx", QStringLiteral("00000005"), d);
            data->setCounter(QStringLiteral("xx"), 5);
            data->setCounter(QStringLiteral("fv1"), 118);
            data->setCounter(QStringLiteral("bv"), 118);
            layoutskit::store("modulo", QStringLiteral("Modulo"), layoutskit::gridLayout(5));
            layoutskit::assign(QStringLiteral("bv"), QStringLiteral("tipo 1 - Modulo"));
        } else if (kit == QLatin1String("till") || kit == QLatin1String("till document")) {
            G.param.rb.documentPaymentTypes.fill(QString());
            G.param.rb.documentPaymentTypes[0] = QStringLiteral("Contanti");
            G.param.rb.barcodeWithoutEnter = 0;
            tillkit::PutTillData();
            data->setCounter(QStringLiteral("co1"), 6);
            if (kit == QLatin1String("till document")) {
                // Till document 7 of 15 March: one coffee.
                documents::TillDocument d(documents::TillLayout::Till);
                d.loadVatSlots();
                d.add(tillkit::Row(QStringLiteral("CAFFE"), 1, 1.2));
                QCOMPARE(documents::RegisterTillDocument(d, tillkit::Header(7)).result,
                         documents::PostingOutcome::Posted);
            }
        }
        vmx::VmxFlush(G.pc.handle);
        if (G.civa.handle) vmx::VmxFlush(G.civa.handle);
    }

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>();
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.nameCompletionOn = 0;
        // The company the reports print in their headings.
        testsupport::MakeCompanyRegister(G.CompanyCode, QStringLiteral("Azienda di prova"));
    }
    void cleanup() {
        windows::unloadAll();
        data.reset();
    }

    // Per window and date field: 31/04/2024 typed over what the field shows,
    // then the date left unchanged by Tab, by the window's button clicked,
    // by a click into another field (where the button alone checks the date,
    // then clicked into again) and by the button's Alt key twice (a
    // click again where its caption gives it none).  Each time the date
    // still shows 31/04/2024; where the window checks it, one more message
    // "La data inserita non è valida" came and the cursor is back on its
    // first digit with nothing selected; where it does not, the cursor went
    // on.  Nothing the window does (prints, lists, totals, records, windows)
    // has happened.  Then "1412" typed at the cursor gives 14/12/2024, and
    // the button (or Tab, where there is none) goes on: no refusal more, and
    // what it does is done.  Every case runs with the message closed by
    // Enter and by a click.
    void aRefusedDateStaysUntilTheOperatorChangesIt_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kit");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Checked>("checked");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("then");
        QTest::addColumn<RealMessages::Close>("close");

        struct Case {
            const char* name;
            const char* window;
            const char* field;
            const char* kit;     // the records the window needs (putRecords)
            const char* before;  // what the operator does first (Operate)
            const char* other;   // the field clicked into
            const char* button;  // the window's button; empty: it has none
            Checked checked;
            const char* taken = "";  // the message the button goes on to; empty: none
            const char* then = "";   // what the operator does before the button at last (Operate)
        };
        const Checked leave = Checked::OnLeave, button = Checked::ByButton, never = Checked::Never;
        const Checked listing = Checked::OnLeaveListingAsTyped;
        const char* const offer = "Conferma registrazione offerta di vendita?";
        const Case cases[] = {
            // The warehouse reports: the fiscal year's mask on every entry.
            {"sold articles, from", "STAXper", "text2", "none", "", "text3", "command1", button},
            {"sold articles, to", "STAXper", "text3", "none", "text2=01/01/2024", "text2", "command1", button},
            {"sold articles by customer, from", "STAXCLI", "text2", "customer", "text1=ALFA SRL", "text3", "command1",
             button},
            {"stock movements print, from", "STAMOVM", "text1", "stock", "", "text4", "command1", leave},
            {"stock movements print, to", "STAMOVM", "text2", "stock", "text1=01/01/2024", "text4", "command1",
             button},
            {"stock movements sheet, from", "STAMOVM2", "text1", "stock", "", "text4", "command1", leave},
            {"stock at a date", "SITMAG", "text1", "stock", "", "text2", "command1", leave},
            {"sold by article, from", "STVXART", "text2", "stock", "text1=A1", "text3", "command1", button},
            {"sold by article, to", "STVXART", "text3", "stock", "text1=A1;text2=01/01/2024", "text2", "command1",
             button},
            {"sold to customer, from", "STVXclix", "text2", "customer", "text1=ALFA SRL", "text3", "command1", button},
            {"stock movements view", "VISMOVM", "text1", "stock", "", "List1", "", leave},
            {"stock movements view, a type chosen", "VISMOVM", "text1", "stock", "", "Option1", "", leave},
            // The bank prints and view; the view checks no date, it lists
            // from the dates as they stand.
            {"account movements print, from", "STAMOVCC", "text1", "bank", "Combo1=Banca Uno", "text2", "command1",
             button},
            {"account movements print, to", "STAMOVCC", "text2", "bank", "Combo1=Banca Uno;text1=01/01/2024", "text1",
             "command1", button},
            {"cash movements print, from", "STAMOVCA", "text1", "bank", "", "text2", "command1", button},
            {"cash movements print, to", "STAMOVCA", "text2", "bank", "text1=01/01/2024", "text1", "command1", button},
            {"cash movements view, from", "VISMOVCA", "text1", "bank", "", "text2", "", never},
            {"cash movements view, to", "VISMOVCA", "text2", "bank", "text1=01/01/2024", "text1", "", never},
            // The deadlines.
            {"deadlines print, from", "STSCAD", "text1", "deadlines", "", "text10", "command1", leave, "",
             "text2=31/12/2024"},
            {"deadlines print, to", "STSCAD", "text2", "deadlines", "", "text10", "command1", button},
            {"reminders, due up to", "SOLL", "text2", "deadlines", "Option2", "text4", "command1", leave},
            {"reminders, letter date", "SOLL", "text3", "deadlines", "Option2", "text4", "command1", leave, "",
             "text2=31/12/2024"},
            {"deadlines view", "VISSCA", "text1", "deadlines", "", "List1", "", listing},
            // (Another list chosen empties the date: it is chosen over the
            // refusal, as the closing-button tests show.)
            // The receipts' VAT summary.
            {"receipts VAT, from", "RIEPCORR", "text1", "documents", "", "text2", "command1", leave},
            {"receipts VAT, to", "RIEPCORR", "text2", "documents", "", "text1", "command1", leave},
            // The documents.
            {"documents list, from", "ELDOC", "text2", "late DDT", "Option4;Option14", "text3", "command2", button, "",
             "text3=31/12/2024"},
            {"documents list, to", "ELDOC", "text3", "late DDT", "Option4;Option14;text2=01/12/2024", "text2",
             "command2", button},
            {"summary invoicing", "RIEP", "text2", "summary", "List1=tick", "text1", "command1", leave},
            {"internal documents summary, from", "RIEPDOC", "text1", "documents", "", "text2", "command1", button, "",
             "text2=31/12/2024"},
            {"internal documents summary, to", "RIEPDOC", "text2", "documents", "", "text1", "command1", button},
            {"document from a previous one", "PREDOC", "text3", "follow-up", "text1=8;Option2(5);text2=119",
             "aspetto", "command1", button},
            {"sales offer, start", "REGOFF", "text1", "stock", "text2=31/12/2024;Command7", "text3", "Command4", button,
             offer},
            {"sales offer, end", "REGOFF", "text2", "stock", "text1=01/01/2024;Command7", "text3", "Command4", button,
             offer},
            {"till", "DOCDOC", "text2", "till", "Codice=CAFFE;Quantita=1", "Riganote", "Command2", button},
            {"till revision", "REVDOCDOC", "text2", "till document", "text1=7", "Riganote", "Command2", button},
            {"document reprint, transport date", "RISTDOC", "text16", "reprint", "Option4;text3=8", "aspetto",
             "command1", leave},
            // The accounts.
            {"account card, from", "STASCHE", "text2", "card", "text1=CASSA", "text3", "command1", button, "",
             "text3=31/12/2024"},
            {"account card, to", "STASCHE", "text3", "card", "text1=CASSA", "text2", "command1", button},
            {"general summary, from", "riep2", "text1", "none", "", "text2", "command1", button, "",
             "text2=31/12/2024"},
            {"general summary, to", "riep2", "text2", "none", "", "text1", "command1", button},
        };
        for (const Case& c : cases)
            for (const auto& [close, how] : {std::pair{RealMessages::Close::Enter, ", closed by Enter"},
                                             std::pair{RealMessages::Close::Click, ", closed by a click"}})
                QTest::newRow((QByteArray(c.name) + how).constData())
                    << c.window << c.field << c.kit << c.before << c.other << c.button << c.checked << c.taken
                    << c.then << close;
    }
    void aRefusedDateStaysUntilTheOperatorChangesIt() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, kit);
        QFETCH(QString, before);
        QFETCH(QString, other);
        QFETCH(QString, button);
        QFETCH(Checked, checked);
        QFETCH(QString, taken);
        QFETCH(QString, then);
        QFETCH(RealMessages::Close, close);
        putRecords(kit);
        if (QTest::currentTestFailed()) return;
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        QVERIFY2(testsupport::Operate(w, before), qPrintable(before));
        auto* date = qobject_cast<DateField*>(testsupport::ControlOf(w, field));
        QWidget* elsewhere = testsupport::ControlOf(w, other);
        auto* go = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, button));
        QVERIFY(date && elsewhere && (button.isEmpty() || go));
        QCOMPARE(data->responder.texts(), QStringList());

        // Typed over what the field shows, from its first place.
        date->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QVERIFY(date->hasFocus());
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, QStringLiteral("31042024"));
        QCOMPARE(date->dateText(), QStringLiteral("31/04/2024"));
        // A choice clicked into changes the headings it owns; a list made
        // from the text as typed shows what that text lists, refused or not.
        const bool labels = !qobject_cast<QAbstractButton*>(elsewhere);
        const bool lists = checked != Checked::OnLeaveListingAsTyped;
        const QStringList done = Done(w, *data, labels, lists);
        {
            RealMessages messages(close, data->responder);
            int said = 0;
            enum Way { Tab, Click, Back, Button, Alt };
            const std::pair<Way, const char*> ways[] = {{Tab, "Tab"},
                                                        {Button, "the button clicked"},
                                                        {Click, "a click into another field"},
                                                        {Back, "the date clicked into again"},
                                                        {Alt, "the button's Alt key"},
                                                        {Alt, "the button's Alt key again"}};
            for (const auto& [way, name] : ways) {
                if (way == Click && !date->hasFocus()) continue;  // left already, and not refused
                if ((way == Button || way == Alt) && !go) continue;
                // Refused by the button, left where leaving checks nothing,
                // and entered again by the operator: the window's entry rule
                // leaves the refused date as it is.
                if (way == Back && (checked != Checked::ByButton || date->hasFocus())) continue;
                const QByteArray step = name;
                if (way == Tab) QTest::keyClick(date, Qt::Key_Tab);
                else if (way == Click) QTest::mouseClick(elsewhere, Qt::LeftButton);
                else if (way == Back)
                    // A first click may only leave a field whose leaving
                    // moves the cursor on (the till's note goes to its button).
                    for (int click = 0; click < 2 && !date->hasFocus(); ++click) {
                        QTest::mouseClick(date, Qt::LeftButton);
                        testsupport::Settle();
                    }
                else if (way == Alt && testsupport::AltKeyOf(go) != Qt::Key_unknown)
                    QTest::keyClick(w, testsupport::AltKeyOf(go), Qt::AltModifier);
                else QTest::mouseClick(go, Qt::LeftButton);
                testsupport::Settle();
                const bool refuses = checked == Checked::OnLeave || checked == Checked::OnLeaveListingAsTyped ||
                                     (checked == Checked::ByButton && way != Tab && way != Click && way != Back);
                if (refuses) {
                    ++said;
                    QVERIFY2(messages.backIn(date, said), step.constData());
                    testsupport::Settle();
                    QVERIFY2(date->cursorPosition() == 0,
                             (step + ": " + QByteArray::number(date->cursorPosition())).constData());
                    QVERIFY2(!date->hasSelectedText(), (step + ": " + date->selectedText().toUtf8()).constData());
                } else {
                    QVERIFY2(date->hasFocus() == (way == Back), step.constData());
                }
                QVERIFY2(messages.texts == QStringList(said, kRefused),
                         (step + ": " + messages.texts.join(QLatin1Char('|')).toUtf8()).constData());
                QCOMPARE(messages.shown, said);
                QVERIFY2(date->dateText() == QLatin1String("31/04/2024"),
                         (step + ": " + date->dateText().toUtf8()).constData());
                const QStringList now = Done(w, *data, labels, lists);
                QVERIFY2(now == done, (step + ": " + now.join(QLatin1Char('\n')).toUtf8()).constData());
            }
            if (checked == Checked::Never) {
                // Never refused, it is entered again as the operator does;
                // a first click may only leave a field whose leaving moves
                // the cursor on (the view's grid filled).
                QCOMPARE(said, 0);
                for (int click = 0; click < 2 && !date->hasFocus(); ++click) {
                    QTest::mouseClick(date, Qt::LeftButton);
                    testsupport::Settle();
                }
                QVERIFY(date->hasFocus());
                QTest::keyClick(date, Qt::Key_Home);
            }

            QTest::keyClicks(date, QStringLiteral("1412"));
            QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
            QVERIFY2(testsupport::Operate(w, then), qPrintable(then));
            const QStringList ready = Done(w, *data);
            if (go) QTest::mouseClick(go, Qt::LeftButton);
            else QTest::keyClick(date, Qt::Key_Tab);
            testsupport::Settle();
            QStringList expected(said, kRefused);
            if (!taken.isEmpty()) expected << taken;
            QVERIFY2(messages.texts == expected, qPrintable(messages.texts.join(QLatin1Char('|'))));
            // It did what it does (a print, a list, a total, a record), or
            // closed its window; a window that checks nothing, or lists from
            // the text as typed, lists from the dates as they stand anyway.
            if (taken.isEmpty() && (checked == Checked::OnLeave || checked == Checked::ByButton))
                QVERIFY2(!windows::find(window) || Done(w, *data) != ready, "the window did nothing");
        }
        if (!go) QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
    }

    // A reprint's transport date typed wrong, then a type clicked that has
    // no transport data: the date is refused as leaving it refuses it, and
    // the refusal takes the click: the type stays, the document and its
    // number stay, the date stays as typed, the cursor back on its day.
    void aTypeClickedOverARefusedDateIsNotChosen() {
        putRecords(QStringLiteral("reprint"));
        QWidget* w = testsupport::OpenToDrive(QStringLiteral("RISTDOC"));
        QVERIFY(w);
        QVERIFY(testsupport::Operate(w, QStringLiteral("Option4;text3=8")));
        auto* date = w->findChild<DateField*>(QStringLiteral("text16"));
        auto* sale = w->findChild<QAbstractButton*>(QStringLiteral("Option4"));
        auto* offer = w->findChild<QAbstractButton*>(QStringLiteral("Option1"));
        auto* number = w->findChild<QLineEdit*>(QStringLiteral("text3"));
        QVERIFY(date && sale && offer && number && date->isEnabled());
        date->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, QStringLiteral("31042024"));
        RealMessages messages(RealMessages::Close::Enter, data->responder);
        QTest::mouseClick(offer, Qt::LeftButton, {}, QPoint(6, offer->height() / 2));
        testsupport::Settle();
        QVERIFY(messages.backIn(date));
        testsupport::Settle();
        QCOMPARE(messages.texts, QStringList{kRefused});
        QVERIFY(sale->isChecked());
        QVERIFY(!offer->isChecked());
        QCOMPARE(number->text(), QStringLiteral("8"));
        QVERIFY(date->isEnabled());
        QCOMPARE(date->dateText(), QStringLiteral("31/04/2024"));
        QVERIFY(date->hasFocus());
        QCOMPARE(date->cursorPosition(), 0);
    }

    // The transport date of the document made from a previous one, a plain
    // text checked when it is left and again by "&Registra": 31/04/2024
    // typed there and "&Registra" clicked, then pressed by its Alt key
    // twice, is refused each time with one message and the cursor back on
    // it as typed (selected whole, as a text is), and nothing is stored;
    // typed right, the document stores that date.
    void aRefusedTransportDateIsNeverStored() {
        putRecords(QStringLiteral("follow-up"));
        QWidget* w = testsupport::OpenToDrive(QStringLiteral("PREDOC"));
        QVERIFY(w);
        QVERIFY(testsupport::Operate(w, QStringLiteral("text1=8;Option2(5);text2=119")));
        auto* transport = w->findChild<QLineEdit*>(QStringLiteral("text16"));
        auto* registra = w->findChild<QAbstractButton*>(QStringLiteral("command1"));
        QVERIFY(transport && registra);
        transport->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(transport->text(), QStringLiteral("15/03/2024"));  // today's, on the operator's entry
        transport->selectAll();
        QTest::keyClicks(transport, QStringLiteral("31/04/2024"));
        const QStringList stored = testsupport::DatabaseRows(data->dir());
        {
            RealMessages messages(RealMessages::Close::Enter, data->responder);
            for (int said = 1; said <= 3; ++said) {
                if (said == 1) QTest::mouseClick(registra, Qt::LeftButton);
                else QTest::keyClick(w, testsupport::AltKeyOf(registra), Qt::AltModifier);
                testsupport::Settle();
                QVERIFY(messages.backIn(transport, said));
                testsupport::Settle();
                QCOMPARE(messages.texts, QStringList(said, kRefused));
                QCOMPARE(transport->text(), QStringLiteral("31/04/2024"));
                QCOMPARE(transport->selectedText(), transport->text());
                QCOMPARE(testsupport::DatabaseRows(data->dir()), stored);
            }
            QTest::keyClicks(transport, QStringLiteral("14/12/2024"));
            QTest::mouseClick(registra, Qt::LeftButton);
            testsupport::Settle();
            QCOMPARE(messages.shown, 3);
        }
        const QStringList now = testsupport::DatabaseRows(data->dir());
        QVERIFY(std::any_of(now.begin(), now.end(), [](const QString& row) {
            return row.contains(QLatin1String("|transportDate=20241214|"));
        }));
    }
};

TAVRO_QTEST_MAIN(TestFilterDatesRefused)
#include "qtest_filter_dates_refused.moc"
