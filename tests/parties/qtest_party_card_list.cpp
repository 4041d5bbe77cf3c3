// The customer card and the parametric customer list driven from their menu
// keys: a party loaded by name, its open deadlines and their total, a name of
// the other kind refused; the list's message when nothing is ticked.

#include "parties/VISCLI.h"
#include "parties/sps.h"
#include "shared/archive/Records.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/ListViews.h"
#include "shared/Table.h"
#include "tests/support/Adapter.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

// Drives two windows through the main frame's menu keys: g1 opens the customer card VISCLI and g4
// opens the parametric customer list sps. Each test starts from the data that init sets up: one
// account of kind c and one of kind f in the accounts archive, plus three deadlines of the first
// in sd. cleanup unloads every window, fails if the responder saw any message it did not expect,
// and then drops the data. The card tests type a name and press Return, then check the registry
// label, the deadline list, the open-only option and the open total. One test adds 1000 deadlines
// to check paged reading.
class PartyCardListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Texts of messages the responder did not expect, filled by the hook set in init and checked
    // in cleanup.
    QStringList unexpected;

    // Adds an account under the given number. Kind c goes to group 00001 and any other kind to
    // 00002, and the ordering key is the group followed by the number. Every account gets the same
    // address, city, discount and notes.
    static void put(const char* number, const char* name, const char* kind) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QLatin1String(kind);
        r.groupCode = QLatin1String(kind[0] == 'c' ? "00001" : "00002");
        r.orderingKey = r.groupCode + QLatin1String(number);
        r.address = QStringLiteral("Via Roma 1");
        r.city = QStringLiteral("Milano");
        r.discount1 = 5;
        r.notes = QStringLiteral("Paga puntuale.");
        vmx::VmxPut(G.pc.handle, QLatin1String(number), r, vmx::Add);
    }

public:
    // The windows' files are linked in (and so registered) by a use of each.
    PartyCardListTest() : keep_{[](QWidget* p) -> QWidget* { return new VISCLI(p); },
                                [](QWidget* p) -> QWidget* { return new sps(p); }} {}

private:
    QWidget* (*keep_[2])(QWidget*);

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        // Every unexpected message is recorded here, so cleanup can fail the test that raised it.
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        put("00050", "ALFA SRL", "c");
        put("00060", "GAMMA SPA", "f");
        vmx::VmxFlush(G.pc.handle);
        Table<DeadlineRecord> sd("sd");
        QCOMPARE(sd.open(), qint16(0));
        // Three deadlines of party 00050: 1200 and 34.5 are open, while 300 has a payment date, so
        // the open total is 1234.50.
        const struct { const char* key; const char* due; double amount; const char* paid; } rows[] = {
            {"00000001", "20260331", 1200, ""}, {"00000002", "20260228", 300, "20260301"}, {"00000003", "20260430", 34.5, ""}};
        for (const auto& row : rows) {
            DeadlineRecord d;
            d.invoiceNumber = QStringLiteral("00007");
            d.invoiceDate = QStringLiteral("20260110");
            d.partyCode = QStringLiteral("00050");
            d.amount = row.amount;
            d.dueDate = QLatin1String(row.due);
            d.paymentDate = QLatin1String(row.paid);
            d.partyDueKey = d.partyCode + d.dueDate;
            d.paymentKind = QStringLiteral("rb");
            QCOMPARE(sd.put(QLatin1String(row.key), d, vmx::Add), qint16(0));
        }
        sd.flush();
    }

    void cleanup() {
        windows::unloadAll();
        // Fails with the unexpected messages joined by |.
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    void customerCard() {
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        QVERIFY(frame.trigger(QStringLiteral("g1")));
        QWidget* card = frame.window(QStringLiteral("VISCLI"));
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Scheda cliente"));
        auto* name = frame.control<QLineEdit>(QStringLiteral("VISCLI"), QStringLiteral("text1"));
        testsupport::ViewRows list(frame.control(QStringLiteral("VISCLI"), QStringLiteral("List2")));
        auto* total = frame.control<QLabel>(QStringLiteral("VISCLI"), QStringLiteral("totalValue"));
        auto* open = frame.control<QRadioButton>(QStringLiteral("VISCLI"), QStringLiteral("Option2"));
        auto* city = frame.control<QLabel>(QStringLiteral("VISCLI"), QStringLiteral("value4"));
        QVERIFY(name && list && total && open && city);

        name->setText(QStringLiteral("ALFA SRL"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(city->text(), QStringLiteral("Milano"));
        // All three deadlines are listed before the open-only option is chosen.
        QCOMPARE(list->count(), 3);
        open->click();
        QCOMPARE(list->count(), 2);
        QVERIFY(!total->isHidden());
        // The open total 1200 + 34.5, shown with a dot for thousands and a comma for decimals.
        QCOMPARE(total->text(), QStringLiteral("1.234,50"));
        auto* tabs = frame.control<QTabWidget>(QStringLiteral("VISCLI"), QStringLiteral("TabPro1"));
        card->grab().save(testsupport::ShotFile(QStringLiteral("party_card_registry.png")));
        tabs->setCurrentIndex(1);
        card->grab().save(testsupport::ShotFile(QStringLiteral("party_card.png")));

        // A supplier's name: the registry stays, the deadlines go.
        name->setText(QStringLiteral("GAMMA SPA"));
        QTest::keyClick(name, Qt::Key_Return);
        // The city still reads Milano because put() gives every account the same city.
        QCOMPARE(city->text(), QStringLiteral("Milano"));
        QCOMPARE(list->count(), 0);
        QCOMPARE(total->text(), QString());
    }

    // A party with many deadlines: the load reads the first page of the
    // list, the rest as the list is scrolled; the open total counts them all.
    void manyDeadlinesShowTheFirstPage() {
        {
            Table<DeadlineRecord> sd("sd");
            QCOMPARE(sd.open(), qint16(0));
            vmx::Operation op;
            // Keys start at 00000010 to stay clear of the three keys from init. Three deadlines
            // share each due day, so the last one (i = 999) falls 333 days after 2026-01-01, on
            // 2026-11-30. Every fourth deadline is paid, leaving 750 open.
            for (int i = 0; i < 1000; ++i) {
                DeadlineRecord d;
                d.invoiceNumber = QStringLiteral("00008");
                d.invoiceDate = QStringLiteral("20260110");
                d.partyCode = QStringLiteral("00050");
                d.amount = 1;
                d.dueDate = QDate(2026, 1, 1).addDays(i / 3).toString(QStringLiteral("yyyyMMdd"));
                d.paymentDate = i % 4 ? QString() : QStringLiteral("20260101");
                d.partyDueKey = d.partyCode + d.dueDate;
                d.paymentKind = QStringLiteral("rb");
                QCOMPARE(sd.put(QStringLiteral("%1").arg(i + 10, 8, 10, QLatin1Char('0')), d, vmx::Add), qint16(0));
            }
            // The 1000 puts are committed through the operation opened before them.
            QCOMPARE(op.commit(), qint16(0));
        }
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        QVERIFY(frame.trigger(QStringLiteral("g1")));
        auto* name = frame.control<QLineEdit>(QStringLiteral("VISCLI"), QStringLiteral("text1"));
        auto* view = frame.control<lists::ListView>(QStringLiteral("VISCLI"), QStringLiteral("List2"));
        auto* total = frame.control<QLabel>(QStringLiteral("VISCLI"), QStringLiteral("totalValue"));
        QVERIFY(name && view && total);
        name->setText(QStringLiteral("ALFA SRL"));
        QTest::keyClick(name, Qt::Key_Return);
        // Loading reads only one page of rows (kDefaultPage), not all 1003.
        QCOMPARE(view->listModel()->rowsRead(), qint64(lists::ListModel::kDefaultPage));
        testsupport::ViewRows list(view);
        // Counting through ViewRows reaches all 1000 + 3 rows, and the last row is the deadline
        // due on 2026-11-30.
        QCOMPARE(list->count(), 1003);
        QCOMPARE(list->text(1002), QStringLiteral("8      10/01/2026           1,00 30/11/2026             rb"));
        const qint64 before = view->listModel()->rowsRead();
        frame.control<QRadioButton>(QStringLiteral("VISCLI"), QStringLiteral("Option2"))->click();
        // Switching to open-only reads exactly one more page of rows.
        QCOMPARE(view->listModel()->rowsRead() - before, qint64(lists::ListModel::kDefaultPage));
        // 1234.50 from init plus 750 open deadlines of 1 each gives 1984.50.
        QCOMPARE(total->text(), QStringLiteral("1.984,50"));
        // The 750 new open deadlines plus the 2 open ones from init.
        QCOMPARE(list->count(), 750 + 2);
    }

    void parametricListNothingTicked() {
        testsupport::FrameAdapter frame(*data);
        QVERIFY(frame.start());
        QVERIFY(frame.trigger(QStringLiteral("g4")));
        QWidget* w = frame.window(QStringLiteral("sps"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stampa parametrica clienti"));
        // The answer is queued before the click so that the message box the click raises gets
        // answered.
        data->responder.answer(1);
        frame.control<QPushButton>(QStringLiteral("sps"), QStringLiteral("command1"))->click();
        // With nothing ticked, the print button only raises this message.
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è stato selezionato nessun dato da stampare")});

        frame.control<QCheckBox>(QStringLiteral("sps"), QStringLiteral("Check2(13)"))->click();
        frame.control<QCheckBox>(QStringLiteral("sps"), QStringLiteral("Check2(3)"))->click();
        QCOMPARE(frame.control<QLabel>(QStringLiteral("sps"), QStringLiteral("Label13"))->text(), QStringLiteral("31"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("party_list.png")));
    }
};

TAVRO_QTEST_MAIN(PartyCardListTest)
#include "qtest_party_card_list.moc"
