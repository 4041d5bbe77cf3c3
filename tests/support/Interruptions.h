#pragma once
// What interrupts the operator in a field without being a leave or an entry
// of it, as a window test makes it happen: a message that refuses nothing
// (the backup guard's, while a window is open), the program's own message
// window closed with Enter or with a click; the edit pop-up menu opened on
// the field and left with Esc; another window of the main window's area
// coming forward and closed again.  Each ends with the cursor back in the
// field, its window active.

#include "shared/Window.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"
#include "tests/support/BackupStandIn.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

namespace testsupport {

enum class Interruption { MessageClosedByEnter, MessageClosedByClick, EditMenu, AnotherWindow };

// Every interruption with its name, for the rows of a table of cases.
struct NamedInterruption {
    Interruption how;
    const char* name;
};
inline constexpr NamedInterruption kInterruptions[] = {
    {Interruption::MessageClosedByEnter, "a message closed by Enter"},
    {Interruption::MessageClosedByClick, "a message closed by a click"},
    {Interruption::EditMenu, "the edit pop-up menu"},
    {Interruption::AnotherWindow, "another window in front and gone"},
};

// The column "interruption" of a table of cases, one row for each
// interruption.  Without `anotherWindow` another window of the area is left
// out: the shared routine still tells it as the program's move, which runs a
// field's leave.
inline void InterruptionRows(bool anotherWindow = true) {
    QTest::addColumn<int>("interruption");
    for (const auto& [how, name] : kInterruptions)
        if (anotherWindow || how != Interruption::AnotherWindow) QTest::newRow(name) << int(how);
}

// The operator, at `field` of a window in the area of `frame`'s main window,
// interrupted by `how`; false when the cursor did not come back to the field
// (the test has said why).
inline bool Interrupt(Interruption how, QWidget* field, FrameAdapter& frame, ScriptedResponder& responder) {
    switch (how) {
    case Interruption::MessageClosedByEnter:
    case Interruption::MessageClosedByClick: {
        const BackupStandIn backup;
        RealMessages messages(how == Interruption::MessageClosedByEnter ? RealMessages::Close::Enter
                                                                         : RealMessages::Close::Click,
                              responder);
        if (!frame.trigger(QStringLiteral("v16"))) {
            QTest::qFail("the menu command did not run", __FILE__, __LINE__);
            return false;
        }
        Settle();
        const bool back = messages.backIn(field);
        const QStringList guard{
            QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta")};
        if (messages.texts != guard) {
            QTest::qFail(qPrintable(QStringLiteral("messages: ") + messages.texts.join(u'|')), __FILE__, __LINE__);
            return false;
        }
        if (!back) QTest::qFail("the cursor did not come back after the message", __FILE__, __LINE__);
        Settle();
        return back;
    }
    case Interruption::EditMenu: {
        QTest::mousePress(field, Qt::RightButton, {}, QPoint(4, field->height() / 2));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->objectName() != QLatin1String("PopMenu1")) {
            QTest::qFail("no edit pop-up menu", __FILE__, __LINE__);
            return false;
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        Settle();
        // The offscreen platform leaves the closed menu's window active; a
        // window system gives the main window its activation back.
        QApplication::setActiveWindow(field->window());
        Settle();
        break;
    }
    case Interruption::AnotherWindow: {
        const QString other = QStringLiteral("ALTRA");
        frame.registerWindow(
            other,
            [] {
                auto* w = new QWidget;
                windows::Make<QLineEdit>(w, "other");
                w->resize(300, 100);
                return w;
            },
            windows::Modality::Modeless);
        QWidget* w = windows::open(other);
        Settle();
        if (!w || FocusName() != QLatin1String("other")) {
            QTest::qFail("the other window did not come forward", __FILE__, __LINE__);
            return false;
        }
        windows::unload(other);
        Settle();
        break;
    }
    }
    const bool back = QTest::qWaitFor([field] { return field->hasFocus(); });
    if (!back) QTest::qFail(qPrintable(QStringLiteral("the cursor is at ") + FocusName()), __FILE__, __LINE__);
    return back;
}

}  // namespace testsupport
