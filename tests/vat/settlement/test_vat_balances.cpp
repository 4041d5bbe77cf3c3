// The year's VAT balances: which slot each period carries in and out, and
// the record read and written whole.

#include "vat/settlement/VatBalances.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

using namespace settlement;

TEST(VatBalanceSlots, EachPeriodCarriesInTheSlotBeforeAndOutItsOwn) {
    const struct {
        bool quarterly;
        int number;
        int in;
        int own;
    } cases[] = {{false, 1, 13, 1}, {false, 2, 1, 2}, {false, 3, 2, 3}, {false, 12, 11, 12},
                 {true, 1, 13, 1},  {true, 2, 1, 2},  {true, 4, 3, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(CarriedInSlot({c.quarterly, c.number}), c.in) << c.quarterly << ' ' << c.number;
        EXPECT_EQ(OwnSlot({c.quarterly, c.number}), c.own) << c.quarterly << ' ' << c.number;
    }
}

TEST(VatBalanceSlots, TheRecordIsReadAndWrittenWhole) {
    testsupport::TestData data(true);
    {
        Table<VatBalanceRecord> si("si");
        ASSERT_EQ(si.open(), vmx::Ok);
        ASSERT_EQ(si.put(QStringLiteral("1"), VatBalanceRecord{}, vmx::Store), vmx::Ok);
    }
    BalanceSlots balances{};
    ASSERT_EQ(ReadBalances(balances, 994), vmx::Ok);
    for (double v : balances) EXPECT_EQ(v, 0);
    balances[3] = -0.01;
    balances[13] = 150.5;
    ASSERT_EQ(WriteBalances(balances, 1000), vmx::Ok);
    BalanceSlots again{};
    ASSERT_EQ(ReadBalances(again, 994), vmx::Ok);
    EXPECT_EQ(again, balances);
    EXPECT_TRUE(data.responder.messages().empty());
}
