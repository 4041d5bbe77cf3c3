// The customer and supplier entry and change windows driven as the operator
// drives them: what a save stores and clears, what a refusal keeps, and the
// discounts shown back.

#include "parties/RCLIENTE.h"
#include "parties/VARCLI.h"
#include "parties/regforn.h"
#include "parties/varforn.h"
#include "shared/WindowRegistry.h"
#include "tests/accounts/AccountEntryTestKit.h"
#include "accounts/AccountEntrySeams.h"
#include "shared/Table.h"
#include "shared/records/PaymentTermRecord.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Waits.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace accounttest;

namespace {

// Opens a window by its registered name and casts it to W. The whole run stops if the window is of
// another type or never becomes active. Activation comes first so that the focus moves the tests
// rely on happen.
template <class W> W* openWindow(const char* name) {
    auto* w = qobject_cast<W*>(windows::open(QLatin1String(name)));
    if (!w) qFatal("window %s did not open", name);
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w)) qFatal("window %s not active", name);
    return w;
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
void settle() { testsupport::Settle(); }

void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
}

}  // namespace

class PartyWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Texts of messages that came with no answer prepared. Cleanup fails the test if any are left.
    QStringList unexpected;

    // Checks the messages shown so far, then clears them, so the next check sees only new ones.
    void expectMessages(const QStringList& texts) {
        QCOMPARE(data->responder.texts(), texts);
        data->responder.clear();
    }

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>();
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        // "Affitti" is the name already taken, used by the refusal checks.
        PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"),
                 QStringLiteral("c"));
        // With the counter at 317, the next party entered gets code 00318.
        data->setCounter(QStringLiteral("conto"), 317);
    }

    void cleanup() {
        windows::unloadAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // All four windows are modeless, and each opens with its own caption.
    void windowsAreRegisteredWithTheirCaptions() {
        const std::pair<const char*, const char*> windowsAndTitles[] = {
            {"RCLIENTE", "Registrazione cliente"},
            {"regforn", "Registrazione fornitore"},
            {"VARCLI", "Variazione cliente"},
            {"varforn", "Variazione scheda fornitore"},
        };
        for (const auto& [name, title] : windowsAndTitles) {
            QVERIFY2(windows::registeredModality(QLatin1String(name)) == windows::Modality::Modeless, name);
            QWidget* w = windows::open(QLatin1String(name));
            QCOMPARE(w->windowTitle(), QString::fromUtf8(title));
        }
    }

    void onlyTheChangeWindowsCompleteNamesOfTheirKind() {
        QStringList attached;
        // The attacher is replaced with a recorder for the opening of the four windows, then
        // emptied again. Only VARCLI and varforn attach completion, each on text17 with its kind.
        accounts::nameCompletionAttacher() = [&](QLineEdit* field, const QStringList& kinds) {
            attached << field->window()->objectName() + QLatin1Char('.') + field->objectName() + QLatin1Char('=') +
                            kinds.join(QLatin1Char(','));
        };
        for (const char* name : {"RCLIENTE", "regforn", "VARCLI", "varforn"}) windows::open(QLatin1String(name));
        accounts::nameCompletionAttacher() = nullptr;
        QCOMPARE(attached, (QStringList{QStringLiteral("VARCLI.text17=c"), QStringLiteral("varforn.text17=f")}));
    }

    void customerEntryStoresAndClears() {
        auto* w = openWindow<RCLIENTE>("RCLIENTE");
        QVERIFY(w->page.sconto[0] && w->page.Check1);
        type(w->page.text1, QStringLiteral("Rossi Mario"));
        type(w->page.text4, QStringLiteral("2a0b1"));  // letters refused
        QCOMPARE(w->page.text4->text(), QStringLiteral("201"));
        // "mi" is set in upper case to "MI" once the field is left, which settle lets happen.
        type(w->page.text6, QStringLiteral("mi"));
        type(w->page.sconto[0], QStringLiteral("+5"));
        type(w->page.sconto[1], QStringLiteral("-3"));
        settle();
        QCOMPARE(w->page.text6->text(), QStringLiteral("MI"));
        // Combo index 4 is saved as price list 4. With the spin at 2, text21 is saved as
        // destinationName[2].
        w->page.Combo2->setCurrentIndex(4);
        w->page.Spin->setValue(2);
        QCOMPARE(w->page.Label30->text(), QStringLiteral("2"));
        type(w->page.text21, QStringLiteral("Magazzino"));
        click(w->command1);
        const AccountRecord r = Chart().at(QStringLiteral("00318"));
        QCOMPARE(r.accountName, QStringLiteral("Rossi Mario"));
        QCOMPARE(r.postCode, QStringLiteral("201"));
        QCOMPARE(r.discount1, qint16(5));
        QCOMPARE(r.discount2, qint16(-3));
        QCOMPARE(r.priceListNumber, qint16(4));
        QCOMPARE(r.destinationName[2], QStringLiteral("Magazzino"));
        QCOMPARE(r.orderingKey, QStringLiteral("0000100318"));
        // After a save, the window is emptied: name, discounts, destination and price list, whose
        // combo goes to -1.
        QVERIFY(w->page.text1->text().isEmpty() && w->page.sconto[0]->text().isEmpty());
        QVERIFY(w->page.text21->text().isEmpty());
        QCOMPARE(w->page.Combo2->currentIndex(), -1);
    }

    void aRefusedEntryKeepsWhatWasTyped() {
        auto* w = openWindow<regforn>("regforn");
        // The supplier entry has no discount fields and no Check1.
        QVERIFY(!w->page.sconto[0] && !w->page.Check1);
        type(w->page.text3, QStringLiteral("Via Roma"));
        // Each save is refused with a message. The responder is given the reply beforehand, so the
        // message does not count as unexpected.
        data->responder.answer(1);
        click(w->command1);
        expectMessages({QStringLiteral("Non è stata inserita la ragione sociale")});
        // The name as typed, with a blank the field's own check does not see.
        w->page.text1->setText(QStringLiteral("Affitti "));
        data->responder.answer(1);
        click(w->command1);
        // The trailing blank does not stop the name matching the stored "Affitti". The address
        // typed survives the refusal, and nothing new is stored.
        expectMessages({QStringLiteral("Descrizione già registrata")});
        QCOMPARE(w->page.text3->text(), QStringLiteral("Via Roma"));
        QCOMPARE(Chart().size(), size_t(1));
    }

    void customerChangeShowsTheDiscountsBack() {
        AccountRecord stored;
        stored.accountName = QStringLiteral("Bianchi");
        stored.accountKind = QStringLiteral("c");
        stored.groupCode = QStringLiteral("00001");
        stored.discount1 = 5;
        stored.discount2 = -3;
        stored.autoDiscountFlag = 1;
        stored.priceListNumber = 3;
        // Stored with vmx Store so the discounts and flags set here are those the window loads.
        vmx::VmxPut(G.pc.handle, QStringLiteral("00060"), stored, vmx::Store);
        PutEntry(QStringLiteral("00061"), QStringLiteral("Verdi"), QStringLiteral("f"), QStringLiteral("00002"));

        auto* w = openWindow<VARCLI>("VARCLI");
        // The pages stay disabled until a party is loaded.
        QVERIFY(!w->page.TabPro1->isEnabled());
        type(w->text17, QStringLiteral("Bianchi"));
        w->command1->setFocus();  // leaving the field loads
        settle();
        QVERIFY(w->page.TabPro1->isEnabled());
        // A positive discount is shown with its sign. A zero discount shows an empty field.
        QCOMPARE(w->page.sconto[0]->text(), QStringLiteral("+5"));
        QCOMPARE(w->page.sconto[1]->text(), QStringLiteral("-3"));
        QCOMPARE(w->page.sconto[2]->text(), QString());
        QVERIFY(w->page.Check1->isChecked());
        QCOMPARE(w->page.Combo2->currentText(), QStringLiteral("3"));

        // A supplier's name loads nothing: the customer stays on show.
        type(w->text17, QStringLiteral("Verdi"));
        // Moving the cursor away from text17 is the leaving that triggers the lookup.
        w->page.text3->setFocus();
        settle();
        QCOMPARE(w->page.text1->text(), QStringLiteral("Bianchi"));
        QCOMPARE(w->accountCode(), QStringLiteral("00060"));

        // Renaming to an existing party's name is refused, and the typed name stays for
        // correction.
        type(w->page.text1, QStringLiteral("Affitti"));
        data->responder.answer(1);
        click(w->command1);
        expectMessages({QStringLiteral("Descrizione già registrata")});
        QCOMPARE(w->page.text1->text(), QStringLiteral("Affitti"));

        // A rename that is accepted keeps the discounts; the empty third field is saved as 0. The
        // window then goes back to disabled and empty.
        type(w->page.text1, QStringLiteral("Bianchi Srl"));
        click(w->command1);
        const AccountRecord r = Chart().at(QStringLiteral("00060"));
        QCOMPARE(r.accountName, QStringLiteral("Bianchi Srl"));
        QCOMPARE(r.discount1, qint16(5));
        QCOMPARE(r.discount2, qint16(-3));
        QCOMPARE(r.discount3, qint16(0));
        QVERIFY(!w->page.TabPro1->isEnabled());
        QVERIFY(w->page.text1->text().isEmpty());
    }

    // A window emptied after a save is as a freshly opened one: a page opened
    // from the next party's name gives the cursor where the fresh window's
    // page gives it, not to the field the last party was saved from.
    void theNextPartysPagesOpenAsInAFreshWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("field");  // where the last party's cursor was
        QTest::newRow("new customer, destinations") << "RCLIENTE" << "Destinazione merce" << "text22";
        QTest::newRow("new customer, notes") << "RCLIENTE" << "Note" << "RichTextBox1";
        QTest::newRow("new supplier, destinations") << "regforn" << "Destinazione merce" << "text21";
        QTest::newRow("customer change, destinations") << "VARCLI" << "Destinazione merce" << "text22";
        QTest::newRow("supplier change, notes") << "varforn" << "Note" << "RichTextBox1";
    }
    void theNextPartysPagesOpenAsInAFreshWindow() {
        QFETCH(QString, window);
        QFETCH(QString, tab);
        QFETCH(QString, field);
        // The customer windows are RCLIENTE and VARCLI. The change windows are VARCLI and varforn.
        // The kind and group follow from which window is used.
        const bool customer = window == QStringLiteral("RCLIENTE") || window == QStringLiteral("VARCLI");
        const bool change = window == QStringLiteral("VARCLI") || window == QStringLiteral("varforn");
        const QString kind = customer ? QStringLiteral("c") : QStringLiteral("f");
        const QString group = customer ? QStringLiteral("00001") : QStringLiteral("00002");
        // A change window needs two stored parties of its kind to load one after the other.
        if (change) {
            PutEntry(QStringLiteral("00101"), QStringLiteral("Primo"), kind, group);
            PutEntry(QStringLiteral("00102"), QStringLiteral("Secondo"), kind, group);
        }
        QWidget* w = windows::open(window);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Entry and change windows share the page type, so page and save button come from
        // whichever cast succeeds.
        auto* changing = qobject_cast<parties::PartyChangeWindow*>(w);
        auto* entering = qobject_cast<parties::PartyEntryWindow*>(w);
        QVERIFY(changing || entering);
        parties::PartyPage& page = changing ? changing->page : entering->page;
        QPushButton* save = changing ? changing->command1 : entering->command1;
        auto focusName = [] { return testsupport::FocusName(); };
        // A party's name typed (or loaded), then the page opened.
        auto begin = [&](const QString& name) {
            // A change window loads the party by Tab out of text17. Its name then shows in text1,
            // and the cursor is there.
            if (changing) {
                type(changing->text17, name);
                QTest::keyClick(changing->text17, Qt::Key_Tab);
                settle();
                QCOMPARE(page.text1->text(), name);
            } else {
                QTest::mouseClick(page.text1, Qt::LeftButton);
                QTest::keyClicks(page.text1, name);
            }
            QCOMPARE(focusName(), QStringLiteral("text1"));
            QVERIFY(testsupport::ClickTab(page.TabPro1, tab));
        };

        begin(change ? QStringLiteral("Primo") : QStringLiteral("Nuovo primo"));
        // QCOMPARE and QVERIFY inside begin return only from the lambda, so failure is checked
        // here before going on.
        if (QTest::currentTestFailed()) return;
        // The field the fresh window's page gives the cursor. The second party's page must give
        // the same one.
        const QString fresh = focusName();
        QVERIFY2(fresh != field, qPrintable(fresh));
        auto* typedInto = w->findChild<QWidget*>(field);
        auto* area = qobject_cast<QAbstractScrollArea*>(typedInto);
        // A rich text box takes clicks on its viewport. Other fields take them directly.
        QTest::mouseClick(area ? area->viewport() : typedInto, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Via Po"));
        QCOMPARE(focusName(), field);
        click(save);
        settle();
        // After the save, the first page is shown again, and the cursor is back on the window's
        // first field.
        QCOMPARE(page.TabPro1->currentIndex(), 0);
        QCOMPARE(focusName(), changing ? QStringLiteral("text17") : QStringLiteral("text1"));
        // The first party is 00101 in a change window, or 00318 as the new code in an entry
        // window. Its record is read for the field's stored text.
        const AccountRecord first = Chart().at(change ? QStringLiteral("00101") : QStringLiteral("00318"));
        const QString stored = field == QStringLiteral("RichTextBox1") ? first.notes
                               : field == QStringLiteral("text21")     ? first.destinationName[1]
                                                                       : first.destinationAddress[1];
        QVERIFY2(stored.contains(QStringLiteral("Via Po")), qPrintable(stored));

        begin(change ? QStringLiteral("Secondo") : QStringLiteral("Nuovo secondo"));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(focusName(), fresh);
    }

    void theDefaultPaymentCondition() {
        {
            // In its own block, so the table object is gone before the windows open. Two payment
            // conditions are stored.
            Table<PaymentTermRecord> cpag("cpag");
            QCOMPARE(cpag.open(), qint16(vmx::Ok));
            PaymentTermRecord t;
            t.paymentTermName = QStringLiteral("Rimessa diretta a vista");
            cpag.put(QStringLiteral("0001"), t);
            t.paymentTermName = QStringLiteral("Bonifico 30 gg");
            cpag.put(QStringLiteral("0002"), t);
            cpag.flush();
        }
        // The three other windows preselect the first condition on opening. The supplier change
        // window shows none until a party is loaded.
        const std::pair<const char*, const char*> shownOnLoad[] = {
            {"RCLIENTE", "Rimessa diretta a vista"},
            {"regforn", "Rimessa diretta a vista"},
            {"VARCLI", "Rimessa diretta a vista"},
            {"varforn", ""},
        };
        for (const auto& [name, shown] : shownOnLoad) {
            auto* combo = windows::open(QLatin1String(name))->findChild<QComboBox*>(QStringLiteral("Combo1"));
            QCOMPARE(combo->count(), 2);
            QCOMPARE(combo->currentText(), QString::fromUtf8(shown));
        }
        windows::unloadAll();

        // A stored condition no longer in the list shows none and is saved
        // with the default.
        AccountRecord stored;
        stored.accountName = QStringLiteral("Gialli");
        stored.accountKind = QStringLiteral("f");
        stored.groupCode = QStringLiteral("00002");
        // This condition is not among the two stored, so loading it selects nothing, and the save
        // stores the first condition.
        stored.paymentTermName = QStringLiteral("Tratta 90 gg");
        vmx::VmxPut(G.pc.handle, QStringLiteral("00070"), stored, vmx::Store);
        auto* w = openWindow<varforn>("varforn");
        type(w->text17, QStringLiteral("Gialli"));
        w->command1->setFocus();
        settle();
        QCOMPARE(w->page.Combo1->currentIndex(), -1);
        click(w->command1);
        QCOMPARE(Chart().at(QStringLiteral("00070")).paymentTermName, QStringLiteral("Rimessa diretta a vista"));
    }
};

TAVRO_QTEST_MAIN(PartyWindowsTest)
#include "qtest_party_windows.moc"
