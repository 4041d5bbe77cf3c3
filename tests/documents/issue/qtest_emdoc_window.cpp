// The document issue window reached from its menu key and driven through its
// named controls: what it shows when it opens, what each document type
// changes, the withholding box, the transport page, the party field with its
// checks by type, its lines and destinations and its buttons, and the new
// document and close commands.

#include "documents/issue/EMDOC.h"

#include "shared/EntryFields.h"
#include "shared/StatusHint.h"
#include "tests/documents/issue/IssueWindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

// Qt Test case for the document issue window; QTest runs init before each slot and cleanup after
// it, so every slot starts from a window just opened through the kit and works on it through w and
// the kit's recorded data.
class EmdocWindowTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;
    // Null until init assigns it; the slots dereference it without checking, relying on the
    // QVERIFY in init, since QTest does not run a test function whose init failed.
    EMDOC* w = nullptr;

private slots:
    // Starts the kit and opens a new window through it, then verifies that open returned a window
    // so that no slot works on a null pointer.
    void init() {
        kit.start();
        w = kit.open();
        QVERIFY(w);
    }
    // Runs after every slot, failed ones included, so the next init starts the kit again from
    // stopped.
    void cleanup() { kit.stop(); }

    // Checks the window as it first appears: type 9 checked and holding the focus, customer
    // captions, the second and third tabs and Command2 disabled, three options checked by default,
    // and the ranges of the combos, the scroll bar and the row labels.
    void opensOnTheInvoice() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Emissione documenti"));
        QVERIFY(w->typeOption(9)->isChecked());
        QCOMPARE(kit.focused(), QStringLiteral("Option1(9)"));
        QCOMPARE(w->Label3->text(), QStringLiteral("Cliente"));
        QCOMPARE(w->Command7->text(), QStringLiteral("N&uovo cliente"));
        QCOMPARE(w->text10->text(), QStringLiteral("Vendita"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("15/03/2024"));
        QVERIFY(!w->TabPro1->isTabEnabled(1));
        QVERIFY(!w->TabPro1->isTabEnabled(2));
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(w->Option19->isChecked());
        QVERIFY(w->Option16->isChecked());
        QVERIFY(w->Option13->isChecked());
        // Twenty-one items whose text equals their index, 0 through 20, so item 20 reads "20" and
        // the first item is the current one.
        QCOMPARE(w->Combo1->count(), 21);
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("0"));
        QCOMPARE(w->Combo1->itemText(20), QStringLiteral("20"));
        // Nine items with "1" current, the first of them.
        QCOMPARE(w->Combo2->count(), 9);
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("1"));
        // The scroll bar starts disabled while already spanning 1 to 86.
        QVERIFY(!w->Scroll1->isEnabled());
        QCOMPARE(w->Scroll1->minimum(), 1);
        QCOMPARE(w->Scroll1->maximum(), 86);
        // Each of the fifteen prog labels shows its own index; prog is indexed with size_t, hence
        // the cast of the loop counter.
        for (int i = 1; i <= 15; ++i) QCOMPARE(w->prog[size_t(i)]->text(), QString::number(i));
        QCOMPARE(w->LabelSPIN->text(), QStringLiteral("1"));
        // Every named control is found by the adapter.
        for (const char* name : {"text1", "text2", "text7", "Codice(1)", "des(15)", "importo(7)", "Sconto1(3)",
                                 "sconto3(15)", "prog(15)", "Scroll1", "Spin1", "LabelSPIN", "command1", "Command2",
                                 "command8", "Command3", "Command4", "CSCmdBtn1", "CSCmdBtn2", "CSCmdBtn3", "colli",
                                 "datatrasporto", "oratrasporto", "Vettorenome", "vettorevia", "Riganote", "Option1(13)"})
            QVERIFY2(kit.control(QLatin1String(name)), name);
    }

    // One row per document type number with the captions it must set and whether each check box
    // shows: only type 9 shows Check1 and only type 10 shows Check2, types 5, 11 and 12 take the
    // supplier captions, and type 5 alone changes the reason to "Reso".
    void typeSwitch_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("withholding");
        QTest::addColumn<bool>("earlierYear");
        const QString c = QStringLiteral("Cliente"), f = QStringLiteral("Fornitore");
        const QString nc = QStringLiteral("N&uovo cliente"), nf = QStringLiteral("N&uovo fornitore");
        const QString v = QStringLiteral("Vendita");
        QTest::newRow("offer") << 1 << c << nc << v << false << false;
        QTest::newRow("order confirmation") << 2 << c << nc << v << false << false;
        QTest::newRow("DDT") << 4 << c << nc << v << false << false;
        QTest::newRow("return note") << 5 << f << nf << QStringLiteral("Reso") << false << false;
        QTest::newRow("invoice") << 9 << c << nc << v << true << false;
        QTest::newRow("credit note") << 10 << c << nc << v << false << true;
        QTest::newRow("supplier order") << 11 << f << nf << v << false << false;
        QTest::newRow("goods received") << 12 << f << nf << v << false << false;
        QTest::newRow("internal unload") << 13 << c << nc << v << false << false;
    }
    // Switches to type 5 and then to the row's type, comparing the party caption, the new-party
    // button, the reason and both check boxes with the row.
    void typeSwitch() {
        QFETCH(int, type);
        QFETCH(QString, party);
        QFETCH(QString, button);
        QFETCH(QString, reason);
        QFETCH(bool, withholding);
        QFETCH(bool, earlierYear);
        // From the return note, so that every caption is set again.
        QTest::mouseClick(w->typeOption(5), Qt::LeftButton);
        // For the return-note row this second click lands on the option already checked, so that
        // row checks the captions type 5 itself set.
        QTest::mouseClick(w->typeOption(type), Qt::LeftButton);
        QVERIFY(w->typeOption(type)->isChecked());
        QCOMPARE(w->Label3->text(), party);
        QCOMPARE(w->Command7->text(), button);
        QCOMPARE(w->text10->text(), reason);
        // isVisibleTo(w) depends only on whether the box is hidden inside the window, not on
        // whether the window is on screen.
        QCOMPARE(w->Check1->isVisibleTo(w), withholding);
        QCOMPARE(w->Check2->isVisibleTo(w), earlierYear);
    }

    // With a zero rate the click raises one message and leaves the box unchecked and its labels
    // hidden; with a rate of 20 the box checks and shows both labels, and switching to type 4
    // unchecks and hides the box, hides Label900 and empties Label901.
    void withholdingBox() {
        // Without a rate in the parameters the box refuses with its message.
        G.param.rb.withholdingTaxRate = 0;
        // Sets the answer for the message the click below raises, so the message returns instead
        // of waiting.
        kit.data().responder.answer(1);
        QTest::mouseClick(w->Check1, Qt::LeftButton);
        QCOMPARE(kit.data().responder.texts(),
                 QStringList{QStringLiteral("Non risulta registrata nei parametri di gestione l'aliquota della "
                                            "ritenuta d'acconto da applicare. La fattura non può essere emessa.")});
        // Only the first recorded message is examined, and the texts check above shows it is the
        // only one.
        QCOMPARE(kit.data().responder.messages().front().buttons, 48);
        QVERIFY(kit.data().responder.messages().front().title.isEmpty());
        QVERIFY(!w->Check1->isChecked());
        QVERIFY(!w->Label900->isVisibleTo(w));
        // With a rate the labels show; another type clears the box.
        G.param.rb.withholdingTaxRate = 20;
        // Emptying the record here lets the final check show that neither the second click nor the
        // type switch raised a message.
        kit.data().responder.clear();
        QTest::mouseClick(w->Check1, Qt::LeftButton);
        QVERIFY(w->Check1->isChecked());
        QVERIFY(w->Label900->isVisibleTo(w));
        QCOMPARE(w->Label900->text(), QStringLiteral("Importo rit.acconto:"));
        QVERIFY(w->Label901->isVisibleTo(w));
        // Type 4 is one of the types whose row in typeSwitch_data hides Check1.
        QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
        QVERIFY(!w->Check1->isChecked());
        QVERIFY(!w->Check1->isVisibleTo(w));
        QVERIFY(!w->Label900->isVisibleTo(w));
        QVERIFY(w->Label901->text().isEmpty());
        QVERIFY(kit.data().responder.messages().empty());
    }

    // Checks that Option18 and Option20 disable both carrier labels and both carrier fields while
    // keeping the typed carrier name, and that Option19, checked when the window opens, enables
    // them again.
    void carrierFieldsFollowTransportBy() {
        // The second and third tabs start disabled, as opensOnTheInvoice shows, so the kit enables
        // them before the transport page is used.
        kit.enablePages();
        w->TabPro1->setCurrentIndex(2);
        // Text is set before the fields are disabled, so the later comparisons show that disabling
        // does not clear it.
        w->Vettorenome->setText(QStringLiteral("Trasporti Rossi"));
        QTest::mouseClick(w->Option18, Qt::LeftButton);
        for (QWidget* c : std::initializer_list<QWidget*>{w->Label22, w->Label23, w->Vettorenome, w->vettorevia})
            QVERIFY(!c->isEnabled());
        QCOMPARE(w->Vettorenome->text(), QStringLiteral("Trasporti Rossi"));
        QTest::mouseClick(w->Option20, Qt::LeftButton);
        QVERIFY(!w->Vettorenome->isEnabled());
        QTest::mouseClick(w->Option19, Qt::LeftButton);
        for (QWidget* c : std::initializer_list<QWidget*>{w->Label22, w->Label23, w->Vettorenome, w->vettorevia})
            QVERIFY(c->isEnabled());
        QCOMPARE(w->Vettorenome->text(), QStringLiteral("Trasporti Rossi"));
    }

    // Typed one key at a time, "32768" goes 3, 32, 327, 3276, and the last 8 is refused because
    // 32768 would exceed 32767, the largest signed 16-bit value; 32767 itself is accepted in full.
    void packagesAboveTheRecordAreRefusedWhenTyped() {
        kit.enablePages();
        w->colli->setFocus();
        w->colli->clear();
        QTest::keyClicks(w->colli, QStringLiteral("32768"));
        QCOMPARE(w->colli->text(), QStringLiteral("3276"));
        w->colli->clear();
        QTest::keyClicks(w->colli, QStringLiteral("32767"));
        QCOMPARE(w->colli->text(), QStringLiteral("32767"));
    }

    // Covers the transport date, which stays empty when untouched, shows today's date on entry and
    // holds the focus after an invalid date, and then the time field, which empties when left as
    // its bare mask.
    void transportDate() {
        kit.enablePages();
        w->TabPro1->setCurrentIndex(2);
        // Entering shows today's date whatever was there; untouched and
        // emptied it leaves no date.
        kit.enter(w->datatrasporto, QString());
        QCOMPARE(w->datatrasporto->text(), QString());
        // TabFocusReason enters the field as the Tab key would, and settle lets the handling
        // queued by the focus change run before the check.
        w->datatrasporto->setFocus(Qt::TabFocusReason);
        kit.settle();
        QCOMPARE(w->datatrasporto->dateText(), QStringLiteral("15/03/2024"));
        // A date outside the year keeps the focus after the date message.
        w->datatrasporto->setDateText(QStringLiteral("31/04/2024"));
        // The answer is set before the Tab so that the message raised on leaving returns at once.
        kit.data().responder.answer(1);
        QTest::keyClick(w->datatrasporto, Qt::Key_Tab);
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QCOMPARE(kit.focused(), QStringLiteral("datatrasporto"));
        // A valid date replaces the refused one so that moving to the time field does not raise
        // the message again.
        w->datatrasporto->setDateText(QStringLiteral("30/04/2024"));
        // The time field empties when left as its mask.
        w->oratrasporto->setFocus(Qt::TabFocusReason);
        kit.settle();
        // On entry the empty time field displays its input mask, and leaving it unchanged clears
        // it.
        QCOMPARE(w->oratrasporto->displayText(), QStringLiteral("__.__"));
        QTest::keyClick(w->oratrasporto, Qt::Key_Tab);
        kit.settle();
        QCOMPARE(w->oratrasporto->displayText(), QString());
    }

    // Whether a name is accepted in the party field for each type: the same supplier is refused on
    // an invoice but accepted on types 12 and 13, an agent is accepted on type 5, an unknown name
    // is refused and an empty field is accepted.
    void partyChecksByType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("customer on an invoice") << 9 << "Rossi Mario" << true;
        QTest::newRow("supplier on an invoice") << 9 << "Alba Forniture" << false;
        QTest::newRow("supplier on a goods-received note") << 12 << "Alba Forniture" << true;
        QTest::newRow("agent as supplier on a return note") << 5 << "Agenzia Verdi" << true;
        QTest::newRow("customer on a supplier order") << 11 << "Rossi Mario" << false;
        QTest::newRow("supplier on an internal unload") << 13 << "Alba Forniture" << true;
        QTest::newRow("unknown name") << 4 << "Nessuno" << false;
        QTest::newRow("empty") << 9 << "" << true;
    }
    // A refusal is one beep with the focus kept in text7; an acceptance is no beep with the focus
    // moved on, and neither case raises a message box.
    void partyChecksByType() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QTest::mouseClick(w->typeOption(type), Qt::LeftButton);
        // Beeps are counted from here, so those caused by the type switch are not counted.
        const int before = kit.data().platform.beeps;
        kit.enter(w->text7, name);
        QCOMPARE(kit.data().platform.beeps - before, accepted ? 0 : 1);
        QCOMPARE(kit.focused() == QLatin1String("text7"), !accepted);
        QVERIFY(kit.data().responder.messages().empty());
    }

    // Entering a known customer fills Label34 to Label36 with its lines, sets Spin1 to 1 and shows
    // its first destination; stepping up shows the second, and stepping past the last leaves
    // Label30 empty while LabelSPIN still shows 3.
    void partyLinesAndDestinations() {
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        QCOMPARE(w->Label34->text(), QStringLiteral("di Rossi & C."));
        QCOMPARE(w->Label35->text(), QStringLiteral("Via Roma 1"));
        QCOMPARE(w->Label36->text(), QStringLiteral("20100 Milano"));
        QCOMPARE(w->Spin1->value(), 1);
        QCOMPARE(w->LabelSPIN->text(), QStringLiteral("1"));
        QCOMPARE(w->Label30->text(), QStringLiteral("Magazzino nord"));
        QCOMPARE(w->Label31->text(), QStringLiteral("Via Po 2"));
        QCOMPARE(w->Label32->text(), QStringLiteral("Torino"));
        w->Spin1->stepUp();
        QCOMPARE(w->LabelSPIN->text(), QStringLiteral("2"));
        QCOMPARE(w->Label30->text(), QStringLiteral("Cantiere sud"));
        w->Spin1->stepUp();
        QCOMPARE(w->LabelSPIN->text(), QStringLiteral("3"));
        QVERIFY(w->Label30->text().isEmpty());
        // Entering the field again empties the lines and the destination.
        w->text7->setFocus(Qt::TabFocusReason);
        kit.settle();
        QVERIFY(w->Label34->text().isEmpty());
        QVERIFY(w->Label30->text().isEmpty());
        QCOMPARE(w->Spin1->value(), 0);
        QVERIFY(w->LabelSPIN->text().isEmpty());
        // The status hint names F5, the key partyLookupByType presses in this field.
        QCOMPARE(StatusHintText(), QStringLiteral("F5 ricerca facilitata"));
    }

    // The lookup window F5 opens per type: ricerca3 for types 12 and 5, ricerca2 for types 13 and
    // 1.
    void partyLookupByType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("lookup");
        QTest::newRow("goods-received note") << 12 << "ricerca3";
        QTest::newRow("return note") << 5 << "ricerca3";
        QTest::newRow("internal unload") << 13 << "ricerca2";
        QTest::newRow("offer") << 1 << "ricerca2";
    }
    // Registers both lookup windows as modal so that opening either is recorded, then presses F5
    // in text7; comparing with a one-item list proves exactly one lookup opened, the row's.
    void partyLookupByType() {
        QFETCH(int, type);
        QFETCH(QString, lookup);
        QTest::mouseClick(w->typeOption(type), Qt::LeftButton);
        kit.frame().registerStandIn(QStringLiteral("ricerca2"), windows::Modality::Modal);
        kit.frame().registerStandIn(QStringLiteral("ricerca3"), windows::Modality::Modal);
        // Forgetting earlier records leaves only the window opened by the F5 below in the list.
        kit.frame().forgetModalShown();
        w->text7->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClick(w->text7, Qt::Key_F5);
        kit.settle();
        QCOMPARE(kit.frame().modalShown(), QStringList{lookup});
    }

    // With completion switched on, two typed letters stay as typed, while the third completes to
    // the stored name and selects the completed part, so what is typed next replaces the
    // suggestion.
    void nameCompletionOverTheTypesKind() {
        G.param.rb.nameCompletionOn = 1;
        w->text7->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClicks(w->text7, QStringLiteral("ro"));
        QCOMPARE(w->text7->text(), QStringLiteral("ro"));
        QTest::keyClicks(w->text7, QStringLiteral("s"));
        QCOMPARE(w->text7->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(w->text7->selectedText(), QStringLiteral("si Mario"));
        // A prefix only a supplier has is not completed in a customer document.
        w->text7->clear();
        QTest::keyClicks(w->text7, QStringLiteral("alb"));
        QCOMPARE(w->text7->text(), QStringLiteral("alb"));
    }

    // The four windows the party buttons open are registered as modeless so their opening is
    // recorded; Command5 needs a name in text7, Command7 empties PendingPartyName, and the type
    // decides whether Command7 opens RCLIENTE or regforn.
    void partyButtons() {
        kit.frame().registerStandIn(QStringLiteral("VISCLI"), windows::Modality::Modeless);
        kit.frame().registerStandIn(QStringLiteral("VARCLI"), windows::Modality::Modeless);
        kit.frame().registerStandIn(QStringLiteral("RCLIENTE"), windows::Modality::Modeless);
        kit.frame().registerStandIn(QStringLiteral("regforn"), windows::Modality::Modeless);
        // Without a name the card buttons open nothing.
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QVERIFY(!kit.frame().openWindows().contains(QStringLiteral("VISCLI")));
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        kit.settle();
        QVERIFY(kit.frame().openWindows().contains(QStringLiteral("VISCLI")));
        QCOMPARE(G.PendingPartyName, QStringLiteral("Rossi Mario"));
        QTest::mouseClick(w->command6, Qt::LeftButton);
        kit.settle();
        QVERIFY(kit.frame().openWindows().contains(QStringLiteral("VARCLI")));
        // A value set beforehand lets the check after the click show that Command7 empties
        // PendingPartyName.
        G.PendingPartyName = QStringLiteral("x");
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        kit.settle();
        QVERIFY(kit.frame().openWindows().contains(QStringLiteral("RCLIENTE")));
        QVERIFY(G.PendingPartyName.isEmpty());
        // Type 12 takes the supplier captions, so the same button now opens regforn.
        QTest::mouseClick(w->typeOption(12), Qt::LeftButton);
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        kit.settle();
        QVERIFY(kit.frame().openWindows().contains(QStringLiteral("regforn")));
    }

    // Changes the stored address of the party behind the window, then activation makes the window
    // read the party again: the new address shows, Spin1 returns to 1 with its first destination,
    // and the workspace keeps party code 00100.
    void activationReadsThePartyAgain() {
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        w->Spin1->setValue(2);
        {
            Table<AccountRecord> pc("pc");
            // Each call is compared with vmx::Ok so that a failing read or store ends the slot
            // before the event.
            QCOMPARE(pc.open(), qint16(vmx::Ok));
            AccountRecord a;
            QCOMPARE(pc.find(QStringLiteral("00100"), a), qint16(vmx::Ok));
            a.address = QStringLiteral("Corso Italia 9");
            QCOMPARE(pc.put(QStringLiteral("00100"), a, vmx::Replace), qint16(vmx::Ok));
        }
        // sendEvent delivers the event synchronously, so the labels can be checked right after it
        // without settling.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        QCOMPARE(w->Label35->text(), QStringLiteral("Corso Italia 9"));
        QCOMPARE(w->Spin1->value(), 1);
        QCOMPARE(w->Label30->text(), QStringLiteral("Magazzino nord"));
        QCOMPARE(w->workspace().party.code, QStringLiteral("00100"));
    }

    // Closing with Command4 after a party is entered raises no message, and the window opened next
    // shows an empty party field and no party lines.
    void cancelClosesAndReopensEmpty() {
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        kit.settle();
        QVERIFY(!kit.frame().openWindows().contains(QStringLiteral("EMDOC")));
        QVERIFY(kit.data().responder.messages().empty());
        // w is reassigned because the window it pointed to has been closed.
        w = kit.open();
        QVERIFY(w->text7->text().isEmpty());
        QVERIFY(w->Label34->text().isEmpty());
    }
};

TAVRO_QTEST_MAIN(EmdocWindowTest)
#include "qtest_emdoc_window.moc"
