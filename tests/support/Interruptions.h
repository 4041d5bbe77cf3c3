#pragma once
// What interrupts the operator typing in a field of a window of the program
// frame, each as the operator meets it: a message that refuses nothing of
// the field (the backup's guard "Tutte le finestre devono essere chiuse…"),
// the program's own message window closed by Enter or by a click; the edit
// pop-up menu of the right button, left with Esc; the menu bar reached by
// the Alt key or by a click on its first menu, left with Esc; another window
// of the main window's area coming forward and closed.  Each ends once the
// cursor is back in the field, its window active again.

#include "app/MDIForm1.h"
#include "app/PopupMenus.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"
#include "tests/support/BackupStandIn.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <utility>
#include <vector>

namespace testsupport {

enum class Interruption {
    MessageClosedByEnter,
    MessageClosedByClick,
    EditMenu,
    MenuBarByAlt,
    MenuBarByClick,
    AnotherWindow
};

// Every interruption with the name of its test row.
inline std::vector<std::pair<const char*, Interruption>> AllInterruptions() {
    return {{"a message closed by Enter", Interruption::MessageClosedByEnter},
            {"a message closed by a click", Interruption::MessageClosedByClick},
            {"the edit pop-up menu", Interruption::EditMenu},
            {"the menu bar by Alt", Interruption::MenuBarByAlt},
            {"the menu bar by a click", Interruption::MenuBarByClick},
            {"another window in front and gone", Interruption::AnotherWindow}};
}

// The column "interruption" of a table of cases, one row for each
// interruption.
inline void InterruptionRows() {
    QTest::addColumn<int>("interruption");
    for (const auto& [name, how] : AllInterruptions()) QTest::newRow(name) << int(how);
}

namespace interruptions {

// A modal window of the field's own (a dialog the field is in) stays: only
// what interrupted it is gone.
inline bool backIn(QWidget* field) {
    return QTest::qWaitFor([field] {
        QWidget* modal = QApplication::activeModalWidget();
        return QApplication::activeWindow() == field->window() && field->hasFocus() &&
               !QApplication::activePopupWidget() && (!modal || modal == field->window());
    });
}

// A pop-up menu never takes the activation from the window under it on a
// screen; the offscreen platform activates it as any window, and leaves the
// activation with it once it is gone: it is given back as on a screen.
inline void giveBackActivation(QWidget* field) {
    Settle();
    QWidget* active = QApplication::activeWindow();
    if (active != field->window() && (!active || !active->isVisible()))
        QApplication::setActiveWindow(field->window());
}

}  // namespace interruptions

namespace interruptions {

inline QString interrupt(Interruption how, QWidget* field, FrameAdapter& frame, ScriptedResponder& responder) {
    if (!field->hasFocus()) return QStringLiteral("the field has not the cursor to begin with");
    switch (how) {
    case Interruption::MessageClosedByEnter:
    case Interruption::MessageClosedByClick: {
        const BackupStandIn backup;
        RealMessages messages(how == Interruption::MessageClosedByEnter ? RealMessages::Close::Enter
                                                                   : RealMessages::Close::Click,
                              responder);
        if (!frame.trigger(QStringLiteral("v16"))) return QStringLiteral("the backup's menu item is not there");
        Settle();
        if (!messages.backIn(field)) return QStringLiteral("the cursor did not come back after the message");
        const QStringList expected{QStringLiteral(
            "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta")};
        if (messages.texts != expected) return QStringLiteral("messages: ") + messages.texts.join(u'|');
        break;
    }
    case Interruption::EditMenu: {
        auto* combo = qobject_cast<QComboBox*>(field);
        QWidget* target = combo && combo->lineEdit() ? combo->lineEdit() : field;
        QTest::mousePress(target, Qt::RightButton, {}, QPoint(2, target->height() / 2));
        QMenu* menu = app::PopupMenus() ? app::PopupMenus()->shownMenu() : nullptr;
        if (!menu) return QStringLiteral("no edit menu");
        if (!QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }))
            return QStringLiteral("the edit menu did not open");
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::mouseRelease(target, Qt::RightButton, {}, QPoint(2, target->height() / 2));
        if (!QTest::qWaitFor([menu] { return !menu->isVisible(); })) return QStringLiteral("the menu stayed open");
        giveBackActivation(field);
        break;
    }
    case Interruption::MenuBarByAlt: {
        QMenuBar* bar = frame.main()->menuBar();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        if (!QTest::qWaitFor([bar] { return bar->hasFocus(); })) return QStringLiteral("the menu bar took no focus");
        QTest::keyClick(bar, Qt::Key_Escape);
        break;
    }
    case Interruption::MenuBarByClick: {
        QMenuBar* bar = frame.main()->menuBar();
        const QRect first = bar->actionGeometry(bar->actions().value(0));
        QTest::mouseClick(bar, Qt::LeftButton, {}, first.center());
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
            return QStringLiteral("the menu did not open");
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }))
            return QStringLiteral("the menu stayed open");
        // Esc on an open menu leaves the bar selected: a second Esc leaves it.
        if (bar->hasFocus()) QTest::keyClick(bar, Qt::Key_Escape);
        giveBackActivation(field);
        break;
    }
    case Interruption::AnotherWindow:
        if (!frame.visitAnotherWindow(field)) return QStringLiteral("the other window did not come forward and go");
        break;
    }
    if (!backIn(field)) return QStringLiteral("the cursor is not back in the field");
    Settle();
    return QString();
}

}  // namespace interruptions

// Interrupts the operator in `field` (its window one of `frame`'s) as `how`
// says and waits until the cursor is back there; false, the test failed with
// what went otherwise, when it did not go so.
inline bool Interrupt(Interruption how, QWidget* field, FrameAdapter& frame, ScriptedResponder& responder) {
    const QString wrong = interruptions::interrupt(how, field, frame, responder);
    if (wrong.isEmpty()) return true;
    QTest::qFail(qPrintable(field->objectName() + QStringLiteral(": ") + wrong), __FILE__, __LINE__);
    return false;
}

}  // namespace testsupport
