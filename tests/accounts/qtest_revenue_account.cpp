// The parameters window's revenue account: the name completes over the
// accounts while typed and F5 looks it up in the list of accounts.

#include "accounts/NameCompletionField.h"
#include "accounts/ricerca5.h"
#include "company/Parges.h"
#include "shared/archive/Records.h"
#include "tests/support/Adapter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

// Each test function runs on a fresh TestData that init fills with entries 00051 to 00054, and
// cleanup fails the test when the responder met a message with no reply queued for it.
class RevenueAccountTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Filled by the responder's onUnexpected hook set in init, and joined with '|' into cleanup's
    // failure text.
    QStringList unexpected;

public:
    // The windows register themselves from their own files: refer to them
    // so that the files are part of this test.
    RevenueAccountTest() {
        keep_ = {[]() -> QWidget* { return new Parges; }, []() -> QWidget* { return new ricerca5; }};
    }

private:
    std::vector<QWidget* (*)()> keep_;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        const std::pair<const char*, const char*> chart[] = {
            {"Vendita merci", "cc"}, {"VENDITE", "m"}, {"Verdi Mario", "c"}, {"Vendita servizi", "cc"}};
        // Codes are the number padded to five digits, so 51 gives "00051" and the four names get
        // 00051 to 00054 in the order listed.
        int number = 51;
        for (const auto& [name, kind] : chart) {
            AccountRecord r;
            r.accountName = QString::fromUtf8(name);
            r.accountKind = QLatin1String(kind);
            vmx::VmxPut(G.pc.handle, QStringLiteral("%1").arg(number++, 5, 10, QLatin1Char('0')), r, vmx::Add);
        }
        vmx::VmxFlush(G.pc.handle);
    }

    void cleanup() {
        // Cleared first, because the hook set in completesAndLooksUp captures a local list of that
        // function by reference.
        windows::setModalShownHook(nullptr);
        windows::unloadAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    void completesAndLooksUp() {
        // The installation's parameters name no revenue account yet.
        data->responder.answer(1);
        auto* w = qobject_cast<Parges*>(windows::open(QStringLiteral("Parges")));
        QVERIFY(w);
        // The reply queued above answers the one message the window shows on opening, and this
        // checks that it was that text alone.
        QCOMPARE(data->responder.texts(),
                 QStringList{"Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture"});
        G.param.rb.nameCompletionOn = 1;
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
        w->Text30->clear();
        // With two letters typed the text stays as typed, and the third letter makes it complete
        // to the first matching account.
        QTest::keyClicks(w->Text30, QStringLiteral("ve"));
        QCOMPARE(w->Text30->text(), QStringLiteral("ve"));
        QTest::keyClicks(w->Text30, QStringLiteral("n"));
        // "VENDITE" is a summary account and "Verdi Mario" a customer.
        QCOMPARE(w->Text30->text(), QStringLiteral("Vendita merci"));
        // Only the completed part is selected, so after "ven" the rest, "dita merci", is selected
        // and further typing replaces it.
        QCOMPARE(w->Text30->selectedText(), QStringLiteral("dita merci"));

        QStringList rows;
        windows::setModalShownHook([&rows](const QString& name, QWidget* list) {
            QCOMPARE(name, QStringLiteral("ricerca5"));
            testsupport::ViewRows l(list->findChild<QAbstractItemView*>(QStringLiteral("List1")));
            for (int i = 0; i < l->count(); ++i) rows << l->item(i)->text();
            // Picks the second row, "Vendita servizi", and confirms it with Return; the list holds
            // only the two names of kind "cc".
            l->setCurrentRow(1);
            QTest::keyClick(l.view(), Qt::Key_Return);
        });
        w->Text30->setText(QStringLiteral("Vendita"));
        QTest::keyClick(w->Text30, Qt::Key_F5);
        QCOMPARE(rows, (QStringList{"Vendita merci", "Vendita servizi"}));
        QCOMPARE(w->Text30->text(), QStringLiteral("Vendita servizi"));
    }
};

TAVRO_QTEST_MAIN(RevenueAccountTest)
#include "qtest_revenue_account.moc"
