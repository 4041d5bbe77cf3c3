// The customer credit note window opened from "b6" and its revision, driven
// through their named controls as the operator would.

#include "registrations/common/Posting.h"
#include "registrations/sales/SalesRegistrations.h"
#include "registrations/sales/mccv.h"
#include "registrations/sales/mccv2.h"
#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"
#include "tests/support/Adapter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using namespace salestest;
using namespace registrationtest;

namespace {

// Compared whole with the box's text. registersFromB5WithThePriorYearBox also checks that this
// long text fits the box's width.
const QString kPriorYearText = QStringLiteral(
    "Selezionare se la nota credito si riferisce a fatture emesse in un anno contabile precedente all'attuale");

}  // namespace

class MccvTest : public QObject, public WindowKit {
    Q_OBJECT

    // Types ROSSI SRL's credit note (number 5 unless told): 100 at 22 % on
    // RICAVI VENDITE.
    void fillCreditNote(const QString& number = QStringLiteral("5")) {
        // The date is set as text and left through enter, then each field is left with Tab so its
        // leave checks run in order.
        auto* date = control<DateField>(QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        typeAndTab(control<QLineEdit>(QStringLiteral("text2")), number);
        typeAndTab(control<QLineEdit>(QStringLiteral("text5")), QStringLiteral("ROSSI SRL"));
        typeAndTab(row("controp", 0), QStringLiteral("RICAVI VENDITE"));
        typeAndTab(row("imponibile", 0), QStringLiteral("100"));
        // Reaching the code proves the amount was accepted. The 22 typed next then computes 22,00
        // of VAT and the 122,00 total.
        QCOMPARE(focused(), row("codiva", 0));
        typeAndTab(row("codiva", 0), QStringLiteral("22"));
    }

    // A credit note registered without the window; its registration number.
    QString registered(bool priorYear) {
        // Invoice("5") gives ROSSI SRL's 100 + 22 on RICAVI VENDITE. A failed registration aborts
        // the whole run with qFatal, since every caller needs a real number to look up.
        Entry e = Invoice("5");
        e.priorYearCreditNote = priorYear;
        const PostingResult r = sales::RegisterCreditNote(e);
        if (r.outcome != PostingResult::Posted) qFatal("credit note not registered");
        return r.registrationNumber;
    }

public:
    MccvTest() : WindowKit("mccv") {}

private:
    KeepWindows<mccv, mccv2> keep_;

private slots:
    void init() {
        QVERIFY(startOnCompanyYear());
        MakeSalesData();
        // Deadlines for credit notes are off at the start of each slot. The slots that want them
        // set the parameter to 1 themselves.
        G.param.rb.creditNoteDeadlines = 0;
        QVERIFY(activateMain());
    }

    void cleanup() {
        finish();
        // Reset here too, because slots set the parameter to 1 and it lives in the shared global
        // state.
        G.param.rb.creditNoteDeadlines = 0;
    }

    // From a row's taxable amount, "&Annulla" clicked or by its Alt key
    // closes the window without the cursor going to the row's VAT code; let
    // go off it, the cursor goes on to that code.
    void secondButtonFromTheTaxable_data() { secondButtonCases(); }
    void secondButtonFromTheTaxable() {
        // The shared routine gets the trigger "b6", a fill that stops after row 0's account, and a
        // count of the sales register lines.
        WindowKit::secondButtonFromTheTaxable(
            "b6",
            [this] {
                auto* date = control<DateField>(QStringLiteral("text1"));
                enter(date);
                date->setDateText(QStringLiteral("15/03/2024"));
                typeAndTab(control<QLineEdit>(QStringLiteral("text2")), QStringLiteral("5"));
                typeAndTab(control<QLineEdit>(QStringLiteral("text5")), QStringLiteral("ROSSI SRL"));
                typeAndTab(row("controp", 0), QStringLiteral("RICAVI VENDITE"));
            },
            [] { return All<SalesRegisterLine>("iv").size(); });
    }

    void registersFromB6WithThePriorYearBox() {
        QVERIFY(frame->trigger(QStringLiteral("b6")));
        QWidget* w = frame->window(QStringLiteral("mccv"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione nota credito cliente"));
        // The labels name the credit note, not the invoice.
        QCOMPARE(control<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("N. nota credito:"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Data nota credito:"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("Totale:"));
        QCOMPARE(control<QPushButton>(QStringLiteral("Command2"))->text(), QStringLiteral("&Annulla"));
        auto* box = control<QCheckBox>(QStringLiteral("Check1"));
        QCOMPARE(box->text(), kPriorYearText);
        QVERIFY(!box->isChecked());
        // The box is kept out of the Tab order, so tabbing through the fields never stops on it.
        // The tests reach it with the mouse.
        QVERIFY(!(box->focusPolicy() & Qt::TabFocus));
        // The longer texts are shown whole.
        for (const char* name : {"Label2", "Label3", "Label6", "Check1"}) {
            QWidget* c = control<QWidget>(QLatin1String(name));
            // A size hint no wider than the control means its text is shown unclipped.
            QVERIFY2(c->sizeHint().width() <= c->width(), name);
        }
        // The box lies under the rows and above the buttons.
        QVERIFY(box->geometry().top() > row("controp", 8)->geometry().bottom());
        QVERIFY(control<QPushButton>(QStringLiteral("command1"))->geometry().top() > box->geometry().bottom());

        fillCreditNote();
        // 100 at 22 % gives 22,00 of VAT and a total of 122,00.
        QCOMPARE(row("importoiva", 0)->text(), QStringLiteral("22,00"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("text6"))->text(), QStringLiteral("122,00"));
        // Clicked 8 pixels from the left at mid-height, over the box's indicator, since Tab does
        // not reach it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(box->isChecked());
        w->grab().save(testsupport::ShotFile(QStringLiteral("mccv.png")));
        control<QPushButton>(QStringLiteral("command1"))->click();
        QApplication::processEvents();

        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(1));
        // On the sales register the credit note's amounts are negative (−100 and −22), while the
        // account line keeps the positive text "100,00".
        QCOMPARE(lines.begin()->second.taxableAmount, -100.0);
        QCOMPARE(lines.begin()->second.vatAmount, -22.0);
        // The ticked box is stored as "1" on the register line.
        QCOMPARE(lines.begin()->second.priorYearCreditNote, QStringLiteral("1"));
        QCOMPARE(All<RegistrationAccountLine>("tt").begin()->second.taxableText, QStringLiteral("100,00"));
        QVERIFY(Deadlines().empty());  // the parameter is off
        // The document image is offered under the credit note's number.
        QCOMPARE(G.ImageDocumentNumber, 5.0);
        QCOMPARE(G.ImageDocumentSide, qint16(2));
        // Empty for the next one, the box unticked, the focus on the date.
        QVERIFY(!box->isChecked());
        QVERIFY(control<QLineEdit>(QStringLiteral("text2"))->text().isEmpty());
        QVERIFY(control<QLineEdit>(QStringLiteral("text6"))->text().isEmpty());
        QVERIFY(row("controp", 0)->text().isEmpty());
        QCOMPARE(focused(), control<QWidget>(QStringLiteral("text1")));

        // The next one, unticked and under the parameter: its one deadline.
        G.param.rb.creditNoteDeadlines = 1;
        fillCreditNote(QStringLiteral("6"));
        control<QPushButton>(QStringLiteral("command1"))->click();
        QApplication::processEvents();
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(2));
        const auto due = Deadlines();
        QCOMPARE(due.size(), std::size_t(1));
        QCOMPARE(due.begin()->second.amount, -122.0);
        // The note's number "6" shows on the deadline as "00006".
        QCOMPARE(due.begin()->second.invoiceNumber, QStringLiteral("00006"));
    }

    void aNumberAlreadyRegisteredIsRefusedWhenLeft() {
        Entry invoice = Invoice("12");
        // ROSSI SRL's invoice 12 is registered first, so a credit note typed with the same number
        // meets it.
        QCOMPARE(sales::RegisterSalesInvoice(invoice).outcome, PostingResult::Posted);
        QVERIFY(frame->trigger(QStringLiteral("b6")));
        auto* date = control<DateField>(QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        // The refusal on leaving the number needs an answer, queued before the Tab.
        data->responder.answer(AnswerOk);
        typeAndTab(control<QLineEdit>(QStringLiteral("text2")), QStringLiteral("12"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Fattura già registrata")});
        QCOMPARE(focused(), control<QWidget>(QStringLiteral("text2")));
    }

    void refusalsPutTheFocusWhereTheyBelong() {
        QVERIFY(frame->trigger(QStringLiteral("b6")));
        fillCreditNote();
        auto* box = control<QCheckBox>(QStringLiteral("Check1"));
        // Ticked so each step can check that a refusal does not untick it.
        box->setChecked(true);
        auto* registra = control<QPushButton>(QStringLiteral("command1"));
        auto* customer = control<QLineEdit>(QStringLiteral("text5"));
        auto* number = control<QLineEdit>(QStringLiteral("text2"));
        auto* total = control<QLineEdit>(QStringLiteral("text6"));
        struct Step {
            std::function<void()> change;
            QString message;
            QString title;
            QWidget* focus;  // nullptr: not checked (stays)
            std::function<void()> undo;
        };
        // Each step breaks one thing and its undo restores it, so every step starts from a valid
        // note. The total 121,00 against the rows' 122,00 is refused with the difference, 1,00,
        // under "SBILANCIO".
        const std::vector<Step> steps = {
            {[&] { customer->clear(); }, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"), QStringLiteral("Errore"),
             customer, [&] { customer->setText(QStringLiteral("ROSSI SRL")); }},
            {[&] { number->clear(); }, QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"),
             QStringLiteral("Errore"), number, [&] { number->setText(QStringLiteral("5")); }},
            {[&] { total->clear(); }, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"),
             QStringLiteral("Errore"), total, [&] { total->setText(QStringLiteral("122,00")); }},
            {[&] { total->setText(QStringLiteral("0,00")); }, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"),
             QStringLiteral("Errore"), total, [&] { total->setText(QStringLiteral("122,00")); }},
            {[&] { total->setText(QStringLiteral("121,00")); }, QStringLiteral("1,00"), QStringLiteral("SBILANCIO"),
             nullptr, [&] { total->setText(QStringLiteral("122,00")); }},
            {[&] { row("codiva", 0)->clear(); }, QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"),
             QStringLiteral("Errore"), row("codiva", 0), [&] { row("codiva", 0)->setText(QStringLiteral("22")); }},
            {[&] { row("controp", 3)->setText(QStringLiteral("ALTRI RICAVI")); },
             QStringLiteral("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE"), QStringLiteral("Errore"),
             row("imponibile", 3), [&] { row("controp", 3)->clear(); }},
        };
        for (const Step& s : steps) {
            // One OK is queued per step, for the one message each refusal shows.
            s.change();
            data->responder.answer(AnswerOk);
            const int beeps = data->platform.beeps;
            registra->click();
            QApplication::processEvents();
            QCOMPARE(data->responder.messages().size(), std::size_t(1));
            QCOMPARE(data->responder.messages()[0].text, s.message);
            QCOMPARE(data->responder.messages()[0].title, s.title);
            // Every refusal uses the same button set as the others.
            QCOMPARE(data->responder.messages()[0].buttons, 48);
            QCOMPARE(data->platform.beeps, beeps + 2);  // the refusal's beep and the message window's
            // The imbalance step sets no focus to check and leaves the focus where it was.
            if (s.focus) QCOMPARE(focused(), s.focus);
            QVERIFY(box->isChecked());  // a refusal leaves the box as it was
            data->responder.clear();
            s.undo();
        }
        // None of the refused attempts wrote a line or moved the "iv" counter.
        QVERIFY(All<SalesRegisterLine>("iv").empty());
        QCOMPARE(data->counter(QStringLiteral("iv")), 0);
    }

    void revisionShowsTheNoteAndClosingChangesNothing() {
        // Registered with the prior-year flag, so the revision must open with the box ticked.
        const QString number = registered(true);
        const auto linesBefore = All<SalesRegisterLine>("iv");
        G.LookupSearchText = number;
        bool seen = false;
        QString title, second, total, taxable;
        bool ticked = false;
        whenShown<mccv2>(
            [&](mccv2* w) {
                title = w->windowTitle();
                second = w->Command2->text();
                total = w->text6->text();
                taxable = w->imponibile[0]->text();
                ticked = w->Check1->isChecked();
                w->grab().save(testsupport::ShotFile(QStringLiteral("mccv2.png")));
                w->close();
            },
            &seen);
        windows::open(QStringLiteral("mccv2"));
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("Revisione nota credito cliente"));
        QCOMPARE(second, QStringLiteral("&Elimina"));
        // The revision shows positive figures, 122,00 and 100,00, although the register holds them
        // as negatives.
        QCOMPARE(total, QStringLiteral("122,00"));
        QCOMPARE(taxable, QStringLiteral("100,00"));
        QVERIFY(ticked);
        const auto lines = All<SalesRegisterLine>("iv");
        // Closing with the close box kept the same lines under the same number.
        QCOMPARE(lines.size(), linesBefore.size());
        QCOMPARE(lines.begin()->second.registrationNumber, number);
    }

    void revisionRegistraRewritesAndEliminaRemoves() {
        // Turned on before registering, so the original note already has its deadline.
        G.param.rb.creditNoteDeadlines = 1;
        const QString number = registered(false);
        QCOMPARE(Deadlines().size(), std::size_t(1));

        // Ticked in the revision and registered: a new number, the flag.
        G.LookupSearchText = number;
        bool seen = false;
        whenShown<mccv2>(
            [](mccv2* w) {
                // Ticked by mouse, as in the new-note window, since the box is kept out of the Tab
                // order.
                QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(8, w->Check1->height() / 2));
                w->command1->click();
            },
            &seen);
        windows::open(QStringLiteral("mccv2"));
        QVERIFY(seen);
        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(1));
        const SalesRegisterLine& l = lines.begin()->second;
        // The rewrite takes a new number but keeps the negative amounts, now with the flag set.
        QVERIFY(l.registrationNumber != number);
        QCOMPARE(l.taxableAmount, -100.0);
        QCOMPARE(l.priorYearCreditNote, QStringLiteral("1"));
        const auto due = Deadlines();
        // Still one deadline: the rewrite replaced the old deadline rather than adding a second.
        QCOMPARE(due.size(), std::size_t(1));
        QCOMPARE(due.begin()->second.amount, -122.0);

        // "&Elimina": the lines and the deadline go, without a question.
        G.LookupSearchText = l.registrationNumber;
        seen = false;
        whenShown<mccv2>([](mccv2* w) { w->Command2->click(); }, &seen);
        windows::open(QStringLiteral("mccv2"));
        QVERIFY(seen);
        // The register lines and the deadline go together, with no message asked.
        QVERIFY(All<SalesRegisterLine>("iv").empty());
        QVERIFY(Deadlines().empty());
    }

    void revisionRefusalKeepsTheWindowAndFocus() {
        const QString number = registered(false);
        G.LookupSearchText = number;
        bool seen = false, stayed = false, focusOnTotal = false;
        // Queued before opening, since the refusal comes up inside the callback.
        data->responder.answer(AnswerOk);
        whenShown<mccv2>(
            [&](mccv2* w) {
                // An empty total is refused with the same message as in the new-note window, and
                // the focus goes back to it.
                w->text6->clear();
                w->command1->click();
                QApplication::processEvents();
                stayed = w->isVisible();
                focusOnTotal = QApplication::focusWidget() == w->text6;
                w->close();
            },
            &seen);
        windows::open(QStringLiteral("mccv2"));
        QVERIFY(seen);
        QVERIFY(stayed);
        QVERIFY(focusOnTotal);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA")});
        // The refused revision left the note's one register line in place.
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(1));
    }
};

TAVRO_QTEST_MAIN(MccvTest)
#include "qtest_mccv.moc"
