// The issue window's number and party fields through an interruption (a
// message that refuses nothing, the edit pop-up menu, the menu bar, another
// window of the main window's area in front and gone): the field is neither
// left nor entered, so the number being typed is not replaced by the next
// one proposed, and the party the window read again as the main window was
// activated is not emptied as an entry of the party field empties it.

#include "documents/issue/EMDOC.h"

#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/support/Interruptions.h"

#include <QApplication>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using testsupport::Interruption;

class EmdocInterruptionsTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;
    EMDOC* w = nullptr;

    bool interrupt(int how, QWidget* field) {
        return testsupport::Interrupt(Interruption(how), field, kit.frame(), kit.data().responder);
    }
    // The party's lines and the destination shown.
    QStringList partyShown() const {
        return {w->Label34->text(), w->Label35->text(), w->Label36->text(), w->LabelSPIN->text(),
                w->Label30->text()};
    }

private slots:
    void init() {
        kit.start();
        w = kit.open();
        QVERIFY(w);
    }
    void cleanup() { kit.stop(); }

    // A DDT's number half typed over the proposal: after the interruption
    // it is still there with the cursor after it, no number proposed over
    // it, and the digits typed next go on from it to the number taken.
    void aNumberBeingTypedStaysThroughAnInterruption_data() { testsupport::InterruptionRows(); }
    void aNumberBeingTypedStaysThroughAnInterruption() {
        QFETCH(int, interruption);
        kit.data().setCounter(QStringLiteral("bv"), 4);
        QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
        w->text1->setFocus(Qt::TabFocusReason);
        kit.settle();
        QCOMPARE(w->text1->text(), QStringLiteral("5"));
        QTest::keyClicks(w->text1, QStringLiteral("12"));
        QCOMPARE(w->text1->text(), QStringLiteral("12"));

        QVERIFY(interrupt(interruption, w->text1));
        QCOMPARE(w->text1->text(), QStringLiteral("12"));
        QCOMPARE(w->text1->cursorPosition(), 2);
        QVERIFY(!w->text1->hasSelectedText());
        QTest::keyClicks(w->text1, QStringLiteral("3"));
        QTest::keyClick(w->text1, Qt::Key_Tab);
        kit.settle();
        QVERIFY(!w->text1->isEnabled());
        QCOMPARE(w->workspace().number, 123);
        QCOMPARE(kit.data().counter(QStringLiteral("bv")), 4);
    }

    // The customer's name typed in the party field, whose entry emptied
    // the party shown: the main window activated again (a message closed,
    // also one closed while another window of the area is in front) reads
    // the party by that name and shows its lines and first destination.
    // The cursor coming back into the field, from the message or from the
    // other window, is no entry: the lines and the party stay.  (A window of
    // the area coming forward activates no main window, and a menu reads
    // nothing: those leave the party as the entry left it.)
    void thePartyReadAgainStaysWhenTheCursorComesBack_data() {
        QTest::addColumn<int>("interruption");
        for (const auto& [name, how] : testsupport::AllInterruptions())
            if (how == Interruption::MessageClosedByEnter || how == Interruption::MessageClosedByClick ||
                how == Interruption::AnotherWindow)
                QTest::newRow(name) << int(how);
    }
    void thePartyReadAgainStaysWhenTheCursorComesBack() {
        QFETCH(int, interruption);
        const QStringList rossi{"di Rossi & C.", "Via Roma 1", "20100 Milano", "1", "Magazzino nord"};
        QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
        QTest::mouseClick(w->text7, Qt::LeftButton);
        kit.settle();
        QTest::keyClicks(w->text7, QStringLiteral("Rossi Mario"));
        QCOMPARE(partyShown(), QStringList(5));

        if (Interruption(interruption) == Interruption::AnotherWindow) {
            // The message closed while the other window is in front: the
            // cursor goes back there, and the issue window comes forward
            // only as the operator brings it.
            QVERIFY(kit.frame().clickIntoAnotherWindow(w));
            QVERIFY(interrupt(int(Interruption::MessageClosedByEnter), QApplication::focusWidget()));
            QCOMPARE(partyShown(), rossi);
            QVERIFY(kit.frame().visitAnotherWindow(w));
            QTRY_VERIFY(w->text7->hasFocus());
            kit.settle();
        } else {
            QVERIFY(interrupt(interruption, w->text7));
        }
        QCOMPARE(partyShown(), rossi);
        QCOMPARE(w->workspace().party.code, QStringLiteral("00100"));
        QCOMPARE(w->text7->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(w->text7->cursorPosition(), 11);
    }
};

TAVRO_QTEST_MAIN(EmdocInterruptionsTest)
#include "qtest_emdoc_interruptions.moc"
