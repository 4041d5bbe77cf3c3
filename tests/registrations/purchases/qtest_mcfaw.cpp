// The purchase invoice without account indication opened from "b4", and its
// revision opened by the review of the registrations ("b9", "&Varia"), driven
// through their named controls as the operator would.

#include "registrations/common/Posting.h"
#include "registrations/purchases/ANN.h"
#include "registrations/purchases/MCFAW.h"
#include "registrations/purchases/MCFAW2.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "registrations/purchases/RegistrationReview.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SupplierDeadlineRecord.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using namespace purchasetest;
using namespace registrationtest;

namespace {

// Texts of every QLabel under `w`, used to check which captions the window shows.
QStringList captionsOf(QWidget* w) {
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
    return out;
}

// FORNITORE SRL's invoice "fa 9/b" of 10 March without accounts, protocol 7:
// rows 0 and 1.
Entry PlainInvoice() {
    // Both rows have no account. The total is 100 + 22 + 50 + 5 = 177.
    Entry e;
    e.registrationDate = QStringLiteral("15/03/2024");
    e.documentNumber = QStringLiteral("fa 9/b");
    e.documentDate = QStringLiteral("10/03/2024");
    e.partyName = QStringLiteral("FORNITORE SRL");
    e.protocol = QStringLiteral("7");
    e.rows[0] = Row("", 100, "22", 22);
    e.rows[1] = Row("", 50, "10", 5);
    e.total = 177;
    return e;
}

// Record keys in the order All returns them, so two calls can be compared to show nothing was
// added or removed.
template <class R> QStringList keysOf(const char* archive) {
    QStringList out;
    for (const auto& [key, r] : All<R>(archive)) out << key;
    return out;
}

}  // namespace

class McfawTest : public QObject, public WindowKit {
    Q_OBJECT

    // The header of FORNITORE SRL's invoice "fa 9/b" on 15 March, the
    // document date left to take the registration date, protocol `protocol`.
    void fillHeader(const QString& protocol) {
        // The registration date is set directly after entering the field. Tabbing past text3
        // leaves the document date to be filled from it, and focus must then skip from the
        // supplier straight to the protocol.
        auto* date = control<DateField>("MCFAW", QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        typeAndTab(field("text2"), QStringLiteral("fa 9/b"));
        QTest::keyClick(field("text3"), Qt::Key_Tab);
        QApplication::processEvents();
        typeAndTab(field("text5"), QStringLiteral("FORNITORE SRL"));
        QCOMPARE(focused(), static_cast<QWidget*>(field("text7")));
        typeAndTab(field("text7"), protocol);
    }
    // Tabs on to row `i` (leaving a taxable amount always goes on to its
    // code) and types its taxable amount and code.
    void fillRow(int i, const char* taxable, const char* code) {
        // Tabs until row `i`'s taxable field has focus, letting events settle twice after each
        // key. The cap of 40 ends the loop if the focus chain never reaches the row.
        for (int n = 0; n < 40 && focused() != row("imponibile", i); ++n) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QApplication::processEvents();
            QApplication::processEvents();
        }
        typeAndTab(row("imponibile", i), QString::fromUtf8(taxable));
        QCOMPARE(focused(), static_cast<QWidget*>(row("codiva", i)));
        typeAndTab(row("codiva", i), QString::fromUtf8(code));
    }

    // The review from "b9": the purchase register listed from 1 March, the
    // first row of registration `number` chosen and "&Varia" pressed; `act`
    // drives the revision that opens.  Answers the rows listed when the
    // revision is gone.
    QStringList reviseFromAnn(const QString& number, const std::function<void(MCFAW2*)>& act) {
        QStringList after;
        // A window that is not an MCFAW2 is closed at once, so a wrong modal cannot block the run.
        frame->onModal(QStringLiteral("MCFAW2"), [&](QWidget* w) {
            auto* revision = qobject_cast<MCFAW2*>(w);
            if (!revision) {
                w->close();
                return;
            }
            act(revision);
        });
        frame->onModal(QStringLiteral("ANN"), [&](QWidget* w) {
            listReviewFrom(QStringLiteral("01/03/2024"));
            auto list = reviewList();
            for (int i = 0; i < list->count(); ++i)
                if (purchases::RegistrationNumberOfRow(list->item(i)->text()) == number) {
                    list->setCurrentRow(i);
                    break;
                }
            pressVaria();
            // pressVaria returns once the revision is gone, so these are the rows relisted after
            // it.
            for (int i = 0; i < list->count(); ++i) after << list->item(i)->text();
            w->close();
        });
        // A failed trigger only warns; the callers' checks on the listed rows and on modalShown
        // then fail.
        if (!frame->trigger(QStringLiteral("b9"))) qWarning("b9 did not open the review");
        return after;
    }

    // The invoice without accounts (2 rows, deadlines 2) beside an ordinary
    // invoice of the same supplier (protocol 3, its own 2 deadlines).
    QString registerBoth() {
        // The ordinary invoice FT/123 with protocol 3 is posted first. If either posting fails, an
        // empty number is returned, which the callers reject.
        Entry other = Invoice("3");
        if (Post(other, PurchaseInvoiceKind()).outcome != PostingResult::Posted) return {};
        Entry e = PlainInvoice();
        const PostingResult r = purchases::RegisterPurchaseWithoutAccount(e);
        return r.outcome == PostingResult::Posted ? r.registrationNumber : QString();
    }
    // Invoice numbers of all deadlines, sorted, so the result does not depend on record key order.
    QStringList deadlineNumbers() {
        QStringList out;
        for (const auto& [key, d] : All<SupplierDeadlineRecord>("sf")) out << d.invoiceNumber;
        out.sort();
        return out;
    }

public:
    // Keeps the windows' registrations in the binary.
    McfawTest() : WindowKit("MCFAW") {}

private:
    KeepWindows<MCFAW, MCFAW2, ANN> keep_;

private slots:
    void init() {
        QVERIFY(startOnCompanyYear());
        MakePurchaseData();
        FillMonthNames();
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    void registersFromB4ThenClearsBeforeTheImageOffer() {
        // With the series at 20, the protocol proposed on entry is 21.
        data->setCounter(QStringLiteral("prot1"), 20);
        QVERIFY(frame->trigger(QStringLiteral("b4")));
        auto* w = qobject_cast<MCFAW*>(frame->window(QStringLiteral("MCFAW")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione fattura acquisto senza indicazione del conto "));
        QApplication::processEvents();
        QCOMPARE(focused(), static_cast<QWidget*>(w->text1));
        // Nine rows and no account column.
        QVERIFY(frame->control(QStringLiteral("MCFAW"), QStringLiteral("imponibile(8)")));
        QVERIFY(!frame->control(QStringLiteral("MCFAW"), QStringLiteral("imponibile(9)")));
        QVERIFY(!frame->control(QStringLiteral("MCFAW"), QStringLiteral("controp(0)")));
        const QStringList captions = captionsOf(w);
        QVERIFY(!captions.contains(QStringLiteral("Conto ")));
        for (const char* c : {"Data reg.:", "N. fattura:", "Data fatt.:", "Fornitore:", "Protocollo:", "Totale:",
                              "Imponibile", "Codice iva", "Importo iva"})
            QVERIFY2(captions.contains(QString::fromUtf8(c)), c);
        QVERIFY(field("text6")->isReadOnly());
        QCOMPARE(control<QPushButton>("MCFAW", QStringLiteral("Command2"))->text(), QStringLiteral("&Annulla"));

        // The protocol proposed on entry is kept; rows 0, 4 and 8.
        auto* date = control<DateField>("MCFAW", QStringLiteral("text1"));
        enter(date);
        date->setDateText(QStringLiteral("15/03/2024"));
        typeAndTab(field("text2"), QStringLiteral("fa 9/b"));
        QTest::keyClick(field("text3"), Qt::Key_Tab);
        QApplication::processEvents();
        typeAndTab(field("text5"), QStringLiteral("FORNITORE SRL"));
        QCOMPARE(field("text7")->text(), QStringLiteral("21"));
        QTest::keyClick(field("text7"), Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(focused(), static_cast<QWidget*>(row("imponibile", 0)));
        fillRow(0, "100", "22");
        fillRow(4, "50", "10");
        fillRow(8, "10", "22");
        // 10 at code 22 gives 2,20 VAT. The total is 100 + 22 + 50 + 5 + 10 + 2.20 = 189,20.
        QCOMPARE(row("importoiva", 8)->text(), QStringLiteral("2,20"));
        QCOMPARE(field("text6")->text(), QStringLiteral("189,20"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("mcfaw.png")));

        // The image is offered with the window already empty but for the date.
        frame->registerWindow(QStringLiteral("SCANN"), [] { return new QDialog; }, windows::Modality::Modal);
        G.param.rb.documentImageMode = 11;
        QStringList shownWhileAsked;
        // Records what the window shows at the moment the question appears: one date, four fields
        // and three rows of three, which makes 14 values.
        data->responder.onMessage = [&](const testsupport::RecordedMessage&) {
            shownWhileAsked << control<DateField>("MCFAW", QStringLiteral("text3"))->dateText();
            for (const char* f : {"text2", "text5", "text6", "text7"}) shownWhileAsked << field(f)->text();
            for (int i : {0, 4, 8})
                shownWhileAsked << row("imponibile", i)->text() << row("codiva", i)->text()
                                << row("importoiva", i)->text();
        };
        data->responder.answer(AnswerYes);
        control<QPushButton>("MCFAW", QStringLiteral("command1"))->click();
        QApplication::processEvents();
        data->responder.onMessage = nullptr;
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Registrare l'immagine del documento?")});
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("SCANN")});
        // The image is tied to the protocol just used, 21.
        QCOMPARE(G.ImageDocumentNumber, 21.0);
        QCOMPARE(G.ImageDocumentSide, qint16(1));
        QCOMPARE(shownWhileAsked.size(), 14);
        for (const QString& s : shownWhileAsked) QVERIFY2(s.isEmpty() || s == QStringLiteral("__/__/____"), qPrintable(s));
        // The image window gone, the window's focus is on the registration date.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->text1));

        // Rows 0, 4 and 8 in that order, every line without account.
        const auto lines = All<PurchaseRegisterLine>("ia");
        // The keys come back as " 2", " 3" and " 4". The loop relies on their order matching rows
        // 0, 4 and 8, taxable 100, 50 and 10.
        QCOMPARE(keysOf<PurchaseRegisterLine>("ia"),
                 (QStringList{QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4")}));
        const double taxable[] = {100, 50, 10};
        int k = 0;
        for (const auto& [key, l] : lines) {
            QCOMPARE(l.taxableAmount, taxable[k++]);
            QCOMPARE(l.registrationNumber, QStringLiteral("00000001"));
            QCOMPARE(l.protocolNumber, QStringLiteral("00021"));
            QCOMPARE(l.withoutAccountFlag, 1.0);
            QVERIFY(l.counterAccountCode.isEmpty());
        }
        const auto tt = All<RegistrationAccountLine>("tt");
        QCOMPARE(tt.size(), std::size_t(3));
        for (const auto& [key, a] : tt) QVERIFY(a.accountName.isEmpty());
        // Of the three nameless account lines, key " 2" holds the second row's 50,00.
        QCOMPARE(tt.at(QStringLiteral(" 2")).taxableText, QStringLiteral("50,00"));
        QCOMPARE(data->counter(QStringLiteral("prot1")), 21);
        QCOMPARE(deadlineNumbers(), (QStringList{QStringLiteral("fa 9/b"), QStringLiteral("fa 9/b")}));
    }

    void refusalsInTheirOrderWithTheirFocus() {
        QVERIFY(frame->trigger(QStringLiteral("b4")));
        auto* registra = control<QPushButton>("MCFAW", QStringLiteral("command1"));
        fillHeader(QStringLiteral("5"));
        QLineEdit* total = field("text6");
        QLineEdit* supplier = field("text5");
        QLineEdit* protocol = field("text7");
        // Each step changes the window and then expects one Registra refusal with the given text,
        // title and focus.
        struct Step {
            const char* what;
            std::function<void()> change;
            QString message;
            QString title;
            QWidget* focus;  // nullptr: the focus stays where it was
        };
        const std::vector<Step> steps = {
            // No amount field left yet: the total is empty.
            {"header only", [] {}, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"),
             QStringLiteral("Errore"), total},
            {"rows adding up to 0",
             [&] {
                 fillRow(0, "100", "22");
                 fillRow(1, "-100", "22");
             },
             QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), QStringLiteral("Errore"), total},
            {"a code on a row without taxable amount",
             [&] {
                 // Row 1 becomes -50 with -11 VAT, so the rows come to 100 + 22 - 50 - 11 = 61.
                 // Row 2 gets a code without a taxable amount.
                 fillRow(1, "-50", "22");
                 row("codiva", 2)->setText(QStringLiteral("10"));
             },
             QStringLiteral("NON E' STATO INSERITO L'IMPONIBILE"), QStringLiteral("Errore"), nullptr},
            {"the supplier before the total",
             [&] {
                 // With both supplier and total empty, the supplier refusal comes first. The next
                 // step puts the protocol check ahead of the total in the same way.
                 supplier->clear();
                 total->clear();
             },
             QStringLiteral("NON E' STATO INSERITO IL FORNITORE"), QStringLiteral("Errore"), supplier},
            {"the protocol before the total",
             [&] {
                 supplier->setText(QStringLiteral("FORNITORE SRL"));
                 protocol->clear();
             },
             QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO"), QStringLiteral("Errore"), protocol},
            {"a stale total",
             [&] {
                 protocol->setText(QStringLiteral("5"));
                 total->setText(QStringLiteral("60,00"));
             },
             QStringLiteral("1,00"), QStringLiteral("SBILANCIO"), nullptr},
            {"a VAT amount without code",
             [&] {
                 row("codiva", 2)->clear();
                 row("importoiva", 3)->setText(QStringLiteral("3,00"));
                 // Row 3's 3,00 VAT brings the rows to 64, which matches the typed total, so only
                 // the missing code is refused.
                 total->setText(QStringLiteral("64,00"));
             },
             QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA"), QStringLiteral("Errore"),
             row("codiva", 3)},
        };
        for (const Step& s : steps) {
            s.change();
            // Each click starts with an empty responder, one queued Ok and the beep count and
            // focus noted beforehand, so every step is judged on its own refusal.
            data->responder.clear();
            data->responder.answer(AnswerOk);
            const int beeps = data->platform.beeps;
            QWidget* before = focused();
            registra->click();
            QApplication::processEvents();
            QVERIFY2(data->responder.messages().size() == 1, s.what);
            QCOMPARE(data->responder.messages()[0].text, s.message);
            QCOMPARE(data->responder.messages()[0].title, s.title);
            QCOMPARE(data->responder.messages()[0].buttons, 48);
            QVERIFY2(data->platform.beeps > beeps, s.what);
            QCOMPARE(focused(), s.focus ? s.focus : before);
        }
        // None of the refused clicks wrote lines or advanced "iv".
        QVERIFY(All<PurchaseRegisterLine>("ia").empty());
        QCOMPARE(data->counter(QStringLiteral("iv")), 0);
        QCOMPARE(field("text2")->text(), QStringLiteral("fa 9/b"));  // what was typed stays
    }

    void protocolTakenOnLeavingAndAtRegistra() {
        // Protocol 7 is already used by ALTRO FORNITORE's invoice, so typing 7 is refused when the
        // field is left and focus stays there.
        Entry first = PlainInvoice();
        first.partyName = QStringLiteral("ALTRO FORNITORE");
        QCOMPARE(purchases::RegisterPurchaseWithoutAccount(first).outcome, PostingResult::Posted);
        QVERIFY(frame->trigger(QStringLiteral("b4")));
        data->responder.answer(AnswerOk);
        fillHeader(QStringLiteral("7"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Protocollo già registrato")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        QCOMPARE(focused(), static_cast<QWidget*>(field("text7")));
        typeAndTab(field("text7"), QStringLiteral("8"));
        QCOMPARE(focused(), static_cast<QWidget*>(row("imponibile", 0)));
        fillRow(0, "100", "22");

        // Another workstation registers protocol 8 meanwhile: the look under
        // the lock refuses it, untitled, and writes nothing.
        Entry meanwhile = PlainInvoice();
        meanwhile.protocol = QStringLiteral("8");
        meanwhile.partyName = QStringLiteral("ALTRO FORNITORE");
        // Protocol 8 is posted after the field check has passed, so only the check Registra makes
        // can catch it.
        QCOMPARE(purchases::RegisterPurchaseWithoutAccount(meanwhile).outcome, PostingResult::Posted);
        const int iv = data->counter(QStringLiteral("iv"));
        data->responder.clear();
        data->responder.answer(AnswerOk);
        control<QPushButton>("MCFAW", QStringLiteral("command1"))->click();
        QApplication::processEvents();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Protocollo già registrato")});
        QVERIFY(data->responder.messages()[0].title.isEmpty());
        // Four lines are the two earlier registrations of two rows each. Nothing from the window
        // was added, and its fields keep 8 and the total 100 + 22 = 122,00.
        QCOMPARE(All<PurchaseRegisterLine>("ia").size(), std::size_t(4));
        QCOMPARE(data->counter(QStringLiteral("iv")), iv);
        QCOMPARE(field("text7")->text(), QStringLiteral("8"));
        QCOMPARE(field("text6")->text(), QStringLiteral("122,00"));
    }

    void revisionFromAnnClosedOtherwiseChangesNothing() {
        const QString number = registerBoth();
        QVERIFY(!number.isEmpty());
        const QStringList ia = keysOf<PurchaseRegisterLine>("ia"), tt = keysOf<RegistrationAccountLine>("tt"),
                          sf = keysOf<SupplierDeadlineRecord>("sf");
        QStringList shown;
        QString title, totalCaption, second;
        bool noAccounts = false;
        const QStringList listed = reviseFromAnn(number, [&](MCFAW2* w) {
            title = w->windowTitle();
            totalCaption = w->Label6->text();
            second = w->Command2->text();
            // The revision has no account column: no controp[0], no Label7 and no child named
            // controp.
            noAccounts = !w->controp[0] && !w->Label7 && !w->findChild<QWidget*>(QStringLiteral("controp"));
            shown << w->text1->dateText() << w->text2->text() << w->text3->dateText() << w->text5->text()
                  << w->text7->text() << w->text6->text();
            for (int i = 0; i < 3; ++i)
                shown << w->imponibile[i]->text() << w->codiva[i]->text() << w->importoiva[i]->text();
            w->grab().save(testsupport::ShotFile(QStringLiteral("mcfaw2.png")));
            w->close();
        });
        QCOMPARE(frame->modalShown(), (QStringList{QStringLiteral("ANN"), QStringLiteral("MCFAW2")}));
        QCOMPARE(title, QStringLiteral("Revisione fattura acquisto senza indicazione del conto"));
        QCOMPARE(totalCaption, QStringLiteral("Importo fattura:"));
        QCOMPARE(second, QStringLiteral("&Elimina"));
        QVERIFY(noAccounts);
        // Six header values plus three rows of three gives 15. The third row is empty.
        QCOMPARE(shown, (QStringList{"15/03/2024", "fa 9/b", "10/03/2024", "FORNITORE SRL", "7", "177,00", "100,00",
                                     "22", "22,00", "50,00", "10", "5,00", "", "", ""}));
        QCOMPARE(keysOf<PurchaseRegisterLine>("ia"), ia);
        QCOMPARE(keysOf<RegistrationAccountLine>("tt"), tt);
        QCOMPARE(keysOf<SupplierDeadlineRecord>("sf"), sf);
        // Three listed rows are the ordinary invoice's one plus this invoice's two.
        QCOMPARE(listed.size(), 3);  // listed again, all still there
    }

    void revisionFromAnnSavedUnchanged() {
        const QString number = registerBoth();
        QVERIFY(!number.isEmpty());
        const int protocolCounter = data->counter(QStringLiteral("prot1"));
        const QStringList sfBefore = keysOf<SupplierDeadlineRecord>("sf");
        const std::size_t ttBefore = All<RegistrationAccountLine>("tt").size();
        bool closed = false;
        const QStringList listed = reviseFromAnn(number, [&](MCFAW2* w) {
            w->command1->click();
            QApplication::processEvents();
            closed = !w->isVisible();
            if (!closed) w->close();
        });
        QVERIFY(closed);
        QCOMPARE(listed.size(), 3);
        QString renumbered;
        int withoutAccount = 0;
        for (const auto& [key, l] : All<PurchaseRegisterLine>("ia")) {
            QVERIFY(l.registrationNumber != number);
            // The ordinary invoice's line is skipped by its flag. Every line, however, must have
            // left the old registration number.
            if (l.withoutAccountFlag != 1.0) continue;
            ++withoutAccount;
            renumbered = l.registrationNumber;
            QCOMPARE(l.protocolNumber, QStringLiteral("00007"));
            QVERIFY(l.counterAccountCode.isEmpty());
            QCOMPARE(l.supplierInvoiceNumber, QStringLiteral("fa 9/b"));
        }
        QCOMPARE(withoutAccount, 2);
        // The numbers are zero-padded text, so comparing the strings orders them by value.
        QVERIFY(renumbered > number);
        QCOMPARE(data->counter(QStringLiteral("prot1")), protocolCounter);
        // The account lines of the old number stay beside the new ones.
        QCOMPARE(All<RegistrationAccountLine>("tt").size(), ttBefore + 2);
        // This document's deadlines made anew, the other invoice's kept.
        const QStringList sfAfter = keysOf<SupplierDeadlineRecord>("sf");
        // Two deadlines per document. The changed keys show this document's two were written anew.
        QCOMPARE(sfAfter.size(), 4);
        QCOMPARE(deadlineNumbers(), (QStringList{"FT/123", "FT/123", "fa 9/b", "fa 9/b"}));
        QVERIFY(sfAfter != sfBefore);
    }

    void revisionFromAnnEliminaRemovesThisDocument() {
        const QString number = registerBoth();
        QVERIFY(!number.isEmpty());
        const std::size_t ttBefore = All<RegistrationAccountLine>("tt").size();
        const QStringList listed = reviseFromAnn(number, [&](MCFAW2* w) {
            QCOMPARE(w->Command2->text(), QStringLiteral("&Elimina"));
            w->Command2->click();
            QApplication::processEvents();
            if (w->isVisible()) w->close();
        });
        QVERIFY(data->responder.messages().empty());  // no question
        const auto lines = All<PurchaseRegisterLine>("ia");
        // Only the ordinary invoice's line and its deadlines are left. Its account lines are
        // untouched, and the review relists one row.
        QCOMPARE(lines.size(), std::size_t(1));
        QCOMPARE(lines.begin()->second.supplierInvoiceNumber, QStringLiteral("FT/123"));
        QCOMPARE(deadlineNumbers(), (QStringList{"FT/123", "FT/123"}));
        QCOMPARE(All<RegistrationAccountLine>("tt").size(), ttBefore);
        QCOMPARE(listed.size(), 1);
        for (const QString& r : listed) QVERIFY(purchases::RegistrationNumberOfRow(r) != number);
    }
};

TAVRO_QTEST_MAIN(McfawTest)
#include "qtest_mcfaw.moc"
