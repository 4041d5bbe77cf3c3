// The collections: invoices grouped by number from the registers, the
// year's thresholds, the excluded codes, the parties that count, and the
// till documents of the list without VAT number.

#include "tests/vat/communication/CommunicationKit.h"
#include "vat/communication/Collection.h"

#include <gtest/gtest.h>

using namespace comm;

namespace {

// Fixture with four parties in the chart. 00061 has a VAT number and an empty fiscal code, and
// 00062 has both. 00063 has a VAT number of blanks only but a fiscal code, and 00064 has neither.
// The tests use them to show which parties each list keeps.
class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        commtest::PutParty(QStringLiteral("00061"), QStringLiteral("Bianchi & C. spa"), QStringLiteral("11111111111"),
                           QString());
        commtest::PutParty(QStringLiteral("00062"), QStringLiteral("Verdi srl"), QStringLiteral("22222222222"),
                           QStringLiteral("22222222222"), QStringLiteral("f"));
        commtest::PutParty(QStringLiteral("00063"), QStringLiteral("Neri Mario"), QStringLiteral("   "),
                           QStringLiteral("NRIMRA70A01H199Z"));
        commtest::PutParty(QStringLiteral("00064"), QStringLiteral("Senza codici"), QString(), QString());
    }
    // Both helpers flush regs before collecting, as the purchase test does by hand, so the lines
    // added with sale or till are flushed before the collection runs.
    std::vector<Row> sales(const QString& year, bool small = false, const QStringList& excluded = {}) {
        regs.flush();
        return CollectWithVatNumber(ListId::Sales, {year, small, excluded});
    }
    std::vector<Row> noVat(const QString& year, bool small = false, const QStringList& excluded = {}) {
        regs.flush();
        return CollectResidentsWithoutVatNumber({year, small, excluded});
    }
    testsupport::TestData data{true};
    commtest::Registers regs;
};

// Gathers one cell of every row, in row order. Tests pass 3 for the invoice number of the sales
// list and 5 for the number in the list without VAT number.
QStringList Numbers(const std::vector<Row>& rows, int column) {
    QStringList out;
    for (const Row& r : rows) out << r.cells[column];
    return out;
}

// Each year gets three invoices of party 00061: one below its threshold, one exactly at it, and a
// lone credit note. Only the one at the threshold comes out, so the comparison is inclusive and a
// negative amount is never listed.
TEST_F(CollectionTest, ThresholdsByYearAndBoxInclusive) {
    const struct {
        const char* year;
        bool small;
        double below;
        double at;
    } cases[] = {{"2010", false, 24999.99, 25000.00}, {"2012", false, 2999.99, 3000.00}, {"2013", true, 0.50, 1.00}};
    // One register for all: the lines of the other years take no part.
    int n = 0;
    for (const auto& k : cases) {
        const QString y = QString::fromLatin1(k.year);
        regs.sale(++n, QStringLiteral("00061"), k.below, 0, QStringLiteral("10/01/") + y);
        regs.sale(++n, QStringLiteral("00061"), k.at, 0, QStringLiteral("10/01/") + y);
        regs.sale(++n, QStringLiteral("00061"), -500, -110, QStringLiteral("11/01/") + y);  // a credit note alone
    }
    // Numbering restarts so that n + 2 names each year's invoice at the threshold: 2 for 2010, 5
    // for 2012, 8 for 2013.
    n = 0;
    for (const auto& k : cases) {
        const auto rows = sales(QString::fromLatin1(k.year), k.small);
        ASSERT_EQ(rows.size(), 1u) << k.year;
        EXPECT_EQ(rows[0].cells[3], QString::number(n + 2));
        n += 3;
    }
    // The threshold is 25000 in 2010 and 3000 in 2011. The box gives 1 for 2010 as well, as it did
    // for 2013 above.
    EXPECT_EQ(RegisterThreshold(QStringLiteral("2010"), false), 25000);
    EXPECT_EQ(RegisterThreshold(QStringLiteral("2011"), false), 3000);
    EXPECT_EQ(RegisterThreshold(QStringLiteral("2010"), true), 1);
}

TEST_F(CollectionTest, SalesRowsGroupedByNumber) {
    // Two lines of one invoice, two codes: one row, taxable and VAT summed.
    regs.sale(12, QStringLiteral("00061"), 1800, 396, QStringLiteral("15/03/2012"));
    // Together with the line above, the invoice sums to 3600.99 taxable and 576.50 VAT, which the
    // cells below show as 3600 and 576.
    regs.sale(12, QStringLiteral("00061"), 1800.99, 180.50, QStringLiteral("15/03/2012"), QStringLiteral("10"));
    // Only an excluded code: no row; one excluded and one kept: the kept one alone.
    regs.sale(13, QStringLiteral("00061"), 5000, 0, QStringLiteral("16/03/2012"), QStringLiteral("n8"));
    regs.sale(14, QStringLiteral("00061"), 5000, 0, QStringLiteral("16/03/2012"), QStringLiteral("N8"));
    regs.sale(14, QStringLiteral("00061"), 2999, 0, QStringLiteral("16/03/2012"));
    regs.sale(15, QStringLiteral("00061"), 3000, 660, QStringLiteral("17/03/2012"));
    // A line of another year inside an invoice of the year is left out.
    regs.sale(15, QStringLiteral("00061"), 9000, 0, QStringLiteral("17/03/2011"));
    // A party without VAT number, and one the chart does not have.
    regs.sale(16, QStringLiteral("00063"), 9000, 0, QStringLiteral("18/03/2012"));
    regs.sale(17, QStringLiteral("00099"), 9000, 0, QStringLiteral("18/03/2012"));
    // N8 in the excluded list also removes invoice 13, coded n8, so codes match regardless of
    // case. Invoice 14 then keeps only 2999, under the 2012 threshold of 3000, and gives no row.
    const auto rows = sales(QStringLiteral("2012"), false, {QStringLiteral("N8")});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, QStringLiteral("00061"));
    // A sales row holds name, VAT number, date, invoice number, taxable, VAT, the fixed label and
    // two empty cells. Its key carries the party code.
    EXPECT_EQ(rows[0].cells, (QStringList{QStringLiteral("Bianchi & C. spa"), QStringLiteral("11111111111"),
                                          QStringLiteral("15/03/2012"), QStringLiteral("12"), QStringLiteral("3600"),
                                          QStringLiteral("576"), QStringLiteral("1 - Importo non frazionato"),
                                          QString(), QString()}));
    // Invoice 15 is listed with 3000 alone, since its 2011 line is dropped. Invoices 16 (blank VAT
    // number) and 17 (party not in the chart) give no row.
    EXPECT_EQ(Numbers(rows, 3), (QStringList{QStringLiteral("12"), QStringLiteral("15")}));
    EXPECT_EQ(rows[1].cells[4], QStringLiteral("3000"));
}

// Neither line reaches 3000 alone. The line numbered 0, worth 1000, is added to invoice 5, so they
// give one row of 3000 under number 5.
TEST_F(CollectionTest, ANumberZeroJoinsTheNextInvoice) {
    regs.sale(0, QStringLiteral("00061"), 1000, 0, QStringLiteral("01/02/2012"));
    regs.sale(5, QStringLiteral("00061"), 2000, 0, QStringLiteral("02/02/2012"));
    const auto rows = sales(QStringLiteral("2012"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[3], QStringLiteral("5"));
    EXPECT_EQ(rows[0].cells[4], QStringLiteral("3000"));
    // An empty register, or nothing above the threshold: no row.
    EXPECT_TRUE(CollectWithVatNumber(ListId::Purchases, {QStringLiteral("2012"), false, {}}).empty());
}

// Purchase rows have no invoice number at cell 3; protocol and supplier number follow the label,
// here 7 and F/0099. 3000.99 and 660.50 are cut to whole euros, and invoice 8 at 100 stays under
// the threshold.
TEST_F(CollectionTest, PurchaseRowsKeepProtocolAndSupplierNumber) {
    regs.purchase(7, QStringLiteral("00062"), 3000.99, 660.50, QStringLiteral("20/04/2012"), QStringLiteral("F/0099"));
    regs.purchase(8, QStringLiteral("00062"), 100, 22, QStringLiteral("21/04/2012"), QStringLiteral("F/1"));
    regs.flush();
    const auto rows = CollectWithVatNumber(ListId::Purchases, {QStringLiteral("2012"), false, {}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, QStringLiteral("00062"));
    EXPECT_EQ(rows[0].cells, (QStringList{QStringLiteral("Verdi srl"), QStringLiteral("22222222222"),
                                          QStringLiteral("20/04/2012"), QStringLiteral("3000"), QStringLiteral("660"),
                                          QStringLiteral("1 - Importo non frazionato"), QStringLiteral("7"),
                                          QStringLiteral("F/0099"), QString(), QString()}));
}

// Only party 00063 qualifies, since 00061 has a VAT number and 00064 lacks a fiscal code. Amounts
// in this list are taxable plus VAT, as invoice 1 shows with 3000 + 660 = 3660.
TEST_F(CollectionTest, InvoicesWithoutVatNumberCompareTheLastLine) {
    regs.sale(1, QStringLiteral("00063"), 3000, 660, QStringLiteral("10/05/2012"));
    regs.sale(2, QStringLiteral("00061"), 3000, 660, QStringLiteral("10/05/2012"));  // has a VAT number
    regs.sale(3, QStringLiteral("00064"), 3000, 660, QStringLiteral("10/05/2012"));  // no fiscal code
    // Invoices 4 and 5 both total 3500, yet neither gives a row. The threshold is tested on the
    // last line alone, here 1000 and 2500, both under 3000.
    regs.sale(4, QStringLiteral("00063"), 2500, 0, QStringLiteral("11/05/2012"));
    regs.sale(4, QStringLiteral("00063"), 1000, 0, QStringLiteral("11/05/2012"));
    regs.sale(5, QStringLiteral("00063"), 1000, 0, QStringLiteral("12/05/2012"));
    regs.sale(5, QStringLiteral("00063"), 2500, 0, QStringLiteral("12/05/2012"));
    // Invoice 6 ends with a line of 3000 taxable, enough to be kept. Its row then carries the
    // whole invoice, 4400.99, shown as 4400.
    regs.sale(6, QStringLiteral("00063"), 1000, 100, QStringLiteral("13/05/2012"));
    regs.sale(6, QStringLiteral("00063"), 3000, 300.99, QStringLiteral("13/05/2012"));
    const auto rows = noVat(QStringLiteral("2012"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, QStringLiteral("00063"));
    EXPECT_EQ(rows[0].cells, (QStringList{QStringLiteral("Neri Mario"), QStringLiteral("NRIMRA70A01H199Z"),
                                          QStringLiteral("10/05/2012"), QStringLiteral("3660"),
                                          QStringLiteral("1 - Importo non frazionato"), QStringLiteral("1"),
                                          QString(), QString()}));
    EXPECT_EQ(rows[1].cells[3], QStringLiteral("4400"));
    EXPECT_EQ(rows[1].cells[5], QStringLiteral("6"));
}

// Till documents of 2011 count from 1 July: 00001 of 30 June is left out, while 00002 of 1 July is
// kept. Their threshold is 3600 here, so 00003 at 3599.99 is out.
TEST_F(CollectionTest, TillDocumentsFromTheirFirstYear) {
    regs.sale(1, QStringLiteral("00063"), 30000, 0, QStringLiteral("10/05/2011"));
    regs.till(QStringLiteral("00001"), QStringLiteral("00063"), 9000, QStringLiteral("20110630"));
    regs.till(QStringLiteral("00002"), QStringLiteral("00063"), 3600, QStringLiteral("20110701"));
    regs.till(QStringLiteral("00003"), QStringLiteral("00063"), 3599.99, QStringLiteral("20110702"));
    regs.till(QStringLiteral("00004"), QStringLiteral("00061"), 9000, QStringLiteral("20110703"));  // VAT number
    regs.till(QStringLiteral("00005"), QStringLiteral("00099"), 9000, QStringLiteral("20110703"));  // no account
    regs.till(QString(), QStringLiteral("00063"), 9000, QStringLiteral("20110704"));                // no number
    regs.till(QStringLiteral("00006"), QStringLiteral("00063"), 3600.99, QStringLiteral("20111231"));
    auto rows = noVat(QStringLiteral("2011"));
    ASSERT_EQ(rows.size(), 3u);
    // Rows keep the invoice ahead of the till documents.
    EXPECT_EQ(rows[0].cells[5], QStringLiteral("1"));  // the invoice first
    // A till row has the same layout as an invoice row. The date 20110701 becomes 01/07/2011, and
    // number 00002 loses its leading zeros.
    EXPECT_EQ(rows[1].cells, (QStringList{QStringLiteral("Neri Mario"), QStringLiteral("NRIMRA70A01H199Z"),
                                          QStringLiteral("01/07/2011"), QStringLiteral("3600"),
                                          QStringLiteral("1 - Importo non frazionato"), QStringLiteral("2"),
                                          QString(), QString()}));
    EXPECT_EQ(rows[1].key, QStringLiteral("00063"));
    // Document 00006 at 3600.99 is listed as 3600 under number 6.
    EXPECT_EQ(rows[2].cells[3], QStringLiteral("3600"));
    EXPECT_EQ(rows[2].cells[5], QStringLiteral("6"));
    // After 2011 from the first of January; with the box from 1 euro.
    rows = noVat(QStringLiteral("2012"), true);
    // With the box set, document 3 at 3599.99 is listed too, while 00001 still is not.
    EXPECT_EQ(Numbers(rows, 5), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                             QStringLiteral("6")}));
}

// In 2010 the invoice threshold is 25000, inclusive. A till document of 90000 gives no row, so
// that year lists invoices only.
TEST_F(CollectionTest, NoTillDocumentsIn2010) {
    regs.sale(1, QStringLiteral("00063"), 25000, 0, QStringLiteral("10/05/2010"));
    regs.sale(2, QStringLiteral("00063"), 24999.99, 0, QStringLiteral("10/05/2010"));
    regs.till(QStringLiteral("00001"), QStringLiteral("00063"), 90000, QStringLiteral("20100701"));
    const auto rows = noVat(QStringLiteral("2010"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[5], QStringLiteral("1"));
}

TEST(CommunicationForms, AmountTextAndWholeEuros) {
    const struct {
        double v;
        const char* text;
    } amounts[] = {{1500, "1500"}, {1234.5, "1234.5"}, {0.5, ".5"}, {-0.5, "-.5"}, {-10.5, "-10.5"}, {1234.99, "1234.99"},
                   {0, "0"},       {999999999.99, "999999999.99"}};
    // AmountText drops trailing zeros and the zero before the decimal point. 1234.5 stays as it
    // is, 0.5 gives .5, -0.5 gives -.5, and 1500 has no decimal part.
    for (const auto& a : amounts) EXPECT_EQ(AmountText(a.v), QLatin1String(a.text)) << a.v;
    // WholeEuros rounds down, so 3000.99 gives 3000 but -10.5 gives -11.
    EXPECT_EQ(WholeEuros(3000.99), QStringLiteral("3000"));
    EXPECT_EQ(WholeEuros(660.5), QStringLiteral("660"));
    EXPECT_EQ(WholeEuros(-10.5), QStringLiteral("-11"));
    // With true, an empty name turns into a single space, while a given name, & included, stays as
    // it is.
    EXPECT_EQ(ListName(QString(), true), QStringLiteral(" "));
    EXPECT_EQ(ListName(QStringLiteral("A & B"), true), QStringLiteral("A & B"));
}

}  // namespace
