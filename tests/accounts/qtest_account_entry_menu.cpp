// The account windows reached from the main window's menu keys, in the
// program's frame after the start and the company choice.

#include "accounts/RPC.h"
#include "accounts/VARPC.h"
#include "accounts/anpc.h"
#include "accounts/anpc1.h"
#include "accounts/vispc.h"
#include "tests/support/Adapter.h"

#include <QLineEdit>
#include <QPointer>
#include <QObject>
#include <QStringLiteral>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;

class AccountEntryMenuTest : public QObject {
    Q_OBJECT
private slots:
    void menuKeysOpenTheAccountWindows() {
        // A test program links only what it names: the windows are named here,
        // as the program's whole link brings them in.
        windows::registerWindowClass<RPC>();
        windows::registerWindowClass<VARPC>();
        windows::registerWindowClass<anpc>();
        windows::registerWindowClass<anpc1>();
        windows::registerWindowClass<vispc>();
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        // The deletion is shown modal, with no other window open; an empty
        // name closes it.
        bool closed = false;
        frame.onModal(QStringLiteral("anpc"), [&](QWidget* w) {
            QPointer<QWidget> window(w);
            QTest::mouseClick(frame.control<QWidget>(QStringLiteral("anpc"), QStringLiteral("command1")), Qt::LeftButton);
            closed = window.isNull() || !window->isVisible();
            if (!closed) w->close();
        });
        QVERIFY(frame.trigger(QStringLiteral("d4")));
        QCOMPARE(frame.modalShown().last(), QStringLiteral("anpc"));
        QVERIFY(closed);
        struct Case {
            const char* key;
            const char* window;
        };
        for (const Case& c : {Case{"d1", "RPC"}, Case{"d2", "VARPC"}, Case{"d3", "vispc"}}) {
            QVERIFY2(frame.trigger(QLatin1String(c.key)), c.key);
            QVERIFY2(frame.openWindows().contains(QLatin1String(c.window)), c.window);
        }
        frame.main()->grab().save(testsupport::ShotFile(QStringLiteral("account-entry-frame.png")));
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }
};

TAVRO_QTEST_MAIN(AccountEntryMenuTest)
#include "qtest_account_entry_menu.moc"
