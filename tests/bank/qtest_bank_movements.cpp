// The movement views, prints and deletion reached from the "Cassa e c/c"
// menu keys and driven through their named controls as the operator drives
// them: dates typed and left, an account chosen by typing its name, lines
// selected and deleted with the confirmation answered.

#include "bank/ANNMOVCA.h"
#include "bank/MovementViews.h"
#include "bank/Posting.h"
#include "bank/STAMOVCA.h"
#include "bank/STAMOVCC.h"
#include "bank/VISMOVCA.h"
#include "bank/VISMOVCC.h"
#include "shared/ANTEP.h"
#include "shared/Catalogue.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"
#include "shared/Table.h"
#include "shared/print/PrintDocument.h"
#include "shared/records/DeadlineRecord.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QDate>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;
using banktest::kBank;
using banktest::kCash;

namespace {

// Focus first and let it settle, so the field's focus handling has shown its mask before typing;
// with the cursor then at 0 the digits fill the mask from its start, e.g. "1503" gives
// "15/03/2024" when the mask already carries the year.
void typeDate(QLineEdit* field, const QString& digits) {
    field->setFocus();
    testsupport::Settle();
    field->setCursorPosition(0);
    QTest::keyClicks(field, digits);
}

// Copies the rows out of the wrapper so QCOMPARE compares plain lists and prints them on a
// mismatch.
QList<QStringList> gridRows(const testsupport::ViewRows& grid) { return grid.rows(); }

}  // namespace

// Each test gets fresh data and a fresh frame from init, so movements added by one test never
// reach another; the helpers below work on the archives directly or through the frame's named
// windows and controls.
class BankMovementsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // Created after data in init and reset before it in cleanup, the reverse of creation order.
    std::unique_ptr<FrameAdapter> frame;

    // Posts one movement through bank::AddMovement with the counter, movement and account tables
    // open, and returns the key it assigns. Callers keep that key to tie deadlines to the movement
    // or to match it against list lines. A flag of 1.0 marks a movement that pays deadlines.
    QString add(const QString& account, const QString& date, double in, double out, const QString& description,
                double flag = 0) {
        Table<CounterRecord> pr("pr");
        Table<BankAccountRecord> cc("cc");
        Table<CashMovementRecord> cx("cx");
        pr.open();
        cc.open();
        cx.open();
        CashMovementRecord m;
        m.bankAccountCode = account;
        m.movementDate = date;
        m.description = description;
        m.incomingAmount = in;
        m.outgoingAmount = out;
        m.paysDeadlinesFlag = flag;
        QString key;
        // The posting also moves the account's stored balance: kBank starts at 290, and +100 +80
        // −40 makes the 430 checked in the deletion test.
        bank::AddMovement(pr.handle(), cx.handle(), cc.handle(), m, {1, 2, 3, 4, 5}, key);
        return key;
    }
    // Reads the stored balance of one account by its code; the result of find is not looked at.
    double balance(const QString& key) {
        Table<BankAccountRecord> cc("cc");
        cc.open();
        BankAccountRecord r;
        cc.find(key, r);
        return r.balance;
    }
    // Aborts the whole run when the window or control is not found, so a renamed control shows up
    // as a named failure rather than as a null pointer later.
    template <class T> T* control(const char* window, const char* name) {
        T* c = frame->control<T>(QLatin1String(window), QLatin1String(name));
        if (!c) qFatal("%s.%s not found", window, name);
        return c;
    }
    // The window's top-level is made active so that key clicks and focus changes reach it. The
    // settle lets any work queued on opening finish before the test starts typing.
    QWidget* openByKey(const char* key, const char* window) {
        if (!frame->trigger(QLatin1String(key))) qFatal("menu key %s not there", key);
        QWidget* w = frame->window(QLatin1String(window));
        if (!w) qFatal("%s did not open", window);
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
        return w;
    }

private slots:
    // Window classes are registered before the frame starts so the menu keys can open them.
    // Today's date, the date mask and the page length are fixed so that defaults, typed dates and
    // prints come out the same on every run.
    void init() {
        windows::registerWindowClass<ANNMOVCA>();
        windows::registerWindowClass<VISMOVCC>();
        windows::registerWindowClass<VISMOVCA>();
        windows::registerWindowClass<STAMOVCC>();
        windows::registerWindowClass<STAMOVCA>();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Today's text is what an untouched date takes and what the print heading shows.
        G.TodayText = QStringLiteral("15/03/2024");
        // With the year already in the mask, typing only day and month completes a date.
        G.DateMaskWithYear = QStringLiteral("__/__/2024");  // as the company choice sets it
        G.PrintLinesPerPage = 60;
        QCOMPARE(EnsureBankArchives(), qint16(vmx::Ok));
        Table<BankAccountRecord> cc("cc");
        QCOMPARE(cc.open(), qint16(vmx::Ok));
        BankAccountRecord r;
        r.bankAccountName = QStringLiteral("Banca Uno");
        // This stored balance is not where the views' "Saldo" column starts: that column adds up
        // the movements themselves, e.g. 100, 70, −50,50 in the first test.
        r.balance = 290;
        QCOMPARE(cc.put(kBank, r, vmx::Add), qint16(vmx::Ok));
        r.bankAccountName = QStringLiteral("Banca Due");
        r.balance = 0;
        QCOMPARE(cc.put(QStringLiteral("00060"), r, vmx::Add), qint16(vmx::Ok));
        // A fresh test year has no cash account: it is added as a new company has it.
        r.bankAccountName = QLatin1String(bank::kCashOnHandName);
        QCOMPARE(cc.put(kCash, r, vmx::Add), qint16(vmx::Ok));
    }

    // Windows are unloaded before the check, and the test fails if any message appeared that no
    // test answered; the frame is then freed before the data.
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    // Five movements over three accounts, but only kBank's three must show. The running balance is
    // 100, then 100 − 30 = 70, then 70 − 120,50 = −50,50, in date order. The grid stays empty
    // until an account is chosen, and the combo lists the three accounts in name order.
    void theAccountViewShowsTheRunningBalance() {
        add(kBank, QStringLiteral("20240312"), 100, 0, QStringLiteral("Versamento"));
        add(kBank, QStringLiteral("20240312"), 0, 30, QStringLiteral("Prelievo"));
        add(QStringLiteral("00060"), QStringLiteral("20240313"), 5, 0, QStringLiteral("Altro conto"));
        add(kBank, QStringLiteral("20240320"), 0, 120.5, QStringLiteral("Bonifico fornitore Bianchi S.p.A."));
        add(kCash, QStringLiteral("20240321"), 42, 0, QStringLiteral("Incasso"));
        QWidget* w = openByKey("o2", "VISMOVCC");
        QCOMPARE(w->windowTitle(), QStringLiteral("Movimenti conto corrente/cassa contante"));
        auto* combo = control<QComboBox>("VISMOVCC", "Combo1");
        testsupport::ViewRows grid(control<QWidget>("VISMOVCC", "Grid1"));
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(grid->columnCount(), 5);
        QCOMPARE(grid->headerText(4), QStringLiteral("Saldo"));
        QStringList names;
        for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("Banca Due"), QStringLiteral("Banca Uno"), QStringLiteral("Cassa contante")}));

        combo->setFocus();
        // The account is chosen by typing its name and pressing Return, as the operator does, not
        // by setting the index.
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Banca Uno"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        testsupport::Settle();
        const QList<QStringList> expected{
            {QStringLiteral("12/03/2024"), QStringLiteral("Versamento"), QStringLiteral("100,00"), QString(),
             QStringLiteral("100,00")},
            {QStringLiteral("12/03/2024"), QStringLiteral("Prelievo"), QString(), QStringLiteral("30,00"),
             QStringLiteral("70,00")},
            {QStringLiteral("20/03/2024"), QStringLiteral("Bonifico fornitore Bianchi S.p.A."), QString(),
             QStringLiteral("120,50"), QStringLiteral("-50,50")},
        };
        QCOMPARE(gridRows(grid), expected);
        // One date cell for the two movements of 12/03.
        QCOMPARE(grid->rowSpan(0, 0), 2);
        QCOMPARE(grid->rowSpan(2, 0), 1);
        // Amount columns are right-aligned.
        QCOMPARE(grid->item(0, 2)->textAlignment() & Qt::AlignRight, int(Qt::AlignRight));
        // Grows the window to at least its size hint before the screenshot, so no column is cut
        // off.
        w->window()->resize(w->window()->sizeHint().expandedTo(w->window()->size()));
        w->grab().save(testsupport::ShotFile(QStringLiteral("bank-vismovcc.png")));

        // A name that is no account's empties the grid.
        combo->lineEdit()->selectAll();
        // The text was selected first, so this name replaces the old one rather than being
        // appended to it.
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Nessun conto"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(grid->rowCount(), 0);
    }

    // An account of many movements: choosing it reads the texts of the
    // rows in sight only, a page or two, and shows the latest movement with
    // the balance of them all; its first row, scrolled to, shows the first.
    void aLongAccountShowsItsLastRowsReadingOnlyThem() {
        // Five pages of rows, so a view that read every text would exceed the bounds checked
        // below.
        const int count = 5 * lists::ListModel::kDefaultPage;
        {
            Table<CashMovementRecord> cx("cx");
            QCOMPARE(cx.open(), qint16(vmx::Ok));
            // All the puts below belong to this operation and are committed together at its end.
            vmx::Operation op;
            for (int i = 0; i < count; ++i) {
                CashMovementRecord m;
                m.bankAccountCode = kBank;
                // Ten movements per day: i = 0..9 fall on 01/01, i = 10..19 on 02/01, and so on.
                // This is why the last date cell spans 10 rows.
                m.movementDate = QDate(2024, 1, 1).addDays(i / 10).toString(QStringLiteral("yyyyMMdd"));
                // put stores the record as it is given, so the account-plus-date key is built here
                // by hand.
                m.accountDateKey = m.bankAccountCode + m.movementDate;
                m.description = QStringLiteral("Movimento %1").arg(i);
                (i % 3 ? m.outgoingAmount : m.incomingAmount) = 10 + (i % 50) * 0.37;
                // Keys are 50000000 + i padded to 8 digits, e.g. i = 7 gives "50000007".
                QCOMPARE(cx.put(QStringLiteral("%1").arg(50000000 + i, 8, 10, QLatin1Char('0')), m, vmx::Add),
                         qint16(vmx::Ok));
            }
            QCOMPARE(op.commit(), qint16(vmx::Ok));
        }
        // The expected texts come from the same walk of the account's movements that the grid
        // formats, through bank::GridRow.
        const std::vector<bank::WalkedMovement> walked = bank::AccountMovements(kBank);
        QCOMPARE(int(walked.size()), count);
        openByKey("o2", "VISMOVCC");
        auto* combo = control<QComboBox>("VISMOVCC", "Combo1");
        auto* grid = control<lists::GridView>("VISMOVCC", "Grid1");
        combo->setFocus();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Banca Uno"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(grid->rowCount(), count);
        // After choosing, the current row is the last one, the latest movement.
        QCOMPARE(grid->currentRow(), count - 1);
        // Only the rows in sight have been read, at most two pages, even though the grid reports
        // all of them.
        QVERIFY(grid->listModel()->rowsRead() <= 2 * lists::ListModel::kDefaultPage);
        QStringList last;
        for (int c = 0; c < 5; ++c) last << grid->text(count - 1, c);
        QCOMPARE(last, bank::GridRow(walked.back(), false));
        QCOMPARE(grid->rowSpan(count - 10, 0), 10);
        grid->scrollToTop();
        testsupport::Settle();
        QStringList first;
        for (int c = 0; c < 5; ++c) first << grid->text(0, c);
        QCOMPARE(first, bank::GridRow(walked.front(), false));
        // Scrolling to the top reads at most one more page.
        QVERIFY(grid->listModel()->rowsRead() <= 3 * lists::ListModel::kDefaultPage);
    }

    // The view of every account shows only the movements between the two dates. Its balance still
    // counts the 10/03 deposit before the range: 200 − 50 = 150, then + 12,25 = 162,25. A sixth
    // column names the account.
    void theViewOfEveryAccountRunsBetweenTwoDates() {
        add(kBank, QStringLiteral("20240310"), 200, 0, QStringLiteral("Versamento"));
        add(kCash, QStringLiteral("20240320"), 0, 50, QStringLiteral("Spese postali"));
        add(QStringLiteral("00060"), QStringLiteral("20240320"), 12.25, 0, QStringLiteral("Interessi"));
        add(kBank, QStringLiteral("20240402"), 9, 0, QStringLiteral("Dopo"));
        QWidget* w = openByKey("o9", "VISMOVCA");
        QCOMPARE(w->windowTitle(), QStringLiteral("Movimenti cassa"));
        auto* text1 = control<QLineEdit>("VISMOVCA", "text1");
        auto* text2 = control<QLineEdit>("VISMOVCA", "text2");
        testsupport::ViewRows grid(control<QWidget>("VISMOVCA", "Grid1"));
        typeDate(text1, QStringLiteral("1503"));  // the year comes with the mask
        QCOMPARE(text1->displayText(), QStringLiteral("15/03/2024"));
        typeDate(text2, QStringLiteral("31032024"));
        // Another window or the edit pop-up menu taking the focus for a while
        // is no leaving: the grid is not filled, and coming back keeps the date.
        for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            // A focus out caused by window activation or by a pop-up, followed by a focus in, must
            // not count as leaving the field.
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(text2, &out);
            QFocusEvent in(QEvent::FocusIn, reason);
            QApplication::sendEvent(text2, &in);
            testsupport::Settle();
            QCOMPARE(grid->rowCount(), 0);
            QCOMPARE(text2->displayText(), QStringLiteral("31/03/2024"));
        }
        // Tab is the real leaving, and it fills the grid.
        QTest::keyClick(text2, Qt::Key_Tab);
        testsupport::Settle();
        const QList<QStringList> expected{
            {QStringLiteral("20/03/2024"), QStringLiteral("Spese postali"), QString(), QStringLiteral("50,00"),
             QStringLiteral("150,00"), QStringLiteral("Cassa contante")},
            {QStringLiteral("20/03/2024"), QStringLiteral("Interessi"), QStringLiteral("12,25"), QString(),
             QStringLiteral("162,25"), QStringLiteral("Banca Due")},
        };
        QCOMPARE(gridRows(grid), expected);
        QCOMPARE(grid->rowSpan(0, 0), 2);
        w->grab().save(testsupport::ShotFile(QStringLiteral("bank-vismovca.png")));

        // The last date left untouched takes the first: that day alone.
        typeDate(text1, QStringLiteral("1003"));
        // The second date is entered and left without typing, so it takes the first date; only the
        // 200,00 deposit remains.
        text2->setFocus();
        testsupport::Settle();
        QTest::keyClick(text2, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(text2->displayText(), QStringLiteral("10/03/2024"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("200,00"));
    }

    // Deposit 10/03 (+100), payment 12/03 (+80, paying two deadlines of 30 and 50), and "Prima"
    // 01/03 (−40). With a start date of 05/03 only the first two are listed. Deleting both brings
    // 430 down to 430 − 100 − 80 = 250 and clears the deadlines' payment link and date, while
    // their kind stays.
    void theDeletionTakesTheMovementOutAndReopensItsDeadlines() {
        const QString deposit = add(kBank, QStringLiteral("20240310"), 100, 0, QStringLiteral("Versamento"));
        const QString payment = add(kBank, QStringLiteral("20240312"), 80, 0, QStringLiteral("Incasso fatture"), 1.0);
        add(kBank, QStringLiteral("20240301"), 0, 40, QStringLiteral("Prima"));
        {
            Table<DeadlineRecord> sd("sd");
            QCOMPARE(sd.open(), qint16(vmx::Ok));
            DeadlineRecord d;
            d.partyCode = QStringLiteral("00100");
            d.dueDate = QStringLiteral("20240229");
            d.paymentDate = QStringLiteral("20240312");
            d.paymentKind = QStringLiteral("rd");
            d.paymentMove = payment;
            d.amount = 30;
            QCOMPARE(sd.put(QStringLiteral("00000001"), d, vmx::Add), qint16(vmx::Ok));
            d.amount = 50;
            QCOMPARE(sd.put(QStringLiteral("00000002"), d, vmx::Add), qint16(vmx::Ok));
        }
        QCOMPARE(balance(kBank), 430.0);

        QStringList seen;
        // The handler is registered before the menu key because the window is modal and the
        // trigger returns only once it is closed.
        frame->onModal(QStringLiteral("ANNMOVCA"), [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Annullamento movimenti cassa"));
            auto* text1 = control<QLineEdit>("ANNMOVCA", "text1");
            auto* list = control<QListWidget>("ANNMOVCA", "List1");
            QCOMPARE(list->count(), 0);
            // Left untouched, the date becomes today's: the movements from 15/03 on.
            text1->setFocus();
            testsupport::Settle();
            // Entering the empty field shows the mask with the year.
            QCOMPARE(text1->displayText(), QStringLiteral("__/__/2024"));
            list->setFocus();
            testsupport::Settle();
            // Leaving it empty fills in today, and no movement falls on or after 15/03.
            QCOMPARE(text1->displayText(), QStringLiteral("15/03/2024"));
            QCOMPARE(list->count(), 0);
            typeDate(text1, QStringLiteral("0503"));
            list->setFocus();
            testsupport::Settle();
            // The last 8 characters of each line are compared with the keys returned by add.
            for (int i = 0; i < list->count(); ++i) seen << list->item(i)->text().right(8);
            w->grab().save(testsupport::ShotFile(QStringLiteral("bank-annmovca.png")));
            QCOMPARE(list->count(), 2);
            // No: nothing changes.
            list->item(0)->setSelected(true);
            // The answer is queued before the click that raises the confirmation.
            data->responder.answer(AnswerNo);
            QTest::mouseClick(control<QPushButton>("ANNMOVCA", "command1"), Qt::LeftButton);
            QCOMPARE(list->count(), 2);
            // Yes, with both lines selected.
            list->selectAll();
            data->responder.answer(AnswerYes);
            // One confirmation covers every selected line: the two identical texts come from the
            // two presses, not from the two lines.
            QTest::mouseClick(control<QPushButton>("ANNMOVCA", "command1"), Qt::LeftButton);
            QCOMPARE(list->count(), 0);
            // Command2 closes the window, which lets the trigger return.
            QTest::mouseClick(control<QPushButton>("ANNMOVCA", "Command2"), Qt::LeftButton);
        });
        // Modal: the handler above drives it and closes it.
        QVERIFY(frame->trigger(QStringLiteral("o11")));
        // The deletion window appeared exactly once.
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ANNMOVCA")});
        QCOMPARE(seen, (QStringList{deposit, payment}));
        QCOMPARE(data->responder.texts(), (QStringList{QStringLiteral("Cancellare il movimento selezionato?"),
                                                        QStringLiteral("Cancellare il movimento selezionato?")}));
        // Both deletions took their amounts out of the stored balance.
        QCOMPARE(balance(kBank), 250.0);
        Table<DeadlineRecord> sd("sd");
        QCOMPARE(sd.open(), qint16(vmx::Ok));
        for (const char* key : {"00000001", "00000002"}) {
            DeadlineRecord d;
            QCOMPARE(sd.find(QLatin1String(key), d), qint16(vmx::Ok));
            // Deleting the paying movement leaves each deadline unpaid again.
            QVERIFY(d.paymentMove.isEmpty() && d.paymentDate.isEmpty());
            QCOMPARE(d.paymentKind, QStringLiteral("rd"));
        }
    }

    // A print with a missing date is refused. With both dates given, one print reaches the
    // platform, and the last document stays readable through PreviewWindow. The heading shows
    // today and the account; the cash movement of 11/03 is not on the bank print.
    void thePrintsGoToThePrinterOrThePreview() {
        add(kBank, QStringLiteral("20240310"), 100, 0, QStringLiteral("Versamento"));
        add(kCash, QStringLiteral("20240311"), 0, 100, QStringLiteral("Prelievo"));
        openByKey("o3", "STAMOVCC");
        auto* combo = control<QComboBox>("STAMOVCC", "Combo1");
        // A date never entered is refused.
        combo->setFocus();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Banca Uno"));
        data->responder.answer(AnswerOk);
        // The second date was never entered, so the refusal is expected here.
        QTest::mouseClick(control<QPushButton>("STAMOVCC", "command1"), Qt::LeftButton);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        data->responder.clear();
        // The cursor back in it, the date refused stays as it was: typed whole.
        typeDate(control<QLineEdit>("STAMOVCC", "text1"), QStringLiteral("01032024"));
        typeDate(control<QLineEdit>("STAMOVCC", "text2"), QStringLiteral("3103"));
        QTest::mouseClick(control<QPushButton>("STAMOVCC", "command1"), Qt::LeftButton);
        QCOMPARE(int(data->platform.prints.size()), 1);
        // The document printed stays available here even though no preview was shown.
        const print::PrintDocument& doc = PreviewWindow().document();
        QCOMPARE(doc.pageCount(), 1);
        const QStringList lines = doc.pageLines(0);
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[1].startsWith(QStringLiteral("Data: 15/03/2024") + QString(20, QLatin1Char(' ')) + QStringLiteral("Banca Uno")));
        QVERIFY(lines[5].startsWith(QStringLiteral("10/03/2024 Versamento")));
        // With "Anteprima di stampa" the preview is shown and nothing goes to the printer.
        QString shown;
        // Closes the preview as soon as it appears, so the click that opened it can return.
        testsupport::WhenModalShown([&](QWidget* modal) {
            shown = modal->objectName();
            modal->close();
        });
        QTest::mouseClick(control<QCheckBox>("STAMOVCC", "Check1"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("STAMOVCC", "command1"), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("ANTEP"));
        // The preview printed nothing: the count is still 1.
        QCOMPARE(int(data->platform.prints.size()), 1);

        // The print of every account, with Check2 ticked, comes out landscape with 122-character
        // lines, and each movement line ends with its account's name.
        openByKey("o10", "STAMOVCA");
        typeDate(control<QLineEdit>("STAMOVCA", "text1"), QStringLiteral("0103"));
        typeDate(control<QLineEdit>("STAMOVCA", "text2"), QStringLiteral("3103"));
        QTest::mouseClick(control<QCheckBox>("STAMOVCA", "Check2"), Qt::LeftButton);
        QVERIFY(control<QCheckBox>("STAMOVCA", "Check2")->isChecked());
        QTest::mouseClick(control<QPushButton>("STAMOVCA", "command1"), Qt::LeftButton);
        QCOMPARE(int(data->platform.prints.size()), 2);
        QCOMPARE(PreviewWindow().document().orientation(), 1);
        const QStringList all = PreviewWindow().document().pageLines(0);
        QCOMPARE(all.size(), 7);
        QCOMPARE(all[0].size(), 122);
        QCOMPARE(all[5].mid(92), QStringLiteral("Banca Uno"));
        QCOMPARE(all[6].mid(80), QStringLiteral("Cassa contante"));
        // The landscape page as it prints, for a look.
        QImage page(1123, 794, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PreviewWindow().document().paintPageOnDevice(painter, 0);
        painter.end();
        page.save(testsupport::ShotFile(QStringLiteral("bank-stamovca.png")));
    }
};

TAVRO_QTEST_MAIN(BankMovementsTest)
#include "qtest_bank_movements.moc"
