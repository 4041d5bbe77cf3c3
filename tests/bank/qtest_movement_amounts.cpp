// The amounts of the movement entry as the operator types them: an amount
// beyond 999.999.999,99 is refused, when the field is left and on
// "&Registra", rather than registered without its cents; the bound itself
// is registered to the cent.

#include "bank/REGMOVCC.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/Interruptions.h"
#include "shared/EntryFields.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QObject>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace banktest;

class MovementAmountsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<testsupport::FrameAdapter> frame;
    QStringList unexpected;

    template <class T> T* control(const char* name) {
        T* c = frame->control<T>(QStringLiteral("REGMOVCC"), QLatin1String(name));
        if (!c) qFatal("no control REGMOVCC.%s", name);
        return c;
    }

private slots:
    void initTestCase() { windows::registerWindowClass<REGMOVCC>(); }

    void init() {
        data = MakeBankData(40);
        unexpected.clear();
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        QVERIFY(frame->start());
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
        PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 1000);
        QApplication::setActiveWindow(frame->main());
        QVERIFY(QTest::qWaitForWindowActive(frame->main()));
    }

    void cleanup() {
        windows::unloadAll();
        frame.reset();
        data.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }

    void aTwelveDigitAmountIsRefusedNotStoredWithoutCents() {
        QVERIFY(frame->trigger(QStringLiteral("o1")));
        testsupport::Settle();
        auto* combo = control<QComboBox>("Combo1");
        auto* dare = control<QLineEdit>("text3");
        combo->setFocus();
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Banca Uno"));

        // Left with Tab: refused at once, the focus kept.
        dare->setFocus();
        dare->selectAll();
        QTest::keyClicks(dare, QStringLiteral("123456789012,34"));
        const int beeps = data->platform.beeps;
        data->responder.answer(AnswerOk);
        QTest::keyClick(dare, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        QCOMPARE(data->platform.beeps, beeps + 2);
        QVERIFY(dare->hasFocus());
        QCOMPARE(dare->text(), QStringLiteral("123456789012,34"));

        // "&Registra" pressed straight from it: refused again, nothing posted.
        data->responder.clear();
        data->responder.answer(AnswerOk);
        QTest::mouseClick(control<QPushButton>("command1"), Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QVERIFY(dare->hasFocus());
        QVERIFY(Movements().empty());
        QCOMPARE(Balance(QStringLiteral("00051")), 1000.0);

        // The bound itself goes through with its cents.
        data->responder.clear();
        dare->selectAll();
        QTest::keyClicks(dare, QStringLiteral("999999999,99"));
        QTest::mouseClick(control<QPushButton>("command1"), Qt::LeftButton);
        testsupport::Settle();
        QVERIFY(data->responder.messages().empty());
        const auto moves = Movements();
        QCOMPARE(moves.size(), std::size_t(1));
        QCOMPARE(moves.begin()->second.incomingAmount, 999999999.99);
        QCOMPARE(Balance(QStringLiteral("00051")), 1000.0 + 999999999.99);
    }

    // An account name no account has, refused at Registra pressed by its Alt
    // key: after the message the typed text of the list is selected whole,
    // so the name typed next replaces it, and the movement is stored on it.
    void anAccountRefusedComesBackSelectedWhole_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << int(testsupport::RealMessages::Close::Enter);
        QTest::newRow("click") << int(testsupport::RealMessages::Close::Click);
    }
    void anAccountRefusedComesBackSelectedWhole() {
        QFETCH(int, how);
        QVERIFY(frame->trigger(QStringLiteral("o1")));
        testsupport::Settle();
        auto* combo = control<QComboBox>("Combo1");
        auto* date = control<DateField>("text1");
        auto* dare = control<QLineEdit>("text3");
        date->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        date->setDateText(QStringLiteral("12/03/2024"));
        dare->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dare, QStringLiteral("10"));
        combo->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Zeta"));
        {
            testsupport::RealMessages messages(testsupport::RealMessages::Close(how), data->responder);
            QTest::keyClick(combo->lineEdit(), Qt::Key_R, Qt::AltModifier);
            testsupport::Settle();
            QVERIFY(messages.backIn(combo));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{QString::fromUtf8(bank::kNoSuchAccount)});
            QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("Zeta"));
            QTest::keyClicks(combo->lineEdit(), QStringLiteral("Banca Uno"));
            QCOMPARE(combo->currentText(), QStringLiteral("Banca Uno"));
            QTest::keyClick(combo->lineEdit(), Qt::Key_R, Qt::AltModifier);
            testsupport::Settle();
            QCOMPARE(messages.shown, 1);
        }
        const auto moves = Movements();
        QCOMPARE(moves.size(), std::size_t(1));
        QCOMPARE(moves.begin()->second.incomingAmount, 10.0);
        QCOMPARE(Balance(QStringLiteral("00051")), 1010.0);
    }
    // The cash movement's "Dare" typed in parts around whatever interrupts
    // the operator (a message that refuses nothing of it, the edit menu, the
    // menu bar, another window): nothing formats it meanwhile, the digits
    // join in order and the deposit stored is what was typed; with its
    // "0,00" selected before the interruption, the next keys replace it.
    void dareTypedSurvivesAnInterruption_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("selected");
        for (const auto& [name, how] : testsupport::AllInterruptions()) {
            QTest::addRow("%s, typing in parts", name) << int(how) << false;
            QTest::addRow("%s, content selected", name) << int(how) << true;
        }
    }
    void dareTypedSurvivesAnInterruption() {
        QFETCH(int, how);
        QFETCH(bool, selected);
        PutAccount(QStringLiteral("99999"), QStringLiteral("Cassa contante"), 40);
        QVERIFY(frame->trigger(QStringLiteral("o1")));
        testsupport::Settle();
        auto* combo = control<QComboBox>("Combo1");
        auto* date = control<DateField>("text1");
        auto* dare = control<QLineEdit>("text3");
        combo->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Cassa contante"));
        date->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QTest::keyClicks(date, QStringLiteral("1503"));
        dare->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(dare->selectedText(), QStringLiteral("0,00"));
        if (!selected) QTest::keyClicks(dare, QStringLiteral("1"));
        QVERIFY(testsupport::Interrupt(testsupport::Interruption(how), dare, *frame, data->responder));
        if (selected) {
            QCOMPARE(dare->selectedText(), QStringLiteral("0,00"));
            QTest::keyClicks(dare, QStringLiteral("25"));
        } else {
            QCOMPARE(dare->text(), QStringLiteral("1"));
            QCOMPARE(dare->cursorPosition(), 1);
            QTest::keyClicks(dare, QStringLiteral("50"));
        }
        QTest::keyClick(dare, Qt::Key_R, Qt::AltModifier);
        testsupport::Settle();
        const auto moves = Movements();
        QCOMPARE(moves.size(), std::size_t(1));
        QCOMPARE(moves.begin()->second.incomingAmount, selected ? 25.0 : 150.0);
    }
};

TAVRO_QTEST_MAIN(MovementAmountsTest)
#include "qtest_movement_amounts.moc"
