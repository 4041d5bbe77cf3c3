// The supplier credit note window opened from "b7" and its revision opened
// from the review of the registrations, driven through their named controls
// as the operator would.

#include "registrations/common/Posting.h"
#include "registrations/purchases/ANN.h"
#include "registrations/purchases/MCCA.h"
#include "registrations/purchases/MCCA2.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SupplierDeadlineRecord.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using namespace purchasetest;
using namespace registrationtest;

namespace {

// Caption expected on the prior-year box Check1; the box's text is compared against it and also
// required to fit its width.
const QString kPriorYearText = QStringLiteral(
    "Selezionare se la nota credito si riferisce a fatture emesse in un anno contabile precedente all'attuale");

// FORNITORE SRL's credit note NC/4 of 2 March, registered on 5 March with
// `protocol`: 100 at 22 % on ACQUISTI MERCI.
QString registered(const char* protocol, bool priorYear) {
    // Invoice() supplies the rest of the entry; only the document number and the prior-year flag
    // are overridden here, so the amounts, supplier and dates are the kit's.
    Entry e = Invoice(protocol);
    e.documentNumber = QStringLiteral("NC/4");
    e.priorYearCreditNote = priorYear;
    // Any outcome other than Posted stops the whole run with the refusal's message, since every
    // caller builds on this registration; the number returned is what the revision must receive
    // and later replace.
    const PostingResult r = purchases::RegisterPurchaseCreditNote(e);
    if (r.outcome != PostingResult::Posted) qFatal("credit note not registered: %s", qPrintable(r.refusal.message));
    return r.registrationNumber;
}

// Snapshots every purchase register line ("ia") and every supplier deadline ("sf") as its key plus
// a string of the compared fields, so that two snapshots are equal only when no such record was
// added, removed or changed in those fields.
std::vector<std::pair<QString, QString>> registerState() {
    std::vector<std::pair<QString, QString>> out;
    // The prior-year flag is a number on the line, so it is turned to text with the amounts to
    // join the same string.
    for (const auto& [k, l] : All<PurchaseRegisterLine>("ia"))
        out.emplace_back(k, l.registrationNumber + l.protocolNumber + QString::number(l.taxableAmount) +
                                QString::number(l.priorYearCreditNote));
    for (const auto& [k, d] : All<SupplierDeadlineRecord>("sf"))
        out.emplace_back(k, d.invoiceNumber + QString::number(d.amount) + d.dueDate);
    return out;
}

}  // namespace

// The QObject base gives QtTest its slots; WindowKit supplies the control, field, row, enter and
// typeAndTab helpers used throughout.
class MccaTest : public QObject, public WindowKit {
    Q_OBJECT

    // Types FORNITORE SRL's credit note NC/9 on 15 March with the protocol
    // proposed: 100 at 22 % on ACQUISTI MERCI.
    void fillCreditNote() {
        // The date is entered before being set, as an operator's cursor would arrive in it.
        auto* date = control<DateField>(QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        typeAndTab(field("text2"), QStringLiteral("NC/9"));
        QTest::keyClick(field("text3"), Qt::Key_Tab);  // untouched: takes the registration date
        QApplication::processEvents();
        typeAndTab(field("text5"), QStringLiteral("FORNITORE SRL"));
        // Leaving the supplier skips the total, text6, and lands on the protocol.
        QCOMPARE(focused(), static_cast<QWidget*>(field("text7")));
        QTest::keyClick(field("text7"), Qt::Key_Tab);  // the proposal taken
        // Run twice, so that work posted while the first pass handles leaving the protocol also
        // runs before the rows are typed.
        QApplication::processEvents();
        QApplication::processEvents();
        // No VAT amount is typed: the window works it out from the taxable amount and code, 100 at
        // 22 giving 22,00 and a total of 122,00.
        typeAndTab(row("controp", 0), QStringLiteral("ACQUISTI MERCI"));
        typeAndTab(row("imponibile", 0), QStringLiteral("100"));
        typeAndTab(row("codiva", 0), QStringLiteral("22"));
    }

    // Opens the review from "b9", lists the purchase register from 1 March,
    // chooses row `row` and presses "&Varia"; `revision` drives MCCA2.
    void reviseFromAnn(int chosen, std::function<void(MCCA2*)> revision) {
        // The shown-modal record is cleared so that, after the trigger, it lists only ANN and then
        // MCCA2.
        frame->forgetModalShown();
        // The MCCA2 handler is installed first because MCCA2 opens from inside the ANN handler,
        // when "&Varia" is pressed.
        frame->onModal(QStringLiteral("MCCA2"), [revision](QWidget* w) {
            auto* r = qobject_cast<MCCA2*>(w);
            QVERIFY(r);
            revision(r);
            // Closed only if the revision left itself open, so its modal run can return to ANN.
            if (r->isVisible()) r->close();
        });
        frame->onModal(QStringLiteral("ANN"), [this, chosen](QWidget* w) {
            listReviewFrom(QStringLiteral("01/03/2024"));
            auto list = reviewList();
            // An index past the list's end leaves the current row as the list set it.
            if (chosen < list->count()) list->setCurrentRow(chosen);
            pressVaria();
            w->close();
        });
        // The checks after each call read values captured by both handlers, so they rely on ANN
        // and MCCA2 having run and closed before the trigger returns.
        QVERIFY(frame->trigger(QStringLiteral("b9")));
    }

public:
    // Binds the kit to the "MCCA" window.
    MccaTest() : WindowKit("MCCA") {}

private:
    KeepWindows<MCCA, MCCA2, ANN> keep_;

private slots:
    // Both parameters start at zero: deadlines off and no document image offered, so each test
    // turns on only what it needs.
    void init() {
        QVERIFY(startOnCompanyYear());
        MakePurchaseData();
        G.param.rb.creditNoteDeadlines = 0;
        G.param.rb.documentImageMode = 0;
        QVERIFY(activateMain());
    }

    // Reset again after finish, so a test that raised the image mode to 11 or turned deadlines on
    // leaves neither to the next one.
    void cleanup() {
        finish();
        G.param.rb.creditNoteDeadlines = 0;
        G.param.rb.documentImageMode = 0;
    }

    // From a row's taxable amount, "&Annulla" clicked or by its Alt key
    // closes the window without the cursor going to the row's VAT code; let
    // go off it, the cursor goes on to that code.
    void secondButtonFromTheTaxable_data() { secondButtonCases(); }
    // The first lambda fills the window up to row 0's account; the second counts register lines,
    // so the shared case can tell whether anything was written.
    void secondButtonFromTheTaxable() {
        WindowKit::secondButtonFromTheTaxable(
            "b7",
            [this] {
                auto* date = control<DateField>(QStringLiteral("text1"));
                enter(date);
                date->setDateText(QStringLiteral("15/03/2024"));
                typeAndTab(field("text2"), QStringLiteral("NC/9"));
                QTest::keyClick(field("text3"), Qt::Key_Tab);
                // settle() stands in for the processEvents calls of fillCreditNote.
                settle();
                typeAndTab(field("text5"), QStringLiteral("FORNITORE SRL"));
                QTest::keyClick(field("text7"), Qt::Key_Tab);  // the proposal taken
                settle();
                typeAndTab(row("controp", 0), QStringLiteral("ACQUISTI MERCI"));
            },
            [] { return All<PurchaseRegisterLine>("ia").size(); });
    }

    void registersFromB7WithThePriorYearBox() {
        // Counter at 10: the protocol proposed is 11, stored as "00011" and leaving the counter at
        // 11.
        data->setCounter(QStringLiteral("prot1"), 10);
        QVERIFY(frame->trigger(QStringLiteral("b7")));
        auto* w = qobject_cast<MCCA*>(frame->window(QStringLiteral("MCCA")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione nota di credito fornitore"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("N. nota cr.:"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Data n.c.:"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("Fornitore:"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("Totale:"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("Protocollo:"));
        QCOMPARE(control<QPushButton>(QStringLiteral("Command2"))->text(), QStringLiteral("&Annulla"));
        // Nine rows, no cost panel.
        QVERIFY(frame->control(QStringLiteral("MCCA"), QStringLiteral("controp(8)")));
        QVERIFY(!frame->control(QStringLiteral("MCCA"), QStringLiteral("controp(9)")));
        QVERIFY(!frame->control(QStringLiteral("MCCA"), QStringLiteral("text50")));
        auto* box = control<QCheckBox>(QStringLiteral("Check1"));
        QCOMPARE(box->text(), kPriorYearText);
        QVERIFY(!box->isChecked());
        // The box is outside the Tab chain, so tabbing through the rows never stops on it; it is
        // ticked by mouse below.
        QVERIFY(!(box->focusPolicy() & Qt::TabFocus));
        for (const char* name : {"Label2", "Label3", "Label4", "Label5", "Label6", "Check1"}) {
            QWidget* c = control<QWidget>(QLatin1String(name));
            // Each label and the box must be at least as wide as its own size hint, so no caption
            // is cut.
            QVERIFY2(c->sizeHint().width() <= c->width(), name);
        }
        // The vertical order is checked: the box below the last row, "&Registra" below the box,
        // and "&Registra" within the window's height.
        QVERIFY(box->geometry().top() > row("controp", 8)->geometry().bottom());
        auto* registra = control<QPushButton>(QStringLiteral("command1"));
        QVERIFY(registra->geometry().top() > box->geometry().bottom());
        QVERIFY(registra->geometry().bottom() < w->height());

        fillCreditNote();
        QCOMPARE(field("text7")->text(), QStringLiteral("11"));
        QCOMPARE(row("importoiva", 0)->text(), QStringLiteral("22,00"));
        QCOMPARE(field("text6")->text(), QStringLiteral("122,00"));
        // Clicked near the left edge, at mid height, where the box's indicator sits.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(box->isChecked());
        w->grab().save(testsupport::ShotFile(QStringLiteral("mcca.png")));

        // The image is offered with the window already empty.
        frame->registerWindow(QStringLiteral("SCANN"), [] { return new QDialog; }, windows::Modality::Modal);
        // With mode 11 the offer is made, and 11 is what G.ImageDocumentNumber must hold
        // afterwards.
        G.param.rb.documentImageMode = 11;
        QStringList shownAtOffer;
        bool boxAtOffer = true;
        // Runs as the image window shows: any field still holding more than mask characters
        // (underscore, slash, space), a filled first account or a ticked box counts as not yet
        // emptied.
        frame->onModal(QStringLiteral("SCANN"), [&](QWidget* scan) {
            for (const char* f : {"text2", "text3", "text5", "text6", "text7"})
                if (!field(f)->text().remove(QRegularExpression(QStringLiteral("[_/ ]"))).isEmpty())
                    shownAtOffer << QLatin1String(f);
            if (!row("controp", 0)->text().isEmpty()) shownAtOffer << QStringLiteral("controp(0)");
            boxAtOffer = box->isChecked();
            scan->close();
        });
        // The Yes answers the question whether to register the document image.
        data->responder.answer(AnswerYes);
        registra->click();
        QApplication::processEvents();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Registrare l'immagine del documento?")});
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("SCANN")});
        QVERIFY2(shownAtOffer.isEmpty(), qPrintable(shownAtOffer.join(QLatin1Char(','))));
        QVERIFY(!boxAtOffer);
        QCOMPARE(G.ImageDocumentNumber, 11.0);
        QCOMPARE(G.ImageDocumentSide, qint16(1));

        const auto lines = All<PurchaseRegisterLine>("ia");
        QCOMPARE(lines.size(), std::size_t(1));
        const PurchaseRegisterLine& l = lines.begin()->second;
        // Typed as 100 and 22, the credit note is stored negated: -100 taxable, -22 VAT, with the
        // box stored as 1.
        QCOMPARE(l.taxableAmount, -100.0);
        QCOMPARE(l.vatAmount, -22.0);
        QCOMPARE(l.priorYearCreditNote, 1.0);
        QCOMPARE(l.supplierInvoiceNumber, QStringLiteral("NC/9"));
        QCOMPARE(l.documentDate, QStringLiteral("15/03/2024"));
        QCOMPARE(l.protocolNumber, QStringLiteral("00011"));
        const auto tt = All<RegistrationAccountLine>("tt");
        QCOMPARE(tt.size(), std::size_t(1));
        // The account line keeps the amounts as positive formatted text, unlike the register line.
        QCOMPARE(tt.begin()->second.taxableText, QStringLiteral("100,00"));
        QCOMPARE(tt.begin()->second.vatText, QStringLiteral("22,00"));
        QVERIFY(All<SupplierDeadlineRecord>("sf").empty());  // the parameter is off
        QCOMPARE(data->counter(QStringLiteral("prot1")), 11);

        // Empty for the next one, the focus on the registration date, which
        // presets the year on entry as in every entry window.
        QVERIFY(!box->isChecked());
        for (const char* f : {"text2", "text5", "text6", "text7"}) QVERIFY2(field(f)->text().isEmpty(), f);
        QVERIFY(row("imponibile", 0)->text().isEmpty());
        // The registration date returns to the mask with the year already filled in.
        QCOMPARE(control<DateField>(QStringLiteral("text1"))->dateText(), G.DateMaskWithYear);
        // (The image window took the activation: the window's own focus.)
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(field("text1")));

        // The next one, unticked, under the parameter: its one deadline.
        G.param.rb.documentImageMode = 0;
        // Deadlines on from here, so the second credit note writes one.
        G.param.rb.creditNoteDeadlines = 1;
        // The main window is made active again before typing into MCCA a second time.
        QApplication::setActiveWindow(frame->main());
        fillCreditNote();
        // The counter now stands at 11, so 12 is proposed.
        QCOMPARE(field("text7")->text(), QStringLiteral("12"));
        registra->click();
        QApplication::processEvents();
        const auto after = All<PurchaseRegisterLine>("ia");
        QCOMPARE(after.size(), std::size_t(2));
        // The last line in key order is the second credit note; the box was emptied and left
        // unticked, so its flag is 0.
        QCOMPARE(after.rbegin()->second.priorYearCreditNote, 0.0);
        const auto sf = All<SupplierDeadlineRecord>("sf");
        QCOMPARE(sf.size(), std::size_t(1));
        // The deadline is the negated total, -(100 + 22) = -122, due on the document date
        // 15/03/2024 written as year, month, day.
        QCOMPARE(sf.begin()->second.amount, -122.0);
        QCOMPARE(sf.begin()->second.invoiceNumber, QStringLiteral("NC/9"));
        QCOMPARE(sf.begin()->second.dueDate, QStringLiteral("20240315"));
        QCOMPARE(sf.begin()->second.paymentKind, QStringLiteral("rd"));
    }

    void refusalsInTheirOrderWithTheirFocus() {
        QVERIFY(frame->trigger(QStringLiteral("b7")));
        fillCreditNote();
        auto* box = control<QCheckBox>(QStringLiteral("Check1"));
        box->setChecked(true);
        auto* registra = control<QPushButton>(QStringLiteral("command1"));
        QLineEdit* protocol = field("text7");
        QLineEdit* total = field("text6");
        // No counter was set, so the first proposal is 1.
        QCOMPARE(protocol->text(), QStringLiteral("1"));
        // A refusal case: its change, the message and title expected, the field that must then
        // hold the cursor, and the undo that lets the following case reach its own check.
        struct Step {
            const char* name;
            std::function<void()> change;
            QString message;
            QString title;
            QWidget* focus;  // nullptr: not checked (stays)
            std::function<void()> undo;
        };
        // The cases build on one another in this order; each undo leaves the window as the next
        // case needs it.
        const std::vector<Step> steps = {
            // Registered elsewhere after the field was left: found again at
            // "&Registra", before the total is looked at.
            {"protocol taken meanwhile",
             [&] {
                 // Registering an invoice with protocol 1 takes the protocol; clearing the total
                 // too shows that the protocol is refused before the total is looked at.
                 Entry invoice = Invoice("1");
                 QCOMPARE(purchases::RegisterPurchaseInvoice(invoice).outcome, PostingResult::Posted);
                 total->clear();
             },
             QStringLiteral("Protocollo già registrato"), QStringLiteral("Errore"), protocol,
             [&] { protocol->setText(QStringLiteral("2")); }},
            {"total empty", [] {}, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"),
             QStringLiteral("Errore"), total, [&] { total->setText(QStringLiteral("122,00")); }},
            {"total 0", [&] { total->setText(QStringLiteral("0,00")); },
             QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), QStringLiteral("Errore"), total,
             [&] { total->setText(QStringLiteral("122,00")); }},
            {"a total without rows",
             [&] {
                 // With row 0 cleared the total of 122,00 is unmatched, and the refusal's text is
                 // that amount under the title SBILANCIO.
                 for (const char* c : {"controp", "imponibile", "codiva", "importoiva"}) row(c, 0)->clear();
             },
             QStringLiteral("122,00"), QStringLiteral("SBILANCIO"), nullptr, [] {}},
            {"account and VAT without taxable",
             [&] {
                 row("controp", 0)->setText(QStringLiteral("ACQUISTI MERCI"));
                 row("codiva", 0)->setText(QStringLiteral("22"));
                 row("importoiva", 0)->setText(QStringLiteral("22,00"));
                 // The total of 22,00 equals the row's VAT, so the balance passes and the missing
                 // taxable amount is what is refused.
                 total->setText(QStringLiteral("22,00"));
             },
             QStringLiteral("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE"), QStringLiteral("Errore"),
             row("imponibile", 0), [] {}},
        };
        for (const Step& s : steps) {
            s.change();
            data->responder.answer(AnswerOk);
            registra->click();
            QApplication::processEvents();
            QCOMPARE(data->responder.messages().size(), std::size_t(1));
            QCOMPARE(data->responder.messages()[0].text, s.message);
            QCOMPARE(data->responder.messages()[0].title, s.title);
            QCOMPARE(data->responder.messages()[0].buttons, 48);
            if (s.focus) QVERIFY2(focused() == s.focus, s.name);
            // Neither the box nor the supplier's number is emptied by a refusal.
            QVERIFY(box->isChecked());  // a refusal leaves the box as it was
            QCOMPARE(field("text2")->text(), QStringLiteral("NC/9"));
            data->responder.clear();
            s.undo();
        }
        // Only the invoice registered in the first case is there.
        QCOMPARE(All<PurchaseRegisterLine>("ia").size(), std::size_t(1));  // the invoice only
        // No credit note drew a protocol during the refusals.
        QCOMPARE(data->counter(QStringLiteral("prot1")), 1);
    }

    // ANN opens the credit note's revision, loaded as stored with its box;
    // "&Registra" unchanged writes it again under a new number.
    void annOpensTheRevisionWhichSavesUnchanged() {
        // Deadlines on, so the credit note registered next has a deadline for the revision to
        // rewrite.
        G.param.rb.creditNoteDeadlines = 1;
        const QString number = registered("7", true);
        // Counter at 30, well past protocol 7, so any protocol drawn by the revision would show.
        data->setCounter(QStringLiteral("prot1"), 30);
        QString title, second, supplier, docNumber, docDate, protocol, total, taxable, vat, handedOver;
        bool ticked = false;
        reviseFromAnn(0, [&](MCCA2* w) {
            // Read inside the handler: ANN passes the chosen registration number to MCCA2 through
            // this global.
            handedOver = G.LookupSearchText;
            title = w->windowTitle();
            second = w->Command2->text();
            supplier = w->text5->text();
            docNumber = w->text2->text();
            docDate = w->text3->dateText();
            protocol = w->text7->text();
            total = w->text6->text();
            taxable = w->imponibile[0]->text();
            vat = w->importoiva[0]->text();
            ticked = w->Check1->isChecked();
            w->grab().save(testsupport::ShotFile(QStringLiteral("mcca2.png")));
            // "&Registra" pressed with nothing changed.
            w->command1->click();
            QApplication::processEvents();
        });
        QCOMPARE(frame->modalShown(), (QStringList{QStringLiteral("ANN"), QStringLiteral("MCCA2")}));
        QCOMPARE(handedOver, number);
        QCOMPARE(title, QStringLiteral("Revisione nota di credito fornitore"));
        QCOMPARE(second, QStringLiteral("&Elimina"));
        QCOMPARE(supplier, QStringLiteral("FORNITORE SRL"));
        QCOMPARE(docNumber, QStringLiteral("NC/4"));
        QCOMPARE(docDate, QStringLiteral("02/03/2024"));
        // The protocol is shown as 7, while the register line stores it padded to "00007".
        QCOMPARE(protocol, QStringLiteral("7"));
        QCOMPARE(total, QStringLiteral("122,00"));
        QCOMPARE(taxable, QStringLiteral("100,00"));
        QCOMPARE(vat, QStringLiteral("22,00"));
        QVERIFY(ticked);

        const auto lines = All<PurchaseRegisterLine>("ia");
        QCOMPARE(lines.size(), std::size_t(1));
        const PurchaseRegisterLine& l = lines.begin()->second;
        // Still one line, under a new registration number: the old registration is replaced, not
        // kept beside the new one.
        QVERIFY(l.registrationNumber != number);
        QCOMPARE(l.taxableAmount, -100.0);
        QCOMPARE(l.vatAmount, -22.0);
        QCOMPARE(l.protocolNumber, QStringLiteral("00007"));
        QCOMPARE(l.priorYearCreditNote, 1.0);
        QCOMPARE(l.supplierInvoiceNumber, QStringLiteral("NC/4"));
        const auto sf = All<SupplierDeadlineRecord>("sf");
        QCOMPARE(sf.size(), std::size_t(1));
        // One deadline, of the same -122: rewritten, not doubled.
        QCOMPARE(sf.begin()->second.amount, -122.0);
        QCOMPARE(data->counter(QStringLiteral("prot1")), 30);  // a revision raises no protocol
    }

    void annRevisionEliminaRemovesThisDocumentOnly() {
        G.param.rb.creditNoteDeadlines = 1;
        // Unticked this time; the box plays no part in the deletion.
        const QString number = registered("7", false);
        {  // Another credit note of the same supplier keeps its deadline.
            Entry other = Invoice("8");
            other.documentNumber = QStringLiteral("NC/5");
            other.registrationDate = QStringLiteral("06/03/2024");
            QCOMPARE(purchases::RegisterPurchaseCreditNote(other).outcome, PostingResult::Posted);
        }
        // Two deadlines: NC/4's and NC/5's.
        QCOMPARE(All<SupplierDeadlineRecord>("sf").size(), std::size_t(2));
        const std::size_t accountLines = All<RegistrationAccountLine>("tt").size();
        data->setCounter(QStringLiteral("prot1"), 30);
        // In the revision the second button is "&Elimina", pressed at once with no change.
        reviseFromAnn(0, [](MCCA2* w) { w->Command2->click(); });
        QCOMPARE(frame->modalShown(), (QStringList{QStringLiteral("ANN"), QStringLiteral("MCCA2")}));
        QVERIFY(data->responder.messages().empty());  // no question
        const auto lines = All<PurchaseRegisterLine>("ia");
        // The one line left is NC/5's, since its registration number differs from NC/4's.
        QCOMPARE(lines.size(), std::size_t(1));
        QVERIFY(lines.begin()->second.registrationNumber != number);
        const auto sf = All<SupplierDeadlineRecord>("sf");
        QCOMPARE(sf.size(), std::size_t(1));
        QCOMPARE(sf.begin()->second.invoiceNumber, QStringLiteral("NC/5"));
        QCOMPARE(All<RegistrationAccountLine>("tt").size(), accountLines);  // account lines stay
        QCOMPARE(data->counter(QStringLiteral("prot1")), 30);
    }

    void revisionClosedOtherwiseOrRefusedChangesNothing() {
        G.param.rb.creditNoteDeadlines = 1;
        const QString number = registered("7", true);
        const auto before = registerState();

        // Edited, then closed with the close box.
        G.LookupSearchText = number;
        // With the number set directly, MCCA2 opens on that registration without going through
        // ANN.
        frame->onModal(QStringLiteral("MCCA2"), [](QWidget* w) {
            auto* r = qobject_cast<MCCA2*>(w);
            // Halving the taxable amount and unticking the box would change both snapshotted
            // records, were they saved.
            r->imponibile[0]->setText(QStringLiteral("50,00"));
            r->Check1->setChecked(false);
            r->close();
        });
        // Opened modally; returns once the handler has closed the window.
        windows::open(QStringLiteral("MCCA2"), windows::Modality::Modal);
        QVERIFY(registerState() == before);

        // Emptied and registered: refused, the window stays with the focus on the total.
        bool stayed = false, focusOnTotal = false;
        // Ok answers the refusal message expected below.
        data->responder.answer(AnswerOk);
        frame->onModal(QStringLiteral("MCCA2"), [&](QWidget* w) {
            auto* r = qobject_cast<MCCA2*>(w);
            // Every amount of row 0 and the total are emptied, so the first refusal met is the
            // missing total.
            for (QLineEdit* f : {static_cast<QLineEdit*>(r->imponibile[0]), r->codiva[0], r->controp[0],
                                 static_cast<QLineEdit*>(r->importoiva[0]), static_cast<QLineEdit*>(r->text6)})
                f->clear();
            r->command1->click();
            QApplication::processEvents();
            // Read before the handler closes the window: a refused revision stays open with the
            // cursor on the total.
            stayed = r->isVisible();
            focusOnTotal = QApplication::focusWidget() == r->text6;
            r->close();
        });
        windows::open(QStringLiteral("MCCA2"), windows::Modality::Modal);
        QVERIFY(stayed);
        QVERIFY(focusOnTotal);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        // Neither the close box nor the refusal touched the register or the deadlines.
        QVERIFY(registerState() == before);
    }
};

TAVRO_QTEST_MAIN(MccaTest)
#include "qtest_mcca.moc"
