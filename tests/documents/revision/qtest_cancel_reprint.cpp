// The cancellation and the reprint windows, opened from their menu keys and
// driven through their named controls: each type cancelled with what it
// posted, the refusals and questions of the cancellation, the transport
// data a reprint saves (and where it saves none), its copies and preview.

#include "documents/revision/ANNDOC.h"
#include "documents/revision/RISTDOC.h"

#include "app/MDIForm1.h"
#include "shared/ANTEP.h"
#include "shared/EntryFields.h"
#include "registrations/common/Posting.h"
#include "shared/Messages.h"
#include "warehouse/StockPosting.h"
#include "tests/documents/revision/RevisionKit.h"
#include "tests/layouts/LayoutsKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace revisionkit;
using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

void settle() { testsupport::Settle(); }

// The operator types `text` into `field` and leaves it with Tab.
void enter(QLineEdit* field, const QString& text) {
    // Tab focus makes the field see an entry as if the operator tabbed in. Select-all then Delete
    // empties what was there, so `text` replaces the old value instead of being appended. The
    // closing Tab is what runs the window's leave handling, such as the lookup of a number, before
    // the checks that follow.
    field->setFocus(Qt::TabFocusReason);
    settle();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
}

// A click on a button; an option or a box is clicked on its indicator.
void click(QAbstractButton* b) {
    // A plain button is clicked at its centre, the default of a null QPoint. A radio or check
    // button is clicked 6 pixels in and halfway down, on its indicator, so a wide label cannot
    // take the click away from it.
    const bool indicator = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
    // Every simulated click is followed by settle(), so the window has handled it before the
    // caller looks at beeps, focus or messages.
    QTest::mouseClick(b, Qt::LeftButton, {}, indicator ? QPoint(6, b->height() / 2) : QPoint());
    settle();
}

}  // namespace

// Each test gets a fresh TestData and a FrameAdapter started on it from init, and both are dropped
// in cleanup. Windows are reached the way an operator reaches them, through the menu keys the
// frame triggers, and are then driven through their named controls.
class CancelReprintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // The adapter is built from *data and must not outlive it. It is declared after data, so it is
    // destroyed first, and cleanup also resets it first.
    std::unique_ptr<FrameAdapter> frame;

    // Absolute counts mean nothing across a test, so tests take beeps() before an action and
    // compare the difference afterwards.
    int beeps() const { return data->platform.beeps; }
    // Every message the responder was shown, in order. Answers must be queued on the responder
    // before the action that raises the box.
    QStringList texts() const { return data->responder.texts(); }

    // Opens the cancellation from "q7" and lets `drive` work it; closes it.
    void inAnndoc(const std::function<void(ANNDOC*)>& drive) {
        // The cancellation is modal, so the work happens inside the frame's modal callback.
        // `shown` proves that callback ran at all. The window is closed if `drive` left it open,
        // so the trigger can return.
        bool shown = false;
        frame->onModal(QStringLiteral("ANNDOC"), [&](QWidget* d) {
            shown = true;
            auto* w = qobject_cast<ANNDOC*>(d);
            QVERIFY(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            drive(w);
            if (d->isVisible()) d->close();
        });
        // QVERIFY inside the lambda only leaves the lambda. The outer checks are what fail the
        // test if the menu key or the modal never fired.
        QVERIFY(frame->trigger(QStringLiteral("q7")));
        QVERIFY(shown);
    }
    // Chooses the type, types the number and presses "&Elimina".
    static void cancel(ANNDOC* w, int option, qint32 number) {
        // The option is chosen first because choosing a type empties the number. Entering the
        // number and leaving it looks it up, and only then is "&Elimina" pressed.
        click(w->Option1[option]);
        enter(w->text3, QString::number(number));
        click(w->command1);
    }

    RISTDOC* openRistdoc() {
        // The reprint is not modal. It is fetched by window name once the menu key has run, and is
        // null if either step fails. It is then made the active window so typed keys and focus
        // checks reach it.
        if (!frame->trigger(QStringLiteral("q5"))) return nullptr;
        auto* w = qobject_cast<RISTDOC*>(frame->window(QStringLiteral("RISTDOC")));
        if (w) QApplication::setActiveWindow(w->window());
        settle();
        return w;
    }
    void layoutFor(const char* type) {
        // The same layout is stored on each call and assigned to the print type given. Printing or
        // previewing that type then finds a layout. Tests that print two types call this once for
        // each.
        layoutskit::store("modulo", QStringLiteral("Modulo"), layoutskit::gridLayout(5));
        layoutskit::assign(QString::fromLatin1(type), QStringLiteral("tipo 1 - Modulo"));
    }
    // The same two-row document, on articles A1 and B2, is what every test issues. Totals taken
    // before and after a cancellation therefore cover the same articles.
    static DocumentRecord Rows() { return Document({{"A1", 2, 100, "22"}, {"B2", 1, 50, "10"}}, 100, 50); }

private slots:
    void init() {
        data = std::make_unique<TestData>(true);
        PutCompanyData();
        // The date text is set before start, so start sees it, and again after, so the tests'
        // values hold whatever start did with the globals.
        G.TodayText = QStringLiteral("15/03/2024");
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
    }
    void cleanup() {
        windows::unloadAll();
        // A message raised with no queued answer fails the test here, after every window is
        // unloaded. The frame goes before the data it was built on.
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    // ---- the cancellation ----

    void theCancellationOpensModallyOnlyAlone() {
        inAnndoc([](ANNDOC* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Annullamento documento"));
            // The window opens on option 1, with the cursor in the number. The party label changes
            // with the chosen type.
            QVERIFY(w->Option1[1]->isChecked());
            QCOMPARE(int(w->Option1.size()), 9);
            QCOMPARE(w->Option1[8]->text(), QStringLiteral("Fattura vendita"));
            QCOMPARE(w->Option1[12]->text(), QStringLiteral("Scarico interno"));
            QCOMPARE(w->Label2->text(), QStringLiteral("Cliente"));
            QCOMPARE(w->command1->text(), QStringLiteral("&Elimina"));
            QCOMPARE(w->focusWidget(), w->text3);
            // For options 5, 10 and 11 the label names a supplier. Option 9 switches it back to
            // the customer label.
            for (int option : {5, 10, 11}) {
                click(w->Option1[option]);
                QCOMPARE(w->Label2->text(), QStringLiteral("Fornitore"));
            }
            click(w->Option1[9]);
            QCOMPARE(w->Label2->text(), QStringLiteral("Cliente"));
        });
        QVERIFY(frame->modalShown().contains(QStringLiteral("ANNDOC")));
        // With the reprint open it is refused.
        QVERIFY(openRistdoc());
        // The record of modals shown is cleared first, so the check below sees only what this
        // second trigger did. An OK is queued for the refusal box.
        frame->forgetModalShown();
        data->responder.answer(AnswerOk);
        QVERIFY(frame->trigger(QStringLiteral("q7")));
        QVERIFY(!frame->modalShown().contains(QStringLiteral("ANNDOC")));
        // The cancellation is refused while another window is open, and the only trace of that is
        // this message.
        QCOMPARE(texts(), QStringList{QStringLiteral(
                              "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta")});
    }

    // "&Annulla" by its Alt key, or pressed and held a while before it is
    // let go on it, closes the window as a quick click on it does, also from
    // a number no document has: the number left for it is not looked up, so
    // nothing beeps and no cursor goes back.
    void theAltKeyOfAnnullaClosesFromANumberNotFound_data() {
        // The two rows give two ways of choosing "&Annulla" without a quick click on it. Neither
        // may run the number's lookup.
        QTest::addColumn<bool>("held");
        QTest::newRow("Alt key") << false;
        QTest::newRow("held a while") << true;
    }
    void theAltKeyOfAnnullaClosesFromANumberNotFound() {
        QFETCH(bool, held);
        inAnndoc([&](ANNDOC* w) {
            w->text3->setFocus(Qt::TabFocusReason);
            settle();
            // "77" is a number no document has. An unchanged beep count below is the proof that no
            // lookup ran on the way out.
            QTest::keyClicks(w->text3, QStringLiteral("77"));
            const int before = beeps();
            if (held) testsupport::PressHeldAndLetGo(w->Command2);
            else QTest::keyClick(w->text3, Qt::Key_A, Qt::AltModifier);
            settle();
            QCOMPARE(beeps(), before);
            QVERIFY(!w->isVisible());
        });
        // Closing shows no message either.
        QVERIFY(texts().isEmpty());
    }

    // The number typed, "&Annulla" pressed and let go off it: the window
    // stays, and the number is looked up then, as leaving it does.  Found,
    // its party shows and "&Elimina" cancels that document; not found, a
    // beep and the cursor back on the number selected, and "&Elimina"
    // cancels nothing.
    void aNumberLeftForAnnullaLetGoOffItIsLookedUp_data() {
        // One row stores a DDT and one does not, so both outcomes of a lookup done at that moment
        // are checked.
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("found");
        QTest::newRow("a DDT stored") << QStringLiteral("30") << true;
        QTest::newRow("no document") << QStringLiteral("77") << false;
    }
    void aNumberLeftForAnnullaLetGoOffItIsLookedUp() {
        QFETCH(QString, number);
        QFETCH(bool, found);
        // DDT number 30 is issued, and option 4 below is the DDT type it is cancelled under.
        const documents::PostingOutcome ddt = IssueAs(documents::DocumentKind::Ddt, 30, "Rossi Mario", Rows());
        inAnndoc([&](ANNDOC* w) {
            click(w->Option1[4]);
            w->text3->setFocus(Qt::TabFocusReason);
            settle();
            QTest::keyClicks(w->text3, number);
            const int before = beeps();
            // Press on "&Annulla" and release away from it. This leaves the number without a
            // click, so the window must stay and the lookup must run now.
            testsupport::PressAndLetGoOff(w->Command2);
            QVERIFY(w->isVisible());
            if (found) {
                QCOMPARE(beeps(), before);
                QCOMPARE(w->Label3->text(), QStringLiteral("Rossi Mario"));
                // Yes is queued only in the found case, where "&Elimina" will ask before
                // cancelling.
                data->responder.answer(AnswerYes);
            } else {
                QCOMPARE(beeps(), before + 1);
                // The cursor returns after the beep, not at once, so the check retries until focus
                // lands.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->text3));
                QCOMPARE(w->text3->selectedText(), number);
            }
            click(w->command1);
        });
        // Found: the DDT is gone and exactly one question was asked. Not found: it remains and no
        // message appears.
        QCOMPARE(Documents().count(ddt.key), found ? 0u : 1u);
        QCOMPARE(texts(), found ? QStringList{QStringLiteral("Annullare il documento?")} : QStringList());
    }

    void eachTypeIsCancelledWithWhatItPosted() {
        // Each option index is paired with the kind of document it cancels and that document's
        // party. An empty party is shown for the internal unload.
        const struct {
            int option;
            documents::DocumentKind kind;
            const char* party;
        } cases[] = {
            {1, documents::DocumentKind::Offer, "Rossi Mario"},
            {2, documents::DocumentKind::OrderConfirmation, "Rossi Mario"},
            {4, documents::DocumentKind::Ddt, "Rossi Mario"},
            {5, documents::DocumentKind::ReturnNote, "Fornitore Srl"},
            {8, documents::DocumentKind::Invoice, "Rossi Mario"},
            {9, documents::DocumentKind::CreditNote, "Rossi Mario"},
            {10, documents::DocumentKind::SupplierOrder, "Fornitore Srl"},
            {11, documents::DocumentKind::GoodsReceived, "Fornitore Srl"},
            {12, documents::DocumentKind::InternalUnload, ""},
        };
        // These are taken before any document is issued. The final comparison therefore proves the
        // nine cancellations gave back every total, movement, register line and deadline the nine
        // issues had posted.
        const QStringList before = Postings();
        QStringList keys;
        qint32 number = 20;
        // Numbers run from 21 to 29 in case order. The loop below rebuilds them the same way, so
        // each case types its own number.
        for (const auto& c : cases) keys << IssueAs(c.kind, ++number, c.party, Rows()).key;
        QVERIFY(Postings() != before);
        inAnndoc([&](ANNDOC* w) {
            qint32 n = 20;
            for (const auto& c : cases) {
                ++n;
                click(w->Option1[c.option]);
                enter(w->text3, QString::number(n));
                QCOMPARE(w->Label3->text(), QString::fromUtf8(c.party));
                data->responder.answer(AnswerYes);
                click(w->command1);
                // `&c - cases` is the index of the current case, which is also its key's place in
                // `keys`.
                QVERIFY2(!Documents().count(keys[int(&c - cases)]), c.party);
                QVERIFY(w->text3->text().isEmpty());
                QVERIFY(w->Label3->text().isEmpty());
                // After each cancellation the number and party are emptied and the cursor waits on
                // "&Annulla", ready for the next type.
                QCOMPARE(w->focusWidget(), w->Command2);
            }
        });
        QCOMPARE(Postings(), before);
        // One question per document. Each is a Yes/No box whose default is No.
        QCOMPARE(texts(), QStringList(9, QStringLiteral("Annullare il documento?")));
        QCOMPARE(data->responder.messages().back().buttons, MsgYesNoDefaultNo);
        QCOMPARE(data->responder.messages().back().title, QStringLiteral("Tavro"));
    }

    void theCancellationRefusesAndAsks() {
        // DDT 30 is left free. DDT 31 is followed up by deferred invoice 5, which is what makes it
        // refusable below.
        const documents::PostingOutcome ddt = IssueAs(documents::DocumentKind::Ddt, 30, "Rossi Mario", Rows());
        const documents::PostingOutcome invoiced = IssueAs(documents::DocumentKind::Ddt, 31, "Rossi Mario", Rows());
        FollowAs(documents::FollowUp::DeferredInvoice, invoiced.key, 5);
        // The orphan carries number 00040 in slot 1, the slot option 1 looks up. Its party code is
        // not in the chart.
        DocumentRecord orphan = Rows();
        orphan.slotNumber[1] = QStringLiteral("00040");
        orphan.slotDate[1] = QStringLiteral("20240310");
        orphan.partyCode = QStringLiteral("00999");
        stockkit::Put("xx", QStringLiteral("00000090"), orphan);
        // Every refusal below must leave the archives as they are here.
        const QStringList before = Snapshot();

        inAnndoc([&](ANNDOC* w) {
            int b = beeps();
            // Number 0: nothing when left, a beep on "&Elimina".
            cancel(w, 4, 0);
            QCOMPARE(beeps(), b + 1);
            // Not found: a beep and the focus back, no message; the number
            // selected, so the next digits replace it.
            enter(w->text3, QStringLiteral("77"));
            QCOMPARE(beeps(), b + 2);
            QCOMPARE(w->focusWidget(), w->text3);
            QCOMPARE(w->text3->selectedText(), QStringLiteral("77"));
            // Leaving it for "&Elimina" looks it up again (a beep), and
            // "&Elimina" adds nothing: that number has had its beep.
            click(w->command1);
            QCOMPARE(beeps(), b + 3);
            QVERIFY(texts().isEmpty());
            // A DDT already invoiced.
            data->responder.answer(AnswerOk);
            // Cancelling the invoiced DDT shows an error box, answered by the queued OK, and keeps
            // the document.
            cancel(w, 4, 31);
            QCOMPARE(texts(), QStringList{QStringLiteral("Non è possibile annullare il documento selezionato")});
            QCOMPARE(data->responder.messages().back().title, QStringLiteral("Errore"));
            // Loaded, then another type chosen: the number is emptied and
            // "&Elimina" only beeps.
            data->responder.clear();
            // Loading 30 shows its party. Choosing option 5 then drops that load, and "&Elimina"
            // finds nothing to cancel.
            enter(w->text3, QStringLiteral("30"));
            QCOMPARE(w->Label3->text(), QStringLiteral("Rossi Mario"));
            click(w->Option1[5]);
            QVERIFY(w->text3->text().isEmpty());
            b = beeps();
            click(w->command1);
            QCOMPARE(beeps(), b + 1);
            // The question answered No.
            data->responder.answer(AnswerNo);
            // Answering No keeps both the document and the number typed, so the operator can try
            // again.
            cancel(w, 4, 30);
            QCOMPARE(texts(), QStringList{QStringLiteral("Annullare il documento?")});
            QCOMPARE(w->text3->text(), QStringLiteral("30"));
            // A party no longer in the chart.
            data->responder.clear();
            data->responder.answer(AnswerOk);
            // Option 1 with number 40 finds the orphan. Its missing party is told as soon as the
            // number is left, and the cursor stays on the number.
            click(w->Option1[1]);
            enter(w->text3, QStringLiteral("40"));
            QCOMPARE(texts(), QStringList{QStringLiteral("Il nominativo non risulta registrato nel piano dei conti")});
            QCOMPARE(w->focusWidget(), w->text3);
        });
        // DDT 30 survives even though it was loaded and asked about, because the answer was No.
        QCOMPARE(Snapshot(), before);
        QVERIFY(Documents().count(ddt.key));
    }

    // "&Elimina" looks at the number first: none, or 0, and a beep, nothing
    // else.  A DDT's number typed and left for "&Elimina" by its Alt key, or
    // shown and never left: a number no DDT has gets one beep, the cursor
    // back on it selected (looked up by the leave, "&Elimina" adds nothing;
    // never left, "&Elimina" looks it up); a DDT is looked up there, then
    // refused by its chain or asked about and cancelled.
    void eliminaLooksAtTheNumberFirst_data() {
        QTest::addColumn<QString>("number");
        // When false, the number is put in with setText, so the field is never entered or left and
        // "&Elimina" alone must look it up.
        QTest::addColumn<bool>("byAltKey");  // typed, the cursor in it; otherwise shown, never left
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cancelled");
        // An empty number and 0 both beep and show nothing. Invoiced 31 is refused. 30, typed and
        // never left, is asked about and cancelled.
        QTest::newRow("none") << "" << true << "" << false;
        QTest::newRow("0") << "0" << true << "" << false;
        QTest::newRow("not found, Alt key") << "77" << true << "" << false;
        QTest::newRow("not found, never left") << "77" << false << "" << false;
        QTest::newRow("invoiced, Alt key") << "31" << true
                                           << "Non è possibile annullare il documento selezionato" << false;
        QTest::newRow("a DDT, never left") << "30" << false << "Annullare il documento?" << true;
    }
    void eliminaLooksAtTheNumberFirst() {
        QFETCH(QString, number);
        QFETCH(bool, byAltKey);
        QFETCH(QString, message);
        QFETCH(bool, cancelled);
        const documents::PostingOutcome ddt = IssueAs(documents::DocumentKind::Ddt, 30, "Rossi Mario", Rows());
        const documents::PostingOutcome invoiced = IssueAs(documents::DocumentKind::Ddt, 31, "Rossi Mario", Rows());
        FollowAs(documents::FollowUp::DeferredInvoice, invoiced.key, 5);
        const QStringList before = Snapshot();
        inAnndoc([&](ANNDOC* w) {
            click(w->Option1[4]);
            if (byAltKey) {
                w->text3->setFocus(Qt::TabFocusReason);
                settle();
                QTest::keyClicks(w->text3, number);
            } else {
                w->text3->setText(number);
            }
            const int b = beeps();
            // An answer is queued only when a box is expected: Yes to the question, OK to the
            // refusal.
            if (!message.isEmpty()) data->responder.answer(cancelled ? AnswerYes : AnswerOk);
            if (byAltKey) {
                // The Alt key of "&Elimina" leaves the number without a mouse click, so its lookup
                // and "&Elimina" happen in one keystroke.
                QTest::keyClick(w->text3, testsupport::AltKeyOf(w->command1), Qt::AltModifier);
                settle();
            } else {
                click(w->command1);
            }
            QCOMPARE(texts(), message.isEmpty() ? QStringList() : QStringList{message});
            // Rows that show no message each cost exactly one beep, whether the leave or
            // "&Elimina" raised it.
            if (message.isEmpty()) QCOMPARE(beeps(), b + 1);
            if (number == QLatin1String("77")) {
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->text3));
                QCOMPARE(w->text3->selectedText(), number);
            }
            // Whatever is not cancelled keeps its number in the field and leaves the snapshot
            // untouched.
            if (!cancelled) QCOMPARE(w->text3->text(), number);
        });
        QCOMPARE(Documents().count(ddt.key), cancelled ? 0u : 1u);
        if (!cancelled) QCOMPARE(Snapshot(), before);
    }

    void aPaidDeadlineIsAskedAndNoCancelsNothing() {
        const documents::PostingOutcome inv = IssueAs(documents::DocumentKind::Invoice, 7, "Rossi Mario", Rows());
        // The invoice's first deadline is marked paid by giving it a payment date and writing it
        // back. This makes the cancellation ask about paid deadlines.
        auto all = Deadlines();
        auto paid = all.begin()->second;
        paid.paymentDate = QStringLiteral("20240401");
        stockkit::Put("sd", all.begin()->first, paid);
        const QStringList before = Snapshot();
        inAnndoc([&](ANNDOC* w) {
            // Yes to the cancellation question, then No to the paid-deadline question. The
            // comparison right after shows that No cancels nothing.
            data->responder.answer(AnswerYes);
            data->responder.answer(AnswerNo);
            cancel(w, 8, 7);
            QCOMPARE(Snapshot(), before);
            data->responder.answer(AnswerYes);
            // The second round answers Yes to both. The invoice then goes together with its
            // deadlines, register lines and movements.
            data->responder.answer(AnswerYes);
            click(w->command1);
        });
        QCOMPARE(texts(), (QStringList{QStringLiteral("Annullare il documento?"),
                                       QString::fromUtf8(registrations::kPaidDeadlineQuestion),
                                       QStringLiteral("Annullare il documento?"),
                                       QString::fromUtf8(registrations::kPaidDeadlineQuestion)}));
        QVERIFY(!Documents().count(inv.key));
        QVERIFY(Deadlines().empty());
        QVERIFY(RegisterLines().empty());
        QVERIFY(stockkit::StockMovements().empty());
    }

    void aMissingMovementIsToldExceptForACreditNote() {
        const documents::PostingOutcome ddt = IssueAs(documents::DocumentKind::Ddt, 30, "Rossi Mario", Rows());
        const documents::PostingOutcome credit = IssueAs(documents::DocumentKind::CreditNote, 3, "Rossi Mario", Rows());
        // The movement at index 1 of each document is cancelled beforehand, so each cancellation
        // finds that movement already gone.
        for (const QString& key : {ddt.movementKeys.value(1), credit.movementKeys.value(1)})
            QCOMPARE(warehouse::CancelStockMovement(key, {}), qint16(vmx::Ok));
        inAnndoc([&](ANNDOC* w) {
            data->responder.answer(AnswerYes);
            // Only the DDT tells of the missing movement, answered by the queued OK. It is still
            // cancelled, as the empty archive below shows. The credit note is cancelled after its
            // single question.
            data->responder.answer(AnswerOk);
            cancel(w, 4, 30);
            data->responder.answer(AnswerYes);
            cancel(w, 9, 3);
        });
        QCOMPARE(texts(), (QStringList{QStringLiteral("Annullare il documento?"),
                                       QStringLiteral("Non è stato trovato il movimento di magazzino corrispondente"),
                                       QStringLiteral("Annullare il documento?")}));
        QVERIFY(Documents().empty());
        QVERIFY(stockkit::StockMovements().empty());
        // B2 ends with no unloaded quantity, so nothing was taken back twice for the movement
        // already removed.
        QCOMPARE(stockkit::Article(QStringLiteral("B2")).unloadedQuantity, 0.0);
    }

    // ---- the reprint ----

    void theReprintOpensOnTheInvoiceWithTheTransportDisabled() {
        RISTDOC* w = openRistdoc();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ristampa documento"));
        // The window opens on the sales invoice, with every transport field disabled and one copy
        // chosen.
        QVERIFY(w->Option8->isChecked());
        QCOMPARE(w->Option8->text(), QStringLiteral("Fattura vendita"));
        QCOMPARE(w->Option17->text(), QStringLiteral("Scarico interno"));
        QVERIFY(w->Option13->isChecked());
        QVERIFY(w->Option15->isChecked());
        for (QWidget* f : std::initializer_list<QWidget*>{w->Option12, w->text10, w->text11, w->text16, w->Riganote})
            QVERIFY2(!f->isEnabled(), qPrintable(f->objectName()));
        // Index i of the copies box prints i+1 copies. Index 1 gives the two prints and index 2
        // the three previews in the tests below.
        QCOMPARE(w->Combo2->count(), 9);
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("1"));
        QVERIFY(!w->Check1->isChecked());
        // The DDT and the return note take their transport data and reason.
        click(w->Option4);
        QVERIFY(w->text10->isEnabled());
        QCOMPARE(w->text10->text(), QStringLiteral("Vendita"));
        QVERIFY(w->text11->isEnabled());
        click(w->Option12);
        QVERIFY(!w->text11->isEnabled());
        click(w->Option5);
        QCOMPARE(w->text10->text(), QStringLiteral("reso"));
        click(w->Option10);
        QVERIFY(!w->text10->isEnabled());
    }

    void aDdtSavesItsChangedTransportAndPrintsItsCopies() {
        DocumentRecord d = Rows();
        d.transportBy = 2;
        d.carrierName = QStringLiteral("Rapido Srl");
        d.packageCount = 4;
        d.netWeight = 12.5;
        d.transportDate = QStringLiteral("20240316");
        d.noteLine = QStringLiteral("Fragile");
        const documents::PostingOutcome ddt = IssueAs(documents::DocumentKind::Ddt, 30, "Rossi Mario", d);
        DocumentRecord stored = Documents().at(ddt.key);
        // The carrier and transport fields are written straight into the stored chain record, so
        // the window has them to show when it loads it.
        stored.transportBy = 2;
        stored.carrierName = QStringLiteral("Rapido Srl");
        stockkit::Put("xx", ddt.key, stored);
        layoutFor("bv");
        RISTDOC* w = openRistdoc();
        QVERIFY(w);
        click(w->Option4);
        enter(w->text3, QStringLiteral("30"));
        QCOMPARE(w->Label5->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(w->Label4->text(), QStringLiteral("Cliente:"));
        QVERIFY(w->Option13->isChecked());
        QCOMPARE(w->text11->text(), QStringLiteral("Rapido Srl"));
        QCOMPARE(w->text13->text(), QStringLiteral("4"));
        // Numbers are shown with a decimal comma and the date in day/month/year form.
        QCOMPARE(w->text14->text(), QStringLiteral("12,50"));
        QCOMPARE(w->text16->dateText(), QStringLiteral("16/03/2024"));
        QCOMPARE(w->Riganote->text(), QStringLiteral("Fragile"));

        enter(w->text11, QStringLiteral("Nuovo Vettore"));
        enter(w->text13, QStringLiteral("6"));
        // Index 1 asks for two copies, which are the two prints counted below.
        w->Combo2->setCurrentIndex(1);
        click(w->command1);
        QCOMPARE(int(data->platform.prints.size()), 2);
        // What was printed travels through these globals: the type code, the chain key and the
        // transport values as displayed.
        QCOMPARE(G.PrintDocumentType, QStringLiteral("bv"));
        QCOMPARE(G.CurrentDocumentKey, ddt.key);
        QCOMPARE(G.PrintCarrierName, QStringLiteral("Nuovo Vettore"));
        QCOMPARE(G.PrintTransportBy, QStringLiteral("Vettore"));
        QCOMPARE(G.PrintPackageCount, QStringLiteral("6"));
        QCOMPARE(G.PrintNetWeight, QStringLiteral("12,50"));
        const DocumentRecord now = Documents().at(ddt.key);
        QCOMPARE(now.carrierName, QStringLiteral("Nuovo Vettore"));
        QCOMPARE(now.packageCount, qint16(6));
        // Only the transport data is written. The rows and the slot numbers of the chain are as
        // they were.
        QCOMPARE(now.rowCode, stored.rowCode);
        QCOMPARE(now.slotNumber, stored.slotNumber);
        // Emptied after printing: "OK" only beeps until a document is loaded.
        QVERIFY(w->text3->text().isEmpty());
        QVERIFY(w->text13->text().isEmpty());
        QVERIFY(w->Riganote->text().isEmpty());
        const int b = beeps();
        click(w->command1);
        QCOMPARE(beeps(), b + 1);
        // With no document loaded, "OK" beeps and prints nothing more.
        QCOMPARE(int(data->platform.prints.size()), 2);
        // Loaded again it shows what was saved.
        enter(w->text3, QStringLiteral("30"));
        QCOMPARE(w->text11->text(), QStringLiteral("Nuovo Vettore"));
        QCOMPARE(w->Riganote->text(), QStringLiteral("Fragile"));
    }

    void onlyAnAccompanyingInvoiceSavesItsTransport() {
        // Invoice 7 is issued directly. Invoice 8 follows DDT 30. Each has a layout, so both
        // print.
        const documents::PostingOutcome accompanying = IssueAs(documents::DocumentKind::Invoice, 7, "Rossi Mario", Rows());
        const documents::PostingOutcome ddt = IssueAs(documents::DocumentKind::Ddt, 30, "Rossi Mario", Rows());
        FollowAs(documents::FollowUp::DeferredInvoice, ddt.key, 8);
        layoutFor("fa");
        layoutFor("fv");
        RISTDOC* w = openRistdoc();
        QVERIFY(w);
        // Accompanying: "fa", editable, saved.
        enter(w->text3, QStringLiteral("7"));
        QVERIFY(w->text10->isEnabled());
        enter(w->text10, QStringLiteral("Vendita diretta"));
        click(w->command1);
        QCOMPARE(G.PrintDocumentType, QStringLiteral("fa"));
        QCOMPARE(Documents().at(accompanying.key).transportReason, QStringLiteral("Vendita diretta"));
        // Deferred: "fv", nothing editable, nothing saved.
        const QString chains = ArchiveText<DocumentRecord>("xx");
        enter(w->text3, QStringLiteral("8"));
        QVERIFY(!w->text10->isEnabled());
        QVERIFY(!w->Option12->isEnabled());
        click(w->command1);
        QCOMPARE(G.PrintDocumentType, QStringLiteral("fv"));
        // The deferred invoice prints as "fv" and leaves the chain archive byte for byte as it
        // was. Two prints means one copy each.
        QCOMPARE(ArchiveText<DocumentRecord>("xx"), chains);
        QCOMPARE(int(data->platform.prints.size()), 2);
    }

    void anOfferPrintsInPreviewCopiesAndSavesNothing() {
        IssueAs(documents::DocumentKind::Offer, 3, "Rossi Mario", Rows());
        layoutFor("of");
        const QString chains = ArchiveText<DocumentRecord>("xx");
        RISTDOC* w = openRistdoc();
        QVERIFY(w);
        int previews = 0;
        // Each preview opens modal inside the click on "OK". A 5 ms timer therefore closes every
        // visible ANTEP it finds and counts it, letting the click return.
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, [&previews] {
            auto* p = qobject_cast<ANTEP*>(QApplication::activeModalWidget());
            if (!p || !p->isVisible()) return;
            ++previews;
            p->unload();
        });
        poll.start();
        click(w->Option1);
        enter(w->text3, QStringLiteral("3"));
        // Index 2 asks for three copies. Check1 turns them into previews, so the platform records
        // no print at all.
        w->Combo2->setCurrentIndex(2);
        click(w->Check1);
        click(w->command1);
        poll.stop();
        QCOMPARE(previews, 3);
        QCOMPARE(int(G.DocumentPreviewMode), 1);
        QCOMPARE(G.PrintDocumentType, QStringLiteral("of"));
        QVERIFY(data->platform.prints.empty());
        // An offer saves nothing when reprinted.
        QCOMPARE(ArchiveText<DocumentRecord>("xx"), chains);
    }

    void aDocumentIssuedIntoTheChainMeanwhileSurvivesTheSave() {
        const documents::PostingOutcome ddt = IssueAs(documents::DocumentKind::Ddt, 30, "Rossi Mario", Rows());
        layoutFor("bv");
        RISTDOC* w = openRistdoc();
        QVERIFY(w);
        click(w->Option4);
        enter(w->text3, QStringLiteral("30"));
        // Another workstation invoices the DDT now.
        FollowAs(documents::FollowUp::DeferredInvoice, ddt.key, 9);
        enter(w->aspetto, QStringLiteral("Cartoni"));
        click(w->command1);
        const DocumentRecord now = Documents().at(ddt.key);
        // The save keeps what the invoice wrote and adds the appearance typed in, so it does not
        // write back the copy loaded before.
        QCOMPARE(now.slotNumber[6], QStringLiteral("00009"));
        QVERIFY(!now.vatRegistrationNumber.isEmpty());
        QCOMPARE(now.goodsAppearance, QStringLiteral("Cartoni"));
    }

    // A number no document has, typed, then the cursor taken elsewhere
    // (another window brought forward by a click, the menu bar by Alt),
    // then a click straight on the transport date: the number is left first
    // and refused (a beep, the cursor back in it), and the date, never
    // entered, keeps the document's date rather than taking today's.
    void aWrongNumberLeftByAClickAfterAnInterruptionKeepsTheCursor_data() {
        // The two rows cover two ways the cursor can leave the reprint without leaving the number:
        // a click into another window, or Alt to the menu bar.
        QTest::addColumn<bool>("anotherWindow");
        QTest::newRow("another window in front") << true;
        QTest::newRow("the menu bar by Alt") << false;
    }
    void aWrongNumberLeftByAClickAfterAnInterruptionKeepsTheCursor() {
        QFETCH(bool, anotherWindow);
        DocumentRecord d = Rows();
        d.transportDate = QStringLiteral("20240316");
        IssueAs(documents::DocumentKind::Ddt, 30, "Rossi Mario", d);
        layoutFor("bv");
        RISTDOC* w = openRistdoc();
        QVERIFY(w);
        click(w->Option4);
        // The DDT loaded here gives the transport date a value that differs from today's, so a
        // date taken from today would show in the final check.
        enter(w->text3, QStringLiteral("30"));
        QCOMPARE(w->text16->dateText(), QStringLiteral("16/03/2024"));
        QTest::mouseClick(w->text3, Qt::LeftButton);
        settle();
        QTest::keyClicks(w->text3, QStringLiteral("99"));
        if (anotherWindow) {
            QVERIFY(frame->clickIntoAnotherWindow(w));
        } else {
            QTest::keyClick(w->text3, Qt::Key_Alt);
            QTRY_VERIFY(frame->main()->menuBar()->hasFocus());
        }
        QCOMPARE(w->text3->text(), QStringLiteral("99"));
        const int b = beeps();

        // The click lands 4 pixels in on the date field. The number must be left and refused
        // before the date field can take the click.
        QTest::mouseClick(w->text16, Qt::LeftButton, {}, QPoint(4, w->text16->height() / 2));
        settle();
        QCOMPARE(beeps(), b + 1);
        QTRY_COMPARE(testsupport::FocusName(), QStringLiteral("text3"));
        // The refused number is emptied, and no message appears beyond the beep.
        QVERIFY(w->text3->text().isEmpty());
        QCOMPARE(w->text16->dateText(), QStringLiteral("16/03/2024"));
        QVERIFY(texts().isEmpty());
    }

    void aNumberNotFoundOrAPartyMissing() {
        DocumentRecord orphan = Rows();
        // The orphan holds number 00041 in slot 4, the DDT slot, under a party code the chart
        // lacks.
        orphan.slotNumber[4] = QStringLiteral("00041");
        orphan.slotDate[4] = QStringLiteral("20240310");
        orphan.partyCode = QStringLiteral("00999");
        stockkit::Put("xx", QStringLiteral("00000091"), orphan);
        layoutFor("bv");
        RISTDOC* w = openRistdoc();
        QVERIFY(w);
        click(w->Option4);
        const int b = beeps();
        // Not found: a beep, the number emptied, the cursor kept in it, and no message.
        enter(w->text3, QStringLiteral("99"));
        QCOMPARE(beeps(), b + 1);
        QVERIFY(w->text3->text().isEmpty());
        QCOMPARE(w->focusWidget(), w->text3);
        QVERIFY(texts().isEmpty());
        data->responder.answer(AnswerOk);
        // Found, but its party is missing: the message is shown and the party label stays empty.
        // The customer label and the transport fields still follow the document.
        enter(w->text3, QStringLiteral("41"));
        QCOMPARE(texts(), QStringList{QStringLiteral("Non è stato trovato nel piano dei conti il nominativo corrispondente")});
        QVERIFY(w->Label5->text().isEmpty());
        QCOMPARE(w->Label4->text(), QStringLiteral("Cliente:"));
        QVERIFY(w->text10->isEnabled());  // the window goes on with the document
    }
};

// The class is declared in this source file, so the moc output included after the macro supplies
// what Q_OBJECT needs.
TAVRO_QTEST_MAIN(CancelReprintTest)
#include "qtest_cancel_reprint.moc"
