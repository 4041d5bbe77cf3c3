#pragma once
// What the window tests wait for, never a fixed time, which a busy machine
// may use up before the program got to the work the test looks at.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testsupport {

// Lets the program finish what a key, a click or a call left queued before
// the test looks: every posted event, zero-delay timer and window-system
// event is handled, then what those queued in turn, until a pass finds
// nothing left.  A wait of a fixed time promises none of this on a busy
// machine: when its time is used up by the first pass, the focus change or
// the edit committed through the next one is still waiting when the test
// looks.  Timers of a real delay are not waited for: a test waits for what
// they do with QTRY_VERIFY / QTRY_COMPARE.
inline void Settle() {
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    if (!dispatcher) return;
    // A program that queues work for ever would hold the test here: the
    // bound ends it, and the test's own checks then tell what is missing.
    const QDeadlineTimer bound(30000);
    for (int quietPasses = 0; quietPasses < 2 && !bound.hasExpired();) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quietPasses = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : quietPasses + 1;
    }
}

// Runs `act` on the modal window the next call shows, once it is on the
// screen, however long the program takes to show it; after 30 seconds
// without one it gives up, and the test's checks tell what is missing.
inline void WhenModalShown(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    const QDeadlineTimer bound(30000);
    QObject::connect(poll, &QTimer::timeout, [poll, act, bound] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool shown = modal && modal->isVisible();
        if (!shown && !bound.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (shown) act(modal);
    });
    poll->start();
}

// The real modal dialog `d` as the operator meets it: once it is up and
// active, `choose` picks in it and `key` closes it; the window it came from
// is activated again once the program's code has gone on, as a window system
// does (the offscreen platform gives none).  Whether it was accepted.
inline bool ExecClosedBy(QDialog& d, Qt::Key key, const std::function<void()>& choose = {}) {
    const QPointer<QWidget> from = QApplication::activeWindow();
    WhenModalShown([&d, key, choose](QWidget* modal) {
        if (modal != &d || !QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; })) {
            d.reject();  // the test's checks tell what is missing
            return;
        }
        if (choose) choose();
        QTest::keyClick(d.windowHandle(), key);
    });
    const bool accepted = d.exec() == QDialog::Accepted;
    if (from)
        QTimer::singleShot(0, qApp, [from] {
            if (from && from->isVisible()) QApplication::setActiveWindow(from);
        });
    return accepted;
}

}  // namespace testsupport
