// What leaving a field computes into another, in a shown window: computed
// however the focus leaves, and before a saving button reads the window when
// the button is reached straight from the field; the check of the field just
// left runs once, before the save, and a refusal there stops it.

#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>

namespace {

// A row as the registrations have it: an amount, a rate, and the amount at
// that rate that leaving either computes; a save button that reads them.
struct Row {
    QWidget window;
    AmountField* amount;
    QLineEdit* rate;
    AmountField* result;
    QLineEdit* note;
    QPushButton* save;
    FieldChecks checks;
    int derived = 0;
    double saved = -1;

    Row() {
        auto* lay = new QVBoxLayout(&window);
        amount = new AmountField;
        amount->setObjectName(QStringLiteral("amount"));
        rate = new QLineEdit;
        rate->setObjectName(QStringLiteral("rate"));
        result = new AmountField;
        result->setObjectName(QStringLiteral("result"));
        result->setFocusPolicy(Qt::ClickFocus);
        note = new QLineEdit;
        note->setObjectName(QStringLiteral("note"));
        save = new QPushButton(QStringLiteral("&Registra"));
        save->setObjectName(QStringLiteral("save"));
        for (QWidget* w : std::initializer_list<QWidget*>{amount, rate, result, note, save}) lay->addWidget(w);
        const auto compute = [this] {
            ++derived;
            double a = 0;
            amount->value(a);
            result->setValue(a * rate->text().toDouble() / 100.0);
        };
        checks.addDerivation(amount, compute);
        checks.addDerivation(rate, compute);
        QObject::connect(save, &QPushButton::clicked, [this] {
            if (!checks.leaveForSave()) return;
            result->value(saved);
        });
    }

    bool showActive() {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
    // Types `text` over the field's text, the focus left in it.
    static void retype(QLineEdit* f, const QString& text) {
        f->setFocus(Qt::TabFocusReason);
        f->selectAll();
        QTest::keyClicks(f, text);
    }
};

}  // namespace

class TestFieldDerivations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void init() { resetSharedState(); }
    void cleanup() { resetSharedState(); }

    void computedHoweverTheSaveIsReached_data();
    void computedHoweverTheSaveIsReached();
    void computedWhenTheFieldIsLeftHoweverItIsLeft();
    void textTheProgramSetsComputesNothing();
    void theCheckOfTheFieldJustLeftRunsOnceBeforeTheSave();
    void aFieldWithACheckComputesInItsCheck();
};

void TestFieldDerivations::computedHoweverTheSaveIsReached_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("a click on the button") << 0;
    QTest::newRow("its shortcut, the focus staying in the field") << 1;
    QTest::newRow("the space bar on the button") << 2;
}

void TestFieldDerivations::computedHoweverTheSaveIsReached() {
    QFETCH(int, way);
    testsupport::ScriptedResponder responder;
    Row r;
    QVERIFY(r.showActive());
    Row::retype(r.rate, QStringLiteral("22"));
    Row::retype(r.amount, QStringLiteral("100"));
    QTest::keyClick(r.amount, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(r.result->text(), QStringLiteral("22,00"));

    // The amount retyped and the save reached straight from it.
    Row::retype(r.amount, QStringLiteral("200"));
    if (way == 0) {
        QTest::mouseClick(r.save, Qt::LeftButton);
    } else if (way == 1) {
        // The shortcut leaves the field for the button and clicks it once.
        QSignalSpy clicked(r.save, &QPushButton::clicked);
        QTest::keyClick(r.amount, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(r.amount));
    } else {
        r.save->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(r.save, Qt::Key_Space);
    }
    testsupport::Settle();
    QCOMPARE(r.saved, 44.0);
    QCOMPARE(r.result->text(), QStringLiteral("44,00"));
    QVERIFY(responder.messages().empty());
}

void TestFieldDerivations::computedWhenTheFieldIsLeftHoweverItIsLeft() {
    testsupport::ScriptedResponder responder;
    Row r;
    QVERIFY(r.showActive());
    Row::retype(r.rate, QStringLiteral("10"));
    Row::retype(r.amount, QStringLiteral("50"));
    // A click elsewhere.
    QTest::mouseClick(r.note, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(r.result->text(), QStringLiteral("5,00"));
    // Another window taking the focus is no leaving: nothing is computed
    // from a text the operator may still be typing, until the field is left.
    Row::retype(r.amount, QStringLiteral("70"));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    testsupport::Settle();
    QCOMPARE(r.result->text(), QStringLiteral("5,00"));
    QVERIFY(r.showActive());
    testsupport::Settle();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(r.amount));
    QTest::keyClick(r.amount, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(r.result->text(), QStringLiteral("7,00"));
    // Leaving without a change computes nothing again.
    const int before = r.derived;
    QVERIFY(r.showActive());
    r.amount->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r.amount, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(r.derived, before);
}

void TestFieldDerivations::textTheProgramSetsComputesNothing() {
    Row r;
    QVERIFY(r.showActive());
    // A window filled by the program (a revision's load) keeps what it shows.
    r.rate->setText(QStringLiteral("22"));
    r.amount->setValue(100);
    r.result->setValue(21.99);
    r.amount->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r.amount, Qt::Key_Tab);
    QTest::mouseClick(r.save, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(r.derived, 0);
    QCOMPARE(r.saved, 21.99);
}

void TestFieldDerivations::theCheckOfTheFieldJustLeftRunsOnceBeforeTheSave() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    Row r;
    int calls = 0;
    r.checks.add(r.note, [&] {
        ++calls;
        if (r.note->text() != QLatin1String("7")) return true;
        Beep();
        ShowMessage(QStringLiteral("Protocollo già registrato"), MsgExclamation, QStringLiteral("Errore"));
        return false;
    });
    QVERIFY(r.showActive());
    Row::retype(r.note, QStringLiteral("7"));
    responder.answer(AnswerOk);
    QTest::mouseClick(r.save, Qt::LeftButton);
    testsupport::Settle();
    // Refused once, by the field's check, before the save read anything.
    QCOMPARE(calls, 1);
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Protocollo già registrato")});
    QCOMPARE(platform.beeps, 2);  // the check's and the message window's
    QCOMPARE(r.saved, -1.0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(r.note));

    // Put right, the click saves, the check run once more on the way.
    Row::retype(r.note, QStringLiteral("8"));
    QTest::mouseClick(r.save, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(calls, 2);
    QCOMPARE(r.saved, 0.0);
    QVERIFY(unexpected.isEmpty());
}

void TestFieldDerivations::aFieldWithACheckComputesInItsCheck() {
    testsupport::ScriptedResponder responder;
    Row r;
    int checked = 0;
    // The rate's check computes as its leave does; its derivation covers the
    // saves that leave no field.
    r.checks.add(r.rate, [&] {
        ++checked;
        return true;
    });
    QVERIFY(r.showActive());
    Row::retype(r.amount, QStringLiteral("100"));
    Row::retype(r.rate, QStringLiteral("10"));
    const int derivedBefore = r.derived;
    QTest::keyClick(r.rate, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(checked, 1);
    QCOMPARE(r.derived, derivedBefore);  // the check ran in its place

    // Changed and saved without a leave: the derivation runs, once.
    Row::retype(r.rate, QStringLiteral("4"));
    QSignalSpy clicked(r.save, &QPushButton::clicked);
    QTest::keyClick(r.rate, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(clicked.count(), 1);
    testsupport::Settle();
    QCOMPARE(r.derived, derivedBefore + 1);
    QCOMPARE(r.saved, 4.0);
}

TAVRO_QTEST_MAIN(TestFieldDerivations)
#include "qtest_field_derivations.moc"
