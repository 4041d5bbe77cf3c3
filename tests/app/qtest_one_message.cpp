// One refusal, one message: a field left with a value its check refuses and
// a click straight on "&Registra" show the refusal once, not once for the
// field and once more for the save; nothing is written.

#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "tests/accounts/AccountEntryTestKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Waits.h"

#include <QLineEdit>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace accounttest;

namespace {

QWidget* openActive(const QString& name) {
    QWidget* w = windows::open(name);
    if (!w) qFatal("window %s did not open", qPrintable(name));
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w)) qFatal("window %s not active", qPrintable(name));
    return w;
}

// As the operator types: into the field entered, from its start.
void typeInto(QLineEdit* f, const QString& text) {
    f->setFocus();
    testsupport::Settle();
    QTest::keyClick(f, Qt::Key_Home);
    QTest::keyClicks(f, text);
}

}  // namespace

class TestOneMessage : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>();
        data->responder.onUnexpected = nullptr;
        PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"));
        PutEntry(QStringLiteral("00060"), QStringLiteral("Bianchi"), QStringLiteral("c"), QStringLiteral("00001"));
        data->setCounter(QStringLiteral("conto"), 317);
    }
    void cleanup() {
        windows::unloadAll();
        data.reset();
    }

    // A customer or supplier named as an entry of the chart.
    void takenPartyNameIsToldOnce_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("customer") << QStringLiteral("RCLIENTE");
        QTest::newRow("supplier") << QStringLiteral("regforn");
    }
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
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        QWidget* w = openActive(QStringLiteral("REGSCA"));
        typeInto(testsupport::Child<QLineEdit>(w, "text1"), QStringLiteral("Bianchi"));
        typeInto(testsupport::Child<QLineEdit>(w, "text2"), QStringLiteral("12"));
        auto* date = testsupport::Child<DateField>(w, "text3");
        typeInto(date, QStringLiteral("3102"));
        QCOMPARE(date->dateText(), QStringLiteral("31/02/2024"));
        QTest::mouseClick(testsupport::Child<QPushButton>(w, "command1"), Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QTRY_VERIFY(date->hasFocus());
    }
};

TAVRO_QTEST_MAIN(TestOneMessage)
#include "qtest_one_message.moc"
