// The chart's structure tree: what is shown where, in which order, and what
// is left out.

#include "accounts/ChartTree.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

// Builds the chart's structure tree from the `pc` table and checks its indented lines: a root, the
// revenue branch, then the cost branch, each summary account under its nature and each account
// under the summary account of its group code. put writes through the shared chart handle, so
// lines() flushes it before a fresh Table on "pc" reads. Summary accounts without a nature, with
// what lies under them, accounts of a group no summary account holds, and customers and suppliers
// never appear.
void put(const char* number, const char* name, const char* kind, const char* nature, const char* group) {
    AccountRecord r;
    r.accountName = QString::fromUtf8(name);
    r.accountKind = QLatin1String(kind);
    r.accountNature = QLatin1String(nature);
    r.groupCode = QLatin1String(group);
    // Example: a summary account of group "00051" keys as "0005100000", account "00053" of that
    // group as "0005100053"; yet Affitti is listed before Telefono, so within a summary account
    // the names set the order.
    r.orderingKey = r.groupCode + (r.accountKind == QLatin1String("m") ? QStringLiteral("00000") : QLatin1String(number));
    ASSERT_EQ(vmx::VmxPut(G.pc.handle, QLatin1String(number), r, vmx::Add), vmx::Ok);
}

class ChartTreeTest : public ::testing::Test {
protected:
    void SetUp() override { data = std::make_unique<testsupport::TestData>(true); }
    QStringList lines() {
        vmx::VmxFlush(G.pc.handle);
        Table<AccountRecord> pc("pc");
        EXPECT_EQ(pc.open(), vmx::Ok);
        return accounts::TreeLines(accounts::BuildAccountTree(pc));
    }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(ChartTreeTest, AnEmptyChartShowsTheTwoBranches) {
    EXPECT_EQ(lines(), (QStringList{"Piano dei conti", "  Ricavi", "  Costi"}));
}

TEST_F(ChartTreeTest, SummaryAccountsUnderTheirNatureAccountsUnderTheirSummary) {
    put("00051", "SPESE GENERALI", "m", "c", "00051");
    put("00052", "VENDITE", "m", "r", "00052");
    put("00053", "Telefono", "cc", "c", "00051");
    put("00054", "Affitti", "cc", "c", "00051");
    put("00055", "Vendite merci", "cc", "r", "00052");
    put("00056", "ALTRO", "m", "", "00056");        // no nature: left out
    put("00057", "Orfano", "cc", "", "00056");      // under a summary account left out
    put("00058", "Perso", "cc", "c", "00099");      // under no summary account
    put("00059", "acquisti", "m", "c", "00059");    // the text order ignores letter case
    put("00060", "Bianchi Mario", "c", "", "00001");
    put("00061", "Rossi Spa", "f", "", "00002");
    EXPECT_EQ(lines(), (QStringList{"Piano dei conti", "  Ricavi", "    VENDITE", "      Vendite merci", "  Costi",
                                    "    acquisti", "    SPESE GENERALI", "      Affitti", "      Telefono"}));
}

}  // namespace
