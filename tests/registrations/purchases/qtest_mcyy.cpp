// The window of an amount outside VAT opened from its menu key, and its
// revision opened from the review window, driven through their named
// controls as the operator would.

#include "registrations/purchases/ANN.h"
#include "registrations/purchases/OutOfVat.h"
#include "registrations/purchases/mcyy.h"
#include "registrations/purchases/mcyy2.h"
#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using namespace registrations::purchases;
using namespace purchasetest;
using namespace registrationtest;

namespace {

// Builds the same amount that fill types (5 March 2024, SPESE AUTO, -150, RIMBORSO SPESE), giving
// it both as the shown text "-150,00" and as the number, so revisionFromTheReview can write a line
// directly and expect these exact values back in mcyy2.
OutOfVatEntry Amount(RegisterKind reg) {
    OutOfVatEntry e;
    e.reg = reg;
    e.registrationDate = QStringLiteral("05/03/2024");
    e.account = QStringLiteral("SPESE AUTO");
    e.amountText = QStringLiteral("-150,00");
    e.amount = -150;
    e.causale = QStringLiteral("RIMBORSO SPESE");
    return e;
}

// Counts the lines of one register: the "ia" table for purchases, "iv" for sales, and "ic" for any
// other kind, which here is receipts.
std::size_t linesIn(RegisterKind reg) {
    return reg == RegisterKind::Purchases ? All<PurchaseRegisterLine>("ia").size()
           : reg == RegisterKind::Sales   ? All<SalesRegisterLine>("iv").size()
                                          : All<ReceiptsRegisterLine>("ic").size();
}

}  // namespace

// QObject lets QtTest find the private slots below as test functions, while WindowKit supplies the
// helpers used throughout, such as enter, typeAndTab, field, focused and frame.
class McyyTest : public QObject, public WindowKit {
    Q_OBJECT

    mcyy* openEntry() {
        // A false trigger of "b8" returns null, which each caller's QVERIFY(w) rejects;
        // qobject_cast also gives null if the window registered as "mcyy" is not an mcyy.
        if (!frame->trigger(QStringLiteral("b8"))) return nullptr;
        return qobject_cast<mcyy*>(frame->window(QStringLiteral("mcyy")));
    }
    // Fills the window as typed: 5 March, SPESE AUTO, -150, the causale.
    void fill(mcyy* w) {
        // The date is typed and left with Tab, and pending events are processed, so its leave
        // check has finished before the account, amount and causale are typed.
        enter(w->text1);
        w->text1->setDateText(QStringLiteral("05/03/2024"));
        QTest::keyClick(w->text1, Qt::Key_Tab);
        QApplication::processEvents();
        typeAndTab(w->text5, QStringLiteral("SPESE AUTO"));
        typeAndTab(w->text6, QStringLiteral("-150"));
        typeAndTab(w->text20, QStringLiteral("RIMBORSO SPESE"));
    }

public:
    McyyTest() : WindowKit("mcyy") {}

private:
    KeepWindows<mcyy, mcyy2, ANN> keep_;

private slots:
    // QtTest runs init before every test function and cleanup after it, so each case starts from a
    // fresh company year and purchase data with the main window active.
    void init() {
        QVERIFY(startOnCompanyYear());
        MakePurchaseData();
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    // "Corrispettivi" chosen: one receipts line; the window empties for the
    // next amount, keeps the register and starts the date from the year.
    void registersIntoTheChosenRegister() {
        mcyy* w = openEntry();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione importi non soggetti a registrazione iva"));
        QVERIFY(w->Option1->isChecked());
        QCOMPARE(w->Command2->text(), QStringLiteral("&Annulla"));
        enter(w->text1);
        // On entering the empty date, only the year is prefilled in the mask.
        QCOMPARE(w->text1->dateText(), QStringLiteral("__/__/2024"));
        fill(w);
        // Only "-150" was typed; the two decimals appear once the field is left.
        QCOMPARE(w->text6->text(), QStringLiteral("-150,00"));
        // Option1 is checked on opening, so choosing Option3 is what sends the line to the "ic"
        // table and leaves "ia" empty.
        QTest::mouseClick(w->Option3, Qt::LeftButton);
        // The screenshot is only saved; nothing in the test compares it.
        w->grab().save(testsupport::ShotFile(QStringLiteral("mcyy.png")));
        w->command1->click();
        QApplication::processEvents();

        const auto lines = All<ReceiptsRegisterLine>("ic");
        QCOMPARE(lines.size(), std::size_t(1));
        const ReceiptsRegisterLine& l = lines.begin()->second;
        // This is the first line, so it gets the key " 1" and number "00000001". The typed date
        // 05/03/2024 is stored as the key "20240305", and SPESE AUTO is stored as the code
        // "00401".
        QCOMPARE(lines.begin()->first, QStringLiteral(" 1"));
        QCOMPARE(l.registrationDateKey, QStringLiteral("20240305"));
        QCOMPARE(l.outOfVatAmount, -150.0);
        QCOMPARE(l.counterAccountCode, QStringLiteral("00401"));
        QCOMPARE(l.description, QStringLiteral("RIMBORSO SPESE"));
        QCOMPARE(l.registrationNumber, QStringLiteral("00000001"));
        QVERIFY(All<PurchaseRegisterLine>("ia").empty());
        QVERIFY(data->responder.messages().empty());

        // After a successful registration the amount fields are emptied, the focus returns to the
        // date with only the year filled, and the register choice is kept.
        QVERIFY(w->text5->text().isEmpty() && w->text6->text().isEmpty() && w->text20->text().isEmpty());
        QCOMPARE(focused(), static_cast<QWidget*>(w->text1));
        QCOMPARE(w->text1->dateText(), QStringLiteral("__/__/2024"));
        QVERIFY(w->Option3->isChecked());
    }

    // The three checks of "&Registra" with their texts and focus; the window
    // keeps what was typed and nothing is written.
    void refusesWithTheFocusOnTheField_data() {
        // Each row names the field cleared before "&Registra", the message text and title
        // expected, and the field that must hold the focus afterwards.
        QTest::addColumn<QString>("cleared");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::newRow("account, answered No")
            << "text5" << "Non è stato inserito il conto. Registrare lo stesso?" << "Attenzione" << "text5";
        QTest::newRow("causale") << "text20" << "NON E' STATA INSERITA LA CAUSALE" << "Errore" << "text20";
        QTest::newRow("amount") << "text6" << "NON E' STATO INSERITO L'IMPORTO" << "Errore" << "text6";
    }
    void refusesWithTheFocusOnTheField() {
        QFETCH(QString, cleared);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        mcyy* w = openEntry();
        QVERIFY(w);
        fill(w);
        field(qPrintable(cleared))->clear();
        // Only the missing account raises a question, which is answered No here. The other two
        // rows raise an error message that only needs OK.
        data->responder.answer(cleared == QLatin1String("text5") ? AnswerNo : AnswerOk);
        // The count is taken just before the click, so the comparison below counts only the beeps
        // this refusal causes.
        const int beeps = data->platform.beeps;
        w->command1->click();
        QApplication::processEvents();
        QCOMPARE(data->responder.texts(), QStringList{message});
        QCOMPARE(data->responder.messages()[0].title, title);
        QCOMPARE(data->platform.beeps, beeps + 2);  // the refusal's, then the message window's
        QCOMPARE(focused(), static_cast<QWidget*>(field(qPrintable(focus))));
        QVERIFY(All<PurchaseRegisterLine>("ia").empty());
        // The "iv" counter stays at zero, so a refused registration takes no number.
        QCOMPARE(data->counter(QStringLiteral("iv")), 0);
        QCOMPARE(w->text1->dateText(), QStringLiteral("05/03/2024"));
        // The causale is empty only in the row that cleared it, which shows the other rows kept
        // what was typed.
        QCOMPARE(w->text20->text().isEmpty(), cleared == QLatin1String("text20"));
    }

    // Answered Yes: the line is written without account.
    void registersWithoutAccountWhenTold() {
        mcyy* w = openEntry();
        QVERIFY(w);
        fill(w);
        w->text5->clear();
        // Yes to the missing account writes the line anyway. It goes to "ia" because the purchases
        // option is checked when the window opens.
        data->responder.answer(AnswerYes);
        w->command1->click();
        QApplication::processEvents();
        const auto lines = All<PurchaseRegisterLine>("ia");
        QCOMPARE(lines.size(), std::size_t(1));
        QVERIFY(lines.begin()->second.counterAccountCode.isEmpty());
        QCOMPARE(lines.begin()->second.registerKey, QStringLiteral("20240305"));
    }

    // Leaving the account field with a name of another kind, or the date with
    // one of another year, beeps and keeps the focus there.
    void fieldsCheckedWhenLeft() {
        mcyy* w = openEntry();
        QVERIFY(w);
        int beeps = data->platform.beeps;
        // An account name of the wrong kind is refused with a single beep and no message window.
        typeAndTab(w->text5, QStringLiteral("ROSSI SRL"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(focused(), static_cast<QWidget*>(w->text5));
        QVERIFY(data->responder.messages().empty());
        w->text5->clear();

        enter(w->text1);
        w->text1->setDateText(QStringLiteral("05/03/2023"));
        // A date from 2023 is outside the 2024 year opened in init. This time a message is shown,
        // and it is answered OK.
        data->responder.answer(AnswerOk);
        QTest::keyClick(w->text1, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QCOMPARE(focused(), static_cast<QWidget*>(w->text1));
        // The cursor comes back into it with the date as it was refused.
        QCOMPARE(w->text1->dateText(), QStringLiteral("05/03/2023"));
        w->text1->setDateText(QStringLiteral("05/03/2024"));

        // The keypad's decimal key types the comma.
        enter(w->text6);
        QTest::keyClicks(w->text6, QStringLiteral("12"));
        // The keypad's decimal key, sent as Key_Period with KeypadModifier, types a comma, so the
        // text reads "12,5".
        QTest::keyClick(w->text6, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(w->text6, QStringLiteral("5"));
        QCOMPARE(w->text6->text(), QStringLiteral("12,5"));
        enter(w->text1);

        // Left as the mask: today.
        QTest::keyClick(w->text1, Qt::Key_Tab);
        QApplication::processEvents();
        // A date left as the bare mask becomes today, which in this test data is 15 March 2024.
        // Leaving the date also moves the focus on to the account.
        QCOMPARE(w->text1->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(focused(), static_cast<QWidget*>(w->text5));
    }

    // ANN's "&Varia" on an amount outside VAT opens mcyy2 with the line
    // shown; what the operator then does decides what stays.
    void revisionFromTheReview_data() {
        // The register kind is carried as an int, so the column needs no registered metatype; it
        // is cast back to RegisterKind when fetched.
        QTest::addColumn<int>("reg");
        QTest::addColumn<QString>("action");
        QTest::newRow("purchases saved unchanged") << int(RegisterKind::Purchases) << "save";
        QTest::newRow("purchases moved to the receipts") << int(RegisterKind::Purchases) << "receipts";
        QTest::newRow("sales removed") << int(RegisterKind::Sales) << "remove";
        QTest::newRow("receipts closed") << int(RegisterKind::Receipts) << "close";
        QTest::newRow("receipts saved") << int(RegisterKind::Receipts) << "save";
    }
    void revisionFromTheReview() {
        QFETCH(int, reg);
        QFETCH(QString, action);
        const auto kind = RegisterKind(reg);
        // The line is written before the review opens, so it is the only row listed and gets
        // number "00000001".
        const PostingResult old = WriteOutOfVatLine(Amount(kind));
        QCOMPARE(old.outcome, PostingResult::Posted);
        // The option for each register has the same object name in ANN and mcyy2, so one name
        // serves both windows.
        const char* option = kind == RegisterKind::Purchases ? "Option1" : kind == RegisterKind::Sales ? "Option2" : "Option3";

        // These values are filled in by the modal handlers while the windows are open and checked
        // only after trigger returns. rowsAfter starts at -1, so it shows whether the ANN handler
        // reached its count.
        QString title, date, account, amount, causale, second, handedOver, currentKey;
        bool optionShown = false;
        int rowsAfter = -1;
        // Both handlers are registered before "b9" is triggered. mcyy2 opens from inside ANN
        // through pressVaria, which is why modalShown lists ANN first.
        frame->onModal(QStringLiteral("mcyy2"), [&](QWidget* w) {
            auto* r = qobject_cast<mcyy2*>(w);
            QVERIFY(r);
            // These values are read while mcyy2 is open and checked later: "00000001" is expected,
            // and "1", "2" or "3" for purchases, sales or receipts.
            handedOver = G.LookupSearchText;
            currentKey = G.CurrentKey;
            title = r->windowTitle();
            date = r->text1->dateText();
            account = r->text5->text();
            amount = r->text6->text();
            causale = r->text20->text();
            second = r->Command2->text();
            optionShown = control<QRadioButton>("mcyy2", option)->isChecked();
            if (kind == RegisterKind::Receipts) w->grab().save(testsupport::ShotFile(QStringLiteral("mcyy2.png")));
            // Loading reads only.
            QCOMPARE(linesIn(kind), std::size_t(1));
            // save presses command1; receipts picks Option3 and then saves; remove presses
            // Command2, labelled "&Elimina"; any other action, here close, shuts the window
            // without saving.
            if (action == QLatin1String("save")) r->command1->click();
            else if (action == QLatin1String("receipts")) {
                QTest::mouseClick(r->Option3, Qt::LeftButton);
                r->command1->click();
            } else if (action == QLatin1String("remove")) r->Command2->click();
            else r->close();
        });
        frame->onModal(QStringLiteral("ANN"), [&](QWidget*) {
            QTest::mouseClick(control<QRadioButton>("ANN", option), Qt::LeftButton);
            // Listing from 1 March must show exactly the one line written above.
            listReviewFrom(QStringLiteral("01/03/2024"));
            auto list = reviewList();
            QCOMPARE(list->count(), 1);
            list->setCurrentRow(0);
            pressVaria();
            // The list is counted after mcyy2 has closed, so it shows what the review list holds
            // after the revision.
            rowsAfter = list->count();
            control<QPushButton>("ANN", "Command2")->click();
        });
        // trigger returns only after both nested modal handlers have run.
        QVERIFY(frame->trigger(QStringLiteral("b9")));
        QCOMPARE(frame->modalShown(), (QStringList{QStringLiteral("ANN"), QStringLiteral("mcyy2")}));
        QCOMPARE(handedOver, QStringLiteral("00000001"));
        QCOMPARE(currentKey, QString::fromLatin1(kind == RegisterKind::Purchases ? "1"
                                                 : kind == RegisterKind::Sales   ? "2"
                                                                                 : "3"));
        QCOMPARE(title, QStringLiteral("Revisione importi non soggetti a registrazione iva"));
        QCOMPARE(second, QStringLiteral("&Elimina"));
        QVERIFY(optionShown);
        QCOMPARE(date, QStringLiteral("05/03/2024"));  // a receipts date key shown as a date
        QCOMPARE(account, QStringLiteral("SPESE AUTO"));
        QCOMPARE(amount, QStringLiteral("-150,00"));
        QCOMPARE(causale, QStringLiteral("RIMBORSO SPESE"));
        QVERIFY(unexpected.isEmpty());

        // The old number can still be loaded only when the window was closed without saving.
        const bool oldThere = LoadOutOfVat(kind, old.registrationNumber).found;
        if (action == QLatin1String("close")) {
            QVERIFY(oldThere);
            QCOMPARE(data->counter(QStringLiteral("iv")), 1);
            QCOMPARE(rowsAfter, 1);
        } else if (action == QLatin1String("remove")) {
            QVERIFY(!oldThere);
            // Removing leaves no line in any of the three registers.
            for (RegisterKind r : {RegisterKind::Purchases, RegisterKind::Sales, RegisterKind::Receipts})
                QCOMPARE(linesIn(r), std::size_t(0));
            QCOMPARE(rowsAfter, 0);
        } else {
            QVERIFY(!oldThere);
            // A saved line ends up in the receipts register when it was moved there, and otherwise
            // stays in its own register.
            const RegisterKind to = action == QLatin1String("receipts") ? RegisterKind::Receipts : kind;
            // Even an unchanged save gives the line the next number, "00000002", drops the old
            // one, and leaves the "iv" counter at 2.
            const LoadedOutOfVat now = LoadOutOfVat(to, QStringLiteral("00000002"));
            QVERIFY(now.found);
            QCOMPARE(now.entry.causale, QStringLiteral("RIMBORSO SPESE"));
            QCOMPARE(now.entry.amount, -150.0);
            QCOMPARE(now.entry.account, QStringLiteral("SPESE AUTO"));
            // The original register keeps a line only when the destination is the same register.
            QCOMPARE(linesIn(kind), std::size_t(to == kind ? 1 : 0));
            if (action == QLatin1String("receipts"))
                QCOMPARE(All<ReceiptsRegisterLine>("ic").begin()->second.description, QStringLiteral("RIMBORSO SPESE"));
            QCOMPARE(data->counter(QStringLiteral("iv")), 2);
            QCOMPARE(rowsAfter, to == kind ? 1 : 0);
        }
    }

    // A date refused, when it is left or by "&Registra", is never
    // registered: the cursor comes back into it with the date as typed, and
    // the day and the month typed then keep the year.
    void aRefusedDateIsEnteredAgain_data() { refusedDateCases(); }
    // The line is written to "ia" because the purchases option is left checked, so the shared
    // refused-date helper checks that table.
    void aRefusedDateIsEnteredAgain() {
        mcyy* w = openEntry();
        QVERIFY(w);
        fill(w);
        refusedDateEnteredAgain<PurchaseRegisterLine>("ia");
    }
};

// Because McyyTest declares Q_OBJECT in a .cpp file, the moc output must be included after it for
// the class to link.
TAVRO_QTEST_MAIN(McyyTest)
#include "qtest_mcyy.moc"
