// The windows with a masked date that the cursor comes back to after a
// message: the date refused, the program's own message window closed by
// Enter, the cursor is back in the date as the operator's Tab enters it, on
// the day with nothing selected, the window's entry rule run (the fiscal
// year preset, or the date as it stands); the day and the month typed then
// keep the year, and the date is taken.

#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Support.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::RealMessages;

class TestDatesAfterMessages : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>();
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.nameCompletionOn = 0;
        // The supplier the communication's purchase row confirms its name against.
        Table<AccountRecord> pc("pc");
        QCOMPARE(pc.open(), qint16(vmx::Ok));
        AccountRecord a;
        a.accountName = QStringLiteral("Verdi srl");
        a.vatNumber = QStringLiteral("11111111111");
        a.accountKind = QStringLiteral("f");
        QCOMPARE(pc.put(QStringLiteral("00062"), a), qint16(vmx::Ok));
    }
    void cleanup() {
        windows::unloadAll();
        data.reset();
    }

    void theDayAndMonthTypedKeepTheYear_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");  // empty: the date left with Tab
        QTest::addColumn<QString>("before");  // fields to fill first, "name=text;name=text"
        QTest::addColumn<QString>("back");    // the date as the cursor comes back
        const char* preset = "__/__/2024";
        const char* asItStands = "31/04/2024";
        QTest::newRow("manual deadline") << "REGSCA" << "text3" << "" << "" << preset;
        QTest::newRow("deadline change") << "VARSCA" << "text1" << "" << "" << preset;
        QTest::newRow("deadline view") << "VISSCA" << "text1" << "" << "" << preset;
        QTest::newRow("deadline payment") << "REGPF" << "text2" << "" << "" << asItStands;
        QTest::newRow("bank movement") << "REGMOVCC" << "text1" << "" << "" << preset;
        QTest::newRow("bank transfer") << "REGMVCC2" << "text1" << "" << "" << asItStands;
        QTest::newRow("asset") << "REGBENE" << "text4" << "" << "" << asItStands;
        QTest::newRow("asset disposal") << "DIMISBENE" << "text4" << "" << "" << asItStands;
        QTest::newRow("communication purchases row")
            << "ELENCO3" << "text3" << "command1" << "text1=Verdi srl;text4=100" << asItStands;
    }
    void theDayAndMonthTypedKeepTheYear() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, before);
        QFETCH(QString, back);
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        QVERIFY(testsupport::FillFields(w, before, [](QWidget* in, const QString& name) {
            return in->findChild<QLineEdit*>(name);
        }));
        auto* date = w->findChild<DateField*>(field);
        QVERIFY(date);
        date->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        date->setDateText(QStringLiteral("31/04/2024"));
        {
            RealMessages messages(RealMessages::Close::Enter, data->responder);
            if (button.isEmpty()) QTest::keyClick(date, Qt::Key_Tab);
            else QTest::mouseClick(w->findChild<QAbstractButton*>(button), Qt::LeftButton);
            testsupport::Settle();
            QVERIFY(messages.backIn(date));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
            QCOMPARE(date->dateText(), back);
            QCOMPARE(date->cursorPosition(), 0);
            QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
            QTest::keyClicks(date, QStringLiteral("1412"));
            QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
            QTest::keyClick(date, Qt::Key_Tab);
            testsupport::Settle();
            QCOMPARE(messages.shown, 1);
        }
        QVERIFY(!date->hasFocus());
        QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
    }
};

TAVRO_QTEST_MAIN(TestDatesAfterMessages)
#include "qtest_dates_after_messages.moc"
