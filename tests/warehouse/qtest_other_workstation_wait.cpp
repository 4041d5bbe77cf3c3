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
#include "shared/records/VatCodeRecord.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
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

// Counts the paint events of a window and of its controls.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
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
        VatCodeRecord v;
        v.vatCode = QStringLiteral("22");
        v.vatRate = 22;
        vmx::VmxPut(G.civa.handle, QStringLiteral("01"), v, vmx::Store);
        vmx::VmxFlush(G.civa.handle);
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

        // What the operator sees while the registration waits: looked at from
        // inside the wait, which is where the program's timers now run.
        PaintCounter painted;
        w->window()->installEventFilter(&painted);
        bool hourglass = false, hinted = false, repainted = false;
        int paintsAtHint = -1;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, [&] {
            if (paintsAtHint < 0) {
                if (StatusHintText() != OtherWorkstationWaitHint()) return;
                hinted = true;
                hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                paintsAtHint = painted.paints;
                w->window()->update();
                return;
            }
            if (painted.paints == paintsAtHint) return;
            repainted = true;
            look.stop();
            other.write("commit\n");  // the other workstation finishes
            other.waitForBytesWritten(10000);
        });
        look.start();
        testsupport::Click(w->command1);
        look.stop();
        w->window()->removeEventFilter(&painted);

        QVERIFY(hinted);
        QVERIFY(hourglass);
        QVERIFY(repainted);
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
