// Every window that saves amounts, with a text that is no amount typed into
// one of them and the saving button clicked straight from it: one message,
// "Importo non valido", the focus left in the refused field, and nothing
// stored.  The bank windows keep their own order of checks, the account
// before the amount: there the one message is the first refusal of that
// order.

#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/WindowRegistry.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A control by its name; "name(3)" is element 3 of a control array, named
// so or carrying its index as the property "Index".
QWidget* control(QWidget* window, const QString& name) {
    if (auto* w = window->findChild<QWidget*>(name)) return w;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\w+)\\((\\d+)\\)$")).match(name);
    if (!m.hasMatch()) return nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(m.captured(1)))
        if (w->property("Index").toInt() == m.captured(2).toInt()) return w;
    return nullptr;
}

QWidget* named(QWidget* window, const QString& name) {
    QWidget* w = control(window, name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

// Brings `field`'s tab page forward, enters it by Tab and types `text`.
void typeInto(QWidget* window, QLineEdit* field, const QString& text) {
    for (QWidget* p = field; p && p != window; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(p);
    testsupport::Settle();
    field->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
    field->selectAll();
    QTest::keyClicks(field, text);
}

}  // namespace

class TestUnreadableAmounts : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>();
        data->responder.onUnexpected = nullptr;
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.nameCompletionOn = 0;
        G.param.rb.priceDecimals = 2;
        // The parties the communication's row windows confirm a name against:
        // an unknown name would keep the focus in the name, not the amount.
        Table<AccountRecord> pc("pc");
        QCOMPARE(pc.open(), qint16(vmx::Ok));
        const auto party = [&](const char* code, const char* name, const char* kind) {
            AccountRecord a;
            a.accountName = QString::fromUtf8(name);
            a.vatNumber = QStringLiteral("11111111111");
            a.accountKind = QString::fromUtf8(kind);
            QCOMPARE(pc.put(QString::fromUtf8(code), a), qint16(vmx::Ok));
        };
        party("00061", "Rossi spa", "c");
        party("00062", "Verdi srl", "f");
    }
    void cleanup() {
        windows::unloadAll();
        data.reset();
    }

    void refusedOnceWithTheFocusInItAndNothingStored_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");  // fields to fill first, "name=text;name=text"
        QTest::addColumn<QString>("message");  // empty: "Importo non valido", the focus in the field
        // "1,23.5": a point after the decimal comma (a third decimal would
        // be refused as it is typed).
        QTest::newRow("stock movement") << "REGMOVM" << "text5" << "command1" << "1,23.5" << "" << "";
        QTest::newRow("article price") << "REGMAG" << "listino(1)" << "command1" << "1e308" << "text1=A1" << "";
        QTest::newRow("article initial value") << "REGMAG" << "text201" << "command1" << "1,23.5" << "text1=A1" << "";
        QTest::newRow("asset amount") << "REGBENE" << "text6" << "Command2" << "1e308" << "text1=Tornio;text9=20" << "";
        QTest::newRow("sales invoice") << "mcfv" << "imponibile(1)" << "command1" << "1,23.5" << "" << "";
        QTest::newRow("purchase invoice") << "MCFA" << "imponibile(1)" << "command1" << "1,23.5" << "" << "";
        QTest::newRow("out of VAT") << "mcyy" << "text6" << "command1" << "1,23.5" << "" << "";
        QTest::newRow("bank movement") << "REGMOVCC" << "text3" << "command1" << "1e308" << "" << "Non è stato inserito nessun conto corrente";
        QTest::newRow("bank transfer") << "REGMVCC2" << "text3" << "command1" << "1,23.5" << "" << "Non è stato inserito nessun conto corrente";
        QTest::newRow("manual deadline") << "REGSCA" << "text4" << "command1" << "1,23.5" << "" << "";
        QTest::newRow("till amount received") << "DOCDOC" << "text3" << "Command2" << "1,23.5" << "" << "";
        QTest::newRow("VAT balance change") << "varsi" << "text1" << "command1" << "1.2,34" << "" << "";
        QTest::newRow("previous year's VAT credit") << "REGCRED" << "text1" << "command1" << "1.2,34" << "" << "";
        QTest::newRow("communication sales row") << "ELENCO2" << "text4" << "command1" << "1,23.5" << "text1=Rossi spa" << "";
        QTest::newRow("communication sales row tax") << "ELENCO2" << "text5" << "command1" << "1,23.5" << "text1=Rossi spa" << "";
        QTest::newRow("communication purchases row") << "ELENCO3" << "text4" << "command1" << "1e308" << "text1=Verdi srl" << "";
        QTest::newRow("communication row without VAT number") << "ELENCO4" << "text4" << "command1" << "1,23.5" << "Text9=RSSMRA80A01H501U" << "";
    }
    void refusedOnceWithTheFocusInItAndNothingStored() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, before);
        QFETCH(QString, message);
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        QVERIFY(testsupport::FillFields(w, before, named));
        auto* amount = qobject_cast<AmountField*>(named(w, field));
        QVERIFY(amount);
        const QMap<QString, QByteArray> stored = testsupport::DataFileHashes(data->dir());
        data->responder.clear();
        typeInto(w, amount, text);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(named(w, button)), Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(data->responder.texts().join(QLatin1Char('|')),
                 message.isEmpty() ? QStringLiteral("Importo non valido") : message);
        if (message.isEmpty()) QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(amount));
        QCOMPARE(amount->text(), text);
        QCOMPARE(testsupport::DataFileHashes(data->dir()), stored);
    }
};

TAVRO_QTEST_MAIN(TestUnreadableAmounts)
#include "qtest_unreadable_amounts.moc"
