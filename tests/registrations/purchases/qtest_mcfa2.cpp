// The revision of a purchase invoice, opened from the review as the operator
// does and driven through its named controls: what it loads, saving it as it
// is or with another protocol, the paid-deadline question, "&Elimina", the
// close box, and a supplier no longer in the chart.

#include "registrations/common/Posting.h"
#include "registrations/purchases/ANN.h"
#include "registrations/purchases/MCFA2.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SupplierDeadlineRecord.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"
#include "tests/support/Adapter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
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

// Collects every line edit named `column` and returns the one whose "Index" property equals `i`.
// For example, rowOf(m, "controp", 1) gives the second row's account. If none matches, qFatal
// stops the run instead of returning a null pointer.
QLineEdit* rowOf(MCFA2* w, const char* column, int i) {
    const auto f = w->findChildren<QLineEdit*>(QLatin1String(column));
    for (QLineEdit* e : f)
        if (e->property("Index").toInt() == i) return e;
    qFatal("MCFA2.%s(%d) not found", column, i);
}

// Keys come out in std::map order, so comparing two of these lists checks that both maps hold
// exactly the same record keys.
template <class R> QStringList keysOf(const std::map<QString, R>& m) {
    QStringList out;
    for (const auto& [key, r] : m) out << key;
    return out;
}

}  // namespace

// Each slot starts from the two registrations made in init, `other` and `revised`. They share
// supplier and invoice number FT/123 but are a year apart, so filtering deadlines by document date
// tells them apart.
class Mcfa2Test : public QObject, public WindowKit {
    Q_OBJECT

    QString revised;  // FT/123 of 02/03/2024, protocol 7, two rows
    QString other;    // FT/123 of 02/03/2023, protocol 3: same supplier, same number

    // Opens MCFA2 on `number` as the review hands it over; `drive` works it.
    void revise(const QString& number, std::function<void(MCFA2*)> drive) {
        // `seen` becomes true only if the MCFA2 handler ran. The check after opening makes a
        // window that never appeared fail instead of passing with nothing driven.
        bool seen = false;
        frame->onModal(QStringLiteral("MCFA2"), [&](QWidget* w) {
            seen = true;
            auto* m = qobject_cast<MCFA2*>(w);
            QVERIFY(m);
            // `drive` may close or destroy the window, for instance by saving. The QPointer lets
            // the handler close a window left open without touching one already gone.
            QPointer<QWidget> alive = w;
            drive(m);
            if (alive && alive->isVisible()) alive->close();
        });
        // The registration number reaches MCFA2 through G.LookupSearchText. It must be set before
        // windows::open, in the same way the review hands it over.
        G.LookupSearchText = number;
        windows::open(QStringLiteral("MCFA2"));
        QVERIFY(seen);
    }
    // Deadlines carry their document date as yyyymmdd text: "20240302" selects `revised`'s
    // deadlines and "20230302" selects `other`'s.
    std::map<QString, SupplierDeadlineRecord> deadlinesOf(const char* dateKey) {
        std::map<QString, SupplierDeadlineRecord> out;
        for (const auto& [key, d] : All<SupplierDeadlineRecord>("sf"))
            if (d.invoiceDate == QLatin1String(dateKey)) out[key] = d;
        return out;
    }
    // Gathers the purchase register lines of one registration, keyed by record key so they can be
    // checked against earlier snapshots.
    std::map<QString, PurchaseRegisterLine> linesOf(const QString& number) {
        std::map<QString, PurchaseRegisterLine> out;
        for (const auto& [key, l] : All<PurchaseRegisterLine>("ia"))
            if (l.registrationNumber == number) out[key] = l;
        return out;
    }
    // The one registration of the purchase register other than `other`.
    QString newNumber() {
        // Returns the first registration found that is not `other`. Before a save that is
        // `revised` itself, so it names the new registration only once the revision has replaced
        // `revised`'s lines. If there is none, it returns an empty string.
        for (const auto& [key, l] : All<PurchaseRegisterLine>("ia"))
            if (l.registrationNumber != other) return l.registrationNumber;
        return {};
    }

public:
    Mcfa2Test() : WindowKit("MCFA2") {}

private:
    KeepWindows<MCFA2, ANN> keep_;

private slots:
    // Runs before every slot. The older invoice is registered first with protocol 3; the revised
    // one follows with protocol 7.
    void init() {
        QVERIFY(startOnCompanyYear());
        MakePurchaseData();
        Entry older = Invoice("3");
        older.documentDate = QStringLiteral("02/03/2023");
        other = purchases::RegisterPurchaseInvoice(older).registrationNumber;
        Entry e = Invoice("7");
        // The second row becomes 50 taxable at code 10 with 5 VAT, so the total is 100 + 22 + 50 +
        // 5 = 177.
        e.rows[1] = Row("SPESE AUTO", 50, "10", 5);
        e.total = 177;
        revised = purchases::RegisterPurchaseInvoice(e).registrationNumber;
        QVERIFY(!other.isEmpty() && !revised.isEmpty());
        // Two deadlines per document. Later slots expect exactly two under each document date.
        QCOMPARE(All<SupplierDeadlineRecord>("sf").size(), std::size_t(4));
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    // "&Varia" on the invoice's row in the review; saved as loaded it is the
    // same invoice under a new registration number.
    void openedFromTheReviewAndSavedAsLoaded() {
        QStringList loaded, afterEntering;
        QString title;
        // This handler fires when "&Varia" opens MCFA2 from inside the ANN handler below. Both
        // handlers are registered before "b9" is triggered, which is why modalShown lists ANN
        // first.
        frame->onModal(QStringLiteral("MCFA2"), [&](QWidget* w) {
            auto* m = qobject_cast<MCFA2*>(w);
            QVERIFY(m);
            title = m->windowTitle();
            // Six header values followed by three rows of four columns gives 18 entries. That is
            // the shape of `expected`.
            auto fields = [&] {
                QStringList out{m->text1->dateText(), m->text2->text(), m->text3->dateText(), m->text5->text(),
                                m->text7->text(), m->text6->text()};
                for (int i = 0; i < 3; ++i)
                    for (const char* c : {"controp", "imponibile", "codiva", "importoiva"}) out << rowOf(m, c, i)->text();
                return out;
            };
            loaded = fields();
            // Entering the dates and the protocol presets and proposes nothing.
            for (QWidget* f : std::initializer_list<QWidget*>{m->text1, m->text3, m->text7, rowOf(m, "controp", 0)})
                enter(f);
            afterEntering = fields();
            m->grab().save(testsupport::ShotFile(QStringLiteral("mcfa2.png")));
            m->command1->click();
        });
        QStringList listedAfter;
        // Runs when "b9" opens the review. It selects the row ending in `revised`, presses
        // "&Varia" (which returns only after MCFA2's handler), records the relisted rows and
        // closes the review with Command2.
        frame->onModal(QStringLiteral("ANN"), [&](QWidget*) {
            listReviewFrom(QStringLiteral("01/03/2024"));
            auto list = reviewList();
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().endsWith(revised)) list->setCurrentRow(i);
            pressVaria();
            for (int i = 0; i < list->count(); ++i) listedAfter << list->item(i)->text();
            frame->control<QPushButton>(QStringLiteral("ANN"), QStringLiteral("Command2"))->click();
        });
        // These snapshots come before the trigger, because both handlers run inside it. They hold
        // the state before the revision.
        const auto iaBefore = All<PurchaseRegisterLine>("ia");
        const auto ttBefore = All<RegistrationAccountLine>("tt");
        const auto sfBefore = All<SupplierDeadlineRecord>("sf");
        QVERIFY(frame->trigger(QStringLiteral("b9")));
        QCOMPARE(frame->modalShown(), (QStringList{QStringLiteral("ANN"), QStringLiteral("MCFA2")}));

        QCOMPARE(title, QStringLiteral("Revisione fattura acquisto"));
        const QStringList expected{
            QStringLiteral("05/03/2024"), QStringLiteral("FT/123"), QStringLiteral("02/03/2024"),
            QStringLiteral("FORNITORE SRL"), QStringLiteral("7"), QStringLiteral("177,00"),
            QStringLiteral("ACQUISTI MERCI"), QStringLiteral("100,00"), QStringLiteral("22"), QStringLiteral("22,00"),
            QStringLiteral("SPESE AUTO"), QStringLiteral("50,00"), QStringLiteral("10"), QStringLiteral("5,00"),
            QString(), QString(), QString(), QString()};
        QCOMPARE(loaded, expected);
        QCOMPARE(afterEntering, expected);

        // `revised`'s lines have gone by now, so newNumber names the saved registration.
        const QString saved = newNumber();
        QVERIFY(!saved.isEmpty() && saved != revised);
        const auto lines = linesOf(saved);
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(All<PurchaseRegisterLine>("ia").size(), std::size_t(3));  // the other invoice's and these
        for (const auto& [key, l] : lines) {
            QVERIFY2(!iaBefore.count(key), qPrintable(key));
            // The protocol is stored zero-padded to five digits. The prot1 series stays at 7
            // because saving under the loaded protocol does not advance it.
            QCOMPARE(l.protocolNumber, QStringLiteral("00007"));
            QCOMPARE(l.supplierInvoiceNumber, QStringLiteral("FT/123"));
            QCOMPARE(l.partyCode, QStringLiteral("00300"));
        }
        QCOMPARE(data->counter(QStringLiteral("prot1")), 7);
        // The old account lines stay beside the new ones.
        const auto tt = All<RegistrationAccountLine>("tt");
        // The two new account lines are added and the old ones remain under their keys, so the
        // table grows by exactly the two rows saved.
        QCOMPARE(tt.size(), ttBefore.size() + 2);
        for (const auto& [key, a] : ttBefore) QCOMPARE(tt.at(key).registrationNumber, a.registrationNumber);
        // This document's deadlines anew, the other document's as they were.
        const auto due = deadlinesOf("20240302");
        QCOMPARE(due.size(), std::size_t(2));
        double sum = 0;
        for (const auto& [key, d] : due) {
            QVERIFY(!sfBefore.count(key));
            sum += d.amount;
        }
        // The new deadlines add up to the invoice total of 177.
        QCOMPARE(sum, 177.0);
        QCOMPARE(deadlinesOf("20230302").size(), std::size_t(2));
        for (const auto& [key, d] : deadlinesOf("20230302")) QVERIFY(sfBefore.count(key));
        // The review lists again: the saved registration in the place of the old.
        QCOMPARE(listedAfter.size(), qsizetype(3));
        for (const QString& l : listedAfter) QVERIFY(!l.endsWith(revised));
    }

    // Another registration's protocol is refused on leaving the field and at
    // "&Registra"; a protocol above the series is saved as typed.
    void aTakenProtocolIsRefusedAHigherOneSaved() {
        QStringList atLeave, atRegistra;
        bool focusAtLeave = false, focusAtRegistra = false, stayed = false;
        revise(revised, [&](MCFA2* m) {
            // The answer is queued before typing, so the refusal box raised when the field is left
            // is answered Ok. "3" is `other`'s protocol.
            data->responder.answer(AnswerOk);
            typeAndTab(m->text7, QStringLiteral("3"));
            atLeave = data->responder.texts();
            focusAtLeave = QApplication::focusWidget() == m->text7;
            data->responder.clear();
            // "&Registra" looks again, whatever the field's check let pass.
            data->responder.answer(AnswerOk);
            m->command1->click();
            QApplication::processEvents();
            atRegistra = data->responder.texts();
            focusAtRegistra = QApplication::focusWidget() == m->text7;
            stayed = m->isVisible();
            data->responder.clear();
            // 40 is above the series. The check at the end shows prot1 still at 7, so a typed
            // protocol does not move the counter.
            typeAndTab(m->text7, QStringLiteral("40"));
            m->command1->click();
        });
        QCOMPARE(atLeave, QStringList{QStringLiteral("Protocollo già registrato")});
        QVERIFY(focusAtLeave);
        QCOMPARE(atRegistra, QStringList{QStringLiteral("Protocollo già registrato")});
        QVERIFY(focusAtRegistra);
        QVERIFY(stayed);
        // The responder was cleared before the last save, so an empty list means saving with
        // protocol 40 asked nothing.
        QVERIFY(data->responder.texts().isEmpty());
        const auto lines = linesOf(newNumber());
        QCOMPARE(lines.size(), std::size_t(2));
        for (const auto& [key, l] : lines) QCOMPARE(l.protocolNumber, QStringLiteral("00040"));
        QCOMPARE(data->counter(QStringLiteral("prot1")), 7);
    }

    // A paid deadline of the document: "&Registra" asks; No keeps the
    // deadlines as they are and writes none, the registration is replaced.
    void aPaidDeadlineAnsweredNoIsKept() {
        auto due = deadlinesOf("20240302");
        // The first deadline in key order is marked paid. Because the block ends the Table's life,
        // the write is finished before the window opens.
        SupplierDeadlineRecord paid = due.begin()->second;
        paid.paymentDate = QStringLiteral("20240310");
        {
            Table<SupplierDeadlineRecord> sf("sf");
            QCOMPARE(sf.open(), vmx::Ok);
            QCOMPARE(sf.put(due.begin()->first, paid, vmx::Replace), vmx::Ok);
        }
        const auto sfBefore = All<SupplierDeadlineRecord>("sf");
        data->responder.answer(AnswerNo);
        // The single queued No answers the paid-deadline question that "&Registra" raises.
        revise(revised, [](MCFA2* m) { m->command1->click(); });
        QCOMPARE(data->responder.messages().size(), std::size_t(1));
        QCOMPARE(data->responder.messages()[0].text, QString::fromUtf8(kPaidDeadlineQuestion));
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("ATTENZIONE"));
        QCOMPARE(data->responder.messages()[0].buttons, int(MsgYesNoDefaultNo));
        const auto sf = All<SupplierDeadlineRecord>("sf");
        // The same keys and the surviving payment date show that No neither removed nor wrote any
        // deadline. The lines below show the registration was replaced anyway.
        QCOMPARE(keysOf(sf), keysOf(sfBefore));
        QCOMPARE(sf.at(due.begin()->first).paymentDate, QStringLiteral("20240310"));
        QVERIFY(linesOf(revised).empty());
        QCOMPARE(linesOf(newNumber()).size(), std::size_t(2));
    }

    // The close box changes nothing; "&Elimina" takes out the lines and this
    // document's deadlines, asking nothing; the account lines stay.
    void closedChangesNothingEliminaRemoves() {
        const auto ia = All<PurchaseRegisterLine>("ia");
        const auto tt = All<RegistrationAccountLine>("tt");
        const auto sf = All<SupplierDeadlineRecord>("sf");
        // The "iv" counter is compared after the close box to show that closing did not advance
        // it.
        const qint32 iv = data->counter(QStringLiteral("iv"));
        revise(revised, [](MCFA2* m) { m->close(); });
        QCOMPARE(keysOf(All<PurchaseRegisterLine>("ia")), keysOf(ia));
        QCOMPARE(keysOf(All<SupplierDeadlineRecord>("sf")), keysOf(sf));
        QCOMPARE(data->counter(QStringLiteral("iv")), iv);

        // Command2 is "&Elimina". With no queued answer, the empty message list proves it asked
        // nothing.
        revise(revised, [](MCFA2* m) { m->Command2->click(); });
        QVERIFY(data->responder.messages().empty());
        QVERIFY(linesOf(revised).empty());
        // `other` keeps its single line and its two deadlines.
        QCOMPARE(linesOf(other).size(), std::size_t(1));
        QVERIFY(deadlinesOf("20240302").empty());
        QCOMPARE(deadlinesOf("20230302").size(), std::size_t(2));
        QCOMPARE(keysOf(All<RegistrationAccountLine>("tt")), keysOf(tt));
    }

    // "&Elimina" with a paid deadline asks first whether to delete (not
    // whether to regenerate deadlines): No removes nothing and keeps the
    // window, Yes removes.
    void eliminaWithAPaidDeadlineAsksFirst() {
        auto due = deadlinesOf("20240302");
        SupplierDeadlineRecord paid = due.begin()->second;
        paid.paymentDate = QStringLiteral("20240310");
        {
            Table<SupplierDeadlineRecord> sf("sf");
            QCOMPARE(sf.open(), vmx::Ok);
            QCOMPARE(sf.put(due.begin()->first, paid, vmx::Replace), vmx::Ok);
        }
        const auto ia = All<PurchaseRegisterLine>("ia");
        const auto sf = All<SupplierDeadlineRecord>("sf");
        bool stayed = false, closed = false;
        QStringList keptLines, keptDeadlines;
        // Answers are used in order: No for the first "&Elimina", Yes for the second.
        data->responder.answer(AnswerNo);
        data->responder.answer(AnswerYes);
        revise(revised, [&](MCFA2* m) {
            m->Command2->click();
            QApplication::processEvents();
            stayed = m->isVisible();
            // Snapshots are taken inside the handler, while the window is still open after
            // answering No.
            keptLines = keysOf(All<PurchaseRegisterLine>("ia"));
            keptDeadlines = keysOf(All<SupplierDeadlineRecord>("sf"));
            // The Yes answer may close or destroy the window, so the QPointer lets `closed` be
            // read without touching freed memory.
            QPointer<QWidget> alive = m;
            m->Command2->click();
            QApplication::processEvents();
            closed = !alive || !alive->isVisible();
        });
        QVERIFY(stayed);
        QCOMPARE(keptLines, keysOf(ia));
        QCOMPARE(keptDeadlines, keysOf(sf));
        QVERIFY(closed);
        QCOMPARE(data->responder.texts(),
                 (QStringList{QString::fromUtf8(kPaidDeadlineDeleteQuestion),
                              QString::fromUtf8(kPaidDeadlineDeleteQuestion)}));
        QVERIFY(data->responder.texts().first().contains(QStringLiteral("Eliminare la registrazione?")));
        QVERIFY(linesOf(revised).empty());
        QVERIFY(deadlinesOf("20240302").empty());
        QCOMPARE(deadlinesOf("20230302").size(), std::size_t(2));
    }

    // The supplier's number shows sixteen characters whole here too.
    void theSupplierNumberFitsSixteenCharacters() {
        int shown = 0, room = 0;
        revise(revised, [&](MCFA2* m) {
            // The width of a 16-character sample in text2's own font is compared with the field
            // width less 8 pixels of margin. The checks on Label3 and text3 keep the widened field
            // from overlapping its neighbours or running off the window.
            shown = m->text2->fontMetrics().horizontalAdvance(QStringLiteral("FT2024/000123-AB"));
            room = m->text2->width() - 8;
            QVERIFY(m->Label3->geometry().left() > m->text2->geometry().right());
            QVERIFY(m->text3->geometry().right() < m->width());
        });
        QVERIFY2(shown <= room, qPrintable(QStringLiteral("%1 > %2").arg(shown).arg(room)));
    }

    // A supplier gone from the chart loads empty and stops "&Registra" until
    // one is typed; a row whose account line is gone loads empty.
    void aMissingSupplierAndAccountLineLoadEmpty() {
        // Removes supplier 00300 from the chart. The loop below then drops only `revised`'s SPESE
        // AUTO account line, leaving the first row's line in place.
        QCOMPARE(vmx::VmxDelete(G.pc.handle, QStringLiteral("00300")), vmx::Ok);
        for (const auto& [key, a] : All<RegistrationAccountLine>("tt"))
            if (a.registrationNumber == revised && a.accountName == QStringLiteral("SPESE AUTO")) {
                Table<RegistrationAccountLine> t("tt");
                QCOMPARE(t.open(), vmx::Ok);
                QCOMPARE(t.remove(key), vmx::Ok);
            }
        QString supplier, total, secondRow;
        QStringList refusal;
        bool focusOnSupplier = false;
        revise(revised, [&](MCFA2* m) {
            supplier = m->text5->text();
            total = m->text6->text();
            secondRow = rowOf(m, "controp", 1)->text() + rowOf(m, "imponibile", 1)->text();
            data->responder.answer(AnswerOk);
            m->command1->click();
            QApplication::processEvents();
            refusal = data->responder.texts();
            focusOnSupplier = QApplication::focusWidget() == m->text5;
            data->responder.clear();
            typeAndTab(m->text5, QStringLiteral("ALTRO FORNITORE"));
            m->command1->click();
        });
        QVERIFY(supplier.isEmpty());
        // With the second row loaded empty, the total shown is 100 + 22 = 122.
        QCOMPARE(total, QStringLiteral("122,00"));
        QVERIFY(secondRow.isEmpty());
        // Registra first refuses because the supplier is empty and puts focus on text5. Typing
        // ALTRO FORNITORE then lets the second click save.
        QCOMPARE(refusal, QStringList{QStringLiteral("NON E' STATO INSERITO IL FORNITORE")});
        QVERIFY(focusOnSupplier);
        const auto lines = linesOf(newNumber());
        QCOMPARE(lines.size(), std::size_t(1));
        // Only the first row is saved, under ALTRO FORNITORE's code 00301.
        QCOMPARE(lines.begin()->second.partyCode, QStringLiteral("00301"));
        // The old supplier's deadlines of this document went; the new one has no condition.
        QVERIFY(deadlinesOf("20240302").empty());
        QCOMPARE(deadlinesOf("20230302").size(), std::size_t(2));
    }
};

TAVRO_QTEST_MAIN(Mcfa2Test)
#include "qtest_mcfa2.moc"
