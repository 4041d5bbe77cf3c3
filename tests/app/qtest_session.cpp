// The main window follows the session: what logic and windows tell it (the
// company and year chosen, the status-line hint, the parameters saved, the
// end of the program, a window registered) shows on the running program
// without anybody reaching for the main window or its widgets.

#include "company/CompanyStatus.h"
#include "company/Parges.h"
#include "shared/Session.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "tests/support/Adapter.h"

#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringLiteral>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;

class TestSession : public QObject {
    Q_OBJECT

private slots:
    // Each row names the session call to make, the status-line label expected to show it, the text
    // it should show, and a tooltip that is checked only when it is not empty.
    void statusLineShowsWhatTheSessionSays_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("hint") << "hint" << "Label1" << "F5 ricerca facilitata" << "";
        QTest::newRow("hint cleared") << "no hint" << "Label1" << "" << "";
        QTest::newRow("year") << "year" << "Label2" << "2031" << "Anno contabile corrente: 2031";
        QTest::newRow("company") << "company" << "Label4" << "Bianchi & Figli S.n.c." << "";
    }
    void statusLineShowsWhatTheSessionSays() {
        QFETCH(QString, what);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        TestData data(true);
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        // A hint is set first, so the "hint cleared" row proves that an empty hint empties the
        // label rather than leaving it blank from the start.
        SetStatusHint(QStringLiteral("something before"));
        if (what == QLatin1String("hint")) SetStatusHint(text);
        else if (what == QLatin1String("no hint")) SetStatusHint(QString());
        else if (what == QLatin1String("year")) company::ShowYearOnStatusLine(text);
        else company::ShowCompanyOnStatusLine(text);
        // The label is found by object name under "MDIForm1" through the adapter, so the test
        // reads the running program's widget without touching the main window's members.
        auto* shown = frame.control<QLabel>(QStringLiteral("MDIForm1"), label);
        QVERIFY(shown);
        QCOMPARE(shown->text(), text);
        if (!toolTip.isEmpty()) QCOMPARE(shown->toolTip(), toolTip);
    }

    // The year and company are set before any main window exists, so an MDIForm1 built afterwards
    // must take them from the session when it is constructed.
    void aFrameMadeLaterShowsTheChoiceAlreadyMade() {
        TestData data(true);
        company::ShowYearOnStatusLine(QStringLiteral("2029"));
        company::ShowCompanyOnStatusLine(QStringLiteral("Verdi S.p.A."));
        MDIForm1 main;
        QCOMPARE(main.Label2->text(), QStringLiteral("2029"));
        QCOMPARE(main.Label4->text(), QStringLiteral("Verdi S.p.A."));
    }

    void parametersSavedShowOnTheMainWindow() {
        TestData data(true);
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QVERIFY(frame.main()->XPPanel3->isVisibleTo(frame.main()));
        // A copy of the current parameters with both bars turned off; only showStatusBar is turned
        // back on, and XPPanel3's visibility follows that flag.
        ParametersRecord r = G.param.rb;
        r.showStatusBar = 0;
        r.showToolBar = 0;
        company::ApplyParametersToMainWindow(r);
        QVERIFY(!frame.main()->XPPanel3->isVisibleTo(frame.main()));
        r.showStatusBar = 1;
        company::ApplyParametersToMainWindow(r);
        QVERIFY(frame.main()->XPPanel3->isVisibleTo(frame.main()));
    }

    // The adapter listens for the end request, so EndProgramAtOnce shows up as ended() on the
    // frame.
    void endAtOnceEndsTheRunningProgramThroughItsFrame() {
        TestData data(true);
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QVERIFY(!frame.ended());
        company::EndProgramAtOnce();  // would leave the process if nobody listened
        QVERIFY(frame.ended());
    }

    void aWindowRegisteredAfterTheStartEnablesItsButton() {
        TestData data(true);
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QVERIFY(!frame.isButtonEnabled(13));
        frame.registerStandIn(QStringLiteral("mcfv"), windows::Modality::Modeless);
        QVERIFY(frame.isButtonEnabled(13));
    }
};

TAVRO_QTEST_PLAIN_MAIN(TestSession)
#include "qtest_session.moc"
