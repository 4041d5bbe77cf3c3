// The purchase invoice window opened from its menu key, driven through its
// named controls as the operator would: the protocol proposal and check, the
// non-deductible code, the registration and the cost panel.

#include "registrations/purchases/MCFA.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SupplierDeadlineRecord.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QMargins>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using namespace purchasetest;
using namespace registrationtest;

class McfaTest : public QObject, public WindowKit {
    Q_OBJECT

    // FORNITORE SRL's invoice FT/9 on 15 March, protocol `protocol`: 100 at
    // 22 % on ACQUISTI MERCI and 50 on the non-deductible code on SPESE AUTO.
    void fillInvoice(const QString& protocol) {
        auto* date = control<DateField>(QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        typeAndTab(field("text2"), QStringLiteral("FT/9"));
        QCOMPARE(focused(), static_cast<QWidget*>(field("text3")));
        QTest::keyClick(field("text3"), Qt::Key_Tab);  // untouched: takes the registration date
        QApplication::processEvents();
        QCOMPARE(control<DateField>(QStringLiteral("text3"))->dateText(), QStringLiteral("15/03/2024"));
        typeAndTab(field("text5"), QStringLiteral("FORNITORE SRL"));
        QCOMPARE(focused(), static_cast<QWidget*>(field("text7")));
        typeAndTab(field("text7"), protocol);
        typeAndTab(row("controp", 0), QStringLiteral("ACQUISTI MERCI"));
        typeAndTab(row("imponibile", 0), QStringLiteral("100"));
        QCOMPARE(focused(), static_cast<QWidget*>(row("codiva", 0)));
        typeAndTab(row("codiva", 0), QStringLiteral("22"));
        typeAndTab(row("controp", 1), QStringLiteral("SPESE AUTO"));
        typeAndTab(row("imponibile", 1), QStringLiteral("50"));
        data->responder.answer(AnswerOk);
        typeAndTab(row("codiva", 1), QStringLiteral("ND"));
    }

    // The window open on 15 March with protocols drawn up to 14, the
    // protocol field holding 3 and the cursor in the supplier before it;
    // null when the menu key opens no window.
    QLineEdit* protocolHolding3() {
        data->setCounter(QStringLiteral("prot1"), 14);
        data->setCounter(QStringLiteral("regia1"), 0, QStringLiteral("02"));
        if (!frame->trigger(QStringLiteral("b3"))) return nullptr;
        auto* date = control<DateField>(QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        auto* protocol = field("text7");
        protocol->setText(QStringLiteral("3"));
        enter(field("text5"));
        return protocol;
    }

public:
    McfaTest() : WindowKit("MCFA") {}

private:
    KeepWindows<MCFA> keep_;

private slots:
    void init() {
        QVERIFY(startOnCompanyYear());
        MakePurchaseData();
        FillMonthNames();
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    // From a row's taxable amount, "&Annulla" clicked or by its Alt key
    // closes the window without the cursor going to the row's VAT code; let
    // go off it, the cursor goes on to that code.
    void secondButtonFromTheTaxable_data() { secondButtonCases(); }
    void secondButtonFromTheTaxable() {
        WindowKit::secondButtonFromTheTaxable(
            "b3",
            [this] {
                auto* date = control<DateField>(QStringLiteral("text1"));
                enter(date);
                date->setDateText(QStringLiteral("15/03/2024"));
                typeAndTab(field("text2"), QStringLiteral("FT/9"));
                QTest::keyClick(field("text3"), Qt::Key_Tab);
                settle();
                typeAndTab(field("text5"), QStringLiteral("FORNITORE SRL"));
                typeAndTab(field("text7"), QStringLiteral("1"));
                typeAndTab(row("controp", 0), QStringLiteral("ACQUISTI MERCI"));
            },
            [] { return All<PurchaseRegisterLine>("ia").size(); });
    }

    void registersAndBooksTheNonDeductibleVat() {
        purchases::WriteCostCausale(data->dir(), QStringLiteral("IVA indetraibile"));
        G.param.rb.autoNonDeductibleVatCost = 1.0;
        data->setCounter(QStringLiteral("prot1"), 10);
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        auto* w = qobject_cast<MCFA*>(frame->window(QStringLiteral("MCFA")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione fattura acquisto"));
        QCOMPARE(w->height(), twips(7110));
        QCOMPARE(field("text200")->text(), QStringLiteral("IVA indetraibile"));

        fillInvoice(QStringLiteral("12"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Iva indetraibile")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("CODICE IVA"));
        QCOMPARE(row("importoiva", 0)->text(), QStringLiteral("22,00"));
        QCOMPARE(row("importoiva", 1)->text(), QStringLiteral("11,00"));
        QCOMPARE(field("text6")->text(), QStringLiteral("183,00"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("mcfa.png")));

        control<QPushButton>(QStringLiteral("command1"))->click();
        QApplication::processEvents();
        const auto lines = All<PurchaseRegisterLine>("ia");
        QCOMPARE(lines.size(), std::size_t(2));
        for (const auto& [key, l] : lines) {
            QCOMPARE(l.protocolNumber, QStringLiteral("00012"));
            QCOMPARE(l.supplierInvoiceNumber, QStringLiteral("FT/9"));
            QCOMPARE(l.registerKey, QStringLiteral("2024031500012"));
        }
        QCOMPARE(All<RegistrationAccountLine>("tt").size(), std::size_t(2));
        QCOMPARE(data->counter(QStringLiteral("prot1")), 12);

        // The cost panel: the invoice kept and disabled, the amount and the
        // first non-deductible row's account.
        QVERIFY(w->inCostPanel());
        QCOMPARE(w->height(), twips(8800));
        QCOMPARE(field("text60")->text(), QStringLiteral("11,00"));
        QCOMPARE(field("text50")->text(), QStringLiteral("SPESE AUTO"));
        QVERIFY(!control<QPushButton>(QStringLiteral("command1"))->isEnabled());
        QVERIFY(!field("text7")->isEnabled());
        QCOMPARE(field("text7")->text(), QStringLiteral("12"));
        QCOMPARE(focused(), static_cast<QWidget*>(field("text50")));
        w->grab().save(testsupport::ShotFile(QStringLiteral("mcfa_panel.png")));
        frame->main()->grab().save(testsupport::ShotFile(QStringLiteral("mcfa_main.png")));

        // Without a causale the panel stays.
        field("text200")->clear();
        data->responder.answer(AnswerOk);
        control<QPushButton>(QStringLiteral("Command5"))->click();
        QApplication::processEvents();
        QCOMPARE(data->responder.texts().last(), QStringLiteral("NON E' STATA INSERITA LA CAUSALE"));
        QCOMPARE(focused(), static_cast<QWidget*>(field("text200")));
        QVERIFY(w->inCostPanel());

        field("text200")->setText(QStringLiteral("IVA indetraibile, auto"));
        control<QPushButton>(QStringLiteral("Command5"))->click();
        QApplication::processEvents();
        const auto after = All<PurchaseRegisterLine>("ia");
        QCOMPARE(after.size(), std::size_t(3));
        const PurchaseRegisterLine& cost = after.rbegin()->second;
        QCOMPARE(cost.outOfVatAmount, 11.0);
        QCOMPARE(cost.counterAccountCode, QStringLiteral("00401"));
        QCOMPARE(cost.registerKey, QStringLiteral("2024031500012"));
        QVERIFY(cost.protocolNumber.isEmpty());
        QCOMPARE(purchases::ReadCostCausale(data->dir()), QStringLiteral("IVA indetraibile, auto"));
        QVERIFY(!w->inCostPanel());
        QCOMPARE(w->height(), twips(7110));
        QVERIFY(control<QPushButton>(QStringLiteral("command1"))->isEnabled());
        QVERIFY(field("text2")->text().isEmpty());
        QVERIFY(field("text7")->text().isEmpty());
        QVERIFY(field("text60")->text().isEmpty());
        QCOMPARE(field("text200")->text(), QStringLiteral("IVA indetraibile, auto"));
        QCOMPARE(focused(), static_cast<QWidget*>(field("text1")));
    }

    void protocolProposedAndCheckedOnLeaving() {
        // Entering proposes the next number, replacing what the field held.
        QLineEdit* protocol = protocolHolding3();
        QVERIFY(protocol);
        enter(protocol);
        QCOMPARE(protocol->text(), QStringLiteral("15"));
        // Letters are dropped.
        QTest::keyClicks(protocol, QStringLiteral("x"));
        QCOMPARE(protocol->text(), QStringLiteral("15"));

        // An invoice with protocol 7 is there: leaving the field with 7 is refused.
        Entry e = Invoice("7");
        e.registrationDate = QStringLiteral("15/03/2024");
        QCOMPARE(purchases::RegisterPurchaseInvoice(e).outcome, PostingResult::Posted);
        data->responder.answer(AnswerOk);
        typeAndTab(protocol, QStringLiteral("7"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Protocollo già registrato")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        QCOMPARE(focused(), static_cast<QWidget*>(protocol));
        // The focus put back is no entry: the refused number stays to be corrected.
        QCOMPARE(protocol->text(), QStringLiteral("7"));

        // A free number in a month the register is printed up to: a warning only.
        data->responder.clear();
        data->setCounter(QStringLiteral("regia1"), 0, QStringLiteral("03"));
        data->responder.answer(AnswerOk);
        typeAndTab(protocol, QStringLiteral("8"));
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Il registro iva acquisti è stato stampato al mese di Marzo")});
        QCOMPARE(focused(), static_cast<QWidget*>(row("controp", 0)));
    }

    // The program moving the cursor into the protocol, as a field's leave
    // that moves it on does, enters it as Tab does: the next protocol is
    // proposed over what the field held, selected whole.
    void protocolProposedWhenTheProgramMovesTheCursorIn() {
        QLineEdit* protocol = protocolHolding3();
        QVERIFY(protocol);
        protocol->setFocus(Qt::OtherFocusReason);
        testsupport::Settle();
        QCOMPARE(focused(), static_cast<QWidget*>(protocol));
        QCOMPARE(protocol->text(), QStringLiteral("15"));
        QCOMPARE(protocol->selectedText(), QStringLiteral("15"));
        QCOMPARE(data->responder.texts(), QStringList());
    }

    // A retyped taxable amount clicked straight to "&Registra": the VAT of
    // the new amount is stored, never the old one's.
    // The cursor goes from the taxable amount to the row's code whatever
    // the operator clicks: the registration date clicked on the way keeps
    // the date typed in it (not emptied to its mask by an entry and then
    // replaced by today's date as it is left).
    void aDateClickedLeavingTheTaxableKeepsItsDate() {
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        settle();
        auto* date = control<DateField>(QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("20/03/2024"));
        auto* taxable = row("imponibile", 0);
        QTest::mouseClick(taxable, Qt::LeftButton);
        settle();
        QTest::keyClicks(taxable, QStringLiteral("12345"));
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(3, date->height() / 2));
        settle();
        QCOMPARE(focused(), static_cast<QWidget*>(row("codiva", 0)));
        QCOMPARE(date->dateText(), QStringLiteral("20/03/2024"));
        QCOMPARE(taxable->text(), QStringLiteral("12.345,00"));
        QVERIFY(data->responder.messages().empty());
    }

    void retypedTaxableGoesStraightToRegistra() {
        G.param.rb.autoNonDeductibleVatCost = 0;
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        fillInvoice(QStringLiteral("12"));
        QCOMPARE(row("importoiva", 0)->text(), QStringLiteral("22,00"));
        data->responder.clear();
        auto* taxable = row("imponibile", 0);
        taxable->setFocus(Qt::MouseFocusReason);
        taxable->selectAll();
        QTest::keyClicks(taxable, QStringLiteral("200"));
        QTest::mouseClick(control<QPushButton>(QStringLiteral("command1")), Qt::LeftButton);
        settle();
        QVERIFY(data->responder.messages().empty());
        const auto lines = All<PurchaseRegisterLine>("ia");
        QCOMPARE(lines.size(), std::size_t(2));
        const PurchaseRegisterLine& first = lines.begin()->second;
        QCOMPARE(first.taxableAmount, 200.0);
        QCOMPARE(first.vatAmount, 44.0);
        double due = 0;
        for (const auto& [key, d] : All<SupplierDeadlineRecord>("sf")) due += d.amount;
        QCOMPARE(due, 305.0);  // 200 + 44 + 50 + 11
    }

    // Five digits at most: more typed are refused key by key with a beep, a
    // longer number pasted is refused whole; once protocol 99999 is in the
    // series no protocol is proposed, with a message, and none wraps.
    void theProtocolHoldsFiveDigitsAndNeverWraps() {
        data->setCounter(QStringLiteral("prot1"), 99998);
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        auto* protocol = field("text7");
        enter(field("text5"));
        enter(protocol);
        QCOMPARE(protocol->text(), QStringLiteral("99999"));
        const int beeps = data->platform.beeps;
        QTest::keyClick(protocol, Qt::Key_End);
        QTest::keyClicks(protocol, QStringLiteral("123"));  // appended to the proposal, all refused
        QCOMPARE(protocol->text(), QStringLiteral("99999"));
        QCOMPARE(data->platform.beeps, beeps + 3);
        protocol->clear();
        QApplication::clipboard()->setText(QStringLiteral("99999999"));
        protocol->paste();
        QVERIFY(protocol->text().isEmpty());
        QCOMPARE(data->platform.beeps, beeps + 4);

        // Registered with 99999, the series is at its end.
        G.param.rb.autoNonDeductibleVatCost = 0;
        fillInvoice(QStringLiteral("99999"));
        control<QPushButton>(QStringLiteral("command1"))->click();
        settle();
        QCOMPARE(data->counter(QStringLiteral("prot1")), 99999);
        data->responder.clear();
        data->responder.answer(AnswerOk);
        enter(field("text5"));
        enter(protocol);
        settle();
        QVERIFY(protocol->text().isEmpty());
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Numerazione dei protocolli esaurita: il protocollo 99999 è già registrato")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        QCOMPARE(data->counter(QStringLiteral("prot1")), 99999);
    }

    // A protocol registered already, typed and clicked straight to
    // "&Registra": one message.
    void aTakenProtocolClickedToRegistraIsToldOnce() {
        G.param.rb.autoNonDeductibleVatCost = 0;
        Entry e = Invoice("7");
        e.registrationDate = QStringLiteral("15/03/2024");
        QCOMPARE(purchases::RegisterPurchaseInvoice(e).outcome, PostingResult::Posted);
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        fillInvoice(QStringLiteral("12"));
        data->responder.clear();
        auto* protocol = field("text7");
        enter(protocol);
        protocol->selectAll();
        QTest::keyClicks(protocol, QStringLiteral("7"));
        data->responder.answer(AnswerOk);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("command1")), Qt::LeftButton);
        settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Protocollo già registrato")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        QCOMPARE(focused(), static_cast<QWidget*>(protocol));
        QCOMPARE(All<PurchaseRegisterLine>("ia").size(), std::size_t(1));
    }

    // A protocol refused by "&Registra" (none given: 0 typed over the
    // proposal), the program's own message window closed by Enter and then
    // by a click: the cursor comes back into the protocol showing the 0 as
    // typed, selected whole; the proposal of the next number, which every
    // entry makes, is no part of a put-back.  Nothing is written, and the
    // number typed then replaces the 0 and is the one registered.
    void aProtocolRefusedByRegistraComesBackAsTyped_data() { testsupport::RealMessages::addClosingRows(); }
    void aProtocolRefusedByRegistraComesBackAsTyped() {
        QFETCH(int, how);
        G.param.rb.autoNonDeductibleVatCost = 0;
        data->setCounter(QStringLiteral("prot1"), 14);
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        fillInvoice(QStringLiteral("12"));
        data->responder.clear();
        auto* protocol = field("text7");
        enter(protocol);
        settle();
        QCOMPARE(protocol->text(), QStringLiteral("15"));
        QCOMPARE(protocol->selectedText(), QStringLiteral("15"));
        QTest::keyClicks(protocol, QStringLiteral("0"));
        QCOMPARE(protocol->text(), QStringLiteral("0"));
        auto* registra = control<QPushButton>(QStringLiteral("command1"));
        {
            testsupport::RealMessages messages(testsupport::RealMessages::Close(how), data->responder);
            QTest::mouseClick(registra, Qt::LeftButton);
            settle();
            QVERIFY(messages.backIn(protocol));
            settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO")});
            QCOMPARE(protocol->text(), QStringLiteral("0"));
            QCOMPARE(protocol->selectedText(), QStringLiteral("0"));
        }
        QVERIFY(All<PurchaseRegisterLine>("ia").empty());
        QTest::keyClicks(protocol, QStringLiteral("8"));
        QCOMPARE(protocol->text(), QStringLiteral("8"));
        QTest::mouseClick(registra, Qt::LeftButton);
        settle();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(QLatin1Char('|'))));
        const auto lines = All<PurchaseRegisterLine>("ia");
        QVERIFY(!lines.empty());
        for (const auto& [key, line] : lines) QCOMPARE(line.protocolNumber, QStringLiteral("00008"));
    }

    // The supplier's number field shows sixteen characters whole, the
    // invoice date beside it and inside the window.
    void theSupplierNumberFitsSixteenCharacters() {
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        auto* number = field("text2");
        const QString widest = QStringLiteral("FT2024/000123-AB");
        QCOMPARE(widest.size(), qsizetype(16));
        const QMargins m = number->textMargins();
        const int room = number->width() - m.left() - m.right() - 8;  // the frame and the line edit's own margin
        QVERIFY2(number->fontMetrics().horizontalAdvance(widest) <= room,
                 qPrintable(QStringLiteral("%1 > %2").arg(number->fontMetrics().horizontalAdvance(widest)).arg(room)));
        QVERIFY2(number->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('0'))) <= room, "sixteen digits");
        auto* dateLabel = control<QWidget>(QStringLiteral("Label3"));
        auto* date = field("text3");
        QVERIFY(dateLabel->geometry().left() > number->geometry().right());
        QVERIFY(date->geometry().left() > dateLabel->geometry().left());
        QVERIFY(date->geometry().right() < frame->window(QStringLiteral("MCFA"))->width());
    }

    void refusalsNameTheirField() {
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        fillInvoice(QStringLiteral("4"));
        auto* registra = control<QPushButton>(QStringLiteral("command1"));
        field("text7")->clear();
        data->responder.answer(AnswerOk);
        registra->click();
        QApplication::processEvents();
        QCOMPARE(data->responder.texts().last(), QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO"));
        QCOMPARE(focused(), static_cast<QWidget*>(field("text7")));
        QVERIFY(All<PurchaseRegisterLine>("ia").empty());
        QCOMPARE(field("text2")->text(), QStringLiteral("FT/9"));  // what was typed stays
    }

    void panelCancelClosesWithTheInvoiceRegistered() {
        G.param.rb.autoNonDeductibleVatCost = 1.0;
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        fillInvoice(QStringLiteral("5"));
        control<QPushButton>(QStringLiteral("command1"))->click();
        QApplication::processEvents();
        QVERIFY(qobject_cast<MCFA*>(frame->window(QStringLiteral("MCFA")))->inCostPanel());
        control<QPushButton>(QStringLiteral("Command6"))->click();
        QApplication::processEvents();
        QVERIFY(!frame->window(QStringLiteral("MCFA")));
        QCOMPARE(All<PurchaseRegisterLine>("ia").size(), std::size_t(2));
        QVERIFY(!QFile::exists(data->dir() + QStringLiteral("des.dat")));
    }

    void withoutTheParameterTheWindowClearsAtOnce() {
        G.param.rb.autoNonDeductibleVatCost = 0;
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        fillInvoice(QStringLiteral("6"));
        control<QPushButton>(QStringLiteral("command1"))->click();
        QApplication::processEvents();
        auto* w = qobject_cast<MCFA*>(frame->window(QStringLiteral("MCFA")));
        QVERIFY(!w->inCostPanel());
        QVERIFY(field("text5")->text().isEmpty());
        QVERIFY(row("controp", 1)->text().isEmpty());
        QCOMPARE(focused(), static_cast<QWidget*>(field("text1")));
        QCOMPARE(All<PurchaseRegisterLine>("ia").size(), std::size_t(2));
    }

    // A date refused, when it is left or by "&Registra", is never
    // registered: the cursor comes back into it with the date as typed, and
    // the day and the month typed then keep the year.
    void aRefusedDateIsEnteredAgain_data() { refusedDateCases(); }
    void aRefusedDateIsEnteredAgain() {
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        fillInvoice(QStringLiteral("12"));
        refusedDateEnteredAgain<PurchaseRegisterLine>("ia");
    }
    void aRefusedDateIsReplacedAfterTheMessageWindow_data() { refusedDateCases(); }
    void aRefusedDateIsReplacedAfterTheMessageWindow() {
        QVERIFY(frame->trigger(QStringLiteral("b3")));
        fillInvoice(QStringLiteral("12"));
        refusedDateReplacedAfterTheMessageWindow<PurchaseRegisterLine>("ia");
    }
};

TAVRO_QTEST_MAIN(McfaTest)
#include "qtest_mcfa.moc"
