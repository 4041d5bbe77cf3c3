// The entry fields in a shown window: the date mask and its preset year, the
// amount field's keypad comma, reading and formatting, the checks made
// when a field is left and again on save, and the cursor put back after a
// refusal or a message until the operator's next key or click.

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/MESSAGG.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>
#include <vector>
#include <array>
#include <QSignalSpy>
#include <QShortcut>
#include <QKeySequence>

namespace {

// A window with the fields in tab order, shown and active, so that focus
// changes happen as with an operator at the screen.
struct Form {
    QWidget window;
    DateField* date;
    AmountField* amount;
    QLineEdit* note;
    QPushButton* save;
    QPushButton* cancel;
    FieldChecks checks;

    Form() {
        auto* lay = new QVBoxLayout(&window);
        date = new DateField;
        date->setObjectName(QStringLiteral("date"));
        amount = new AmountField;
        amount->setObjectName(QStringLiteral("amount"));
        note = new QLineEdit;
        note->setObjectName(QStringLiteral("note"));
        save = new QPushButton(QStringLiteral("&Registra"));
        save->setObjectName(QStringLiteral("save"));
        cancel = new QPushButton(QStringLiteral("&Annulla"));
        cancel->setObjectName(QStringLiteral("cancel"));
        for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(amount),
                           static_cast<QWidget*>(note), static_cast<QWidget*>(save), static_cast<QWidget*>(cancel)})
            lay->addWidget(w);
    }

    bool showActive() {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

using testsupport::FocusName;

void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

// A field that selects its content when entered: a quantity (an amount
// field that stays as typed when left) or a percentage.
QLineEdit* numberField(const QString& kind) {
    if (kind == QLatin1String("rate")) return new RateField;
    auto* quantity = new AmountField;
    quantity->setDecimals(-1);
    return quantity;
}

// An area of two windows: the first with such a field ("field") and a code
// field, the second with a field of its own.
struct TwoWindows {
    QMdiArea area;
    QLineEdit* field;
    QLineEdit* code = new QLineEdit;
    QLineEdit* other = new QLineEdit;
    QMdiSubWindow* one = nullptr;
    QMdiSubWindow* two = nullptr;

    explicit TwoWindows(const QString& kind) : field(numberField(kind)) {
        auto* first = new QWidget;
        auto* lay = new QVBoxLayout(first);
        field->setObjectName(QStringLiteral("field"));
        code->setObjectName(QStringLiteral("code"));
        lay->addWidget(field);
        lay->addWidget(code);
        auto* second = new QWidget;
        other->setParent(second);
        other->setObjectName(QStringLiteral("other"));
        one = area.addSubWindow(first);
        two = area.addSubWindow(second);
        area.resize(600, 400);
    }
    // Shown, `typed` into the field, then the second window in front.
    bool showWithTyped(const QString& typed) {
        area.show();
        QApplication::setActiveWindow(&area);
        if (!QTest::qWaitForWindowActive(&area)) return false;
        area.setActiveSubWindow(one);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, typed);
        area.setActiveSubWindow(two);
        testsupport::Settle();
        return testsupport::FocusName() == QLatin1String("other");
    }
};

// A window's entry rule on a date: the year's mask preset on each entry.
struct YearPresetRule : QObject {
    DateField* date = nullptr;
    int runs = 0;
    explicit YearPresetRule(DateField* d) : date(d) { d->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (EntersField(e)) {
            date->presetYearMask();
            ++runs;
        }
        return false;
    }
};

// `typed` into `field`, left by Tab and refused: true once the message
// window is closed and the cursor is back in the field, its whole content
// selected.
bool typedRefusedAndBack(QLineEdit* field, const QString& typed, const testsupport::RealMessages& real) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, typed);
    tab();
    if (!real.backIn(field)) return false;
    testsupport::Settle();
    return field->hasSelectedText() && field->selectedText() == field->text();
}

// The point of `field` a click places the cursor at `position` from.
QPoint pointAt(QLineEdit* field, int position) {
    for (int x = 0; x < field->width(); ++x)
        if (field->cursorPositionAt(QPoint(x, field->height() / 2)) == position) return QPoint(x, field->height() / 2);
    return QPoint();
}

void addKinds() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("quantity") << QStringLiteral("quantity");
    QTest::newRow("percentage") << QStringLiteral("rate");
}

}  // namespace

class TestEntryFields : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void init() { resetSharedState(); }
    void cleanup() { resetSharedState(); }

    void dateMaskAndTyping();
    void dateSetText_data();
    void dateSetText();
    void datePresetWithYear();
    void amountKeypadDecimalTypesComma();
    void amountValue_data();
    void amountValue();
    void amountFormattedWhenLeft_data();
    void amountFormattedWhenLeft();

    void checkFailsWhenLeft();
    void checkPassesWhenLeft();
    void focusPutBackRunsNoOtherCheck();
    void saveRunsChecksInOrderAndStopsAtFirstFailure();
    void saveClickedFromFailingFieldShowsOneMessage();
    void checkNeverRunsInsideAnother();
    void checkNeverRunsInsideAnotherWithTheMessageWindow();
    void exemptButtonRunsNoCheck();
    void aHeldLeaveStaysWithItsWindowAndGoesWithIt();
    void aSaveTakingAHeldLeaveChecksNoEmptyValue_data();
    void aSaveTakingAHeldLeaveChecksNoEmptyValue();
    void aLeaveHeldGoesOnToAnotherButton_data();
    void aLeaveHeldGoesOnToAnotherButton();
    void leavingTheWindowIsNotLeavingTheField();
    void aPasteTheLengthWouldCutIsRefusedWhole();
    void aNumberFieldSelectsItsContentWhenEntered();
    void theProgramPuttingTheCursorInAFieldSelectsIt_data();
    void theProgramPuttingTheCursorInAFieldSelectsIt();
    void aFieldsWindowComingBackKeepsTheCursor_data() { addKinds(); }
    void aFieldsWindowComingBackKeepsTheCursor();
    void aFieldEnteredAfterItsWindowCameBackElsewhereSelects_data() { addKinds(); }
    void aFieldEnteredAfterItsWindowCameBackElsewhereSelects();
    void aWindowComingBackAfterAnotherClosesOnAnAnswerKeepsTheCursor_data();
    void aWindowComingBackAfterAnotherClosesOnAnAnswerKeepsTheCursor();
    void aMessageWindowClosedThroughItsScreenWindowSelectsTheFieldComingBack_data();
    void aMessageWindowClosedThroughItsScreenWindowSelectsTheFieldComingBack();
    void anAmountItsWindowRefusesHoldsNoAmount();
    void saveRefusesAnAmountOnAnotherTabPageOnce();
    void aRefusedDateTheCursorComesBackToStaysAsTyped_data();
    void aRefusedDateTheCursorComesBackToStaysAsTyped();
    void aDateIsNotEnteredByTheCursorComingBackFromElsewhere_data();
    void aDateIsNotEnteredByTheCursorComingBackFromElsewhere();
    void aFieldRefusedOnAPageLeftIsShownWithItsPage();
    void eachFocusChangeIsToldByTheOneRoutine_data();
    void eachFocusChangeIsToldByTheOneRoutine();
    void theOperatorComingBackAfterAnotherWindow_data();
    void theOperatorComingBackAfterAnotherWindow();
    void theFirstClickInADatePutBackSelectsNothing();
    void theReturnAfterAMessageEndsAtTheOperatorsFirstKey_data();
    void theReturnAfterAMessageEndsAtTheOperatorsFirstKey();
    void aDateTheProgramMovesIntoOnceTheOperatorWentOnAfterAMessageIsEntered_data();
    void aDateTheProgramMovesIntoOnceTheOperatorWentOnAfterAMessageIsEntered();
    void theProgramsMoveOnceALookUpListClosedIsEnteredAsByTab_data();
    void theProgramsMoveOnceALookUpListClosedIsEnteredAsByTab();
    void aClickAfterTypingInAFieldPutBackPlacesTheCursor_data();
    void aClickAfterTypingInAFieldPutBackPlacesTheCursor();
    void aRefusalOfTheFieldWithTheCursorSelectsItsContent_data();
    void aRefusalOfTheFieldWithTheCursorSelectsItsContent();
    void theFirstClickInAFieldPutBack_data();
    void theFirstClickInAFieldPutBack();
    void aFieldRefusedOnceTheCursorWentToAnotherWindowComesBackSelected();
    void theProgramsMoveIntoAnotherWindowLeavesAndEnters_data();
    void theProgramsMoveIntoAnotherWindowLeavesAndEnters();
    void aFieldInterruptedThenOnlyPassedIsLeftWhenTheOperatorGoesOn();
    void hooksOfALeaveAfterOneMovingTheCursorIntoAnotherWindowHearTheSameLeave();
    void aWindowGoingGivesTheFrontToTheOneTheOperatorWasIn_data();
    void aWindowGoingGivesTheFrontToTheOneTheOperatorWasIn();
    void aWindowBehindGoingLeavesTheOneInFrontAsItIs_data();
    void aWindowBehindGoingLeavesTheOneInFrontAsItIs();
    void aWindowGoingTakesNoCursorBack_data();
    void aWindowGoingTakesNoCursorBack();
    void theLastWindowShownGoingLeavesTheKeysToNoHiddenControl_data();
    void theLastWindowShownGoingLeavesTheKeysToNoHiddenControl();
    void aWindowMaximisedOrRestoredKeepsTheCursorWhereItIs();
    void aWindowTurnedIntoItsIconGivesTheFrontToTheOneBefore();
    void aClickWhereNoControlTakesTheCursorLeavesTheFieldAsItWas_data();
    void aClickWhereNoControlTakesTheCursorLeavesTheFieldAsItWas();
    void aWindowWhoseControlIsShutMeanwhileComesForwardWithItsFirstField_data();
    void aWindowWhoseControlIsShutMeanwhileComesForwardWithItsFirstField();
};

void TestEntryFields::dateMaskAndTyping() {
    Form f;
    QVERIFY(f.showActive());
    QCOMPARE(f.date->dateText(), QStringLiteral("__/__/____"));
    QVERIFY(f.date->isEmptyDate());

    f.date->setFocus();
    f.date->setCursorPosition(0);
    QTest::keyClicks(f.date, QStringLiteral("15032024"));
    QCOMPARE(f.date->dateText(), QStringLiteral("15/03/2024"));
    QVERIFY(!f.date->isEmptyDate());

    // The mask takes digits only.
    f.date->setDateText(QString());
    f.date->setCursorPosition(0);
    QTest::keyClicks(f.date, QStringLiteral("a1b5"));
    QCOMPARE(f.date->dateText(), QStringLiteral("15/__/____"));
    QVERIFY(!f.date->isEmptyDate());
}

void TestEntryFields::dateSetText_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("empty");
    QTest::newRow("full date") << "15/03/2024" << "15/03/2024" << false;
    QTest::newRow("empty") << "" << "__/__/____" << true;
    QTest::newRow("empty mask") << "__/__/____" << "__/__/____" << true;
    QTest::newRow("year only") << "__/__/2024" << "__/__/2024" << true;
    QTest::newRow("another year only") << "__/__/2023" << "__/__/2023" << false;
}

void TestEntryFields::dateSetText() {
    QFETCH(QString, set);
    QFETCH(QString, shown);
    QFETCH(bool, empty);
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    DateField d;
    d.setDateText(QStringLiteral("01/01/1999"));
    d.setDateText(set);
    QCOMPARE(d.dateText(), shown);
    QCOMPARE(d.isEmptyDate(), empty);
}

void TestEntryFields::datePresetWithYear() {
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    Form f;
    f.date->setPresetWithYear(true);
    auto* filled = new DateField(&f.window);
    filled->setObjectName(QStringLiteral("filled"));
    filled->setPresetWithYear(true);
    filled->setDateText(QStringLiteral("01/02/2023"));
    auto* plain = new DateField(&f.window);
    plain->setObjectName(QStringLiteral("plain"));
    f.window.layout()->addWidget(filled);
    f.window.layout()->addWidget(plain);
    QVERIFY(f.showActive());

    // Entering by the keyboard, as the operator does.
    f.note->setFocus();
    QTest::keyClick(f.note, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(f.amount, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("date"));
    QCOMPARE(f.date->dateText(), QStringLiteral("__/__/2024"));
    QVERIFY(f.date->isEmptyDate());
    QCOMPARE(f.date->cursorPosition(), 0);

    // Leaving it untouched keeps it empty.
    tab();
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QCOMPARE(f.date->dateText(), QStringLiteral("__/__/2024"));
    QVERIFY(f.date->isEmptyDate());

    // Back in it, day and month typed over the preset complete the date.
    QTest::keyClick(f.amount, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("date"));
    QTest::keyClicks(f.date, QStringLiteral("15"));
    QCOMPARE(f.date->dateText(), QStringLiteral("15/__/2024"));
    QVERIFY(!f.date->isEmptyDate());
    QTest::keyClicks(f.date, QStringLiteral("03"));
    QCOMPARE(f.date->dateText(), QStringLiteral("15/03/2024"));

    // A field holding a date keeps it; a field without the preset stays blank.
    filled->setFocus();
    QCOMPARE(filled->dateText(), QStringLiteral("01/02/2023"));
    plain->setFocus();
    QCOMPARE(plain->dateText(), QStringLiteral("__/__/____"));
    QVERIFY(plain->isEmptyDate());
}

void TestEntryFields::amountKeypadDecimalTypesComma() {
    Form f;
    QVERIFY(f.showActive());
    f.amount->setFocus();
    QTest::keyClicks(f.amount, QStringLiteral("1234"));
    QTest::keyClick(f.amount, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(f.amount, QStringLiteral("56"));
    QCOMPARE(f.amount->text(), QStringLiteral("1234,56"));
    double v = 0;
    QVERIFY(f.amount->value(v));
    QCOMPARE(v, 1234.56);

    // A keypad that sends a comma types a comma too; the main keyboard's
    // period stays a period.
    f.amount->clear();
    QTest::keyClicks(f.amount, QStringLiteral("7"));
    QTest::keyClick(f.amount, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClicks(f.amount, QStringLiteral("5"));
    QCOMPARE(f.amount->text(), QStringLiteral("7,5"));
    f.amount->clear();
    QTest::keyClicks(f.amount, QStringLiteral("1.000"));
    QCOMPARE(f.amount->text(), QStringLiteral("1.000"));

    // The comma goes where the cursor is, over a selection as typing does.
    f.amount->setText(QStringLiteral("1299"));
    f.amount->setSelection(2, 1);
    QTest::keyClick(f.amount, Qt::Key_Period, Qt::KeypadModifier);
    QCOMPARE(f.amount->text(), QStringLiteral("12,9"));
}

void TestEntryFields::amountValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped with decimals") << "1.234,56" << true << 1234.56;
    QTest::newRow("plain with comma") << "1234,5" << true << 1234.5;
    QTest::newRow("negative") << "-1.000,01" << true << -1000.01;
    QTest::newRow("surrounding blanks") << "  12,00 " << true << 12.0;
    QTest::newRow("empty is zero") << "" << true << 0.0;
    QTest::newRow("blanks are zero") << "   " << true << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("bad grouping") << "12.34,5" << false << 0.0;
}

void TestEntryFields::amountValue() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    AmountField a;
    a.setText(text);
    double v = -99;
    QCOMPARE(a.value(v), ok);
    if (ok) QCOMPARE(v, value);
}

void TestEntryFields::amountFormattedWhenLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");  // what the field took of the keys
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("valid");
    QTest::newRow("one decimal") << "1234,5" << "1234,5" << "1.234,50" << true;
    QTest::newRow("no decimals") << "1000000" << "1000000" << "1.000.000,00" << true;
    QTest::newRow("below one") << ",5" << ",5" << "0,50" << true;
    QTest::newRow("negative") << "-12" << "-12" << "-12,00" << true;
    // A third decimal is refused as it is typed, never rounded away.
    QTest::newRow("a third decimal") << "2,675" << "2,67" << "2,67" << true;
    QTest::newRow("already formatted") << "1.234,50" << "1.234,50" << "1.234,50" << true;
    QTest::newRow("empty stays empty") << "" << "" << "" << true;
    QTest::newRow("invalid stays as typed") << "12,3,4" << "12,3,4" << "12,3,4" << false;
    QTest::newRow("letters stay as typed") << "abc" << "abc" << "abc" << false;
}

void TestEntryFields::amountFormattedWhenLeft() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, shown);
    QFETCH(bool, valid);
    Form f;
    QVERIFY(f.showActive());
    f.amount->setFocus();
    QTest::keyClicks(f.amount, typed);
    QCOMPARE(f.amount->text(), kept);
    tab();
    QCOMPARE(FocusName(), QStringLiteral("note"));
    QCOMPARE(f.amount->text(), shown);
    double v = -99;
    QCOMPARE(f.amount->value(v), valid);
}

void TestEntryFields::checkFailsWhenLeft() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    Form f;
    int calls = 0;
    f.checks.add(f.amount, [&] {
        ++calls;
        double v = 0;
        if (f.amount->value(v) && v > 0) return true;
        ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QString());
        return false;
    });
    QVERIFY(f.showActive());

    f.amount->setFocus();
    QTest::keyClicks(f.amount, QStringLiteral("abc"));
    responder.answer(AnswerOk);
    tab();
    QTRY_COMPARE(int(responder.messages().size()), 1);
    testsupport::Settle();
    QCOMPARE(int(responder.messages().size()), 1);
    QCOMPARE(responder.messages()[0].text, QStringLiteral("Importo non valido"));
    QCOMPARE(responder.messages()[0].buttons, 48);
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(calls, 1);
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QCOMPARE(f.amount->text(), QStringLiteral("abc"));

    // Corrected, the field lets the focus go.
    f.amount->selectAll();
    QTest::keyClicks(f.amount, QStringLiteral("10"));
    tab();
    testsupport::Settle();
    QCOMPARE(calls, 2);
    QCOMPARE(int(responder.messages().size()), 1);
    QCOMPARE(FocusName(), QStringLiteral("note"));
    QCOMPARE(f.amount->text(), QStringLiteral("10,00"));
    QVERIFY(unexpected.isEmpty());
}

void TestEntryFields::checkPassesWhenLeft() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    Form f;
    int calls = 0;
    f.checks.add(f.date, [&] {
        ++calls;
        return true;
    });
    QVERIFY(f.showActive());
    f.date->setFocus();
    // Entering and leaving other fields runs nothing; leaving this one runs its check.
    f.note->setFocus();
    testsupport::Settle();
    QCOMPARE(calls, 1);
    f.amount->setFocus();
    testsupport::Settle();
    QCOMPARE(calls, 1);
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QVERIFY(responder.messages().empty());
    QCOMPARE(platform.beeps, 0);
}

void TestEntryFields::focusPutBackRunsNoOtherCheck() {
    // Both fields are wrong.  Leaving the first for the second shows the
    // first's message and puts the focus back; that is not the operator
    // leaving the second, so its message must not follow, and the two must
    // not chase each other.
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    Form f;
    int dateCalls = 0, amountCalls = 0;
    f.checks.add(f.date, [&] {
        ++dateCalls;
        if (!f.date->isEmptyDate()) return true;
        ShowMessage(QStringLiteral("Data obbligatoria"), MsgExclamation, QString());
        return false;
    });
    f.checks.add(f.amount, [&] {
        ++amountCalls;
        double v = 0;
        if (f.amount->value(v) && v != 0) return true;
        ShowMessage(QStringLiteral("Importo obbligatorio"), MsgExclamation, QString());
        return false;
    });
    QVERIFY(f.showActive());

    f.date->setFocus();
    responder.answer(AnswerOk);
    tab();
    QTRY_COMPARE(int(responder.messages().size()), 1);
    testsupport::Settle();
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Data obbligatoria")});
    QCOMPARE(dateCalls, 1);
    QCOMPARE(amountCalls, 0);
    QCOMPARE(FocusName(), QStringLiteral("date"));
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    QCOMPARE(platform.beeps, 1);
}

void TestEntryFields::saveRunsChecksInOrderAndStopsAtFirstFailure() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    Form f;
    QStringList ran;
    bool dateOk = true, amountOk = false, noteOk = false;
    auto check = [&](const QString& name, const bool& ok) {
        return [&ran, &ok, name] {
            ran << name;
            if (!ok) ShowMessage(name + QStringLiteral(" errato"), MsgExclamation, QString());
            return ok;
        };
    };
    f.checks.add(f.date, check(QStringLiteral("date"), dateOk));
    f.checks.add(f.amount, check(QStringLiteral("amount"), amountOk));
    f.checks.add(f.note, check(QStringLiteral("note"), noteOk));
    bool saved = false;
    QObject::connect(f.save, &QPushButton::clicked, [&] {
        if (f.checks.runAll()) saved = true;
    });
    QVERIFY(f.showActive());
    f.save->setFocus();

    responder.answer(AnswerOk);
    QTest::mouseClick(f.save, Qt::LeftButton);
    testsupport::Settle();
    QVERIFY(!saved);
    QCOMPARE(ran, (QStringList{QStringLiteral("date"), QStringLiteral("amount")}));
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("amount errato")});
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QCOMPARE(platform.beeps, 1);

    // Put right one after the other, the save goes through.
    amountOk = true;
    ran.clear();
    responder.clear();
    responder.answer(AnswerOk);
    QTest::mouseClick(f.save, Qt::LeftButton);  // leaving the amount runs no second check
    testsupport::Settle();
    QVERIFY(!saved);
    QCOMPARE(ran, (QStringList{QStringLiteral("date"), QStringLiteral("amount"), QStringLiteral("note")}));
    QCOMPARE(FocusName(), QStringLiteral("note"));

    noteOk = true;
    ran.clear();
    QTest::mouseClick(f.save, Qt::LeftButton);
    testsupport::Settle();
    QVERIFY(saved);
    QCOMPARE(ran, (QStringList{QStringLiteral("date"), QStringLiteral("amount"), QStringLiteral("note")}));
    QCOMPARE(int(responder.messages().size()), 1);
    QVERIFY(unexpected.isEmpty());
}

void TestEntryFields::saveClickedFromFailingFieldShowsOneMessage() {
    // The click on save leaves the field and presses the button at once: the
    // field's check runs once, in its place in the order.
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    Form f;
    int calls = 0;
    f.checks.add(f.amount, [&] {
        ++calls;
        double v = 0;
        if (f.amount->value(v)) return true;
        ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QString());
        return false;
    });
    bool saved = false;
    QObject::connect(f.save, &QPushButton::clicked, [&] {
        if (f.checks.runAll()) saved = true;
    });
    QVERIFY(f.showActive());
    f.amount->setFocus();
    QTest::keyClicks(f.amount, QStringLiteral("1,2,3"));
    responder.answer(AnswerOk);
    QTest::mouseClick(f.save, Qt::LeftButton);
    testsupport::Settle();
    QVERIFY(!saved);
    QCOMPARE(calls, 1);
    QCOMPARE(int(responder.messages().size()), 1);
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QVERIFY(unexpected.isEmpty());
}

void TestEntryFields::checkNeverRunsInsideAnother() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    Form f;
    int depth = 0, deepest = 0, noteCalls = 0;
    bool innerRunAll = true;
    f.checks.add(f.date, [&] {
        deepest = std::max(deepest, ++depth);
        ShowMessage(QStringLiteral("Data errata"), MsgExclamation, QString());
        // While the message is up the focus wanders and events are served,
        // as in the message window's own loop; a save pressed meanwhile
        // runs nothing.
        f.note->setFocus(Qt::OtherFocusReason);
        f.amount->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        innerRunAll = f.checks.runAll();
        --depth;
        return false;
    });
    f.checks.add(f.amount, [&] {
        deepest = std::max(deepest, ++depth);
        ShowMessage(QStringLiteral("Importo errato"), MsgExclamation, QString());
        --depth;
        return false;
    });
    f.checks.add(f.note, [&] {
        ++noteCalls;
        return true;
    });
    QVERIFY(f.showActive());
    f.date->setFocus();
    responder.answer(AnswerOk);
    tab();
    QTRY_COMPARE(int(responder.messages().size()), 1);
    testsupport::Settle();
    QCOMPARE(deepest, 1);
    QVERIFY(!innerRunAll);
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Data errata")});
    QCOMPARE(noteCalls, 0);
    QCOMPARE(FocusName(), QStringLiteral("date"));
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
}

void TestEntryFields::checkNeverRunsInsideAnotherWithTheMessageWindow() {
    // The same with the program's message window: it takes the focus while
    // it is shown and gives it back when closed.
    testsupport::RecordingPlatform platform;
    InstallMessageWindow();
    Form f;
    int dateCalls = 0, amountCalls = 0, shown = 0;
    f.checks.add(f.date, [&] {
        ++dateCalls;
        if (!f.date->isEmptyDate()) return true;
        ShowMessage(QStringLiteral("Data obbligatoria"), MsgExclamation, QString());
        return false;
    });
    f.checks.add(f.amount, [&] {
        ++amountCalls;
        if (!f.amount->text().isEmpty()) return true;
        ShowMessage(QStringLiteral("Importo obbligatorio"), MsgExclamation, QString());
        return false;
    });
    // Every message window that appears is answered OK after a moment in
    // which the application's events run.
    QTimer answerer;
    QPointer<MESSAGG> seen;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* w = qobject_cast<MESSAGG*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        if (w != seen) {
            seen = w;
            ++shown;
            return;  // one more round of events with the window up
        }
        QTest::mouseClick(w->command1, Qt::LeftButton);
    });
    answerer.start();
    QVERIFY(f.showActive());

    f.date->setFocus();
    tab();
    QTRY_COMPARE(dateCalls, 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The window gets the activation back, as a window manager gives it
    // (the offscreen platform does not), and with it the focus put back.
    QCOMPARE(f.window.focusWidget(), static_cast<QWidget*>(f.date));
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    testsupport::Settle();
    answerer.stop();
    if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
    QCOMPARE(shown, 1);
    QCOMPARE(dateCalls, 1);
    QCOMPARE(amountCalls, 0);
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(FocusName(), QStringLiteral("date"));
    setMessagePresenter(nullptr);
}

void TestEntryFields::exemptButtonRunsNoCheck() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    Form f;
    int calls = 0;
    f.checks.add(f.amount, [&] {
        ++calls;
        ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QString());
        return false;
    });
    f.checks.exempt(f.cancel);
    // The cancel button closes the window, unless told it may not (a close
    // the window refuses).
    bool mayClose = true;
    int cancelled = 0;
    QObject::connect(f.cancel, &QPushButton::clicked, [&] {
        ++cancelled;
        if (mayClose) f.window.hide();
    });
    QVERIFY(f.showActive());
    f.amount->setFocus();
    QTest::keyClicks(f.amount, QStringLiteral("x"));
    QTest::mouseClick(f.cancel, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(cancelled, 1);
    QVERIFY(f.window.isHidden());
    QCOMPARE(calls, 0);
    QVERIFY(responder.messages().empty());
    QCOMPARE(platform.beeps, 0);

    // The button acted and the window stayed, the field as it was: the
    // field's check runs then, as leaving it runs it.
    mayClose = false;
    QVERIFY(f.showActive());
    f.amount->setFocus();
    testsupport::Settle();
    responder.answer(AnswerOk);
    QTest::mouseClick(f.cancel, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(cancelled, 2);
    QTRY_COMPARE(calls, 1);
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QCOMPARE(f.amount->text(), QStringLiteral("x"));

    // Any other button is leaving the field.
    responder.answer(AnswerOk);
    QTest::mouseClick(f.save, Qt::LeftButton);
    QTRY_COMPARE(calls, 2);
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QVERIFY(unexpected.isEmpty());
}

// `f` shown, its date given `shown` and left by Tab for the cancel button,
// which holds the leave: false when the window does not come up.
static bool LeftForCancel(Form& f, const QString& shown) {
    if (!f.showActive()) return false;
    f.date->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
    f.date->setDateText(shown);
    f.cancel->setFocus(Qt::TabFocusReason);
    QTest::keyRelease(f.cancel, Qt::Key_Tab);
    testsupport::Settle();
    return true;
}

// A date left for the cancel button by Tab, then a save reached by a key of
// the window that moves no cursor: a date typed, never checked, is checked
// there once, as leaving it checks it; an empty one (the mask, or the year
// preset alone) of a field whose empty value the save checks itself is no
// value to check, and the save's own checks speak for it.  A field not so
// named has its leave run as ever (a default filled in, a refusal).
void TestEntryFields::aSaveTakingAHeldLeaveChecksNoEmptyValue_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("toCommand");
    QTest::addColumn<int>("checks");
    QTest::newRow("typed") << QStringLiteral("31/04/2024") << true << 1;
    QTest::newRow("empty") << QString() << true << 0;
    QTest::newRow("the year alone") << QStringLiteral("__/__/2024") << true << 0;
    QTest::newRow("empty, its leave its own") << QString() << false << 1;
    QTest::newRow("the year alone, its leave its own") << QStringLiteral("__/__/2024") << false << 1;
}

void TestEntryFields::aSaveTakingAHeldLeaveChecksNoEmptyValue() {
    QFETCH(QString, shown);
    QFETCH(bool, toCommand);
    QFETCH(int, checks);
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    Form f;
    int calls = 0;
    f.checks.add(f.date, [&] {
        ++calls;
        QString d = f.date->dateText();
        return IsValidDate(d);
    });
    if (toCommand) f.checks.leaveEmptyToCommand(f.date);
    f.checks.exempt(f.cancel);
    bool passed = false;
    auto* save = new QShortcut(QKeySequence(Qt::Key_F9), &f.window);
    QObject::connect(save, &QShortcut::activated, [&] { passed = f.checks.runPending(); });
    QVERIFY(LeftForCancel(f, shown));
    QCOMPARE(calls, 0);
    responder.answer(AnswerOk);
    QTest::keyClick(f.cancel, Qt::Key_F9);
    testsupport::Settle();
    QCOMPARE(calls, checks);
    QCOMPARE(passed, checks == 0);
    QCOMPARE(responder.texts(), checks ? QStringList{QStringLiteral("La data inserita non è valida")} : QStringList());
    QCOMPARE(FocusName(), checks ? QStringLiteral("date") : QStringLiteral("cancel"));
}

// The same date left for the cancel button by Tab, then Tab on to another
// button of the window, one that does not close it: the date is left for
// that button.  An empty one the save checks itself waits for the save; any
// other has its leave run there, a refusal taking the cursor back.
void TestEntryFields::aLeaveHeldGoesOnToAnotherButton_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("toCommand");
    QTest::addColumn<int>("checks");
    QTest::newRow("typed") << QStringLiteral("31/04/2024") << true << 1;
    QTest::newRow("empty, the save's to check") << QString() << true << 0;
    QTest::newRow("empty, its leave its own") << QString() << false << 1;
}

void TestEntryFields::aLeaveHeldGoesOnToAnotherButton() {
    QFETCH(QString, shown);
    QFETCH(bool, toCommand);
    QFETCH(int, checks);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    Form f;
    int calls = 0;
    f.checks.add(f.date, [&] {
        ++calls;
        QString d = f.date->dateText();
        if (IsValidDate(d)) return true;
        f.date->setFocus(Qt::OtherFocusReason);
        return false;
    });
    if (toCommand) f.checks.leaveEmptyToCommand(f.date);
    f.checks.exempt(f.cancel);
    QVERIFY(LeftForCancel(f, shown));
    QCOMPARE(calls, 0);
    if (checks) responder.answer(AnswerOk);
    f.save->setFocus(Qt::TabFocusReason);
    QTest::keyRelease(f.save, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(calls, checks);
    QCOMPARE(responder.texts(), checks ? QStringList{QStringLiteral("La data inserita non è valida")} : QStringList());
    QTRY_COMPARE(FocusName(), checks ? QStringLiteral("date") : QStringLiteral("save"));
}

// Two windows, each with a field left for its cancel button: the leave
// each holds is its own, and the operator coming back to the first window
// and going on to another of its fields has the first field checked; the
// second window's leave stays held meanwhile.  A window closed otherwise
// than by its button (its close box, Esc) takes its held leave along:
// shown again, it checks nothing of it.  An amount that is no amount,
// left for the cancel button let go off it, is refused as leaving it for
// another field refuses it.
void TestEntryFields::aHeldLeaveStaysWithItsWindowAndGoesWithIt() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    Form p, q;
    QStringList checked;
    p.checks.add(p.note, [&] {
        checked << QStringLiteral("p");
        return true;
    });
    q.checks.add(q.note, [&] {
        checked << QStringLiteral("q");
        return true;
    });
    p.checks.exempt(p.cancel);
    q.checks.exempt(q.cancel);
    const auto leaveForCancel = [](Form& f) {
        QVERIFY(f.showActive());
        QTest::mouseClick(f.note, Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(f.note, QStringLiteral("abc"));
        // Tab onto the button as the keyboard gives it: pressed in the
        // field, let go on the button.
        f.cancel->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(f.cancel, Qt::Key_Tab);
        testsupport::Settle();
    };
    leaveForCancel(p);
    q.window.move(300, 0);
    leaveForCancel(q);
    QCOMPARE(checked, QStringList());
    QVERIFY(p.showActive());
    testsupport::Settle();
    QTest::mouseClick(p.date, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(checked, QStringList{QStringLiteral("p")});
    QVERIFY(q.showActive());
    testsupport::Settle();
    QTest::mouseClick(q.date, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(checked, (QStringList{QStringLiteral("p"), QStringLiteral("q")}));

    // Closed otherwise, shown again: nothing held is checked.
    leaveForCancel(p);
    p.window.close();
    testsupport::Settle();
    QVERIFY(p.showActive());
    QTest::mouseClick(p.date, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(checked, (QStringList{QStringLiteral("p"), QStringLiteral("q")}));
    QVERIFY(responder.messages().empty());

    // An amount that is no amount, the cancel button let go off it.
    QTest::mouseClick(p.amount, Qt::LeftButton);
    testsupport::Settle();
    QTest::keyClicks(p.amount, QStringLiteral("1,2,3"));
    responder.answer(AnswerOk);
    testsupport::PressAndLetGoOff(p.cancel);
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Importo non valido")});
    QTRY_COMPARE(FocusName(), QStringLiteral("amount"));
    QCOMPARE(p.amount->text(), QStringLiteral("1,2,3"));
}

void TestEntryFields::leavingTheWindowIsNotLeavingTheField() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    Form f;
    int calls = 0;
    f.checks.add(f.amount, [&] {
        ++calls;
        return false;
    });
    QVERIFY(f.showActive());
    f.amount->setFocus();

    QWidget other;
    other.setGeometry(400, 300, 100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    testsupport::Settle();
    QCOMPARE(calls, 0);

    // Back in the window the focus is still in the field.
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    testsupport::Settle();
    QCOMPARE(calls, 0);
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QVERIFY(responder.messages().empty());
}

void TestEntryFields::aPasteTheLengthWouldCutIsRefusedWhole() {
    testsupport::RecordingPlatform platform;
    Form f;
    QVERIFY(f.showActive());
    f.amount->setMaxLength(6);
    f.amount->setFocus();
    f.amount->setText(QStringLiteral("12"));
    f.amount->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("34567"));
    QTest::keySequence(f.amount, QKeySequence::Paste);
    QCOMPARE(f.amount->text(), QStringLiteral("12"));
    QCOMPARE(platform.beeps, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("3456"));
    QTest::keySequence(f.amount, QKeySequence::Paste);
    QCOMPARE(f.amount->text(), QStringLiteral("123456"));
    // A key past the length beeps and leaves the number as it was.
    QTest::keyClicks(f.amount, QStringLiteral("7"));
    QCOMPARE(f.amount->text(), QStringLiteral("123456"));
    QCOMPARE(platform.beeps, 2);
}

void TestEntryFields::aNumberFieldSelectsItsContentWhenEntered() {
    Form f;
    QVERIFY(f.showActive());
    f.amount->setValue(0);
    f.date->setFocus();
    testsupport::Settle();
    tab();
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QTest::keyClicks(f.amount, QStringLiteral("1,5"));
    QCOMPARE(f.amount->text(), QStringLiteral("1,5"));
    f.note->setFocus();
    testsupport::Settle();
    f.amount->setValue(0);
    QTest::mouseClick(f.amount, Qt::LeftButton, {}, QPoint(f.amount->width() - 4, f.amount->height() / 2));
    QCOMPARE(f.amount->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(f.amount, QStringLiteral("8"));
    QCOMPARE(f.amount->text(), QStringLiteral("8"));
    // A second click in the field places the caret, as usual.
    QTest::mouseClick(f.amount, Qt::LeftButton, {}, QPoint(f.amount->width() - 4, f.amount->height() / 2));
    QVERIFY(!f.amount->hasSelectedText());
}

void TestEntryFields::theProgramPuttingTheCursorInAFieldSelectsIt_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("amount") << QStringLiteral("amount") << QStringLiteral("0,00");
    QTest::newRow("percentage") << QStringLiteral("rate") << QStringLiteral("12");
}

void TestEntryFields::theProgramPuttingTheCursorInAFieldSelectsIt() {
    // A window's next field, or a refusal putting the cursor back: what the
    // operator types next replaces the content instead of joining it.
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    Form f;
    QLineEdit* field = f.amount;
    if (kind == QLatin1String("rate")) field = new RateField(&f.window);
    QVERIFY(f.showActive());
    field->setText(shown);
    f.note->setFocus();
    testsupport::Settle();
    field->setFocus(Qt::OtherFocusReason);
    QCOMPARE(field->selectedText(), shown);
    QTest::keyClicks(field, QStringLiteral("5"));
    QCOMPARE(field->text(), QStringLiteral("5"));
}

void TestEntryFields::aFieldsWindowComingBackKeepsTheCursor() {
    // The area gives the focus back to a window brought forward as the
    // program's own move: the number half typed there goes on being typed.
    QFETCH(QString, kind);
    TwoWindows a(kind);
    QVERIFY(a.showWithTyped(QStringLiteral("1,2")));
    a.area.setActiveSubWindow(a.one);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("field"));
    QVERIFY(!a.field->hasSelectedText());
    QTest::keyClicks(a.field, QStringLiteral("5"));
    QCOMPARE(a.field->text(), QStringLiteral("1,25"));
}

void TestEntryFields::aFieldEnteredAfterItsWindowCameBackElsewhereSelects() {
    // The operator leaves the field for another window and comes back by
    // clicking another field of the first: the program putting the cursor
    // into the field later is an entry, and what is typed replaces it.
    QFETCH(QString, kind);
    TwoWindows a(kind);
    QVERIFY(a.showWithTyped(QStringLiteral("1")));
    QLineEdit* code = a.code;
    QLineEdit* field = a.field;
    QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(4, code->height() / 2));
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.one);
    QCOMPARE(FocusName(), QStringLiteral("code"));
    field->setFocus(Qt::OtherFocusReason);
    QCOMPARE(field->selectedText(), QStringLiteral("1"));
    QTest::keyClicks(field, QStringLiteral("5"));
    QCOMPARE(field->text(), QStringLiteral("5"));
}

void TestEntryFields::aWindowComingBackAfterAnotherClosesOnAnAnswerKeepsTheCursor_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("messageWindow");
    QTest::newRow("quantity, answered") << QStringLiteral("quantity") << false;
    QTest::newRow("percentage, answered") << QStringLiteral("rate") << false;
    QTest::newRow("quantity, message window") << QStringLiteral("quantity") << true;
    QTest::newRow("percentage, message window") << QStringLiteral("rate") << true;
}

void TestEntryFields::aWindowComingBackAfterAnotherClosesOnAnAnswerKeepsTheCursor() {
    // The second window asks a question and closes on the answer (a change
    // confirmed): the first window comes forward again with the number half
    // typed there, which goes on being typed.  No refusal took the cursor.
    QFETCH(QString, kind);
    QFETCH(bool, messageWindow);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    std::unique_ptr<testsupport::RealMessages> real;
    if (messageWindow) real = std::make_unique<testsupport::RealMessages>(testsupport::RealMessages::Close::Enter, responder);
    else responder.answer(AnswerYes);
    TwoWindows a(kind);
    QVERIFY(a.showWithTyped(QStringLiteral("1,2")));
    QPushButton* confirm = new QPushButton(QStringLiteral("Conferma"), a.two->widget());
    confirm->move(0, 40);
    confirm->show();
    QObject::connect(confirm, &QPushButton::clicked, a.two, [&a] {
        ShowMessage(QStringLiteral("Variare il saldo?"), MsgYesNoDefaultNo, QStringLiteral("Attenzione"));
        a.two->close();
    });
    QTest::mouseClick(confirm, Qt::LeftButton);
    testsupport::Settle();
    if (messageWindow) QVERIFY(real->backIn(a.field));
    QCOMPARE(a.area.activeSubWindow(), a.one);
    QCOMPARE(FocusName(), QStringLiteral("field"));
    QVERIFY2(!a.field->hasSelectedText(), qPrintable(a.field->selectedText()));
    QTest::keyClicks(a.field, QStringLiteral("5"));
    QCOMPARE(a.field->text(), QStringLiteral("1,25"));
}

void TestEntryFields::aMessageWindowClosedThroughItsScreenWindowSelectsTheFieldComingBack_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Enter") << true;
    QTest::newRow("click") << false;
}

void TestEntryFields::aMessageWindowClosedThroughItsScreenWindowSelectsTheFieldComingBack() {
    // The operator's Enter or click reaches the message window as the
    // window system delivers it, through the window on the screen before
    // its button: the field refused still has its whole content selected
    // when its window is activated again, and what is typed replaces it.
    QFETCH(bool, byKey);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder putBack;  // answers again once the test ends
    Form f;
    int shown = 0;
    setMessagePresenter([&](const QString&, int, const QString&) -> qint16 {
        MESSAGG w(&f.window);
        w.load();
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, &w, [&] {
            if (!w.isVisible() || QApplication::activeModalWidget() != &w || !w.windowHandle()) return;
            closer.stop();
            QPushButton* button = w.command1->isVisible() ? w.command1 : w.Command2;
            if (byKey) QTest::keyClick(w.windowHandle(), Qt::Key_Return);
            else QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, button->mapTo(&w, button->rect().center()));
        });
        closer.start();
        w.exec();
        ++shown;
        return G.MessageResult;
    });
    f.checks.add(f.note, [&] {
        if (f.note->text() == QLatin1String("ok")) return true;
        ShowMessage(QStringLiteral("Nota errata"), MsgExclamation, QString());
        return false;
    });
    QVERIFY(f.showActive());
    f.note->setFocus();
    QTest::keyClicks(f.note, QStringLiteral("abc"));
    tab();
    QTRY_COMPARE(shown, 1);
    // The program's own work goes on meanwhile (a repaint, a timer).
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    QTRY_VERIFY(ran);
    testsupport::Settle();
    // The window system activates the window again once the program went on.
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTRY_VERIFY(f.note->hasFocus());
    QCOMPARE(f.note->selectedText(), QStringLiteral("abc"));
    QTest::keyClicks(f.note, QStringLiteral("ok"));
    QCOMPARE(f.note->text(), QStringLiteral("ok"));
}

void TestEntryFields::anAmountItsWindowRefusesHoldsNoAmount() {
    // A window that does not take the amount typed (leaving the field, it
    // finds the amount too large for what it computes from it): the field
    // refuses it as a text that is no amount, leaving and saving alike,
    // until the operator types another.
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    Form f;
    struct RefuseAboveTen : QObject {
        AmountField* field;
        bool eventFilter(QObject*, QEvent* e) override {
            double v = 0;
            if (e->type() == QEvent::FocusOut && field->typedValue(v) && v > 10) field->refuseTypedValue();
            return false;
        }
    } window;
    window.field = f.amount;
    f.amount->installEventFilter(&window);
    QVERIFY(f.showActive());
    f.amount->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.amount, QStringLiteral("100"));
    responder.answer(AnswerOk);
    tab();
    testsupport::Settle();
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Importo non valido")});
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QCOMPARE(f.amount->text(), QStringLiteral("100"));
    QCOMPARE(f.amount->selectedText(), QStringLiteral("100"));
    double v = -1;
    QVERIFY(!f.amount->value(v));
    QVERIFY(f.amount->typedValue(v));
    QCOMPARE(v, 100.0);
    // A save reading the window refuses it again.
    responder.answer(AnswerOk);
    QVERIFY(!AmountFieldsReadable(&f.window));
    QCOMPARE(int(responder.messages().size()), 2);
    // Another amount typed is the window's to take.
    QTest::keyClicks(f.amount, QStringLiteral("5"));
    QVERIFY(f.amount->value(v));
    tab();
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("note"));
    QCOMPARE(f.amount->text(), QStringLiteral("5,00"));
    QCOMPARE(int(responder.messages().size()), 2);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
}

void TestEntryFields::saveRefusesAnAmountOnAnotherTabPageOnce() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    auto* first = new QWidget;
    auto* second = new QWidget;
    auto* name = new QLineEdit(first);
    name->setObjectName(QStringLiteral("name"));
    auto* price = new AmountField(second);
    price->setObjectName(QStringLiteral("price"));
    auto* rate = new AmountField(second);
    rate->setRate(true);
    tabs->addTab(first, QStringLiteral("Uno"));
    tabs->addTab(second, QStringLiteral("Due"));
    auto* save = new QPushButton(QStringLiteral("&Registra"));
    lay->addWidget(tabs);
    lay->addWidget(save);
    FieldChecks checks;
    checks.add(name, [] { return true; });
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, [&] {
        if (checks.leaveForSave()) ++saved;
    });
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    price->setText(QStringLiteral("1,234.5"));
    rate->setText(QStringLiteral("x"));  // its window reads it
    name->setFocus();
    testsupport::Settle();
    responder.answer(AnswerOk);
    QTest::mouseClick(save, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(saved, 0);
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Importo non valido")});
    QCOMPARE(platform.beeps, 2);  // the refusal's, and the message window's own
    QCOMPARE(tabs->currentWidget(), second);
    QTRY_COMPARE(FocusName(), QStringLiteral("price"));
    price->setText(QStringLiteral("1.234,5"));
    QTest::mouseClick(save, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(saved, 1);
    QCOMPARE(int(responder.messages().size()), 1);
}

void TestEntryFields::aRefusedDateTheCursorComesBackToStaysAsTyped_data() {
    QTest::addColumn<bool>("preset");
    QTest::addColumn<QString>("closed");
    QTest::addColumn<QString>("enteredAgain");
    // A date of another year, refused by the check of the fiscal year: with
    // a window's rule that presets the year on entry and without one.
    for (const char* closed : {"answered", "Enter", "click"}) {
        QTest::addRow("preset on entry, %s", closed) << true << closed << "__/__/2024";
        QTest::addRow("no preset, %s", closed) << false << closed << "20/03/2024";
    }
}

void TestEntryFields::aRefusedDateTheCursorComesBackToStaysAsTyped() {
    // A date refused when it is left: the cursor comes back into it with
    // the date as typed, the cursor on the day and nothing selected, whether
    // the refusal's message was answered at once or its window closed by
    // Enter or a click.  The window's entry rule is the operator's entry: it
    // does not run on the cursor put back, so the refused date left again
    // unchanged is refused again; the day and the month typed keep its
    // year, and a whole date replaces all.  The operator's own entry
    // afterwards runs the rule again.
    QFETCH(bool, preset);
    QFETCH(QString, closed);
    QFETCH(QString, enteredAgain);
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    G.FiscalYear = QStringLiteral("2024");
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    std::unique_ptr<testsupport::RealMessages> real;
    if (closed == QLatin1String("answered")) {
        responder.answer(AnswerOk);
        responder.answer(AnswerOk);
    }
    else
        real = std::make_unique<testsupport::RealMessages>(closed == QLatin1String("Enter")
                                                               ? testsupport::RealMessages::Close::Enter
                                                               : testsupport::RealMessages::Close::Click,
                                                           responder);
    const auto messages = [&] { return real ? real->shown : int(responder.messages().size()); };
    Form f;
    int ruleRuns = 0;
    struct PresetOnEntry : QObject {
        DateField* date = nullptr;
        int* runs = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (EntersField(e)) {
                date->presetYearMask();
                ++*runs;
            }
            return false;
        }
    } rule;
    rule.date = f.date;
    rule.runs = &ruleRuns;
    if (preset) f.date->installEventFilter(&rule);
    f.checks.add(f.date, [&f] {
        QString t = f.date->dateText();
        return IsValidDateInYear(t);
    });
    QVERIFY(f.showActive());
    f.date->setFocus(Qt::OtherFocusReason);
    f.date->setDateText(QStringLiteral("31/04/2023"));
    const int runsBefore = ruleRuns;
    for (int refusal = 1; refusal <= 2; ++refusal) {
        tab();
        testsupport::Settle();
        if (real) QVERIFY(real->backIn(f.date, refusal));
        QTRY_COMPARE(FocusName(), QStringLiteral("date"));
        testsupport::Settle();
        QCOMPARE(messages(), refusal);
        QCOMPARE(f.date->dateText(), QStringLiteral("31/04/2023"));
        QCOMPARE(f.date->cursorPosition(), 0);
        QVERIFY2(!f.date->hasSelectedText(), qPrintable(f.date->selectedText()));
    }
    QCOMPARE(ruleRuns, runsBefore);
    QTest::keyClicks(f.date, QStringLiteral("1412"));
    QCOMPARE(f.date->dateText(), QStringLiteral("14/12/2023"));
    // Typed from its start again, a whole date replaces the whole.
    f.date->setCursorPosition(0);
    QTest::keyClicks(f.date, QStringLiteral("20032024"));
    QCOMPARE(f.date->dateText(), QStringLiteral("20/03/2024"));
    tab();
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    QCOMPARE(f.date->dateText(), QStringLiteral("20/03/2024"));
    QCOMPARE(messages(), 2);
    if (real) QCOMPARE(real->texts, QStringList(2, QStringLiteral("La data inserita non è valida")));
    // Entered again by the operator after the returns, and moved into by
    // the program once the operator went on: each is an entry of its own,
    // and the rule runs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("date"));
    QCOMPARE(f.date->dateText(), enteredAgain);
    if (!preset) return;
    QTest::keyClicks(f.date, QStringLiteral("21032024"));
    tab();
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    f.date->setFocus(Qt::OtherFocusReason);
    QCOMPARE(f.date->dateText(), enteredAgain);
}

void TestEntryFields::theFirstClickInADatePutBackSelectsNothing() {
    // After a refusal an amount's first click selects it whole again; a
    // date's places the cursor where it falls, as any click in a date does.
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    G.FiscalYear = QStringLiteral("2024");
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    testsupport::RealMessages real(testsupport::RealMessages::Close::Enter, responder);
    Form f;
    f.checks.add(f.date, [&f] {
        QString t = f.date->dateText();
        return IsValidDateInYear(t);
    });
    QVERIFY(f.showActive());
    f.date->setFocus(Qt::OtherFocusReason);
    f.date->setDateText(QStringLiteral("00/00/2024"));
    tab();
    QVERIFY(real.backIn(f.date));
    testsupport::Settle();
    QTest::mouseClick(f.date, Qt::LeftButton, {}, QPoint(f.date->width() - 4, f.date->height() / 2));
    testsupport::Settle();
    QVERIFY2(!f.date->hasSelectedText(), qPrintable(f.date->selectedText()));
    QCOMPARE(f.date->dateText(), QStringLiteral("00/00/2024"));
}

void TestEntryFields::theReturnAfterAMessageEndsAtTheOperatorsFirstKey_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("message closed by Enter") << true;
    QTest::newRow("message closed by a click") << false;
}

void TestEntryFields::theReturnAfterAMessageEndsAtTheOperatorsFirstKey() {
    // A message closed and the cursor back in the refused field: the
    // operator's first key there ends the return.  From then on the window
    // coming forward again keeps the cursor where it was, a field the
    // program moves the cursor into is entered as without any message, and
    // a field left with a wrong value is refused again.
    QFETCH(bool, byKey);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    testsupport::RealMessages real(byKey ? testsupport::RealMessages::Close::Enter
                                         : testsupport::RealMessages::Close::Click,
                                   responder);
    Form f;
    auto* code = new QLineEdit;
    code->setObjectName(QStringLiteral("code"));
    f.window.layout()->addWidget(code);
    f.checks.add(f.note, [&f] {
        if (f.note->text() == QLatin1String("ok")) return true;
        ShowMessage(QStringLiteral("Nota errata"), MsgExclamation, QString());
        return false;
    });
    f.checks.add(f.amount, [&f] {
        double v = 0;
        if (f.amount->value(v) && v <= 100) return true;
        ShowMessage(QStringLiteral("Importo troppo alto"), MsgExclamation, QString());
        return false;
    });
    QVERIFY(f.showActive());
    QVERIFY(typedRefusedAndBack(f.note, QStringLiteral("abc"), real));
    QTest::keyClicks(f.note, QStringLiteral("ok"));
    QCOMPARE(f.note->text(), QStringLiteral("ok"));

    // Another window in front, then this one again: the note goes on being
    // typed where the cursor stood.
    QWidget elsewhere;
    elsewhere.resize(100, 60);
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("note"));
    QVERIFY2(!f.note->hasSelectedText(), qPrintable(f.note->selectedText()));
    QCOMPARE(f.note->cursorPosition(), 2);

    // A code the program moves the cursor into is entered as Tab enters
    // it: selected whole, so that what is typed replaces it.
    code->setText(QStringLiteral("A1"));
    code->setCursorPosition(1);
    code->setFocus(Qt::OtherFocusReason);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("code"));
    QCOMPARE(code->selectedText(), QStringLiteral("A1"));

    // An amount too high, left as the program moves the cursor on (the
    // window's own next field): refused, and the cursor back in it.
    f.amount->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.amount, QStringLiteral("500"));
    code->setFocus(Qt::OtherFocusReason);
    QVERIFY(real.backIn(f.amount, 2));
    QCOMPARE(real.texts, (QStringList{QStringLiteral("Nota errata"), QStringLiteral("Importo troppo alto")}));
    testsupport::Settle();
    QCOMPARE(f.amount->selectedText(), f.amount->text());
    QTest::keyClicks(f.amount, QStringLiteral("50"));
    code->setFocus(Qt::OtherFocusReason);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("code"));
    QCOMPARE(real.shown, 2);
    QCOMPARE(code->selectedText(), QStringLiteral("A1"));
}

void TestEntryFields::aDateTheProgramMovesIntoOnceTheOperatorWentOnAfterAMessageIsEntered_data() {
    QTest::addColumn<int>("how");     // how the message window is closed
    QTest::addColumn<bool>("byKey");  // the operator's first act after it: a key, or a click
    for (const auto& [way, how] : {std::pair{"Enter", testsupport::RealMessages::Close::Enter},
                                   std::pair{"a click", testsupport::RealMessages::Close::Click}}) {
        const QByteArray closed = QByteArray("message closed by ") + way;
        QTest::newRow((closed + ", then a key").constData()) << int(how) << true;
        QTest::newRow((closed + ", then a click").constData()) << int(how) << false;
    }
}

void TestEntryFields::aDateTheProgramMovesIntoOnceTheOperatorWentOnAfterAMessageIsEntered() {
    // A message closed and the cursor back in the field it left: the
    // operator's first key or click there ends what the message left
    // behind.  A date of another year the program then moves the cursor
    // into is entered as Tab enters it, the window's rule starting it from
    // the year, and not kept as a date a refusal sent the cursor back to.
    QFETCH(int, how);
    QFETCH(bool, byKey);
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    G.FiscalYear = QStringLiteral("2024");
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    testsupport::RealMessages real(testsupport::RealMessages::Close(how), responder);
    Form f;
    YearPresetRule rule(f.date);
    QVERIFY(f.showActive());
    f.date->setDateText(QStringLiteral("15/03/2023"));
    f.note->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.note, QStringLiteral("abc"));
    ShowMessage(QStringLiteral("Attenzione"), MsgExclamation, QString());
    QVERIFY(real.backIn(f.note));
    testsupport::Settle();
    if (byKey) {
        QTest::keyClicks(f.note, QStringLiteral("d"));
        QCOMPARE(f.note->text(), QStringLiteral("abcd"));
    } else {
        QTest::mouseClick(f.note, Qt::LeftButton, {}, pointAt(f.note, 1));
    }
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("note"));

    const int runs = rule.runs;
    f.date->setFocus(Qt::OtherFocusReason);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("date"));
    QCOMPARE(f.date->dateText(), QStringLiteral("__/__/2024"));
    QCOMPARE(rule.runs, runs + 1);
    QCOMPARE(f.date->cursorPosition(), 0);
    QVERIFY2(!f.date->hasSelectedText(), qPrintable(f.date->selectedText()));
    QTest::keyClicks(f.date, QStringLiteral("1503"));
    QCOMPARE(f.date->dateText(), QStringLiteral("15/03/2024"));
    QCOMPARE(real.texts, QStringList{QStringLiteral("Attenzione")});
}

void TestEntryFields::theProgramsMoveOnceALookUpListClosedIsEnteredAsByTab_data() {
    QTest::addColumn<QString>("to");
    QTest::newRow("a text") << "note";
    QTest::newRow("a date of another year") << "date";
}

void TestEntryFields::theProgramsMoveOnceALookUpListClosedIsEnteredAsByTab() {
    // A list opened from a field holds the window until its choice is made;
    // the program then moves the cursor on while the window is still behind
    // it, and the window system gives the cursor there as it activates the
    // window again.  That field is entered as Tab enters it: its entry
    // rule runs (a date of another year started again from the year) and a
    // text comes selected whole; a date is not taken for one a refusal sent
    // the cursor back to, as after a message.
    QFETCH(QString, to);
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    G.FiscalYear = QStringLiteral("2024");
    testsupport::RecordingPlatform platform;
    Form f;
    YearPresetRule rule(f.date);
    int noteEntries = 0;
    OnFocusEntry(f.note, kMoves, [&] { ++noteEntries; });
    QVERIFY(f.showActive());
    f.date->setDateText(QStringLiteral("15/03/2023"));
    f.note->setText(QStringLiteral("abc"));
    f.amount->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
    const int runs = rule.runs;

    QDialog list(&f.window);
    list.setObjectName(QStringLiteral("list"));
    testsupport::ExecClosedBy(list, Qt::Key_Escape);
    // The window system's activation comes after the program went on.
    QWidget* target = to == QLatin1String("date") ? static_cast<QWidget*>(f.date) : f.note;
    target->setFocus(Qt::OtherFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f.window && target->hasFocus(); }));
    testsupport::Settle();

    if (to == QLatin1String("date")) {
        QCOMPARE(rule.runs, runs + 1);
        QCOMPARE(f.date->dateText(), QStringLiteral("__/__/2024"));
        QCOMPARE(f.date->cursorPosition(), 0);
        QTest::keyClicks(f.date, QStringLiteral("1503"));
        QCOMPARE(f.date->dateText(), QStringLiteral("15/03/2024"));
    } else {
        QCOMPARE(noteEntries, 1);
        QCOMPARE(f.note->selectedText(), QStringLiteral("abc"));
        QTest::keyClicks(f.note, QStringLiteral("x"));
        QCOMPARE(f.note->text(), QStringLiteral("x"));
    }
}

void TestEntryFields::aClickAfterTypingInAFieldPutBackPlacesTheCursor_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("joined");
    QTest::newRow("a text") << "note" << "abc" << "abcd" << "abXcd";
    QTest::newRow("an amount") << "amount" << "500" << "1234" << "12X34";
}

void TestEntryFields::aClickAfterTypingInAFieldPutBackPlacesTheCursor() {
    // Put back after a message, the field's first click would select it
    // whole again; once the operator has typed there, a click places the
    // cursor where it falls and the next key joins the text there.
    QFETCH(QString, field);
    QFETCH(QString, refused);
    QFETCH(QString, typed);
    QFETCH(QString, joined);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    testsupport::RealMessages real(testsupport::RealMessages::Close::Enter, responder);
    Form f;
    QLineEdit* target = f.window.findChild<QLineEdit*>(field);
    QVERIFY(target);
    const QString insert = field == QLatin1String("amount") ? QStringLiteral("9") : QStringLiteral("X");
    joined.replace(QLatin1Char('X'), insert);
    f.checks.add(target, [target, refused] {
        if (!target->text().startsWith(refused)) return true;
        ShowMessage(QStringLiteral("Valore non valido"), MsgExclamation, QString());
        return false;
    });
    QVERIFY(f.showActive());
    QVERIFY(typedRefusedAndBack(target, refused, real));
    QTest::keyClicks(target, typed);
    QCOMPARE(target->text(), typed);
    // The point between the second character and the third.
    const QPoint between = pointAt(target, 2);
    QVERIFY(!between.isNull());
    QTest::mouseClick(target, Qt::LeftButton, {}, between);
    testsupport::Settle();
    QVERIFY2(!target->hasSelectedText(), qPrintable(target->selectedText()));
    QTest::keyClicks(target, insert);
    QCOMPARE(target->text(), joined);
}

void TestEntryFields::aRefusalOfTheFieldWithTheCursorSelectsItsContent_data() {
    QTest::addColumn<bool>("message");
    QTest::newRow("beep only") << false;
    QTest::newRow("message answered") << true;
}

void TestEntryFields::aRefusalOfTheFieldWithTheCursorSelectsItsContent() {
    // A window refusing the field that has the cursor (its Enter checks the
    // text there): the cursor does not move, the window stays active, and
    // still the field is entered as a return, its whole content selected so
    // that the next keys replace what was refused.
    QFETCH(bool, message);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    Form f;
    struct EnterChecks : QObject {
        QLineEdit* field = nullptr;
        bool message = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Return) return false;
            if (field->text() == QLatin1String("ok")) return false;
            if (message) ShowMessage(QStringLiteral("Nota errata"), MsgExclamation, QString());
            else Beep();
            PutCursorBack(field);
            return true;
        }
    } enter;
    enter.field = f.note;
    enter.message = message;
    f.note->installEventFilter(&enter);
    if (message) responder.answer(AnswerOk);
    QVERIFY(f.showActive());
    f.note->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.note, QStringLiteral("abc"));
    QTest::keyClick(f.note, Qt::Key_Return);
    QCOMPARE(QApplication::activeWindow(), &f.window);
    QCOMPARE(FocusName(), QStringLiteral("note"));
    QCOMPARE(f.note->selectedText(), QStringLiteral("abc"));
    QTest::keyClicks(f.note, QStringLiteral("ok"));
    QCOMPARE(f.note->text(), QStringLiteral("ok"));
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(int(responder.messages().size()), message ? 1 : 0);
}

void TestEntryFields::theFirstClickInAFieldPutBack_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("selected");
    QTest::newRow("a click selects it whole again") << "click" << "abc";
    QTest::newRow("a drag keeps the part dragged over") << "drag" << "ab";
    QTest::newRow("left by a click elsewhere, a click places the cursor") << "elsewhere" << "";
}

void TestEntryFields::theFirstClickInAFieldPutBack() {
    // A text put back after a message, its whole content selected: the
    // operator's first click there selects it whole again, unless the
    // operator drags a selection of their own, or first left the field.
    QFETCH(QString, how);
    QFETCH(QString, selected);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    testsupport::RealMessages real(testsupport::RealMessages::Close::Enter, responder);
    Form f;
    int calls = 0;
    f.checks.add(f.note, [&calls] {
        if (++calls > 1) return true;
        ShowMessage(QStringLiteral("Nota da rivedere"), MsgExclamation, QString());
        return false;
    });
    QVERIFY(f.showActive());
    QVERIFY(typedRefusedAndBack(f.note, QStringLiteral("abc"), real));
    const QPoint first = pointAt(f.note, 0), second = pointAt(f.note, 2);
    QVERIFY(!second.isNull());
    if (how == QLatin1String("drag")) {
        QTest::mousePress(f.note, Qt::LeftButton, {}, first);
        QTest::mouseMove(f.note, second);
        QTest::mouseRelease(f.note, Qt::LeftButton, {}, second);
    } else {
        if (how == QLatin1String("elsewhere")) {
            QTest::mouseClick(f.amount, Qt::LeftButton);
            testsupport::Settle();
            QCOMPARE(FocusName(), QStringLiteral("amount"));
        }
        QTest::mouseClick(f.note, Qt::LeftButton, {}, second);
    }
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("note"));
    QCOMPARE(f.note->selectedText(), selected);
    if (selected.isEmpty()) QCOMPARE(f.note->cursorPosition(), 2);
    QCOMPARE(real.shown, 1);
}

void TestEntryFields::aFieldRefusedOnceTheCursorWentToAnotherWindowComesBackSelected() {
    // The operator clicks into a field of another window of the area with a
    // code half typed: that is no leaving of the code, whose check waits.
    // Back in its window, the code is as it was left and the typing goes
    // on; leaving it then (Tab) checks it, and what the check refuses comes
    // back selected whole, so that what is typed replaces it.
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    testsupport::RealMessages real(testsupport::RealMessages::Close::Enter, responder);
    TwoWindows a(QStringLiteral("quantity"));
    FieldChecks checks;
    checks.add(a.code, [&a] {
        if (a.code->text() != QLatin1String("abcd")) return true;
        ShowMessage(QStringLiteral("Codice inesistente"), MsgExclamation, QString());
        return false;
    });
    a.area.show();
    QApplication::setActiveWindow(&a.area);
    QVERIFY(QTest::qWaitForWindowActive(&a.area));
    a.area.setActiveSubWindow(a.one);
    a.code->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(a.code, QStringLiteral("abc"));
    QTest::mouseClick(a.other, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.two);
    QCOMPARE(real.shown, 0);
    a.area.setActiveSubWindow(a.one);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("code"));
    QVERIFY2(!a.code->hasSelectedText(), qPrintable(a.code->selectedText()));
    QCOMPARE(a.code->cursorPosition(), 3);
    QTest::keyClicks(a.code, QStringLiteral("d"));
    QTest::keyClick(a.code, Qt::Key_Tab);
    QVERIFY(real.backIn(a.code));
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.one);
    QCOMPARE(a.code->selectedText(), QStringLiteral("abcd"));
    QTest::keyClicks(a.code, QStringLiteral("A1"));
    QCOMPARE(a.code->text(), QStringLiteral("A1"));
    QCOMPARE(real.texts, QStringList{QStringLiteral("Codice inesistente")});
}

void TestEntryFields::aDateIsNotEnteredByTheCursorComingBackFromElsewhere_data() {
    QTest::addColumn<QString>("away");
    QTest::newRow("another window of the area in front and gone") << "window";
    QTest::newRow("the menu bar reached by the Alt key and left") << "menu bar";
}

void TestEntryFields::aDateIsNotEnteredByTheCursorComingBackFromElsewhere() {
    // The cursor going elsewhere and coming back to a date half typed is no
    // entry: what the operator typed stays, the window's rule does not run.
    // Once another field of the window was entered, the program moving the
    // cursor into the date is an entry again.
    QFETCH(QString, away);
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    QMdiArea area;
    auto* first = new QWidget;
    auto* lay = new QVBoxLayout(first);
    auto* date = new DateField;
    date->setObjectName(QStringLiteral("date"));
    auto* code = new QLineEdit;
    code->setObjectName(QStringLiteral("code"));
    lay->addWidget(date);
    lay->addWidget(code);
    auto* second = new QWidget;
    auto* other = new QLineEdit(second);
    other->setObjectName(QStringLiteral("other"));
    QMdiSubWindow* one = area.addSubWindow(first);
    QMdiSubWindow* two = area.addSubWindow(second);
    area.resize(600, 400);
    YearPresetRule rule(date);
    area.show();
    QApplication::setActiveWindow(&area);
    QVERIFY(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(one);
    date->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
    QCOMPARE(date->dateText(), QStringLiteral("__/__/2024"));
    QTest::keyClicks(date, QStringLiteral("1005"));
    const int runs = rule.runs;
    if (away == QLatin1String("window")) {
        area.setActiveSubWindow(two);
        testsupport::Settle();
        QCOMPARE(FocusName(), QStringLiteral("other"));
        area.setActiveSubWindow(one);
    } else {
        // What the Alt key alone and then Escape do to the cursor.
        date->clearFocus();
        date->setFocus(Qt::MenuBarFocusReason);
    }
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("date"));
    QCOMPARE(date->dateText(), QStringLiteral("10/05/2024"));
    QCOMPARE(rule.runs, runs);
    code->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
    date->setFocus(Qt::OtherFocusReason);
    QCOMPARE(date->dateText(), QStringLiteral("__/__/2024"));
    QCOMPARE(rule.runs, runs + 1);
}

void TestEntryFields::aFieldRefusedOnAPageLeftIsShownWithItsPage() {
    // A date on a tab page, refused when the operator goes to another page:
    // its page comes forward with the cursor in it, so what is typed next
    // goes where it shows.
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    responder.answer(AnswerOk);
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    lay->addWidget(tabs);
    auto* firstPage = new QWidget;
    auto* note = new QLineEdit(firstPage);
    note->setObjectName(QStringLiteral("note"));
    auto* secondPage = new QWidget;
    auto* date = new DateField(secondPage);
    date->setObjectName(QStringLiteral("date"));
    tabs->addTab(firstPage, QStringLiteral("Uno"));
    tabs->addTab(secondPage, QStringLiteral("Due"));
    FieldChecks checks;
    checks.add(date, [date] {
        QString t = date->dateText();
        return IsValidDate(t);
    });
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    tabs->setCurrentWidget(secondPage);
    date->setFocus(Qt::TabFocusReason);
    date->setDateText(QStringLiteral("31/04/1980"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    testsupport::Settle();
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
    QCOMPARE(tabs->currentWidget(), secondPage);
    QTRY_COMPARE(FocusName(), QStringLiteral("date"));
    QTest::keyClicks(date, QStringLiteral("3003"));
    QCOMPARE(date->dateText(), QStringLiteral("30/03/1980"));
}

namespace {

QString NameOf(FocusChange c) {
    switch (c) {
    case FocusChange::Operator: return QStringLiteral("Operator");
    case FocusChange::Program: return QStringLiteral("Program");
    case FocusChange::PutBack: return QStringLiteral("PutBack");
    case FocusChange::Elsewhere: return QStringLiteral("Elsewhere");
    case FocusChange::Menu: return QStringLiteral("Menu");
    case FocusChange::Opened: return QStringLiteral("Opened");
    case FocusChange::Passed: return QStringLiteral("Passed");
    case FocusChange::Held: return QStringLiteral("Held");
    }
    return {};
}

}  // namespace

void TestEntryFields::eachFocusChangeIsToldByTheOneRoutine_data() {
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("close");        // how the message window is closed, where one comes
    QTest::addColumn<QStringList>("told");  // what the hooks heard, in order
    QTest::addColumn<QStringList>("moves"); // the fields whose entry hook of kMoves ran
    const int enter = int(testsupport::RealMessages::Close::Enter);
    const int click = int(testsupport::RealMessages::Close::Click);
    QTest::newRow("Tab") << "Tab" << enter << QStringList{"out first Operator", "in second Operator"}
                         << QStringList{"second"};
    QTest::newRow("a click") << "click" << enter << QStringList{"out first Operator", "in second Operator"}
                             << QStringList{"second"};
    QTest::newRow("the program's move") << "program" << enter
                                        << QStringList{"out first Program", "in second Program"}
                                        << QStringList{"second"};
    for (const auto& [way, how] : {std::pair{"Enter", enter}, std::pair{"a click", click}}) {
        const QByteArray after = QByteArray(", the message closed by ") + way;
        QTest::newRow(("sent to another field" + after).constData())
            << "message, sent" << how << QStringList{"out first Elsewhere", "in second Program"}
            << QStringList{"second"};
        QTest::newRow(("sent to a date" + after).constData())
            << "message, sent to the date" << how << QStringList{"out first Elsewhere", "in date PutBack"}
            << QStringList{"date"};
        QTest::newRow(("put back" + after).constData())
            << "message, put back" << how << QStringList{"out first Elsewhere", "in first PutBack"}
            << QStringList{"first"};
        QTest::newRow(("refusing nothing" + after).constData())
            << "message" << how << QStringList{"out first Elsewhere", "in first Elsewhere"} << QStringList{};
    }
    QTest::newRow("the window's first activation") << "opened" << enter << QStringList{"in first Opened"}
                                                   << QStringList{};
    QTest::newRow("a pop-up menu") << "menu" << enter << QStringList{"out first Menu", "in first Menu"}
                                   << QStringList{};
    // The button that closes the window pressed and let go off it, or
    // reached by Tab and left for the field itself or another one: the
    // leave held for it is told as the operator's once the button has not
    // acted, before anything else.
    QTest::newRow("a closing button let go off it")
        << "closing, let go off" << enter << QStringList{"out first Held", "out first Operator"} << QStringList{};
    QTest::newRow("a closing button, back to the field")
        << "closing, back" << enter << QStringList{"out first Held", "out first Operator", "in first Elsewhere"}
        << QStringList{};
    QTest::newRow("a closing button reached by Tab, the key let go there")
        << "closing, Tab" << enter << QStringList{"out first Held"} << QStringList{};
    QTest::newRow("a closing button, on to another, let go off that one")
        << "closing, other" << enter << QStringList{"out first Held", "out first Operator"} << QStringList{};
    QTest::newRow("a closing button, on to another field")
        << "closing, on" << enter << QStringList{"out first Held", "out first Operator", "in second Operator"}
        << QStringList{"second"};
}

void TestEntryFields::eachFocusChangeIsToldByTheOneRoutine() {
    // A window of plain fields, each with a hook for each kind of change
    // entering and leaving it, and one for the moves (kMoves): what the one
    // routine says each focus change is, as every window's hooks hear it.
    QFETCH(QString, move);
    QFETCH(int, close);
    QFETCH(QStringList, told);
    QFETCH(QStringList, moves);
    G.DateMaskWithYear = QStringLiteral("__/__/2024");
    G.FiscalYear = QStringLiteral("2024");
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    testsupport::RealMessages real(testsupport::RealMessages::Close(close), responder);
    // What the hooks heard outlives the window, whose closing they hear too.
    QStringList heard, entered;
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    auto* date = new DateField;
    for (auto [field, name] : {std::pair<QLineEdit*, QString>{first, QStringLiteral("first")},
                               {second, QStringLiteral("second")}, {date, QStringLiteral("date")}}) {
        field->setObjectName(name);
        lay->addWidget(field);
        for (FocusChange c : {FocusChange::Operator, FocusChange::Program, FocusChange::PutBack,
                              FocusChange::Elsewhere, FocusChange::Menu, FocusChange::Opened, FocusChange::Held}) {
            OnFocusEntry(field, c, [&heard, name, c] { heard << QStringLiteral("in ") + name + u' ' + NameOf(c); });
            OnFocusLeave(field, c, [&heard, name, c] { heard << QStringLiteral("out ") + name + u' ' + NameOf(c); });
        }
        OnFocusEntry(field, kMoves, [&entered, name] { entered << name; });
    }
    auto* closing = new QPushButton(QStringLiteral("&Annulla"));
    closing->setObjectName(QStringLiteral("closing"));
    lay->addWidget(closing);
    HoldLeavesFor(closing);
    auto* again = new QPushButton(QStringLiteral("&Nuovo"));
    again->setObjectName(QStringLiteral("again"));
    lay->addWidget(again);
    HoldLeavesFor(again);
    first->setText(QStringLiteral("abcd"));
    date->setDateText(QStringLiteral("15/03/2024"));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("first"));
    if (move == QLatin1String("opened")) {
        QCOMPARE(heard, told);
        QCOMPARE(entered, moves);
        return;
    }
    // The operator in the first field, part of its text selected.
    QTest::mouseClick(first, Qt::LeftButton);
    testsupport::Settle();
    first->setSelection(1, 2);
    heard.clear();
    entered.clear();

    QWidget* lands = first;
    if (move == QLatin1String("Tab")) {
        QTest::keyClick(first, Qt::Key_Tab);
        lands = second;
    } else if (move == QLatin1String("click")) {
        QTest::mouseClick(second, Qt::LeftButton);
        lands = second;
    } else if (move == QLatin1String("program")) {
        second->setFocus(Qt::OtherFocusReason);
        lands = second;
    } else if (move == QLatin1String("closing, let go off")) {
        testsupport::PressAndLetGoOff(closing);
        lands = closing;
    } else if (move == QLatin1String("closing, other")) {
        // The leave waits for the button the cursor went on to, and runs
        // when that one does not act.
        closing->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        again->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(heard, QStringList{"out first Held"});
        testsupport::PressAndLetGoOff(again);
        lands = again;
    } else if (move == QLatin1String("closing, Tab")) {
        // As the keyboard gives it: pressed in the field, let go on the
        // button the cursor went to.
        closing->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(closing, Qt::Key_Tab);
        lands = closing;
    } else if (move.startsWith(QLatin1String("closing"))) {
        closing->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        if (move.endsWith(QLatin1String("back"))) {
            QTest::mouseClick(first, Qt::LeftButton);
        } else {
            QTest::mouseClick(second, Qt::LeftButton);
            lands = second;
        }
    } else if (move == QLatin1String("menu")) {
        QMenu menu(first);
        menu.addAction(QStringLiteral("Copia"));
        menu.popup(first->mapToGlobal(QPoint(4, 4)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(&menu));
        QTest::keyClick(&menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu.isVisible());
    } else {
        // The program says something, then moves the cursor (or not).
        ShowMessage(QStringLiteral("Attenzione"), MsgExclamation, QString());
        if (move.endsWith(QLatin1String("sent"))) {
            second->setFocus(Qt::OtherFocusReason);
            lands = second;
        } else if (move.endsWith(QLatin1String("date"))) {
            date->setFocus(Qt::OtherFocusReason);
            lands = date;
        } else if (move.endsWith(QLatin1String("put back"))) {
            PutCursorBack(first);
        }
        QVERIFY(real.backIn(lands));
        QCOMPARE(real.texts, QStringList{QStringLiteral("Attenzione")});
    }
    testsupport::Settle();
    QTRY_VERIFY(lands->hasFocus());
    QCOMPARE(heard, told);
    QCOMPARE(entered, moves);
    if (move == QLatin1String("message") || move == QLatin1String("menu")) {
        // Interrupted only: as the operator left it.
        QCOMPARE(first->text(), QStringLiteral("abcd"));
        QCOMPARE(first->selectedText(), QStringLiteral("bc"));
        QCOMPARE(first->cursorPosition(), 3);
    }
    if (move.endsWith(QLatin1String("date"))) {
        QCOMPARE(date->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(date->cursorPosition(), 0);
        QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
    }
    if (move.endsWith(QLatin1String("put back"))) QCOMPARE(first->selectedText(), first->text());
}

void TestEntryFields::theOperatorComingBackAfterAnotherWindow_data() {
    QTest::addColumn<QString>("back");
    QTest::addColumn<QStringList>("heard");  // the hooks of the first window, in order
    // Straight back into the field: neither a leave nor an entry; the
    // click places the cursor where it falls.
    QTest::newRow("a click into the field") << "field" << QStringList{};
    // Another field of its window: the field is left first, as a click
    // there would have left it, then the other field is entered.
    QTest::newRow("a click into another field") << "code" << QStringList{"left field", "entered code"};
    // The saving button: the field is left before the button does its work.
    QTest::newRow("a click on the saving button") << "button" << QStringList{"left field", "saved 150"};
}

void TestEntryFields::theOperatorComingBackAfterAnotherWindow() {
    // The operator leaves a half-typed amount for a field of another window
    // of the area, a click, and comes back to the first window by a click.
    QFETCH(QString, back);
    QFETCH(QStringList, heard);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    TwoWindows a(QStringLiteral("amount"));
    auto* save = new QPushButton(QStringLiteral("&Registra"));
    save->setObjectName(QStringLiteral("command1"));
    a.one->widget()->layout()->addWidget(save);
    QStringList told;
    OnFocusLeave(a.field, kMoves, [&] { told << QStringLiteral("left field"); });
    OnFocusEntry(a.field, kMoves, [&] { told << QStringLiteral("entered field"); });
    OnFocusEntry(a.code, kMoves, [&] { told << QStringLiteral("entered code"); });
    QObject::connect(save, &QPushButton::clicked, [&] { told << QStringLiteral("saved ") + a.field->text(); });
    a.area.show();
    QApplication::setActiveWindow(&a.area);
    QVERIFY(QTest::qWaitForWindowActive(&a.area));
    a.area.setActiveSubWindow(a.one);
    a.field->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
    QTest::keyClicks(a.field, QStringLiteral("15"));
    told.clear();

    QTest::mouseClick(a.other, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("other"));
    QCOMPARE(a.field->text(), QStringLiteral("15"));
    QCOMPARE(told, QStringList{});

    if (back == QLatin1String("field")) {
        QTest::mouseClick(a.field, Qt::LeftButton, {}, QPoint(a.field->width() - 2, a.field->height() / 2));
        testsupport::Settle();
        QCOMPARE(FocusName(), QStringLiteral("field"));
        QTest::keyClicks(a.field, QStringLiteral("0"));
        QCOMPARE(a.field->text(), QStringLiteral("150"));
    } else if (back == QLatin1String("code")) {
        QTest::mouseClick(a.code, Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(FocusName(), QStringLiteral("code"));
        QCOMPARE(a.field->text(), QStringLiteral("15"));
    } else {
        QTest::keyClicks(a.other, QStringLiteral("x"));
        a.area.setActiveSubWindow(a.one);
        testsupport::Settle();
        QCOMPARE(FocusName(), QStringLiteral("field"));
        QTest::keyClicks(a.field, QStringLiteral("0"));
        QTest::mouseClick(a.other, Qt::LeftButton);
        testsupport::Settle();
        QTest::mouseClick(save, Qt::LeftButton);
        testsupport::Settle();
    }
    QCOMPARE(told, heard);
    QVERIFY2(responder.messages().empty(), qPrintable(responder.texts().join(u'|')));
}

void TestEntryFields::theProgramsMoveIntoAnotherWindowLeavesAndEnters_data() {
    QTest::addColumn<bool>("movedOn");       // the leave moves the cursor on in its own window
    QTest::addColumn<QStringList>("told");   // what the hooks heard, in order
    QTest::newRow("into the other window")
        << false << QStringList{"out code Program", "in other Program"};
    // The field given the cursor was only passed: neither entered nor left.
    QTest::newRow("the leave moving it on in its own window")
        << true << QStringList{"out code Program", "out other Passed", "in field Program"};
}

void TestEntryFields::theProgramsMoveIntoAnotherWindowLeavesAndEnters() {
    // Two windows of an area, the cursor in the first one's code: the
    // program moving it into the second window's field leaves the code as a
    // move within one window does (a name handed over as if typed is loaded
    // by that leave), where the operator's going there is no leave.
    QFETCH(bool, movedOn);
    QFETCH(QStringList, told);
    QStringList heard;
    TwoWindows two(QStringLiteral("amount"));
    if (movedOn)
        OnFocusLeave(two.code, FocusChange::Program, [&two] { two.field->setFocus(Qt::OtherFocusReason); });
    for (QLineEdit* f : {two.field, two.code, two.other}) {
        const QString name = f->objectName();
        for (FocusChange c : {FocusChange::Operator, FocusChange::Program, FocusChange::PutBack, FocusChange::Elsewhere,
                              FocusChange::Menu, FocusChange::Opened, FocusChange::Passed}) {
            OnFocusEntry(f, c, [&heard, name, c] { heard << QStringLiteral("in ") + name + u' ' + NameOf(c); });
            OnFocusLeave(f, c, [&heard, name, c] { heard << QStringLiteral("out ") + name + u' ' + NameOf(c); });
        }
    }
    QVERIFY(two.showWithTyped(QString()));
    two.area.setActiveSubWindow(two.one);
    QTest::mouseClick(two.code, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("code"));
    heard.clear();
    MoveCursorInto(two.other);
    testsupport::Settle();
    QCOMPARE(heard, told);
    QCOMPARE(FocusName(), movedOn ? QStringLiteral("field") : QStringLiteral("other"));
    QCOMPARE(two.area.activeSubWindow(), movedOn ? two.one : two.two);
}

void TestEntryFields::aFieldInterruptedThenOnlyPassedIsLeftWhenTheOperatorGoesOn() {
    // The operator typing in the first window's field, the second window
    // brought forward; the program gives the cursor back to the field, but
    // the leave of the second window's field keeps it there: the field was
    // only passed, and is still as the interruption left it.  The operator
    // going on to another control of its window leaves it then.
    QStringList heard;
    TwoWindows two(QStringLiteral("amount"));
    auto* more = new QLineEdit(two.two->widget());
    more->setObjectName(QStringLiteral("more"));
    OnFocusLeave(two.other, FocusChange::Program, [more] { more->setFocus(Qt::OtherFocusReason); });
    OnFocusLeave(two.field, kMoves, [&heard] { heard << QStringLiteral("field left"); });
    QVERIFY(two.showWithTyped(QStringLiteral("125")));
    more->show();
    two.field->setSelection(1, 2);
    MoveCursorInto(two.field);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("more"));
    QCOMPARE(heard, QStringList());
    QTest::mouseClick(two.code, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("code"));
    QCOMPARE(heard, QStringList{QStringLiteral("field left")});
}

void TestEntryFields::hooksOfALeaveAfterOneMovingTheCursorIntoAnotherWindowHearTheSameLeave() {
    // Two hooks on one field's leave: the first to run moves the cursor
    // into another window; the second is still told the operator's Tab.
    QStringList heard;
    TwoWindows two(QStringLiteral("amount"));
    OnFocusLeave(two.code, kMoves, [&heard] { heard << QStringLiteral("code left"); });
    // Installed last, run first.
    OnFocusLeave(two.code, FocusChange::Operator, [&two] { MoveCursorInto(two.other); });
    QVERIFY(two.showWithTyped(QString()));
    two.area.setActiveSubWindow(two.one);
    QTest::mouseClick(two.code, Qt::LeftButton);
    testsupport::Settle();
    heard.clear();
    QTest::keyClick(two.code, Qt::Key_Backtab);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("other"));
    QCOMPARE(heard, QStringList{QStringLiteral("code left")});
}

// Windows of an area, each with two fields named "f<window><field>" from
// 1, opened in their order, the area active.  The hooks of the second field
// of the first window tell what they hear.
struct AreaWindows {
    QStringList heard;  // before the windows, which tell it of the focus as they go
    QMdiArea area;
    std::vector<QMdiSubWindow*> subs;
    std::vector<std::array<QLineEdit*, 2>> fields;
    explicit AreaWindows(int count) {
        area.resize(800, 600);
        for (int i = 0; i < count; ++i) {
            auto* w = new QWidget;
            auto* lay = new QVBoxLayout(w);
            std::array<QLineEdit*, 2> two{};
            for (int j = 0; j < 2; ++j) {
                two[j] = new QLineEdit;
                two[j]->setObjectName(QStringLiteral("f%1%2").arg(i + 1).arg(j + 1));
                lay->addWidget(two[j]);
            }
            fields.push_back(two);
            w->setAttribute(Qt::WA_DeleteOnClose);
            subs.push_back(area.addSubWindow(w));
        }
        for (FocusChange c : {FocusChange::Operator, FocusChange::Program, FocusChange::PutBack, FocusChange::Elsewhere,
                              FocusChange::Menu, FocusChange::Opened, FocusChange::Passed}) {
            OnFocusEntry(fields[0][1], c, [this, c] { heard << QStringLiteral("in ") + NameOf(c); });
            OnFocusLeave(fields[0][1], c, [this, c] { heard << QStringLiteral("out ") + NameOf(c); });
        }
    }
    bool show() {
        area.show();
        QApplication::setActiveWindow(&area);
        return QTest::qWaitForWindowActive(&area);
    }
    // The program hiding or closing the window `i`.
    void go(int i, bool hidden) {
        if (hidden) subs[std::size_t(i)]->hide();
        else subs[std::size_t(i)]->close();
    }
    void click(int window, int field) {
        QTest::mouseClick(fields[window][field], Qt::LeftButton);
        testsupport::Settle();
    }
    // Half a name typed in the first window's second field, its last letter
    // selected.
    void typeHalfAName() {
        click(0, 1);
        QTest::keyClicks(fields[0][1], QStringLiteral("Ros"));
        QTest::keyClick(fields[0][1], Qt::Key_Left, Qt::ShiftModifier);
    }
    // The half name as the operator left it, with neither a leave nor an
    // entry of its field told since `heard` was cleared, but that of an
    // interruption; the next keys go on with it.
    bool halfNameAsLeft(const QStringList& told) {
        QLineEdit* name = fields[0][1];
        if (!name->hasFocus() || name->text() != QLatin1String("Ros") || name->selectedText() != QLatin1String("s"))
            return false;
        if (heard != told) return false;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ssi"));
        return name->text() == QLatin1String("Rossi");
    }
    // The same, with whatever was told since only interruptions.
    bool halfNameAsLeftThroughInterruptions() {
        QStringList told;
        for (const QString& h : heard)
            if (h.endsWith(QLatin1String(" Elsewhere"))) told << h;
        return halfNameAsLeft(told);
    }
};

void TestEntryFields::aWindowGoingGivesTheFrontToTheOneTheOperatorWasIn_data() {
    QTest::addColumn<bool>("hidden");  // the window in front hides itself rather than closing
    // The window the operator was in before it, meanwhile: 0 as left, 1
    // hidden, 2 turned into its icon.
    QTest::addColumn<int>("first");
    QTest::newRow("closed") << false << 0;
    QTest::newRow("hidden") << true << 0;
    QTest::newRow("closed, the window before it hidden meanwhile") << false << 1;
    QTest::newRow("closed, the window before it turned into its icon meanwhile") << false << 2;
    QTest::newRow("hidden, the window before it turned into its icon meanwhile") << true << 2;
}

void TestEntryFields::aWindowGoingGivesTheFrontToTheOneTheOperatorWasIn() {
    // Four windows of an area, opened in their order; the operator goes to
    // the third, the fourth, the first (typing half a name there) and the
    // second.  The second going (closed or hidden) gives the front back to
    // the first, not to the third (next in the order they were opened, or in
    // the tab chain), with the name as typed and no leave or entry of it;
    // with the first hidden or turned into its icon meanwhile, to the
    // fourth, and the next keys go there, not to the icon.
    QFETCH(bool, hidden);
    QFETCH(int, first);
    const bool firstHidden = first != 0;
    AreaWindows a(4);
    QVERIFY(a.show());
    a.click(2, 0);
    a.click(3, 0);
    a.typeHalfAName();
    a.click(1, 0);
    QCOMPARE(a.area.activeSubWindow(), a.subs[1]);
    if (first == 1) a.subs[0]->hide();
    if (first == 2) a.subs[0]->showMinimized();
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[1]);
    a.heard.clear();
    a.go(1, hidden);
    testsupport::Settle();
    if (firstHidden) {
        QCOMPARE(a.area.activeSubWindow(), a.subs[3]);
        QCOMPARE(FocusName(), QStringLiteral("f41"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        QCOMPARE(a.fields[3][0]->text(), QStringLiteral("4"));
        QVERIFY(a.heard.isEmpty());
        return;
    }
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    QVERIFY(a.halfNameAsLeft({QStringLiteral("in Elsewhere")}));
}

void TestEntryFields::aWindowBehindGoingLeavesTheOneInFrontAsItIs_data() {
    QTest::addColumn<int>("which");   // the window behind that goes: 1 or 2
    QTest::addColumn<bool>("hidden");  // hidden rather than closed
    QTest::newRow("the one used just before, closed") << 2 << false;
    QTest::newRow("the one used just before, hidden") << 2 << true;
    QTest::newRow("the one used before that, closed") << 1 << false;
}

void TestEntryFields::aWindowBehindGoingLeavesTheOneInFrontAsItIs() {
    // The operator goes to the second window, the third, then the first,
    // typing half a name there.  The program closing or hiding a window
    // behind it changes nothing of the one in front: it keeps the front and
    // the half name as left, neither left nor entered, and the next keys go
    // on with it.
    QFETCH(int, which);
    QFETCH(bool, hidden);
    AreaWindows a(3);
    QVERIFY(a.show());
    a.click(1, 0);
    a.click(2, 0);
    a.typeHalfAName();
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    a.heard.clear();
    a.go(which, hidden);
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    QVERIFY2(a.halfNameAsLeft({}), qPrintable(a.heard.join(u'|') + u' ' + FocusName()));
}

void TestEntryFields::aWindowGoingTakesNoCursorBack_data() {
    // How the window going would take the cursor back into its field.
    QTest::addColumn<int>("how");  // 0 a focus given, 1 PutCursorBack, 2 MoveCursorInto, 3 its check
    QTest::addColumn<bool>("hidden");
    QTest::newRow("the field given the focus, window closed") << 0 << false;
    QTest::newRow("the field given the focus, window hidden") << 0 << true;
    QTest::newRow("the cursor put back, window closed") << 1 << false;
    QTest::newRow("the program's move into it, window closed") << 2 << false;
    QTest::newRow("its check refusing as the window closes") << 3 << false;
    QTest::newRow("its check refusing as the window hides") << 3 << true;
}

void TestEntryFields::aWindowGoingTakesNoCursorBack() {
    // The operator goes to the second window, types half a name in the
    // first and goes on to the second, typing a code there.  The second
    // window goes, and only then takes the cursor back into its code (a
    // refusal of its own that comes after the focus change): the first
    // window keeps the keys, its half name as left, and nothing of the code
    // runs, nor is any message asked.  (Its check is left pending by a
    // button of the window that closes it.)
    QFETCH(int, how);
    QFETCH(bool, hidden);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    QStringList codeHeard;  // (before the windows, which tell it of the focus as they go)
    AreaWindows a(2);
    QLineEdit* code = a.fields[1][0];
    for (FocusChange c : {FocusChange::Operator, FocusChange::Program, FocusChange::PutBack}) {
        OnFocusEntry(code, c, [&codeHeard, c] { codeHeard << QStringLiteral("in ") + NameOf(c); });
        OnFocusLeave(code, c, [&codeHeard, c] { codeHeard << QStringLiteral("out ") + NameOf(c); });
    }
    auto* closeButton = new QPushButton(QStringLiteral("&Chiudi"), a.fields[1][1]->parentWidget());
    a.fields[1][1]->parentWidget()->layout()->addWidget(closeButton);
    QObject::connect(closeButton, &QPushButton::clicked, closeButton, [&a, hidden] { a.go(1, hidden); });
    FieldChecks checks;
    int checked = 0;
    checks.add(code, [&checked] {
        ++checked;
        Beep();
        ShowMessage(QStringLiteral("Codice non valido"), MsgExclamation, QString());
        return false;
    });
    QVERIFY(a.show());
    a.click(1, 0);
    a.typeHalfAName();
    a.click(1, 0);
    QTest::keyClicks(code, QStringLiteral("A1"));
    const QPointer<QWidget> going = a.subs[1]->widget();
    a.heard.clear();
    codeHeard.clear();
    if (how == 3) {
        QTest::mouseClick(closeButton, Qt::LeftButton);
    } else {
        a.go(1, hidden);
    }
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    if (how == 0) code->setFocus(Qt::OtherFocusReason);
    if (how == 1) PutCursorBack(code);
    if (how == 2) MoveCursorInto(code);
    testsupport::Settle();
    QVERIFY(!going || !going->isVisible());
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    QVERIFY2(a.halfNameAsLeftThroughInterruptions(), qPrintable(a.heard.join(u'|') + u' ' + FocusName()));
    // Only the operator's click on the closing button left the code.
    QCOMPARE(codeHeard, how == 3 ? QStringList{QStringLiteral("out Operator")} : QStringList());
    QCOMPARE(checked, 0);
    QCOMPARE(platform.beeps, 0);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
}

void TestEntryFields::theLastWindowShownGoingLeavesTheKeysToNoHiddenControl_data() {
    QTest::addColumn<bool>("otherIcon");  // the other window an icon, else hidden
    QTest::addColumn<bool>("hidden");     // the last one hides itself, else closes
    QTest::newRow("the other an icon, the last hidden") << true << true;
    QTest::newRow("the other hidden, the last hidden") << false << true;
    QTest::newRow("the other an icon, the last closed") << true << false;
}

void TestEntryFields::theLastWindowShownGoingLeavesTheKeysToNoHiddenControl() {
    // The operator types in the second window, the first being an icon or
    // hidden.  The second going, no window is left on the screen to bring
    // forward: the keys go to no control of a window no one sees.
    QFETCH(bool, otherIcon);
    QFETCH(bool, hidden);
    AreaWindows a(2);
    QVERIFY(a.show());
    a.click(1, 0);
    if (otherIcon) a.subs[0]->showMinimized();
    else a.subs[0]->hide();
    testsupport::Settle();
    a.click(1, 0);
    QTest::keyClicks(a.fields[1][0], QStringLiteral("12"));
    // (A window closed is deleted with its fields.)
    const QPointer<QLineEdit> typed = a.fields[1][0];
    if (hidden) {
        // As a window of the program hides itself: its content, then its
        // frame.
        a.subs[1]->widget()->hide();
        a.subs[1]->hide();
    } else {
        a.subs[1]->close();
    }
    testsupport::Settle();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(!focus || focus->isVisible(), qPrintable(FocusName()));
    QTest::keyClicks(&a.area, QStringLiteral("3"));
    QVERIFY(!typed || typed->text() == QLatin1String("12"));
}

void TestEntryFields::aWindowMaximisedOrRestoredKeepsTheCursorWhereItIs() {
    // The operator left the first window from its first field, came back to
    // it by a click in its second and typed half a name there: maximised
    // and restored again it keeps the cursor in the name as it was, the
    // other windows stay behind, and no leave or entry is told but that of
    // the frame's own moment without it.  Closed maximised, the window the
    // operator was in before it comes forward maximised.
    AreaWindows a(3);
    QVERIFY(a.show());
    a.click(0, 0);
    a.click(2, 0);
    a.typeHalfAName();
    QSignalSpy activated(&a.area, &QMdiArea::subWindowActivated);
    a.heard.clear();
    a.subs[0]->showMaximized();
    testsupport::Settle();
    QVERIFY(a.subs[0]->isMaximized());
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    for (const QList<QVariant>& args : activated) QCOMPARE(args.value(0).value<QMdiSubWindow*>(), a.subs[0]);
    QVERIFY(a.fields[0][1]->hasFocus());
    QCOMPARE(a.fields[0][1]->selectedText(), QStringLiteral("s"));
    a.subs[0]->showNormal();
    testsupport::Settle();
    QVERIFY(!a.subs[0]->isMaximized());
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    for (const QList<QVariant>& args : activated) QCOMPARE(args.value(0).value<QMdiSubWindow*>(), a.subs[0]);
    const QStringList interruptions{QStringLiteral("out Elsewhere"), QStringLiteral("in Elsewhere")};
    QStringList told;
    for (int i = 0; i < a.heard.size() / 2; ++i) told << interruptions;
    QVERIFY2(a.halfNameAsLeft(told), qPrintable(a.heard.join(u'|') + u' ' + FocusName()));
    // Closed maximised: the third window, where the operator was before.
    a.subs[0]->showMaximized();
    testsupport::Settle();
    // Hidden first, as the program's frames hide with their window closing.
    a.subs[0]->hide();
    a.subs[0]->close();
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[2]);
    QVERIFY(a.subs[2]->isMaximized());
    QCOMPARE(FocusName(), QStringLiteral("f31"));
    // Turned into its icon maximised: the same, the one before it coming
    // forward maximised.
    a.subs[1]->showNormal();
    a.area.setActiveSubWindow(a.subs[1]);
    testsupport::Settle();
    QVERIFY(a.subs[1]->isMaximized());
    a.subs[1]->showMinimized();
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[2]);
    QVERIFY(a.subs[2]->isMaximized());
    QCOMPARE(FocusName(), QStringLiteral("f31"));
    // Another window comes forward maximised too, as an area in that mode
    // shows its windows; restored, the next one comes forward as it is.
    a.subs[1]->showNormal();
    a.area.setActiveSubWindow(a.subs[1]);
    testsupport::Settle();
    QVERIFY(a.subs[1]->isMaximized());
    a.subs[1]->showNormal();
    testsupport::Settle();
    a.area.setActiveSubWindow(a.subs[2]);
    testsupport::Settle();
    QVERIFY(!a.subs[2]->isMaximized());
}

void TestEntryFields::aWindowTurnedIntoItsIconGivesTheFrontToTheOneBefore() {
    // The operator goes to the third window, types in the second and goes
    // on to the first, typing half a name there.  The first turned into its
    // icon gives the front to the second, with its text as left and the
    // next keys going there; restored, the first comes forward with the
    // half name as left.  An icon turned into one again changes nothing.
    AreaWindows a(3);
    QVERIFY(a.show());
    a.click(2, 0);
    a.click(1, 0);
    QTest::keyClicks(a.fields[1][0], QStringLiteral("12"));
    a.typeHalfAName();
    a.heard.clear();
    a.subs[0]->showMinimized();
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[1]);
    QCOMPARE(FocusName(), QStringLiteral("f21"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QCOMPARE(a.fields[1][0]->text(), QStringLiteral("123"));
    a.subs[0]->showMinimized();
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[1]);
    a.subs[0]->showNormal();
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    QVERIFY2(a.halfNameAsLeftThroughInterruptions(), qPrintable(a.heard.join(u'|') + u' ' + FocusName()));
}

void TestEntryFields::aClickWhereNoControlTakesTheCursorLeavesTheFieldAsItWas_data() {
    QTest::addColumn<bool>("behind");    // the window clicked is behind another
    QTest::addColumn<bool>("titleBar");  // the click is on its title bar
    QTest::newRow("window in front") << false << false;
    QTest::newRow("window behind") << true << false;
    QTest::newRow("title bar of the window in front") << false << true;
    QTest::newRow("title bar of the window behind") << true << true;
}

void TestEntryFields::aClickWhereNoControlTakesTheCursorLeavesTheFieldAsItWas() {
    // A click on the space between the fields of the window with the half
    // name (in front, or behind the second window): its frame holds the
    // cursor for a moment and hands it back.  The name is as left, neither
    // left nor entered, and the next keys go on with it.
    QFETCH(bool, behind);
    QFETCH(bool, titleBar);
    AreaWindows a(2);
    QVERIFY(a.show());
    a.typeHalfAName();
    if (behind) a.click(1, 0);
    a.heard.clear();
    QWidget* content = a.fields[0][1]->parentWidget();
    QVERIFY(!content->childAt(QPoint(1, 1)));
    if (titleBar) {
        const QPoint title(a.subs[0]->width() / 3, content->geometry().top() / 2);
        QTest::mouseMove(a.subs[0], title);
        QTest::mouseClick(a.subs[0], Qt::LeftButton, {}, title);
    } else {
        QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(1, 1));
    }
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    QVERIFY2(a.halfNameAsLeftThroughInterruptions(), qPrintable(a.heard.join(u'|') + u' ' + FocusName()));
}

void TestEntryFields::aWindowWhoseControlIsShutMeanwhileComesForwardWithItsFirstField_data() {
    QTest::addColumn<bool>("hidden");  // the control left hidden, else shut
    QTest::newRow("shut") << false;
    QTest::newRow("hidden") << true;
}

void TestEntryFields::aWindowWhoseControlIsShutMeanwhileComesForwardWithItsFirstField() {
    // The control the operator left in the first window is shut or hidden
    // while the second is in front; the second closed, the first comes
    // forward with the cursor in its first field, where the next keys go.
    QFETCH(bool, hidden);
    AreaWindows a(2);
    QVERIFY(a.show());
    a.typeHalfAName();
    a.click(1, 0);
    // No entry of the first field runs (its proposal would replace what it
    // shows): the window coming forward is no move into it.
    QStringList entries;
    for (FocusChange c : {FocusChange::Operator, FocusChange::Program, FocusChange::PutBack})
        OnFocusEntry(a.fields[0][0], c, [&entries, c] { entries << NameOf(c); });
    if (hidden) a.fields[0][1]->hide();
    else a.fields[0][1]->setEnabled(false);
    a.subs[1]->close();
    testsupport::Settle();
    QCOMPARE(a.area.activeSubWindow(), a.subs[0]);
    QCOMPARE(FocusName(), QStringLiteral("f11"));
    QVERIFY2(entries.isEmpty(), qPrintable(entries.join(u',')));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(a.fields[0][0]->text(), QStringLiteral("12"));
}

TAVRO_QTEST_MAIN(TestEntryFields)
#include "qtest_entryfields.moc"
