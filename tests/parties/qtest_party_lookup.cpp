// The lookup lists of customers, suppliers and both: the rows of their kinds
// around the searched name, Enter, a double-click and Esc as in every list.

#include "accounts/LookupList.h"
#include "parties/ricerca2.h"
#include "parties/ricerca3.h"
#include "parties/ricerca7.h"
#include "shared/WindowRegistry.h"
#include "tests/accounts/LookupKit.h"
#include "tests/support/Adapter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

// Drives the lookup lists through the modal-shown hook. Each time a list is shown, the hook
// records its registered name, the text of every row and which row is selected. It then hands the
// list to inList, or presses Return when inList is empty, all before LookUpInto returns.
class PartyLookupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Texts of messages the responder got without a prepared answer. Cleanup fails the test if any
    // arrived.
    QStringList unexpected;
    // The action taken inside a shown list. When null, the hook presses Return, which picks the
    // selected row.
    std::function<void(LookupList*)> inList;
    QString listName;
    QStringList rows;
    // -2 means no list was shown since init. -1 means the list's current row was absent or not
    // selected. Otherwise it is the index of the selected current row.
    int selected = -2;

    // Writes the record straight into the chart with vmx Add and flushes it, so the next lookup
    // reads it.
    void addRecord(const QString& number, const QString& name, const QString& kind) {
        AccountRecord r;
        r.accountName = name;
        r.accountKind = kind;
        vmx::VmxPut(G.pc.handle, number, r, vmx::Add);
        vmx::VmxFlush(G.pc.handle);
    }

    // A throwaway field carries the typed text into LookUpInto. The hook deals with the list while
    // the call runs. The field's text afterwards is what the list gave back: the chosen row, or
    // empty.
    QString lookUp(const QString& list, const QString& typed) {
        QLineEdit field;
        field.setText(typed);
        LookUpInto(&field, list);
        return field.text();
    }

public:
    // Each list class is named here in a function, so its code is part of the test program.
    PartyLookupTest() {
        keep_ = {[]() -> QWidget* { return new ricerca2; }, []() -> QWidget* { return new ricerca3; },
                 []() -> QWidget* { return new ricerca7; }};
    }

private:
    std::vector<QWidget* (*)()> keep_;

private slots:
    void init() {
        // State the hook writes into is reset here for every test. The hook captures this fixture.
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        // Defaults for the lookups: at most 10 rows and no rows before the searched name. Single
        // tests change them.
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
        rows.clear();
        selected = -2;
        listName.clear();
        inList = nullptr;
        windows::setModalShownHook([this](const QString& name, QWidget* w) {
            listName = name;
            auto* list = qobject_cast<LookupList*>(w);
            QVERIFY(list);
            testsupport::ViewRows list1(list->List1);
            for (int i = 0; i < list1->count(); ++i) rows << list1->item(i)->text();
            // Only a current item that is also selected counts. Without this, a list with a
            // current row but no selection would read as a choice.
            selected = list1->currentItem() && list1->currentItem()->isSelected()
                           ? list1->currentRow()
                           : -1;
            if (inList) inList(list);
            else QTest::keyClick(list->List1, Qt::Key_Return);
        });
    }

    void cleanup() {
        // The hook is cleared before the windows are unloaded.
        windows::setModalShownHook(nullptr);
        windows::unloadAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    void listsAreModalWithTheirNames() {
        for (const char* name : {"ricerca2", "ricerca3", "ricerca7"})
            QCOMPARE(windows::registeredModality(QLatin1String(name)), windows::Modality::Modal);
    }

    void eachListShowsItsKinds_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("showPrevious");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("chosen");
        // The typed "Rossi Spa" is a supplier, so the customer list starts at the next customer
        // and selects it at row 0.
        QTest::newRow("customers, on a supplier: the next customer")
            << "ricerca2" << "Rossi Spa" << 0 << QStringList{"Verdi && figli"} << 0 << "Verdi && figli";
        QTest::newRow("customers from the start, agents left out")
            << "ricerca2" << "A" << 0 << QStringList{"Bianchi Mario", "Verdi && figli"} << 0 << "Bianchi Mario";
        // With showPrevious at 1, the earlier customer comes first, and the searched one is
        // selected at row 1.
        QTest::newRow("customers with the earlier ones")
            << "ricerca2" << "Verdi && figli" << 1 << QStringList{"Bianchi Mario", "Verdi && figli"} << 1
            << "Verdi && figli";
        QTest::newRow("suppliers") << "ricerca3" << "B" << 0 << QStringList{"Rossi Spa"} << 0 << "Rossi Spa";
        // Typed past the last supplier: no rows, so selected is -1 and Enter gives an empty
        // result.
        QTest::newRow("suppliers, beyond the last") << "ricerca3" << "S" << 0 << QStringList{} << -1 << "";
        QTest::newRow("both, on an account: the next customer or supplier")
            << "ricerca7" << "ENERGIA" << 0 << QStringList{"Rossi Spa", "Verdi && figli"} << 0 << "Rossi Spa";
        QTest::newRow("both, on a summary account, with the earlier ones")
            << "ricerca7" << "COSTI GENERALI" << 1 << QStringList{"Bianchi Mario", "Rossi Spa", "Verdi && figli"}
            << 1 << "Rossi Spa";
    }
    void eachListShowsItsKinds() {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(int, showPrevious);
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        QFETCH(QString, chosen);
        lookupkit::StoreChart();
        // An agent record, kind "ag", that no list may show.
        addRecord(QStringLiteral("00200"), QStringLiteral("Agente Uno"), QStringLiteral("ag"));
        G.param.rb.lookupShowPrevious = showPrevious;
        QCOMPARE(lookUp(list, typed), chosen);
        QCOMPARE(listName, list);
        QCOMPARE(this->rows, rows);
        QCOMPARE(this->selected, selected);
        QCOMPARE(G.LookupResult, chosen);
    }

    // With a limit of 1 and one earlier row, the list still shows Bianchi Mario, Rossi Spa and
    // Verdi && figli, with Rossi Spa at row 1.
    void theRowLimitCountsRowsOfTheListedKinds() {
        lookupkit::StoreChart();
        G.param.rb.lookupRowLimit = 1;
        G.param.rb.lookupShowPrevious = 1;
        lookUp(QStringLiteral("ricerca7"), QStringLiteral("Rossi Spa"));
        QCOMPARE(rows, (QStringList{"Bianchi Mario", "Rossi Spa", "Verdi && figli"}));
        QCOMPARE(selected, 1);
    }

    // Only a bank account and a supplier are stored. The customer list opens empty, and Enter
    // leaves both the field and G.LookupResult empty.
    void withNoCustomerEnterGivesNothing() {
        addRecord(QStringLiteral("00010"), QStringLiteral("BANCA"), QStringLiteral("cc"));
        addRecord(QStringLiteral("00011"), QStringLiteral("Rossi Spa"), QStringLiteral("f"));
        QCOMPARE(lookUp(QStringLiteral("ricerca2"), QStringLiteral("Bianchi")), QString());
        QVERIFY(rows.isEmpty());
        QCOMPARE(G.LookupResult, QString());
    }

    void doubleClickChoosesEscapeGivesNothing_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("customers") << "ricerca2";
        QTest::newRow("both") << "ricerca7";
    }
    void doubleClickChoosesEscapeGivesNothing() {
        QFETCH(QString, list);
        lookupkit::StoreChart();
        // A click on row 1, then a double-click on it, chooses that row. For the customer list
        // that is Verdi && figli; for the both list it is Rossi Spa.
        inList = [](LookupList* l) {
            const QRect r = l->List1->visualRect(l->List1->model()->index(1, 0));
            QTest::mouseClick(l->List1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(l->List1->viewport(), Qt::LeftButton, {}, r.center());
        };
        QCOMPARE(lookUp(list, QStringLiteral("A")), list == "ricerca2" ? QStringLiteral("Verdi && figli")
                                                                       : QStringLiteral("Rossi Spa"));
        // Escape closes the list with no choice: the field is left empty, and so is
        // G.LookupResult.
        inList = [](LookupList* l) { QTest::keyClick(l->List1, Qt::Key_Escape); };
        QCOMPARE(lookUp(list, QStringLiteral("A")), QString());
        QCOMPARE(G.LookupResult, QString());
    }

    void keysArriveAfterTheWait() {
        // The customer list looks at the key after the window system has caught
        // up: a key moving the selection, then Enter, choose the moved-to row.
        lookupkit::StoreChart();
        // Down moves the selection before Return. For the customer list the rows are Bianchi Mario
        // and Verdi && figli, so Verdi && figli is chosen.
        inList = [](LookupList* l) {
            QTest::keyClick(l->List1, Qt::Key_Down);
            QTest::keyClick(l->List1, Qt::Key_Return);
        };
        QCOMPARE(lookUp(QStringLiteral("ricerca3"), QStringLiteral("A")), QStringLiteral("Rossi Spa"));
        QCOMPARE(lookUp(QStringLiteral("ricerca2"), QStringLiteral("A")), QStringLiteral("Verdi && figli"));
    }
};

TAVRO_QTEST_MAIN(PartyLookupTest)
#include "qtest_party_lookup.moc"
