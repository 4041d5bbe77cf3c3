// The deadline view, the deadline change and the reminder letters, opened
// from their menu keys in the program's frame and driven through their
// named controls as the operator drives them.

#include "deadlines/Deadlines.h"
#include "deadlines/SOLL.h"
#include "deadlines/VARSCA.h"
#include "deadlines/VISSCA.h"
#include "parties/ricerca2.h"
#include "shared/ANTEP.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "shared/print/PageModel.h"
#include "shared/print/PrintDocument.h"
#include "tests/support/Adapter.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QFocusEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

using testsupport::Click;

// Enters a field, types over what it holds and leaves it for `next`.
void typeAndLeave(QLineEdit* field, const QString& text, QWidget* next) {
    field->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
    field->selectAll();
    QTest::keyClicks(field, text);
    next->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
}

DeadlineRecord deadline(const char* number, const char* party, double amount, const char* due, const char* kind = "rd",
                        const char* paid = "") {
    DeadlineRecord d;
    d.invoiceNumber = QLatin1String(number);
    d.invoiceDate = QStringLiteral("20240131");
    d.partyCode = QLatin1String(party);
    d.amount = amount;
    d.dueDate = QLatin1String(due);
    d.paymentDate = QLatin1String(paid);
    d.partyDueKey = d.partyCode + d.dueDate;
    d.paymentKind = QLatin1String(kind);
    return d;
}

}  // namespace

class DeadlineWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    template <class T> T* control(const char* window, const char* name) {
        T* c = frame->control<T>(QLatin1String(window), QLatin1String(name));
        if (!c) qFatal("%s.%s not found", window, name);
        return c;
    }
    QStringList rows(const char* window) {
        QStringList out;
        testsupport::ViewRows list(control<QWidget>(window, "List1"));
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    void expectMessages(const QStringList& texts) {
        QCOMPARE(data->responder.texts(), texts);
        data->responder.clear();
    }
    void putAccount(const char* code, const char* name, const char* kind, const char* line2 = "") {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QLatin1String(kind);
        r.nameLine2 = QString::fromUtf8(line2);
        r.address = QStringLiteral("Via ") + r.accountName;
        r.postCode = QStringLiteral("20100");
        r.city = QStringLiteral("Milano");
        r.province = QStringLiteral("MI");
        vmx::VmxPut(G.pc.handle, QLatin1String(code), r, vmx::Store);
        vmx::VmxFlush(G.pc.handle);
    }
    DeadlineRecord stored(const char* key) {
        Table<DeadlineRecord> sd("sd");
        sd.open();
        DeadlineRecord d;
        if (sd.find(QLatin1String(key), d) != vmx::Ok) d.invoiceNumber = QStringLiteral("(assente)");
        return d;
    }

private slots:
    void initTestCase() {
        // A test program links only what it names: the windows are named here.
        windows::registerWindowClass<VISSCA>();
        windows::registerWindowClass<VARSCA>();
        windows::registerWindowClass<SOLL>();
        windows::registerWindowClass<ricerca2>();
    }

    void init() {
        data = std::make_unique<TestData>();
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        QApplication::setActiveWindow(frame->main());
        QVERIFY(QTest::qWaitForWindowActive(frame->main()));
        // The day the tests pretend it is, and the mask of the company's
        // year as its choice sets it.
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
        putAccount("00100", "Rossi & Figli", "c", "Reparto amministrazione");
        putAccount("00101", "Bianchi Srl", "c");
        putAccount("00102", "Neri Spa", "c");
        putAccount("00200", "Carta Spa", "f");
        Table<DeadlineRecord> sd("sd");
        QCOMPARE(sd.open(), qint16(0));
        const std::pair<const char*, DeadlineRecord> customers[] = {
            {"00000001", deadline("00012", "00100", 1234.5, "20240315")},
            {"00000002", deadline("00013", "00101", 200, "20240310")},
            {"00000003", deadline("00014", "00100", 300, "20240320", "rb")},
            {"00000004", deadline("00015", "00101", 400, "20240318", "rd", "20240319")},
            {"00000005", deadline("00016", "00101", 50, "20240301")},
        };
        for (const auto& [key, d] : customers) QCOMPARE(sd.put(QLatin1String(key), d, vmx::Add), qint16(0));
        Table<SupplierDeadlineRecord> sf("sf");
        QCOMPARE(sf.open(), qint16(0));
        QCOMPARE(sf.put(QStringLiteral("00000001"),
                        deadlines::ToSupplierRecord(deadline("F/77", "00200", 75, "20240316", "rb")), vmx::Add),
                 qint16(0));
    }

    void cleanup() {
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data.reset();
    }

    void viewListsTheOpenDeadlinesOfTheOptionChosen() {
        QVERIFY(frame->trigger(QStringLiteral("f3")));
        QVERIFY(frame->openWindows().contains(QStringLiteral("VISSCA")));
        auto* w = qobject_cast<VISSCA*>(frame->window(QStringLiteral("VISSCA")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Scadenzario"));
        QCOMPARE(control<QLabel>("VISSCA", "Label2")->text(),
                 QStringLiteral(" N. fatt.         Data fatt.   Cliente                             Importo  Scadenza  "));
        QVERIFY(control<QRadioButton>("VISSCA", "Option1")->isChecked());
        auto* text1 = control<DateField>("VISSCA", "text1");
        testsupport::ViewRows list(control<QWidget>("VISSCA", "List1"));

        // Entering the date shows the year's mask; leaving it untouched lists from today.
        text1->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(text1->dateText(), QStringLiteral("__/__/2024"));
        list.view()->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(text1->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(rows("VISSCA"),
                 (QStringList{QStringLiteral("12               31/01/2024 Rossi & Figli                       1.234,50 15/03/2024")}));

        typeAndLeave(text1, QStringLiteral("01032024"), list.view());
        QCOMPARE(list->count(), 3);
        QVERIFY(rows("VISSCA").at(0).startsWith(QStringLiteral("16 ")));
        QVERIFY(rows("VISSCA").at(1).startsWith(QStringLiteral("13 ")));

        Click(control<QRadioButton>("VISSCA", "Option2"));
        QCOMPARE(list->count(), 0);
        QCOMPARE(text1->dateText(), QStringLiteral("__/__/____"));
        QCOMPARE(control<QLabel>("VISSCA", "Label2")->text(),
                 QStringLiteral("N. fatt.         Data fatt. Cliente                             Importo  Scadenza  "));
        typeAndLeave(text1, QStringLiteral("01032024"), list.view());
        QCOMPARE(rows("VISSCA").size(), 1);
        QVERIFY(rows("VISSCA").at(0).startsWith(QStringLiteral("14 ")));

        Click(control<QRadioButton>("VISSCA", "Option3"));
        QVERIFY(control<QLabel>("VISSCA", "Label2")->text().contains(QStringLiteral("Fornitore")));
        QCOMPARE(list->count(), 0);
        typeAndLeave(text1, QStringLiteral("01032024"), list.view());
        QCOMPARE(rows("VISSCA").size(), 1);
        QVERIFY(rows("VISSCA").at(0).startsWith(QStringLiteral("F/77 ")));
        QVERIFY(rows("VISSCA").at(0).endsWith(QStringLiteral(" 16/03/2024 rb")));

        // A date that is not one: the message, the focus back, the list filled all the same.
        data->responder.answer(AnswerOk);
        typeAndLeave(text1, QStringLiteral("31022024"), list.view());
        expectMessages({QStringLiteral("La data inserita non è valida")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text1));

        w->grab().save(testsupport::ShotFile(QStringLiteral("vissca.png")));
        QTest::keyClick(list.view(), Qt::Key_Escape);
        testsupport::Settle();
        QVERIFY(!frame->openWindows().contains(QStringLiteral("VISSCA")));
        QVERIFY(frame->unexpectedMessages().isEmpty());
    }

    void changeRebuildsThePartyOrderAndDeletionAsks() {
        QVERIFY(frame->trigger(QStringLiteral("f2")));
        auto* w = qobject_cast<VARSCA*>(frame->window(QStringLiteral("VARSCA")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Variazione scadenzario"));
        auto* text1 = control<DateField>("VARSCA", "text1");
        auto* list = control<QListWidget>("VARSCA", "List1");
        auto* text2 = control<QLineEdit>("VARSCA", "text2");
        auto* text3 = control<DateField>("VARSCA", "text3");
        auto* varia = control<QPushButton>("VARSCA", "command1");
        auto* elimina = control<QPushButton>("VARSCA", "Command2");

        // "&Varia" and "&Elimina" with no row: a beep each, nothing else.
        const int beeps = data->platform.beeps;
        Click(varia);
        Click(elimina);
        QCOMPARE(data->platform.beeps, beeps + 2);

        typeAndLeave(text1, QStringLiteral("01032024"), list);
        // Open and paid, of both kinds, in due order; each row ends with its key.
        QStringList keys;
        for (const QString& r : rows("VARSCA")) keys << r.right(8);
        QCOMPARE(keys, (QStringList{"00000005", "00000002", "00000001", "00000004", "00000003"}));
        QCOMPARE(rows("VARSCA").at(3).mid(84, 10), QStringLiteral("19/03/2024"));

        list->setCurrentRow(2);
        testsupport::Settle();
        QCOMPARE(text2->text(), QStringLiteral("1.234,50"));
        QCOMPARE(text3->dateText(), QStringLiteral("15/03/2024"));

        // Amount 0: refused.
        typeAndLeave(text2, QStringLiteral("0"), text3);
        data->responder.answer(AnswerOk);
        Click(varia);
        expectMessages({QStringLiteral("Non è stato inserito l'importo")});

        // A due date that is no date, typed and then "&Varia" pressed: refused again there.
        typeAndLeave(text2, QStringLiteral("-10,00"), text3);
        text3->setFocus();
        text3->selectAll();
        QTest::keyClicks(text3, QStringLiteral("31042024"));
        data->responder.answer(AnswerOk);
        Click(varia);
        expectMessages({QStringLiteral("La data inserita non è valida")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text3));
        QCOMPARE(stored("00000001").amount, 1234.5);

        typeAndLeave(text3, QStringLiteral("20042024"), text2);
        Click(varia);
        const DeadlineRecord changed = stored("00000001");
        QCOMPARE(changed.amount, -10.0);
        QCOMPARE(changed.dueDate, QStringLiteral("20240420"));
        QCOMPARE(changed.partyDueKey, QStringLiteral("0010020240420"));
        // The list again from the same date, the deadline at its new place.
        keys.clear();
        for (const QString& r : rows("VARSCA")) keys << r.right(8);
        QCOMPARE(keys, (QStringList{"00000005", "00000002", "00000004", "00000003", "00000001"}));
        QVERIFY(text2->text().isEmpty());

        // Deletion: No keeps it, Yes deletes it and its row.
        list->setCurrentRow(0);
        testsupport::Settle();
        data->responder.answer(AnswerNo);
        Click(elimina);
        expectMessages({QStringLiteral("Confermare l'operazione?")});
        QCOMPARE(list->count(), 5);
        QCOMPARE(stored("00000005").amount, 50.0);
        data->responder.answer(AnswerYes);
        Click(elimina);
        expectMessages({QStringLiteral("Confermare l'operazione?")});
        QCOMPARE(list->count(), 4);
        QCOMPARE(stored("00000005").invoiceNumber, QStringLiteral("(assente)"));
        QVERIFY(text3->dateText() == QStringLiteral("__/__/____"));

        w->grab().save(testsupport::ShotFile(QStringLiteral("varsca.png")));
        // The suppliers' side: the list empty until the date is left again.
        Click(control<QRadioButton>("VARSCA", "Option3"));
        QCOMPARE(list->count(), 0);
        QVERIFY(control<QLabel>("VARSCA", "Label2")->text().contains(QStringLiteral("Fornitore")));
        typeAndLeave(text1, QStringLiteral("01032024"), list);
        QCOMPARE(list->count(), 1);
        QVERIFY(frame->unexpectedMessages().isEmpty());
    }

    void changeListStaysAfterARefusedStartDateOrAnotherWindow() {
        QVERIFY(frame->trigger(QStringLiteral("f2")));
        auto* text1 = control<DateField>("VARSCA", "text1");
        auto* list = control<QListWidget>("VARSCA", "List1");

        // A start date that is not one: the message, the focus back, and the
        // list filled all the same from the text typed.
        data->responder.answer(AnswerOk);
        typeAndLeave(text1, QStringLiteral("31022024"), list);
        expectMessages({QStringLiteral("La data inserita non è valida")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text1));
        QCOMPARE(list->count(), 5);

        // Coming back from another window (a message, a lookup) is not
        // entering the field: the list and the date typed stay.
        typeAndLeave(text1, QStringLiteral("15032024"), list);
        QCOMPARE(list->count(), 3);
        text1->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(list->count(), 0);
        QTest::keyClicks(text1, QStringLiteral("18032024"));
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(text1, &away);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(text1, &back);
        testsupport::Settle();
        QCOMPARE(text1->dateText(), QStringLiteral("18/03/2024"));
        list->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(list->count(), 2);
        QVERIFY(frame->unexpectedMessages().isEmpty());
    }

    // "Dalla scadenza:" typed as 31022024 after a click there, then
    // "&Annulla" pressed and let go off it, or reached by Tab and left by a
    // click back into the date: the window stays and the date is checked
    // then, as leaving it checks it (its message, the cursor back on it,
    // the list made from the text typed).  Left again unchanged, it is
    // refused again: never replaced by today's date.
    void aStartDateLeftForAnnullaThatDoesNotActIsChecked_data() {
        QTest::addColumn<bool>("letGoOff");  // else Tab onto it and a click back
        QTest::newRow("let go off Annulla") << true;
        QTest::newRow("Tab onto Annulla, a click back") << false;
    }
    void aStartDateLeftForAnnullaThatDoesNotActIsChecked() {
        QFETCH(bool, letGoOff);
        QVERIFY(frame->trigger(QStringLiteral("f2")));
        auto* w = qobject_cast<VARSCA*>(frame->window(QStringLiteral("VARSCA")));
        QVERIFY(w);
        auto* text1 = control<DateField>("VARSCA", "text1");
        auto* list = control<QListWidget>("VARSCA", "List1");
        auto* annulla = control<QPushButton>("VARSCA", "Command3");
        QTest::mouseClick(text1, Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClick(text1, Qt::Key_Home);
        QTest::keyClicks(text1, QStringLiteral("31022024"));
        QCOMPARE(text1->dateText(), QStringLiteral("31/02/2024"));
        data->responder.answer(AnswerOk);
        if (letGoOff) {
            testsupport::PressAndLetGoOff(annulla);
        } else {
            annulla->setFocus(Qt::TabFocusReason);
            testsupport::Settle();
            QVERIFY(data->responder.texts().isEmpty());
            QTest::mouseClick(text1, Qt::LeftButton);
            testsupport::Settle();
        }
        QVERIFY(w->isVisible());
        expectMessages({QStringLiteral("La data inserita non è valida")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text1));
        QCOMPARE(text1->dateText(), QStringLiteral("31/02/2024"));
        QCOMPARE(list->count(), 5);
        data->responder.answer(AnswerOk);
        QTest::keyClick(text1, Qt::Key_Tab);
        testsupport::Settle();
        expectMessages({QStringLiteral("La data inserita non è valida")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text1));
        QCOMPARE(text1->dateText(), QStringLiteral("31/02/2024"));
        QVERIFY(frame->unexpectedMessages().isEmpty());
    }

    // A row chosen, its due date emptied and left for "&Annulla", which
    // does not act, then "&Varia" by its Alt key: an empty date is no date
    // to check as leaving it checks it; "&Varia" says what is missing in
    // its own order (the amount before the date).  A date typed wrong is
    // refused once, as leaving it refuses it; "&Annulla" let go off, the
    // empty date is refused as leaving it for a field refuses it.  Nothing
    // is changed.
    void variaOverADueDateLeftForAnnulla_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("due");  // the digits typed; none: emptied
        QTest::addColumn<bool>("varia");   // else "&Annulla" let go off
        QTest::addColumn<QString>("told");
        const QString wrong = QStringLiteral("La data inserita non è valida");
        QTest::newRow("empty, amount 0") << QStringLiteral("0") << QString() << true
                                         << QStringLiteral("Non è stato inserito l'importo");
        QTest::newRow("empty, amount given") << QStringLiteral("10,00") << QString() << true
                                             << QStringLiteral("Non è stata inserita la data");
        QTest::newRow("typed wrong, amount 0") << QStringLiteral("0") << QStringLiteral("31042024") << true << wrong;
        QTest::newRow("empty, Annulla let go off") << QStringLiteral("10,00") << QString() << false << wrong;
    }
    void variaOverADueDateLeftForAnnulla() {
        QFETCH(QString, amount);
        QFETCH(QString, due);
        QFETCH(bool, varia);
        QFETCH(QString, told);
        QVERIFY(frame->trigger(QStringLiteral("f2")));
        auto* w = qobject_cast<VARSCA*>(frame->window(QStringLiteral("VARSCA")));
        QVERIFY(w);
        auto* list = control<QListWidget>("VARSCA", "List1");
        auto* text2 = control<QLineEdit>("VARSCA", "text2");
        auto* text3 = control<DateField>("VARSCA", "text3");
        auto* annulla = control<QPushButton>("VARSCA", "Command3");
        typeAndLeave(control<DateField>("VARSCA", "text1"), QStringLiteral("01032024"), list);
        list->setCurrentRow(2);
        testsupport::Settle();
        typeAndLeave(text2, amount, text3);
        text3->selectAll();
        QTest::keyClick(text3, Qt::Key_Delete);
        QTest::keyClick(text3, Qt::Key_Home);
        QTest::keyClicks(text3, due);
        data->responder.answer(AnswerOk);
        if (varia) {
            // Tab onto it as the keyboard gives it: pressed in the field,
            // let go on the button.
            annulla->setFocus(Qt::TabFocusReason);
            QTest::keyRelease(annulla, Qt::Key_Tab);
            testsupport::Settle();
            QVERIFY(data->responder.texts().isEmpty());
            QTest::keyClick(annulla, testsupport::AltKeyOf(control<QPushButton>("VARSCA", "command1")),
                            Qt::AltModifier);
        } else {
            testsupport::PressAndLetGoOff(annulla);
        }
        testsupport::Settle();
        QVERIFY(w->isVisible());
        expectMessages({told});
        if (told.startsWith(QLatin1String("La data")))
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text3));
        QCOMPARE(stored("00000001").amount, 1234.5);
        QCOMPARE(stored("00000001").dueDate, QStringLiteral("20240315"));
        QVERIFY(frame->unexpectedMessages().isEmpty());
    }

    void reminderTextIsKeptWhenTheCustomerIsGoneAtOk() {
        QVERIFY(frame->trigger(QStringLiteral("g5")));
        auto* text1 = control<QLineEdit>("SOLL", "text1");
        auto* text2 = control<DateField>("SOLL", "text2");
        typeAndLeave(text1, QStringLiteral("Neri Spa"), text2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text2));
        typeAndLeave(control<QLineEdit>("SOLL", "Testo(3)"), QStringLiteral("Restiamo in attesa."), text2);
        // The customer is deleted at another workstation before "OK".
        QCOMPARE(vmx::VmxDelete(G.pc.handle, QStringLiteral("00102")), qint16(0));
        const int beeps = data->platform.beeps;
        Click(control<QPushButton>("SOLL", "command1"));
        QVERIFY(data->platform.beeps > beeps);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text1));
        QVERIFY(data->platform.prints.empty());
        // No letter, but its text is kept for the next time.
        QCOMPARE(G.param.rb.reminderLetterText[3], QStringLiteral("Restiamo in attesa."));
        QVERIFY(frame->unexpectedMessages().isEmpty());
    }

    void reminderLettersForOneAndForEveryCustomer() {
        G.param.rb.reminderLetterText[1] = QStringLiteral("Egregi Signori,");
        G.param.rb.reminderTopLines = 2;
        QVERIFY(frame->trigger(QStringLiteral("g5")));
        auto* w = qobject_cast<SOLL*>(frame->window(QStringLiteral("SOLL")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stampa lettera di sollecito pagamenti"));
        auto* text1 = control<QLineEdit>("SOLL", "text1");
        auto* text2 = control<DateField>("SOLL", "text2");
        auto* text3 = control<DateField>("SOLL", "text3");
        auto* ok = control<QPushButton>("SOLL", "command1");
        QCOMPARE(text2->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(text3->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(control<QLineEdit>("SOLL", "text4")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLineEdit>("SOLL", "Testo(1)")->text(), QStringLiteral("Egregi Signori,"));
        QVERIFY(!control<QCheckBox>("SOLL", "Check1")->isChecked());

        // F5 lists the customers; Esc there leaves the name empty.
        text1->setFocus();
        testsupport::Settle();
        QCOMPARE(StatusHintText(), QStringLiteral("F5 ricerca facilitata"));
        text1->setText(QStringLiteral("Ros"));
        QTest::keyClick(text1, Qt::Key_F5);
        testsupport::Settle();
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ricerca2")});
        QVERIFY(text1->text().isEmpty());
        // Back from the modal list, the main window active again.
        QApplication::setActiveWindow(frame->main());
        QVERIFY(QTest::qWaitForWindowActive(frame->main()));

        // No name: a beep, nothing printed or stored.
        int beeps = data->platform.beeps;
        Click(ok);
        QCOMPARE(data->platform.beeps, beeps + 1);
        QVERIFY(data->platform.prints.empty());

        // A supplier's name is refused when the field is left, and again at "OK".
        typeAndLeave(text1, QStringLiteral("Carta Spa"), text2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text1));
        beeps = data->platform.beeps;
        Click(ok);
        QVERIFY(data->platform.beeps > beeps);
        QVERIFY(data->platform.prints.empty());

        typeAndLeave(text1, QStringLiteral("Rossi & Figli"), text2);
        typeAndLeave(control<QLineEdit>("SOLL", "Testo(2)"), QStringLiteral("Vi preghiamo di saldare."), text2);
        // A limit that is no date: refused at "OK" too.
        text2->setFocus();
        text2->selectAll();
        QTest::keyClicks(text2, QStringLiteral("30022024"));
        data->responder.answer(AnswerOk);
        Click(ok);
        expectMessages({QStringLiteral("La data inserita non è valida")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text2));
        QVERIFY(data->platform.prints.empty());

        typeAndLeave(text2, QStringLiteral("20032024"), text3);
        Click(ok);
        QCOMPARE(data->platform.prints.size(), std::size_t(1));
        const QStringList page = PreviewWindow().document().pageLines(0);
        QVERIFY(page.contains(QString(50, QLatin1Char(' ')) + QStringLiteral("Rossi & Figli")));
        QVERIFY(page.contains(QString(50, QLatin1Char(' ')) + QStringLiteral("Reparto amministrazione")));
        QVERIFY(page.contains(QString(10, QLatin1Char(' ')) + QStringLiteral("Vi preghiamo di saldare.")));
        QVERIFY(page.contains(QString(18, QLatin1Char(' ')) + QStringLiteral("12   31/01/2024      1.234,50   15/03/2024")));
        QVERIFY(page.contains(QString(18, QLatin1Char(' ')) + QStringLiteral("14   31/01/2024        300,00   20/03/2024")));
        QVERIFY(page.contains(QStringLiteral("             Totale: 1.534,50")));
        {
            // The letter as it comes out of the printer, to look at.
            QImage paper(1240, 1754, QImage::Format_RGB32);
            paper.fill(Qt::white);
            QPainter painter(&paper);
            painter.scale(paper.width() / print::kA4WidthTwips, paper.height() / print::kA4HeightTwips);
            PreviewWindow().document().paintPage(painter, 0);
            painter.end();
            paper.save(testsupport::ShotFile(QStringLiteral("soll-letter.png")));
        }
        // The letter text is kept for the next time.
        QCOMPARE(G.param.rb.reminderLetterText[2], QStringLiteral("Vi preghiamo di saldare."));

        // Every customer, with the preview: once per customer with something due.
        Click(control<QRadioButton>("SOLL", "Option2"));
        QVERIFY(!text1->isEnabled());
        control<QCheckBox>("SOLL", "Check1")->setChecked(true);
        QStringList previewed;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("ANTEP")) {
                previewed << PreviewWindow().document().pageLines(0).filter(QStringLiteral("Via ")).join(QString());
                modal->close();
            }
        });
        closer.start(20);
        Click(ok);
        closer.stop();
        QCOMPARE(previewed.size(), 2);
        QCOMPARE(previewed.at(0).trimmed(), QStringLiteral("Via Bianchi Srl"));
        QCOMPARE(previewed.at(1).trimmed(), QStringLiteral("Via Rossi & Figli"));
        QCOMPARE(data->platform.prints.size(), std::size_t(1));

        w->grab().save(testsupport::ShotFile(QStringLiteral("soll.png")));
        QVERIFY(frame->unexpectedMessages().isEmpty());
    }
};

TAVRO_QTEST_MAIN(DeadlineWindowsTest)
#include "qtest_vissca_varsca_soll.moc"
