// The document from a previous document, opened from its menu key and
// driven through its named controls: the sources and the targets they
// allow, the loading of the source with its refusals, the number proposed
// and checked in the target's series, the checks of "&Registra" with their
// texts, the postings and the chain record of each target, the fields
// emptied after registering, and the copies printed.

#include "documents/issue/PREDOC.h"

#include "shared/EntryFields.h"
#include "shared/Table.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/layouts/LayoutsKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Waits.h"
#include "tests/support/Typing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QPointer>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// A chain holding `number` in `slot`, dated 10 March 2024.
void putChain(const QString& key, int slot, qint32 number, const QString& party, DocumentRecord d) {
    // The slot index picks the pair of number and date entries the chain holds; d arrives by
    // value, so the caller's record is left as it was.
    d.slotNumber[std::size_t(slot)] = FiveDigits(number);
    d.slotDate[std::size_t(slot)] = QStringLiteral("20240310");
    d.partyCode = party;
    Table<DocumentRecord> xx("xx");
    // The checks short-circuit, so put runs only after a successful open and flush only after a
    // successful put; qFatal ends the whole run because every slot relies on these chains.
    if (xx.open() != vmx::Ok || xx.put(key, d, vmx::Store) != vmx::Ok || xx.flush() != vmx::Ok)
        qFatal("chain %s not stored", qPrintable(key));
}

// Reads the stored chain under key, as the slots do after registering to see what the window
// wrote.
DocumentRecord chain(const QString& key) { return postingkit::Documents()[key]; }

}  // namespace

// Qt Test case for the window that issues a document from a previous one; init rebuilds the data,
// the stored chains, the frame and the window for every slot, and cleanup tears them down in
// reverse order.
class PredocTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // Built on *data in init; cleanup resets it before data, the reverse of construction.
    std::unique_ptr<FrameAdapter> frame;
    PREDOC* w = nullptr;

    // Types the text and leaves the field with Tab, so the checks the window runs on leaving take
    // place.
    void enter(QLineEdit* field, const QString& text) { testsupport::EnterAndTab(field, text); }
    // Clicks the source option and then enters the number, so the source is looked up on leaving
    // text1; sourceRefusals shows an unknown number refused at this step.
    void chooseSource(int option, qint32 number) {
        w->Option1[option]->click();
        enter(w->text1, QString::number(number));
    }
    // Clicking an option takes the focus, as the mouse does.
    void chooseTarget(int option) {
        w->Option2[option]->setFocus(Qt::MouseFocusReason);
        w->Option2[option]->click();
        // Lets the focus change and the click's queued handling finish before the caller checks
        // anything.
        testsupport::Settle();
    }
    // Returns the object name of the window's focus widget, or an empty string when nothing in it
    // has the focus.
    QString focused() const {
        QWidget* f = w->focusWidget();
        return f ? f->objectName() : QString();
    }
    // Collects the target keys whose option is enabled, in the container's iteration order, which
    // comparisons such as {4, 6} rely on.
    QList<int> enabledTargets() const {
        QList<int> out;
        for (const auto& [i, o] : w->Option2)
            if (o->isEnabled()) out << i;
        return out;
    }
    QList<int> checkedTargets() const {
        QList<int> out;
        for (const auto& [i, o] : w->Option2)
            if (o->isChecked()) out << i;
        return out;
    }
    // Clicks command1, the "&Registra" button, and settles so the refusals or postings have
    // completed when the caller checks.
    void registra() {
        QTest::mouseClick(w->command1, Qt::LeftButton);
        testsupport::Settle();
    }
    // Checks only the last recorded message: its text, the title "Errore" and the buttons value
    // 48.
    void expectMessage(const QString& text) {
        const auto& m = data->responder.messages();
        QVERIFY2(!m.empty(), "no message");
        QCOMPARE(m.back().text, text);
        QCOMPARE(m.back().title, QStringLiteral("Errore"));
        QCOMPARE(m.back().buttons, 48);
    }

    // An accounting registration of invoice 16 in the sales register.
    void documenttestLine() {
        SalesRegisterLine l;
        l.invoiceNumber = QStringLiteral("00016");
        l.registrationNumber = QStringLiteral("00000001");
        Table<SalesRegisterLine> iv("iv");
        QCOMPARE(iv.open(), qint16(vmx::Ok));
        QCOMPARE(iv.put(QStringLiteral(" 900"), l, vmx::Store), qint16(vmx::Ok));
    }


private slots:
    // Builds fresh data for each slot: the company data, today's date and the date mask, the eight
    // chains the slots use, the register line and three counters, then starts the frame and opens
    // the window by its menu key.
    void init() {
        data = std::make_unique<TestData>(true);
        postingkit::PutCompanyData();
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        using postingkit::Document;
        // Order confirmation 5 of party 00102 with four of A1 and a note row, carrying a reason,
        // transport by 2, a carrier and a note line that
        // loadsTheSourceWithItsPartyDateAndTransport expects on loading.
        DocumentRecord confirmation = Document({{"A1", 4, 40, "22"}, {"*", 0, 0, "", "consegna urgente"}}, 40);
        confirmation.transportReason = QStringLiteral("Vendita");
        confirmation.transportBy = 2;
        confirmation.carrierName = QStringLiteral("Rapido Srl");
        confirmation.noteLine = QStringLiteral("Fragile");
        putChain(QStringLiteral("00000001"), 2, 5, QStringLiteral("00102"), confirmation);
        putChain(QStringLiteral("00000002"), 1, 3, QStringLiteral("00102"), Document({{"A1", 2, 20, "22"}}, 20));
        // DDT 7 already carries an invoice number in slot 6, which makes sourceRefusals see it as
        // followed.
        DocumentRecord invoiced = Document({{"A1", 1, 10, "22"}}, 10);
        invoiced.slotNumber[6] = QStringLiteral("00007");
        putChain(QStringLiteral("00000003"), 4, 7, QStringLiteral("00102"), invoiced);
        // The chains keyed 4 to 8 are, in turn, supplier order 9 of party 00201, DDT 8 of party
        // 00101, offer 11 of party 00999, DDT 12 whose only row is a note and whose total is 0,
        // and number 15 in slot 9, which the invoice series treats as taken.
        putChain(QStringLiteral("00000004"), 10, 9, QStringLiteral("00201"), Document({{"B2", 2, 10, "22"}}, 10));
        putChain(QStringLiteral("00000005"), 4, 8, QStringLiteral("00101"), Document({{"A1", 1, 100, "22"}}, 100));
        putChain(QStringLiteral("00000006"), 1, 11, QStringLiteral("00999"), Document({{"A1", 1, 10, "22"}}, 10));
        putChain(QStringLiteral("00000007"), 4, 12, QStringLiteral("00102"), Document({{"*", 0, 0, ""}}, 0));
        putChain(QStringLiteral("00000008"), 9, 15, QStringLiteral("00102"), Document({{"A1", 1, 10, "22"}}, 10));
        documenttestLine();
        // With bv and fv1 at 118 the window proposes 119, and a registered number above the
        // counter moves it, as 120 does for bv; bc goes from 4 to 5 after goods-received note 5.
        data->setCounter(QStringLiteral("bv"), 118);
        data->setCounter(QStringLiteral("fv1"), 118);
        data->setCounter(QStringLiteral("bc"), 4);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Today's date and the mask are set again after the frame starts, just before the window
        // is opened.
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        // Menu key q2 opens the window; qobject_cast gives null for a window of another class,
        // which the QVERIFY below catches.
        QVERIFY(frame->trigger(QStringLiteral("q2")));
        w = qobject_cast<PREDOC*>(frame->window(QStringLiteral("PREDOC")));
        QVERIFY(w);
        // Qt gives the keyboard focus only to widgets of the active window, so the focus checks in
        // every slot depend on this.
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
    }
    // Unloads every window first, so messages raised while closing count among the unexpected
    // ones, then resets frame before data.
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    // On opening, source 5 is checked and target 5 is the only one enabled and checked; the copies
    // combo already holds nine items but stays hidden until a document is registered, as
    // ddtFromAnOrderConfirmation shows.
    void opensOnADdtToBeInvoiced() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Emissione documento da precedente documento"));
        QVERIFY(w->Option1[5]->isChecked());
        QCOMPARE(checkedTargets(), QList<int>{5});
        QCOMPARE(enabledTargets(), QList<int>{5});
        QCOMPARE(w->text3->dateText(), QStringLiteral("15/03/2024"));
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(w->Combo1->isHidden());
        QCOMPARE(w->Combo1->count(), 9);
        QCOMPARE(w->Label6->text(), QStringLiteral("Cliente"));
        QCOMPARE(w->Option2[6]->text(), QStringLiteral("Fattura accompagn."));
    }

    // For each source option the enabled targets, with none checked, and the party heading; text1
    // is set to "4" before each click so the check can show that choosing a source empties it,
    // while text2 stays enabled.
    void eachSourceAllowsItsTargets() {
        const struct {
            int source;
            QList<int> targets;
            const char* heading;
        } cases[] = {{1, {4, 6}, "Cliente"}, {2, {4, 6}, "Cliente"}, {5, {5}, "Cliente"}, {6, {7}, "Fornitore"}};
        for (const auto& c : cases) {
            w->text1->setText(QStringLiteral("4"));
            w->Option1[c.source]->click();
            QCOMPARE(enabledTargets(), c.targets);
            QVERIFY(checkedTargets().isEmpty());
            QCOMPARE(w->Label6->text(), QString::fromLatin1(c.heading));
            QVERIFY(w->text1->text().isEmpty());
            QVERIFY(w->text2->isEnabled());
        }
        // A DDT or an accompanying invoice gets "Vendita" as its reason.
        w->Option1[1]->click();
        chooseTarget(6);
        QCOMPARE(w->text10->text(), QStringLiteral("Vendita"));
        QCOMPARE(checkedTargets(), QList<int>{6});
        // Choosing target 4 leaves only 4 checked, so checking one target unchecks another.
        chooseTarget(4);
        QCOMPARE(checkedTargets(), QList<int>{4});
    }

    // Source 2 number 5 is the chain keyed 1: its party and date fill the labels, transport by 2
    // checks Option13 and enables the carrier field, and Option12 disables it again;
    // SourceDocumentKey records the chain's key.
    void loadsTheSourceWithItsPartyDateAndTransport() {
        chooseSource(2, 5);
        QCOMPARE(w->Label7->text(), QStringLiteral("Bianchi Spa"));
        QCOMPARE(w->Label4->text(), QStringLiteral("10/03/2024"));
        QCOMPARE(w->text10->text(), QStringLiteral("Vendita"));
        QVERIFY(w->Option13->isChecked());
        QCOMPARE(w->text11->text(), QStringLiteral("Rapido Srl"));
        QVERIFY(w->text11->isEnabled());
        QCOMPARE(w->Riganote->text(), QStringLiteral("Fragile"));
        w->Option12->click();
        QVERIFY(!w->text11->isEnabled());
        QCOMPARE(w->SourceDocumentKey, QStringLiteral("00000001"));
    }

    // The party's first 23 characters show whole, wide letters too.
    void aLongPartyNameShowsItsFirst23CharactersWhole() {
        // The new name has 31 characters; the label keeps 23 of them, "MAGAZZINI" being 9, the
        // space 10, "MEDIOEVALI" reaching 20, the space 21 and "DI" 23.
        AccountRecord party;
        QString found, key;
        QCOMPARE(vmx::VmxGet(G.pc.handle, 0, vmx::Find, QStringLiteral("00102"), found, key, party), qint16(vmx::Ok));
        party.accountName = QStringLiteral("MAGAZZINI MEDIOEVALI DI MWM SPA");
        QCOMPARE(vmx::VmxPut(G.pc.handle, QStringLiteral("00102"), party, vmx::Replace), qint16(vmx::Ok));
        // The change is flushed so that the lookup run by chooseSource reads the new name.
        vmx::VmxFlush(G.pc.handle);
        chooseSource(2, 5);
        QCOMPARE(w->Label7->text(), QStringLiteral("MAGAZZINI MEDIOEVALI DI"));
        // boundingRect with the label's width, a tall height and word wrapping gives the room the
        // text needs, which must fit within the label's own size.
        const QRect need = w->Label7->fontMetrics().boundingRect(QRect(0, 0, w->Label7->width(), 10000),
                                                                  Qt::TextWordWrap, w->Label7->text());
        QVERIFY2(need.width() <= w->Label7->width() && need.height() <= w->Label7->height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(need.width())
                                .arg(need.height())
                                .arg(w->Label7->width())
                                .arg(w->Label7->height())));
    }

    void sourceRefusals() {
        // A number no document of the type holds: a beep, 0, no message.
        const int beeps = data->platform.beeps;
        chooseSource(2, 99);
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(w->text1->text(), QStringLiteral("0"));
        QCOMPARE(focused(), QStringLiteral("text1"));
        QVERIFY(data->responder.messages().empty());

        // Number 7 of source 5 is the DDT whose slot 6 is filled; number 11 of source 1 is the
        // offer of party 00999, refused with the message that no matching party is found.
        const struct {
            int source;
            qint32 number;
            const char* message;
        } cases[] = {
            {5, 7, "Documento successivo già emesso"},  // the DDT is invoiced
            {1, 11, "Non è stato trovato il cliente/forn. corrispondente nel piano dei conti"},
        };
        for (const auto& c : cases) {
            data->responder.answer(1);
            chooseSource(c.source, c.number);
            expectMessage(QString::fromUtf8(c.message));
            QCOMPARE(focused(), QStringLiteral("text1"));
            // Unlike the unknown number above, which becomes "0", a number refused with a message
            // stays as typed.
            QCOMPARE(w->text1->text(), QString::number(c.number));
        }
        // An order confirmation with a DDT is followed even without invoice.
        DocumentRecord d = chain(QStringLiteral("00000001"));
        // The confirmation now has a DDT number in slot 4 and still nothing in slot 6, and is
        // refused as followed all the same.
        d.slotNumber[4] = QStringLiteral("00090");
        layoutskit::store("xx", QStringLiteral("00000001"), d);
        data->responder.answer(1);
        chooseSource(2, 5);
        expectMessage(QStringLiteral("Documento successivo già emesso"));
    }

    // A source number no document holds, typed and not yet left: "&Annulla"
    // clicked, held a while before it is let go, or pressed by its Alt key
    // closes the window at once, with no beep and no message.
    void annullaClosesFromASourceNumberNotFound_data() {
        QTest::addColumn<int>("how");  // 0 clicked, 1 held a while, 2 Alt key
        QTest::newRow("clicked") << 0;
        QTest::newRow("held a while") << 1;
        QTest::newRow("Alt key") << 2;
    }
    // Types 99 into the source number for source 2 without leaving the field, then uses "&Annulla"
    // in the way the row names, expecting the window closed with no beep and no message.
    void annullaClosesFromASourceNumberNotFound() {
        QFETCH(int, how);
        w->Option1[2]->click();
        w->text1->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        // Selecting the text first makes the typed digits replace whatever the field held.
        w->text1->selectAll();
        QTest::keyClicks(w->text1, QStringLiteral("99"));
        const int beeps = data->platform.beeps;
        // A QPointer turns null if the window is deleted, so the check below holds whether the
        // window is deleted or only hidden.
        const QPointer<PREDOC> going = w;
        QCOMPARE(w->Command3->text(), QStringLiteral("&Annulla"));
        if (how == 0) {
            QTest::mouseClick(w->Command3, Qt::LeftButton);
        } else if (how == 1) {
            QTest::mousePress(w->Command3, Qt::LeftButton);
            testsupport::Settle();
            QTest::mouseRelease(w->Command3, Qt::LeftButton);
        } else {
            // Alt with A is the mnemonic of "&Annulla", pressed while the cursor is still in the
            // number.
            QTest::keyClick(w->text1, Qt::Key_A, Qt::AltModifier);
        }
        testsupport::Settle();
        // QTRY_VERIFY retries for a while, since the close may come after the queued events
        // already handled.
        QTRY_VERIFY(!going || !going->isVisible());
        QCOMPARE(data->platform.beeps, beeps);
        QVERIFY(data->responder.messages().empty());
    }

    // A DDT whose transport data hold Aspetto "Scatole", N.colli 3 and
    // Causale "Reso", its number typed: "&Annulla" pressed and let go off it
    // (the window stays), Tab onto it and a click back into the number, or
    // the number shown and never left.  The DDT is loaded by then, or by
    // "&Registra", which then issues nothing until it is pressed again: the
    // deferred invoice issued from it leaves its transport data as they
    // were.  A number no DDT has, so left, is refused as leaving it refuses
    // it (a beep, "0", the cursor back) and "&Registra" issues nothing.
    void aSourceNumberLeftForAnnullaThatDoesNotActIsLoaded_data() {
        QTest::addColumn<int>("how");  // 0 let go off it, 1 Tab onto it and back, 2 never left
        QTest::addColumn<qint32>("number");
        QTest::newRow("let go off Annulla") << 0 << 8;
        QTest::newRow("Tab onto Annulla, a click back") << 1 << 8;
        QTest::newRow("never left") << 2 << 8;
        QTest::newRow("no DDT, let go off Annulla") << 0 << 99;
        QTest::newRow("no DDT, Tab onto Annulla, a click back") << 1 << 99;
        QTest::newRow("no DDT, never left") << 2 << 99;
    }
    // Stores the DDT keyed 5 with transport data, chooses source 5 and leaves the number in the
    // way the row names; a found DDT is loaded by then or by the first "&Registra", and an unknown
    // number is refused with a beep and "0".
    void aSourceNumberLeftForAnnullaThatDoesNotActIsLoaded() {
        QFETCH(int, how);
        QFETCH(qint32, number);
        DocumentRecord ddt = chain(QStringLiteral("00000005"));
        ddt.goodsAppearance = QStringLiteral("Scatole");
        ddt.packageCount = 3;
        ddt.transportReason = QStringLiteral("Reso");
        layoutskit::store("xx", QStringLiteral("00000005"), ddt);
        // The document count before, compared later to show that a "&Registra" which only loads
        // stores nothing.
        const auto before = postingkit::Documents();
        w->Option1[5]->setFocus(Qt::MouseFocusReason);
        w->Option1[5]->click();
        testsupport::Settle();
        const int beeps = data->platform.beeps;
        if (how == 2) {
            // Shown, the cursor elsewhere all along.
            w->text1->setText(QString::number(number));
        } else {
            QTest::mouseClick(w->text1, Qt::LeftButton);
            testsupport::Settle();
            w->text1->selectAll();
            QTest::keyClicks(w->text1, QString::number(number));
            if (how == 0) {
                // Presses "&Annulla" and lets go elsewhere, so the button does not act while its
                // press has moved the focus out of text1.
                testsupport::PressAndLetGoOff(w->Command3);
            } else {
                w->Command3->setFocus(Qt::TabFocusReason);
                testsupport::Settle();
                QTest::mouseClick(w->text1, Qt::LeftButton);
                testsupport::Settle();
            }
            QVERIFY(w->isVisible());
            if (number == 8) {
                QCOMPARE(w->Label7->text(), QStringLiteral("Rossi Mario"));
                QCOMPARE(w->aspetto->text(), QStringLiteral("Scatole"));
                QCOMPARE(w->text13->text(), QStringLiteral("3"));
                QCOMPARE(w->text10->text(), QStringLiteral("Reso"));
            } else {
                QCOMPARE(data->platform.beeps, beeps + 1);
                QCOMPARE(w->text1->text(), QStringLiteral("0"));
                QTRY_COMPARE(focused(), QStringLiteral("text1"));
                // The "0" put back is selected whole, so the digits typed next replace it, "98"
                // giving "98".
                QCOMPARE(w->text1->selectedText(), QStringLiteral("0"));
                // The digits typed next replace it.
                QTest::keyClicks(w->text1, QStringLiteral("98"));
                QCOMPARE(w->text1->text(), QStringLiteral("98"));
                QVERIFY(data->responder.messages().empty());
                return;
            }
        }
        chooseTarget(5);
        QTest::mouseClick(w->text2, Qt::LeftButton);
        testsupport::Settle();
        // Entering text2 proposes 119, one above fv1's 118, for target 5.
        QCOMPARE(w->text2->text(), QStringLiteral("119"));
        registra();
        // A number only shown was never left, so this first "&Registra" loads the DDT and stores
        // nothing; the second one issues it.
        if (how == 2 && number == 8) {
            // Loaded, shown, and issued by the next "&Registra".
            QCOMPARE(postingkit::Documents().size(), before.size());
            QCOMPARE(chain(QStringLiteral("00000005")).slotNumber[6], QString());
            QCOMPARE(w->Label7->text(), QStringLiteral("Rossi Mario"));
            QCOMPARE(w->aspetto->text(), QStringLiteral("Scatole"));
            registra();
        }
        if (number == 8) {
            // The invoice number goes to slot 6 of the DDT's chain while its transport data stay
            // as stored before the slot.
            const DocumentRecord d = chain(QStringLiteral("00000005"));
            QCOMPARE(d.slotNumber[6], QStringLiteral("00119"));
            QCOMPARE(d.goodsAppearance, QStringLiteral("Scatole"));
            QCOMPARE(d.packageCount, 3.0);
            QCOMPARE(d.transportReason, QStringLiteral("Reso"));
        } else {
            // Looked up by "&Registra": refused as leaving it refuses it.
            QCOMPARE(data->platform.beeps, beeps + 1);
            QCOMPARE(w->text1->text(), QStringLiteral("0"));
            QTRY_COMPARE(focused(), QStringLiteral("text1"));
            QCOMPARE(postingkit::Documents().size(), before.size());
            QCOMPARE(chain(QStringLiteral("00000005")).slotNumber[6], QString());
        }
        QVERIFY(data->responder.messages().empty());
    }

    // "&Registra" looks at the source number in its turn, after the new
    // number, the date and the target: none or 0 is told as a number
    // missing; one shown and never loaded is loaded there (and the document
    // issued by the next press), or refused as leaving it refuses it, its
    // refusal told once also when the Alt key left the number for the
    // button.  Nothing is issued.
    void registraLooksAtTheSourceNumberInItsTurn_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("byAltKey");  // typed, the cursor in it; otherwise shown, never left
        QTest::addColumn<int>("target");     // 0: none chosen
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");  // where the cursor goes, if anywhere
        QTest::addColumn<QString>("shown");  // the source number then
        const QString missing = QStringLiteral("Non è stato inserito il numero del documento");
        const QString followed = QStringLiteral("Documento successivo già emesso");
        QTest::newRow("none") << "" << false << 5 << "119" << missing << "" << "";
        QTest::newRow("0") << "0" << false << 5 << "119" << missing << "" << "0";
        QTest::newRow("never loaded, no target")
            << "8" << false << 0 << "119" << QStringLiteral("Non è stato scelto il documento") << "" << "8";
        QTest::newRow("never loaded, no number") << "8" << false << 5 << "" << missing << "" << "8";
        // A beep alone.
        QTest::newRow("never loaded, number too long") << "8" << false << 5 << "100000" << "" << "text2" << "8";
        QTest::newRow("followed, never loaded") << "7" << false << 5 << "119" << followed << "text1" << "7";
        QTest::newRow("followed, typed, Alt key") << "7" << true << 5 << "119" << followed << "text1" << "7";
        // A beep alone, "0" in its place.
        QTest::newRow("not found, typed, Alt key") << "99" << true << 5 << "119" << "" << "text1" << "0";
    }
    // Chooses source 5, optionally a target, puts the source number in by typing or by setting it,
    // fills text2 and triggers "&Registra" by its Alt key or by a click; the expected message is
    // then the only one recorded, or else exactly one beep is heard.
    void registraLooksAtTheSourceNumberInItsTurn() {
        QFETCH(QString, source);
        QFETCH(bool, byAltKey);
        QFETCH(int, target);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, shown);
        const QStringList before = postingkit::Snapshot();
        w->Option1[5]->setFocus(Qt::MouseFocusReason);
        w->Option1[5]->click();
        testsupport::Settle();
        if (target) chooseTarget(target);
        if (byAltKey) {
            w->text1->setFocus(Qt::TabFocusReason);
            testsupport::Settle();
            QTest::keyClicks(w->text1, source);
        } else {
            w->text1->setText(source);
        }
        w->text2->setText(number);
        const int beeps = data->platform.beeps;
        // An answer is set only when a message is expected, so a case expecting none still fails
        // if one appears.
        if (!message.isEmpty()) data->responder.answer(1);
        if (byAltKey) {
            // AltKeyOf gives the mnemonic key of command1, pressed with the cursor still in text1.
            QTest::keyClick(w->text1, testsupport::AltKeyOf(w->command1), Qt::AltModifier);
            testsupport::Settle();
        } else {
            registra();
        }
        QCOMPARE(data->responder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty()) QCOMPARE(data->platform.beeps, beeps + 1);
        else expectMessage(message);
        if (!focus.isEmpty()) QTRY_COMPARE(focused(), focus);
        QCOMPARE(w->text1->text(), shown);
        QVERIFY(w->Label7->text().isEmpty());  // no source loaded
        // An unchanged snapshot shows nothing was stored, and the disabled Command2 shows nothing
        // is ready to print.
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(!w->Command2->isEnabled());
    }

    // Target 5 proposes 119 in series fv without writing the counter; 15, held by a chain in slot
    // 9, and 16, held by the register line, are each refused with a beep, the field emptied and
    // NumberTakenFlag set to 1, while 17 is accepted and clears the flag.
    void numberProposedAndCheckedInTheTargetSeries() {
        chooseSource(5, 8);
        chooseTarget(5);
        w->text2->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(w->text2->text(), QStringLiteral("119"));
        QCOMPARE(w->TargetSeries, QStringLiteral("fv"));
        QCOMPARE(data->counter(QStringLiteral("fv1")), 118);  // the proposal writes nothing
        for (const char* taken : {"15", "16"}) {  // a credit note; the sales register
            const int beeps = data->platform.beeps;
            w->text2->setText(QString::fromLatin1(taken));
            QTest::keyClick(w->text2, Qt::Key_Tab);
            testsupport::Settle();
            QCOMPARE(data->platform.beeps, beeps + 1);
            QCOMPARE(focused(), QStringLiteral("text2"));
            QVERIFY(w->text2->text().isEmpty());
            QCOMPARE(w->NumberTakenFlag, 1);
        }
        enter(w->text2, QStringLiteral("17"));
        QCOMPARE(w->NumberTakenFlag, 0);
        QCOMPARE(w->text2->text(), QStringLiteral("17"));
        // A DDT number held by a return note is taken too.
        putChain(QStringLiteral("00000020"), 7, 30, QStringLiteral("00102"), DocumentRecord{});
        w->Option1[2]->click();
        enter(w->text1, QStringLiteral("5"));
        chooseTarget(4);
        enter(w->text2, QStringLiteral("30"));
        QCOMPARE(w->NumberTakenFlag, 1);
    }

    // Each press of "&Registra" meets the next refusal in turn: six digits give a beep alone, then
    // 0 as a missing number, no target, a DDT already issued elsewhere, and a source whose total
    // is zero, with nothing stored by any of them.
    void registraChecks() {
        const QStringList before = postingkit::Snapshot();
        chooseSource(2, 5);
        chooseTarget(4);
        // Six digits are one more than the five-digit numbers the chains hold, so only a beep
        // follows and the focus returns to text2.
        w->text2->setText(QStringLiteral("100000"));
        int beeps = data->platform.beeps;
        registra();
        QCOMPARE(data->platform.beeps, beeps + 1);
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(focused(), QStringLiteral("text2"));

        w->text2->setText(QStringLiteral("0"));
        data->responder.answer(1);
        registra();
        expectMessage(QStringLiteral("Non è stato inserito il numero del documento"));

        w->Option2[4]->setChecked(false);
        w->text2->setText(QStringLiteral("120"));
        data->responder.answer(1);
        registra();
        expectMessage(QStringLiteral("Non è stato scelto il documento"));

        // Another workstation issued the DDT meanwhile.
        DocumentRecord d = chain(QStringLiteral("00000001"));
        d.slotNumber[4] = QStringLiteral("00121");
        layoutskit::store("xx", QStringLiteral("00000001"), d);
        // The snapshot is taken after the test's own change, so the equality below shows the
        // window stored nothing.
        const QStringList withDdt = postingkit::Snapshot();
        chooseTarget(4);
        w->text2->setText(QStringLiteral("120"));
        data->responder.answer(1);
        registra();
        expectMessage(QStringLiteral("Non è possibile emettere il documento selezionato"));
        QCOMPARE(postingkit::Snapshot(), withDdt);

        // An invoice of a source worth nothing.
        chooseSource(5, 12);
        chooseTarget(5);
        w->text2->setText(QStringLiteral("120"));
        data->responder.answer(1);
        registra();
        expectMessage(QStringLiteral("Il documento precedente ha per importo totale zero"));
        // The two snapshots differ, which confirms the snapshot sees stored changes and so gives
        // the equality checks their meaning.
        QVERIFY(before != withDdt);
        QCOMPARE(postingkit::Snapshot(), withDdt);
    }

    // Registering DDT 120 from confirmation 5 writes the number and date in slot 4, the packages,
    // weight and carrier, moves counter bv to 120 and posts one "sc" movement of 4 for the A1 row,
    // lowering its committed quantity by 4; the window then clears its entries, keeps the carrier
    // and reason and makes the copies ready to print.
    void ddtFromAnOrderConfirmation() {
        chooseSource(2, 5);
        chooseTarget(4);
        enter(w->text2, QStringLiteral("120"));
        w->text13->setText(QStringLiteral("3"));
        // The decimal comma typed is stored as 12.5 and prepared for printing as "12.5".
        w->text14->setText(QStringLiteral("12,5"));
        const double committed = stockkit::Article(QStringLiteral("A1")).committedQuantity;
        registra();
        const DocumentRecord d = chain(QStringLiteral("00000001"));
        QCOMPARE(d.slotNumber[4], QStringLiteral("00120"));
        QCOMPARE(d.slotDate[4], QStringLiteral("20240315"));
        QCOMPARE(d.slotNumber[2], QStringLiteral("00005"));
        QCOMPARE(d.packageCount, qint16(3));
        QCOMPARE(d.netWeight, 12.5);
        QCOMPARE(d.carrierName, QStringLiteral("Rapido Srl"));
        QCOMPARE(data->counter(QStringLiteral("bv")), 120);
        QCOMPARE(postingkit::Counters()[QStringLiteral("bv")].counterText, QStringLiteral("20240315"));
        const auto movements = stockkit::StockMovements();
        QCOMPARE(int(movements.size()), 1);
        const StockMovementRecord& m = movements.begin()->second;
        QCOMPARE(m.movementType, QStringLiteral("sc"));
        QCOMPARE(m.documentNumber, QStringLiteral("120"));
        QCOMPARE(m.quantity, 4.0);
        QCOMPARE(d.rowMovementKey[1], movements.begin()->first);
        // Row 2 is the note row, which gets no movement.
        QVERIFY(d.rowMovementKey[2].isEmpty());
        QCOMPARE(stockkit::Article(QStringLiteral("A1")).committedQuantity, committed - 4);
        // Ready to print; the next document keeps the carrier and the reason.
        QVERIFY(w->text2->text().isEmpty());
        QVERIFY(w->text13->text().isEmpty());
        QVERIFY(w->text14->text().isEmpty());
        QVERIFY(w->Riganote->text().isEmpty());
        QCOMPARE(w->text11->text(), QStringLiteral("Rapido Srl"));
        QCOMPARE(w->text10->text(), QStringLiteral("Vendita"));
        QVERIFY(w->Command2->isEnabled());
        QVERIFY(!w->Combo1->isHidden());
        QCOMPARE(focused(), QStringLiteral("Command2"));
        QCOMPARE(G.CurrentDocumentKey, QStringLiteral("00000001"));
        QCOMPARE(G.PrintTransportBy, QStringLiteral("Vettore"));
        QCOMPARE(G.PrintCarrierName, QStringLiteral("Rapido Srl"));
        QCOMPARE(G.PrintPackageCount, QStringLiteral("3"));
        QCOMPARE(G.PrintNetWeight, QStringLiteral("12.5"));

        // Three copies through the layout of the DDT.
        layoutskit::store("modulo", QStringLiteral("Bolla"), layoutskit::gridLayout(5));
        layoutskit::assign(QStringLiteral("bv"), QStringLiteral("tipo 1 - Bolla"));
        // Index 2 of the combo whose items start at 1 gives three copies, hence three prints;
        // printing then hides the combo, disables Command2 and returns the focus to an empty
        // text1.
        w->Combo1->setCurrentIndex(2);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(int(data->platform.prints.size()), 3);
        QCOMPARE(G.PrintDocumentType, QStringLiteral("bv"));
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(w->Combo1->isHidden());
        QVERIFY(w->text1->text().isEmpty());
        QCOMPARE(focused(), QStringLiteral("text1"));
    }

    // Invoice 50 from DDT 8: a number below the counter leaves fv1 at 118, no stock moves, and one
    // of the two register lines is the invoice's, with taxable amount 100, the chain's total, and
    // the registration number the chain and the window both hold; two deadlines follow and
    // printing gives one copy.
    void deferredInvoiceFromADdt() {
        chooseSource(5, 8);
        chooseTarget(5);
        enter(w->text2, QStringLiteral("50"));
        registra();
        const DocumentRecord d = chain(QStringLiteral("00000005"));
        QCOMPARE(d.slotNumber[6], QStringLiteral("00050"));
        QCOMPARE(d.invoiceKind, qint16(0));  // a deferred invoice keeps the chain's kind
        QCOMPARE(data->counter(QStringLiteral("fv1")), 118);  // a lower number leaves the counter
        QVERIFY(stockkit::StockMovements().empty());
        const auto lines = postingkit::RegisterLines();
        QCOMPARE(int(lines.size()), 2);  // the accounting registration and the invoice's
        int ours = 0;
        for (const auto& [key, l] : lines) {
            if (l.invoiceNumber != QLatin1String("00050")) continue;
            ++ours;
            QCOMPARE(l.taxableAmount, 100.0);
            QCOMPARE(l.originFlag, 2.0);
            QCOMPARE(l.registrationNumber, d.vatRegistrationNumber);
        }
        QCOMPARE(ours, 1);
        QCOMPARE(w->InvoiceRegistrationNumber, d.vatRegistrationNumber);
        QCOMPARE(int(postingkit::Deadlines().size()), 2);  // Rossi pays in two instalments
        layoutskit::store("modulo", QStringLiteral("Fattura"), layoutskit::gridLayout(5));
        layoutskit::assign(QStringLiteral("fv"), QStringLiteral("tipo 1 - Fattura"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(int(data->platform.prints.size()), 1);
        QCOMPARE(G.PrintDocumentType, QStringLiteral("fv"));
        QCOMPARE(G.ImageDocumentSide, qint16(2));
    }

    // Accompanying invoice 119 from offer 3: 119 is one above the counter, so fv1 moves to it, the
    // chain gets invoice kind 1, one stock movement is posted and the committed quantity stays as
    // it was.
    void accompanyingInvoiceFromAnOffer() {
        chooseSource(1, 3);
        chooseTarget(6);
        enter(w->text2, QStringLiteral("119"));
        const double committed = stockkit::Article(QStringLiteral("A1")).committedQuantity;
        registra();
        const DocumentRecord d = chain(QStringLiteral("00000002"));
        QCOMPARE(d.slotNumber[6], QStringLiteral("00119"));
        QCOMPARE(d.invoiceKind, qint16(1));
        QCOMPARE(data->counter(QStringLiteral("fv1")), 119);
        QCOMPARE(int(stockkit::StockMovements().size()), 1);
        QCOMPARE(stockkit::Article(QStringLiteral("A1")).committedQuantity, committed);  // an offer committed nothing
        QVERIFY(postingkit::Deadlines().empty());  // Bianchi has no payment condition
    }

    // Goods-received note 5 from supplier order 9 writes slot 11, moves bc from 4 to 5 and posts
    // one "ca" movement; the B2 row moves 2 from ordered to loaded, and the last purchase price 5
    // matches the row's 10 over its quantity 2.
    void goodsReceivedFromASupplierOrder() {
        chooseSource(6, 9);
        QCOMPARE(w->Label6->text(), QStringLiteral("Fornitore"));
        QCOMPARE(w->Label7->text(), QStringLiteral("Fornitore Srl"));
        chooseTarget(7);
        enter(w->text2, QStringLiteral("5"));
        const ArticleRecord before = stockkit::Article(QStringLiteral("B2"));
        registra();
        QCOMPARE(chain(QStringLiteral("00000004")).slotNumber[11], QStringLiteral("00005"));
        QCOMPARE(data->counter(QStringLiteral("bc")), 5);
        const auto movements = stockkit::StockMovements();
        QCOMPARE(int(movements.size()), 1);
        QCOMPARE(movements.begin()->second.movementType, QStringLiteral("ca"));
        const ArticleRecord after = stockkit::Article(QStringLiteral("B2"));
        QCOMPARE(after.orderedQuantity, before.orderedQuantity - 2);
        QCOMPARE(after.loadedQuantity, before.loadedQuantity + 2);
        QCOMPARE(after.lastPurchasePrice, 5.0);
    }

    // Number 15 is accepted on leaving, then chains taking 15 and 16 are stored; "&Registra" asks
    // a question, No leaves everything stored and entered as it was, and Yes issues the DDT with
    // 17, the first number past both.
    void numberTakenMeanwhileIsAsked() {
        chooseSource(2, 5);
        chooseTarget(4);
        enter(w->text2, QStringLiteral("15"));
        putChain(QStringLiteral("00000030"), 4, 15, QStringLiteral("00102"), DocumentRecord{});
        putChain(QStringLiteral("00000031"), 7, 16, QStringLiteral("00102"), DocumentRecord{});
        const QStringList before = postingkit::Snapshot();
        data->responder.answer(7);  // No
        registra();
        QCOMPARE(data->responder.messages().back().title, QStringLiteral("Tavro"));
        QCOMPARE(data->responder.messages().back().buttons, 36);
        QCOMPARE(postingkit::Snapshot(), before);
        QCOMPARE(w->text2->text(), QStringLiteral("15"));  // the entries stay
        QVERIFY(!w->Command2->isEnabled());

        data->responder.answer(6);  // Yes
        registra();
        QCOMPARE(chain(QStringLiteral("00000001")).slotNumber[4], QStringLiteral("00017"));
        QVERIFY(w->Command2->isEnabled());
    }

    // A transport date that is no date of the fiscal year, typed and not
    // left (the cursor still in it when "&Registra" is clicked or reached by
    // its Alt key) or brought by the previous document without the cursor
    // ever in it: refused with the date's message, the cursor back on it as
    // it shows (selected whole, as a text is), and nothing stored.
    void aTransportDateOutOfTheYearIsNeverStored_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("byAltKey");
        QTest::newRow("typed, Registra clicked") << true << false;
        QTest::newRow("typed, Registra by its Alt key") << true << true;
        QTest::newRow("from the previous document, Registra clicked") << false << false;
        QTest::newRow("from the previous document, Registra by its Alt key") << false << true;
    }
    // An out-of-year transport date, typed and not left or brought by the loaded chain, is refused
    // at "&Registra" with the date message, the cursor back in text16 with the date selected
    // whole, and nothing stored.
    void aTransportDateOutOfTheYearIsNeverStored() {
        QFETCH(bool, typed);
        QFETCH(bool, byAltKey);
        const QString outOfYear = QStringLiteral("14/12/2023");
        if (!typed) {
            DocumentRecord d = chain(QStringLiteral("00000001"));
            // The chain stores the date as year, month and day, and the field shows it as
            // day/month/year.
            d.transportDate = QStringLiteral("20231214");
            layoutskit::store("xx", QStringLiteral("00000001"), d);
        }
        chooseSource(2, 5);
        chooseTarget(4);
        enter(w->text2, QStringLiteral("120"));
        if (typed) {
            w->text16->setFocus(Qt::TabFocusReason);
            testsupport::Settle();
            w->text16->selectAll();
            QTest::keyClicks(w->text16, outOfYear);
            QVERIFY(w->text16->hasFocus());
        } else {
            QVERIFY(!w->text16->hasFocus());  // never entered: no leave of its own checks it
        }
        QCOMPARE(w->text16->text(), outOfYear);
        const QStringList before = postingkit::Snapshot();
        {
            testsupport::RealMessages messages(testsupport::RealMessages::Close::Enter, data->responder);
            if (byAltKey) QTest::keyClick(w->focusWidget(), testsupport::AltKeyOf(w->command1), Qt::AltModifier);
            else QTest::mouseClick(w->command1, Qt::LeftButton);
            testsupport::Settle();
            // The refusal must put the focus back in text16 before the message texts are compared.
            QVERIFY(messages.backIn(w->text16));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
        }
        QCOMPARE(w->text16->text(), outOfYear);
        QCOMPARE(w->text16->selectedText(), outOfYear);
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(!w->Command2->isEnabled());
        QCOMPARE(w->text2->text(), QStringLiteral("120"));
    }

    // Vis_da_docsosp loads the source by the key in SelectedDocumentKey and empties that key; an
    // unknown key gives a beep and "0" in text1.
    void sourceByItsInternalKey() {
        w->Option1[2]->click();
        w->text1->setText(QStringLiteral("5"));
        G.SelectedDocumentKey = QStringLiteral("00000001");
        w->Vis_da_docsosp();
        QCOMPARE(w->Label7->text(), QStringLiteral("Bianchi Spa"));
        QCOMPARE(w->SourceDocumentKey, QStringLiteral("00000001"));
        QVERIFY(G.SelectedDocumentKey.isEmpty());
        G.SelectedDocumentKey = QStringLiteral("00000099");
        const int beeps = data->platform.beeps;
        w->Vis_da_docsosp();
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(w->text1->text(), QStringLiteral("0"));
    }

    // Saves an image of the window with a source and a target chosen, and asserts nothing.
    void look() {
        chooseSource(2, 5);
        chooseTarget(4);
        w->grab().save(testsupport::ShotFile(QStringLiteral("predoc.png")));
    }
};

TAVRO_QTEST_MAIN(PredocTest)
#include "qtest_predoc.moc"
