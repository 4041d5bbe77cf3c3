// The deletion of bank and cash movements: the list it offers, the balance
// after each deletion, the deadlines a payment reopens, and a deletion that
// cannot finish leaving everything as it was.

#include "bank/MovementDeletion.h"
#include "bank/Posting.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/SupplierDeadlineRecord.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace banktest;

namespace {

// Fixture with its own test data, the bank archives created and five tables kept open for direct
// reads and writes: counters, bank accounts, movements, customer deadlines and supplier deadlines.
// Every test starts with the bank at 290, the other bank at 0 and the cash account at 0.
class MovementDeletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        // The archives must exist before the tables are opened, and a table that fails to open
        // stops SetUp.
        ASSERT_EQ(EnsureBankArchives(), vmx::Ok);
        t = std::make_unique<Tables>();
        for (qint16 st : {t->pr.open(), t->cc.open(), t->cx.open(), t->sd.open(), t->sf.open()}) ASSERT_EQ(st, vmx::Ok);
        account(kBank, QStringLiteral("Banca Uno"), 290);
        account(kOther, QStringLiteral("Banca Due"), 0);
        // A fresh test year has no cash account: it is added as a new company has it.
        account(kCash, QLatin1String(bank::kCashOnHandName), 0);
    }
    // Adds an account straight to the accounts table, not through the bank functions.
    void account(const QString& key, const QString& name, double balance) {
        BankAccountRecord r;
        r.bankAccountName = name;
        r.balance = balance;
        ASSERT_EQ(t->cc.put(key, r, vmx::Add), vmx::Ok);
    }
    // Adds a movement through the posting code, which draws the movement's key and moves the
    // account's balance: a deposit of 100 and a withdrawal of 40 take the bank from 290 to 350. A
    // nonzero flag marks the movement as one that pays deadlines.
    QString add(const QString& account, const QString& date, double in, double out, double flag = 0,
                const QString& description = QStringLiteral("Movimento")) {
        CashMovementRecord m;
        m.bankAccountCode = account;
        m.movementDate = date;
        m.description = description;
        m.incomingAmount = in;
        m.outgoingAmount = out;
        m.paysDeadlinesFlag = flag;
        QString key;
        EXPECT_EQ(bank::AddMovement(t->pr.handle(), t->cx.handle(), t->cc.handle(), m, {1, 2, 3, 4, 5}, key), vmx::Ok);
        return key;
    }
    // Reads the stored balance; a missing account fails the check and the default record's balance
    // is returned.
    double balance(const QString& key) {
        BankAccountRecord r;
        EXPECT_EQ(t->cc.find(key, r), vmx::Ok);
        return r.balance;
    }
    // True only while the movements table still finds the key.
    bool exists(const QString& movementKey) {
        CashMovementRecord m;
        return t->cx.find(movementKey, m) == vmx::Ok;
    }
    // Writes a deadline for invoice 00012 due at the end of February; given a movement key it is
    // marked as paid on 20260301 by that movement, and given an empty key it stays open.
    template <class R> void deadline(Table<R>& table, const QString& key, const QString& movementKey, double amount) {
        R d;
        d.invoiceNumber = QStringLiteral("00012");
        d.invoiceDate = QStringLiteral("20260115");
        d.partyCode = QStringLiteral("00100");
        d.amount = amount;
        d.dueDate = QStringLiteral("20260228");
        d.partyDueKey = d.partyCode + d.dueDate;
        d.paymentKind = QStringLiteral("rb");
        if (!movementKey.isEmpty()) {
            d.paymentDate = QStringLiteral("20260301");
            d.paymentMove = movementKey;
        }
        ASSERT_EQ(table.put(key, d, vmx::Add), vmx::Ok);
    }
    // Reads a record, failing the check when the key is missing.
    template <class R> R read(Table<R>& table, const QString& key) {
        R d;
        EXPECT_EQ(table.find(key, d), vmx::Ok);
        return d;
    }

    std::unique_ptr<testsupport::TestData> data;
    // Built in SetUp after EnsureBankArchives, then opened there table by table.
    struct Tables {
        Table<CounterRecord> pr{"pr"};
        Table<BankAccountRecord> cc{"cc"};
        Table<CashMovementRecord> cx{"cx"};
        Table<DeadlineRecord> sd{"sd"};
        Table<SupplierDeadlineRecord> sf{"sf"};
    };
    std::unique_ptr<Tables> t;
};

TEST_F(MovementDeletionTest, EachDeletionTakesItsMovementOutOfTheBalance) {
    const QString deposit = add(kBank, QStringLiteral("20260310"), 100, 0);
    const QString withdrawal = add(kBank, QStringLiteral("20260311"), 0, 40);
    const QString cash = add(kCash, QStringLiteral("20260311"), 25, 0);
    // 290 + 100 - 40 = 350.
    ASSERT_DOUBLE_EQ(balance(kBank), 350);
    struct Step {
        QString key;
        double bankAfter;
        double cashAfter;
    };
    // Deleting the deposit takes 100 back out (350 to 250), deleting the withdrawal gives 40 back
    // (250 to 290), and deleting the cash deposit moves only the cash account (25 to 0).
    for (const Step& s : {Step{deposit, 250, 25}, Step{withdrawal, 290, 25}, Step{cash, 290, 0}}) {
        const bank::DeletionResult r = bank::DeleteMovement(s.key);
        EXPECT_EQ(r.outcome, bank::DeletionOutcome::Deleted) << s.key.toStdString();
        EXPECT_FALSE(exists(s.key));
        EXPECT_DOUBLE_EQ(balance(kBank), s.bankAfter) << s.key.toStdString();
        EXPECT_DOUBLE_EQ(balance(kCash), s.cashAfter) << s.key.toStdString();
    }
    // No deletion showed any message.
    EXPECT_TRUE(data->responder.messages().empty());
}

TEST_F(MovementDeletionTest, OneLegOfATransferLeavesTheOther) {
    // The two legs are separate movements on two accounts: deleting the outgoing one restores the
    // bank to 290 and leaves the incoming leg and the other bank's 30 in place.
    const QString out = add(kBank, QStringLiteral("20260310"), 0, 30);
    const QString in = add(kOther, QStringLiteral("20260310"), 30, 0);
    EXPECT_EQ(bank::DeleteMovement(out).outcome, bank::DeletionOutcome::Deleted);
    EXPECT_TRUE(exists(in));
    EXPECT_DOUBLE_EQ(balance(kBank), 290);
    EXPECT_DOUBLE_EQ(balance(kOther), 30);
}

TEST_F(MovementDeletionTest, APaymentReopensExactlyTheDeadlinesItPaid) {
    // Both are flagged as payments; before the deletion the bank stands at 290 + 500 + 70 = 860.
    const QString payment = add(kBank, QStringLiteral("20260301"), 500, 0, 1.0);
    const QString otherPayment = add(kBank, QStringLiteral("20260302"), 70, 0, 1.0);
    deadline(t->sd, QStringLiteral("00000001"), payment, 300);
    deadline(t->sd, QStringLiteral("00000002"), otherPayment, 70);
    deadline(t->sd, QStringLiteral("00000003"), payment, 200);
    deadline(t->sd, QStringLiteral("00000004"), QString(), 50);  // the remainder left open
    // A supplier deadline that names the same number stands for a payment of
    // the other side in a muddled archive: the walk of both sides finds it.
    deadline(t->sf, QStringLiteral("00000001"), otherPayment, 90);
    const DeadlineRecord before1 = read(t->sd, QStringLiteral("00000001"));

    // Deleting the 500 payment takes it back out, 860 - 500 = 360, and reopens only the two
    // customer deadlines that name it, listed by key.
    const bank::DeletionResult r = bank::DeleteMovement(payment);
    ASSERT_EQ(r.outcome, bank::DeletionOutcome::Deleted);
    EXPECT_EQ(r.reopenedCustomerDeadlines, (QStringList{QStringLiteral("00000001"), QStringLiteral("00000003")}));
    EXPECT_TRUE(r.reopenedSupplierDeadlines.isEmpty());
    EXPECT_DOUBLE_EQ(balance(kBank), 360);

    // Reopening clears the payment date and the paying movement but keeps the payment kind.
    for (const char* key : {"00000001", "00000003"}) {
        const DeadlineRecord d = read(t->sd, QLatin1String(key));
        EXPECT_TRUE(d.paymentDate.isEmpty()) << key;
        EXPECT_TRUE(d.paymentMove.isEmpty()) << key;
        EXPECT_EQ(d.paymentKind, QStringLiteral("rb")) << key;
    }
    // Nothing else of a reopened deadline moves.
    DeadlineRecord expected = before1;
    expected.paymentDate.clear();
    expected.paymentMove.clear();
    const DeadlineRecord after1 = read(t->sd, QStringLiteral("00000001"));
    // Invoice, party, amount, due date and the combined party and due-date key all match the
    // record read before the deletion.
    EXPECT_EQ(after1.invoiceNumber, expected.invoiceNumber);
    EXPECT_EQ(after1.invoiceDate, expected.invoiceDate);
    EXPECT_EQ(after1.partyCode, expected.partyCode);
    EXPECT_DOUBLE_EQ(after1.amount, expected.amount);
    EXPECT_EQ(after1.dueDate, expected.dueDate);
    EXPECT_EQ(after1.partyDueKey, expected.partyDueKey);

    // The deadline paid by the other payment, the one left open and the supplier deadline sharing
    // key 00000001 but naming another movement are all left as they were.
    EXPECT_EQ(read(t->sd, QStringLiteral("00000002")).paymentMove, otherPayment);
    EXPECT_TRUE(read(t->sd, QStringLiteral("00000004")).paymentMove.isEmpty());
    EXPECT_EQ(read(t->sf, QStringLiteral("00000001")).paymentMove, otherPayment);
    EXPECT_TRUE(data->responder.messages().empty());
}

TEST_F(MovementDeletionTest, WhichDeadlinesAMovementReopens) {
    // By side and by flag: only a movement flagged as a payment reopens, and
    // it reopens whatever side holds its number.
    struct Case {
        const char* name;
        double flag;
        bool customerNamesIt;
        bool supplierNamesIt;
        int customersReopened;
        int suppliersReopened;
    };
    // Each case posts an outgoing movement of 10 and one deadline per side under the same key; a
    // side that does not name the movement names 99999999, which no movement here holds.
    const Case cases[] = {
        {"supplier payment", 1.0, false, true, 0, 1},
        {"customer payment", 1.0, true, false, 1, 0},
        {"hand-entered movement", 0.0, true, true, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = add(kBank, QStringLiteral("20260405"), 0, 10, c.flag);
        // Zero-padded to eight digits, so the three cases use 00000001 to 00000003 and never share
        // a deadline.
        const QString dkey = QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0'));
        deadline(t->sd, dkey, c.customerNamesIt ? key : QStringLiteral("99999999"), 10);
        deadline(t->sf, dkey, c.supplierNamesIt ? key : QStringLiteral("99999999"), 10);
        const bank::DeletionResult r = bank::DeleteMovement(key);
        ASSERT_EQ(r.outcome, bank::DeletionOutcome::Deleted);
        EXPECT_EQ(r.reopenedCustomerDeadlines.size(), c.customersReopened);
        EXPECT_EQ(r.reopenedSupplierDeadlines.size(), c.suppliersReopened);
        // A reopened deadline has an empty paying movement, one not reopened keeps its key; the
        // unflagged movement reopens neither side although both name it.
        EXPECT_EQ(read(t->sd, dkey).paymentMove.isEmpty(), c.customersReopened == 1);
        EXPECT_EQ(read(t->sf, dkey).paymentMove.isEmpty(), c.suppliersReopened == 1);
    }
}

TEST_F(MovementDeletionTest, AMovementGoneElsewhereIsReportedAndTheOthersAreStillDeleted) {
    const QString first = add(kBank, QStringLiteral("20260310"), 100, 0);
    const QString second = add(kBank, QStringLiteral("20260311"), 0, 40);
    // One queued answer for the one message that the missing key raises.
    data->responder.answer(1);
    // One result comes back per key, in the order given: the unknown key is reported missing and
    // does not stop the keys after it, and the empty key raises no message, though its result is
    // not checked here.
    const auto results = bank::DeleteMovements({QStringLiteral("00000099"), first, QString(), second});
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].outcome, bank::DeletionOutcome::Missing);
    EXPECT_EQ(results[1].outcome, bank::DeletionOutcome::Deleted);
    EXPECT_EQ(results[3].outcome, bank::DeletionOutcome::Deleted);
    // Both real movements were deleted, so the bank is back at 350 - 100 + 40 = 290.
    EXPECT_DOUBLE_EQ(balance(kBank), 290);
    // Only the missing movement raised a message, naming the read, the movements archive and the
    // code 8502.
    ASSERT_EQ(data->responder.messages().size(), 1u);
    const QString text = data->responder.messages().front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("lettura dati"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("mov. cassa"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8502"))) << text.toStdString();
}

TEST_F(MovementDeletionTest, AnAccountThatCannotBeReadKeepsTheMovement) {
    // A movement of an account that is not there: the balance cannot take it
    // back, so the movement stays where it was.
    CashMovementRecord m;
    // Written directly, with its account-and-date key built by hand, because it must name 00077,
    // where no account is stored.
    m.bankAccountCode = QStringLiteral("00077");
    m.movementDate = QStringLiteral("20260310");
    m.accountDateKey = m.bankAccountCode + m.movementDate;
    m.incomingAmount = 10;
    ASSERT_EQ(t->cx.put(QStringLiteral("00000050"), m, vmx::Add), vmx::Ok);
    data->responder.answer(1);
    // With no balance to take the amount back from, the deletion fails and the movement stays; the
    // error is both shown and written to the error log.
    EXPECT_EQ(bank::DeleteMovement(QStringLiteral("00000050")).outcome, bank::DeletionOutcome::Failed);
    EXPECT_TRUE(exists(QStringLiteral("00000050")));
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_TRUE(data->responder.messages().front().text.contains(QStringLiteral("8503")));
    EXPECT_TRUE(data->errorLog().contains(QStringLiteral("8503")));
}

TEST_F(MovementDeletionTest, DeadlinesThatCannotBeReopenedUndoTheWholeDeletion) {
    const QString payment = add(kBank, QStringLiteral("20260301"), 500, 0, 1.0);
    deadline(t->sd, QStringLiteral("00000001"), payment, 500);
    // The supplier deadlines' archive is gone: the customer side was already
    // reopened when the supplier side fails, and that is taken back too.
    t->sf.close();
    // Closed first, then removed from storage, so the deletion fails when it reaches the supplier
    // side.
    ASSERT_EQ(vmx::VmxKill(ArchiveName(QStringLiteral("sf"))), vmx::Ok);
    // Messages with no queued answer go to this handler, which ignores them.
    data->responder.onUnexpected = [](const testsupport::RecordedMessage&) {};
    EXPECT_EQ(bank::DeleteMovement(payment).outcome, bank::DeletionOutcome::Failed);
    EXPECT_TRUE(exists(payment));
    // Nothing of the deletion stands: the movement exists, the balance is still 290 + 500 = 790,
    // and the customer deadline names the payment again.
    EXPECT_DOUBLE_EQ(balance(kBank), 790);
    EXPECT_EQ(read(t->sd, QStringLiteral("00000001")).paymentMove, payment);
    EXPECT_FALSE(data->responder.messages().empty());
}

TEST_F(MovementDeletionTest, ADeadlineThatCannotBeRewrittenIsReportedAndTheWalkGoesOn) {
    // Four deadlines of 150 are paid by one payment of 600; the bank stands at 290 + 600 = 890.
    const QString payment = add(kBank, QStringLiteral("20260301"), 600, 0, 1.0);
    for (const char* key : {"00000001", "00000002", "00000003", "00000004"})
        deadline(t->sd, QLatin1String(key), payment, 150);
    // The storage refuses to rewrite two of the four deadlines, as a damaged
    // page or a full disk would.
    vmx::commitAll();
    const QString name = ArchiveName(QStringLiteral("sd"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(vmx::databaseFile(name).toUtf8().constData(), &db), SQLITE_OK);
    const QString sql = QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 WHEN OLD._pk IN ('00000002', "
                                       "'00000003') BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                            .arg(vmx::locate(name).table);
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // Two queued answers, one for each message the deletion shows.
    data->responder.answer(1);
    data->responder.answer(1);
    const bank::DeletionResult r = bank::DeleteMovement(payment);
    EXPECT_EQ(r.outcome, bank::DeletionOutcome::Failed);
    // Both failures were met: the walk went on past the first.
    EXPECT_EQ(r.notReopened, (QStringList{QStringLiteral("00000002"), QStringLiteral("00000003")}));
    // The customer deadlines that were reopened are reported as none, because their reopening was
    // taken back.
    EXPECT_TRUE(r.reopenedCustomerDeadlines.isEmpty());
    // The report of the first failure, then, once the operation is over,
    // every deadline that stopped the deletion; nothing of the deletion
    // stands.
    ASSERT_EQ(data->responder.messages().size(), 2u);
    const QString text = data->responder.messages().front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("scad. clienti rd"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8506"))) << text.toStdString();
    // The closing message names the movement and lists the deadlines that failed in key order,
    // joined by a comma and a blank.
    EXPECT_EQ(data->responder.messages().back().text,
              QStringLiteral("Il movimento %1 non è stato cancellato: non è stato possibile riaprire le scadenze "
                             "00000002, 00000003")
                  .arg(payment));
    EXPECT_TRUE(exists(payment));
    // The balance and all four deadlines are as they were before the deletion, including the two
    // the trigger did not refuse.
    EXPECT_DOUBLE_EQ(balance(kBank), 890);
    for (const char* key : {"00000001", "00000002", "00000003", "00000004"})
        EXPECT_EQ(read(t->sd, QLatin1String(key)).paymentMove, payment) << key;
}

TEST_F(MovementDeletionTest, TheListRunsFromTheDateOn) {
    // The three movements take keys 00000001 to 00000003 in the order they are added, not in date
    // order.
    add(kBank, QStringLiteral("20260310"), 100, 0, 0, QStringLiteral("Versamento contanti"));
    add(kCash, QStringLiteral("20260305"), 0, 1234567.5, 0, QStringLiteral("Acquisto"));
    // A 45-character description, longer than its 41-character column.
    add(kBank, QStringLiteral("20260320"), 0, 12.3, 0, QString(45, QLatin1Char('x')));
    struct Case {
        const char* from;
        QStringList keys;
    };
    // The list starts at the given date, that date included, and runs in date order: from 20260310
    // the movement of that day is listed, and from 20261231 nothing is left.
    const Case cases[] = {
        {"20260101", {QStringLiteral("00000002"), QStringLiteral("00000001"), QStringLiteral("00000003")}},
        {"20260310", {QStringLiteral("00000001"), QStringLiteral("00000003")}},
        {"20260311", {QStringLiteral("00000003")}},
        {"20261231", {}},
    };
    for (const Case& c : cases) {
        const QStringList lines = bank::DeletionList(QLatin1String(c.from));
        QStringList keys;
        for (const QString& l : lines) {
            // Every line is 92 characters: date and blank 11, description 41, incoming 12,
            // outgoing 12, eight blanks, key 8.
            EXPECT_EQ(l.size(), 92) << l.toStdString();
            keys << bank::KeyOfDeletionLine(l);
        }
        EXPECT_EQ(keys, c.keys) << c.from;
    }
    const QStringList all = bank::DeletionList(QStringLiteral("20260101"));
    ASSERT_EQ(all.size(), 3);
    // Dates show as day, month, year; the cash purchase leaves the incoming column blank and shows
    // 1234567.5 as "1.234.567,50" in the outgoing column.
    EXPECT_EQ(all[0], QStringLiteral("05/03/2026 Acquisto") + QString(33, QLatin1Char(' ')) + QString(12, QLatin1Char(' ')) +
                          QStringLiteral("1.234.567,50") + QString(8, QLatin1Char(' ')) + QStringLiteral("00000002"));
    // The deposit's 100 sits right-aligned in the incoming column, with the outgoing column blank.
    EXPECT_EQ(all[1], QStringLiteral("10/03/2026 Versamento contanti") + QString(22, QLatin1Char(' ')) +
                          QStringLiteral("      100,00") + QString(12, QLatin1Char(' ')) + QString(8, QLatin1Char(' ')) +
                          QStringLiteral("00000001"));
    // A description past its column is cut; the key stays at the end.
    EXPECT_EQ(all[2].mid(11, 41), QString(41, QLatin1Char('x')));
    // Characters 64 to 75 are the outgoing column, where 12.3 appears right-aligned as "12,30".
    EXPECT_EQ(all[2].mid(64, 12), QStringLiteral("       12,30"));
}

}  // namespace
