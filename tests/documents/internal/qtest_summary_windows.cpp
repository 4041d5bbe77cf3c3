// Summary invoicing and the transfer of pending documents, opened from
// their menu keys and driven through their named controls: the customer
// list, the number proposed and checked, the invoices of the ticked
// customers with their prints, the run stopped by a zero total and by the
// number question, the entry checks; the transfer's copies and refusals.

#include "documents/internal/RIEP.h"
#include "documents/internal/TRADOCS.h"

#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/records/YearControlRecord.h"
#include "tests/documents/internal/SummaryKit.h"
#include "tests/layouts/LayoutsKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QStyle>
#include <QTest>

using namespace summarykit;
using testsupport::FrameAdapter;
using testsupport::TestData;

// Qt Test fixture: init builds a new TestData and FrameAdapter before each test slot and cleanup
// drops them afterwards, so no stored document, counter or window carries over from one test to
// the next. w points at the summary window only after openRiep has run.
class SummaryWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // Built from *data in init and reset first in cleanup, before data is.
    std::unique_ptr<FrameAdapter> frame;
    // Set by openRiep from the frame's window lookup. This class never deletes it, and init clears
    // it before each test.
    RIEP* w = nullptr;

    void settle() { testsupport::Settle(); }
    QString focused() const { return testsupport::FocusName(); }
    // Row texts in list order, so a QCOMPARE against a list checks both which customers are shown
    // and in what order.
    QStringList customers() const {
        QStringList out;
        for (int i = 0; i < w->List1->count(); ++i) out << w->List1->item(i)->text();
        return out;
    }
    // A click on the customer's row, then Space ticks or unticks it.
    void tick(const QString& name) {
        // A name that is missing fails the test with the name as its message. QVERIFY2 only
        // returns from tick, so the calling test goes on after the failure is recorded.
        const auto items = w->List1->findItems(name, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(name));
        // The click at the row's centre makes that row current, so the Space that follows toggles
        // it. Because Space toggles, a second tick on the same name unticks it.
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {},
                          w->List1->visualItemRect(items[0]).center());
        QTest::keyClick(w->List1, Qt::Key_Space);
        settle();
    }
    Qt::CheckState ticked(const QString& name) const {
        const auto items = w->List1->findItems(name, Qt::MatchExactly);
        // A name not in the list reads as Unchecked instead of failing, so this can also check a
        // row that has gone.
        return items.isEmpty() ? Qt::Unchecked : items[0]->checkState();
    }
    // command1 is the OK button. settle lets the work it starts finish before the caller reads
    // stored data or counters.
    void ok() {
        QTest::mouseClick(w->command1, Qt::LeftButton);
        settle();
    }
    void openRiep() {
        // q6 is the menu key that opens the summary window. The window is then looked up by its
        // registered name, and both steps must succeed.
        QVERIFY(frame->trigger(QStringLiteral("q6")));
        w = qobject_cast<RIEP*>(frame->window(QStringLiteral("RIEP")));
        QVERIFY(w);
        // Makes the window active, so keyboard focus and the focused() checks have an active
        // window to act in.
        QApplication::setActiveWindow(w->window());
        settle();
    }
    // DDTs of Rossi (two) and Bianchi (one, and one dated after the 15th).
    void storeDdts() {
        PutDdt(QStringLiteral("00000001"),
               Ddt(11, "20240301", "00101", {{"A1", "Viti", 2, 50, 100, "22"}, {"*", "Testo", 0, 0, 0, ""}}));
        PutDdt(QStringLiteral("00000002"), Ddt(12, "20240305", "00102", {{"B2", "Dadi", 1, 20, 20, "10"}}));
        PutDdt(QStringLiteral("00000003"), Ddt(13, "20240310", "00101", {{"A1", "Viti", 1, 50, 50, "22"}}));
        // DDT 14 is dated the 20th, after the invoice date of 15/03/2024 that init makes the
        // default. That is why it stays open after invoicing and keeps Bianchi in the list.
        PutDdt(QStringLiteral("00000004"), Ddt(14, "20240320", "00102", {{"B2", "Dadi", 1, 20, 20, "10"}}));
    }

private slots:
    void init() {
        // Registered before each test and ahead of frame->start, since the menu keys used below
        // open RIEP and TRADOCS by name.
        windows::registerWindowClass<RIEP>();
        windows::registerWindowClass<TRADOCS>();
        data = std::make_unique<TestData>();
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Fixed today: the summary window shows it as its date, and it is the cut-off against
        // which the DDTs are invoiced.
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        PutCompanyData();
        // The invoice series counter starts at 6, so the number proposed is 7, and two invoices
        // bring it to 8.
        data->setCounter(QStringLiteral("fv1"), 6, QStringLiteral("20240228"));
        // With this counter at 20, the documents written by these tests are expected under keys
        // 00000021 and 00000022.
        data->setCounter(QStringLiteral("xx"), 20);
        data->setCounter(QStringLiteral("iv"), 700);
        // A layout is stored and assigned to "fv", the document type whose prints the invoicing
        // tests count in data->platform.prints.
        layoutskit::store("modulo", QStringLiteral("Fattura"), layoutskit::gridLayout(5));
        layoutskit::assign(QStringLiteral("fv"), QStringLiteral("tipo 1 - Fattura"));
        w = nullptr;
    }
    void cleanup() {
        windows::unloadAll();
        // The messages are read before the frame goes, and the check comes last. A failing
        // QVERIFY2 returns at once, and this order still releases frame and data before it does.
        const QStringList unexpected = frame->unexpectedMessages();
        frame.reset();
        data.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }

    // Checks the window as opened: its title, the customers with DDTs in stored order, a
    // fixed-pitch list font, today's date, a choice from 0 to 20 in combo1 starting at 0, and the
    // number 7 proposed from the counter of 6.
    void opensWithTheCustomersAndProposesTheNumber() {
        storeDdts();
        openRiep();
        QCOMPARE(w->windowTitle(), QStringLiteral("Fatturazione riepilogativa"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Cliente"));
        QCOMPARE(customers(), (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Spa")}));
        QCOMPARE(w->List1->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(w->combo1->count(), 21);
        QCOMPARE(w->combo1->itemText(20), QStringLiteral("20"));
        QCOMPARE(w->combo1->currentText(), QStringLiteral("0"));
        QCOMPARE(w->text1->text(), QStringLiteral("7"));
        // The screenshot is only saved, never compared.
        w->window()->grab().save(testsupport::ShotFile(QStringLiteral("riep.png")));

        // A typed number gives way to the proposal on a click in the list.
        w->text1->setText(QStringLiteral("3"));
        tick(QStringLiteral("Bianchi Spa"));
        QCOMPARE(w->text1->text(), QStringLiteral("7"));
        QCOMPARE(ticked(QStringLiteral("Bianchi Spa")), Qt::Checked);

        // A number of a credit note is refused on leaving, with a beep alone.
        DocumentRecord credit;
        // Slot 9 holds a credit note's number. 00002 makes 2 a number already taken, which the
        // check on leaving text1 must refuse.
        credit.slotNumber[9] = QStringLiteral("00002");
        PutDdt(QStringLiteral("00000009"), credit);
        // Focus is given first so that the later Tab counts as leaving the field. Entering the
        // field here already puts the proposal 7 back, as the last check expects.
        w->text1->setFocus(Qt::TabFocusReason);
        settle();
        w->text1->setText(QStringLiteral("2"));
        // Beeps are counted beforehand, so exactly one beep is charged to the Tab.
        const int beeps = data->platform.beeps;
        QTest::keyClick(w->text1, Qt::Key_Tab);
        settle();
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(focused(), QStringLiteral("text1"));
        QVERIFY(data->responder.messages().empty());
        // Entering the field proposed the series' next number again.
        QCOMPARE(w->text1->text(), QStringLiteral("7"));
    }

    // A number typed, then the operator elsewhere for a while (another
    // window of the main window's area brought forward and this one brought
    // back, or the edit pop-up menu opened on the field and closed): coming
    // back is no entry, and the number typed stays, no new one proposed.
    void theNumberTypedStaysWhenTheOperatorComesBack_data() {
        // One row per way of going elsewhere. byMenu picks the pop-up menu path or the other
        // window path.
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("another window of the area") << false;
        QTest::newRow("the edit pop-up menu") << true;
    }
    void theNumberTypedStaysWhenTheOperatorComesBack() {
        QFETCH(bool, byMenu);
        storeDdts();
        openRiep();
        w->text1->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(w->text1->text(), QStringLiteral("7"));
        w->text1->selectAll();
        QTest::keyClicks(w->text1, QStringLiteral("9"));
        QCOMPARE(w->text1->text(), QStringLiteral("9"));
        if (byMenu) {
            // A right press 4 pixels into the field must open the field's own pop-up menu, named
            // PopMenu1.
            QTest::mousePress(w->text1, Qt::RightButton, {}, QPoint(4, w->text1->height() / 2));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->objectName(), QStringLiteral("PopMenu1"));
            QTest::keyClick(menu, Qt::Key_Escape);
            settle();
            QVERIFY(!QApplication::activePopupWidget());
            // The offscreen platform leaves the closed menu's window active;
            // a window system gives the main window its activation back.
            QApplication::setActiveWindow(w->window());
            settle();
        } else {
            QVERIFY(frame->visitAnotherWindow(w));
        }
        QCOMPARE(focused(), QStringLiteral("text1"));
        QCOMPARE(w->text1->text(), QStringLiteral("9"));
        QVERIFY(data->responder.messages().empty());
    }

    // Ticks both customers, picks 3 in combo1 and presses OK once. No message may appear during
    // the run.
    void invoicesEachTickedCustomerAndPrintsIt() {
        storeDdts();
        openRiep();
        tick(QStringLiteral("Rossi Mario"));
        tick(QStringLiteral("Bianchi Spa"));
        // Index 3 gives the cash discount of 3 percent expected on Rossi's invoice below.
        w->combo1->setCurrentIndex(3);
        ok();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));

        // Two invoices, 7 and 8, one print each.
        const auto docs = Documents();
        // Keys 21 and 22 follow the xx counter of 20 in list order, Rossi first.
        const DocumentRecord& rossi = docs.at(QStringLiteral("00000021"));
        const DocumentRecord& bianchi = docs.at(QStringLiteral("00000022"));
        QCOMPARE(rossi.slotNumber[6], QStringLiteral("00007"));
        QCOMPARE(rossi.invoiceKind, qint16(2));
        QCOMPARE(rossi.partyCode, QStringLiteral("00101"));
        QCOMPARE(rossi.cashDiscountPercent, qint16(3));
        // Each DDT opens with a "**" row naming it, followed by its rows: DDT 11 gives rows 1 and
        // 2, and DDT 13 gives rows 3 and 4. Row 5 is empty, so the "*" text row of DDT 11 is not
        // expected among them.
        QCOMPARE(rossi.rowCode[1], QStringLiteral("**"));
        QCOMPARE(rossi.rowDescription[1], QStringLiteral("Documento 11 del 01/03/2024"));
        QCOMPARE(rossi.rowCode[2], QStringLiteral("A1"));
        QCOMPARE(rossi.rowDescription[3], QStringLiteral("Documento 13 del 10/03/2024"));
        QCOMPARE(rossi.rowCode[4], QStringLiteral("A1"));
        QVERIFY(rossi.rowCode[5].isEmpty());
        // Rossi's amounts are 100 + 50 = 150. Less the 3 percent discount this gives 145.5 in the
        // first taxable bucket, since both rows are at rate 22.
        QCOMPARE(rossi.bucketTaxable[1], 145.5);
        QCOMPARE(bianchi.slotNumber[6], QStringLiteral("00008"));
        QCOMPARE(bianchi.partyCode, QStringLiteral("00102"));
        QCOMPARE(int(data->platform.prints.size()), 2);
        // After the run, the print globals hold the last invoice: type fv and Bianchi's key
        // 00000022.
        QCOMPARE(G.PrintDocumentType, QStringLiteral("fv"));
        QCOMPARE(G.CurrentDocumentKey, QStringLiteral("00000022"));
        // The counter has moved from 6 to 8, once per invoice.
        QCOMPARE(data->counter(QStringLiteral("fv1")), 8);

        // The DDTs up to the date are marked; the one of the 20th stays open.
        QCOMPARE(docs.at(QStringLiteral("00000001")).slotNumber[6], QStringLiteral("riep."));
        // Each invoiced DDT records the number of the invoice that took it in: 7 for Rossi's and 8
        // for Bianchi's.
        QCOMPARE(docs.at(QStringLiteral("00000003")).summaryInvoiceNumber, QStringLiteral("00007"));
        QCOMPARE(docs.at(QStringLiteral("00000002")).summaryInvoiceNumber, QStringLiteral("00008"));
        QVERIFY(docs.at(QStringLiteral("00000004")).slotNumber[6].isEmpty());

        // Rossi pays in two instalments; Bianchi has no condition.
        QCOMPARE(int(Deadlines().size()), 2);
        QCOMPARE(int(RegisterLines().size()), 2);

        // The list keeps the customer with a DDT still open; the number is
        // emptied, so OK only beeps until a number is proposed again.
        QCOMPARE(customers(), QStringList{QStringLiteral("Bianchi Spa")});
        QVERIFY(w->text1->text().isEmpty());
        QCOMPARE(focused(), QStringLiteral("List1"));
        tick(QStringLiteral("Bianchi Spa"));
        w->text1->clear();
        const int beeps = data->platform.beeps;
        // The snapshot is taken before the OK and compared after it, so an OK that only beeps must
        // leave every stored record as it was.
        const auto before = Snapshot();
        ok();
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(Snapshot(), before);
    }

    // Invoices Rossi and then Verdi, whose total is zero. The zero stops the run with a message,
    // and Rossi's invoice, its print and the counter step stay.
    void aZeroTotalStopsTheRunAndKeepsTheInvoicesBeforeIt() {
        storeDdts();
        // Verdi's only DDT has rows of no amount.
        PutDdt(QStringLiteral("00000005"), Ddt(15, "20240301", "00103", {{"A1", "Omaggio", 1, 0, 0, "22"}}));
        openRiep();
        QCOMPARE(customers(), (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Spa"),
                                           QStringLiteral("Verdi Srl")}));
        tick(QStringLiteral("Rossi Mario"));
        tick(QStringLiteral("Verdi Srl"));
        // Queues the answer for the message box raised by the zero total.
        data->responder.answer(AnswerOk);
        ok();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Il totale fattura è uguale a zero")});
        QCOMPARE(data->responder.messages()[0].buttons, 48);
        // Only Rossi's invoice was written, moving the counter from 6 to 7. Verdi's DDT stays
        // unmarked, and a single print was made.
        QCOMPARE(data->counter(QStringLiteral("fv1")), 7);
        QCOMPARE(Documents().at(QStringLiteral("00000021")).partyCode, QStringLiteral("00101"));
        QVERIFY(Documents().at(QStringLiteral("00000005")).slotNumber[6].isEmpty());
        QCOMPARE(int(data->platform.prints.size()), 1);
        // Stopped early: the list is as it was and the next number stands.
        QCOMPARE(customers().size(), 3);
        // The proposal moved on to 8 after Rossi's invoice 7.
        QCOMPARE(w->text1->text(), QStringLiteral("8"));
    }

    // Checks the question asked at OK when the proposed number has been taken since the window
    // opened. No stops the run, and Yes goes on.
    void aNumberTakenMeanwhileIsAskedAbout() {
        storeDdts();
        openRiep();
        // The proposal 7 was made when the window opened, before the credit note below is stored.
        tick(QStringLiteral("Bianchi Spa"));
        // Another workstation issues credit note 7 after the proposal.
        DocumentRecord credit;
        credit.slotNumber[9] = QStringLiteral("00007");
        PutDdt(QStringLiteral("00000009"), credit);
        // Answering No: nothing is written or printed, and Bianchi's DDT stays open.
        data->responder.answer(AnswerNo);
        ok();
        QCOMPARE(data->responder.texts(), QStringList{QString::fromUtf8(documents::kNumberTakenQuestion)});
        QCOMPARE(data->responder.messages()[0].buttons, 36);
        QVERIFY(Documents().at(QStringLiteral("00000002")).slotNumber[6].isEmpty());
        QCOMPARE(int(data->platform.prints.size()), 0);

        // A second OK asks the same question again. Answered Yes, it writes the invoice under
        // number 00008, marks the DDT with that number and prints once.
        data->responder.clear();
        data->responder.answer(AnswerYes);
        ok();
        QCOMPARE(data->responder.texts(), QStringList{QString::fromUtf8(documents::kNumberTakenQuestion)});
        QCOMPARE(Documents().at(QStringLiteral("00000021")).slotNumber[6], QStringLiteral("00008"));
        QCOMPARE(Documents().at(QStringLiteral("00000002")).summaryInvoiceNumber, QStringLiteral("00008"));
        QCOMPARE(int(data->platform.prints.size()), 1);
    }

    // Each refused entry must beep, show no message and leave the stored records exactly as the
    // snapshot taken after opening shows them.
    void theEntryChecksOnlyBeep() {
        storeDdts();
        openRiep();
        const auto before = Snapshot();
        struct Case {
            const char* what;
            std::function<void()> arrange;
        };
        // The cases run one after another on the same window without resetting it, so each starts
        // from whatever state the one before left.
        const Case cases[] = {
            {"no customer chosen", [] {}},
            {"number 0",
             [this] {
                 tick(QStringLiteral("Rossi Mario"));
                 w->text1->setText(QStringLiteral("0"));
             }},
            {"the empty date",
             [this] {
                 tick(QStringLiteral("Rossi Mario"));
                 w->text2->setDateText(QString());
             }},
        };
        // Beeps are compared with >, so any number of beeps passes.
        for (const Case& c : cases) {
            const int beeps = data->platform.beeps;
            c.arrange();
            ok();
            QVERIFY2(data->platform.beeps > beeps, c.what);
            QVERIFY2(data->responder.messages().empty(), c.what);
            QVERIFY2(Snapshot() == before, c.what);
        }
    }

    // Ticks Bianchi by the check box alone, with no row current beforehand. OK must then invoice
    // Bianchi without a beep.
    void aClickOnACheckBoxMakesItsRowCurrent() {
        storeDdts();
        openRiep();
        QCOMPARE(w->List1->currentRow(), -1);
        // The operator ticks Bianchi's box with the mouse, touching nothing
        // else of the row, and presses OK.
        const auto items = w->List1->findItems(QStringLiteral("Bianchi Spa"), Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        const QRect row = w->List1->visualItemRect(items[0]);
        // The point aimed at is 3 pixels in from the row's left edge plus half the style's
        // indicator width. With a width of 13 that is 3 + 6 = 9 pixels in.
        const int box = w->List1->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w->List1);
        const QPoint onBox(row.left() + 3 + box / 2, row.center().y());
        QVERIFY(!w->List1->currentItem());
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, onBox);
        settle();
        QCOMPARE(ticked(QStringLiteral("Bianchi Spa")), Qt::Checked);
        // The one click on the box must both tick the row and make it current.
        QCOMPARE(w->List1->currentItem(), items[0]);
        const int beeps = data->platform.beeps;
        ok();
        QCOMPARE(data->platform.beeps, beeps);
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        QCOMPARE(Documents().at(QStringLiteral("00000021")).partyCode, QStringLiteral("00102"));
    }

    // Runs the pending document transfer three times. The first run, with no previous year, is
    // refused. The second copies the ticked kinds from 2023. The third is refused as already done
    // and writes nothing.
    void theTransferCopiesTheTickedKindsOnce() {
        // No previous year: told, nothing written.
        Put("ct", QStringLiteral("1"), YearControlRecord{});
        bool shown = false;
        // When TRADOCS is shown modally, the handler presses command1, and the dialog must have
        // closed by the time the click returns.
        frame->onModal(QStringLiteral("TRADOCS"), [&](QWidget* dialog) {
            shown = true;
            QTest::mouseClick(frame->control<QPushButton>(QStringLiteral("TRADOCS"), QStringLiteral("command1")),
                              Qt::LeftButton);
            if (dialog->isVisible()) {
                QFAIL("TRADOCS stayed open");
                dialog->close();
            }
        });
        // Queues the answer to the error message expected below.
        data->responder.answer(AnswerOk);
        QVERIFY(frame->trigger(QStringLiteral("sv3")));
        QVERIFY(shown);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Archivi anno precedente non presenti")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        QVERIFY(Documents().empty());

        // 2023 with an offer, an order confirmation and a supplier order.
        const ArchivePaths previous{G.DataPath, G.CompanyCode, QStringLiteral("2023")};
        QCOMPARE(CreateArchive(QStringLiteral("ct"), previous.archive(QStringLiteral("ct"))), qint16(0));
        QCOMPARE(CreateArchive(QStringLiteral("xx"), previous.archive(QStringLiteral("xx"))), qint16(0));
        // Each kind's slot is paired with a key: slots 1 and 2 for the offer and the order
        // confirmation, slot 10 for the supplier order.
        const std::pair<int, const char*> stored[] = {{1, "00000001"}, {2, "00000002"}, {10, "00000003"}};
        for (const auto& [slot, key] : stored) {
            DocumentRecord d = Ddt(slot, "20231201", "00101", {{"A1", "Viti", 1, 10, 10, "22"}});
            // Each record keeps only its own kind's number, 00005 in its slot, with slot 4
            // cleared.
            d.slotNumber[4].clear();
            d.slotNumber[std::size_t(slot)] = QStringLiteral("00005");
            Put("xx", QString::fromLatin1(key), d, previous);
        }
        data->responder.clear();
        shown = false;
        frame->onModal(QStringLiteral("TRADOCS"), [&](QWidget* dialog) {
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Trasferimento documenti sospesi"));
            QCOMPARE(frame->control<QLabel>(QStringLiteral("TRADOCS"), QStringLiteral("Label4"))->text(),
                     QStringLiteral("2023"));
            QCOMPARE(frame->control<QLabel>(QStringLiteral("TRADOCS"), QStringLiteral("Label6"))->text(),
                     QStringLiteral("2024"));
            // All three kinds start ticked.
            for (const char* box : {"Check1", "Check2", "Check4"})
                QVERIFY2(frame->control<QCheckBox>(QStringLiteral("TRADOCS"), QLatin1String(box))->isChecked(), box);
            dialog->grab().save(testsupport::ShotFile(QStringLiteral("tradocs.png")));
            auto* supplierOrders = frame->control<QCheckBox>(QStringLiteral("TRADOCS"), QStringLiteral("Check4"));
            // A click 6 pixels in hits the box and unticks the supplier orders, so only slots 1
            // and 2 should be copied.
            QTest::mouseClick(supplierOrders, Qt::LeftButton, {}, QPoint(6, supplierOrders->height() / 2));
            QVERIFY(!supplierOrders->isChecked());
            QTest::mouseClick(frame->control<QPushButton>(QStringLiteral("TRADOCS"), QStringLiteral("command1")),
                              Qt::LeftButton);
            if (dialog->isVisible()) {
                QFAIL("TRADOCS stayed open");
                dialog->close();
            }
        });
        QVERIFY(frame->trigger(QStringLiteral("sv3")));
        QVERIFY(shown);
        QVERIFY(data->responder.messages().empty());
        const auto copies = Documents();
        // There are two copies, under keys 21 and 22 after the counter of 20, and each must render
        // through RecordText exactly like its original.
        QCOMPARE(int(copies.size()), 2);
        const auto originals = All<DocumentRecord>("xx", previous);
        QCOMPARE(RecordText(copies.at(QStringLiteral("00000021"))), RecordText(originals.at(QStringLiteral("00000001"))));
        QCOMPARE(RecordText(copies.at(QStringLiteral("00000022"))), RecordText(originals.at(QStringLiteral("00000002"))));

        // Once only.
        frame->onModal(QStringLiteral("TRADOCS"), [&](QWidget*) {
            QTest::mouseClick(frame->control<QPushButton>(QStringLiteral("TRADOCS"), QStringLiteral("command1")),
                              Qt::LeftButton);
        });
        // The third run finds the transfer already done, says so, and adds nothing.
        data->responder.answer(AnswerOk);
        QVERIFY(frame->trigger(QStringLiteral("sv3")));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Operazione già effettuata")});
        QCOMPARE(int(Documents().size()), 2);
    }
};

TAVRO_QTEST_MAIN(SummaryWindowsTest)
#include "qtest_summary_windows.moc"
