// A window of the main window's area closing, with several open: the window
// the operator was in before it comes forward (not the one opened first),
// its field as the operator left it, and the operator's next keys go there.
// After "&Varia dati" that is the document window's party field, however
// the change window closes.
#include "bank/REGMOVCC.h"
#include "deadlines/STSCAD.h"
#include "deadlines/VARSCA.h"
#include "documents/internal/DOCDOC.h"
#include "documents/revision/REVDOC.h"
#include "parties/PartyChangeWindow.h"
#include "registrations/sales/mcfv.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "warehouse/REGMOVM.h"
#include "tests/documents/issue/DocumentKit.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

namespace windowclosing {

// How the window on top is closed.
// (AnnullaHeld: pressed, held while the program goes on, then let go.)
enum class Close { CloseBox, Esc, Annulla, AltKey, AnnullaHeld };

QMdiSubWindow* FrameOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

// Where the style draws the part `part` of the title bar of the frame `sub`.
QRect TitleBarPart(QMdiSubWindow* sub, QStyle::SubControl part) {
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.state |= QStyle::State_Active;
    opt.titleBarState |= QStyle::State_Active;
    opt.text = sub->windowTitle();
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
    opt.rect = QRect(border, border, sub->width() - 2 * border, height - border);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, part, sub);
}

// A click on the button `part` of the title bar of the frame `sub`.
void ClickTitleBarButton(QMdiSubWindow* sub, QStyle::SubControl part) {
    const QRect box = TitleBarPart(sub, part);
    QVERIFY(box.isValid());
    // The frame knows the button under the pointer from its moves: the
    // pointer comes to it from elsewhere, as the operator's does.
    QTest::mouseMove(sub, sub->rect().center());
    QTest::mouseMove(sub, box.center());
    QTest::mouseClick(sub, Qt::LeftButton, {}, box.center());
}

// A click on the close box of the title bar of `w`'s frame.
void ClickCloseBox(QWidget* w) {
    QMdiSubWindow* sub = FrameOf(w);
    QVERIFY(sub);
    ClickTitleBarButton(sub, QStyle::SC_TitleBarCloseButton);
}

// The button "&Annulla" of the window `w`.
QPushButton* CancelButton(QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("&Annulla")) return b;
    return nullptr;
}

}  // namespace windowclosing

using namespace windowclosing;
using testsupport::RealMessages;

class WindowClosingTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;

    void settle() { kit.settle(); }
    QWidget* front() const { return issuekit::FrontWindow(); }

    // The issue window with a DDT for Rossi Mario, its change window opened
    // by "&Varia dati" and in front.
    EMDOC* issueWithChangeWindow(parties::PartyChangeWindow*& change) {
        EMDOC* w = kit.open();
        if (!w) return nullptr;
        kit.begin(4);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        QTest::mouseClick(w->command6, Qt::LeftButton);
        settle();
        change = qobject_cast<parties::PartyChangeWindow*>(windows::find(QStringLiteral("VARCLI")));
        if (!change || !QTest::qWaitFor([&] { return front() == change && change->page.text1->hasFocus(); }))
            return nullptr;
        return w;
    }

    // The till opened from its menu key, in front; null when it is not.
    QWidget* openTill() {
        if (!kit.frame().trigger(QStringLiteral("q9"))) return nullptr;
        settle();
        return front();
    }

    // The till as the operator leaves it behind: its number, as proposed,
    // with the cursor there.
    struct TillLeft {
        QWidget* till = nullptr;
        QLineEdit* number = nullptr;
        QString text, selected;
        int cursor = 0;
    };
    // The till opened from its menu key and noted in `t`.
    void openTillLeft(TillLeft& t) {
        t.till = openTill();
        QVERIFY(t.till);
        t.number = t.till->findChild<QLineEdit*>(QStringLiteral("text1"));
        QVERIFY(t.number);
        QTRY_VERIFY(t.number->hasFocus());
        t.text = t.number->text();
        t.selected = t.number->selectedText();
        t.cursor = t.number->cursorPosition();
    }
    // The window `going`, over the till, gone: the till in front with its
    // number as left.
    void theTillIsBack(const TillLeft& t, const QPointer<QWidget>& going) {
        QTRY_VERIFY(!going || !going->isVisible());
        QTRY_COMPARE(front(), t.till);
        QTRY_VERIFY(t.number->hasFocus());
        QCOMPARE(t.number->text(), t.text);
        QCOMPARE(t.number->selectedText(), t.selected);
    }
    // The digit typed next goes into the till's number, which keeps the
    // cursor.
    void theNextDigitGoesToTheTill(const TillLeft& t) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QVERIFY(t.number->hasFocus());
        QCOMPARE(t.number->text(), t.selected.isEmpty() ? t.text + QLatin1Char('7') : QStringLiteral("7"));
        settle();
        QVERIFY(t.number->hasFocus());
    }

    // The issue window `w` in front again (`till`, when given, still open
    // behind it), its party field with the cursor and "Bianc" as left, and
    // the rest of the name typed going on with it.
    void halfNameGoesOn(EMDOC* w, QWidget* till = nullptr) {
        QTRY_COMPARE(front(), static_cast<QWidget*>(w));
        if (till) QVERIFY(till->isVisible());
        QTRY_VERIFY(w->text7->hasFocus());
        QCOMPARE(w->text7->text(), QStringLiteral("Bianc"));
        QCOMPARE(w->text7->selectedText(), QString());
        QCOMPARE(w->text7->cursorPosition(), 5);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hi Srl"));
        QCOMPARE(w->text7->text(), QStringLiteral("Bianchi Srl"));
    }

    // The issue window with a DDT and `typed` typed in its party field after
    // a click there; null when the window does not open.
    EMDOC* issueWithNameTyped(const QString& typed) {
        EMDOC* w = kit.open();
        if (!w) return nullptr;
        kit.begin(4);
        QTest::mouseClick(w->text7, Qt::LeftButton);
        settle();
        QTest::keyClicks(w->text7, typed);
        return w;
    }

    // The window `name` opened from its menu key `key`, in front, with
    // "31/04/2024" typed into its date field `date` from its first place
    // after a click there; null when a step does not come.
    DateField* wrongDateIn(const QString& key, const QString& name, const QString& date) {
        if (!kit.frame().trigger(key)) return nullptr;
        settle();
        QWidget* w = front();
        auto* field = w && w->objectName() == name ? w->findChild<DateField*>(date) : nullptr;
        if (!field) return nullptr;
        QTest::mouseClick(field, Qt::LeftButton);
        settle();
        if (!QTest::qWaitFor([field] { return field->hasFocus(); })) return nullptr;
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, QStringLiteral("31042024"));
        return field;
    }

    // Closes the window `top` (in front) as `how` says.
    void close(QWidget* top, Close how) {
        QCOMPARE(front(), top);
        const QPointer<QWidget> closing = top;
        switch (how) {
        case Close::CloseBox: ClickCloseBox(top); break;
        case Close::Esc: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
        case Close::Annulla: {
            QPushButton* cancel = CancelButton(top);
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        }
        case Close::AnnullaHeld: {
            QPushButton* cancel = CancelButton(top);
            QVERIFY(cancel);
            QTest::mousePress(cancel, Qt::LeftButton);
            settle();
            QTest::mouseRelease(cancel, Qt::LeftButton);
            break;
        }
        case Close::AltKey:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            break;
        }
        settle();
        QTRY_VERIFY(!closing || !closing->isVisible());
    }

private slots:
    void init() {
        kit.start();
        windows::registerWindowClass<DOCDOC>();
        issuekit::StoreParties({{{"00103", "Bianchi Srl", "c"}, "", "Via Dante 9", "00100", "Roma"}});
        postingkit::PutCompanyData();
        G.param.rb.partyFollowUpEdit = 0;
        G.param.rb.partyFollowUpCommand = 0;
    }
    void cleanup() { kit.stop(); }

    // The issue window, its customer's change window with a fax half typed,
    // and another window opened over them from the menu and closed: the
    // change window comes back with the fax as typed, and the rest of it
    // goes there.  The same with the change window opened from its own menu
    // while the issue window is open.
    void theWindowTheOperatorWasInComesBack_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("key");  // the window opened over it
        QTest::addColumn<int>("how");
        QTest::newRow("card, close box") << false << QStringLiteral("g1") << int(Close::CloseBox);
        QTest::newRow("card, Esc") << false << QStringLiteral("g1") << int(Close::Esc);
        QTest::newRow("new customer, Annulla") << false << QStringLiteral("g2") << int(Close::Annulla);
        QTest::newRow("change from its menu, card, close box") << true << QStringLiteral("g1") << int(Close::CloseBox);
        QTest::newRow("change from its menu, new customer, Annulla")
            << true << QStringLiteral("g2") << int(Close::Annulla);
    }
    void theWindowTheOperatorWasInComesBack() {
        QFETCH(bool, fromMenu);
        QFETCH(QString, key);
        QFETCH(int, how);
        parties::PartyChangeWindow* change = nullptr;
        if (fromMenu) {
            EMDOC* w = kit.open();
            QVERIFY(w);
            kit.begin(4);
            QVERIFY(kit.frame().trigger(QStringLiteral("g3")));
            settle();
            change = qobject_cast<parties::PartyChangeWindow*>(windows::find(QStringLiteral("VARCLI")));
            QVERIFY(change);
            QTRY_VERIFY(change->text17->hasFocus());
            kit.enter(change->text17, QStringLiteral("Rossi Mario"));
            QTRY_VERIFY(change->page.text1->hasFocus());
        } else {
            QVERIFY(issueWithChangeWindow(change));
        }
        QTest::mouseClick(change->page.text14, Qt::LeftButton);
        settle();
        QTest::keyClicks(change->page.text14, QStringLiteral("045 80"));
        QVERIFY(kit.frame().trigger(key));
        settle();
        QWidget* top = front();
        QVERIFY(top && top != change);
        QTRY_VERIFY(top->isAncestorOf(QApplication::focusWidget()));
        close(top, Close(how));
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(front(), static_cast<QWidget*>(change));
        QTRY_VERIFY(change->page.text14->hasFocus());
        QCOMPARE(change->page.text14->text(), QStringLiteral("045 80"));
        QCOMPARE(change->page.text14->cursorPosition(), 6);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QCOMPARE(change->page.text14->text(), QStringLiteral("045 8012"));
    }

    // The till open first, then the issue window handing its customer to the
    // change window: that closed, the issue window comes back, not the till,
    // with the cursor in its party field as the hand-over left it (the
    // customer's lines still shown), so that a name typed changes the
    // customer.
    void theDocumentWindowComesBackWithThePartyField_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Annulla") << int(Close::Annulla);
        QTest::newRow("close box") << int(Close::CloseBox);
        QTest::newRow("Esc") << int(Close::Esc);
    }
    void theDocumentWindowComesBackWithThePartyField() {
        QFETCH(int, how);
        QWidget* till = openTill();
        QVERIFY(till);
        parties::PartyChangeWindow* change = nullptr;
        EMDOC* w = issueWithChangeWindow(change);
        QVERIFY(w);
        if (Close(how) == Close::Esc) {
            // Esc closes the change window from its name field.
            QTest::mouseClick(change->text17, Qt::LeftButton);
            settle();
        }
        close(change, Close(how));
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(front(), static_cast<QWidget*>(w));
        QVERIFY(till->isVisible());
        QTRY_VERIFY(w->text7->hasFocus());
        // As the hand-over left it: the name, and the lines its leave loaded,
        // which an entry would have emptied.
        QCOMPARE(w->text7->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(w->Label35->text(), QStringLiteral("Via Roma 1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bianchi Srl"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QCOMPARE(w->text7->text(), QStringLiteral("Bianchi Srl"));
        QCOMPARE(w->Label35->text(), QStringLiteral("Via Dante 9"));
        QCOMPARE(kit.data().responder.texts(), QStringList());
    }

    // The till open and left with its number as proposed, the issue window
    // over it with a DDT whose number is taken (that of a DDT stored), left
    // by Tab and refused (a beep, the number emptied, the cursor kept), or
    // typed and refused only as the operator goes to the button that closes
    // the window.  However the window closes then, the till comes forward
    // with its number as left, and the digit typed next goes there: the
    // refusal puts no cursor back into a window going, sounds nothing more
    // and asks nothing.
    void aWindowClosedOverARefusalGivesTheKeysToTheOneBefore_data() {
        QTest::addColumn<bool>("refusedFirst");  // refused by Tab before the window closes
        QTest::addColumn<int>("how");
        QTest::newRow("refused, Annulla") << true << int(Close::Annulla);
        QTest::newRow("refused, Alt+A") << true << int(Close::AltKey);
        QTest::newRow("refused, close box") << true << int(Close::CloseBox);
        QTest::newRow("refused as Annulla is clicked") << false << int(Close::Annulla);
        QTest::newRow("refused as Alt+A is pressed") << false << int(Close::AltKey);
        QTest::newRow("refused, Annulla held a while") << true << int(Close::AnnullaHeld);
        QTest::newRow("refused as Annulla is held a while") << false << int(Close::AnnullaHeld);
        QTest::newRow("refused, the program unloading it") << true << -1;
    }
    void aWindowClosedOverARefusalGivesTheKeysToTheOneBefore() {
        QFETCH(bool, refusedFirst);
        QFETCH(int, how);
        documenttest::PutDocument(QStringLiteral("00000001"), 4, 3);
        TillLeft t;
        openTillLeft(t);
        if (QTest::currentTestFailed()) return;
        EMDOC* w = kit.open();
        QVERIFY(w);
        QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
        settle();
        QTest::mouseClick(w->text1, Qt::LeftButton);
        settle();
        // Ctrl+A as the window system gives it, its text the control
        // character, which a digits-only field lets through.
        QTest::sendKeyEvent(QTest::Click, w->text1, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        QCOMPARE(w->text1->selectedText(), QStringLiteral("1"));
        QTest::keyClicks(w->text1, QStringLiteral("3"));
        kit.data().platform.beeps = 0;
        if (refusedFirst) {
            QTest::keyClick(w->text1, Qt::Key_Tab);
            settle();
            QCOMPARE(kit.data().platform.beeps, 1);
            QTRY_VERIFY(w->text1->hasFocus());
            QCOMPARE(w->text1->text(), QString());
        }
        const int beeps = kit.data().platform.beeps;
        const QPointer<QWidget> going = w;
        if (how < 0) {
            windows::unload(QStringLiteral("EMDOC"));
            settle();
        } else {
            close(w, Close(how));
            if (QTest::currentTestFailed()) return;
        }
        theTillIsBack(t, going);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(t.number->cursorPosition(), t.cursor);
        theNextDigitGoesToTheTill(t);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(kit.data().platform.beeps, beeps);
        QCOMPARE(kit.data().responder.texts(), QStringList());
    }

    // The till open and left with its number as proposed; over it a window
    // whose date is refused with "La data inserita non è valida" (the
    // deadline change, a sales invoice's registration, a stock movement, a
    // bank movement), the message closed with Enter and the cursor back in
    // the date, or the date typed and refused only as the operator goes to
    // the button that closes the window.  However the window closes then,
    // the till comes forward with its number as left, and the digit typed
    // next goes there; no message is asked after the window went.
    void aWindowClosedOverARefusedDateGivesTheKeysToTheOneBefore_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("refusedFirst");  // refused by Tab, the message answered
        QTest::addColumn<int>("how");
        const auto rows = [](const char* name, const char* key, const char* window, const char* date,
                             std::initializer_list<Close> ways) {
            for (Close how : ways) {
                const char* way = how == Close::Esc           ? "Esc"
                                  : how == Close::Annulla     ? "Annulla"
                                  : how == Close::AnnullaHeld ? "Annulla held a while"
                                  : how == Close::AltKey   ? "Alt+A"
                                                           : "close box";
                QTest::addRow("%s, message answered, %s", name, way)
                    << QString::fromLatin1(key) << QString::fromLatin1(window) << QString::fromLatin1(date) << true
                    << int(how);
            }
        };
        rows("deadline change", "f2", "VARSCA", "text1",
             {Close::Esc, Close::Annulla, Close::AnnullaHeld, Close::AltKey, Close::CloseBox});
        rows("sales invoice", "b1", "mcfv", "text1", {Close::Annulla, Close::AltKey, Close::CloseBox});
        rows("stock movement", "p6", "REGMOVM", "text2", {Close::Annulla, Close::CloseBox});
        rows("bank movement", "o1", "REGMOVCC", "text1", {Close::Annulla, Close::CloseBox});
        // The start date's check runs whatever button the operator goes to.
        QTest::newRow("deadline change, refused as Annulla is clicked")
            << QStringLiteral("f2") << QStringLiteral("VARSCA") << QStringLiteral("text1") << false
            << int(Close::Annulla);
        QTest::newRow("deadline change, refused as Alt+A is pressed")
            << QStringLiteral("f2") << QStringLiteral("VARSCA") << QStringLiteral("text1") << false
            << int(Close::AltKey);
        QTest::newRow("deadline change, refused as Annulla is held a while")
            << QStringLiteral("f2") << QStringLiteral("VARSCA") << QStringLiteral("text1") << false
            << int(Close::AnnullaHeld);
    }
    void aWindowClosedOverARefusedDateGivesTheKeysToTheOneBefore() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, date);
        QFETCH(bool, refusedFirst);
        QFETCH(int, how);
        windows::registerWindowClass<VARSCA>();
        windows::registerWindowClass<mcfv>();
        windows::registerWindowClass<REGMOVM>();
        windows::registerWindowClass<REGMOVCC>();
        // As wide as an office screen: the deadline window's close box
        // within the area.
        kit.frame().main()->resize(1280, 900);
        settle();
        TillLeft t;
        openTillLeft(t);
        if (QTest::currentTestFailed()) return;
        auto* field = wrongDateIn(key, window, date);
        QVERIFY(field);
        QWidget* w = front();
        QVERIFY(w && w != t.till);
        QCOMPARE(field->dateText(), QStringLiteral("31/04/2024"));
        if (refusedFirst) {
            RealMessages messages(RealMessages::Close::Enter, kit.data().responder);
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY(messages.backIn(field));
            settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
            QCOMPARE(field->dateText(), QStringLiteral("31/04/2024"));
        }
        const int beeps = kit.data().platform.beeps;
        const QPointer<QWidget> going = w;
        if (Close(how) == Close::Esc) QVERIFY(field->hasFocus());
        close(w, Close(how));
        if (QTest::currentTestFailed()) return;
        theTillIsBack(t, going);
        if (QTest::currentTestFailed()) return;
        theNextDigitGoesToTheTill(t);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(kit.data().platform.beeps, beeps);
        QCOMPARE(kit.data().responder.texts(), QStringList());
    }

    // Three windows: the till opened first, then the issue window with half
    // a customer's name typed in its party field (not its first field), then
    // the deadline change in front with its start date refused ("La data
    // inserita non è valida" answered with Enter, the cursor back in the
    // date), or refused only as "&Annulla" is pressed and let go off it.
    // However the deadline change closes then, the issue window, used just
    // before it, comes forward (not the till, opened first), its party field
    // has the cursor with the half name as left, and the rest of the name
    // typed goes on with it; nothing more is asked or sounded.
    void theWindowUsedJustBeforeGetsItsControlBackOverARefusal_data() {
        QTest::addColumn<bool>("letGoOff");  // refused as Annulla is let go off it
        QTest::addColumn<int>("how");
        QTest::newRow("Annulla") << false << int(Close::Annulla);
        QTest::newRow("Annulla held a while") << false << int(Close::AnnullaHeld);
        QTest::newRow("Alt+A") << false << int(Close::AltKey);
        QTest::newRow("close box") << false << int(Close::CloseBox);
        QTest::newRow("Esc") << false << int(Close::Esc);
        QTest::newRow("Annulla let go off it, then clicked") << true << int(Close::Annulla);
    }
    void theWindowUsedJustBeforeGetsItsControlBackOverARefusal() {
        QFETCH(bool, letGoOff);
        QFETCH(int, how);
        windows::registerWindowClass<VARSCA>();
        kit.frame().main()->resize(1280, 900);
        settle();
        QWidget* till = openTill();
        QVERIFY(till);
        EMDOC* w = issueWithNameTyped(QStringLiteral("Bianc"));
        QVERIFY(w);
        auto* date = wrongDateIn(QStringLiteral("f2"), QStringLiteral("VARSCA"), QStringLiteral("text1"));
        QVERIFY(date);
        QWidget* top = front();
        QVERIFY(top && top != w && top != till);
        {
            RealMessages messages(RealMessages::Close::Enter, kit.data().responder);
            if (letGoOff) testsupport::PressAndLetGoOff(CancelButton(top));
            else QTest::keyClick(date, Qt::Key_Tab);
            QVERIFY(messages.backIn(date));
            settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
        }
        QCOMPARE(date->dateText(), QStringLiteral("31/04/2024"));
        QVERIFY(top->isVisible());
        const int beeps = kit.data().platform.beeps;
        const int asked = int(kit.data().responder.texts().size());
        const QPointer<QWidget> going = top;
        close(top, Close(how));
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(!going || !going->isVisible());
        halfNameGoesOn(w, till);
        if (QTest::currentTestFailed()) return;
        settle();
        QCOMPARE(kit.data().platform.beeps, beeps);
        QCOMPARE(int(kit.data().responder.texts().size()), asked);
    }

    // Three windows: the till opened first, then the issue window with half
    // a customer's name typed in its party field (not its first field), or
    // with the customer given and the cursor left on its button
    // "An&teprima", then a window that, once its opening is over, moves the
    // cursor into its first field itself (a sales invoice's registration,
    // the deadlines' print), opened from its menu and closed by the Alt key
    // of its "&Annulla" typed at once, before that move: the move comes
    // after the window went.  The issue window, used just before it, keeps
    // the front (not the till, opened first), and the control left there
    // has the cursor as left: the party field with the half name, the rest
    // of the name typed going on with it, or the button, never the window's
    // first field; nothing is asked or sounded.
    void aWindowClosedAsItOpensLeavesTheKeysToTheOneUsedBefore_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("onAButton");
        for (const bool onAButton : {false, true}) {
            const char* left = onAButton ? "the cursor on a button" : "half a name";
            QTest::addRow("sales invoice, %s", left) << QStringLiteral("b1") << QStringLiteral("mcfv") << onAButton;
            QTest::addRow("deadlines' print, %s", left) << QStringLiteral("f4") << QStringLiteral("STSCAD") << onAButton;
        }
    }
    void aWindowClosedAsItOpensLeavesTheKeysToTheOneUsedBefore() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(bool, onAButton);
        windows::registerWindowClass<mcfv>();
        windows::registerWindowClass<STSCAD>();
        QWidget* till = openTill();
        QVERIFY(till);
        EMDOC* w = nullptr;
        if (onAButton) {
            w = kit.open();
            QVERIFY(w);
            kit.begin(4);
            kit.enter(w->text7, QStringLiteral("Rossi Mario"));
            w->command8->setFocus(Qt::TabFocusReason);
            settle();
            QTRY_VERIFY(w->command8->hasFocus());
        } else {
            w = issueWithNameTyped(QStringLiteral("Bianc"));
            QVERIFY(w);
            settle();
            QTRY_VERIFY(w->text7->hasFocus());
        }
        const int beeps = kit.data().platform.beeps;
        const int asked = int(kit.data().responder.texts().size());
        QVERIFY(kit.frame().trigger(key));
        QWidget* top = front();
        QVERIFY(top && top->objectName() == window);
        QVERIFY(CancelButton(top));
        const QPointer<QWidget> going = top;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(!going || !going->isVisible());
        settle();
        QTRY_VERIFY(!going || !going->isVisible());
        if (onAButton) {
            QTRY_COMPARE(front(), static_cast<QWidget*>(w));
            QVERIFY(till->isVisible());
            settle();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->command8));
        } else {
            halfNameGoesOn(w, till);
            if (QTest::currentTestFailed()) return;
            settle();
            QVERIFY(w->text7->hasFocus());
        }
        QCOMPARE(kit.data().platform.beeps, beeps);
        QCOMPARE(int(kit.data().responder.texts().size()), asked);
    }

    // The deadline change's start date typed wrong and left by Tab for
    // "&Annulla"; the window maximised by its title bar, or turned into its
    // icon and restored, is not going: the leave held for "&Annulla" stays,
    // and the operator going on to the list has the date refused then.
    void aLeaveHeldForAnnullaOutlastsTheWindowMaximised_data() {
        QTest::addColumn<bool>("icon");
        QTest::newRow("maximised") << false;
        QTest::newRow("turned into its icon and restored") << true;
    }
    void aLeaveHeldForAnnullaOutlastsTheWindowMaximised() {
        QFETCH(bool, icon);
        windows::registerWindowClass<VARSCA>();
        kit.frame().main()->resize(1280, 900);
        settle();
        auto* date = wrongDateIn(QStringLiteral("f2"), QStringLiteral("VARSCA"), QStringLiteral("text1"));
        QVERIFY(date);
        QWidget* w = front();
        auto* list = w->findChild<QWidget*>(QStringLiteral("List1"));
        QVERIFY(list);
        QPushButton* cancel = CancelButton(w);
        QVERIFY(cancel);
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(cancel, Qt::Key_Tab);
        settle();
        QMdiSubWindow* sub = FrameOf(w);
        QVERIFY(sub);
        if (icon) {
            ClickTitleBarButton(sub, QStyle::SC_TitleBarMinButton);
            settle();
            QTRY_VERIFY(sub->isMinimized());
            ClickTitleBarButton(sub, QStyle::SC_TitleBarNormalButton);
            settle();
            QTRY_VERIFY(!sub->isMinimized());
        } else {
            ClickTitleBarButton(sub, QStyle::SC_TitleBarMaxButton);
            settle();
            QTRY_VERIFY(sub->isMaximized());
        }
        QVERIFY(kit.data().responder.texts().isEmpty());
        kit.data().responder.answer(AnswerOk);
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(5, 5));
        settle();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QTRY_VERIFY(date->hasFocus());
        QCOMPARE(date->dateText(), QStringLiteral("31/04/2024"));
    }

    // The till, the issue window and a customer's card opened in this order;
    // the operator goes back to the till.  The area keeps its windows in the
    // order they were last used: the issue window, the card, the till.
    // Ctrl+Tab goes to the card, the window used before, with its field as
    // left; the cascade lays the windows out in the order they were used,
    // the one in front last.
    void theAreaKeepsItsWindowsInTheOrderTheyWereLastUsed() {
        TillLeft t;
        openTillLeft(t);
        if (QTest::currentTestFailed()) return;
        QWidget* till = t.till;
        QLineEdit* number = t.number;
        EMDOC* w = kit.open();
        QVERIFY(w);
        QVERIFY(kit.frame().trigger(QStringLiteral("g1")));
        settle();
        QWidget* card = front();
        QVERIFY(card && card != w && card != till);
        QTRY_VERIFY(card->isAncestorOf(QApplication::focusWidget()));
        auto* cardField = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(cardField);
        QTest::keyClicks(cardField, QStringLiteral("Ros"));
        QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(2, number->height() / 2));
        settle();
        QTRY_COMPARE(front(), till);
        QMdiArea* area = windows::mdiArea();
        const auto areaOrder = [area] {
            QList<QWidget*> order;
            for (QMdiSubWindow* sub : area->subWindowList(area->activationOrder())) order << sub->widget();
            return order;
        };
        QCOMPARE(areaOrder(), (QList<QWidget*>{w, card, till}));
        // Ctrl+Tab, as the operator presses it: Ctrl held, Tab, Ctrl let go.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        settle();
        QTRY_COMPARE(front(), card);
        QTRY_VERIFY(cardField->hasFocus());
        QCOMPARE(cardField->text(), QStringLiteral("Ros"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("si"));
        QCOMPARE(cardField->text(), QStringLiteral("Rossi"));
        // The cascade, from the tool bar: the window in front comes last.
        QVERIFY(kit.frame().clickButton(1));
        settle();
        QCOMPARE(areaOrder(), (QList<QWidget*>{w, till, card}));
        QVERIFY(FrameOf(w)->y() < FrameOf(till)->y());
        QVERIFY(FrameOf(till)->y() < FrameOf(card)->y());
    }

    // Half a customer's name typed, then a click on a label of the issue
    // window (in front, or behind the till): no field takes the cursor there,
    // so the name is not left, not refused and not selected, and the rest of
    // it typed goes on with it.
    void aClickOnALabelKeepsTheNameHalfTyped_data() {
        QTest::addColumn<bool>("behind");
        QTest::newRow("window in front") << false;
        QTest::newRow("window behind the till") << true;
    }
    void aClickOnALabelKeepsTheNameHalfTyped() {
        QFETCH(bool, behind);
        EMDOC* w = issueWithNameTyped(QStringLiteral("Bianc"));
        QVERIFY(w);
        if (behind) {
            QVERIFY(openTill());
            QVERIFY(front() != w);
        }
        QTest::mouseClick(w->Label3, Qt::LeftButton, {}, QPoint(2, 2));
        settle();
        halfNameGoesOn(w);
        if (QTest::currentTestFailed()) return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QCOMPARE(w->Label35->text(), QStringLiteral("Via Dante 9"));
        QCOMPARE(kit.data().responder.texts(), QStringList());
    }

    // Half a customer's name typed, the cursor inside it: the issue window
    // maximised by its title bar's button or a double click on it, or turned
    // into its icon and restored by the icon's button, keeps the name as
    // left, the cursor where it was and nothing selected, and the rest of it
    // typed goes in there.  As an icon, it gives the front to the till,
    // opened before it.
    void maximisedOrRestoredByItsTitleBarKeepsTheCursor_data() {
        QTest::addColumn<int>("how");  // 0 maximise button, 1 double click, 2 icon and back
        QTest::newRow("maximise button") << 0;
        QTest::newRow("title bar double click") << 1;
        QTest::newRow("turned into its icon and restored") << 2;
    }
    void maximisedOrRestoredByItsTitleBarKeepsTheCursor() {
        QFETCH(int, how);
        QWidget* till = openTill();
        QVERIFY(till);
        EMDOC* w = issueWithNameTyped(QStringLiteral("Bchi"));
        QVERIFY(w);
        QTest::keyClick(w->text7, Qt::Key_Left);
        QTest::keyClick(w->text7, Qt::Key_Left);
        QTest::keyClick(w->text7, Qt::Key_Left);
        QMdiSubWindow* sub = FrameOf(w);
        QVERIFY(sub);
        switch (how) {
        case 0: ClickTitleBarButton(sub, QStyle::SC_TitleBarMaxButton); break;
        case 1: {
            const QPoint title = TitleBarPart(sub, QStyle::SC_TitleBarLabel).center();
            QTest::mouseMove(sub, title);
            QTest::mouseDClick(sub, Qt::LeftButton, {}, title);
            break;
        }
        case 2:
            ClickTitleBarButton(sub, QStyle::SC_TitleBarMinButton);
            settle();
            QTRY_VERIFY(sub->isMinimized());
            QTRY_COMPARE(front(), till);
            QVERIFY(till->isAncestorOf(QApplication::focusWidget()));
            ClickTitleBarButton(sub, QStyle::SC_TitleBarNormalButton);
            break;
        }
        settle();
        if (how == 2) QTRY_VERIFY(!sub->isMinimized());
        else QTRY_VERIFY(sub->isMaximized());
        QTRY_VERIFY(w->text7->hasFocus());
        QCOMPARE(w->text7->text(), QStringLiteral("Bchi"));
        QCOMPARE(w->text7->selectedText(), QString());
        QCOMPARE(w->text7->cursorPosition(), 1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ian"));
        QCOMPARE(w->text7->text(), QStringLiteral("Bianchi"));
        QCOMPARE(kit.data().responder.texts(), QStringList());
    }
};

TAVRO_QTEST_MAIN(WindowClosingTest)
#include "qtest_window_closing.moc"
