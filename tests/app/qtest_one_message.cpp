// One refusal, one message: a field left with a value its check refuses and
// a click straight on "&Registra" (or the window's other button that acts
// on what the fields hold) show the refusal once, not once for the field
// and once more for the button; nothing is written.

#include "assets/Assets.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "tests/accounts/AccountEntryTestKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace accounttest;

namespace {

// Opens the window through the registry and waits until it holds the keyboard. A failure ends the
// whole test run through qFatal rather than failing one row, because none of the steps that follow
// can run without the window.
QWidget* openActive(const QString& name) {
    QWidget* w = windows::open(name);
    if (!w) qFatal("window %s did not open", qPrintable(name));
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w)) qFatal("window %s not active", qPrintable(name));
    return w;
}

// As the operator types: into the field entered, from its start.
void typeInto(QLineEdit* f, const QString& text) {
    // Focus is given and the events are settled before Home is pressed, so the key reaches a field
    // that already has focus. Home puts the cursor at the start, so any text the field already
    // held stays after what is typed.
    f->setFocus();
    testsupport::Settle();
    QTest::keyClick(f, Qt::Key_Home);
    QTest::keyClicks(f, text);
}

}  // namespace

// Each test gets a new TestData in init and drops it in cleanup. The windows are unloaded before
// the data is reset, so no window outlives the data it works on.
class TestOneMessage : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>();
        // With no handler for unexpected messages, a message does not stop the test when it is
        // shown. Each test reads what was shown through responder.texts() after the click.
        data->responder.onUnexpected = nullptr;
        // Two entries of the chart: the party test types "Affitti" to collide with the first, and
        // the deadline test names "Bianchi". Chart().size() staying at 2 shows that a refused
        // party added nothing.
        PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"));
        PutEntry(QStringLiteral("00060"), QStringLiteral("Bianchi"), QStringLiteral("c"), QStringLiteral("00001"));
        data->setCounter(QStringLiteral("conto"), 317);
        // The asset the disposal names.
        AssetRecord asset;
        asset.description = QStringLiteral("Tornio");
        asset.purchaseDate = QStringLiteral("15/01/2024");
        QString key;
        // The registration must succeed. The disposal row fills text17 with this description, so
        // in that row only the date can be refused.
        QCOMPARE(assets::RegisterAsset(asset, key), assets::Outcome::Done);
    }
    void cleanup() {
        // The windows are unloaded first, while the data they use still exists.
        windows::unloadAll();
        data.reset();
    }

    // A customer or supplier named as an entry of the chart.
    void takenPartyNameIsToldOnce_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("customer") << QStringLiteral("RCLIENTE");
        QTest::newRow("supplier") << QStringLiteral("regforn");
    }
    // The name is typed and command1 is clicked straight away, so the field's own check and the
    // button's both run. Exactly one "Già registrato" must be shown. The focus must come back to
    // the name, with its text kept and the chart still holding only its two entries.
    void takenPartyNameIsToldOnce() {
        QFETCH(QString, window);
        QWidget* w = openActive(window);
        auto* name = testsupport::Child<QLineEdit>(w, "text1");
        typeInto(name, QStringLiteral("Affitti"));
        QTest::mouseClick(testsupport::Child<QPushButton>(w, "command1"), Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Già registrato")});
        QTRY_VERIFY(name->hasFocus());
        QCOMPARE(name->text(), QStringLiteral("Affitti"));
        QCOMPARE(Chart().size(), size_t(2));
    }

    // A manual deadline whose invoice date is no date (day and month typed
    // into the year's mask).
    void wrongDateOfADeadlineIsToldOnce() {
        // With the year already in the mask, typing "3102" fills only the day and the month. That
        // gives 31/02/2024, a day February does not have.
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        QWidget* w = openActive(QStringLiteral("REGSCA"));
        typeInto(testsupport::Child<QLineEdit>(w, "text1"), QStringLiteral("Bianchi"));
        typeInto(testsupport::Child<QLineEdit>(w, "text2"), QStringLiteral("12"));
        auto* date = testsupport::Child<DateField>(w, "text3");
        typeInto(date, QStringLiteral("3102"));
        // Confirms that the keystrokes landed in the mask as intended before the button is
        // clicked.
        QCOMPARE(date->dateText(), QStringLiteral("31/02/2024"));
        QTest::mouseClick(testsupport::Child<QPushButton>(w, "command1"), Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QTRY_VERIFY(date->hasFocus());
    }

    // A value a field's check refuses, typed and clicked straight to the
    // window's button: the refusal once (its message, or the beep of a name
    // that names nothing), the cursor back in the field, nothing written.
    void refusedOnceWhateverTheButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("before");   // fields to fill first, "name=text;name=text"
        QTest::addColumn<QString>("message");  // empty: a beep alone
        const QString wrongDate = QStringLiteral("La data inserita non è valida");
        // 31/04/2024 is refused as a date because April has 30 days. "Tornio" is filled first so
        // that the asset exists.
        QTest::newRow("asset disposal, its date") << "DIMISBENE" << "text4" << "31/04/2024" << "command1"
                                                  << "text17=Tornio" << wrongDate;
        // "Nessuno" names no asset. An empty message column means the refusal is a beep with no
        // message.
        QTest::newRow("asset disposal, no such asset") << "DIMISBENE" << "text17" << "Nessuno" << "command1" << ""
                                                       << "";
        QTest::newRow("asset deletion, no such asset") << "ANNBENE" << "text17" << "Nessuno" << "command1" << ""
                                                       << "";
        QTest::newRow("asset cards, no such asset") << "STABENE" << "text17" << "Nessuno" << "command1" << "" << "";
        // The plan's other fields are filled first, so the date is the only value the check can
        // refuse.
        QTest::newRow("asset plan, its date") << "REGBENE" << "text4" << "31/04/2024" << "command1"
                                              << "text1=Fresa;text6=1000;text8=1000;text9=20" << wrongDate;
        QTest::newRow("account card, no such account") << "STASCHE" << "text1" << "Nessuno" << "command1" << ""
                                                       << "";
        // This window acts through command52 and VARSCA's deletion acts through Command2. The
        // button column names each one exactly as its window names it.
        QTest::newRow("communication work file") << "ELENCO" << "text9" << "31/04/2024" << "command52" << ""
                                                 << wrongDate;
        QTest::newRow("register review") << "ANN" << "text1" << "31/04/2024" << "command1" << "" << wrongDate;
        QTest::newRow("deadline change, its start date") << "VARSCA" << "text1" << "31/04/2024" << "command1" << ""
                                                         << wrongDate;
        QTest::newRow("deadline deletion, its start date") << "VARSCA" << "text1" << "31/04/2024" << "Command2"
                                                           << "" << wrongDate;
        QTest::newRow("deadline change, its due date") << "VARSCA" << "text3" << "31/04/2024" << "command1" << ""
                                                       << wrongDate;
        QTest::newRow("deadline deletion, its due date") << "VARSCA" << "text3" << "31/04/2024" << "Command2" << ""
                                                         << wrongDate;
    }
    void refusedOnceWhateverTheButton() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, before);
        QFETCH(QString, message);
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        // The lookup finds each named field as a QLineEdit anywhere under the window. A false
        // return, such as for a name that is not found, fails the row.
        QVERIFY(testsupport::FillFields(w, before, [](QWidget* in, const QString& name) {
            return in->findChild<QLineEdit*>(name);
        }));
        auto* f = w->findChild<QLineEdit*>(field);
        QVERIFY(f);
        // Walks up from the field and brings each enclosing page forward. A tab page's parent is
        // the tab widget's inner stack, so the QTabWidget is the grandparent.
        for (QWidget* p = f; p && p != w; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(p);
        testsupport::Settle();
        f->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        // A DateField receives the whole date through setDateText. Any other field is selected
        // first, so the typed text replaces its content instead of adding to it.
        if (auto* date = qobject_cast<DateField*>(f)) {
            date->setDateText(typed);
        } else {
            f->selectAll();
            QTest::keyClicks(f, typed);
        }
        // The data files are hashed before the click and compared after it, which proves nothing
        // was written. The responder and the beep count are reset here, so only the click's
        // effects are counted.
        const QMap<QString, QByteArray> stored = testsupport::DataFileHashes(data->dir());
        data->responder.clear();
        data->platform.beeps = 0;
        QTest::mouseClick(w->findChild<QAbstractButton*>(button), Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The refusal's beep, and the message's own sound where it has one.
        QCOMPARE(data->platform.beeps, message.isEmpty() ? 1 : 2);
        // QTRY because the focus comes back only after the queued events have run.
        QTRY_VERIFY(f->hasFocus());
        QCOMPARE(testsupport::DataFileHashes(data->dir()), stored);
    }
};

TAVRO_QTEST_MAIN(TestOneMessage)
#include "qtest_one_message.moc"
