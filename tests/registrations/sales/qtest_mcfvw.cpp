// The sales invoice without account indication opened from "b2" and its
// revision opened with a registration number, driven through their named
// controls as the operator would.

#include "registrations/common/Posting.h"
#include "registrations/sales/SalesRegistrations.h"
#include "registrations/sales/mcfv2w.h"
#include "registrations/sales/mcfvw.h"
#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"
#include "tests/support/Adapter.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QVariant>

using namespace registrations;
using namespace salestest;
using namespace registrationtest;

namespace {

// Returns the object name, with "(index)" appended when the widget carries an "Index" property, so
// that row controls read as "imponibile(0)" and can be compared with the names built by
// expectedOrder.
QString nameOf(const QWidget* c) {
    const QVariant i = c->property("Index");
    return i.isValid() ? QStringLiteral("%1(%2)").arg(c->objectName()).arg(i.toInt()) : c->objectName();
}

// The controls of `w` that Tab reaches, in the order it reaches them.
QStringList tabOrder(QWidget* w, QWidget* first) {
    // Walks the circular focus chain from first until it comes back to first or reaches null. It
    // keeps only widgets inside w that accept Tab focus, are visible relative to w and are
    // enabled, so hidden, disabled or click-only controls drop out of the result.
    QStringList out;
    QWidget* c = first;
    // A do-while is used so that first itself is tested before the loop condition can stop on it.
    do {
        if (w->isAncestorOf(c) && (c->focusPolicy() & Qt::TabFocus) && c->isVisibleTo(w) && c->isEnabled())
            out << nameOf(c);
        c = c->nextInFocusChain();
    } while (c && c != first);
    return out;
}

// The header fields come first, then each row's taxable amount and VAT code, then the two buttons.
// With amounts true, the total text6 and every row's importoiva are also expected in the Tab
// order: the revision window has them, while mcfvw leaves them out.
QStringList expectedOrder(bool amounts) {
    QStringList out{QStringLiteral("text1"), QStringLiteral("text2"), QStringLiteral("text3"), QStringLiteral("text5")};
    if (amounts) out << QStringLiteral("text6");
    for (int i = 0; i < kRows; ++i) {
        out << QStringLiteral("imponibile(%1)").arg(i) << QStringLiteral("codiva(%1)").arg(i);
        if (amounts) out << QStringLiteral("importoiva(%1)").arg(i);
    }
    return out << QStringLiteral("command1") << QStringLiteral("Command2");
}

// Rows 0 and 2 of ROSSI SRL's invoice 12, as the logic tests register it.
Entry PlainInvoice(const char* number = "12") {
    // Totals are consistent with the rows: 100 + 22 + 50 + 5 = 177, so the entry passes the
    // imbalance check. Row 1 is left empty on purpose, to show how a gap between rows is handled.
    Entry e;
    e.registrationDate = QStringLiteral("15/03/2024");
    e.documentNumber = QString::fromUtf8(number);
    e.documentDate = QStringLiteral("10/03/2024");
    e.partyName = QStringLiteral("ROSSI SRL");
    e.rows[0] = Row("", 100, "22", 22);
    e.rows[2] = Row("", 50, "10", 5);
    e.total = 177;
    return e;
}

}  // namespace

// Each private slot is a test run by QTest, with init and cleanup around it. WindowKit is built
// with "mcfvw" and supplies the field, row, control, focused and typeAndTab helpers used below.
class McfvwTest : public QObject, public WindowKit {
    Q_OBJECT

    // Fills mcfvw with rows 0 and 2 of invoice 12 of ROSSI SRL.
    void fillInvoice() {
        // The registration date is a DateField: it gets focus through enter and its text is set
        // with setDateText rather than typed key by key.
        auto* date = control<DateField>("mcfvw", QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        // text3, the document date, is not filled in here; the logic tests show that an empty
        // document date takes the registration date.
        typeAndTab(field("text2"), QStringLiteral("12"));
        typeAndTab(field("text5"), QStringLiteral("ROSSI SRL"));
        // Leaving the customer must put the focus straight on row 0's taxable amount: no total
        // field and no account column stand in between.
        QCOMPARE(focused(), row("imponibile", 0));
        typeAndTab(row("imponibile", 0), QStringLiteral("100"));
        QCOMPARE(focused(), row("codiva", 0));
        typeAndTab(row("codiva", 0), QStringLiteral("22"));
        // Row 1 stays empty and row 2 is typed directly, matching PlainInvoice's rows 0 and 2.
        typeAndTab(row("imponibile", 2), QStringLiteral("50"));
        typeAndTab(row("codiva", 2), QStringLiteral("10"));
    }

public:
    McfvwTest() : WindowKit("mcfvw") {}

private slots:
    // Every test starts on a company year with the sales data in place and the main window active;
    // a failing QVERIFY stops the test before any window is opened.
    void init() {
        QVERIFY(startOnCompanyYear());
        MakeSalesData();
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    void registersFromB2WithoutAccountsAndWithoutImageOffer() {
        QVERIFY(frame->trigger(QStringLiteral("b2")));
        QWidget* w = frame->window(QStringLiteral("mcfvw"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione fattura vendita senza indicazione del conto"));
        // Lets pending events run so that the window's initial focus has been applied before it is
        // checked.
        QApplication::processEvents();
        QCOMPARE(focused(), control<QWidget>("mcfvw", QStringLiteral("text1")));
        // No account column at all.
        QVERIFY(!frame->control(QStringLiteral("mcfvw"), QStringLiteral("controp(0)")));
        QVERIFY(!frame->control(QStringLiteral("mcfvw"), QStringLiteral("Label7")));
        // Gathers the caption text of every label in the window. An account caption must be
        // absent, and each expected caption must be present, with the caption named in the failure
        // message.
        const QStringList captions = [&] {
            QStringList out;
            for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
            return out;
        }();
        QVERIFY(!captions.contains(QStringLiteral("Conto ")));
        for (const char* c : {"Data reg.:", "N. fattura:", "Data fattura:", "Cliente:", "Importo fattura:", "Imponibile",
                              "Codice iva", "Importo iva"})
            QVERIFY2(captions.contains(QString::fromUtf8(c)), c);
        QCOMPARE(control<QPushButton>("mcfvw", QStringLiteral("Command2"))->text(), QStringLiteral("&Annulla"));
        // The Tab order has no text6 and no importoiva: the total and the VAT amounts are not
        // reachable by Tab, and row 135 shows that the VAT amounts are read-only.
        QCOMPARE(tabOrder(w, field("text1")), expectedOrder(false));

        // The image parameter asks for a question after an invoice; not here.
        frame->registerWindow(QStringLiteral("SCANN"), [] { return new QDialog; }, windows::Modality::Modal);
        // With the image parameter set and a modal SCANN window registered, row 140 can show that
        // registering from this window still opens no modal.
        G.param.rb.documentImageMode = 12;
        fillInvoice();
        // The VAT follows each row: 100 at 22 gives 22,00 and 50 at 10 gives 5,00. The total is
        // filled in as 100 + 22 + 50 + 5 = 177,00.
        QCOMPARE(row("importoiva", 0)->text(), QStringLiteral("22,00"));
        QCOMPARE(row("importoiva", 2)->text(), QStringLiteral("5,00"));
        QCOMPARE(field("text6")->text(), QStringLiteral("177,00"));
        QVERIFY(row("importoiva", 0)->isReadOnly());
        w->grab().save(testsupport::ShotFile(QStringLiteral("mcfvw.png")));
        control<QPushButton>("mcfvw", QStringLiteral("command1"))->click();
        QApplication::processEvents();
        // No message means Registra was not refused.
        QVERIFY(data->responder.messages().empty());
        QVERIFY(frame->modalShown().isEmpty());

        // Two register lines, one for each filled row, both under the first number drawn in this
        // data (00000001), with the without-account flag set and no counter account.
        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(2));
        for (const auto& [k, l] : lines) {
            QCOMPARE(l.registrationNumber, QStringLiteral("00000001"));
            QCOMPARE(l.withoutAccountFlag, 1.0);
            QVERIFY(l.counterAccountCode.isEmpty());
        }
        const auto tt = All<RegistrationAccountLine>("tt");
        QCOMPARE(tt.size(), std::size_t(2));
        // The account line under key " 2" holds row 2's taxable amount as typed.
        QCOMPARE(tt.at(QStringLiteral(" 2")).taxableText, QStringLiteral("50,00"));
        QCOMPARE(Deadlines().size(), std::size_t(2));

        // Cleared for the next invoice; the registration date starts again.
        for (const char* f : {"text2", "text5", "text6"}) QVERIFY2(field(f)->text().isEmpty(), f);
        // Rows 0 and 2 were the filled ones; all three of their cells must be empty after
        // registering.
        for (int i : {0, 2}) {
            QVERIFY(row("imponibile", i)->text().isEmpty());
            QVERIFY(row("codiva", i)->text().isEmpty());
            QVERIFY(row("importoiva", i)->text().isEmpty());
        }
        QCOMPARE(focused(), control<QWidget>("mcfvw", QStringLiteral("text1")));
        // The date does not keep 15/03/2024; it goes back to the date mask with the fiscal year.
        QCOMPARE(control<DateField>("mcfvw", QStringLiteral("text1"))->dateText(), G.DateMaskWithYear);
    }

    // Each step breaks one thing in a valid invoice and clicks Registra. It expects exactly one
    // message with its text, its title, buttons 48 and two beeps, then checks where the focus
    // landed. It then undoes the change, so the next step tests only its own change.
    void refusalsPutTheFocusWhereTheyBelong() {
        QVERIFY(frame->trigger(QStringLiteral("b2")));
        fillInvoice();
        auto* registra = control<QPushButton>("mcfvw", QStringLiteral("command1"));
        struct Step {
            const char* what;
            std::function<void()> change;
            QString message;
            QString title;
            QWidget* focus;  // nullptr: the focus stays where it was
            std::function<void()> undo;
        };
        QLineEdit* total = field("text6");
        QLineEdit* customer = field("text5");
        const std::vector<Step> steps = {
            {"customer emptied", [&] { customer->clear(); }, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"),
             QStringLiteral("Errore"), customer, [&] { customer->setText(QStringLiteral("ROSSI SRL")); }},
            {"total emptied", [&] { total->clear(); }, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"),
             QStringLiteral("Errore"), total, [&] { total->setText(QStringLiteral("177,00")); }},
            {"total one euro short", [&] { total->setText(QStringLiteral("176,00")); }, QStringLiteral("1,00"),
             QStringLiteral("SBILANCIO"), nullptr, [&] { total->setText(QStringLiteral("177,00")); }},
            {"a code on an empty row", [&] { row("codiva", 1)->setText(QStringLiteral("22")); },
             QStringLiteral("NON E' STATO INSERITO L'IMPONIBILE"), QStringLiteral("Errore"), nullptr,
             [&] { row("codiva", 1)->clear(); }},
            {"a taxable amount without code", [&] { row("codiva", 2)->clear(); },
             QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"), QStringLiteral("Errore"),
             row("codiva", 2), [&] { row("codiva", 2)->setText(QStringLiteral("10")); }},
        };
        for (const Step& s : steps) {
            s.change();
            // The answer is queued before the click so that the message box raised by the refusal
            // is answered at once.
            data->responder.answer(AnswerOk);
            const int beeps = data->platform.beeps;
            // Remembered for the steps whose focus is nullptr, where the refusal must leave the
            // focus where it was.
            QWidget* before = focused();
            registra->click();
            QApplication::processEvents();
            QVERIFY2(data->responder.messages().size() == 1, s.what);
            QCOMPARE(data->responder.messages()[0].text, s.message);
            QCOMPARE(data->responder.messages()[0].title, s.title);
            QCOMPARE(data->responder.messages()[0].buttons, 48);
            // The refusal's beep and the message window's own.
            QCOMPARE(data->platform.beeps, beeps + 2);
            QCOMPARE(focused(), s.focus ? s.focus : before);
            data->responder.clear();
            s.undo();
        }
        // After five refusals there are no register lines and the "iv" counter is still 0: a
        // refused Registra draws no number.
        QVERIFY(All<SalesRegisterLine>("iv").empty());
        QCOMPARE(data->counter(QStringLiteral("iv")), 0);
    }

    void revisionLoadsRegistersAgainAndLeavesAllWhenClosed() {
        Entry e = PlainInvoice();
        // The invoice is posted through the logic, not the window, so that only the revision
        // window is exercised here.
        const PostingResult posted = sales::RegisterSalesInvoiceWithoutAccounts(e);
        QCOMPARE(posted.outcome, PostingResult::Posted);
        const auto dueBefore = Deadlines();

        // Opened and closed with the close box: nothing changes.
        G.LookupSearchText = posted.registrationNumber;
        // The handler closes the window with its close box. The checks that follow show that this
        // writes nothing and removes nothing.
        frame->onModal(QStringLiteral("mcfv2w"), [](QWidget* w) { w->close(); });
        windows::open(QStringLiteral("mcfv2w"));
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("mcfv2w")});
        QCOMPARE(All<SalesRegisterLine>("iv").size(), std::size_t(2));
        QCOMPARE(Deadlines().size(), dueBefore.size());

        // Opened and registered as it is: a new number, the same invoice.
        QStringList shown, order;
        QString title, second;
        bool noAccountColumn = false;
        // The handler records what the window shows, including its Tab order, before clicking
        // command1, because the window is no longer visible once the registration is done.
        frame->onModal(QStringLiteral("mcfv2w"), [&](QWidget* widget) {
            auto* w = qobject_cast<mcfv2w*>(widget);
            QVERIFY(w);
            title = w->windowTitle();
            second = w->Command2->text();
            // The account column counts as absent only if there is no child named "controp" and no
            // controp[0] control either.
            noAccountColumn = !w->findChild<QWidget*>(QStringLiteral("controp")) && !w->controp[0];
            shown << w->text1->dateText() << w->text2->text() << w->text3->dateText() << w->text5->text()
                  << w->text6->text();
            // Three rows are read; the third is expected to be empty, since the two stored lines
            // come back as rows 0 and 1.
            for (int i = 0; i < 3; ++i)
                shown << w->imponibile[i]->text() << w->codiva[i]->text() << w->importoiva[i]->text();
            order = tabOrder(w, w->text1);
            w->grab().save(testsupport::ShotFile(QStringLiteral("mcfv2w.png")));
            w->command1->click();
        });
        windows::open(QStringLiteral("mcfv2w"));
        QCOMPARE(title, QStringLiteral("Revisione fattura vendita senza indicazione del conto"));
        QCOMPARE(second, QStringLiteral("&Elimina"));
        QVERIFY(noAccountColumn);
        // Rows 0 and 2 come back as rows 0 and 1; "00012" shows as 12.
        QCOMPARE(shown, (QStringList{"15/03/2024", "12", "10/03/2024", "ROSSI SRL", "177,00", "100,00", "22", "22,00",
                                     "50,00", "10", "5,00", "", "", ""}));
        // In the revision window the total and the VAT amounts are reachable by Tab, so the order
        // is the one built with amounts true.
        QCOMPARE(order, expectedOrder(true));
        QVERIFY(!windows::visibleWindows().contains(QStringLiteral("mcfv2w")));
        const auto lines = All<SalesRegisterLine>("iv");
        QCOMPARE(lines.size(), std::size_t(2));
        for (const auto& [k, l] : lines) {
            // The first posting drew 1 for its number and 2 and 3 for its two line keys, so the
            // re-registration's number is 00000004. The invoice number stays stored as five
            // digits.
            QCOMPARE(l.registrationNumber, QStringLiteral("00000004"));
            QCOMPARE(l.invoiceNumber, QStringLiteral("00012"));
            QCOMPARE(l.withoutAccountFlag, 1.0);
        }
        // Registering the revision unchanged leaves the number of deadlines as it was.
        QCOMPARE(Deadlines().size(), dueBefore.size());
    }

    void revisionRefusalKeepsTheWindowAndEliminaRemoves() {
        Entry e = PlainInvoice();
        const PostingResult posted = sales::RegisterSalesInvoiceWithoutAccounts(e);
        QCOMPARE(posted.outcome, PostingResult::Posted);
        G.LookupSearchText = posted.registrationNumber;
        bool stayed = false, focusOnTotal = false, focusOnCode = false;
        // One answer is queued for each of the two refusals that the handler causes.
        data->responder.answer(AnswerOk);
        data->responder.answer(AnswerOk);
        frame->onModal(QStringLiteral("mcfv2w"), [&](QWidget* widget) {
            auto* w = qobject_cast<mcfv2w*>(widget);
            // An empty total must refuse the registration, keep the window open and put the focus
            // on the total.
            w->text6->clear();
            w->command1->click();
            QApplication::processEvents();
            stayed = w->isVisible();
            focusOnTotal = QApplication::focusWidget() == w->text6;
            // A row's code taken away: the focus goes to it.
            w->text6->setText(QStringLiteral("177,00"));
            // In the revision the original row 2 is shown as row 1, so clearing codiva[1] leaves a
            // taxable amount of 50 without a code.
            w->codiva[1]->clear();
            w->command1->click();
            QApplication::processEvents();
            focusOnCode = QApplication::focusWidget() == w->codiva[1];
            stayed = stayed && w->isVisible();
            // Elimina is clicked inside the handler, after both refusals, so the removal is
            // checked below once the window has closed.
            w->Command2->click();  // "&Elimina"
        });
        windows::open(QStringLiteral("mcfv2w"));
        QVERIFY(stayed);
        QVERIFY(focusOnTotal);
        QVERIFY(focusOnCode);
        QCOMPARE(data->responder.texts(),
                 (QStringList{QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"),
                              QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA")}));
        // Elimina removes the register lines and the deadlines but keeps both account lines. The
        // counter stays at 3, the number and two line keys of the posting, so neither refusal drew
        // a number.
        QVERIFY(All<SalesRegisterLine>("iv").empty());
        QVERIFY(Deadlines().empty());
        QCOMPARE(All<RegistrationAccountLine>("tt").size(), std::size_t(2));
        QCOMPARE(data->counter(QStringLiteral("iv")), 3);
    }
};

TAVRO_QTEST_MAIN(McfvwTest)
#include "qtest_mcfvw.moc"
