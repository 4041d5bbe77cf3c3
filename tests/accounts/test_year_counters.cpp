// The year counters as their window shows and stores them.

#include "accounts/YearCounters.h"
#include "shared/Dates.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

class YearCountersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets fresh TestData and its own "pr" counter table, and SetUp stops at the
        // assertion if that table cannot be opened.
        data = std::make_unique<testsupport::TestData>(true);
        FillMonthNames();
        prTable = std::make_unique<Table<CounterRecord>>("pr");
        ASSERT_EQ(prTable->open(), vmx::Ok);
    }
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<Table<CounterRecord>> prTable;
};

// A text holding a month number from 1 to 12 gives that month's name, so "3" gives Marzo; 0,
// empty, 13 or more, negative and non-numeric texts all give an empty name.
TEST_F(YearCountersTest, PrintedMonths) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("0"), QString()},           // never printed
        {QString(), QString()},
        {QStringLiteral("3"), QStringLiteral("Marzo")},
        {QStringLiteral("12"), QStringLiteral("Dicembre")},
        {QStringLiteral("13"), QString()},
        {QStringLiteral("14"), QString()},          // no month: shown empty, the window still opens
        {QStringLiteral("-1"), QString()},
        {QStringLiteral("abc"), QString()},
    };
    for (const auto& [text, month] : cases) EXPECT_EQ(accounts::PrintedMonthName(text), month) << text.toStdString();
}

TEST_F(YearCountersTest, LoadShowsEachCounterInItsPlace) {
    const char* keys[] = {"prot1", "fv1", "bv", "co", "co1", "or", "bc", "of"};
    // Each key gets 10 times its position, so "bv", the third key, holds 30, and any slot loaded
    // from the wrong key shows up in the array compare.
    for (int i = 0; i < 8; ++i) data->setCounter(QLatin1String(keys[i]), 10 * (i + 1));
    // The registers' months are read from the counters' text: "4" gives Aprile, while "99" is out
    // of range and leaves the sales month empty.
    data->setCounter(QStringLiteral("regia1"), 0, QStringLiteral("4"));
    data->setCounter(QStringLiteral("regiv1"), 0, QStringLiteral("99"));
    const accounts::YearCounters c = accounts::LoadYearCounters(*prTable);
    EXPECT_EQ(c.values, (std::array<qint32, 8>{10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(c.purchaseRegisterMonth, QStringLiteral("Aprile"));
    EXPECT_EQ(c.salesRegisterMonth, QString());
    EXPECT_TRUE(data->responder.messages().empty()) << data->responder.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(YearCountersTest, SaveKeepsEachCountersText) {
    // Every key in kYearCounterKeys starts at 0, so each value found later was written by the
    // save.
    for (const char* key : accounts::kYearCounterKeys) data->setCounter(QLatin1String(key), 0);
    data->setCounter(QStringLiteral("fv1"), 7, QStringLiteral("20240315"));
    data->setCounter(QStringLiteral("bc"), 3, QStringLiteral("20240101"));
    // Values go in key order: fv1, second, takes 125; bc, seventh, takes 70; of, last, takes 8.
    accounts::SaveYearCounters(*prTable, {1, 125, 3, 4, 5, 6, 70, 8});
    CounterRecord r;
    ASSERT_EQ(prTable->find(QStringLiteral("fv1"), r), vmx::Ok);
    EXPECT_EQ(r.counterValue, 125);
    EXPECT_EQ(r.counterText, QStringLiteral("20240315"));
    ASSERT_EQ(prTable->find(QStringLiteral("bc"), r), vmx::Ok);
    EXPECT_EQ(r.counterValue, 70);
    EXPECT_EQ(r.counterText, QStringLiteral("20240101"));
    ASSERT_EQ(prTable->find(QStringLiteral("of"), r), vmx::Ok);
    EXPECT_EQ(r.counterValue, 8);
    // The next number of the invoices follows the one typed.
    qint32 next = 0;
    // Drawing from fv1 after 125 was stored gives 126.
    ASSERT_EQ(DrawNumber(G.pr.handle, QStringLiteral("fv1"), 1, 2, next), vmx::Ok);
    EXPECT_EQ(next, 126);
    EXPECT_TRUE(data->responder.messages().empty()) << data->responder.texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
