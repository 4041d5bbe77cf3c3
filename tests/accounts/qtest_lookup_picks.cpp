// A name picked in the real lookup list that the window refuses at once, as
// the operator meets it: the message window closed by a key, the name comes
// back selected whole, so that the name typed next replaces it instead of
// being added to it.

#include "accounts/anpc.h"
#include "accounts/anpc1.h"
#include "accounts/ricerca1.h"
#include "shared/WindowRegistry.h"
#include "tests/accounts/AccountEntryTestKit.h"
#include "tests/support/Interruptions.h"
#include "tests/support/Lookups.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace accounttest;
using testsupport::RealMessages;

class LookupPicksTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<testsupport::FrameAdapter> frame;

public:
    // The windows' files are linked in (and so registered) by a use of each.
    LookupPicksTest()
        : keep_{[](QWidget* p) -> QWidget* { return new anpc(p); }, [](QWidget* p) -> QWidget* { return new anpc1(p); }} {}

private:
    QWidget* (*keep_[2])(QWidget*);

private slots:
    void init() {
        windows::registerWindowClass<ricerca1>();
        data = std::make_unique<testsupport::TestData>();
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        QVERIFY(frame->start());
        PutEntry(QStringLiteral("00049"), QStringLiteral("ERARIO IVA"), QStringLiteral("m"), QStringLiteral("00049"),
                 QStringLiteral("c"));
        PutEntry(QStringLiteral("00055"), QStringLiteral("ACQUISTI MERCI"), QStringLiteral("m"), QStringLiteral("00055"),
                 QStringLiteral("c"));
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
    }
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(u'|')));
        frame.reset();
        data.reset();
    }

    // A predefined account picked for deletion: refused at once, the
    // message closed by a key, its name selected whole; the name typed next
    // replaces it and is the one deleted.
    void aPredefinedAccountPickedComesBackSelected_data() { RealMessages::addClosingRows(); }
    void aPredefinedAccountPickedComesBackSelected() {
        QFETCH(int, how);
        auto* w = qobject_cast<anpc*>(testsupport::OpenToDrive(QStringLiteral("anpc")));
        QVERIFY(w);
        QLineEdit* name = w->text1;
        QTest::mouseClick(name, Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(name, QStringLiteral("ER"));
        testsupport::PickWhenShown(*frame, QStringLiteral("ricerca1"), QStringLiteral("ERARIO IVA"));
        frame->forgetModalShown();
        {
            RealMessages messages(RealMessages::Close(how), data->responder);
            QTest::keyClick(name, Qt::Key_F5);
            testsupport::Settle();
            QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ricerca1")});
            testsupport::interruptions::giveBackActivation(name);
            QVERIFY(messages.backIn(name));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("Un conto predefinito non può essere annullato")});
            QCOMPARE(name->text(), QStringLiteral("ERARIO IVA"));
            QCOMPARE(name->selectedText(), QStringLiteral("ERARIO IVA"));
        }
        QTest::keyClicks(name, QStringLiteral("ACQUISTI MERCI"));
        QCOMPARE(name->text(), QStringLiteral("ACQUISTI MERCI"));

        frame->onModal(QStringLiteral("anpc1"), [](QWidget* confirm) {
            testsupport::Click(qobject_cast<anpc1*>(confirm)->command1);
        });
        testsupport::Click(w->command1);
        QCOMPARE(Chart().count(QStringLiteral("00055")), 0u);
        QCOMPARE(Chart().count(QStringLiteral("00049")), 1u);
    }
};

TAVRO_QTEST_MAIN(LookupPicksTest)
#include "qtest_lookup_picks.moc"
