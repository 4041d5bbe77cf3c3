// Bank and cash movements as every writer posts them: numbered, added and
// carried into the balance together.

#include "bank/AccountList.h"
#include "bank/Posting.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh data directory holding the bank archives and two accounts. The account
// "00058" ("Banca Uno") starts at a balance of 50, and the cash-on-hand account starts with its
// record's default balance.
class PostingTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        ASSERT_EQ(EnsureBankArchives(), vmx::Ok);
        t = std::make_unique<Tables>();
        ASSERT_EQ(t->pr.open(), vmx::Ok);
        ASSERT_EQ(t->cc.open(), vmx::Ok);
        ASSERT_EQ(t->cx.open(), vmx::Ok);
        BankAccountRecord bank;
        bank.bankAccountName = QStringLiteral("Banca Uno");
        bank.balance = 50;
        ASSERT_EQ(t->cc.put(QStringLiteral("00058"), bank, vmx::Add), vmx::Ok);
        BankAccountRecord cash;
        cash.bankAccountName = QLatin1String(bank::kCashOnHandName);
        ASSERT_EQ(t->cc.put(QLatin1String(bank::kCashOnHandCode), cash, vmx::Store), vmx::Ok);
    }
    // Reads the stored balance of an account. If the find fails, EXPECT_EQ records a failure and
    // the balance of a default record is returned.
    double balance(const QString& key) {
        BankAccountRecord r;
        EXPECT_EQ(t->cc.find(key, r), vmx::Ok);
        return r.balance;
    }
    // Every movement is dated 20260310. accountDateKey is left unset here, so the test shows
    // whether AddMovement derives it.
    CashMovementRecord movement(const QString& account, double in, double out) {
        CashMovementRecord m;
        m.bankAccountCode = account;
        m.movementDate = QStringLiteral("20260310");
        m.description = QStringLiteral("Versamento");
        m.incomingAmount = in;
        m.outgoingAmount = out;
        return m;
    }
    std::unique_ptr<testsupport::TestData> data;
    // Named once the test's data directory is the current one.
    struct Tables {
        Table<CounterRecord> pr{"pr"};
        Table<BankAccountRecord> cc{"cc"};
        Table<CashMovementRecord> cx{"cx"};
    };
    std::unique_ptr<Tables> t;
    Table<CounterRecord>& pr() { return t->pr; }
    // The same positions are given to every AddMovement call. The reversal in the first test is
    // passed 4 and 5, the last two of them.
    bank::MovementPositions pos{1, 2, 3, 4, 5};
};

TEST_F(PostingTest, MovementTakesTheNextFreeNumberAndMovesTheBalance) {
    // A movement already stored under the next number: the writer moves on,
    // and the counter follows it.
    ASSERT_EQ(t->cx.put(QStringLiteral("00000001"), movement(QStringLiteral("00058"), 1, 0), vmx::Add), vmx::Ok);
    QString key;
    ASSERT_EQ(bank::AddMovement(t->pr.handle(), t->cx.handle(), t->cc.handle(), movement(QStringLiteral("00058"), 100, 0), pos, key),
              vmx::Ok);
    // Number 00000001 is taken, so the writer stores the movement under the next eight-digit
    // number.
    EXPECT_EQ(key, QStringLiteral("00000002"));
    EXPECT_EQ(data->counter(QStringLiteral("mcc")), 2);
    // 50 to begin with, plus 100 incoming, makes 150.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("00058")), 150);
    CashMovementRecord stored;
    ASSERT_EQ(t->cx.find(key, stored), vmx::Ok);
    // The key is the account code "00058" followed by the date "20260310".
    EXPECT_EQ(stored.accountDateKey, QStringLiteral("0005820260310"));

    ASSERT_EQ(bank::AddMovement(t->pr.handle(), t->cx.handle(), t->cc.handle(), movement(QLatin1String(bank::kCashOnHandCode), 0, 30),
                                pos, key),
              vmx::Ok);
    // The cash account began at 0, and an outgoing 30 leaves it at -30.
    EXPECT_DOUBLE_EQ(balance(QLatin1String(bank::kCashOnHandCode)), -30);
    // This takes the incoming 100 back out of 150 without touching the movement archive, which
    // leaves 50.
    ASSERT_EQ(bank::ReverseMovementFromBalance(t->cc.handle(), QStringLiteral("00058"), 100, 0, 4, 5), vmx::Ok);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("00058")), 50);
    EXPECT_TRUE(data->responder.messages().empty());
}

TEST_F(PostingTest, AccountsAreListedByName) {
    // The status starts at -1 so that the check below proves AccountsByName wrote it.
    qint16 st = -1;
    const auto list = bank::AccountsByName(t->cc.handle(), &st);
    EXPECT_EQ(st, vmx::Ok);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].code, QStringLiteral("00058"));
    EXPECT_EQ(list[0].name, QStringLiteral("Banca Uno"));
    EXPECT_EQ(list[1].code, QStringLiteral("99999"));
}

TEST_F(PostingTest, NoAccountNoMovement) {
    // A movement of an account that does not exist is not kept: the balance
    // could not follow it.
    data->responder.onUnexpected = [](const testsupport::RecordedMessage&) {};
    QString key;
    EXPECT_NE(bank::AddMovement(t->pr.handle(), t->cx.handle(), t->cc.handle(), movement(QStringLiteral("00077"), 10, 0), pos, key),
              vmx::Ok);
    EXPECT_TRUE(key.isEmpty());
    CashMovementRecord r;
    // The movement archive has no record at all, not even under a skipped number.
    EXPECT_NE(t->cx.first(r), vmx::Ok);
    EXPECT_FALSE(data->responder.messages().empty());
}

}  // namespace
