// The lookup lists and the name completion as an operator meets them in a
// field: F5 opens the list on the typed text, Enter, a double-click or Esc
// hand back, and a field completes names while letters are typed.

#include "accounts/LookupList.h"
#include "accounts/NameCompletionField.h"
#include "accounts/ricerca1.h"
#include "accounts/ricerca5.h"
#include "accounts/ricerca9.h"
#include "shared/StatusHint.h"
#include "shared/WindowRegistry.h"
#include "tests/accounts/LookupKit.h"
#include "tests/support/Adapter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QCoreApplication>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <functional>
#include <memory>

// Each test builds its own host with a field and a NameCompletionField, and the hook set in init
// records the list that F5 shows before acting in it.
class LookupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Texts of the messages that the responder reported as unexpected; cleanup fails the test when
    // any were gathered.
    QStringList unexpected;
    // What to do in the list once it shows; what it held.
    std::function<void(LookupList*)> inList;
    // The name the modal hook received for the list shown last; it stays empty if no list showed.
    QString listName;
    // The List1 texts in their order at the moment the list showed. The hook appends to it, so a
    // test that presses F5 twice gathers both lists.
    QStringList rows;
    // -2 means the hook never ran, -1 means a list showed with no selected row, and any other
    // value is the current row.
    int selected = -2;

    // Owns both line edits as its children, so resetting it in cleanup or in the next makeField
    // deletes them.
    std::unique_ptr<QWidget> host;
    QLineEdit* field = nullptr;
    NameCompletionField* completion = nullptr;

    // Replaces any earlier host, then shows the new one and focuses the field. processEvents lets
    // the show and the focus take effect before the test sends keys.
    void makeField(accounts::KindFilter kinds, const QString& lookup) {
        host = std::make_unique<QWidget>();
        field = new QLineEdit(host.get());
        field->setMaxLength(30);
        // theFieldShowsTheF5Hint moves the focus here, as findChildren's second QLineEdit.
        new QLineEdit(host.get());  // somewhere for the focus to go
        // The kinds are empty for the F5 tests and "cc" for the completion tests. The lookup name
        // is the list that F5 opens and is empty where a test only completes.
        completion = new NameCompletionField(field, std::move(kinds), lookup);
        host->show();
        field->setFocus();
        QCoreApplication::processEvents();
    }

    // The text is set directly rather than typed, so completion plays no part. The hook acts in
    // the list during the key press, and the tests read the field's outcome as soon as this
    // returns.
    void pressF5(const QString& typed) {
        field->setText(typed);
        QTest::keyClick(field, Qt::Key_F5);
    }

public:
    // The lists register themselves from their own files: refer to them so
    // that the files are part of this test.
    LookupTest() {
        keep_ = {[]() -> QWidget* { return new ricerca1; }, []() -> QWidget* { return new ricerca5; },
                 []() -> QWidget* { return new ricerca9; }};
    }

private:
    // The captureless lambdas in the constructor convert to these plain function pointers, and
    // nothing calls them.
    std::vector<QWidget* (*)()> keep_;

private slots:
    // G is global and tests change its parameters (row limit, earlier rows, completion off), so
    // every one is reset here to keep tests from leaking into each other.
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        lookupkit::StoreChart();
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
        G.param.rb.nameCompletionOn = 1;
        rows.clear();
        selected = -2;
        listName.clear();
        inList = nullptr;
        // Runs whenever a modal window shows. It records the list's name, rows and selection, then
        // runs inList or, by default, presses Enter in List1 so that the modal closes and F5
        // returns.
        windows::setModalShownHook([this](const QString& name, QWidget* w) {
            listName = name;
            auto* list = qobject_cast<LookupList*>(w);
            QVERIFY(list);
            testsupport::ViewRows list1(list->List1);
            for (int i = 0; i < list1->count(); ++i) rows << list1->item(i)->text();
            // A current row that is not highlighted counts as -1, so the tests can tell "no
            // selection" from "row 0 chosen".
            selected = list1->currentItem() && list1->currentItem()->isSelected() ? list1->currentRow() : -1;
            if (inList) inList(list);
            else QTest::keyClick(list->List1, Qt::Key_Return);
        });
    }

    // The hook goes first, so no window shown while tearing down runs a lambda that holds this
    // test. The messages are checked before data is released.
    void cleanup() {
        windows::setModalShownHook(nullptr);
        host.reset();
        windows::unloadAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // Each list must be registered as modal under its own name, which the hook later receives.
    void listsAreModalWithTheirNames() {
        for (const char* name : {"ricerca1", "ricerca5", "ricerca9"})
            QCOMPARE(windows::registeredModality(QLatin1String(name)), windows::Modality::Modal);
    }

    // Rows start at the first name not before the typed text in code-point order, so uppercase
    // names come before lowercase ones. For example, "Ro" gives "Rossi Spa", "SPESE", "TELEFONO",
    // "Verdi && figli" and then "acqua minerale". Enter hands back row 0. "zzz" lies beyond every
    // name, so the list is empty and nothing comes back.
    void enterHandsTheSelectedNameBack_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("accounts, on a customer") << "ricerca5" << "Bianchi Mario"
                                                 << QStringList{"Carta & cancelleria", "ENERGIA", "TELEFONO",
                                                                "acqua minerale"}
                                                 << "Carta & cancelleria";
        QTest::newRow("every kind, on the beginning of a name") << "ricerca1" << "Ro"
                                                                << QStringList{"Rossi Spa", "SPESE", "TELEFONO",
                                                                               "Verdi && figli", "acqua minerale"}
                                                                << "Rossi Spa";
        QTest::newRow("summary accounts and accounts") << "ricerca9" << "S"
                                                       << QStringList{"SPESE", "TELEFONO", "acqua minerale"} << "SPESE";
        QTest::newRow("beyond the last name: nothing") << "ricerca1" << "zzz" << QStringList{} << "";
    }
    // Checks the list opened, the search text it was given, its rows and selection, and that the
    // field and G.LookupResult both hold the chosen name.
    void enterHandsTheSelectedNameBack() {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(QString, chosen);
        makeField({}, list);
        pressF5(typed);
        QCOMPARE(listName, list);
        QCOMPARE(G.LookupSearchText, typed);
        QCOMPARE(this->rows, rows);
        QCOMPARE(selected, rows.isEmpty() ? -1 : 0);
        QCOMPARE(field->text(), chosen);
        QCOMPARE(G.LookupResult, chosen);
    }

    // With earlier rows shown and a limit of 2, the list holds two names before the searched one
    // and two after it. That makes five rows, with ENERGIA at index 2 and selected.
    void earlierRowsSelectTheSearchedName() {
        G.param.rb.lookupShowPrevious = 1;
        G.param.rb.lookupRowLimit = 2;
        makeField({}, QStringLiteral("ricerca5"));
        inList = [](LookupList* l) {
            l->grab().save(testsupport::ShotFile(QStringLiteral("ricerca5.png")));
            QTest::keyClick(l->List1, Qt::Key_Return);
        };
        pressF5(QStringLiteral("ENERGIA"));
        QCOMPARE(rows, (QStringList{"BANCA", "Carta & cancelleria", "ENERGIA", "TELEFONO", "acqua minerale"}));
        QCOMPARE(selected, 2);
        QCOMPARE(field->text(), QStringLiteral("ENERGIA"));
    }

    // "BANCA" in the list of every kind puts "Bianchi Mario" in row 1. A click followed by a
    // double-click there chooses it. Escape then empties the field even though it held "BANCA".
    void doubleClickChoosesEscapeGivesNothing() {
        makeField({}, QStringLiteral("ricerca1"));
        inList = [](LookupList* l) {
            // The centre of row 1's rectangle in viewport coordinates, where both clicks land.
            const QRect r = l->List1->visualRect(l->List1->model()->index(1, 0));
            QTest::mouseClick(l->List1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(l->List1->viewport(), Qt::LeftButton, {}, r.center());
        };
        pressF5(QStringLiteral("BANCA"));
        QCOMPARE(field->text(), QStringLiteral("Bianchi Mario"));

        inList = [](LookupList* l) { QTest::keyClick(l->List1, Qt::Key_Escape); };
        pressF5(QStringLiteral("BANCA"));
        QCOMPARE(field->text(), QString());
        QCOMPARE(G.LookupResult, QString());
    }

    // The hint shows only while the field has the focus. setActiveWindow is needed because
    // focus-in events reach a widget only when its window is active.
    void theFieldShowsTheF5Hint() {
        makeField({QStringLiteral("cc")}, QStringLiteral("ricerca5"));
        // Clears any hint left by the focus that makeField gave the field.
        SetStatusHint(QString());
        auto* other = host->findChildren<QLineEdit*>().at(1);
        other->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(StatusHintText(), QString());
        QApplication::setActiveWindow(host.get());
        field->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(StatusHintText(), QStringLiteral("F5 ricerca facilitata"));
    }

    // Two letters stay as typed. The third completes to the stored name, takes its stored case
    // ("ene" becomes "ENE"), and leaves the cursor after the typed letters with the rest selected.
    void completionFromTheThirdLetter() {
        makeField({QStringLiteral("cc")}, QStringLiteral("ricerca5"));
        QTest::keyClicks(field, QStringLiteral("en"));
        QCOMPARE(field->text(), QStringLiteral("en"));
        QTest::keyClicks(field, QStringLiteral("e"));
        QCOMPARE(field->text(), QStringLiteral("ENERGIA"));
        QCOMPARE(field->cursorPosition(), 3);
        QCOMPARE(field->selectedText(), QStringLiteral("RGIA"));
        // The next key replaces the completed rest; the one after completes again.
        QTest::keyClicks(field, QStringLiteral("r"));
        QCOMPARE(field->text(), QStringLiteral("ENEr"));
        QTest::keyClicks(field, QStringLiteral("g"));
        QCOMPARE(field->text(), QStringLiteral("ENERGIA"));
        QCOMPARE(field->selectedText(), QStringLiteral("IA"));
        // Backspace removes the completed rest (the name keeps its stored
        // letters), then one letter at a time with no search.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("ENERG"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("ENER"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("ENE"));
        // After the completed rest is removed, the further backspaces leave no selection, which
        // shows that no completion ran again.
        QVERIFY(!field->hasSelectedText());
    }

    // "t" replaces the selected "BANCA" and, being one letter, is not completed. Typing "el" makes
    // three letters, and "tel" completes to TELEFONO.
    void aSelectedTextIsReplacedByTheKey() {
        makeField({QStringLiteral("cc")}, QString());
        field->setText(QStringLiteral("BANCA"));
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("t"));
        QCOMPARE(field->text(), QStringLiteral("t"));
        QTest::keyClicks(field, QStringLiteral("el"));
        QCOMPARE(field->text(), QStringLiteral("TELEFONO"));
    }

    // "Rossi Spa" is in the chart, as the list of every kind shows, but it is not of kind "cc", so
    // "ros" stays as typed.
    void completionPassesOverOtherKinds() {
        makeField({QStringLiteral("cc")}, QString());
        QTest::keyClicks(field, QStringLiteral("ros"));
        QCOMPARE(field->text(), QStringLiteral("ros"));
        field->clear();
        // "ACQUA" is a summary account: of the accounts, none begins with
        // "ACQ" as typed, and "Acquisti merci" comes first in other letters.
        QTest::keyClicks(field, QStringLiteral("ACQ"));
        QCOMPARE(field->text(), QStringLiteral("Acquisti merci"));
    }

    // With completion off, the keys reach the field as typed, with no completion and no selection.
    void completionOffLeavesKeysToTheField() {
        G.param.rb.nameCompletionOn = 0;
        makeField({QStringLiteral("cc")}, QString());
        QTest::keyClicks(field, QStringLiteral("ene"));
        QCOMPARE(field->text(), QStringLiteral("ene"));
        QVERIFY(!field->hasSelectedText());
    }

    void aListOpensAndACompletionAnswersQuicklyOnALargeChart() {
        // 50,000 names: many customers, some accounts; a list opened on a
        // name and a completion read only around that name.
        {
            // The 50,000 puts are committed together when the block ends.
            vmx::Operation op;
            AccountRecord r;
            for (int i = 0; i < 50000; ++i) {
                r.accountName = QStringLiteral("Cliente %1").arg(i, 5, 10, QLatin1Char('0'));
                // Every fiftieth name, including i = 0 and i = 30000, is of kind "cc" and the rest
                // are "c".
                r.accountKind = i % 50 == 0 ? QStringLiteral("cc") : QStringLiteral("c");
                // Keys run from 00100 to 50099, so they stay at five digits.
                vmx::VmxPut(G.pc.handle, QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0')), r, vmx::Add);
            }
            op.commit();
        }
        // The completion filter is "c", while F5 opens ricerca1, the list of every kind.
        makeField({QStringLiteral("c")}, QStringLiteral("ricerca1"));
        pressF5(QStringLiteral("Cliente 25000"));
        QCOMPARE(field->text(), QStringLiteral("Cliente 25000"));
        QCOMPARE(rows.size(), 12);
        field->clear();
        // "Cliente 30000" comes first after "cliente 3" but is of kind "cc", so the completion
        // passes over it to "Cliente 30001", the first name of kind "c".
        QTest::keyClicks(field, QStringLiteral("cliente 3"));
        QCOMPARE(field->text(), QStringLiteral("Cliente 30001"));
    }
};

TAVRO_QTEST_MAIN(LookupTest)
#include "qtest_lookup.moc"
