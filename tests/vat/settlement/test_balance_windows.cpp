// The two hand-made changes of the year's VAT balances: the previous year's
// balance (slot 13 only) and the balance a chosen month or quarter carries
// out (its own slot, read by the next period as its carried-in balance).
// Neither writes after a read that failed.

#include "vat/settlement/BalanceChange.h"
#include "vat/settlement/PreviousYearCredit.h"
#include "vat/settlement/VatPosition.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace settlement;

namespace balancewindowstest {

// Thirteen balances that differ from one another, credits and debts.
BalanceSlots Distinct() {
    BalanceSlots s{};
    for (int i = 1; i <= 13; ++i) s[i] = (i % 3 ? 1 : -1) * (i * 111.11);
    return s;
}

class BalanceChangeTest : public ::testing::Test {
protected:
    testsupport::TestData data;

    void SetUp() override {
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    void store(const BalanceSlots& saved) {
        Table<VatBalanceRecord> si("si");
        ASSERT_EQ(si.open(), vmx::Ok);
        ASSERT_EQ(si.put(QStringLiteral("1"), BalanceRecordOf(saved), vmx::Store), vmx::Ok);
    }
    BalanceSlots stored() {
        BalanceSlots s{};
        EXPECT_EQ(ReadBalances(s, 0), vmx::Ok);
        return s;
    }
    bool recordExists() {
        Table<VatBalanceRecord> si("si");
        VatBalanceRecord r;
        return si.open() == vmx::Ok && si.find(QStringLiteral("1"), r) == vmx::Ok;
    }
};

TEST_F(BalanceChangeTest, ThePreviousYearBalanceChangesSlot13Only) {
    // A credit, a debt, and 0 that clears the credit: each as typed, the
    // twelve period balances as stored.
    for (double amount : {1250.5, -0.01, 0.0}) {
        store(Distinct());
        ASSERT_EQ(RecordPreviousYearCredit(amount), vmx::Ok);
        BalanceSlots want = Distinct();
        want[13] = amount;
        EXPECT_EQ(stored(), want) << amount;
    }
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(BalanceChangeTest, TheChosenPeriodWritesItsOwnSlotAndNoOther) {
    const struct {
        bool quarterly;
        int month, quarter;
        double value;
        int slot;
    } cases[] = {
        {false, 3, 1, 420.5, 3},    // March: April's carried-in balance
        {false, 12, 4, -80, 12},    // December, read by nothing of the year
        {false, 1, 3, 0, 1},        // 0 clears the balance
        {true, 1, 4, -15.75, 4},    // the month choice does not count
        {true, 6, 2, 99.99, 2},
        {true, 12, 1, 7, 1},
    };
    for (const auto& c : cases) {
        store(Distinct());
        const Period p = ChosenPeriod(c.quarterly, c.month, c.quarter);
        ASSERT_EQ(ChangeVatBalance(p, c.value), vmx::Ok);
        BalanceSlots want = Distinct();
        want[c.slot] = c.value;
        EXPECT_EQ(stored(), want) << c.quarterly << ' ' << c.month << ' ' << c.quarter;
    }
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(BalanceChangeTest, AChangedBalanceIsWhatTheNextPeriodCarriesIn) {
    OpenVatCodesArchive();
    store(BalanceSlots{});
    const struct {
        Period changed;
        double value;
        Period next;
    } cases[] = {
        {{false, 3}, -42.5, {false, 4}},
        {{false, 1}, 310, {false, 2}},
        {{true, 2}, 1234.56, {true, 3}},
        {{true, 1}, -0.01, {true, 2}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ChangeVatBalance(c.changed, c.value), vmx::Ok);
        BalanceSlots now{};
        ASSERT_EQ(ReadBalances(now, 0), vmx::Ok);
        EXPECT_EQ(now[CarriedInSlot(c.next)], c.value);
        VatPosition next;
        ASSERT_TRUE(ComputeVatPosition(c.next, G.civa.handle, next));
        EXPECT_EQ(next.previousBalance, c.value) << c.next.quarterly << ' ' << c.next.number;
    }
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(BalanceChangeTest, PeriodsOutsideTheYearWriteNothing) {
    store(Distinct());
    for (Period p : {Period{false, 0}, Period{false, 13}, Period{true, 5}, Period{true, 0}})
        EXPECT_NE(ChangeVatBalance(p, 1), vmx::Ok) << p.quarterly << ' ' << p.number;
    EXPECT_EQ(stored(), Distinct());
}

TEST_F(BalanceChangeTest, NothingIsWrittenAfterAFailedRead) {
    // Without record "1" the read fails: the one message is the read's, at
    // the caller's position; no write is tried over balances never read.
    data.responder.onUnexpected = nullptr;
    const struct {
        const char* what;
        std::function<qint16()> change;
        const char* position;
    } cases[] = {
        {"previous year", [] { return RecordPreviousYearCredit(100); }, "Posizione:  448"},
        {"period", [] { return ChangeVatBalance({false, 3}, 100); }, "Posizione:  994"},
    };
    for (const auto& c : cases) {
        data.responder.clear();
        data.responder.answer(1);
        EXPECT_NE(c.change(), vmx::Ok) << c.what;
        ASSERT_EQ(data.responder.messages().size(), 1u) << c.what;
        const QString text = data.responder.messages()[0].text;
        EXPECT_TRUE(text.contains(QLatin1String(c.position))) << c.what << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("lettura dati"))) << c.what << ": " << text.toStdString();
        EXPECT_FALSE(recordExists()) << c.what;
    }
}

}  // namespace balancewindowstest
