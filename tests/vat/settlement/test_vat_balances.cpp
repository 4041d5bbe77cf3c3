// The year's VAT balances: which slot each period carries in and out, and
// the record read, and one slot changed under the record's lock.

#include "vat/settlement/VatBalances.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include "shared/State.h"

#include <QTemporaryDir>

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

TEST(VatBalanceSlots, ASlotIsReplacedAndTheOthersKeptAsStored) {
    testsupport::TestData data(true);
    Table<VatBalanceRecord> si("si");
    ASSERT_EQ(si.open(), vmx::Ok);
    BalanceSlots stored{};
    for (int k = 1; k <= 13; ++k) stored[std::size_t(k)] = k * 10.25;
    ASSERT_EQ(si.put(QStringLiteral("1"), BalanceRecordOf(stored), vmx::Store), vmx::Ok);
    BalanceSlots balances{};
    ASSERT_EQ(ReadBalances(balances, 994), vmx::Ok);
    EXPECT_EQ(balances, stored);
    // Another workstation stores slot 5 after this one read the record: the
    // change of slot 3 reads it afresh and keeps it.
    stored[5] = -77;
    ASSERT_EQ(si.put(QStringLiteral("1"), BalanceRecordOf(stored), vmx::Replace), vmx::Ok);
    ASSERT_EQ(ReplaceBalanceSlot(3, -0.01, 994, 1000), vmx::Ok);
    ASSERT_EQ(ReplaceBalanceSlot(13, 150.5, 448, 448), vmx::Ok);
    stored[3] = -0.01;
    stored[13] = 150.5;
    BalanceSlots again{};
    ASSERT_EQ(ReadBalances(again, 994), vmx::Ok);
    EXPECT_EQ(again, stored);
    EXPECT_TRUE(data.responder.messages().empty());
    // The lock is let go: the record can be locked again.
    EXPECT_EQ(si.lock(QStringLiteral("1")), vmx::Ok);
    si.unlock(QStringLiteral("1"));
}

TEST(VatBalanceSlots, AFailedReadWritesNothing) {
    testsupport::TestData data(true);
    data.responder.answer(1);
    EXPECT_EQ(ReplaceBalanceSlot(2, 99, 994, 1000), vmx::NotFound);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  994")));
    Table<VatBalanceRecord> si("si");
    ASSERT_EQ(si.open(), vmx::Ok);
    VatBalanceRecord r;
    EXPECT_EQ(si.find(QStringLiteral("1"), r), vmx::NotFound);
}

TEST(VatBalanceSlots, AnArchiveThatWillNotOpenIsReportedAndSoIsTheRead) {
    const struct {
        const char* name;
        bool replace;
    } cases[] = {{"read", false}, {"replace", true}};
    for (const auto& c : cases) {
        testsupport::TestData data(true);
        // A data folder without archives: "si" will not open.
        QTemporaryDir empty;
        const QString dataPath = G.DataPath;
        G.DataPath = empty.path() + QLatin1Char('/');
        for (int i = 0; i < 3; ++i) data.responder.answer(1);
        BalanceSlots balances{};
        balances[4] = 3;
        const qint16 st = c.replace ? ReplaceBalanceSlot(4, 12, 447, 1000) : ReadBalances(balances, 447);
        EXPECT_NE(st, vmx::Ok) << c.name;
        // The failed open (after the reporter's own notice of a missing
        // file), then the failed read.
        const auto& messages = data.responder.messages();
        ASSERT_GE(messages.size(), 2u) << c.name;
        EXPECT_TRUE(messages[messages.size() - 2].text.contains(QStringLiteral("Posizione:  34"))) << c.name;
        EXPECT_TRUE(messages[messages.size() - 1].text.contains(QStringLiteral("Posizione:  447"))) << c.name;
        EXPECT_TRUE(messages[messages.size() - 1].text.contains(QStringLiteral("lettura dati"))) << c.name;
        if (!c.replace) {
            EXPECT_EQ(balances, BalanceSlots{}) << c.name;
        }
        G.DataPath = dataPath;
    }
}
