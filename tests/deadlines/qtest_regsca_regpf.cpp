// The manual deadline entry and the payments window driven from their menu
// keys as the operator drives them: a deadline typed in and saved, a party's
// open deadlines ticked and paid, the difference offered into the entry
// shown over the payments window, and the refusals of a payment.

#include "deadlines/REGPF.h"
#include "deadlines/REGSCA.h"
#include "deadlines/REGSCA2.h"
#include "parties/ricerca2.h"
#include "parties/ricerca3.h"
#include "bank/Posting.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Adapter.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The status of VmxPut is ignored. init flushes the "pc" handle once, after all three accounts are
// written.
void putAccount(const char* code, const char* name, const char* kind) {
    AccountRecord r;
    r.accountName = QString::fromUtf8(name);
    r.accountKind = QLatin1String(kind);
    vmx::VmxPut(G.pc.handle, QLatin1String(code), r, vmx::Add);
}

// Opens the "sd" archive anew for each read and ignores the statuses of open and find. The callers
// compare fields of whatever record comes back.
DeadlineRecord customerDeadline(const QString& key) {
    Table<DeadlineRecord> sd("sd");
    sd.open();
    DeadlineRecord d;
    sd.find(key, d);
    return d;
}

// Counts every record from first until next stops returning Ok, so an archive that fails to open
// counts 0.
int deadlineCount() {
    Table<DeadlineRecord> sd("sd");
    sd.open();
    DeadlineRecord d;
    int n = 0;
    for (qint16 st = sd.first(d); st == vmx::Ok; st = sd.next(d)) ++n;
    return n;
}

// Reads one "cc" record by key. The statuses are ignored, as in the other helpers.
double balance(const char* key) {
    Table<BankAccountRecord> cc("cc");
    cc.open();
    BankAccountRecord r;
    cc.find(QLatin1String(key), r);
    return r.balance;
}

// Runs `drive` on the modal REGSCA2 once it is shown (from inside its loop).
void whenEntryShows(std::function<void(REGSCA2*)> drive, bool* seen) {
    // The function is held through a shared pointer, so the lambda can queue a copy of itself
    // again.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [drive, seen, poll] {
        // Until the active modal widget is a REGSCA2, the check is repeated every 10 ms. The
        // timers keep firing inside the nested event loop that a modal exec runs.
        auto* w = qobject_cast<REGSCA2*>(QApplication::activeModalWidget());
        if (!w) {
            QTimer::singleShot(10, *poll);
            return;
        }
        *seen = true;
        drive(w);
    };
    // Queued before the click that opens the entry, because that click only returns once the modal
    // loop has ended. The first poll therefore runs from inside that loop.
    QTimer::singleShot(0, *poll);
}

}  // namespace

// init fills one shared set of accounts, bank accounts and three open deadlines for party 00050,
// and starts the frame. Each slot then drives REGSCA or REGPF from its menu key, and cleanup fails
// on any message that no answer was queued for.
class RegscaRegpfTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<testsupport::FrameAdapter> frame;
    // Texts of the messages that arrived with no queued answer. They are collected by the
    // responder's onUnexpected callback and checked in cleanup.
    QStringList unexpected;

    template <class T> T* control(const char* window, const char* name) {
        T* c = frame->control<T>(QLatin1String(window), QLatin1String(name));
        if (!c) qFatal("%s.%s not found", window, name);
        return c;
    }
    // Compares the exact list of message texts in order, then clears the responder, so the next
    // step starts from no messages.
    void expectMessages(const QStringList& texts) {
        QCOMPARE(data->responder.texts(), texts);
        data->responder.clear();
    }
    // Puts the focus into `field` as the operator's Tab or click would.
    static void enter(QWidget* field) {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

public:
    // The windows' files are linked in (and so registered) by a use of each.
    RegscaRegpfTest()
        : keep_{[](QWidget* p) -> QWidget* { return new REGSCA(p); }, [](QWidget* p) -> QWidget* { return new REGPF(p); },
                [](QWidget* p) -> QWidget* { return new ricerca2(p); },
                [](QWidget* p) -> QWidget* { return new ricerca3(p); }} {}

private:
    // The four factory pointers are only held. They are never called in this class.
    QWidget* (*keep_[4])(QWidget*);

private slots:
    void init() {
        // Accounts 00050 and 00051 are customers and 00060 is a supplier. This split drives the
        // name completion and the wrong-side beep below.
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        putAccount("00050", "ALFA SRL", "c");
        putAccount("00051", "ALFIERI LUCA", "c");
        putAccount("00060", "ALFA FORNITURE", "f");
        vmx::VmxFlush(G.pc.handle);
        Table<BankAccountRecord> cc("cc");
        QCOMPARE(cc.open(), qint16(vmx::Ok));
        BankAccountRecord cash;
        cash.bankAccountName = QLatin1String(bank::kCashOnHandName);
        QCOMPARE(cc.put(QLatin1String(bank::kCashOnHandCode), cash, vmx::Add), qint16(vmx::Ok));
        BankAccountRecord b;
        b.bankAccountName = QStringLiteral("Banca Uno");
        QCOMPARE(cc.put(QStringLiteral("00058"), b, vmx::Add), qint16(vmx::Ok));
        cc.flush();
        Table<DeadlineRecord> sd("sd");
        QCOMPARE(sd.open(), qint16(vmx::Ok));
        // Three open deadlines of 00050, all from invoices dated 15/01/2026, paid "rd", with
        // amounts 100, 200 and 300 and three different due dates.
        const struct {
            const char* key;
            const char* number;
            double amount;
            const char* due;
        } rows[] = {{"00000001", "00012", 100, "20260331"},
                    {"00000002", "00013", 200, "20260228"},
                    {"00000003", "00014", 300, "20260430"}};
        for (const auto& r : rows) {
            DeadlineRecord d;
            d.invoiceNumber = QLatin1String(r.number);
            d.invoiceDate = QStringLiteral("20260115");
            d.partyCode = QStringLiteral("00050");
            d.amount = r.amount;
            d.dueDate = QLatin1String(r.due);
            // The party-and-due key joins the party code with the due date, so the first row gets
            // "00050" + "20260331" = "0005020260331".
            d.partyDueKey = d.partyCode + d.dueDate;
            d.paymentKind = QStringLiteral("rd");
            QCOMPARE(sd.put(QLatin1String(r.key), d, vmx::Add), qint16(vmx::Ok));
        }
        sd.flush();
        // With the counter at 3 for the three rows above, the next deadline stored gets key
        // 00000004.
        data->setCounter(QStringLiteral("scaclird"), 3);
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Today's text is the payment date that REGPF starts from. nameCompletionOn enables the
        // completion that manualDeadlineFromTheMenu types against.
        G.TodayText = QStringLiteral("20/03/2026");
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;  // as the year's choice sets it
        G.param.rb.nameCompletionOn = 1;
        // Focus changes and shortcuts need an active window, so the main window is activated and
        // awaited before any slot runs.
        QApplication::setActiveWindow(frame->main());
        QVERIFY(QTest::qWaitForWindowActive(frame->main()));
    }

    // The unexpected messages are checked after the windows are unloaded and the frame is
    // destroyed, so messages raised while closing are counted too.
    void cleanup() {
        windows::unloadAll();
        frame.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // Enters a customer deadline in REGSCA from the "f1" key by typing and Tab. Options,
    // completion, date masks and digit-only input are checked, then the record stored and a save
    // with nothing typed.
    void manualDeadlineFromTheMenu() {
        QVERIFY(frame->trigger(QStringLiteral("f1")));
        QWidget* w = frame->window(QStringLiteral("REGSCA"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione scadenzario"));
        auto* name = control<QLineEdit>("REGSCA", "text1");
        auto* number = control<QLineEdit>("REGSCA", "text2");
        auto* supplierNumber = control<QLineEdit>("REGSCA", "Text2F");
        auto* invoiceDate = control<DateField>("REGSCA", "text3");
        auto* amount = control<QLineEdit>("REGSCA", "text4");
        auto* due = control<DateField>("REGSCA", "text5");
        QVERIFY(control<QRadioButton>("REGSCA", "Option1")->isChecked());
        QVERIFY(control<QRadioButton>("REGSCA", "Option3")->isChecked());
        QVERIFY(number->isVisible() && !supplierNumber->isVisible());

        // Suppliers: the caption and the number field change, the typing stays.
        number->setText(QStringLiteral("7"));
        control<QRadioButton>("REGSCA", "Option2")->click();
        QCOMPARE(control<QLabel>("REGSCA", "Label1")->text(), QStringLiteral("Fornitore:"));
        QVERIFY(!number->isVisible() && supplierNumber->isVisible());
        control<QRadioButton>("REGSCA", "Option1")->click();
        QCOMPARE(control<QLabel>("REGSCA", "Label1")->text(), QStringLiteral("Cliente:"));
        QCOMPARE(number->text(), QStringLiteral("7"));

        // The name completes to a customer's: the supplier ALFA FORNITURE,
        // first in name order, is passed over.  The letter after a
        // completion replaces the rest; the one after it completes again.
        enter(name);
        // Traced through the completion: "ALF" shows "ALFA SRL" with "A SRL" selected. After "IE"
        // the text reads "ALFIE…" and completes to "ALFIERI LUCA" with "RI LUCA" selected, so the
        // customer 00051 is chosen.
        QTest::keyClicks(name, QStringLiteral("ALF"));
        QCOMPARE(name->text(), QStringLiteral("ALFA SRL"));
        QCOMPARE(name->selectedText(), QStringLiteral("A SRL"));
        QTest::keyClicks(name, QStringLiteral("IE"));
        QCOMPARE(name->text(), QStringLiteral("ALFIERI LUCA"));
        QCOMPARE(name->selectedText(), QStringLiteral("RI LUCA"));

        // Entering a date field starts it from the fiscal year's mask; the
        // due date takes digits only.
        invoiceDate->setDateText(QStringLiteral("01/01/2020"));
        enter(invoiceDate);
        QCOMPARE(invoiceDate->dateText(), QStringLiteral("__/__/") + G.FiscalYear);
        QTest::keyClicks(invoiceDate, QStringLiteral("1501"));
        enter(amount);
        QTest::keyClicks(amount, QStringLiteral("-50"));
        data->platform.beeps = 0;
        enter(due);
        // The two beeps are the 'a' and the '/' being refused. The digits "2803" give day 28 and
        // month 03.
        QTest::keyClicks(due, QStringLiteral("28a/03"));
        QCOMPARE(data->platform.beeps, 2);
        QCOMPARE(due->dateText(), QStringLiteral("28/03/") + G.FiscalYear);
        // Option4 is the choice stored as paymentKind "rb" below.
        enter(control<QRadioButton>("REGSCA", "Option4"));
        control<QRadioButton>("REGSCA", "Option4")->click();
        testsupport::Settle();
        QVERIFY(unexpected.isEmpty());

        // Saving stores key 00000004. The number "7" is padded to "00007" and both dates are
        // stored as year, month, day.
        control<QPushButton>("REGSCA", "command1")->click();
        QCOMPARE(deadlineCount(), 4);
        const DeadlineRecord d = customerDeadline(QStringLiteral("00000004"));
        QCOMPARE(d.partyCode, QStringLiteral("00051"));
        QCOMPARE(d.invoiceNumber, QStringLiteral("00007"));
        QCOMPARE(d.invoiceDate, G.FiscalYear + QStringLiteral("0115"));
        QCOMPARE(d.amount, -50.0);
        QCOMPARE(d.dueDate, G.FiscalYear + QStringLiteral("0328"));
        QCOMPARE(d.paymentKind, QStringLiteral("rb"));
        // Emptied for the next one; the choices stay.
        QCOMPARE(name->text(), QString());
        QCOMPARE(number->text(), QString());
        QCOMPARE(amount->text(), QString());
        QVERIFY(control<QRadioButton>("REGSCA", "Option4")->isChecked());
        // After the save, the focus returns to the name field, ready for the next deadline.
        QVERIFY(name->hasFocus());
        w->grab().save(testsupport::ShotFile(QStringLiteral("regsca.png")));

        // Saving with nothing typed: the name's message, the focus there.
        data->responder.answer(1);
        control<QPushButton>("REGSCA", "command1")->click();
        expectMessages({QStringLiteral("NON E' STATO INSERITO IL CLIENTE")});
        QCOMPARE(deadlineCount(), 4);
    }

    // Entering the empty invoice date fills its mask, and leaving it for the amount raises the
    // invalid-date message and sends the focus back. QTRY waits because both may come after the
    // focus change has been processed.
    void leavingAnEmptyDateIsRefused() {
        QVERIFY(frame->trigger(QStringLiteral("f1")));
        auto* invoiceDate = control<DateField>("REGSCA", "text3");
        enter(invoiceDate);
        data->responder.answer(1);
        enter(control<QLineEdit>("REGSCA", "text4"));
        QTRY_COMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QTRY_VERIFY(invoiceDate->hasFocus());
        data->responder.clear();
    }

    // The invoice date entered and left empty by Tab for "&Annulla", which
    // does not act, then "&Registra" by its Alt key: an empty date is no
    // date to check as leaving it checks it; "&Registra" says what is
    // missing in its own order.  Nothing is stored.
    void registraOverAnEmptyDateLeftForAnnulla_data() {
        // name and number prefill the form. told is the single message that "&Registra" is
        // expected to raise.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("told");
        QTest::newRow("nothing typed") << QString() << QString() << QStringLiteral("NON E' STATO INSERITO IL CLIENTE");
        QTest::newRow("customer and number typed")
            << QStringLiteral("ALFIERI LUCA") << QStringLiteral("7")
            << QStringLiteral("NON E' STATA INSERITA LA DATA DELLA FATTURA");
    }
    void registraOverAnEmptyDateLeftForAnnulla() {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, told);
        QVERIFY(frame->trigger(QStringLiteral("f1")));
        QWidget* w = frame->window(QStringLiteral("REGSCA"));
        QVERIFY(w);
        control<QLineEdit>("REGSCA", "text1")->setText(name);
        control<QLineEdit>("REGSCA", "text2")->setText(number);
        const int before = deadlineCount();
        auto* invoiceDate = control<DateField>("REGSCA", "text3");
        auto* annulla = control<QPushButton>("REGSCA", "Command2");
        enter(invoiceDate);
        QCOMPARE(invoiceDate->dateText(), QStringLiteral("__/__/") + G.FiscalYear);
        // Focus moves to "&Annulla" with a Tab reason, and the Tab's key release follows, as a
        // real Tab press would deliver it. Leaving the date this way must raise no message.
        annulla->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(annulla, Qt::Key_Tab);
        testsupport::Settle();
        QVERIFY(data->responder.texts().isEmpty());
        data->responder.answer(1);
        // The Alt key of command1 is pressed while "&Annulla" has the focus, so "&Registra" acts
        // through its shortcut and not by a click.
        QTest::keyClick(annulla, testsupport::AltKeyOf(control<QPushButton>("REGSCA", "command1")), Qt::AltModifier);
        testsupport::Settle();
        QVERIFY(w->isVisible());
        expectMessages({told});
        QCOMPARE(deadlineCount(), before);
        QVERIFY(unexpected.isEmpty());
    }

    // Pays all three deadlines of ALFA SRL in cash with 450 against 600. Yes is answered to the
    // difference question, and the entry shown is driven to store 150 as a new deadline.
    void paymentOfSeveralDeadlinesWithTheDifferenceOffered() {
        QVERIFY(frame->trigger(QStringLiteral("f5")));
        QWidget* w = frame->window(QStringLiteral("REGPF"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione pagamenti"));
        auto* name = control<QLineEdit>("REGPF", "text1");
        auto* list = control<QListWidget>("REGPF", "List1");
        auto* selected = control<QLineEdit>("REGPF", "text70");
        auto* paid = control<QLineEdit>("REGPF", "text4");
        auto* description = control<QLineEdit>("REGPF", "text5");
        auto* combo = control<QComboBox>("REGPF", "Combo4");
        // The payment date starts from today's text set in init. Option5, the cash choice, is on,
        // with the account box disabled.
        QCOMPARE(control<DateField>("REGPF", "text2")->dateText(), QStringLiteral("20/03/2026"));
        QVERIFY(control<QRadioButton>("REGPF", "Option5")->isChecked());
        QVERIFY(!combo->isEnabled());
        QCOMPARE(combo->count(), 1);  // the bank account; the cash has its own choice
        QCOMPARE(combo->itemText(0), QStringLiteral("Banca Uno"));

        // A supplier's name on the customer side: a beep, no list.
        enter(name);
        name->setText(QStringLiteral("ALFA FORNITURE"));
        data->platform.beeps = 0;
        enter(list);
        QTRY_VERIFY(name->hasFocus());
        QCOMPARE(data->platform.beeps, 1);
        QCOMPARE(list->count(), 0);

        name->setText(QStringLiteral("ALFA SRL"));
        enter(list);
        // The list fills once the focus reaches it, hence QTRY.
        QTRY_COMPARE(list->count(), 3);
        // Rows are ordered by due date: 28/02 comes before 31/03 and 30/04. Invoice "00013" shows
        // as 13, followed by the invoice date, the amount, the due date and the key.
        QCOMPARE(list->item(0)->text(), QStringLiteral("13               15/01/2026         200,00 28/02/2026         00000002"));
        // Label5 is the open total of the party: 100 + 200 + 300 = 600,00.
        QCOMPARE(control<QLabel>("REGPF", "Label5")->text(), QStringLiteral("600,00"));
        for (int i = 0; i < 3; ++i) list->item(i)->setCheckState(Qt::Checked);
        QCOMPARE(selected->text(), QStringLiteral("600,00"));
        QCOMPARE(paid->text(), QStringLiteral("600,00"));
        QCOMPARE(description->text(), QStringLiteral("Incasso fattura 14 15/01/2026"));
        // Unticking invoice 14 leaves 100 + 200 = 300,00 to pay and empties the description, which
        // is only filled while all three are ticked.
        list->item(2)->setCheckState(Qt::Unchecked);
        QCOMPARE(description->text(), QString());
        QCOMPARE(paid->text(), QStringLiteral("300,00"));
        list->item(2)->setCheckState(Qt::Checked);
        // 450 paid against 600 ticked leaves the 150 difference that the question offers.
        paid->setText(QStringLiteral("450"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("regpf.png")));

        // The difference is asked about; Yes shows the entry filled in.
        data->responder.answer(AnswerYes);
        bool seen = false;
        QStringList shown;
        // Set up before the click, because the click does not return until the entry has closed.
        whenEntryShows(
            [&](REGSCA2* e) {
                shown << e->text1->text() << e->text2->text() << e->text3->dateText() << e->text4->text()
                      << e->text5->dateText() << QString::number(e->Option1->isChecked());
                e->grab().save(testsupport::ShotFile(QStringLiteral("regsca2.png")));
                // Completes the invoice and the due date, and saves.
                e->text2->setText(QStringLiteral("14"));
                e->text3->setDateText(QStringLiteral("15/01/2026"));
                e->text5->setDateText(QStringLiteral("30/06/2026"));
                e->command1->click();
            },
            &seen);
        control<QPushButton>("REGPF", "command1")->click();
        QVERIFY(seen);
        // Exactly one message, the difference question, is raised. The button code is pinned as it
        // stands.
        QCOMPARE(data->responder.messages().size(), size_t(1));
        QCOMPARE(data->responder.messages()[0].text,
                 QStringLiteral("Registrare la differenza di 150,00 come nuova scadenza ?"));
        QCOMPARE(data->responder.messages()[0].buttons, 292);
        data->responder.clear();
        // With several invoices ticked, the entry starts from the party, number "0", empty dates,
        // the 150,00 difference and Option1 ticked.
        QCOMPARE(shown, (QStringList{QStringLiteral("ALFA SRL"), QStringLiteral("0"), QStringLiteral("__/__/____"),
                                     QStringLiteral("150,00"), QStringLiteral("__/__/____"), QStringLiteral("1")}));

        // One movement, the three deadlines marked with it, the cash moved.
        for (const char* k : {"00000001", "00000002", "00000003"}) {
            const DeadlineRecord d = customerDeadline(QLatin1String(k));
            QCOMPARE(d.paymentDate, QStringLiteral("20260320"));
            QCOMPARE(d.paymentMove, QStringLiteral("00000001"));
        }
        QCOMPARE(balance("99999"), 450.0);
        QCOMPARE(data->counter(QStringLiteral("mcc")), 1);
        // The difference as a new open deadline.
        const DeadlineRecord residual = customerDeadline(QStringLiteral("00000004"));
        QCOMPARE(residual.amount, 150.0);
        QCOMPARE(residual.invoiceNumber, QStringLiteral("00014"));
        QCOMPARE(residual.dueDate, QStringLiteral("20260630"));
        QVERIFY(residual.paymentDate.isEmpty());

        // Ready for the next payment, with the same date and means.
        QCOMPARE(name->text(), QString());
        QCOMPARE(list->count(), 0);
        QCOMPARE(paid->text(), QStringLiteral("0,00"));
        QCOMPARE(control<DateField>("REGPF", "text2")->dateText(), QStringLiteral("20/03/2026"));
    }

    // With a single invoice ticked, the entry offers that invoice's number, date and due date, and
    // the difference 100 − 60 = 40,00. "&Annulla" then stores no residual, while the payment
    // itself is kept.
    void oneTickedDeadlineOffersItsInvoice() {
        QVERIFY(frame->trigger(QStringLiteral("f5")));
        auto* name = control<QLineEdit>("REGPF", "text1");
        auto* list = control<QListWidget>("REGPF", "List1");
        enter(name);
        name->setText(QStringLiteral("ALFA SRL"));
        enter(list);
        QTRY_COMPARE(list->count(), 3);
        list->item(1)->setCheckState(Qt::Checked);  // invoice 12, due 31/03/2026
        control<QLineEdit>("REGPF", "text4")->setText(QStringLiteral("60"));
        data->responder.answer(AnswerYes);
        bool seen = false;
        QStringList shown;
        whenEntryShows(
            [&](REGSCA2* e) {
                shown << e->text2->text() << e->text3->dateText() << e->text4->text() << e->text5->dateText();
                e->Command2->click();  // "&Annulla": nothing more is written
            },
            &seen);
        control<QPushButton>("REGPF", "command1")->click();
        QVERIFY(seen);
        data->responder.clear();
        QCOMPARE(shown, (QStringList{QStringLiteral("12"), QStringLiteral("15/01/2026"), QStringLiteral("40,00"),
                                     QStringLiteral("31/03/2026")}));
        // Still three deadlines: only the ticked one, key 00000001, is marked paid, and the cash
        // holds 60.
        QCOMPARE(deadlineCount(), 3);
        QCOMPARE(customerDeadline(QStringLiteral("00000001")).paymentMove, QStringLiteral("00000001"));
        QVERIFY(customerDeadline(QStringLiteral("00000002")).paymentMove.isEmpty());
        QCOMPARE(balance("99999"), 60.0);
    }

    // Each refusal leaves the movement counter at 0 and the deadline unpaid, until a valid account
    // name pays it.
    void refusedPaymentsWriteNothing() {
        QVERIFY(frame->trigger(QStringLiteral("f5")));
        auto* name = control<QLineEdit>("REGPF", "text1");
        auto* list = control<QListWidget>("REGPF", "List1");
        auto* paid = control<QLineEdit>("REGPF", "text4");
        auto* combo = control<QComboBox>("REGPF", "Combo4");
        enter(name);
        name->setText(QStringLiteral("ALFA SRL"));
        enter(list);
        QTRY_COMPARE(list->count(), 3);
        list->item(0)->setCheckState(Qt::Checked);
        auto* registra = control<QPushButton>("REGPF", "command1");

        paid->setText(QStringLiteral("-10"));
        data->responder.answer(1);
        registra->click();
        // Checking the message list again after expectMessages shows that it cleared the list.
        expectMessages({QStringLiteral("Importo negativo")});
        QCOMPARE(data->responder.messages().size(), size_t(0));

        data->platform.beeps = 0;
        // A zero amount is refused with a beep alone, no message.
        paid->setText(QStringLiteral("0"));
        registra->click();
        QCOMPARE(data->platform.beeps, 1);
        expectMessages({});

        // A bank account that the choice does not hold.
        paid->setText(QStringLiteral("200"));
        // Option6 enables the account box. A name typed that matches no account raises the
        // missing-account message.
        control<QRadioButton>("REGPF", "Option6")->click();
        QVERIFY(combo->isEnabled());
        combo->setEditText(QStringLiteral("Banca Inesistente"));
        data->responder.answer(1);
        registra->click();
        expectMessages({QStringLiteral("Non è stato inserito il conto corrente")});
        // Its name in other letters is no account either: leaving the box
        // keeps the text as it is, and the payment is refused.
        enter(combo);
        combo->setEditText(QStringLiteral("banca uno"));
        enter(paid);
        QCOMPARE(combo->currentText(), QStringLiteral("banca uno"));
        data->responder.answer(1);
        registra->click();
        expectMessages({QStringLiteral("Non è stato inserito il conto corrente")});
        QCOMPARE(data->counter(QStringLiteral("mcc")), 0);
        QVERIFY(customerDeadline(QStringLiteral("00000002")).paymentMove.isEmpty());

        // The account by its name: the bank is moved.
        combo->setEditText(QStringLiteral("Banca Uno"));
        registra->click();
        QCOMPARE(customerDeadline(QStringLiteral("00000002")).paymentMove, QStringLiteral("00000001"));
        QCOMPARE(balance("00058"), 200.0);
        QCOMPARE(balance("99999"), 0.0);
        // "Contanti" empties the choice.
        control<QRadioButton>("REGPF", "Option5")->click();
        QCOMPARE(combo->currentText(), QString());
        QVERIFY(!combo->isEnabled());
    }

    // A date April has not, typed over the payment date and pressed straight
    // to "&Registra" by a click or by Alt+R: one message, the cursor back in
    // the date, nothing paid; the date corrected, the payment is stored.
    void aWrongDatePressedToRegistraIsToldOnce_data() {
        // The same wrong date is pressed to "&Registra" once by a mouse click and once by Alt+R.
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("a click") << false;
        QTest::newRow("Alt+R") << true;
    }
    void aWrongDatePressedToRegistraIsToldOnce() {
        QFETCH(bool, byShortcut);
        QVERIFY(frame->trigger(QStringLiteral("f5")));
        QWidget* w = frame->window(QStringLiteral("REGPF"));
        // The REGPF window is made active, so the Alt shortcut and the focus checks work in it.
        QApplication::setActiveWindow(w->window());
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        auto* name = control<QLineEdit>("REGPF", "text1");
        auto* list = control<QListWidget>("REGPF", "List1");
        auto* paid = control<QLineEdit>("REGPF", "text4");
        auto* date = control<DateField>("REGPF", "text2");
        auto* registra = control<QPushButton>("REGPF", "command1");
        enter(name);
        name->setText(QStringLiteral("ALFA SRL"));
        enter(list);
        QTRY_COMPARE(list->count(), 3);
        // Row 0 is invoice 13 for 200,00, stored as key 00000002, which the checks below read.
        list->item(0)->setCheckState(Qt::Checked);  // invoice 13, 200,00
        enter(paid);
        paid->selectAll();
        QTest::keyClicks(paid, QStringLiteral("200"));
        enter(date);
        // Typing from position 0 writes over the mask: "31042024" gives 31/04/2024, a day April
        // does not have.
        date->setCursorPosition(0);
        QTest::keyClicks(date, QStringLiteral("31042024"));
        QCOMPARE(date->dateText(), QStringLiteral("31/04/2024"));
        // With Alt+R, the click arrives only when the button's press animation ends, so the spy
        // waits for exactly one clicked signal.
        const auto press = [&] {
            if (!byShortcut) {
                QTest::mouseClick(registra, Qt::LeftButton);
                return;
            }
            // The shortcut's click comes when its animation ends.
            QSignalSpy clicked(registra, &QPushButton::clicked);
            QTest::keyClick(date, Qt::Key_R, Qt::AltModifier);
            QTRY_COMPARE(clicked.count(), 1);
        };
        {
            // Within this block the real message box is shown and closed by Enter. The block
            // records its texts and whether the focus came back to the date.
            testsupport::RealMessages messages(testsupport::RealMessages::Close::Enter, data->responder);
            press();
            testsupport::Settle();
            QVERIFY(messages.backIn(date));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
            // The cursor is put back at the start of the date, so the next typing overwrites the
            // whole date.
            QCOMPARE(date->cursorPosition(), 0);
        }
        // Nothing paid: no movement, the deadline still open.
        QCOMPARE(data->counter(QStringLiteral("mcc")), 0);
        const DeadlineRecord open = customerDeadline(QStringLiteral("00000002"));
        QVERIFY(open.paymentMove.isEmpty());
        QVERIFY(open.paymentDate.isEmpty());
        QCOMPARE(balance("99999"), 0.0);

        // Typing from position 0 again gives 30/04/2024, and the same press now pays with no
        // message.
        QTest::keyClicks(date, QStringLiteral("30042024"));
        QCOMPARE(date->dateText(), QStringLiteral("30/04/2024"));
        press();
        testsupport::Settle();
        QVERIFY(data->responder.messages().empty());
        const DeadlineRecord paidDeadline = customerDeadline(QStringLiteral("00000002"));
        QCOMPARE(paidDeadline.paymentMove, QStringLiteral("00000001"));
        // The payment date is stored as typed, 20240430, and not as today's date.
        QCOMPARE(paidDeadline.paymentDate, QStringLiteral("20240430"));
        QCOMPARE(balance("99999"), 200.0);
    }

    // F5 on the name opens the ricerca2 lookup. Leaving it with Esc empties the name and leaves
    // the list unfilled.
    void lookupLeftWithEscLeavesTheNameEmpty() {
        QVERIFY(frame->trigger(QStringLiteral("f5")));
        auto* name = control<QLineEdit>("REGPF", "text1");
        // The handler is registered before F5, because the lookup is modal and F5 returns only
        // after Esc has closed it.
        frame->onModal(QStringLiteral("ricerca2"), [](QWidget* l) { QTest::keyClick(l, Qt::Key_Escape); });
        enter(name);
        name->setText(QStringLiteral("ALF"));
        QTest::keyClick(name, Qt::Key_F5);
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ricerca2")});
        QCOMPARE(name->text(), QString());
        QCOMPARE(control<QListWidget>("REGPF", "List1")->count(), 0);
    }
};

TAVRO_QTEST_MAIN(RegscaRegpfTest)
#include "qtest_regsca_regpf.moc"
