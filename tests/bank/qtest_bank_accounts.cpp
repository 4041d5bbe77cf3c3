// The bank account, movement, transfer and balance windows opened from the
// "Cassa e c/c" menu keys and driven through their named controls, as the
// operator drives them; what they store is read back from the archives.

#include "bank/ANNCC.h"
#include "bank/Movements.h"
#include "bank/REGCC.h"
#include "bank/REGMOVCC.h"
#include "bank/REGMVCC2.h"
#include "bank/SITCC.h"
#include "bank/VARCC.h"
#include "bank/VISCC.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "shared/records/BankAccountRecord.h"
#include "shared/records/CashMovementRecord.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <map>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;
using banktest::Accounts;
using banktest::Movements;
using banktest::PutAccount;

namespace {

// A left-button click at the widget's centre, delivered as real mouse events so the window's own
// click handlers run.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
// Focus comes first and Settle lets the window's focus-in handling finish before any key arrives.
// A line edit is emptied so the keys replace its text. keyClicks sends one key at a time, so
// per-key filters such as the digit checks and beeps see every character.
void type(QWidget* field, const QString& text) {
    field->setFocus();
    testsupport::Settle();
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->clear();
    QTest::keyClicks(field, text);
}
// Needs an editable combo box, since it types into lineEdit(). Unlike type() it does not Settle
// after focusing, so keys reach the box while its completion is live.
void typeInto(QComboBox* combo, const QString& text) {
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), text);
}
// A choice in a drop-down list, as the operator makes it with the keys.
void choose(QComboBox* combo, const QString& name) {
    combo->setFocus();
    const int i = combo->findText(name);
    QVERIFY2(i >= 0, qPrintable(name));
    combo->setCurrentIndex(i == 0 ? 1 : i - 1);
    QTest::keyClick(combo, i == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(combo->currentText(), name);
}
// Every entry in the order the window put it in the box, so a comparison also checks that order.
QStringList items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}
// The same names, whatever the order of capitals and small letters.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

}  // namespace

// Drives the bank windows by their menu keys and control names. Each test gets a new TestData and
// frame from init() and checks results both on screen and in the archives through the banktest
// helpers.
class BankAccountWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // Built over *data in init(); cleanup() resets it before data, so it never outlives the data
    // it was given.
    std::unique_ptr<FrameAdapter> frame;

    // A missing control stops the whole run with qFatal rather than handing a null pointer to the
    // test.
    template <class T> T* control(const char* window, const char* name) {
        T* c = frame->control<T>(QLatin1String(window), QLatin1String(name));
        if (!c) qFatal("no control %s.%s", window, name);
        return c;
    }
    // Fails hard if the menu key has no action or the named window is not open afterwards. The
    // final Settle lets the window finish loading its lists before the test touches them.
    QWidget* open(const char* key, const char* window) {
        if (!frame->trigger(QLatin1String(key))) qFatal("menu key %s", key);
        QWidget* w = frame->window(QLatin1String(window));
        if (!w) qFatal("window %s did not open", window);
        testsupport::Settle();
        return w;
    }
    // Hands back the messages recorded since the last call and clears them, so each comparison
    // sees only what the steps since the previous read raised.
    QStringList messages() {
        const QStringList t = data->responder.texts();
        data->responder.clear();
        return t;
    }

private slots:
    // Runs once for the whole run: the seven window classes are registered so the frame can create
    // them by name when a menu key opens them.
    void initTestCase() {
        windows::registerWindowClass<REGCC>();
        windows::registerWindowClass<VARCC>();
        windows::registerWindowClass<VISCC>();
        windows::registerWindowClass<ANNCC>();
        windows::registerWindowClass<REGMOVCC>();
        windows::registerWindowClass<REGMVCC2>();
        windows::registerWindowClass<SITCC>();
    }

    // Every test starts from a new company year, a started frame and this same archive state.
    void init() {
        data = std::make_unique<TestData>();
        // Messages are read back by each test; none answers anything but OK.
        data->responder.onUnexpected = [](const testsupport::RecordedMessage&) {};
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // The main window must be active before any test runs, because the date, name and amount
        // checks react when focus leaves a field.
        QApplication::setActiveWindow(frame->main());
        QVERIFY(QTest::qWaitForWindowActive(frame->main()));
        // As the company choice leaves it.
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
        // The cash on hand starts at 40. Tests rely on this: a 15 withdrawal leaves 25, and a 30
        // transfer out leaves 10.
        PutAccount(QStringLiteral("99999"), QStringLiteral("Cassa contante"), 40);
        // With the counter at 57, the first account registered in a test is expected under code
        // "00058", and the counter then reads 58.
        data->setCounter(QStringLiteral("conto"), 57);
    }

    // Windows are unloaded while the frame and data they use still exist, and the frame is dropped
    // before the data.
    void cleanup() {
        windows::unloadAll();
        frame.reset();
        data.reset();
    }

    void registrationNumbersTrimsAndRefuses() {
        QWidget* w = open("o4", "REGCC");
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione conto corrente"));
        auto* tabs = control<QTabWidget>("REGCC", "TabPro1");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Dati"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Note"));
        // The blanks around the name are typed on purpose; the stored name is expected without
        // them.
        type(control<QLineEdit>("REGCC", "text1"), QStringLiteral("  Banca Uno  "));
        type(control<QLineEdit>("REGCC", "text3"), QStringLiteral("Milano"));
        // The two letters are refused with one beep each, and only five digits go in. "0a3b0699"
        // has six digits (0,3,0,6,9,9) but ends as "03069", and the extra digit does not beep.
        type(control<QLineEdit>("REGCC", "text5"), QStringLiteral("0a3b0699"));
        QCOMPARE(control<QLineEdit>("REGCC", "text5")->text(), QStringLiteral("03069"));
        QCOMPARE(data->platform.beeps, 2);
        // Pasted (a paste inserts the clipboard's text): letters are refused
        // whole, digits go in.
        auto* cab = control<QLineEdit>("REGCC", "text6");
        // insert() puts the text in as one edit, not key by key, so the whole string is judged at
        // once.
        cab->insert(QStringLiteral("12a45"));
        QVERIFY(cab->text().isEmpty());
        QCOMPARE(data->platform.beeps, 3);
        cab->insert(QStringLiteral("01600"));
        QCOMPARE(cab->text(), QStringLiteral("01600"));
        type(control<QLineEdit>("REGCC", "text9"), QStringLiteral("02 555"));
        control<QTextEdit>("REGCC", "RichTextBox1")->setPlainText(QStringLiteral("Sportello"));
        // A picture of the filled window is saved for inspection; no result depends on it.
        w->grab().save(testsupport::ShotFile(QStringLiteral("bank-REGCC.png")));
        click(control<QPushButton>("REGCC", "command1"));
        testsupport::Settle();
        QVERIFY2(messages().isEmpty(), "a save of a new name says nothing");
        auto all = Accounts();
        QVERIFY(all.count(QStringLiteral("00058")));
        QCOMPARE(all.at(QStringLiteral("00058")).bankAccountName, QStringLiteral("Banca Uno"));
        QCOMPARE(all.at(QStringLiteral("00058")).abiCode, QStringLiteral("03069"));
        QCOMPARE(all.at(QStringLiteral("00058")).phone2, QStringLiteral("02 555"));
        QCOMPARE(all.at(QStringLiteral("00058")).cabCode, QStringLiteral("01600"));
        QCOMPARE(all.at(QStringLiteral("00058")).notes, QStringLiteral("Sportello"));
        // After a successful save the window clears its fields for the next account.
        QVERIFY(control<QLineEdit>("REGCC", "text1")->text().isEmpty());
        QVERIFY(control<QLineEdit>("REGCC", "text3")->text().isEmpty());

        // The same name again, with other blanks: refused, nothing written.
        type(control<QLineEdit>("REGCC", "text1"), QStringLiteral("Banca Uno "));
        // The name differs from the stored one only by a trailing blank, so it must count as the
        // same name.
        click(control<QPushButton>("REGCC", "command1"));
        testsupport::Settle();
        // Once: the check of the name field the click left is not repeated.
        QCOMPARE(messages(), QStringList{QStringLiteral("Conto corrente già registrato")});
        // Blanks only.
        type(control<QLineEdit>("REGCC", "text1"), QStringLiteral("   "));
        click(control<QPushButton>("REGCC", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stata inserita la descrizione ")});
        // Only the cash on hand and "00058" exist: neither refused save wrote a record.
        QCOMPARE(Accounts().size(), std::size_t(2));
        // The counter moved once, for the one save that succeeded.
        QCOMPARE(data->counter(QStringLiteral("conto")), 58);
    }

    void changeViewAndDeleteFromTheirLists() {
        // Balances are set directly so the view and the change can be checked for a kept or
        // formatted balance.
        PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 1234.5);
        PutAccount(QStringLiteral("00052"), QStringLiteral("Banca Due"), -10);

        open("o6", "VARCC");
        auto* combo = control<QComboBox>("VARCC", "Combo1");
        // The change window lists only the two banks, in name order; the cash on hand "Cassa
        // contante" is not offered.
        QCOMPARE(items(combo), (QStringList{QStringLiteral("Banca Due"), QStringLiteral("Banca Uno")}));
        choose(combo, QStringLiteral("Banca Uno"));
        testsupport::Settle();
        auto* name = control<QLineEdit>("VARCC", "text1");
        QCOMPARE(name->text(), QStringLiteral("Banca Uno"));
        // The account's own name in other letters must not count as a clash with itself.
        type(name, QStringLiteral("BANCA UNO"));
        type(control<QLineEdit>("VARCC", "text3"), QStringLiteral("Torino"));
        frame->window(QStringLiteral("VARCC"))->grab().save(testsupport::ShotFile(QStringLiteral("bank-VARCC.png")));
        click(control<QPushButton>("VARCC", "command1"));
        testsupport::Settle();
        QVERIFY2(messages().isEmpty(), "its own name in capitals is no clash");
        const auto r = Accounts().at(QStringLiteral("00051"));
        QCOMPARE(r.bankAccountName, QStringLiteral("BANCA UNO"));
        QCOMPARE(r.city, QStringLiteral("Torino"));
        // Changing name and city leaves the stored balance as it was.
        QCOMPARE(r.balance, 1234.5);
        // Compared sorted so the check does not depend on where the renamed entry lands in the
        // reloaded list.
        QCOMPARE(sorted(items(combo)), (QStringList{QStringLiteral("BANCA UNO"), QStringLiteral("Banca Due")}));
        // After a save the selection is cleared (index -1) and the name field emptied.
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(name->text().isEmpty());

        open("o5", "VISCC");
        auto* view = control<QComboBox>("VISCC", "Combo1");
        QVERIFY(!items(view).contains(QStringLiteral("Cassa contante")));
        choose(view, QStringLiteral("BANCA UNO"));
        testsupport::Settle();
        QCOMPARE(control<QLabel>("VISCC", "Label13")->text(), QStringLiteral("Torino"));
        // Balances are shown Italian style, with a dot for thousands and a comma for decimals:
        // 1234.5 becomes "1.234,50".
        QCOMPARE(control<QLabel>("VISCC", "Label20")->text(), QStringLiteral("1.234,50"));
        frame->window(QStringLiteral("VISCC"))->grab().save(testsupport::ShotFile(QStringLiteral("bank-VISCC.png")));
        choose(view, QStringLiteral("Banca Due"));
        testsupport::Settle();
        QCOMPARE(control<QLabel>("VISCC", "Label20")->text(), QStringLiteral("-10,00"));
        // "Banca Due" never had a city, so the label must be emptied rather than keep "Torino"
        // from the previous choice.
        QCOMPARE(control<QLabel>("VISCC", "Label13")->text(), QString());

        // A movement ties "Banca Due": the deletion is refused and the window
        // stays; "BANCA UNO" goes and the window closes.
        QString key;
        // The movement is written through the bank code itself, not a window, only to tie "Banca
        // Due" to a movement.
        QCOMPARE(bank::RegisterCashMovement(QStringLiteral("00052"), QStringLiteral("20240102"), QStringLiteral("x"), 1, 0,
                                            key),
                 qint16(vmx::Ok));
        // Closes the change and view windows so the deletion window opens alone.
        windows::unloadAll();
        QStringList listed;
        bool stayed = false, closed = false;
        // The handler runs while the modal deletion window is shown. QPointer becomes null if the
        // window is destroyed on closing, so 'stayed' and 'closed' work whether the window hides
        // or is deleted.
        frame->onModal(QStringLiteral("ANNCC"), [&](QWidget* w) {
            QPointer<QWidget> window(w);
            auto* c = control<QComboBox>("ANNCC", "Combo1");
            listed = items(c);
            w->grab().save(testsupport::ShotFile(QStringLiteral("bank-ANNCC.png")));
            choose(c, QStringLiteral("Banca Due"));
            click(control<QPushButton>("ANNCC", "command1"));
            stayed = !window.isNull() && window->isVisible();
            choose(c, QStringLiteral("BANCA UNO"));
            click(control<QPushButton>("ANNCC", "command1"));
            closed = window.isNull() || !window->isVisible();
            // Closing by hand when the window stayed open lets the modal loop end, so the trigger
            // below returns and the checks run.
            if (!closed) w->close();
        });
        QVERIFY(frame->trigger(QStringLiteral("o7")));
        // The last modal window shown must be the deletion window opened by "o7".
        QCOMPARE(frame->modalShown().last(), QStringLiteral("ANNCC"));
        QCOMPARE(sorted(listed), (QStringList{QStringLiteral("BANCA UNO"), QStringLiteral("Banca Due")}));
        QVERIFY(stayed);
        QVERIFY(closed);
        // Exactly one message: the refusal. Deleting the free account says nothing.
        QCOMPARE(messages(),
                 QStringList{QStringLiteral("Il conto corrente non può essere cancellato perchè già movimentato")});
        const auto left = Accounts();
        QVERIFY(left.count(QStringLiteral("00052")));
        QVERIFY(!left.count(QStringLiteral("00051")));
    }

    void movementEntryRegistersAndKeepsWhatIsReused() {
        PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 1000);
        QWidget* w = open("o1", "REGMOVCC");
        auto* combo = control<QComboBox>("REGMOVCC", "Combo1");
        // Unlike the change window, movement entry offers the cash on hand next to the banks.
        QCOMPARE(items(combo), (QStringList{QStringLiteral("Banca Uno"), QStringLiteral("Cassa contante")}));
        auto* date = control<QLineEdit>("REGMOVCC", "text1");
        auto* description = control<QLineEdit>("REGMOVCC", "text2");
        auto* dare = control<QLineEdit>("REGMOVCC", "text3");
        auto* avere = control<QLineEdit>("REGMOVCC", "text4");
        // Defaults on opening: the deposit option, its description "Versamento", and only the
        // "Dare" amount open for input.
        QCOMPARE(description->text(), QStringLiteral("Versamento"));
        QVERIFY(control<QRadioButton>("REGMOVCC", "Option1")->isChecked());
        QVERIFY(dare->isEnabled());
        QVERIFY(!avere->isEnabled());

        typeInto(combo, QStringLiteral("Banca Uno"));
        date->setFocus();
        testsupport::Settle();
        // On entering the empty date field, the mask with the year appears.
        QCOMPARE(date->displayText(), G.DateMaskWithYear);
        // Four digits fill day and month, and the year stays from the mask.
        QTest::keyClicks(date, QStringLiteral("1503"));
        QCOMPARE(date->displayText(), QStringLiteral("15/03/") + G.FiscalYear);
        // A comma is the decimal sign: "250,5" is stored as 250.5.
        type(dare, QStringLiteral("250,5"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("bank-REGMOVCC.png")));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        QVERIFY2(messages().isEmpty(), "a deposit says nothing");
        auto moves = Movements();
        QCOMPARE(moves.size(), std::size_t(1));
        const CashMovementRecord m = moves.begin()->second;
        // Movement keys are eight-digit zero-padded numbers starting at "00000001", so the map's
        // key order is also the order of entry.
        QCOMPARE(moves.begin()->first, QStringLiteral("00000001"));
        QCOMPARE(m.bankAccountCode, QStringLiteral("00051"));
        // The date is stored as year, month, day: "15/03/" plus the year becomes the year followed
        // by "0315".
        QCOMPARE(m.movementDate, G.FiscalYear + QStringLiteral("0315"));
        QCOMPARE(m.incomingAmount, 250.5);
        // The deposit is added to the account: 1000 + 250.5 = 1250.5.
        QCOMPARE(Accounts().at(QStringLiteral("00051")).balance, 1250.5);
        // After a save the amount goes back to "0,00", while account and description stay for the
        // next entry and focus returns to the account box.
        QCOMPARE(dare->text(), QStringLiteral("0,00"));
        QCOMPARE(combo->currentText(), QStringLiteral("Banca Uno"));
        QCOMPARE(description->text(), QStringLiteral("Versamento"));
        QVERIFY(combo->hasFocus() || combo->lineEdit()->hasFocus());

        // A withdrawal from the cash; an amount left in "Dare" is refused.
        click(control<QRadioButton>("REGMOVCC", "Option2"));
        // Switching to a withdrawal changes the description and closes "Dare" to input.
        QCOMPARE(description->text(), QStringLiteral("Prelevamento"));
        QVERIFY(!dare->isEnabled());
        // Typed key by key, the small letters complete to the listed "Cassa contante", as the
        // completion check at 433 shows.
        typeInto(combo, QStringLiteral("cassa contante"));
        type(avere, QStringLiteral("15"));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        QVERIFY(messages().isEmpty());
        // The withdrawal comes off the cash: 40 - 15 = 25.
        QCOMPARE(Accounts().at(QStringLiteral("99999")).balance, 25.0);

        // A name that is no account: refused, nothing written.
        typeInto(combo, QStringLiteral("Banca Nessuna"));
        type(avere, QStringLiteral("15"));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QString::fromUtf8(bank::kNoSuchAccount)});
        // Still the deposit and the withdrawal only.
        QCOMPARE(Movements().size(), std::size_t(2));
        // Nothing in either amount.
        typeInto(combo, QStringLiteral("Banca Uno"));
        // With "Dare" at "0,00" from the last save and "0" here, there is no amount at all.
        type(avere, QStringLiteral("0"));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato inserito nessun importo")});
        // An amount left in the disabled "Dare" still counts.
        click(control<QRadioButton>("REGMOVCC", "Option1"));
        // 7 goes into "Dare" while it is open; switching to a withdrawal then disables it without
        // emptying it.
        type(dare, QStringLiteral("7"));
        click(control<QRadioButton>("REGMOVCC", "Option2"));
        type(avere, QStringLiteral("8"));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("E' stato inserito sia un importo in dare che in avere")});
        // A date that is none: refused when the field is left, and on saving.
        click(control<QRadioButton>("REGMOVCC", "Option1"));
        // "Avere" goes back to zero, while the 7 in "Dare" stays, so only the date can be refused.
        type(avere, QStringLiteral("0"));
        date->setFocus();
        testsupport::Settle();
        // 31 February, which the mask accepts as digits but is no date.
        QTest::keyClicks(date, QStringLiteral("3102"));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("La data inserita non è valida")});
        // After the refusal, focus is put back in the date field.
        QVERIFY(date->hasFocus());
        QCOMPARE(Movements().size(), std::size_t(2));
    }

    // A movement goes to the account whose name the box shows when the
    // button is pressed, never to one of that name in other letters.
    void aMovementGoesOnlyToTheAccountTheBoxNames() {
        // One account whose name has capitals, used to check that names are matched exactly.
        PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Beta"), 100);
        open("o1", "REGMOVCC");
        auto* combo = control<QComboBox>("REGMOVCC", "Combo1");
        auto* dare = control<QLineEdit>("REGMOVCC", "text3");
        // Typed keys complete to the name as the list holds it.
        typeInto(combo, QStringLiteral("ban"));
        QCOMPARE(combo->currentText(), QStringLiteral("Banca Beta"));
        // The completed part is left selected, so further typing replaces it.
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("ca Beta"));
        // The name in other letters put in whole (pasted): leaving the box
        // keeps it, and the button posts nothing.
        combo->setFocus();
        // Selecting all and inserting replaces the text in one edit, without the keys that drive
        // completion, so the box keeps the small letters.
        combo->lineEdit()->selectAll();
        combo->lineEdit()->insert(QStringLiteral("banca beta"));
        type(dare, QStringLiteral("10"));
        QCOMPARE(combo->currentText(), QStringLiteral("banca beta"));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QString::fromUtf8(bank::kNoSuchAccount)});
        QVERIFY(Movements().empty());
        // Neither a movement nor a balance change: the refusal came before anything was written.
        QCOMPARE(Accounts().at(QStringLiteral("00051")).balance, 100.0);
        QCOMPARE(combo->currentText(), QStringLiteral("banca beta"));

        // Older data holding both names: each is typed as stored and gets
        // its own movement.
        PutAccount(QStringLiteral("00052"), QStringLiteral("banca beta"), 0);
        // Reopening rebuilds the box list so it holds both names.
        windows::unloadAll();
        open("o1", "REGMOVCC");
        combo = control<QComboBox>("REGMOVCC", "Combo1");
        dare = control<QLineEdit>("REGMOVCC", "text3");
        const struct {
            const char* typed;
            const char* key;
        } cases[] = {{"banca beta", "00052"}, {"Banca Beta", "00051"}, {"banca b", "00052"}};
        for (const auto& c : cases) {
            typeInto(combo, QString::fromUtf8(c.typed));
            type(dare, QStringLiteral("5"));
            click(control<QPushButton>("REGMOVCC", "command1"));
            testsupport::Settle();
            QVERIFY2(messages().isEmpty(), c.typed);
            const auto moves = Movements();
            // rbegin is the highest key, which with the zero-padded counter is the movement just
            // written.
            QCOMPARE(moves.rbegin()->second.bankAccountCode, QString::fromUtf8(c.key));
        }
        // Only "Banca Beta" got one movement: 100 + 5 = 105.
        QCOMPARE(Accounts().at(QStringLiteral("00051")).balance, 105.0);
        // "banca beta" got two movements: 0 + 5 + 5 = 10.
        QCOMPARE(Accounts().at(QStringLiteral("00052")).balance, 10.0);
    }

    // A new account in other letters or blanks of one registered is refused
    // when its name is left, and nothing is stored.
    void aNewAccountInOtherLettersIsRefused() {
        PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Beta"), 0);
        open("o4", "REGCC");
        // The leading blank and the mixed letters must both be ignored in the comparison with
        // "Banca Beta".
        type(control<QLineEdit>("REGCC", "text1"), QStringLiteral(" BANCA beta"));
        // Typing in the city field moves focus away from the name, and that triggers the check.
        type(control<QLineEdit>("REGCC", "text3"), QStringLiteral("Milano"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Conto corrente già registrato")});
        // The refusal puts focus back in the name field.
        QVERIFY(control<QLineEdit>("REGCC", "text1")->hasFocus());
        click(control<QPushButton>("REGCC", "command1"));
        testsupport::Settle();
        // The save button repeats the same refusal.
        QCOMPARE(messages(), QStringList{QStringLiteral("Conto corrente già registrato")});
        // Only the cash on hand and "00051".
        QCOMPARE(Accounts().size(), std::size_t(2));
    }

    void aChangeToAnAccountGoneKeepsWhatWasTyped() {
        PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 0);
        PutAccount(QStringLiteral("00052"), QStringLiteral("Banca Due"), 0);
        open("o6", "VARCC");
        auto* combo = control<QComboBox>("VARCC", "Combo1");
        choose(combo, QStringLiteral("Banca Uno"));
        testsupport::Settle();
        type(control<QLineEdit>("VARCC", "text3"), QStringLiteral("Torino"));
        // Deleted from another workstation meanwhile.
        {
            // The block ends the Table's life before the window saves, so the window meets the
            // archive without the record.
            Table<BankAccountRecord> cc("cc");
            QCOMPARE(cc.open(), qint16(vmx::Ok));
            QCOMPARE(cc.remove(QStringLiteral("00051")), qint16(vmx::Ok));
        }
        click(control<QPushButton>("VARCC", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Il conto corrente non è più registrato")});
        // On the refusal, the typed name and city stay in their fields for the operator.
        QCOMPARE(control<QLineEdit>("VARCC", "text1")->text(), QStringLiteral("Banca Uno"));
        QCOMPARE(control<QLineEdit>("VARCC", "text3")->text(), QStringLiteral("Torino"));
        // The list is reloaded without the deleted account.
        QCOMPARE(items(combo), QStringList{QStringLiteral("Banca Due")});
        // The failed change did not write the account back.
        QVERIFY(!Accounts().count(QStringLiteral("00051")));
    }

    void theEntryChecksComeInTheirOrder() {
        PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 0);
        open("o1", "REGMOVCC");
        auto* combo = control<QComboBox>("REGMOVCC", "Combo1");
        auto* dare = control<QLineEdit>("REGMOVCC", "text3");
        // No account and an amount that is none: the account is asked first,
        // and only once, though the click left the amount field.
        type(dare, QStringLiteral("12x"));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        // A single message: leaving the amount field on the click did not add an amount refusal.
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato inserito nessun conto corrente")});
        typeInto(combo, QStringLiteral("Banca Uno"));
        click(control<QPushButton>("REGMOVCC", "command1"));
        testsupport::Settle();
        // Once the account is given, the amount is refused, and focus goes back to it.
        QCOMPARE(messages(), QStringList{QStringLiteral("Importo non valido")});
        QVERIFY(dare->hasFocus());
        QVERIFY(Movements().empty());

        // The transfer: the same order.
        windows::unloadAll();
        // Settle then drain the messages so the transfer part starts with nothing recorded.
        testsupport::Settle();
        messages();
        open("o1a", "REGMVCC2");
        auto* amount = control<QLineEdit>("REGMVCC2", "text3");
        // The transfer's amount field gets a non-amount, checked after the accounts just as in
        // movement entry.
        type(amount, QStringLiteral("abc"));
        click(control<QPushButton>("REGMVCC2", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato inserito nessun conto corrente")});
        typeInto(control<QComboBox>("REGMVCC2", "Combo1"), QStringLiteral("Banca Uno"));
        typeInto(control<QComboBox>("REGMVCC2", "Combo2"), QStringLiteral("Cassa contante"));
        type(control<QLineEdit>("REGMVCC2", "text2"), QStringLiteral("Giroconto"));
        click(control<QPushButton>("REGMVCC2", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Importo non valido")});
        // As before, focus returns to the refused amount and nothing is written.
        QVERIFY(amount->hasFocus());
        QVERIFY(Movements().empty());
    }

    // Going to another window or to the edit pop-up menu is not leaving the
    // date, and coming back is not entering it: what was typed stays and
    // nothing is checked.
    void theDateStaysWhenTheFocusGoesElsewhereForAWhile() {
        // Both reasons mean a temporary loss of focus: another window activated, or the edit
        // pop-up menu opened.
        const Qt::FocusReason reasons[] = {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason};
        for (const Qt::FocusReason reason : reasons) {
            open("o1", "REGMOVCC");
            auto* date = control<QLineEdit>("REGMOVCC", "text1");
            date->setFocus();
            testsupport::Settle();
            // "31/02" is no date; on a real leave it would be refused, as at 419.
            QTest::keyClicks(date, QStringLiteral("3102"));
            const QString typed = QStringLiteral("31/02/") + G.FiscalYear;
            QCOMPARE(date->displayText(), typed);
            // The focus events are sent straight to the field with the chosen reason, so the
            // window sees exactly that reason without another widget taking focus.
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(date, &out);
            testsupport::Settle();
            QFocusEvent in(QEvent::FocusIn, reason);
            QApplication::sendEvent(date, &in);
            testsupport::Settle();
            QCOMPARE(date->displayText(), typed);
            QVERIFY2(messages().isEmpty(), "nothing is checked");
            // Closing the window means each reason starts with a new window and an empty date.
            windows::unloadAll();
            testsupport::Settle();
        }
    }

    void transferAndBalances() {
        PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 1000);
        QWidget* w = open("o1a", "REGMVCC2");
        // The title is compared as the window sets it, including the two blanks.
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione giroconto  c/c e cassa contante"));
        auto* date = control<QLineEdit>("REGMVCC2", "text1");
        QCOMPARE(date->displayText(), G.DateMaskWithYear);
        auto* into = control<QComboBox>("REGMVCC2", "Combo1");
        auto* outOf = control<QComboBox>("REGMVCC2", "Combo2");
        // The same account on both sides must be refused before anything is written.
        typeInto(into, QStringLiteral("Banca Uno"));
        typeInto(outOf, QStringLiteral("Banca Uno"));
        type(control<QLineEdit>("REGMVCC2", "text2"), QStringLiteral("Giroconto"));
        type(control<QLineEdit>("REGMVCC2", "text3"), QStringLiteral("30"));
        click(control<QPushButton>("REGMVCC2", "command1"));
        testsupport::Settle();
        QCOMPARE(messages(), QStringList{QStringLiteral("Sono stati selezionati due conti uguali")});
        // Moving the "out of" side to the cash makes the transfer valid: 30 goes from the cash
        // into "Banca Uno".
        typeInto(outOf, QStringLiteral("Cassa contante"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("bank-REGMVCC2.png")));
        click(control<QPushButton>("REGMVCC2", "command1"));
        testsupport::Settle();
        QVERIFY(messages().isEmpty());
        const auto moves = Movements();
        QCOMPARE(moves.size(), std::size_t(2));
        // The transfer writes two movements in order: first the receiving account, then the paying
        // one.
        QCOMPARE(moves.at(QStringLiteral("00000001")).bankAccountCode, QStringLiteral("00051"));
        QCOMPARE(moves.at(QStringLiteral("00000002")).bankAccountCode, QStringLiteral("99999"));
        // Untouched, the date became today's.
        QCOMPARE(moves.at(QStringLiteral("00000001")).movementDate,
                 G.TodayText.mid(6, 4) + G.TodayText.mid(3, 2) + G.TodayText.mid(0, 2));
        // After the save the amount goes back to "0,00" and the description is emptied, while the
        // receiving account stays chosen.
        QCOMPARE(control<QLineEdit>("REGMVCC2", "text3")->text(), QStringLiteral("0,00"));
        QVERIFY(control<QLineEdit>("REGMVCC2", "text2")->text().isEmpty());
        QCOMPARE(into->currentText(), QStringLiteral("Banca Uno"));

        QWidget* balances = open("o8", "SITCC");
        auto* list = control<QListWidget>("SITCC", "List1");
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        // The underline sits under the amount column: 31 blanks for the name column, then twelve
        // dashes as wide as the amount.
        const QString rule = QString(31, QLatin1Char(' ')) + QStringLiteral("------------");
        // Each account gets its name padded to 31, its balance right-aligned in 12, the rule, a
        // running total and a blank line. Banca Uno is 1000 + 30 = 1030 and the cash 40 - 30 = 10,
        // so the second total is 1030 + 10 = 1040.
        QCOMPARE(lines, (QStringList{QStringLiteral("Banca Uno").leftJustified(31) + QStringLiteral("1.030,00").rightJustified(12),
                                     rule, QString(31, QLatin1Char(' ')) + QStringLiteral("1.030,00").rightJustified(12),
                                     QString(),
                                     QStringLiteral("Cassa contante").leftJustified(31) + QStringLiteral("10,00").rightJustified(12),
                                     rule, QString(31, QLatin1Char(' ')) + QStringLiteral("1.040,00").rightJustified(12),
                                     QString()}));
        balances->grab().save(testsupport::ShotFile(QStringLiteral("bank-SITCC.png")));
        // Escape closes the balance window, and the frame's list of open windows must no longer
        // hold it.
        QTest::keyClick(balances, Qt::Key_Escape);
        testsupport::Settle();
        QVERIFY(!frame->openWindows().contains(QStringLiteral("SITCC")));
    }
};

TAVRO_QTEST_MAIN(BankAccountWindowsTest)
#include "qtest_bank_accounts.moc"
