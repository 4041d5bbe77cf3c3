// A registration made while another workstation runs a bulk rewrite of the
// articles: it waits with the hourglass and the wait on the status line, the
// window keeps painting, and once the other workstation has committed it
// goes through by itself.

#include "tests/warehouse/ArticleKit.h"
#include "warehouse/REGMAG.h"

#include "shared/Catalogue.h"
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

}  // namespace other_workstation_wait
using namespace other_workstation_wait;

class OtherWorkstationWaitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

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
        QVERIFY(frame->trigger(QStringLiteral("p2")));
        auto* w = qobject_cast<REGMAG*>(frame->window(QStringLiteral("REGMAG")));
        QVERIFY(w);
        testsupport::Settle();
        typeInto(w->page.text1, QStringLiteral("VITE8"));
        typeInto(w->page.text4, QStringLiteral("Vite 8 mm"));
        w->page.Combo1->setFocus();
        w->page.Combo1->lineEdit()->clear();
        QTest::keyClicks(w->page.Combo1->lineEdit(), QStringLiteral("22"));
        testsupport::Settle();
        const QString hintBefore = StatusHintText();

        QProcess other;
        other.setProgram(testsupport::HelperProgram(QStringLiteral("archive_worker")));
        other.setArguments({QStringLiteral("rewriting"), data->dir(), G.CompanyCode, G.FiscalYear});
        other.start();
        QVERIFY(testsupport::WaitForLine(other, "rewriting", 60000));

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
        QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 0);  // told to commit, not timed out
        // Both writes stand: the other workstation's and the registration.
        QVERIFY(Get(QStringLiteral("RISCRITTO")));
        const auto a = Get(QStringLiteral("VITE8"));
        QVERIFY(a);
        QCOMPARE(a->description, QStringLiteral("Vite 8 mm"));
        QCOMPARE(data->responder.messages().size(), 0);
        // The pointer and the status line are back as they were.
        QCOMPARE(StatusHintText(), hintBefore);
        QVERIFY(!QApplication::overrideCursor());
    }
};

TAVRO_QTEST_MAIN(OtherWorkstationWaitTest)
#include "qtest_other_workstation_wait.moc"
