// What the customer and supplier windows do when a field is left, they do
// only when it is left: a message, the edit pop-up menu or another window
// meanwhile is no leaving, and the cursor comes back to the field with what
// was typed.  The last field of the entry and change windows sends the
// cursor on to "&Registra" only when left, so the next keys go on typing
// there, never into "&Registra", where a blank would save the party; the
// name of the change windows and of the card is looked up only when left.
// A lookup list closing is no interruption: the field the program moves the
// cursor on to is entered as Tab enters it.

#include "parties/RCLIENTE.h"
#include "parties/VARCLI.h"
#include "parties/VISCLI.h"
#include "parties/regforn.h"
#include "parties/ricerca2.h"
#include "parties/ricerca3.h"
#include "parties/varforn.h"
#include "shared/EntryFields.h"
#include "tests/accounts/AccountEntryTestKit.h"
#include "tests/support/Interruptions.h"
#include "tests/support/Lookups.h"
#include "tests/support/Typing.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace accounttest;

class PartyInterruptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<testsupport::FrameAdapter> frame;

public:
    // The windows' files are linked in (and so registered) by a use of each.
    PartyInterruptionsTest()
        : keep_{[](QWidget* p) -> QWidget* { return new RCLIENTE(p); },
                [](QWidget* p) -> QWidget* { return new VARCLI(p); },
                [](QWidget* p) -> QWidget* { return new varforn(p); },
                [](QWidget* p) -> QWidget* { return new VISCLI(p); },
                [](QWidget* p) -> QWidget* { return new regforn(p); }} {}

private:
    QWidget* (*keep_[5])(QWidget*);

private slots:
    void init() {
        // Registered here: a window file no test names may be left out of
        // the program by the linker.
        windows::registerWindowClass<ricerca2>();
        windows::registerWindowClass<ricerca3>();
        data = std::make_unique<testsupport::TestData>();
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        QVERIFY(frame->start());
        PutEntry(QStringLiteral("00060"), QStringLiteral("Bianchi"), QStringLiteral("c"), QStringLiteral("00001"));
        PutEntry(QStringLiteral("00061"), QStringLiteral("Verdi"), QStringLiteral("f"), QStringLiteral("00002"));
        data->setCounter(QStringLiteral("conto"), 317);
    }
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(u'|')));
        frame.reset();
        data.reset();
    }

    void theLastFieldKeepsTheCursorThroughAnInterruption_data() {
        QTest::addColumn<int>("interruption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("party");  // loaded first by a change window
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("last");
        const struct {
            const char* window;
            const char* party;
            int page;
            const char* last;
        } windows[] = {{"RCLIENTE", "", 2, "text23"}, {"VARCLI", "Bianchi", 2, "text23"}, {"varforn", "Verdi", 0, "text14"}};
        for (const auto& w : windows)
            for (const auto& [name, how] : testsupport::AllInterruptions())
                QTest::addRow("%s, %s", w.window, name) << int(how) << QString::fromLatin1(w.window)
                                                        << QString::fromLatin1(w.party) << w.page
                                                        << QString::fromLatin1(w.last);
    }
    void theLastFieldKeepsTheCursorThroughAnInterruption() {
        QFETCH(int, interruption);
        QFETCH(QString, window);
        QFETCH(QString, party);
        QFETCH(int, page);
        QFETCH(QString, last);
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        const auto field = [&](const char* name) { return frame->control<QLineEdit>(window, QLatin1String(name)); };
        if (party.isEmpty()) {
            testsupport::EnterAndTab(field("text1"), QStringLiteral("Rossi Mario"));
        } else {
            testsupport::EnterAndTab(field("text17"), party);
            QCOMPARE(field("text1")->text(), party);
        }
        const auto before = Chart();
        frame->control<QTabWidget>(window, QStringLiteral("TabPro1"))->setCurrentIndex(page);
        testsupport::Settle();
        QLineEdit* f = field(last.toLatin1().constData());
        QTest::mouseClick(f, Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(f, QStringLiteral("Torino"));

        QVERIFY(testsupport::Interrupt(testsupport::Interruption(interruption), f, *frame, data->responder));
        QCOMPARE(f->text(), QStringLiteral("Torino"));
        QCOMPARE(f->cursorPosition(), 6);
        // A blank that reached "&Registra" would save the party.
        QTest::keyClicks(f, QStringLiteral(" nord"));
        testsupport::Settle();
        QCOMPARE(f->text(), QStringLiteral("Torino nord"));
        QVERIFY(f->hasFocus());
        QCOMPARE(Chart().size(), before.size());
        for (const auto& [code, r] : before) {
            QCOMPARE(Chart().at(code).destinationCity[1], r.destinationCity[1]);
            QCOMPARE(Chart().at(code).fax, r.fax);
        }
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));

        // Left by the operator, it sends the cursor on to "&Registra".
        QTest::keyClick(f, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(testsupport::FocusName(), QStringLiteral("command1"));
    }

    // The province and the fiscal code are set in upper case when left, not
    // when interrupted: the lower-case text typed stays with its last letter
    // still selected, so the letter typed next replaces it; left, the whole
    // text is set in upper case.
    void provinceAndFiscalCodeKeepWhatWasTypedThroughAnInterruption_data() {
        QTest::addColumn<int>("interruption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("over");  // typed over the last letter
        // The two fields are one page's, the same in both windows.
        const struct {
            const char* window;
            const char* field;
            const char* typed;
            const char* over;
        } fields[] = {{"RCLIENTE", "text6", "mx", "i"}, {"regforn", "text9", "rssmra80a01h501x", "u"}};
        for (const auto& f : fields)
            for (const auto& [name, how] : testsupport::AllInterruptions())
                QTest::addRow("%s, %s, %s", f.window, f.field, name)
                    << int(how) << QString::fromLatin1(f.window) << QString::fromLatin1(f.field)
                    << QString::fromLatin1(f.typed) << QString::fromLatin1(f.over);
    }
    void provinceAndFiscalCodeKeepWhatWasTypedThroughAnInterruption() {
        QFETCH(int, interruption);
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, over);
        QVERIFY(testsupport::OpenToDrive(window));
        auto* f = frame->control<QLineEdit>(window, field);
        QVERIFY(f);
        QTest::mouseClick(f, Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(f, typed);
        QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
        const int last = int(typed.size()) - 1;

        QVERIFY(testsupport::Interrupt(testsupport::Interruption(interruption), f, *frame, data->responder));
        QCOMPARE(f->text(), typed);
        QCOMPARE(f->selectedText(), typed.mid(last));
        QCOMPARE(f->cursorPosition(), last);
        QTest::keyClicks(f, over);
        QCOMPARE(f->text(), typed.left(last) + over);
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));

        QTest::keyClick(f, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(f->text(), (typed.left(last) + over).toUpper());
    }

    // The cursor put back into another field of the window, refused, while
    // the operator is in the last field: that is no leaving of the last
    // field, and the cursor stays in the refused field, its text selected
    // whole for the correction, never on "&Registra".  The change windows
    // put the cursor back nowhere of their own yet (a name not found sends
    // it back to "text17" as a move of the program's); the put-back is made
    // here as every check of a window makes it.
    void aCursorPutBackFromTheLastFieldStaysInTheRefusedField_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("party");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("refused");  // on the last field's page
        QTest::newRow("VARCLI") << QStringLiteral("VARCLI") << QStringLiteral("Bianchi") << 2
                                << QStringLiteral("text23") << QStringLiteral("text21");
        QTest::newRow("varforn") << QStringLiteral("varforn") << QStringLiteral("Verdi") << 0
                                 << QStringLiteral("text14") << QStringLiteral("text1");
    }
    void aCursorPutBackFromTheLastFieldStaysInTheRefusedField() {
        QFETCH(QString, window);
        QFETCH(QString, party);
        QFETCH(int, page);
        QFETCH(QString, last);
        QFETCH(QString, refused);
        QVERIFY(testsupport::OpenToDrive(window));
        testsupport::EnterAndTab(frame->control<QLineEdit>(window, QStringLiteral("text17")), party);
        QCOMPARE(frame->control<QLineEdit>(window, QStringLiteral("text1"))->text(), party);
        frame->control<QTabWidget>(window, QStringLiteral("TabPro1"))->setCurrentIndex(page);
        testsupport::Settle();
        auto* back = frame->control<QLineEdit>(window, refused);
        back->setText(QStringLiteral("Magazzino"));
        auto* f = frame->control<QLineEdit>(window, last);
        QTest::mouseClick(f, Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(f, QStringLiteral("Torino"));

        PutCursorBack(back);
        testsupport::Settle();
        QCOMPARE(testsupport::FocusName(), refused);
        QCOMPARE(back->selectedText(), QStringLiteral("Magazzino"));
        QCOMPARE(f->text(), QStringLiteral("Torino"));
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
    }

    // Half a name typed, then an interruption: no look-up (which would beep
    // for a name no party has), the text as typed; the name completed and
    // left, the party is loaded.
    void aNameHalfTypedIsNotLookedUpThroughAnInterruption_data() {
        QTest::addColumn<int>("interruption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        for (const char* w : {"VARCLI", "VISCLI"})
            for (const auto& [name, how] : testsupport::AllInterruptions())
                QTest::addRow("%s, %s", w, name) << int(how) << QString::fromLatin1(w)
                                             << QString::fromLatin1(qstrcmp(w, "VARCLI") == 0 ? "text17" : "text1");
    }
    void aNameHalfTypedIsNotLookedUpThroughAnInterruption() {
        QFETCH(int, interruption);
        QFETCH(QString, window);
        QFETCH(QString, name);
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        auto* f = frame->control<QLineEdit>(window, name);
        QVERIFY(f);
        QTest::mouseClick(f, Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(f, QStringLiteral("Bian"));
        const auto how = testsupport::Interruption(interruption);
        // The backup guard beeps, and so does its message window.
        const bool message = how == testsupport::Interruption::MessageClosedByEnter ||
                             how == testsupport::Interruption::MessageClosedByClick;
        const int beeps = data->platform.beeps + (message ? 2 : 0);

        QVERIFY(testsupport::Interrupt(how, f, *frame, data->responder));
        QCOMPARE(data->platform.beeps, beeps);
        QCOMPARE(f->text(), QStringLiteral("Bian"));
        QCOMPARE(f->cursorPosition(), 4);
        QTest::keyClicks(f, QStringLiteral("chi"));
        QTest::keyClick(f, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(data->platform.beeps, beeps);
        // Loaded: its name in "text1", of the page or of the card.
        QCOMPARE(frame->control<QLineEdit>(window, QStringLiteral("text1"))->text(), QStringLiteral("Bianchi"));
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
    }

    // Another customer's name typed over the one on show, then the menu bar
    // or another window takes the cursor, and the operator clicks straight
    // into the address: the name is left first and that customer loaded, as
    // by a click with no interruption, so the address typed is saved onto
    // the customer named, never onto the one that was on show.
    void aNameLeftForAnotherFieldAfterAnInterruptionIsLookedUpFirst_data() {
        QTest::addColumn<QString>("interruption");
        for (const char* how : {"none", "the menu bar by Alt", "a click into another window"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void aNameLeftForAnotherFieldAfterAnInterruptionIsLookedUpFirst() {
        QFETCH(QString, interruption);
        PutEntry(QStringLiteral("00062"), QStringLiteral("Neri"), QStringLiteral("c"), QStringLiteral("00001"));
        QWidget* w = testsupport::OpenToDrive(QStringLiteral("VARCLI"));
        QVERIFY(w);
        const auto field = [&](const char* name) {
            return frame->control<QLineEdit>(QStringLiteral("VARCLI"), QLatin1String(name));
        };
        testsupport::EnterAndTab(field("text17"), QStringLiteral("Bianchi"));
        QCOMPARE(field("text1")->text(), QStringLiteral("Bianchi"));
        QTest::mouseClick(field("text17"), Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(field("text17"), QStringLiteral("Neri"));
        if (interruption == QLatin1String("the menu bar by Alt")) {
            QTest::keyClick(field("text17"), Qt::Key_Alt);
            QTRY_VERIFY(frame->main()->menuBar()->hasFocus());
        } else if (interruption != QLatin1String("none")) {
            QVERIFY(frame->clickIntoAnotherWindow(w));
        }
        QCOMPARE(field("text1")->text(), QStringLiteral("Bianchi"));

        QTest::mouseClick(field("text3"), Qt::LeftButton);
        testsupport::Settle();
        // Loaded, with the cursor on its name, as the loading sends it.
        QCOMPARE(field("text1")->text(), QStringLiteral("Neri"));
        QCOMPARE(testsupport::FocusName(), QStringLiteral("text1"));
        QTest::mouseClick(field("text3"), Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(field("text3"), QStringLiteral("Via Po 2"));
        QTest::mouseClick(frame->control<QPushButton>(QStringLiteral("VARCLI"), QStringLiteral("command1")),
                          Qt::LeftButton);
        testsupport::Settle();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        QCOMPARE(Chart().at(QStringLiteral("00062")).address, QStringLiteral("Via Po 2"));
        QCOMPARE(Chart().at(QStringLiteral("00062")).accountName, QStringLiteral("Neri"));
        QCOMPARE(Chart().at(QStringLiteral("00060")).address, QString());
        QCOMPARE(Chart().at(QStringLiteral("00060")).accountName, QStringLiteral("Bianchi"));
    }

    // The party picked in the lookup list F5 opens from the name is loaded,
    // and the program moves the cursor on to its name on the first page.
    // The window is active again only after that move (a screen gives it
    // back once the list has gone): the name is still entered as Tab enters
    // it, selected whole, so that the name typed replaces it and is saved.
    void aPartyPickedInTheLookupListHasItsNameSelected_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("party");  // the second of its kind
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("group");
        QTest::newRow("VARCLI") << "VARCLI" << "ricerca2" << "00062" << "Neri" << "c" << "00001";
        QTest::newRow("varforn") << "varforn" << "ricerca3" << "00063" << "Zeta Ricambi" << "f" << "00002";
    }
    void aPartyPickedInTheLookupListHasItsNameSelected() {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QString, code);
        QFETCH(QString, party);
        QFETCH(QString, kind);
        QFETCH(QString, group);
        PutEntry(code, party, kind, group);
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
        QVERIFY(testsupport::OpenToDrive(window));
        const auto field = [&](const char* name) { return frame->control<QLineEdit>(window, QLatin1String(name)); };
        QLineEdit* name = field("text17");
        QTest::mouseClick(name, Qt::LeftButton);
        testsupport::Settle();
        testsupport::PickWhenShown(*frame, list, party);
        frame->forgetModalShown();

        QTest::keyClick(name, Qt::Key_F5);
        testsupport::Settle();
        QCOMPARE(frame->modalShown(), QStringList{list});
        QVERIFY(!windows::find(list));
        QLineEdit* page = field("text1");
        QCOMPARE(page->text(), party);
        QCOMPARE(name->text(), QString());
        QCOMPARE(frame->control<QTabWidget>(window, QStringLiteral("TabPro1"))->currentIndex(), 0);
        testsupport::interruptions::giveBackActivation(page);
        QTRY_COMPARE(testsupport::FocusName(), QStringLiteral("text1"));
        QCOMPARE(page->selectedText(), party);

        QTest::keyClicks(page, QStringLiteral("Nuovo nome Srl"));
        QCOMPARE(page->text(), QStringLiteral("Nuovo nome Srl"));
        QTest::mouseClick(frame->control<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
        testsupport::Settle();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        QCOMPARE(Chart().at(code).accountName, QStringLiteral("Nuovo nome Srl"));
        QCOMPARE(Chart().at(QStringLiteral("00060")).accountName, QStringLiteral("Bianchi"));
        QCOMPARE(Chart().at(QStringLiteral("00061")).accountName, QStringLiteral("Verdi"));
    }
};

TAVRO_QTEST_MAIN(PartyInterruptionsTest)
#include "qtest_party_interruptions.moc"
