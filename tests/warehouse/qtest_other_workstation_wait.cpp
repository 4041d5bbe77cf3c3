// A registration made while another workstation runs a bulk rewrite of the
// articles: it waits with the hourglass and the wait, whole, on the status
// line, the windows keep painting (what another window closed over them left
// included) while the program's own queued work waits for the end of the
// wait, and once the other workstation has committed it goes through by
// itself.

#include "tests/warehouse/ArticleKit.h"
#include "warehouse/REGMAG.h"

#include "shared/Catalogue.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/WindowRoutines.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace articletest;
using testsupport::FrameAdapter;
using testsupport::TestData;

namespace other_workstation_wait {

void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    testsupport::Settle();
    field->clear();
    QTest::keyClicks(field, text);
}

// Looks, from inside the wait, at what the operator sees: when the main
// window's status line is painted with the wait, it notes the pointer and
// lets the other workstation commit.
class WaitWatcher : public QObject {
public:
    WaitWatcher(QProcess& other, QWidget* mainWindow) : other_(other), mainWindow_(mainWindow) {}
    bool painted = false;
    bool hourglass = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (painted || e->type() != QEvent::Paint) return false;
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label || label->window() != mainWindow_ || label->text() != OtherWorkstationWaitHint()) return false;
        painted = true;
        hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        other_.write("commit\n");
        other_.waitForBytesWritten(10000);
        return false;
    }

private:
    QProcess& other_;
    QWidget* mainWindow_;
};

// Another program's window over the registration, closed by the operator as
// soon as the wait shows: from inside the wait it notes whether the status
// line shows the wait's text whole, and lets the other workstation commit
// once the control the window covered is painted again.
class ClosedWindowWatcher : public QObject {
public:
    ClosedWindowWatcher(QProcess& other, QWidget* cover, QWidget* covered, QLabel* hint)
        : other_(other), cover_(cover), covered_(covered), hint_(hint) {
        setStatusHintSink([this](const QString& text) {
            if (text == OtherWorkstationWaitHint() && cover_->isVisible()) cover_->hide();
        });
    }
    ~ClosedWindowWatcher() override { setStatusHintSink(nullptr); }
    bool hintPainted = false;
    bool hintWhole = false;
    QString hintShown;  // the text, its width and the room it had
    bool coveredPainted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Paint || StatusHintText() != OtherWorkstationWaitHint()) return false;
        if (watched == hint_ && !hintPainted) {
            hintPainted = true;
            const int needed = hint_->fontMetrics().horizontalAdvance(hint_->text());
            hintWhole = hint_->text() == OtherWorkstationWaitHint() && needed <= hint_->contentsRect().width();
            hintShown = QStringLiteral("\"%1\": %2 pixels wide in %3")
                            .arg(hint_->text())
                            .arg(needed)
                            .arg(hint_->contentsRect().width());
        }
        if (watched == covered_ && !cover_->isVisible() && !coveredPainted) {
            coveredPainted = true;
            other_.write("commit\n");
            other_.waitForBytesWritten(10000);
        }
        return false;
    }

private:
    QProcess& other_;
    QWidget* cover_;
    QWidget* covered_;
    QLabel* hint_;
};

// The program's own queued work armed as the wait begins: an event posted
// to a window, a timer of no delay, and the check of a field just left,
// which the field checks defer until the focus change is over.  None may run
// until the wait is over; the other workstation is let commit only once the
// window has been painted again well into the wait, with all three still
// waiting.
class QueuedWorkWatcher : public QObject {
public:
    QueuedWorkWatcher(QProcess& other, QWidget* window, QWidget* painted) : other_(other), painted_(painted) {
        left_ = new QLineEdit(window);
        left_->setObjectName(QStringLiteral("left"));
        next_ = new QLineEdit(window);
        next_->setObjectName(QStringLiteral("next"));
        left_->setGeometry(0, 0, 40, 20);
        next_->setGeometry(0, 20, 40, 20);
        left_->show();
        next_->show();
        checks_.add(left_, [this] {
            checkRan = true;
            checkRanInWait = waiting();
            return true;
        });
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            timerRan = true;
            timerRanInWait = waiting();
        });
        setStatusHintSink([this](const QString& text) {
            if (text == OtherWorkstationWaitHint() && !armed) arm();
        });
    }
    ~QueuedWorkWatcher() override { setStatusHintSink(nullptr); }
    bool armed = false;
    bool paintedArmed = false;  // the window painted with all three armed
    bool postedRan = false, postedRanInWait = false;
    bool timerRan = false, timerRanInWait = false;
    bool checkRan = false, checkRanInWait = false;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        postedRan = true;
        postedRanInWait = waiting();
        return true;
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!armed || paintedArmed || watched != painted_ || e->type() != QEvent::Paint || !waiting()) return false;
        paintedArmed = !postedRan && !timerRan && !checkRan;
        other_.write("commit\n");
        other_.waitForBytesWritten(10000);
        return false;
    }

private:
    static bool waiting() { return StatusHintText() == OtherWorkstationWaitHint(); }
    void arm() {
        armed = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        timer_.start();
        // The operator's field left for the next one: its check is deferred.
        left_->setFocus(Qt::TabFocusReason);
        next_->setFocus(Qt::TabFocusReason);
    }
    QProcess& other_;
    QWidget* painted_;
    QLineEdit* left_;
    QLineEdit* next_;
    QTimer timer_;
    FieldChecks checks_;
};

}  // namespace other_workstation_wait
using namespace other_workstation_wait;

class OtherWorkstationWaitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    // The article VITE8 typed into the registration window, not yet registered.
    REGMAG* typeArticle() {
        if (!frame->trigger(QStringLiteral("p2"))) return nullptr;
        auto* w = qobject_cast<REGMAG*>(frame->window(QStringLiteral("REGMAG")));
        if (!w) return nullptr;
        testsupport::Settle();
        typeInto(w->page.text1, QStringLiteral("VITE8"));
        typeInto(w->page.text4, QStringLiteral("Vite 8 mm"));
        w->page.Combo1->setFocus();
        w->page.Combo1->lineEdit()->clear();
        QTest::keyClicks(w->page.Combo1->lineEdit(), QStringLiteral("22"));
        testsupport::Settle();
        return w;
    }

    // The other workstation's bulk rewrite, under way until it is told to
    // commit (or a minute has passed).
    bool startRewriteElsewhere(QProcess& other) {
        other.setProgram(testsupport::HelperProgram(QStringLiteral("archive_worker")));
        other.setArguments({QStringLiteral("rewriting"), data->dir(), G.CompanyCode, G.FiscalYear});
        other.start();
        return testsupport::WaitForLine(other, "rewriting", 60000);
    }

    // The registration went through after the other workstation's commit,
    // which it was told to make: both writes stand, nothing was asked, and
    // the pointer and status line are back as they were.
    void checkBothWritesStand(QProcess& other, const QString& hintBefore) {
        QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 0);  // told to commit, not timed out
        QVERIFY(Get(QStringLiteral("RISCRITTO")));
        const auto a = Get(QStringLiteral("VITE8"));
        QVERIFY(a);
        QCOMPARE(a->description, QStringLiteral("Vite 8 mm"));
        QCOMPARE(data->responder.messages().size(), 0);
        QCOMPARE(StatusHintText(), hintBefore);
        QVERIFY(!QApplication::overrideCursor());
    }

private slots:
    void initTestCase() { windows::registerWindowClass<REGMAG>(); }

    void init() {
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        PutVat(QStringLiteral("01"), QStringLiteral("22"));
    }

    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    void aRegistrationWaitsBehindABulkRewriteShowingItAndThenGoesThrough() {
        REGMAG* w = typeArticle();
        QVERIFY(w);
        const QString hintBefore = StatusHintText();

        QProcess other;
        QVERIFY(startRewriteElsewhere(other));

        // The registration waits for the other workstation: the status line
        // is painted with the wait, under the hourglass, and only then is the
        // other workstation told to finish; without that paint the
        // registration would wait for its minute to run out.
        WaitWatcher watcher(other, frame->main());
        qApp->installEventFilter(&watcher);
        testsupport::Click(w->command1);
        qApp->removeEventFilter(&watcher);

        QVERIFY(watcher.painted);
        QVERIFY(watcher.hourglass);
        checkBothWritesStand(other, hintBefore);
    }

    void whatAWindowClosedDuringTheWaitCoveredIsPaintedBeforeTheWaitEnds() {
        // The main window at the size it takes on a screen of 1180 by 800
        // pixels or more.
        frame->main()->resize(1180, 800);
        REGMAG* w = typeArticle();
        QVERIFY(w);
        const QString hintBefore = StatusHintText();
        // Another program's window over the article's code; it takes no
        // focus from the registration.
        QWidget cover(nullptr, Qt::ToolTip);
        cover.setGeometry(QRect(w->page.text1->mapToGlobal(QPoint(-20, -20)), w->page.text1->size() + QSize(40, 40)));
        cover.show();
        testsupport::Settle();
        QVERIFY(cover.isVisible());

        QProcess other;
        QVERIFY(startRewriteElsewhere(other));
        // The other window is closed as the wait begins; the other
        // workstation commits only once the code's field is painted again,
        // else the registration waits for the minute to run out.
        ClosedWindowWatcher watcher(other, &cover, w->page.text1, frame->main()->Label1);
        qApp->installEventFilter(&watcher);
        testsupport::Click(w->command1);
        qApp->removeEventFilter(&watcher);

        QVERIFY(!cover.isVisible());
        QVERIFY(watcher.hintPainted);
        QVERIFY2(watcher.hintWhole, qPrintable(watcher.hintShown));
        QVERIFY(watcher.coveredPainted);
        checkBothWritesStand(other, hintBefore);
    }

    void nothingQueuedRunsWhileTheWindowsArePaintedInTheWait() {
        REGMAG* w = typeArticle();
        QVERIFY(w);
        const QString hintBefore = StatusHintText();

        QProcess other;
        QVERIFY(startRewriteElsewhere(other));
        // The code's field is painted again only when the wait draws the
        // windows whole, a good many tries after the work was armed.
        QueuedWorkWatcher watcher(other, w, w->page.text1);
        qApp->installEventFilter(&watcher);
        testsupport::Click(w->command1);
        qApp->removeEventFilter(&watcher);

        QVERIFY(watcher.armed);
        QVERIFY(!watcher.postedRanInWait);
        QVERIFY(!watcher.timerRanInWait);
        QVERIFY(!watcher.checkRanInWait);
        QVERIFY(watcher.paintedArmed);
        // Once the wait is over, all of it runs.
        QVERIFY(watcher.postedRan);
        QVERIFY(watcher.timerRan);
        QVERIFY(watcher.checkRan);
        checkBothWritesStand(other, hintBefore);
    }
};

TAVRO_QTEST_MAIN(OtherWorkstationWaitTest)
#include "qtest_other_workstation_wait.moc"
