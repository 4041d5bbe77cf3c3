// The rows of the article lookups: where a list starts, how many rows it
// reads each way, which row is selected and which code a row hands back.

#include "warehouse/ArticleLookup.h"
#include "tests/support/Support.h"
#include "tests/warehouse/StockKit.h"

#include <gtest/gtest.h>

namespace {

// One lookup call: the index, the text searched, how many rows to read each way, whether earlier
// rows are wanted, and the codes and selected row expected (-1 for none).
struct LookupCase {
    const char* what;
    bool byDescription;
    QString search;
    int limit;
    bool previous;
    QStringList codes;  // of the rows, in order
    int selected;
};

// A description row as shown: the description padded to 31 columns, then the code.
QString byDescription(const QString& description, const QString& code) {
    return description.leftJustified(31) + code;
}

class ArticleLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        stockkit::StoreArticles(stockkit::LookupArticles());
    }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(ArticleLookupTest, PagesAroundTheSearchedKey) {
    const QStringList none;
    // A text that is a key gives its row plus limit rows after it, and any other text gives limit
    // rows from its place. Earlier rows add up to limit rows before and select the searched row or
    // the first row after its place. Limit 0 gives the key's row alone or nothing. Rows stop at
    // the index's end, so past the last key only earlier rows come, with none selected.
    const std::vector<LookupCase> cases = {
        {"a description: its first article and limit after", true, "Dadi", 2, false, {"A100", "A101", "R7"}, 0},
        {"with earlier rows: limit before, the searched one selected", true, "Dadi", 2, true,
         {"B200", "C&D1", "A100", "A101", "R7"}, 2},
        {"a text that is no description: the rows after its place", true, "Ca", 1, false, {"C&D1"}, 0},
        {"no key, earlier rows: the first after its place selected", true, "Ca", 1, true, {"B200", "C&D1"}, 1},
        {"limit 0: the searched article alone", true, "Rondelle", 0, false, {"R7"}, 0},
        {"limit 0, earlier rows asked: still alone", true, "Rondelle", 0, true, {"R7"}, 0},
        {"limit 0 on a text that is no key: nothing", true, "Ro", 0, false, none, -1},
        {"beyond the last description: nothing", true, "zzz", 3, false, none, -1},
        {"beyond the last, earlier rows: none selected", true, "zzz", 2, true, {"R7", "V9"}, -1},
        {"no text: the first articles", true, "", 2, false, {"B200", "C&D1"}, 0},
        {"the walk ends with the index", true, "Rondelle", 5, false, {"R7", "V9"}, 0},
        {"by code, a beginning: the codes after it", false, "A1", 2, false, {"A100", "A101"}, 0},
        {"by code with earlier rows", false, "C&D1", 1, true, {"B200", "C&D1", "R7"}, 1},
        {"by code, limit 0", false, "V9", 0, false, {"V9"}, 0},
        {"by code, beyond the last", false, "Z", 4, false, none, -1},
    };
    for (const LookupCase& c : cases) {
        const auto source = c.byDescription ? warehouse::ArticleRowsByDescription() : warehouse::ArticleRowsByCode();
        const accounts::LookupPage page = accounts::ReadLookupPage(source, c.search, c.limit, c.previous);
        EXPECT_EQ(page.codes, c.codes) << c.what << ": " << page.rows.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(page.selected, c.selected) << c.what;
        EXPECT_EQ(page.positionStatus, vmx::Ok) << c.what;
    }
    // Every case, the empty ones included, passes without a message to the user.
    EXPECT_TRUE(data->responder.messages().empty());
}

TEST_F(ArticleLookupTest, RowTextsAndTheCodeCutFromThem) {
    const auto page = accounts::ReadLookupPage(warehouse::ArticleRowsByDescription(), QStringLiteral("Chiodi & viti"), 1, false);
    // A limit of 1 on an exact description gives that row and the next in description order.
    EXPECT_EQ(page.rows, (QStringList{byDescription("Chiodi & viti", "C&D1"), byDescription("Dadi", "A100")}));
    // The "&" is shown once and handed back as it is.
    EXPECT_EQ(page.codes.first(), QStringLiteral("C&D1"));

    // By code the row is the code in 14 columns followed by the description.
    const auto byCode = accounts::ReadLookupPage(warehouse::ArticleRowsByCode(), QStringLiteral("C&D1"), 0, false);
    EXPECT_EQ(byCode.rows, QStringList{QStringLiteral("C&D1          Chiodi & viti")});
    EXPECT_EQ(byCode.codes, QStringList{QStringLiteral("C&D1")});
}

TEST_F(ArticleLookupTest, ALongDescriptionShowsWhatItsIndexHolds) {
    stockkit::StoreArticles({{"L1", "Lamiera zincata spessore 8/10 in fogli"}});
    const auto page = accounts::ReadLookupPage(warehouse::ArticleRowsByDescription(), QStringLiteral("Lamiera"), 1, false);
    ASSERT_EQ(page.rows.size(), 1);
    // The row shows the description cut as its index holds it, padded to 31 and followed by the
    // code, and the code is still cut back out whole.
    EXPECT_EQ(page.rows.first(), QStringLiteral("Lamiera zincata spessore 8/10  L1"));
    EXPECT_EQ(page.codes.first(), QStringLiteral("L1"));
}

TEST_F(ArticleLookupTest, FindArticleByEachKey) {
    // The article is found through its barcode index and its supplier-code index. A code or
    // barcode one character short finds nothing, because the key must match in full.
    stockkit::StoreArticles({{"K1", "Chiave", "8001234567890", "FOR-K1"}});
    ArticleRecord r;
    EXPECT_EQ(warehouse::FindArticle(warehouse::kBarcodeIndex, QStringLiteral("8001234567890"), r), vmx::Ok);
    EXPECT_EQ(r.articleCode, QStringLiteral("K1"));
    EXPECT_EQ(warehouse::FindArticle(warehouse::kSupplierCodeIndex, QStringLiteral("FOR-K1"), r), vmx::Ok);
    EXPECT_EQ(r.articleCode, QStringLiteral("K1"));
    EXPECT_EQ(warehouse::FindArticle(warehouse::kArticleCodeKey, QStringLiteral("K"), r), vmx::NotFound);
    EXPECT_EQ(warehouse::FindArticle(warehouse::kBarcodeIndex, QStringLiteral("800123456789"), r), vmx::NotFound);
    // The misses are answered by status alone, with no message.
    EXPECT_TRUE(data->responder.messages().empty());
}

}  // namespace
