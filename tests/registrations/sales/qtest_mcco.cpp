// The daily takings window opened from "b5" and its revision, driven through
// their named controls as the operator would.

#include "registrations/common/Posting.h"
#include "registrations/sales/Takings.h"
#include "registrations/sales/mcco.h"
#include "registrations/sales/mcco2.h"
#include "shared/EntryFields.h"
#include "shared/StatusHint.h"
#include "shared/WindowRegistry.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/ReceiptsRegisterLine.h"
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
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using namespace salestest;
using namespace registrationtest;

namespace {

// Takings of 15/03/2024 registered without the window: 81,97 + 18,03 on
// RICAVI VENDITE and 50,00 at the zero rate on ALTRI RICAVI.
QString registerTakings() {
    // Only the fields the takings window shows are set: no document number, party or total, since
    // text2, text3, text5 and text6 are hidden in mcco.
    Entry e;
    e.registrationDate = QStringLiteral("15/03/2024");
    e.description = QStringLiteral("Incasso del giorno");
    // 81,97 plus 18,03 make 100,00, the split the window gives for a gross 100 at 22 %. The
    // revision test reads these same texts back from row 0.
    e.rows[0] = Row("RICAVI VENDITE", 81.97, "22", 18.03);
    // A second row at the zero rate makes the registration write two receipts-register lines.
    // LinesByNumber then counts 2 under the registration's number.
    e.rows[1] = Row("ALTRI RICAVI", 50, "N8", 0);
    // On a fresh company year the first takings come back as "00000001", which the revision test
    // checks.
    return sales::RegisterTakings(e).registrationNumber;
}

// Counts the receipts-register lines ("ic") by registration number, so one comparison shows both
// which number the lines carry and how many there are. An empty archive gives an empty map.
std::map<QString, int> LinesByNumber() {
    std::map<QString, int> out;
    // operator[] inserts a zero count for a number not seen yet, so incrementing it is enough.
    for (const auto& [key, l] : All<ReceiptsRegisterLine>("ic")) ++out[l.registrationNumber];
    return out;
}

}  // namespace

// Each slot starts from init's company year with the sales data in place, and cleanup's finish
// runs after every slot.
class MccoTest : public QObject, public WindowKit {
    Q_OBJECT

    void typeDate(const QString& date) {
        // The date is set as text and then left with Tab, so the field's leave handling runs; that
        // is what raises the printed-journal warning in leavingTheDateWarnsOfAPrintedJournal.
        auto* d = control<DateField>(QStringLiteral("text1"));
        enter(d);
        d->setDateText(date);
        QTest::keyClick(d, Qt::Key_Tab);
        settle();
    }
    void typeRow(int i, const QString& account, const QString& amount, const QString& code) {
        typeAndTab(row("controp", i), account);
        typeAndTab(row("imponibile", i), amount);
        // The focus must reach the VAT code after the amount. Otherwise the amount was refused,
        // and the code typed next would go to the wrong field.
        QCOMPARE(focused(), static_cast<QWidget*>(row("codiva", i)));
        typeAndTab(row("codiva", i), code);
    }

public:
    MccoTest() : WindowKit("mcco") {}

private:
    KeepWindows<mcco, mcco2> keep_;

private slots:
    void init() {
        // The VAT codes and accounts are made after the company year is opened, because
        // MakeSalesData writes into that year's archives.
        QVERIFY(startOnCompanyYear());
        MakeSalesData();
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    void registersFromB5ExtractingTheVat() {
        QVERIFY(frame->trigger(QStringLiteral("b5")));
        QWidget* w = frame->window(QStringLiteral("mcco"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione corrispettivo"));
        settle();
        // The window opens with the focus on the date, which shows only the mask with the year.
        QCOMPARE(focused(), control<QWidget>(QStringLiteral("text1")));
        QCOMPARE(control<DateField>(QStringLiteral("text1"))->dateText(), G.DateMaskWithYear);
        // The default description is what the register line gets when it is left alone; the check
        // after registering expects "Corrispettivo" on the line.
        QCOMPARE(control<QLineEdit>(QStringLiteral("text4"))->text(), QStringLiteral("Corrispettivo"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("Descrizione :"));
        auto* box = control<QCheckBox>(QStringLiteral("Check1"));
        QCOMPARE(box->text(), QStringLiteral("Scorporo Iva "));
        // Ticked by default, so typed amounts are taken as gross and the VAT is extracted from
        // them.
        QVERIFY(box->isChecked());
        // No document, no customer, no total on the takings.
        for (const char* name : {"text2", "text3", "text5", "text6"})
            QVERIFY(!control<QWidget>(QLatin1String(name))->isVisible());

        // The date left unchanged becomes today's; Tab goes on to the description.
        enter(control<QWidget>(QStringLiteral("text1")));
        // Tab alone, with no text typed, is what turns the bare mask into a full date.
        QTest::keyClick(control<QWidget>(QStringLiteral("text1")), Qt::Key_Tab);
        settle();
        QCOMPARE(control<DateField>(QStringLiteral("text1"))->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(focused(), control<QWidget>(QStringLiteral("text4")));
        QTest::keyClick(focused(), Qt::Key_Tab);
        settle();
        // Two Tabs from the date (to the description, then on) land on row 0's account, skipping
        // the hidden fields.
        QCOMPARE(focused(), static_cast<QWidget*>(row("controp", 0)));
        // The box comes after the buttons.
        QCOMPARE(control<QWidget>(QStringLiteral("Command2"))->nextInFocusChain(), static_cast<QWidget*>(box));

        // With the box ticked the amounts typed are gross.
        typeRow(0, QStringLiteral("RICAVI VENDITE"), QStringLiteral("100"), QStringLiteral("22"));
        // Gross 100 at 22 %: 100 / 1,22 is 81,967…, shown as 81,97, and the VAT is 100 − 81,97 =
        // 18,03.
        QCOMPARE(row("imponibile", 0)->text(), QStringLiteral("81,97"));
        QCOMPARE(row("importoiva", 0)->text(), QStringLiteral("18,03"));
        typeRow(1, QStringLiteral("ALTRI RICAVI"), QStringLiteral("100,01"), QStringLiteral("22"));
        // 81,97 and 18,04 still add up to the gross 100,01: the VAT takes the cent the split
        // leaves.
        QCOMPARE(row("imponibile", 1)->text(), QStringLiteral("81,97"));
        QCOMPARE(row("importoiva", 1)->text(), QStringLiteral("18,04"));
        // Without it they are net and the VAT is added.
        box->setChecked(false);
        typeRow(2, QStringLiteral("ALTRI RICAVI"), QStringLiteral("0,02"), QStringLiteral("22"));
        // Net 0,02 at 22 % gives 0,0044 of VAT, which shows as nothing. The amount stays as typed
        // and the VAT field stays empty.
        QCOMPARE(row("imponibile", 2)->text(), QStringLiteral("0,02"));
        QVERIFY(row("importoiva", 2)->text().isEmpty());
        // Ticked again so the check after registering can show that the box keeps its state
        // through a registration.
        box->setChecked(true);
        w->grab().save(testsupport::ShotFile(QStringLiteral("mcco.png")));

        // Three rows filled, so three receipts lines and three account lines are expected.
        control<QPushButton>(QStringLiteral("command1"))->click();
        settle();
        const auto lines = All<ReceiptsRegisterLine>("ic");
        QCOMPARE(lines.size(), std::size_t(3));
        // The line keyed " 3" carries the 81,97 / 18,04 split of the 100,01 row, with the window's
        // default description.
        QCOMPARE(lines.at(QStringLiteral(" 3")).taxableAmount, 81.97);
        QCOMPARE(lines.at(QStringLiteral(" 3")).vatAmount, 18.04);
        QCOMPARE(lines.at(QStringLiteral(" 3")).description, QStringLiteral("Corrispettivo"));
        QCOMPARE(All<RegistrationAccountLine>("tt").size(), std::size_t(3));
        // The rows are emptied; the date, the description and the box stay;
        // the focus goes to the date, which starts again from the year.
        for (const char* column : {"controp", "imponibile", "codiva", "importoiva"})
            for (int i = 0; i < kRows; ++i) QVERIFY(row(column, i)->text().isEmpty());
        // Only the rows are cleared for the next takings. The description and the box keep what
        // the operator set.
        QCOMPARE(control<QLineEdit>(QStringLiteral("text4"))->text(), QStringLiteral("Corrispettivo"));
        QVERIFY(box->isChecked());
        QCOMPARE(focused(), control<QWidget>(QStringLiteral("text1")));
        QCOMPARE(control<DateField>(QStringLiteral("text1"))->dateText(), G.DateMaskWithYear);
    }

    void refusalsAndFieldChecks() {
        QVERIFY(frame->trigger(QStringLiteral("b5")));
        settle();
        typeDate(QStringLiteral("15/03/2024"));
        // An account of another kind is refused with a beep when left.
        int beeps = data->platform.beeps;
        // ROSSI SRL was made as a customer ("c") in MakeSalesData, not as a revenue account
        // ("cc"), so the row refuses it.
        typeAndTab(row("controp", 0), QStringLiteral("ROSSI SRL"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(focused(), static_cast<QWidget*>(row("controp", 0)));
        // Cleared so the row can be filled again further down.
        row("controp", 0)->clear();
        // A code with a non-deductible share too.
        typeAndTab(row("imponibile", 0), QStringLiteral("10"));
        beeps = data->platform.beeps;
        typeAndTab(row("codiva", 0), QStringLiteral("ND"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(focused(), static_cast<QWidget*>(row("codiva", 0)));
        row("codiva", 0)->clear();
        row("imponibile", 0)->clear();
        // A zero rate shows its description and leaves the amount as typed.
        row("controp", 0)->setText(QStringLiteral("RICAVI VENDITE"));
        typeAndTab(row("imponibile", 0), QStringLiteral("50"));
        // The OK is queued before the Tab because the code's description comes up in a message the
        // responder must answer.
        data->responder.answer(AnswerOk);
        typeAndTab(row("codiva", 0), QStringLiteral("N8"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non imponibile art. 8")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("CODICE IVA"));
        // Even with the box ticked, a zero rate extracts nothing: 50 stays 50,00.
        QCOMPARE(row("imponibile", 0)->text(), QStringLiteral("50,00"));
        QVERIFY(row("importoiva", 0)->text().isEmpty());
        data->responder.clear();

        // "&Registra": an account without an amount on row 1.
        row("controp", 1)->setText(QStringLiteral("ALTRI RICAVI"));
        // The refusal message needs an answer; the OK lets the click return.
        data->responder.answer(AnswerOk);
        control<QPushButton>(QStringLiteral("command1"))->click();
        settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        // The refusal puts the focus on the amount that row 1 is missing.
        QCOMPARE(focused(), static_cast<QWidget*>(row("imponibile", 1)));
        QVERIFY(All<ReceiptsRegisterLine>("ic").empty());
        // The refused attempt wrote no line and moved no "iv" counter.
        QCOMPARE(data->counter(QStringLiteral("iv")), 0);
        data->responder.clear();
        // With row 1 emptied, only row 0 (50 at N8) remains, and the registration goes through
        // with one line.
        row("controp", 1)->clear();
        control<QPushButton>(QStringLiteral("command1"))->click();
        settle();
        QCOMPARE(All<ReceiptsRegisterLine>("ic").size(), std::size_t(1));
    }

    void leavingTheDateWarnsOfAPrintedJournal() {
        // The counter record is stored as "giornale" with the text 20240331. The warning shows
        // that date as 31/03/2024, and the typed date 15/03/2024 does not come after it.
        CounterRecord journal;
        journal.counterText = QStringLiteral("20240331");
        QCOMPARE(vmx::VmxPut(G.pr.handle, QStringLiteral("giornale"), journal, vmx::Store), qint16(vmx::Ok));
        QVERIFY(frame->trigger(QStringLiteral("b5")));
        settle();
        // Queued before typeDate, since the warning comes up when the date is left.
        data->responder.answer(AnswerOk);
        typeDate(QStringLiteral("15/03/2024"));
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Il giornale di contabilità è stato stampato al 31/03/2024")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("ATTENZIONE"));
        // Once the warning is answered the focus still moves on to the description.
        QCOMPARE(focused(), control<QWidget>(QStringLiteral("text4")));
    }

    void revisionClosedLeavesAllRegistraRewritesEliminaRemoves() {
        const QString number = registerTakings();
        // The registration made without the window is the year's first, so it takes "00000001".
        QCOMPARE(number, QStringLiteral("00000001"));

        // Opened and closed with the close box: nothing changes.
        G.LookupSearchText = number;
        // whenShown runs the lambda on mcco2 once it is shown and sets seen. The checks after
        // windows::open thus prove the window appeared and let the values read inside it be
        // compared outside.
        bool seen = false;
        QString date, description, account, taxable, vat, second;
        bool boxTicked = false;
        whenShown<mcco2>(
            [&](mcco2* w) {
                date = w->text1->dateText();
                description = w->text4->text();
                account = w->controp[0]->text();
                taxable = w->imponibile[0]->text();
                vat = w->importoiva[0]->text();
                second = w->Command2->text();
                boxTicked = w->Check1->isChecked();
                w->grab().save(testsupport::ShotFile(QStringLiteral("mcco2.png")));
                w->close();
            },
            &seen);
        // The revision opens on the registration named in G.LookupSearchText, set just above.
        windows::open(QStringLiteral("mcco2"));
        QVERIFY(seen);
        QCOMPARE(date, QStringLiteral("15/03/2024"));
        QCOMPARE(description, QStringLiteral("Incasso del giorno"));
        QCOMPARE(account, QStringLiteral("RICAVI VENDITE"));
        QCOMPARE(taxable, QStringLiteral("81,97"));
        QCOMPARE(vat, QStringLiteral("18,03"));
        // In the revision the second button is "&Elimina", not the new-entry window's cancel.
        QCOMPARE(second, QStringLiteral("&Elimina"));
        QVERIFY(boxTicked);
        // Closing with the close box left the same two lines under the same number.
        QCOMPARE(LinesByNumber(), (std::map<QString, int>{{number, 2}}));

        // Registered as it is: a new number, the same takings.
        seen = false;
        QString title;
        whenShown<mcco2>(
            [&](mcco2* w) {
                title = w->windowTitle();
                w->command1->click();
            },
            &seen);
        windows::open(QStringLiteral("mcco2"));
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("Revisione corrispettivo"));
        // The rewrite drops the old number. Both lines now stand under "00000004", and the "iv"
        // counter has moved to 6.
        QCOMPARE(LinesByNumber(), (std::map<QString, int>{{QStringLiteral("00000004"), 2}}));
        QCOMPARE(data->counter(QStringLiteral("iv")), 6);
        for (const auto& [key, l] : All<ReceiptsRegisterLine>("ic"))
            QCOMPARE(l.description, QStringLiteral("Incasso del giorno"));

        // "&Elimina": the lines go without a question; the account lines stay.
        G.LookupSearchText = QStringLiteral("00000004");
        seen = false;
        // No answer is queued: the removal asks nothing, and an unexpected message would show up
        // in the responder.
        whenShown<mcco2>([](mcco2* w) { w->Command2->click(); }, &seen);
        windows::open(QStringLiteral("mcco2"));
        QVERIFY(seen);
        QVERIFY(All<ReceiptsRegisterLine>("ic").empty());
        // The receipts lines are gone while four account lines remain in "tt".
        QCOMPARE(All<RegistrationAccountLine>("tt").size(), std::size_t(4));
    }

    void revisionRefusalKeepsTheWindowAndTheRegistration() {
        const QString number = registerTakings();
        G.LookupSearchText = number;
        bool seen = false, stayed = false, focusOnCode = false;
        // The refusal message comes up inside the callback, so its answer must be queued before
        // the window opens.
        data->responder.answer(AnswerOk);
        whenShown<mcco2>(
            [&](mcco2* w) {
                // Row 0 keeps its taxable amount while its VAT code is emptied, which is what the
                // registration refuses.
                w->codiva[0]->clear();
                w->command1->click();
                // Pending events run before the window's visibility and the focus are read.
                QApplication::processEvents();
                stayed = w->isVisible();
                focusOnCode = QApplication::focusWidget() == w->codiva[0];
                // Closed by hand, since a refused revision stays open.
                w->close();
            },
            &seen);
        windows::open(QStringLiteral("mcco2"));
        QVERIFY(seen);
        QVERIFY(stayed);
        QVERIFY(focusOnCode);
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA")});
        // The refused revision left the registration as it was: same number, two lines.
        QCOMPARE(LinesByNumber(), (std::map<QString, int>{{number, 2}}));
    }
};

TAVRO_QTEST_MAIN(MccoTest)
#include "qtest_mcco.moc"
