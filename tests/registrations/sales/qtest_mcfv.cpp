// The sales invoice registration window opened from "b1" and its revision,
// driven through their named controls as the operator would.

#include "registrations/common/Posting.h"
#include "registrations/sales/SalesRegistrations.h"
#include "registrations/sales/mcfv.h"
#include "registrations/sales/mcfv2.h"
#include "shared/EntryFields.h"
#include "shared/Numbers.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "tests/support/BackupStandIn.h"
#include "tests/support/Interruptions.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/RealMessages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using namespace salestest;
using namespace registrationtest;

class McfvTest : public QObject, public WindowKit {
    Q_OBJECT

    // Fills mcfv with ROSSI SRL's invoice 12 up to its first row's counter
    // account, RICAVI VENDITE.
    void fillInvoiceHead() {
        auto* date = control<DateField>("mcfv", QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        typeAndTab(control<QLineEdit>("mcfv", QStringLiteral("text2")), QStringLiteral("12"));
        typeAndTab(control<QLineEdit>("mcfv", QStringLiteral("text5")), QStringLiteral("ROSSI SRL"));
        typeAndTab(row("mcfv", "controp", 0), QStringLiteral("RICAVI VENDITE"));
    }
    // Fills mcfv with ROSSI SRL's invoice 12: 100 at 22 % on RICAVI VENDITE.
    void fillInvoice() {
        fillInvoiceHead();
        typeAndTab(row("mcfv", "imponibile", 0), QStringLiteral("100"));
        QCOMPARE(focused(), row("mcfv", "codiva", 0));
        typeAndTab(row("mcfv", "codiva", 0), QStringLiteral("22"));
    }

public:
    McfvTest() : WindowKit("mcfv") {}

private:
    KeepWindows<mcfv, mcfv2> keep_;

private slots:
    void init() {
        QVERIFY(startOnCompanyYear());
        MakeSalesData();
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    // From a row's taxable amount, "&Annulla" clicked or by its Alt key
    // closes the window without the cursor going to the row's VAT code; let
    // go off it, the cursor goes on to that code.
    void secondButtonFromTheTaxable_data() { secondButtonCases(); }
    void secondButtonFromTheTaxable() {
        WindowKit::secondButtonFromTheTaxable(
            "b1", [this] { fillInvoiceHead(); }, [] { return All<SalesRegisterLine>("iv").size(); });
    }

    void registersFromB1() {
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        QWidget* w = frame->window(QStringLiteral("mcfv"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione fattura vendita"));
        fillInvoice();
        QCOMPARE(row("mcfv", "importoiva", 0)->text(), QStringLiteral("22,00"));
        QCOMPARE(control<QLineEdit>("mcfv", QStringLiteral("text6"))->text(), QStringLiteral("122,00"));
        QCOMPARE(control<DateField>("mcfv", QStringLiteral("text3"))->dateText(), QStringLiteral("15/03/2024"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("mcfv.png")));
        control<QPushButton>("mcfv", QStringLiteral("command1"))->click();
        QApplication::processEvents();
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(1));
        QCOMPARE(Deadlines().size(), std::size_t(2));
        QVERIFY(control<QLineEdit>("mcfv", QStringLiteral("text2"))->text().isEmpty());
        QVERIFY(row("mcfv", "controp", 0)->text().isEmpty());
        QCOMPARE(focused(), control<QWidget>("mcfv", QStringLiteral("text1")));
        QCOMPARE(control<DateField>("mcfv", QStringLiteral("text1"))->dateText(), G.DateMaskWithYear);

        // The same number again: refused when the number field is left.
        enter(control<QWidget>("mcfv", QStringLiteral("text1")));
        control<DateField>("mcfv", QStringLiteral("text1"))->setDateText(QStringLiteral("15/03/2024"));
        data->responder.answer(AnswerOk);
        typeAndTab(control<QLineEdit>("mcfv", QStringLiteral("text2")), QStringLiteral("12"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Fattura già registrata")});
        QCOMPARE(focused(), control<QWidget>("mcfv", QStringLiteral("text2")));
    }

    // A retyped taxable amount pressed straight to "&Registra", by the mouse
    // or by its shortcut with the focus still in the amount: the VAT follows
    // the new amount; a VAT typed by hand stays.
    void retypedTaxableGoesStraightToRegistra_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("vatByHand");
        QTest::addColumn<double>("vat");
        QTest::newRow("a click") << 0 << false << 44.0;
        QTest::newRow("the shortcut") << 1 << false << 44.0;
        QTest::newRow("a VAT typed by hand, then a click") << 0 << true << 43.5;
    }
    void retypedTaxableGoesStraightToRegistra() {
        QFETCH(int, way);
        QFETCH(bool, vatByHand);
        QFETCH(double, vat);
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        fillInvoice();
        QCOMPARE(row("mcfv", "importoiva", 0)->text(), QStringLiteral("22,00"));
        if (vatByHand) {
            auto* v = row("mcfv", "importoiva", 0);
            QTest::mouseDClick(v, Qt::LeftButton);
            v->setFocus(Qt::MouseFocusReason);
            v->selectAll();
            QTest::keyClicks(v, QStringLiteral("43,50"));
        }
        auto* taxable = row("mcfv", "imponibile", 0);
        taxable->setFocus(Qt::MouseFocusReason);
        taxable->selectAll();
        QTest::keyClicks(taxable, QStringLiteral("200"));
        if (way == 0) {
            QTest::mouseClick(control<QPushButton>("mcfv", QStringLiteral("command1")), Qt::LeftButton);
        } else {
            // The shortcut leaves the field for the button and clicks it once.
            QSignalSpy clicked(control<QPushButton>("mcfv", QStringLiteral("command1")), &QPushButton::clicked);
            QTest::keyClick(taxable, Qt::Key_R, Qt::AltModifier);
            QTRY_COMPARE(clicked.count(), 1);
        }
        settle();
        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(1));
        QCOMPARE(lines.begin()->second.taxableAmount, 200.0);
        QCOMPARE(lines.begin()->second.vatAmount, vat);
        QCOMPARE(All<RegistrationAccountLine>("tt").begin()->second.vatText,
                 FormatNumber(vat, QStringLiteral("###,###,##0.00")));
        QVERIFY(data->responder.messages().empty());
        // The window cleared for the next invoice, the cursor on its date,
        // not sent on from the amount it left.
        QCOMPARE(focused(), control<QWidget>("mcfv", QStringLiteral("text1")));
    }

    // A number registered already, typed and pressed straight to "&Registra":
    // one message.
    void aTakenNumberPressedToRegistraIsToldOnce() {
        Entry e = Invoice("13");
        QCOMPARE(sales::RegisterSalesInvoice(e).outcome, PostingResult::Posted);
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        fillInvoice();
        auto* number = control<QLineEdit>("mcfv", QStringLiteral("text2"));
        enter(number);
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("13"));
        data->responder.answer(AnswerOk);
        QTest::mouseClick(control<QPushButton>("mcfv", QStringLiteral("command1")), Qt::LeftButton);
        settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Fattura già registrata")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));  // the field's own
        QCOMPARE(focused(), static_cast<QWidget*>(number));
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(1));
    }

    void imageOfferAndLookupAsTheOperatorMeetsThem() {
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        QApplication::processEvents();
        QCOMPARE(focused(), control<QWidget>("mcfv", QStringLiteral("text1")));  // where the window starts
        // The customer field shows its hint; F5 empties it and the lookup
        // closed with Esc leaves it empty.
        auto* customer = control<QLineEdit>("mcfv", QStringLiteral("text5"));
        enter(customer);
        QCOMPARE(StatusHintText(), QStringLiteral("F5 ricerca facilitata"));
        QTest::keyClicks(customer, QStringLiteral("ROS"));
        QTest::keyClick(customer, Qt::Key_F5);
        QApplication::processEvents();
        QVERIFY(customer->text().isEmpty());

        // With the image parameter at 12, and the image window there, the
        // registration asks.
        windows::registerWindow(QStringLiteral("SCANN"), [] { return new QDialog; }, windows::Modality::Modal);
        G.param.rb.documentImageMode = 12;
        fillInvoice();
        data->responder.answer(AnswerNo);
        control<QPushButton>("mcfv", QStringLiteral("command1"))->click();
        QApplication::processEvents();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Registrare l'immagine del documento?")});
        QCOMPARE(G.ImageDocumentNumber, 12.0);
        QCOMPARE(G.ImageDocumentSide, qint16(2));
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(1));
        windows::unregisterWindow(QStringLiteral("SCANN"));
    }

    void refusalsPutTheFocusWhereTheyBelong() {
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        fillInvoice();
        auto* registra = control<QPushButton>("mcfv", QStringLiteral("command1"));
        struct Step {
            std::function<void()> change;
            QString message;
            QString title;
            QWidget* focus;  // nullptr: not checked (stays)
            std::function<void()> undo;
        };
        auto* customer = control<QLineEdit>("mcfv", QStringLiteral("text5"));
        auto* number = control<QLineEdit>("mcfv", QStringLiteral("text2"));
        auto* total = control<QLineEdit>("mcfv", QStringLiteral("text6"));
        const std::vector<Step> steps = {
            {[&] { customer->clear(); }, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"), QStringLiteral("Errore"),
             customer, [&] { customer->setText(QStringLiteral("ROSSI SRL")); }},
            {[&] { number->clear(); }, QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"),
             QStringLiteral("Errore"), number, [&] { number->setText(QStringLiteral("12")); }},
            {[&] { total->setText(QStringLiteral("121,00")); }, QStringLiteral("1,00"), QStringLiteral("SBILANCIO"),
             nullptr, [&] { total->setText(QStringLiteral("122,00")); }},
            {[&] { row("mcfv", "codiva", 0)->clear(); }, QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"),
             QStringLiteral("Errore"), row("mcfv", "codiva", 0), [&] { row("mcfv", "codiva", 0)->setText(QStringLiteral("22")); }},
            {[&] { row("mcfv", "controp", 3)->setText(QStringLiteral("ALTRI RICAVI")); },
             QStringLiteral("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE"), QStringLiteral("Errore"),
             row("mcfv", "imponibile", 3), [&] { row("mcfv", "controp", 3)->clear(); }},
            // An amount that does not read is refused before all else, never taken as 0.
            {[&] { customer->clear(); row("mcfv", "imponibile", 0)->setText(QStringLiteral("1a0")); },
             QStringLiteral("Importo non valido"), QStringLiteral("Errore"), row("mcfv", "imponibile", 0),
             [&] {
                 customer->setText(QStringLiteral("ROSSI SRL"));
                 row("mcfv", "imponibile", 0)->setText(QStringLiteral("100,00"));
                 row("mcfv", "importoiva", 0)->setText(QStringLiteral("22,00"));
                 total->setText(QStringLiteral("122,00"));
             }},
        };
        for (const Step& s : steps) {
            s.change();
            data->responder.answer(AnswerOk);
            const int beeps = data->platform.beeps;
            registra->click();
            QApplication::processEvents();
            QCOMPARE(data->responder.messages().size(), std::size_t(1));
            QCOMPARE(data->responder.messages()[0].text, s.message);
            QCOMPARE(data->responder.messages()[0].title, s.title);
            // The refusal's beep and the message window's own.
            QCOMPARE(data->platform.beeps, beeps + 2);
            if (s.focus) QCOMPARE(focused(), s.focus);
            data->responder.clear();
            s.undo();
        }
        QVERIFY(All<SalesRegisterLine>("iv").empty());
    }

    void zeroRateCodeShowsItsDescription() {
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        typeAndTab(row("mcfv", "imponibile", 0), QStringLiteral("50"));
        data->responder.answer(AnswerOk);
        typeAndTab(row("mcfv", "codiva", 0), QStringLiteral("N8"));
        QCOMPARE(data->responder.messages().size(), std::size_t(1));
        QCOMPARE(data->responder.messages()[0].text, QStringLiteral("Non imponibile art. 8"));
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("CODICE IVA"));
        QCOMPARE(data->responder.messages()[0].buttons, 64);
        QVERIFY(row("mcfv", "importoiva", 0)->text().isEmpty());
        // A code with a non-deductible share is refused with a beep only.
        const int beeps = data->platform.beeps;
        typeAndTab(row("mcfv", "codiva", 1), QStringLiteral("ND"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(focused(), row("mcfv", "codiva", 1));
        // The VAT amount opens to typing on a double-click.
        auto* vat = row("mcfv", "importoiva", 0);
        QVERIFY(vat->isReadOnly());
        QTest::mouseDClick(vat, Qt::LeftButton);
        QVERIFY(!vat->isReadOnly());
        // Still reached with the mouse only: Tab passes it by.
        QCOMPARE(vat->focusPolicy(), Qt::ClickFocus);
    }

    void revisionClosedLeavesAllAndRegistraRewrites() {
        Entry e = Invoice();
        const PostingResult posted = sales::RegisterSalesInvoice(e);
        QCOMPARE(posted.outcome, PostingResult::Posted);
        const auto dueBefore = Deadlines();

        // Opened and closed with the close box: nothing changes.
        G.LookupSearchText = posted.registrationNumber;
        bool seen = false;
        whenShown<mcfv2>([](mcfv2* w) { w->close(); }, &seen);
        windows::open(QStringLiteral("mcfv2"));
        QVERIFY(seen);
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(1));
        QCOMPARE(Deadlines().size(), dueBefore.size());

        // Opened and registered as it is: a new number, the same invoice.
        seen = false;
        QString customer, number;
        whenShown<mcfv2>(
            [&](mcfv2* w) {
                customer = w->text5->text();
                number = w->text2->text();
                w->grab().save(testsupport::ShotFile(QStringLiteral("mcfv2.png")));
                w->command1->click();
            },
            &seen);
        windows::open(QStringLiteral("mcfv2"));
        QVERIFY(seen);
        QCOMPARE(customer, QStringLiteral("ROSSI SRL"));
        QCOMPARE(number, QStringLiteral("12"));
        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(1));
        QCOMPARE(lines.begin()->second.registrationNumber, QStringLiteral("00000003"));

        // "&Elimina": the registration and its deadlines go.
        G.LookupSearchText = QStringLiteral("00000003");
        seen = false;
        whenShown<mcfv2>([](mcfv2* w) { w->Command2->click(); }, &seen);
        windows::open(QStringLiteral("mcfv2"));
        QVERIFY(seen);
        QVERIFY(All<SalesRegisterLine>("iv").empty());
        QVERIFY(Deadlines().empty());
    }

    // "&Elimina" of an invoice with a paid deadline asks whether to delete:
    // No removes nothing and the window stays; Yes removes.
    void eliminaWithAPaidDeadlineAsksFirst() {
        Entry e = Invoice();
        const PostingResult posted = sales::RegisterSalesInvoice(e);
        QCOMPARE(posted.outcome, PostingResult::Posted);
        {
            auto due = Deadlines();
            QCOMPARE(due.size(), std::size_t(2));
            DeadlineRecord paid = due.begin()->second;
            paid.paymentDate = QStringLiteral("20240401");
            paid.paymentMove = QStringLiteral("00000007");
            Table<DeadlineRecord> sd("sd");
            QCOMPARE(sd.open(), vmx::Ok);
            QCOMPARE(sd.put(due.begin()->first, paid, vmx::Replace), vmx::Ok);
        }
        const auto linesBefore = All<SalesRegisterLine>("iv");
        G.LookupSearchText = posted.registrationNumber;
        bool seen = false, stayed = false, closed = false;
        QStringList atNo;
        data->responder.answer(AnswerNo);
        data->responder.answer(AnswerYes);
        whenShown<mcfv2>(
            [&](mcfv2* w) {
                w->Command2->click();
                QApplication::processEvents();
                stayed = w->isVisible();
                atNo = data->responder.texts();
                QCOMPARE(All<SalesRegisterLine>("iv").size(), linesBefore.size());
                QCOMPARE(Deadlines().size(), std::size_t(2));
                QPointer<QWidget> alive = w;
                w->Command2->click();
                QApplication::processEvents();
                closed = !alive || !alive->isVisible();
                if (alive && alive->isVisible()) alive->close();
            },
            &seen);
        windows::open(QStringLiteral("mcfv2"));
        QVERIFY(seen);
        QVERIFY(stayed);
        QCOMPARE(atNo, QStringList{QString::fromUtf8(kPaidDeadlineDeleteQuestion)});
        QVERIFY(closed);
        QCOMPARE(data->responder.messages().size(), std::size_t(2));
        QCOMPARE(data->responder.messages()[1].text, QString::fromUtf8(kPaidDeadlineDeleteQuestion));
        QCOMPARE(data->responder.messages()[1].title, QStringLiteral("ATTENZIONE"));
        QVERIFY(All<SalesRegisterLine>("iv").empty());
        QVERIFY(Deadlines().empty());
    }

    void returnInARevisionFieldPressesNothing() {
        Entry e = Invoice();
        const PostingResult posted = sales::RegisterSalesInvoice(e);
        QCOMPARE(posted.outcome, PostingResult::Posted);
        const auto before = All<SalesRegisterLine>("iv");
        const qint32 counterBefore = data->counter(QStringLiteral("iv"));
        G.LookupSearchText = posted.registrationNumber;
        bool seen = false;
        whenShown<mcfv2>(
            [&](mcfv2* w) {
                enter(w->text5);
                QTest::keyClick(w->text5, Qt::Key_Return);
                QApplication::processEvents();
                w->close();
            },
            &seen);
        windows::open(QStringLiteral("mcfv2"));
        QVERIFY(seen);
        const auto after = All<SalesRegisterLine>("iv");
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.begin()->first, before.begin()->first);
        QCOMPARE(after.begin()->second.registrationNumber, posted.registrationNumber);
        QCOMPARE(data->counter(QStringLiteral("iv")), counterBefore);
    }

    void revisionRefusalKeepsTheWindowAndFocus() {
        Entry e = Invoice();
        const PostingResult posted = sales::RegisterSalesInvoice(e);
        QCOMPARE(posted.outcome, PostingResult::Posted);
        G.LookupSearchText = posted.registrationNumber;
        bool seen = false;
        bool stayed = false;
        bool focusOnCustomer = false;
        data->responder.answer(AnswerOk);
        whenShown<mcfv2>(
            [&](mcfv2* w) {
                w->text5->clear();
                w->command1->click();
                QApplication::processEvents();
                stayed = w->isVisible();
                focusOnCustomer = QApplication::focusWidget() == w->text5;
                w->close();
            },
            &seen);
        windows::open(QStringLiteral("mcfv2"));
        QVERIFY(seen);
        QVERIFY(stayed);
        QVERIFY(focusOnCustomer);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("NON E' STATO INSERITO IL CLIENTE")});
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(1));
    }

    // A date refused, when it is left or by "&Registra", is never
    // registered: the cursor comes back into it with the date as typed, and
    // the day and the month typed then keep the year.
    void aRefusedDateIsEnteredAgain_data() { refusedDateCases(); }
    void aRefusedDateIsEnteredAgain() {
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        fillInvoice();
        refusedDateEnteredAgain<SalesRegisterLine>("iv");
    }
    // After a registration the operator types the next date; the date
    // refused then, the message closed by Enter gives the cursor back into
    // the date on its first digit, so the day and the month typed keep the
    // year, which leaving the field then takes.
    void theDateKeepsItsYearAfterAMessage_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a refused date") << "0000" << "La data inserita non è valida" << "1412";
    }
    // A message that refuses nothing of the date being typed (the guard of
    // "&Backup archivi") leaves it as the operator left it: its text, the
    // cursor's place and no selection, closed by a key or a click.  The digit
    // typed next goes where the cursor was, and the date stored is the one
    // typed.
    void aMessageThatRefusesNothingLeavesTheDateAsLeft_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << int(testsupport::RealMessages::Close::Enter);
        QTest::newRow("click") << int(testsupport::RealMessages::Close::Click);
    }
    void aMessageThatRefusesNothingLeavesTheDateAsLeft() {
        QFETCH(int, how);
        const QString year = G.DateMaskWithYear.mid(6);
        const testsupport::BackupStandIn backup;
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        fillInvoice();
        auto* date = control<DateField>(QStringLiteral("text1"));
        enter(date);
        QCOMPARE(date->dateText(), G.DateMaskWithYear);
        QTest::keyClicks(date, QStringLiteral("1412"));
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, QStringLiteral("0"));
        QCOMPARE(date->dateText(), QStringLiteral("04/12/") + year);
        QCOMPARE(date->cursorPosition(), 1);
        {
            testsupport::RealMessages messages(testsupport::RealMessages::Close(how), data->responder);
            QVERIFY(frame->trigger(QStringLiteral("v16")));
            settle();
            QVERIFY(messages.backIn(date));
            settle();
            QCOMPARE(messages.texts,
                     QStringList{QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare "
                                                "l'operazione richiesta")});
            QCOMPARE(date->dateText(), QStringLiteral("04/12/") + year);
            QCOMPARE(date->cursorPosition(), 1);
            QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
            QTest::keyClicks(date, QStringLiteral("2"));
            QCOMPARE(date->dateText(), QStringLiteral("02/12/") + year);
            QTest::keyClick(date, Qt::Key_Tab);
            settle();
            QCOMPARE(messages.shown, 1);
        }
        QCOMPARE(focused(), static_cast<QWidget*>(field("text2")));
        control<QPushButton>(QStringLiteral("command1"))->click();
        settle();
        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(1));
        QCOMPARE(lines.begin()->second.registrationDate, QStringLiteral("02/12/") + year);
        QVERIFY(data->responder.messages().empty());
    }
    void theDateKeepsItsYearAfterAMessage() {
        QFETCH(QString, before);
        QFETCH(QString, message);
        QFETCH(QString, typed);
        const QString year = G.DateMaskWithYear.mid(6);
        const testsupport::BackupStandIn backup;
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        fillInvoice();
        control<QPushButton>(QStringLiteral("command1"))->click();
        settle();
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(1));
        auto* date = control<DateField>(QStringLiteral("text1"));
        QCOMPARE(focused(), static_cast<QWidget*>(date));
        QCOMPARE(date->dateText(), G.DateMaskWithYear);
        QTest::keyClicks(date, before);
        QCOMPARE(date->dateText(), before.left(2) + QLatin1Char('/') + before.mid(2) + QLatin1Char('/') + year);
        {
            testsupport::RealMessages messages(testsupport::RealMessages::Close::Enter, data->responder);
            if (before == QLatin1String("0000")) QTest::keyClick(date, Qt::Key_Tab);
            else QVERIFY(frame->trigger(QStringLiteral("v16")));
            settle();
            QVERIFY(messages.backIn(date));
            settle();
            QCOMPARE(messages.texts, QStringList{message});
            // What it showed before the message, refused or not.
            QCOMPARE(date->dateText(), before.left(2) + QLatin1Char('/') + before.mid(2) + QLatin1Char('/') + year);
            QCOMPARE(date->cursorPosition(), 0);
            QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
            QTest::keyClicks(date, typed);
            const QString shown = typed.left(2) + QLatin1Char('/') + typed.mid(2) + QLatin1Char('/') + year;
            QCOMPARE(date->dateText(), shown);
            QTest::keyClick(date, Qt::Key_Tab);
            settle();
            QCOMPARE(messages.shown, 1);
            QCOMPARE(focused(), static_cast<QWidget*>(field("text2")));
            QCOMPARE(date->dateText(), shown);
        }
        QVERIFY(data->responder.messages().empty());
    }
    void aRefusedDateIsReplacedAfterTheMessageWindow_data() { refusedDateCases(); }
    void aRefusedDateIsReplacedAfterTheMessageWindow() {
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        fillInvoice();
        refusedDateReplacedAfterTheMessageWindow<SalesRegisterLine>("iv");
    }

    // The taxable amount of a row typed in parts around whatever interrupts
    // the operator (a message that refuses nothing of it, the edit menu, the
    // menu bar, another window): nothing formats it meanwhile, the digits
    // join in order and the register stores them.
    void theTaxableTypedSurvivesAnInterruption_data() {
        QTest::addColumn<int>("how");
        for (const auto& [name, how] : testsupport::AllInterruptions()) QTest::newRow(name) << int(how);
    }
    void theTaxableTypedSurvivesAnInterruption() {
        QFETCH(int, how);
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        fillInvoiceHead();
        QLineEdit* taxable = row("mcfv", "imponibile", 0);
        QCOMPARE(focused(), static_cast<QWidget*>(taxable));
        QTest::keyClicks(taxable, QStringLiteral("1"));
        QVERIFY(testsupport::Interrupt(testsupport::Interruption(how), taxable, *frame, data->responder));
        QCOMPARE(taxable->text(), QStringLiteral("1"));
        QCOMPARE(taxable->cursorPosition(), 1);
        QVERIFY2(!taxable->hasSelectedText(), qPrintable(taxable->selectedText()));
        QTest::keyClicks(taxable, QStringLiteral("50"));
        QTest::keyClick(taxable, Qt::Key_Tab);
        settle();
        QCOMPARE(taxable->text(), QStringLiteral("150,00"));
        typeAndTab(row("mcfv", "codiva", 0), QStringLiteral("22"));
        QCOMPARE(row("mcfv", "importoiva", 0)->text(), QStringLiteral("33,00"));
        control<QPushButton>(QStringLiteral("command1"))->click();
        settle();
        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(1));
        QCOMPARE(lines.begin()->second.taxableAmount, 150.0);
        QCOMPARE(lines.begin()->second.vatAmount, 33.0);
        QVERIFY(data->responder.messages().empty());
    }
};

TAVRO_QTEST_MAIN(McfvTest)
#include "qtest_mcfv.moc"
