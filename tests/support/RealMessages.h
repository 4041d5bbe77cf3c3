#pragma once
// The program's own message window in a window test, for where what follows
// a message matters (where the cursor goes, what is selected, what the next
// keys do): only the real window takes the focus away and gives it back.
// While a RealMessages lives, every message opens MESSAGG, modal; it is
// closed as the operator closes it, with Enter or a click on its button, and
// the window it came from is then activated again once the program's code
// has gone on, as a window system gives the activation back (the offscreen
// platform gives none).  The scripted responder named is put back after.

#include "shared/MESSAGG.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/support/Support.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <utility>
#include <QTimer>

namespace testsupport {

class RealMessages {
public:
    enum class Close { Enter, Click };

    RealMessages(Close how, ScriptedResponder& putBack) : putBack_(putBack) {
        setMessagePresenter([this, how](const QString& text, int, const QString&) -> qint16 {
            texts << text;
            QPointer<QWidget> from = QApplication::activeWindow();
            MESSAGG w(from);
            w.load();
            // Closed once it is up and has the focus, whatever the machine's pace.
            QTimer closer;
            closer.setInterval(5);
            QObject::connect(&closer, &QTimer::timeout, &w, [&] {
                if (!w.isVisible() || QApplication::activeModalWidget() != &w) return;
                closer.stop();
                if (whileUp) std::exchange(whileUp, {})();
                QPushButton* button = w.command1->isVisible() ? w.command1 : w.Command2;
                if (how == Close::Enter) {
                    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
                } else {
                    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, button->mapTo(&w, button->rect().center()));
                }
            });
            closer.start();
            w.exec();
            ++shown;
            // The window system's activation comes after the program went on.
            if (from)
                QTimer::singleShot(0, qApp, [from] {
                    if (from && from->isVisible()) QApplication::setActiveWindow(from);
                });
            return G.MessageResult;
        });
    }
    ~RealMessages() { putBack_.install(); }

    // The rows of a test run once for each way of closing: its data column
    // "how" holds the Close as an int.
    static void addClosingRows() {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << int(Close::Enter);
        QTest::newRow("click") << int(Close::Click);
    }

    // Waits until `count` messages were closed and `field` has the cursor
    // back in its window, active again; false when that does not come.
    bool backIn(QWidget* field, int count = 1) const {
        return QTest::qWaitFor([&] {
            return shown >= count && QApplication::activeWindow() == field->window() && field->hasFocus();
        });
    }
    RealMessages(const RealMessages&) = delete;
    RealMessages& operator=(const RealMessages&) = delete;

    QStringList texts;  // every message shown, in order
    // Done once, while the next message is up, before it is closed (the
    // operator letting go of the mouse over it).
    std::function<void()> whileUp;
    int shown = 0;      // how many were closed

private:
    ScriptedResponder& putBack_;
};

}  // namespace testsupport
