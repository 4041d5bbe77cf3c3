// The VAT position of a month or a quarter: which register lines belong to
// the period, which purchase codes count (a code missing from the table
// counts nothing, whatever code came before it), the balance carried in with
// its sign, and the credit or debt that results.

#include "vat/settlement/VatPosition.h"
#include "vat/settlement/RegisterWalk.h"

#include "shared/Catalogue.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/support/Support.h"
#include "vat/registers/VatSlots.h"

#include <gtest/gtest.h>

using namespace settlement;

namespace vatpositiontest {

class VatPositionTest : public ::testing::Test {
protected:
    testsupport::TestData data;

    void SetUp() override {
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        OpenVatCodesArchive();
        ASSERT_NE(G.civa.handle, 0);
        code(0, "22", 22, 0);
        code(1, "ND", 22, 100);
        code(2, "10", 10, 0);
    }

    void code(int slot, const char* c, double rate, qint16 nonDeductible) {
        VatCodeRecord r{QLatin1String(c), rate, nonDeductible, QStringLiteral("Codice ") + QLatin1String(c)};
        ASSERT_EQ(vmx::VmxPut(G.civa.handle, vat::SlotKey(slot), r, vmx::Store), vmx::Ok);
        vmx::VmxFlush(G.civa.handle);
    }
    void balances(const BalanceSlots& saved) {
        Table<VatBalanceRecord> si("si");
        ASSERT_EQ(si.open(), vmx::Ok);
        ASSERT_EQ(si.put(QStringLiteral("1"), BalanceRecordOf(saved), vmx::Store), vmx::Ok);
    }

    struct Line {
        const char* month;
        const char* code;
        double vat;
    };
    // The lines in the given order, which is their primary-key order.
    template <class R>
    void lines(const char* archive, std::initializer_list<Line> ls) {
        Table<R> t(archive);
        ASSERT_EQ(t.open(), vmx::Ok);
        qint64 key = 0;
        for (const Line& l : ls) {
            R r;
            r.month = QLatin1String(l.month);
            r.vatCode = QLatin1String(l.code);
            r.vatAmount = l.vat;
            r.taxableAmount = l.vat * 5;
            ASSERT_EQ(t.put(EightDigits(++key), r, vmx::Store), vmx::Ok);
        }
    }
};

TEST(VatPositionPeriod, TheMonthTextAloneDecides) {
    const struct {
        const char* month;
        bool quarterly;
        int number;
        bool in;
    } cases[] = {
        {"03", false, 3, true},  {"03", false, 4, false}, {"03", true, 1, true},  {"03", true, 2, false},
        {"04", true, 2, true},   {"12", true, 4, true},   {"10", true, 3, false}, {"09", true, 3, true},
        {"3", false, 3, false},  {"3", true, 1, false},   {"", true, 1, false},   {"13", true, 4, false},
        {"12", false, 12, true}, {"01", false, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineFilter::of({c.quarterly, c.number}).accepts(QLatin1String(c.month)), c.in)
            << c.month << ' ' << c.quarterly << ' ' << c.number;
}

TEST_F(VatPositionTest, APurchaseCodeMissingFromTheTableCountsNothingWhateverCameBefore) {
    BalanceSlots saved{};
    saved[2] = -0.01;    // carried into March
    saved[13] = 500;     // carried into January and the first quarter
    balances(saved);
    // A line of a missing code follows a counted code and a non-deductible
    // one: neither answer may be taken over for it.
    lines<PurchaseRegisterLine>("ia", {{"03", "22", 100},
                                       {"03", "XX", 50},
                                       {"03", "ND", 30},
                                       {"03", "XX", 40},
                                       {"03", "", 7},
                                       {"03", "nd", 3},
                                       {"03", "10", -10},
                                       {"04", "22", 1000},
                                       {"01", "22", 11}});
    // Sales and receipts count whatever their code, in the table or not.
    lines<SalesRegisterLine>("iv", {{"03", "ND", 200}, {"03", "ZZ", 5}, {"04", "22", 999}, {"02", "", 60}});
    lines<ReceiptsRegisterLine>("ic", {{"03", "", 20}, {"02", "22", 40}});

    VatPosition march;
    ASSERT_TRUE(ComputeVatPosition({false, 3}, G.civa.handle, march));
    EXPECT_EQ(march.previousBalance, -0.01);
    EXPECT_EQ(march.purchaseVat, 90);
    EXPECT_EQ(march.salesVat, 205);
    EXPECT_EQ(march.receiptsVat, 20);
    EXPECT_DOUBLE_EQ(march.balance(), -135.01);
    EXPECT_TRUE(march.isDebt());
    // The codes the table does not hold, for the window to name: each once,
    // purchases first; the look-up is exact, so "nd" is one of them.
    EXPECT_EQ(march.missing.codes, (QStringList{QStringLiteral("XX"), QStringLiteral("nd"), QStringLiteral("ZZ")}));

    VatPosition firstQuarter;
    ASSERT_TRUE(ComputeVatPosition({true, 1}, G.civa.handle, firstQuarter));
    EXPECT_EQ(firstQuarter.previousBalance, 500);
    EXPECT_EQ(firstQuarter.purchaseVat, 101);
    EXPECT_EQ(firstQuarter.salesVat, 265);
    EXPECT_EQ(firstQuarter.receiptsVat, 60);
    EXPECT_DOUBLE_EQ(firstQuarter.balance(), 276);
    EXPECT_FALSE(firstQuarter.isDebt());

    VatPosition april;
    ASSERT_TRUE(ComputeVatPosition({false, 4}, G.civa.handle, april));
    EXPECT_EQ(april.purchaseVat, 1000);
    EXPECT_EQ(april.salesVat, 999);
    EXPECT_EQ(april.receiptsVat, 0);
    EXPECT_TRUE(april.missing.isEmpty());
    EXPECT_EQ(firstQuarter.missing.codes, march.missing.codes);
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(VatPositionTest, EachPeriodShowsTheBalanceCarriedIntoItWithItsSign) {
    BalanceSlots saved{};
    for (int s = 1; s <= 13; ++s) saved[s] = (s % 2 ? -1 : 1) * (s * 100 + 0.25);
    saved[5] = 0;
    balances(saved);
    const struct {
        bool quarterly;
        int number;
        double carried;  // with its sign: a debt below zero
        const char* shown;
        bool debt;
    } cases[] = {
        {false, 1, -1300.25, "-1.300,25", true}, {false, 2, -100.25, "-100,25", true},
        {false, 4, -300.25, "-300,25", true},    {false, 3, 200.25, "200,25", false},
        {false, 6, 0, "0,00", false},            {false, 12, -1100.25, "-1.100,25", true},
        {true, 1, -1300.25, "-1.300,25", true},  {true, 2, -100.25, "-100,25", true},
        {true, 3, 200.25, "200,25", false},      {true, 4, -300.25, "-300,25", true},
    };
    for (const auto& c : cases) {
        VatPosition p;
        ASSERT_TRUE(ComputeVatPosition({c.quarterly, c.number}, G.civa.handle, p));
        EXPECT_EQ(p.previousBalance, c.carried) << c.quarterly << ' ' << c.number;
        EXPECT_EQ(FormatAmount(p.previousBalance).toStdString(), c.shown) << c.quarterly << ' ' << c.number;
        // Without register lines the period carries on what it received.
        EXPECT_EQ(p.balance(), c.carried);
        EXPECT_EQ(p.isDebt(), c.debt) << c.quarterly << ' ' << c.number;
    }
}

TEST_F(VatPositionTest, ABalanceIsADebtOnlyBelowZeroAtTheCent) {
    const struct {
        double previous, purchases, sales;
        bool debt;
    } cases[] = {
        {0, 0, 0, false},         {0.1, 0.2, 0.3, false},  {0.3, 0, 0.1 + 0.2, false},
        {0, 0, 0.004, false},     {0, 0, 0.005, true},     {0, 0, 0.01, true},
        {-0.01, 0, 0, true},      {10, 0, 10.01, true},
    };
    for (const auto& c : cases) {
        VatPosition p;
        p.previousBalance = c.previous;
        p.purchaseVat = c.purchases;
        p.salesVat = c.sales;
        EXPECT_EQ(p.isDebt(), c.debt) << c.previous << ' ' << c.purchases << ' ' << c.sales;
    }
}

TEST_F(VatPositionTest, NoPositionIsComputedFromBalancesThatCannotBeRead) {
    // The year's record "1" is missing: the read is reported and nothing is
    // summed on top of values that were never read.
    lines<PurchaseRegisterLine>("ia", {{"03", "22", 100}});
    data.responder.onUnexpected = nullptr;
    data.responder.answer(1);
    VatPosition p;
    p.purchaseVat = 77;
    EXPECT_FALSE(ComputeVatPosition({false, 3}, G.civa.handle, p));
    EXPECT_EQ(p.purchaseVat, 0);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  447")))
        << data.responder.messages()[0].text.toStdString();
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("lettura dati")));
}

}  // namespace vatpositiontest
