// The receipts VAT summary: the takings of the internal documents summed by
// rate and split again into taxable amount and VAT.

#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/Table.h"
#include "tests/support/Support.h"
#include "vat/registers/ReceiptsSummary.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Converts a double to the fixed-point amount type, so expected values compare exactly with
// computed ones.
FixedPointAmount ToCurrency(double value) { return FixedPointAmount::fromDouble(value); }

TEST(ReceiptsSplit, GrossAmountsSplitWithTheOneCentCorrection) {
    struct Case {
        double total, rate, taxable, vat;
    };
    // For 10.06 at 22: 10.06 / 1.22 = 8.2459, which rounds to 8.25. Its VAT is 1.815, rounded half
    // up to 1.82, and 8.25 + 1.82 = 10.07. So the taxable drops a cent to 8.24.
    const Case cases[] = {
        {100.00, 22, 81.97, 18.03},  // no correction: 81.97 + 18.03 is the total
        {10.06, 22, 8.24, 1.82},     // 8.25 would carry 1.82 (1.815 half up): one cent too many
        {183.00, 22, 150.00, 33.00},
        {104.00, 4, 100.00, 4.00},
        {110.00, 10, 100.00, 10.00},
        {1.00, 22, 0.82, 0.18},
        {45.50, 0, 45.50, 0},
        {-122.00, 22, -100.00, -22.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " at " << c.rate);
        const InclusiveSplit s = SplitVatInclusive(ToCurrency(c.total), ToCurrency(c.rate));
        EXPECT_EQ(s.taxable, ToCurrency(c.taxable));
        EXPECT_EQ(s.vat, ToCurrency(c.vat));
        // Whatever the rate or sign, taxable plus VAT must give back the gross total exactly; this
        // covers the zero rate and the negative total too.
        EXPECT_EQ(s.taxable + s.vat, ToCurrency(c.total));
    }
}

TEST(ReceiptsSplit, RatesShowAsPlainNumbers) {
    // Whole rates show without decimals, and a fractional rate keeps its own digits.
    EXPECT_EQ(vat::SummaryRateText(22), QStringLiteral("22"));
    EXPECT_EQ(vat::SummaryRateText(4.5), QStringLiteral("4.5"));
    EXPECT_EQ(vat::SummaryRateText(0), QStringLiteral("0"));
}

class ReceiptsSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        xx = std::make_unique<Table<DocumentRecord>>("xx");
        ASSERT_EQ(xx->open(), vmx::Ok);
    }
    // A table whose slot n holds the code and rate given for it.
    static vat::VatTable table(std::initializer_list<std::tuple<int, const char*, double>> codes) {
        vat::VatTable t;
        for (const auto& [slot, code, rate] : codes) {
            t.codes[slot].vatCode = QString::fromUtf8(code);
            t.codes[slot].vatRate = rate;
        }
        return t;
    }
    struct Bucket {
        int slot;
        double rate, taxable, vat;
    };
    // A document of slot 12 (or of `slot`) numbered `number`, dated `date`.
    void document(const QString& number, const QString& date, std::initializer_list<Bucket> buckets, int slot = 12) {
        DocumentRecord d;
        d.slotNumber[slot] = number;
        d.slotDate[slot] = date;
        for (const Bucket& b : buckets) {
            d.bucketRate[b.slot] = b.rate;
            d.bucketTaxable[b.slot] = b.taxable;
            d.bucketVat[b.slot] = b.vat;
        }
        ASSERT_EQ(xx->put(QStringLiteral("%1").arg(++lastKey, 8, 10, QLatin1Char('0')), d, vmx::Add), vmx::Ok);
        xx->flush();
    }
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<Table<DocumentRecord>> xx;
    int lastKey = 0;
};

TEST_F(ReceiptsSummaryTest, EachRateStandsAtItsLowestSlot) {
    // Slot 5 repeats the 0 of slot 2, and slot 7 repeats the 22 of slot 0, so both get the marker
    // instead of a rate.
    const vat::SummaryRates rates =
        vat::SummaryRatesOf(table({{0, "22", 22}, {1, "10", 10}, {2, "E1", 0}, {5, "E2", 0}, {7, "V22", 22}}));
    EXPECT_EQ(rates[0], 22);
    EXPECT_EQ(rates[1], 10);
    EXPECT_EQ(rates[2], 0);
    EXPECT_EQ(rates[5], vat::kRepeatedRateMarker);
    EXPECT_EQ(rates[7], vat::kRepeatedRateMarker);
    EXPECT_EQ(rates[3], vat::kRepeatedRateMarker);  // a free slot repeats the rate 0
}

TEST_F(ReceiptsSummaryTest, TakingsOfTheSpanSummedByRate) {
    const vat::SummaryRates rates =
        vat::SummaryRatesOf(table({{0, "22", 22}, {1, "10", 10}, {2, "E1", 0}, {5, "E2", 0}, {7, "V22", 22}}));
    // Rate 22 sums buckets from slot 0 and slot 7: 122 + 61 = 183 gross, split back into 150 and
    // 33. Rate 0 sums 5 + 2.50. The grand total is 183 + 11 + 7.50 = 201.50.
    document(QStringLiteral("00001"), QStringLiteral("20240310"), {{0, 22, 100.00, 22.00}, {2, 0, 5.00, 0}});
    document(QStringLiteral("00002"), QStringLiteral("20240315"), {{7, 22, 50.00, 11.00}, {5, 0, 2.50, 0}});
    document(QStringLiteral("00003"), QStringLiteral("20240320"), {{1, 10, 10.00, 1.00}});
    // Not counted: outside the span, a rate no code carries any more, and a
    // document of another slot.
    document(QStringLiteral("00004"), QStringLiteral("20240321"), {{0, 22, 1000.00, 220.00}});
    document(QStringLiteral("00005"), QStringLiteral("20240309"), {{0, 22, 1000.00, 220.00}});
    document(QStringLiteral("00006"), QStringLiteral("20240312"), {{3, 7, 70.00, 4.90}});
    document(QStringLiteral("00007"), QStringLiteral("20240312"), {{0, 22, 300.00, 66.00}}, 9);

    // Rows come in slot order of their rates (22, 10, then 0), and only rates with takings get a
    // row.
    const vat::ReceiptsSummary s =
        vat::SummarizeReceipts(xx->handle(), rates, QStringLiteral("20240310"), QStringLiteral("20240320"));
    EXPECT_EQ(s.status, vmx::Ok);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].rate, 22);
    EXPECT_EQ(s.rows[0].total, ToCurrency(183.00));
    EXPECT_EQ(s.rows[0].taxable, ToCurrency(150.00));
    EXPECT_EQ(s.rows[0].vat, ToCurrency(33.00));
    EXPECT_EQ(s.rows[1].rate, 10);
    EXPECT_EQ(s.rows[1].total, ToCurrency(11.00));
    EXPECT_EQ(s.rows[2].rate, 0);  // both exempt codes in one row
    EXPECT_EQ(s.rows[2].total, ToCurrency(7.50));
    EXPECT_EQ(s.rows[2].taxable, ToCurrency(7.50));
    EXPECT_DOUBLE_EQ(s.grandTotal, 201.50);

    // A span that ends before it begins takes nothing.
    const vat::ReceiptsSummary none =
        vat::SummarizeReceipts(xx->handle(), rates, QStringLiteral("20240320"), QStringLiteral("20240310"));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_DOUBLE_EQ(none.grandTotal, 0);
}

TEST_F(ReceiptsSummaryTest, AsManyRowsAsRatesWithTakings) {
    // Eleven rates, more than the seven rows the window once had.
    const double rateOf[] = {22, 10, 5, 4, 0, 21, 20, 19, 12, 8, 4.5};
    vat::VatTable t;
    for (int i = 0; i < 11; ++i) {
        t.codes[i].vatCode = QStringLiteral("c%1").arg(i);
        t.codes[i].vatRate = rateOf[i];
    }
    const vat::SummaryRates rates = vat::SummaryRatesOf(t);
    for (int i = 0; i < 11; ++i)
        document(QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("20240315"),
                 {{i, rateOf[i], 100.00, rateOf[i]}});
    const vat::ReceiptsSummary s =
        vat::SummarizeReceipts(xx->handle(), rates, QStringLiteral("20240301"), QStringLiteral("20240331"));
    ASSERT_EQ(s.rows.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.rows[std::size_t(i)].rate, rateOf[i]);  // in slot order
        EXPECT_EQ(s.rows[std::size_t(i)].taxable, ToCurrency(100.00));
    }
}

TEST_F(ReceiptsSummaryTest, AFailedReadEndsTheWalkAndShowsNoRows) {
    const vat::SummaryRates rates = vat::SummaryRatesOf(table({{0, "22", 22}}));
    document(QStringLiteral("00001"), QStringLiteral("20240310"), {{0, 22, 100.00, 22.00}});
    document(QStringLiteral("00002"), QStringLiteral("20240311"), {{0, 22, 100.00, 22.00}});
    document(QStringLiteral("00003"), QStringLiteral("20240312"), {{0, 22, 100.00, 22.00}});
    // The second document's buckets cannot be read back.
    vmx::commitAll();
    const vmx::Location where = vmx::locate(xx->name());
    sqlite3* db = nullptr;
    sqlite3_open(where.database.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    // The document's bucketRate column is overwritten with non-numeric text through a second
    // connection, so reading that record fails. The column slotNumber12 holds the number the
    // document was given at slot 12.
    const QByteArray sql = "UPDATE \"" + where.table.toUtf8() + "\" SET bucketRate = 'rotto' WHERE slotNumber12 = '00002'";
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // With no answer queued for them, error messages are still recorded but go to a handler that
    // does nothing, so the test can inspect them afterwards.
    data->responder.onUnexpected = [](const testsupport::RecordedMessage&) {};
    const vat::ReceiptsSummary s =
        vat::SummarizeReceipts(xx->handle(), rates, QStringLiteral("20240301"), QStringLiteral("20240331"));
    EXPECT_NE(s.status, vmx::Ok);
    // The first document was read before the failure, yet no rows come back: a failed read
    // discards partial sums instead of showing them.
    EXPECT_TRUE(s.rows.empty());
    EXPECT_FALSE(data->responder.messages().empty());
    EXPECT_TRUE(data->responder.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Posizione:  809")));
}

}  // namespace
