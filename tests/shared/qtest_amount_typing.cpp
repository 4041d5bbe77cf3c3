// Amounts and rates as the operator types them in a shown window: a text
// that is no amount, or one beyond the bound, refused when the field is left
// with the message and the focus kept; keys and pastes a field refuses heard;
// the point of the main keyboard typed as the decimal comma in a rate.

#include "app/PopupMenus.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QLayout>
#include <QVBoxLayout>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

namespace {

// Ctrl+V as the keyboard sends it: the control character U+0016 is its text.
void pasteByKeys(QWidget* field) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
}

// A window of an amount, a rate held in an amount field, a rate typed as
// text, a plain field and two buttons, shown and active.
struct AmountForm {
    QWidget window;
    AmountField* amount;
    AmountField* rateAmount;
    RateField* rate;
    QLineEdit* note;
    QPushButton* save;
    QPushButton* cancel;

    AmountForm() {
        auto* lay = new QVBoxLayout(&window);
        amount = new AmountField;
        rateAmount = new AmountField;
        rateAmount->setRate(true);
        rate = new RateField;
        note = new QLineEdit;
        save = new QPushButton(QStringLiteral("&Registra"));
        cancel = new QPushButton(QStringLiteral("&Annulla"));
        const std::pair<QWidget*, const char*> named[] = {{amount, "amount"}, {rateAmount, "rateAmount"},
                                                           {rate, "rate"},     {note, "note"},
                                                           {save, "save"},     {cancel, "cancel"}};
        for (const auto& [w, name] : named) {
            w->setObjectName(QLatin1String(name));
            lay->addWidget(w);
        }
    }

    bool showActive() {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

using testsupport::FocusName;

// Lets the checks scheduled by a focus change run, and anything they set off.
void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

}  // namespace

class TestAmountTyping : public QObject {
    Q_OBJECT

private slots:
    void init() { resetSharedState(); }
    void cleanup() { resetSharedState(); }

    void unreadableAmountRefusedWhenLeft_data();
    void unreadableAmountRefusedWhenLeft();
    void amountsWithinTheBoundLeaveTheField_data();
    void amountsWithinTheBoundLeaveTheField();
    void aClickOnAnotherFieldIsLeavingToo();
    void aButtonPressedReadsTheFieldItself();
    void refusedKeysAndPastesBeep();
    void aRefusedDropBeeps();
    void thePointTypesTheCommaInRates();
    void theDecimalsOfARefusedCommaAreRefusedUntilCorrected_data();
    void theDecimalsOfARefusedCommaAreRefusedUntilCorrected();
    void anAmountKeepsThePointForThousands();
    void digitsPastTheDecimalsKeptAreRefused_data();
    void digitsPastTheDecimalsKeptAreRefused();
    void aThousandsGroupIsTypedWhateverTheDecimals_data();
    void aThousandsGroupIsTypedWhateverTheDecimals();
};

void TestAmountTyping::unreadableAmountRefusedWhenLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("decimals");
    QTest::newRow("two commas") << "12,3,4" << 2;
    QTest::newRow("exponent") << "1e308" << 2;
    QTest::newRow("two minus signs") << "--5" << 2;
    QTest::newRow("letters") << "12a" << 2;
    QTest::newRow("one thousand million") << "1000000000" << 2;
    QTest::newRow("one thousand million grouped") << "1.000.000.000" << 2;
    QTest::newRow("below the negative bound") << "-1000000000" << 2;
    // A field of three decimals (a price) takes the half cent as typed.
    QTest::newRow("half a cent beyond the bound") << "999999999,995" << 3;
    QTest::newRow("twelve digits and cents") << "123456789012,34" << 2;
    // No thousands group: two decimals for a field that keeps one.
    QTest::newRow("a point read as two decimals of one") << "1.25" << 1;
}

void TestAmountTyping::unreadableAmountRefusedWhenLeft() {
    QFETCH(QString, typed);
    QFETCH(int, decimals);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    AmountForm f;
    f.amount->setDecimals(decimals);
    QVERIFY(f.showActive());
    typeInto(f.amount, typed);
    QCOMPARE(platform.beeps, 0);

    responder.answer(AnswerOk);
    QTest::keyClick(f.amount, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Importo non valido")});
    QCOMPARE(responder.messages()[0].title, QStringLiteral("Errore"));
    QCOMPARE(responder.messages()[0].buttons, int(MsgExclamation));
    QCOMPARE(platform.beeps, 2);  // the refusal's and the message window's
    QCOMPARE(FocusName(), QStringLiteral("amount"));
    // Kept as typed, for the operator to put right; it has no value.
    QCOMPARE(f.amount->text(), typed);
    double v = -1;
    QVERIFY(!f.amount->value(v));
    QCOMPARE(v, -1.0);

    // Put right, the field lets the focus go and shows the amount.
    f.amount->selectAll();
    QTest::keyClicks(f.amount, QStringLiteral("12,5"));
    QTest::keyClick(f.amount, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("rateAmount"));
    QCOMPARE(f.amount->text(), QStringLiteral("12,5") + QString(decimals - 1, QLatin1Char('0')));
    QCOMPARE(int(responder.messages().size()), 1);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
}

void TestAmountTyping::amountsWithinTheBoundLeaveTheField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::newRow("the bound") << "999999999,99" << "999.999.999,99" << 999999999.99;
    QTest::newRow("the bound grouped") << "999.999.999,99" << "999.999.999,99" << 999999999.99;
    QTest::newRow("the negative bound") << "-999999999,99" << "-999.999.999,99" << -999999999.99;
    QTest::newRow("a negative amount") << "-12,3" << "-12,30" << -12.3;
    QTest::newRow("empty") << "" << "" << 0.0;
}

void TestAmountTyping::amountsWithinTheBoundLeaveTheField() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    AmountForm f;
    QVERIFY(f.showActive());
    typeInto(f.amount, typed);
    QTest::keyClick(f.amount, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("rateAmount"));
    QCOMPARE(f.amount->text(), shown);
    double v = -1;
    QVERIFY(f.amount->value(v));
    QCOMPARE(v, value);
    QVERIFY(responder.messages().empty());
    QCOMPARE(platform.beeps, 0);
}

void TestAmountTyping::aClickOnAnotherFieldIsLeavingToo() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    AmountForm f;
    QVERIFY(f.showActive());
    typeInto(f.amount, QStringLiteral("12,3,4"));
    responder.answer(AnswerOk);
    QTest::mouseClick(f.note, Qt::LeftButton);
    testsupport::Settle();
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Importo non valido")});
    QCOMPARE(FocusName(), QStringLiteral("amount"));
}

void TestAmountTyping::aButtonPressedReadsTheFieldItself() {
    // The click on a button leaves the field and presses the button at once:
    // the button's own checks read the field (a save refuses it in its
    // order), a cancel drops it; the field adds no message of its own.
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    QStringList unexpected;
    responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { unexpected << m.text; };
    AmountForm f;
    bool read = true;
    QObject::connect(f.save, &QPushButton::clicked, [&] {
        double v = 0;
        read = f.amount->value(v);
        if (!read) {
            ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QStringLiteral("Errore"));
            f.amount->setFocus();
        }
    });
    QVERIFY(f.showActive());
    typeInto(f.amount, QStringLiteral("1e308"));
    responder.answer(AnswerOk);
    QTest::mouseClick(f.save, Qt::LeftButton);
    testsupport::Settle();
    QVERIFY(!read);
    QCOMPARE(responder.texts(), QStringList{QStringLiteral("Importo non valido")});
    QCOMPARE(FocusName(), QStringLiteral("amount"));

    responder.clear();
    QTest::mouseClick(f.cancel, Qt::LeftButton);
    testsupport::Settle();
    QVERIFY(responder.messages().empty());
    QCOMPARE(FocusName(), QStringLiteral("cancel"));
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
}

void TestAmountTyping::refusedKeysAndPastesBeep() {
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    AmountForm f;
    // As the settlement's bounded amounts: digits, points, one comma and two decimals.
    f.amount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,11}(,[0-9]{0,2})?")), f.amount));
    f.amount->setMaxLength(10);
    QVERIFY(f.showActive());
    f.amount->setFocus();

    // Keys the field takes are silent.
    QTest::keyClicks(f.amount, QStringLiteral("12,3"));
    QCOMPARE(f.amount->text(), QStringLiteral("12,3"));
    QCOMPARE(platform.beeps, 0);
    // A letter, a second comma and a third decimal are refused, each with a beep.
    QTest::keyClick(f.amount, Qt::Key_X, Qt::NoModifier);
    QCOMPARE(platform.beeps, 1);
    QTest::keyClicks(f.amount, QStringLiteral(","));
    QCOMPARE(platform.beeps, 2);
    QTest::keyClicks(f.amount, QStringLiteral("45"));
    QCOMPARE(f.amount->text(), QStringLiteral("12,34"));
    QCOMPARE(platform.beeps, 3);
    // Moving and deleting are no refusals.
    QTest::keyClick(f.amount, Qt::Key_Left);
    QTest::keyClick(f.amount, Qt::Key_Backspace);
    QTest::keyClick(f.amount, Qt::Key_Home);
    QTest::keyClick(f.amount, Qt::Key_Left);  // already at the start
    QCOMPARE(f.amount->text(), QStringLiteral("12,4"));
    QCOMPARE(platform.beeps, 3);

    // A paste the field refuses beeps and leaves the text as it was; one it
    // takes is silent.
    f.amount->clear();
    QApplication::clipboard()->setText(QStringLiteral("1e308"));
    pasteByKeys(f.amount);
    QCOMPARE(f.amount->text(), QString());
    QCOMPARE(platform.beeps, 4);
    QApplication::clipboard()->setText(QStringLiteral("--5"));
    QTest::keyClick(f.amount, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f.amount->text(), QString());
    QCOMPARE(platform.beeps, 5);
    QApplication::clipboard()->setText(QStringLiteral("1.234,5"));
    pasteByKeys(f.amount);
    QCOMPARE(f.amount->text(), QStringLiteral("1.234,5"));
    QCOMPARE(platform.beeps, 5);
    // "Incolla" of the program's edit menu alike.
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    app::DispatchPopupItem(QStringLiteral("popc"));
    QCOMPARE(f.amount->text(), QStringLiteral("1.234,5"));
    QCOMPARE(platform.beeps, 6);
    f.amount->clear();
    QApplication::clipboard()->setText(QStringLiteral("1.234,5"));
    app::DispatchPopupItem(QStringLiteral("popc"));
    QCOMPARE(f.amount->text(), QStringLiteral("1.234,5"));
    QCOMPARE(platform.beeps, 6);

    // Beyond the field's length.
    f.amount->setText(QStringLiteral("1.234.567,"));
    f.amount->end(false);
    QTest::keyClicks(f.amount, QStringLiteral("8"));
    QCOMPARE(f.amount->text(), QStringLiteral("1.234.567,"));
    QCOMPARE(platform.beeps, 7);

    // A rate text field: the same.
    f.rate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}(,[0-9]?)?")), f.rate));
    f.rate->setFocus();
    QTest::keyClicks(f.rate, QStringLiteral("22"));
    QCOMPARE(platform.beeps, 7);
    QTest::keyClicks(f.rate, QStringLiteral("5"));
    QCOMPARE(f.rate->text(), QStringLiteral("22"));
    QCOMPARE(platform.beeps, 8);
    f.rate->clear();
    QApplication::clipboard()->setText(QStringLiteral("4.5.6"));
    pasteByKeys(f.rate);
    QCOMPARE(f.rate->text(), QString());
    QCOMPARE(platform.beeps, 9);
    QVERIFY(responder.messages().empty());
}

void TestAmountTyping::aRefusedDropBeeps() {
    testsupport::RecordingPlatform platform;
    AmountForm f;
    f.amount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.]*")), f.amount));
    QVERIFY(f.showActive());
    auto drop = [&](const QString& text) {
        auto* mime = new QMimeData;
        mime->setText(text);
        const QPoint at = f.amount->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.amount, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.amount, &dropped);
        delete mime;
    };
    drop(QStringLiteral("1e308"));
    QCOMPARE(f.amount->text(), QString());
    QCOMPARE(platform.beeps, 1);
    drop(QStringLiteral("12,5"));
    QCOMPARE(f.amount->text(), QStringLiteral("12,5"));
    QCOMPARE(platform.beeps, 1);
}

void TestAmountTyping::thePointTypesTheCommaInRates() {
    testsupport::RecordingPlatform platform;
    AmountForm f;
    f.rate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}(,[0-9]?)?")), f.rate));
    QVERIFY(f.showActive());

    // The main keyboard's point and the keypad's decimal key alike.
    typeInto(f.rate, QStringLiteral("4.5"));
    QCOMPARE(f.rate->text(), QStringLiteral("4,5"));
    f.rate->clear();
    QTest::keyClicks(f.rate, QStringLiteral("4"));
    QTest::keyClick(f.rate, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(f.rate, QStringLiteral("5"));
    QCOMPARE(f.rate->text(), QStringLiteral("4,5"));
    QCOMPARE(platform.beeps, 0);

    // A rate in an amount field reads four and a half, never 45.
    typeInto(f.rateAmount, QStringLiteral("4.5"));
    QCOMPARE(f.rateAmount->text(), QStringLiteral("4,5"));
    double v = 0;
    QVERIFY(f.rateAmount->value(v));
    QCOMPARE(v, 4.5);
    typeInto(f.rateAmount, QStringLiteral("12.25"));
    QVERIFY(f.rateAmount->value(v));
    QCOMPARE(v, 12.25);
    QCOMPARE(platform.beeps, 0);

    // A field of whole percentages with a sign, as the customers'
    // discounts: the comma is refused and so are the decimals after it.
    auto* whole = new RateField(&f.window);
    whole->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9]{0,2}")), whole));
    f.window.layout()->addWidget(whole);
    typeInto(whole, QStringLiteral("4.5"));
    QCOMPARE(whole->text(), QStringLiteral("4"));
    QCOMPARE(platform.beeps, 2);
    QTest::keyClick(whole, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(whole, QStringLiteral("5"));
    QCOMPARE(whole->text(), QStringLiteral("4"));
    QCOMPARE(platform.beeps, 4);
    // Another key ends it: a whole number goes on being typed.
    QTest::keyClick(whole, Qt::Key_Backspace);
    QTest::keyClicks(whole, QStringLiteral("-12"));
    QCOMPARE(whole->text(), QStringLiteral("-12"));
    QCOMPARE(platform.beeps, 4);
}

void TestAmountTyping::anAmountKeepsThePointForThousands() {
    // In an amount the main keyboard's point groups thousands as before.
    testsupport::RecordingPlatform platform;
    AmountForm f;
    QVERIFY(f.showActive());
    typeInto(f.amount, QStringLiteral("1.000"));
    QCOMPARE(f.amount->text(), QStringLiteral("1.000"));
    double v = 0;
    QVERIFY(f.amount->value(v));
    QCOMPARE(v, 1000.0);
}

void TestAmountTyping::digitsPastTheDecimalsKeptAreRefused_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("rate");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("beeps");
    QTest::newRow("two decimals, a third") << 2 << false << false << "1,234" << "1,23" << 1;
    QTest::newRow("two decimals, the keys after a third") << 2 << false << false << "1,2345" << "1,23" << 2;
    QTest::newRow("two decimals, a negative amount") << 2 << false << false << "-0,015" << "-0,01" << 1;
    QTest::newRow("two decimals, a digit before them") << 2 << false << false << "12,34" << "12,34" << 0;
    QTest::newRow("no decimals") << 0 << false << false << "1,5" << "1," << 1;
    QTest::newRow("three decimals, a fourth") << 3 << false << false << "0,1234" << "0,123" << 1;
    QTest::newRow("a quantity, a sixth") << -1 << false << false << "0,123456" << "0,12345" << 1;
    QTest::newRow("a point grouping thousands") << 2 << false << false << "1.234" << "1.234" << 0;
    QTest::newRow("a point read as the decimal one") << 2 << false << false << "1.2345" << "1.234" << 1;
    QTest::newRow("a rate typed with the point") << 2 << true << false << "4.125" << "4,12" << 1;
    QTest::newRow("a paste of three decimals") << 2 << false << true << "12,345" << "" << 1;
    QTest::newRow("a paste of two decimals") << 2 << false << true << "12,34" << "12,34" << 0;
}

void TestAmountTyping::digitsPastTheDecimalsKeptAreRefused() {
    // Never rounded away when the field shows its value: a digit the field
    // would drop is refused as it is typed, with a beep and no message.
    QFETCH(int, decimals);
    QFETCH(bool, rate);
    QFETCH(bool, paste);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, beeps);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    AmountForm f;
    AmountField* field = rate ? f.rateAmount : f.amount;
    field->setDecimals(decimals);
    QVERIFY(f.showActive());
    field->setFocus();
    if (paste) {
        QApplication::clipboard()->setText(typed);
        pasteByKeys(field);
    } else {
        QTest::keyClicks(field, typed);
    }
    QCOMPARE(field->text(), kept);
    QCOMPARE(platform.beeps, beeps);
    QVERIFY(responder.messages().empty());
}

void TestAmountTyping::aThousandsGroupIsTypedWhateverTheDecimals_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");  // what the field took of the keys
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("shown");  // once left
    QTest::addColumn<double>("value");
    struct Field {
        const char* name;
        int decimals;
    };
    for (const Field& f : {Field{"one decimal", 1}, Field{"two decimals", 2}, Field{"a quantity", -1}}) {
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", f.name, what) << f.decimals;
        };
        const QString place = f.decimals > 0 ? QStringLiteral(",") + QString(f.decimals, QLatin1Char('0')) : QString();
        row("a thousand") << "1.250" << "1.250" << 0 << QStringLiteral("1.250") + place << 1250.0;
        row("millions") << "12.345.678" << "12.345.678" << 0 << QStringLiteral("12.345.678") + place << 12345678.0;
    }
    QTest::addRow("two decimals, a decimal point") << 2 << "1.25" << "1.25" << 0 << "1,25" << 1.25;
    QTest::addRow("a quantity, a decimal point") << -1 << "1.25" << "1.25" << 0 << "1.25" << 1.25;
    // Past a comma the decimals are decimals: refused as they are typed.
    QTest::addRow("two decimals, a third after the comma") << 2 << "1,234" << "1,23" << 1 << "1,23" << 1.23;
    QTest::addRow("one decimal, a second after the comma") << 1 << "1,234" << "1,2" << 2 << "1,2" << 1.2;
    QTest::addRow("a quantity, three after the comma") << -1 << "1,234" << "1,234" << 0 << "1,234" << 1.234;
}

void TestAmountTyping::aThousandsGroupIsTypedWhateverTheDecimals() {
    // A point grouping thousands passes, as it is typed, through a text that
    // reads as decimals ("1.25" on the way to "1.250"): no key of it is
    // refused, and the field keeps the amount the operator typed.
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, beeps);
    QFETCH(QString, shown);
    QFETCH(double, value);
    testsupport::RecordingPlatform platform;
    testsupport::ScriptedResponder responder;
    AmountForm f;
    f.amount->setDecimals(decimals);
    QVERIFY(f.showActive());
    typeInto(f.amount, typed);
    QCOMPARE(f.amount->text(), kept);
    QCOMPARE(platform.beeps, beeps);
    QTest::keyClick(f.amount, Qt::Key_Tab);
    testsupport::Settle();
    QCOMPARE(FocusName(), QStringLiteral("rateAmount"));
    QCOMPARE(f.amount->text(), shown);
    double v = 0;
    QVERIFY(f.amount->value(v));
    QCOMPARE(v, value);
    QVERIFY(responder.messages().empty());
}

// A whole number never takes the digits typed after a comma it refused as
// whole ones; the operator's correction (Backspace, Delete, the whole text
// replaced, the field left) ends that.  A field of decimals whose second
// comma is refused keeps taking the decimals of its first.
void TestAmountTyping::theDecimalsOfARefusedCommaAreRefusedUntilCorrected_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");  // "<" Backspace, "#" Delete, "*" select all, "|" leave and come back
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("count: 2,5") << "count" << "2,5" << "2" << 2;
    QTest::newRow("count: 2.5") << "count" << "2.5" << "2" << 2;
    QTest::newRow("count: the point does not end it") << "count" << "2,5.55" << "2" << 5;
    QTest::newRow("count: Backspace on nothing ends it") << "count" << ",<5" << "5" << 1;
    QTest::newRow("count: Delete ends it") << "count" << "2,#5" << "25" << 1;
    QTest::newRow("count: the whole text replaced") << "count" << "2,*7" << "7" << 1;
    QTest::newRow("count: left and entered again") << "count" << "2,|5" << "25" << 1;
    QTest::newRow("code: a comma is refused alone") << "code" << "2,5" << "25" << 1;
    QTest::newRow("code: a point is refused alone") << "code" << "2.5" << "25" << 1;
    QTest::newRow("whole rate: 1,5") << "whole" << "1,5" << "1" << 2;
    QTest::newRow("rate of decimals: a second comma") << "decimals" << "12,5,7" << "12,57" << 1;
}

void TestAmountTyping::theDecimalsOfARefusedCommaAreRefusedUntilCorrected() {
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    testsupport::RecordingPlatform platform;
    AmountForm f;
    QLineEdit* target = f.note;
    if (field == QLatin1String("count")) UseWholeCount(f.note);
    else if (field == QLatin1String("code")) UseDigitsOnly(f.note);
    else {
        f.rate->setShape({false, 3, field == QLatin1String("whole") ? 0 : 2});
        target = f.rate;
    }
    QVERIFY(f.showActive());
    target->setFocus(Qt::TabFocusReason);
    for (QChar c : keys) {
        if (c == QLatin1Char('<')) QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == QLatin1Char('#')) {
            QTest::keyClick(target, Qt::Key_Home);
            QTest::keyClick(target, Qt::Key_Delete);
            QTest::keyClick(target, Qt::Key_End);
            QTest::keyClicks(target, QStringLiteral("2"));
        } else if (c == QLatin1Char('*')) {
            // Ctrl+A as the keyboard sends it: the control character U+0001.
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_A, QString(QChar(0x01)), Qt::ControlModifier);
        }
        else if (c == QLatin1Char('|')) {
            f.amount->setFocus(Qt::TabFocusReason);
            target->setFocus(Qt::TabFocusReason);
            target->deselect();
            target->end(false);
        } else QTest::keyClick(target, c.toLatin1());
    }
    QCOMPARE(target->text(), shown);
    QCOMPARE(platform.beeps, beeps);
}

TAVRO_QTEST_MAIN(TestAmountTyping)
#include "qtest_amount_typing.moc"
