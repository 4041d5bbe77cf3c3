// Where the program sends the cursor after a message or a beep, and what
// the field it goes to then gives.  A field the program
// sends the cursor to is entered as the operator's Tab enters it: its entry
// actions run (what the last party or source showed is emptied).  A value a
// check refused comes back as it was shown, selected whole, so the next keys
// replace it rather than join it.  The messages are the program's own
// window, closed by Enter or by a click.

#include "documents/issue/PREDOC.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/layouts/LayoutsKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Support.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/REGMOVM.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using testsupport::RealMessages;

namespace {

// How what interrupts the operator ends.
enum How { ByEnter, ByClick, NoMessage };

}  // namespace

class TestSendsAfterMessages : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;

    template <class W> W* open(const char* name) {
        auto* w = qobject_cast<W*>(testsupport::OpenToDrive(QLatin1String(name)));
        if (!w) qFatal("window %s did not open", name);
        return w;
    }
    static void click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        testsupport::Settle();
    }

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>();
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.nameCompletionOn = 0;
        G.param.rb.priceDecimals = 2;
    }
    void cleanup() {
        windows::unloadAll();
        windows::unregisterWindow(QStringLiteral("SCANN"));
        data.reset();
    }

    // Each place: what the operator does until the program moves the
    // cursor, the message it shows (none: a beep alone),
    // the field the cursor goes to and what it shows there, whether that is
    // selected whole, and what the next keys make of it.
    void theFieldTheCursorGoesTo_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // The invoice printed, the page image asked about: the source number
        // is emptied and entered, so the last source's date and party go.
        for (How how : {ByEnter, ByClick})
            QTest::addRow("follow-up, after the page-image question, %s", how == ByEnter ? "Enter" : "click")
                << "PREDOC image" << int(how) << "Registrare l'immagine del documento?" << "" << false << "8" << "8";
        // A number of more than five digits at "&Registra": a beep, the
        // number selected whole.
        // A source number no document holds, left by Tab: a beep, "0" in its
        // place selected whole.
        QTest::newRow("follow-up, source not found")
            << "PREDOC missing source" << int(NoMessage) << "" << "0" << true << "8" << "8";
        QTest::newRow("follow-up, number too long at Registra")
            << "PREDOC long number" << int(NoMessage) << "" << "100000" << true << "51" << "51";
        // The party changed to a customer meanwhile, at "&Registra" of a
        // load: a beep, the party's name selected whole.
        QTest::newRow("stock movement, party of another kind meanwhile")
            << "REGMOVM party" << int(NoMessage) << "" << "Alba Forniture" << true << "Beta" << "Beta";
        // The article deleted meanwhile: a beep, its code selected whole,
        // its description emptied as the field is entered.
        QTest::newRow("stock movement, article deleted meanwhile")
            << "REGMOVM article" << int(NoMessage) << "" << "A1" << true << "B2" << "B2";
    }
    void theFieldTheCursorGoesTo() {
        QFETCH(QString, place);
        QFETCH(int, how);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(bool, selected);
        QFETCH(QString, typed);
        QFETCH(QString, after);

        QLineEdit* field = nullptr;                // where the cursor goes
        std::function<void()> interrupt;          // what makes the program move it
        std::function<void()> entered = [] {};    // what its entry shows
        int beepsExpected = 0;

        if (place.startsWith(QLatin1String("PREDOC"))) {
            postingkit::PutCompanyData();
            QVERIFY(postingkit::PutDdtToInvoice());
            data->setCounter(QStringLiteral("fv1"), 49);
            auto* w = open<PREDOC>("PREDOC");
            w->Option1[5]->click();
            testsupport::EnterAndTab(w->text1, QStringLiteral("8"));
            QCOMPARE(w->Label7->text(), QStringLiteral("Rossi Mario"));
            QCOMPARE(w->Label4->text(), QStringLiteral("10/03/2024"));
            w->Option2[5]->setFocus(Qt::MouseFocusReason);
            w->Option2[5]->click();
            testsupport::Settle();
            if (place == QLatin1String("PREDOC missing source")) {
                field = w->text1;
                beepsExpected = 1;
                interrupt = [w] {
                    w->text1->setFocus(Qt::TabFocusReason);
                    testsupport::Settle();
                    w->text1->selectAll();
                    QTest::keyClicks(w->text1, QStringLiteral("9"));
                    QTest::keyClick(w->text1, Qt::Key_Tab);
                    testsupport::Settle();
                };
            } else if (place == QLatin1String("PREDOC long number")) {
                field = w->text2;
                beepsExpected = 1;
                w->text2->setFocus(Qt::TabFocusReason);
                testsupport::Settle();
                w->text2->setText(QStringLiteral("100000"));
                interrupt = [w] { click(w->command1); };
            } else {
                testsupport::EnterAndTab(w->text2, QStringLiteral("50"));
                click(w->command1);
                QCOMPARE(w->text2->text(), QString());  // issued, ready for the next
                QVERIFY(w->Command2->isEnabled());
                layoutskit::storeCompany(QStringLiteral("Tavro prova"));
                layoutskit::store("modulo", QStringLiteral("Fattura"), layoutskit::gridLayout(5));
                layoutskit::assign(QStringLiteral("fv"), QStringLiteral("tipo 1 - Fattura"));
                G.param.rb.documentImageMode = 12;  // asked after each sales document
                // The page images' window: here one the operator leaves at once.
                windows::registerWindow(
                    QStringLiteral("SCANN"),
                    [] {
                        auto* d = new QDialog;
                        QTimer::singleShot(0, d, &QDialog::reject);
                        return d;
                    },
                    windows::Modality::Modal);
                field = w->text1;
                interrupt = [w] { click(w->Command2); };
                entered = [w] {
                    QCOMPARE(w->Label7->text(), QString());
                    QCOMPARE(w->Label4->text(), QString());
                    QVERIFY(!w->Command2->isEnabled());
                };
            }
        } else if (place.startsWith(QLatin1String("REGMOVM"))) {
            stockkit::StoreParties({{"00101", "Alba Forniture", "f"}});
            stockkit::PutArticle(QStringLiteral("A1"), 10);
            auto* w = open<REGMOVM>("REGMOVM");
            testsupport::EnterAndTab(w->text1, QStringLiteral("Alba Forniture"));
            testsupport::EnterAndTab(w->text2, QStringLiteral("15/03/2024"));
            testsupport::EnterAndTab(w->text4, QStringLiteral("A1"));
            QVERIFY(!w->Label6->text().isEmpty());
            testsupport::EnterAndTab(w->text5, QStringLiteral("2"));
            beepsExpected = 1;
            if (place == QLatin1String("REGMOVM party")) {
                // Another workstation made the supplier a customer.
                Table<AccountRecord> pc("pc");
                AccountRecord a;
                QCOMPARE(pc.open(), qint16(vmx::Ok));
                QCOMPARE(pc.find(QStringLiteral("00101"), a), qint16(vmx::Ok));
                a.accountKind = QStringLiteral("c");
                QCOMPARE(pc.put(QStringLiteral("00101"), a, vmx::Replace), qint16(vmx::Ok));
                pc.flush();
                field = w->text1;
            } else {
                Table<ArticleRecord> ma("ma");
                QCOMPARE(ma.open(), qint16(vmx::Ok));
                QCOMPARE(ma.remove(QStringLiteral("A1")), qint16(vmx::Ok));
                ma.flush();
                field = w->text4;
                entered = [w] { QCOMPARE(w->Label6->text(), QString()); };
            }
            interrupt = [w] { click(w->command1); };
        }
        QVERIFY2(field, qPrintable(place));
        const QStringList before = testsupport::DatabaseRows(data->dir());
        const int beeps = data->platform.beeps;

        {
            std::optional<RealMessages> messages;
            if (how != NoMessage)
                messages.emplace(how == ByEnter ? RealMessages::Close::Enter : RealMessages::Close::Click,
                                 data->responder);
            interrupt();
            if (QTest::currentTestFailed()) return;
            if (messages) {
                QVERIFY(messages->backIn(field));
                QCOMPARE(messages->texts.join(u'|'), message);
            }
            QTRY_VERIFY2(field->hasFocus(), qPrintable(testsupport::FocusName()));
            testsupport::Settle();
            if (how == NoMessage) QCOMPARE(data->platform.beeps - beeps, beepsExpected);
            QCOMPARE(field->text(), shown);
            entered();
            if (selected) QCOMPARE(field->selectedText(), shown);
            if (!typed.isEmpty()) QTest::keyClicks(field, typed);
            QCOMPARE(field->text(), after);
            if (messages) QCOMPARE(messages->shown, 1);
        }
        // A refusal stores nothing.
        if (beepsExpected) QCOMPARE(testsupport::DatabaseRows(data->dir()), before);
    }
};

TAVRO_QTEST_MAIN(TestSendsAfterMessages)
#include "qtest_sends_after_messages.moc"
