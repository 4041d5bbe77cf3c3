// The amounts of a registration's rows as the operator types them in mcfv:
// a taxable amount that cannot be read, or one beyond 999.999.999,99, is
// refused when the field is left, never taken for 0 until "&Registra".

#include "registrations/sales/SalesRegistrations.h"
#include "registrations/sales/mcfv.h"
#include "shared/EntryFields.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using namespace salestest;
using namespace registrationtest;

class RowAmountsTest : public QObject, public WindowKit {
    Q_OBJECT

public:
    RowAmountsTest() : WindowKit("mcfv") {}

private:
    // KeepWindows<mcfv> is held for the life of each test object.
    KeepWindows<mcfv> keep_;

private slots:
    void init() {
        QVERIFY(startOnCompanyYear());
        MakeSalesData();
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    // Each row is a taxable amount that must be refused when leaving the field: text that does not
    // parse, or a value past 999.999.999,99 in either direction.
    void aTaxableAmountThatDoesNotReadIsRefusedWhenLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("two commas") << "12,3,4";
        QTest::newRow("exponent") << "1e308";
        QTest::newRow("two minus signs") << "--5";
        // Exactly one more than 999.999.999,99, written with thousands dots.
        QTest::newRow("beyond the bound") << "1.000.000.000";
        QTest::newRow("below the negative bound") << "-1000000000,00";
    }

    void aTaxableAmountThatDoesNotReadIsRefusedWhenLeft() {
        QFETCH(QString, typed);
        QVERIFY(frame->trigger(QStringLiteral("b1")));
        QApplication::processEvents();
        auto* taxable = row("imponibile", 0);
        // Answers the "Importo non valido" box that leaving the field raises.
        data->responder.answer(AnswerOk);
        const int beeps = data->platform.beeps;
        typeAndTab(taxable, typed);
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
        QCOMPARE(data->platform.beeps, beeps + 2);
        QCOMPARE(focused(), static_cast<QWidget*>(taxable));
        // The refused text is kept exactly as typed; it is not replaced by 0.
        QCOMPARE(taxable->text(), typed);

        // Put right, the row goes on to its code and the VAT follows it.
        data->responder.clear();
        // Exactly the bound is accepted and shown reformatted with thousands dots.
        typeAndTab(taxable, QStringLiteral("999999999,99"));
        testsupport::Settle();
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(taxable->text(), QStringLiteral("999.999.999,99"));
        QCOMPARE(focused(), static_cast<QWidget*>(row("codiva", 0)));
        typeAndTab(row("codiva", 0), QStringLiteral("22"));
        // 999.999.999,99 × 22 % = 219.999.999,9978, which rounds to 220.000.000,00.
        QCOMPARE(row("importoiva", 0)->text(), QStringLiteral("220.000.000,00"));
    }
};

TAVRO_QTEST_MAIN(RowAmountsTest)
#include "qtest_row_amounts.moc"
