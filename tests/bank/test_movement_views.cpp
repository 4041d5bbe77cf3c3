// The walks behind the movement views and prints: one account's movements
// with its running balance, every movement between two dates with the
// balance of the whole year before them, and the cells of the grid rows.

#include "bank/AccountList.h"
#include "bank/MovementViews.h"
#include "bank/Posting.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

using namespace banktest;

namespace {

class MovementViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        ASSERT_EQ(EnsureBankArchives(), vmx::Ok);
        t = std::make_unique<Tables>();
        for (qint16 st : {t->pr.open(), t->cc.open(), t->cx.open()}) ASSERT_EQ(st, vmx::Ok);
        account(kBank, QStringLiteral("Banca Uno"));
        account(kOther, QStringLiteral("Banca Due"));
        // A fresh test year has no cash account: it is added as a new company has it.
        account(kCash, QLatin1String(bank::kCashOnHandName));
    }
    void account(const QString& key, const QString& name) {
        BankAccountRecord r;
        r.bankAccountName = name;
        r.balance = 1000;  // the views never read it
        ASSERT_EQ(t->cc.put(key, r, vmx::Add), vmx::Ok);
    }
    void add(const QString& account, const QString& date, double in, double out,
             const QString& description = QStringLiteral("Movimento")) {
        CashMovementRecord m;
        m.bankAccountCode = account;
        m.movementDate = date;
        m.description = description;
        m.incomingAmount = in;
        m.outgoingAmount = out;
        QString key;
        ASSERT_EQ(bank::AddMovement(t->pr.handle(), t->cx.handle(), t->cc.handle(), m, {1, 2, 3, 4, 5}, key), vmx::Ok);
    }
    static QList<QStringList> rows(const std::vector<bank::WalkedMovement>& walked, bool withReference) {
        QList<QStringList> out;
        for (const auto& w : walked) out << bank::GridRow(w, withReference);
        return out;
    }

    std::unique_ptr<testsupport::TestData> data;
    struct Tables {
        Table<CounterRecord> pr{"pr"};
        Table<BankAccountRecord> cc{"cc"};
        Table<CashMovementRecord> cx{"cx"};
    };
    std::unique_ptr<Tables> t;
};

TEST_F(MovementViewsTest, AnAccountsRowsCarryItsRunningBalanceInDateOrder) {
    // Added out of date order and mixed with another account's movements.
    add(kBank, QStringLiteral("20260312"), 0, 30, QStringLiteral("Prelievo"));
    add(kOther, QStringLiteral("20260301"), 500, 0);
    add(kBank, QStringLiteral("20260312"), 1234.5, 0, QStringLiteral("Versamento"));
    add(kBank, QStringLiteral("20260305"), 0, 50, QStringLiteral("Commissioni"));
    add(kCash, QStringLiteral("20260301"), 20, 0);
    const QList<QStringList> expected{
        {QStringLiteral("05/03/2026"), QStringLiteral("Commissioni"), QString(), QStringLiteral("50,00"),
         QStringLiteral("-50,00")},
        {QStringLiteral("12/03/2026"), QStringLiteral("Prelievo"), QString(), QStringLiteral("30,00"),
         QStringLiteral("-80,00")},
        {QStringLiteral("12/03/2026"), QStringLiteral("Versamento"), QStringLiteral("1.234,50"), QString(),
         QStringLiteral("1.154,50")},
    };
    EXPECT_EQ(rows(bank::AccountMovements(kBank), false), expected);
    // An account without movements, and a code that names none.
    EXPECT_TRUE(bank::AccountMovements(QStringLiteral("00059")).empty());
    EXPECT_TRUE(bank::AccountMovements(QString()).empty());
}

TEST_F(MovementViewsTest, TheBalanceCountsInTenThousandths) {
    // Ten deposits of 0,10 and one withdrawal of 1,00: exactly nothing left,
    // where doubles would leave a trace.
    for (int i = 0; i < 10; ++i) add(kBank, QStringLiteral("20260310"), 0.1, 0);
    add(kBank, QStringLiteral("20260311"), 0, 1.0);
    const auto walked = bank::AccountMovements(kBank);
    ASSERT_EQ(walked.size(), 11u);
    EXPECT_TRUE(walked.back().balance.isZero());
    EXPECT_EQ(bank::GridRow(walked.back(), false).at(4), QStringLiteral("0,00"));
    bank::RunningBalance b;
    b.add(0.00005, 0);  // half a ten-thousandth goes to the even figure
    EXPECT_EQ(b.tenThousandths(), 0);
    b.add(0.00015, 0);
    EXPECT_EQ(b.tenThousandths(), 2);
}

TEST_F(MovementViewsTest, EveryAccountBetweenTwoDates) {
    add(kBank, QStringLiteral("20260310"), 200, 0, QStringLiteral("Versamento"));
    add(kCash, QStringLiteral("20260320"), 0, 50, QStringLiteral("Spese"));
    add(kOther, QStringLiteral("20260320"), 10, 0, QStringLiteral("Interessi"));
    add(kBank, QStringLiteral("20260401"), 5, 0, QStringLiteral("Dopo"));
    struct Case {
        const char* name;
        const char* first;
        const char* last;
        QList<QStringList> rows;
    };
    const QStringList spese{QStringLiteral("20/03/2026"), QStringLiteral("Spese"), QString(), QStringLiteral("50,00"),
                            QStringLiteral("150,00"), QStringLiteral("Cassa contante")};
    const QStringList interessi{QStringLiteral("20/03/2026"), QStringLiteral("Interessi"), QStringLiteral("10,00"),
                                QString(), QStringLiteral("160,00"), QStringLiteral("Banca Due")};
    const Case cases[] = {
        // The movement of 10/03 counts in the balance but is not shown.
        {"second half of March", "20260315", "20260331", {spese, interessi}},
        {"one day", "20260320", "20260320", {spese, interessi}},
        {"last date before the first", "20260331", "20260315", {}},
        {"after every movement", "20260501", "20261231", {}},
        // An unfinished date sorts after every digit: nothing is after it.
        {"unfinished first date", "2026____", "20261231", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(bank::AllMovements(QLatin1String(c.first), QLatin1String(c.last)), true), c.rows) << c.name;
    const auto all = bank::AllMovements(QStringLiteral("20260101"), QStringLiteral("20261231"));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.front().accountName, QStringLiteral("Banca Uno"));
    EXPECT_DOUBLE_EQ(all.back().balance.value(), 165);
}

TEST_F(MovementViewsTest, AMovementWhoseAccountIsGoneShowsNoName) {
    add(kBank, QStringLiteral("20260310"), 200, 0);
    add(kOther, QStringLiteral("20260311"), 10, 0);
    ASSERT_EQ(t->cc.remove(kOther), vmx::Ok);
    const auto all = bank::AllMovements(QStringLiteral("20260101"), QStringLiteral("20261231"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].accountName, QStringLiteral("Banca Uno"));
    EXPECT_TRUE(all[1].accountName.isEmpty());
}

// The view grids keep only what their rows show: their lines give the same
// keys and cells as the walks of whole records, empty descriptions, "&",
// an account that is gone and the dates of one day included.
TEST_F(MovementViewsTest, TheViewLinesShowWhatTheWholeRecordsShow) {
    add(kBank, QStringLiteral("20260312"), 0, 30, QStringLiteral("Prelievo & commissioni"));
    add(kOther, QStringLiteral("20260301"), 500, 0, QString());
    add(kBank, QStringLiteral("20260312"), 1234.5, 0, QStringLiteral("Versamento"));
    add(kCash, QStringLiteral("20260305"), 0.00015, 0, QStringLiteral("Resto"));
    add(kBank, QStringLiteral("20260401"), 0, 0.1, QString());
    ASSERT_EQ(t->cc.remove(kOther), vmx::Ok);
    const auto same = [](const auto& lines, const std::vector<bank::WalkedMovement>& walked, bool withReference) {
        ASSERT_EQ(lines.size(), walked.size());
        for (std::size_t i = 0; i < walked.size(); ++i) {
            const bank::MovementLine line = lines[i];
            EXPECT_EQ(line.key, walked[i].key) << i;
            EXPECT_EQ(line.date, walked[i].movement.movementDate) << i;
            EXPECT_EQ(bank::GridRow(line, withReference), bank::GridRow(walked[i], withReference)) << i;
        }
    };
    for (const QString& code : {kBank, kOther, kCash, QStringLiteral("00059")})
        same(bank::AccountMovementLines(code), bank::AccountMovements(code), false);
    const char* limits[][2] = {{"20260101", "20261231"}, {"20260305", "20260312"}, {"20260402", "20261231"}};
    for (const auto& l : limits)
        same(bank::AllMovementLines(QLatin1String(l[0]), QLatin1String(l[1])),
             bank::AllMovements(QLatin1String(l[0]), QLatin1String(l[1])), true);
    EXPECT_EQ(bank::AllMovementLines(QStringLiteral("20260101"), QStringLiteral("20261231")).size(), 5u);
}

// The walk of a view counts the whole list without reading a movement
// whole: the texts of a line are read when it is asked for, and only then.
// A movement deleted after the walk keeps its figures and shows no text.
TEST_F(MovementViewsTest, TheViewLinesReadTheTextsOfTheLinesAskedForOnly) {
    for (int i = 0; i < 30; ++i)
        add(kBank, QStringLiteral("202603%1").arg(1 + i / 3, 2, 10, QLatin1Char('0')), i % 2 ? 0 : 10.05, i % 2 ? 3.3 : 0,
            QStringLiteral("Movimento %1").arg(i));
    add(kOther, QStringLiteral("20260305"), 7, 0);
    const auto walked = bank::AccountMovements(kBank);
    const bank::MovementLines lines = bank::AccountMovementLines(kBank);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.recordsRead(), 0);
    EXPECT_EQ(lines.dateRuns(), 10u);
    EXPECT_EQ(lines.runStart(9), 27u);
    EXPECT_EQ(lines.runDate(9), QStringLiteral("20260310"));
    const std::vector<bank::MovementLine> page = lines.read(12, 5);
    ASSERT_EQ(page.size(), 5u);
    EXPECT_EQ(lines.recordsRead(), 5);
    for (std::size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(page[i].key, walked[12 + i].key);
        EXPECT_EQ(bank::GridRow(page[i], false), bank::GridRow(walked[12 + i], false));
    }
    // Past the end: what there is.
    EXPECT_EQ(lines.read(28, 5).size(), 2u);
    EXPECT_TRUE(lines.read(30, 5).empty());

    ASSERT_EQ(t->cx.remove(walked[13].key), vmx::Ok);
    const bank::MovementLine gone = lines[13];
    EXPECT_TRUE(gone.key.isEmpty());
    EXPECT_TRUE(gone.description.isEmpty());
    EXPECT_EQ(gone.date, QStringLiteral("20260305"));
    EXPECT_EQ(gone.outgoingAmount, 3.3);
    EXPECT_EQ(gone.balance, walked[13].balance.amount());
    EXPECT_EQ(lines[14].description, QStringLiteral("Movimento 14"));
}

// The views and prints name an account by the one rule of every account
// box: the whole name, in another letter case only when one account has it.
TEST_F(MovementViewsTest, AccountsAreFoundByTheirWholeName) {
    struct Case {
        QString name;
        bool found;
        QString code;
    };
    const Case cases[] = {
        {QStringLiteral("Banca Uno"), true, kBank},
        {QStringLiteral("Cassa contante"), true, kCash},
        {QStringLiteral("banca uno"), true, kBank},
        {QStringLiteral("Banca"), false, QString()},
        {QStringLiteral("Banca Tre"), false, QString()},
        {QString(), false, QString()},
    };
    const std::vector<bank::AccountName> accounts = bank::MovementAccounts();
    for (const Case& c : cases) {
        const int i = bank::AccountIndexOfText(accounts, c.name);
        EXPECT_EQ(i >= 0, c.found) << c.name.toStdString();
        EXPECT_EQ(i >= 0 ? accounts[size_t(i)].code : QString(), c.code) << c.name.toStdString();
    }
}

}  // namespace
