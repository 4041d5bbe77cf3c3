// The sales promotion's lists, its discounts as typed, and its registration:
// every other article reset, the rows' discounts stored, the period and rule
// kept, all in one operation that a failure or a kill takes back whole.

#include "documents/issue/SalesPromotion.h"

#include "shared/State.h"
#include "tests/company/CompanyTestKit.h"
#include "tests/documents/issue/PromotionKit.h"
#include "tests/support/Support.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

using namespace documents;
using promotionkit::Discounts;

namespace {

class SalesPromotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        promotionkit::StoreArticles({
            {"B2", "Bulloni", "VITERIA", "rosso", "", 12},
            {"A1", "Viti", "VITERIA", "ROSSO", "x"},
            {"C3", "Chiodi", "VITERIAX", "rosso"},
            {"D4", "Ancore", "Muro", "", "", 5},
        });
    }
    static QStringList codes(const std::vector<PromotionRow>& rows) {
        QStringList out;
        for (const PromotionRow& r : rows) out << r.code;
        return out;
    }
    testsupport::TestData data;
};

TEST(SalesPromotionRules, FiltersAreWholeValuesOfAnyCase) {
    ArticleRecord a;
    a.category = QStringLiteral("VITERIA");
    a.freeField1 = QStringLiteral("Rosso");
    a.freeField2 = QString();
    struct Case {
        const char* category;
        const char* free1;
        const char* free2;
        bool passes;
    };
    const Case cases[] = {
        {"", "", "", true},          {"viteria", "", "", true},     {"VITER", "", "", false},
        {"viteriax", "", "", false}, {"", "ROSSO", "", true},       {"", "ross", "", false},
        {"", "", "x", false},        {"Viteria", "rosso", "", true}, {"viteria", "verde", "", false},
    };
    for (const Case& c : cases) {
        const PromotionFilters f{QString::fromUtf8(c.category), QString::fromUtf8(c.free1), QString::fromUtf8(c.free2)};
        EXPECT_EQ(PassesPromotionFilters(a, f), c.passes) << c.category << "|" << c.free1 << "|" << c.free2;
    }
}

TEST(SalesPromotionRules, ADiscountTextStoresItsLeadingDigits) {
    const std::pair<const char*, int> values[] = {{"", 0},    {"7", 7},     {"35", 35}, {"07", 7},
                                                  {"12a", 12}, {"a", 0},    {"a5", 0},  {" 5", 0},
                                                  {"150", 150}};
    for (const auto& [text, value] : values) EXPECT_EQ(PromotionDiscountValue(QString::fromUtf8(text)), value) << text;
    // A text of many digits never overflows into a small or negative value.
    EXPECT_GT(PromotionDiscountValue(QStringLiteral("99999999999")), 99);

    const std::pair<const char*, bool> cells[] = {{"", true},    {"0", true},   {"99", true}, {"099", true},
                                                  {"100", false}, {"5a", false}, {"a", false}, {"-5", false}};
    for (const auto& [text, ok] : cells) EXPECT_EQ(IsPromotionDiscountText(QString::fromUtf8(text)), ok) << text;
}

// The window sends its whole grid, every listed article; what the
// registration holds besides is the discounts typed, counted here, not a
// copy of every row.
TEST(SalesPromotionRules, OnlyTheRowsWithADiscountAreHeld) {
    std::vector<PromotionRow> grid;
    for (int i = 0; i < 2000; ++i)
        grid.push_back({i % 100 ? QString() : QString::number(5 + i / 100),
                        QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Articolo")});
    const PromotionDiscountTable held = PromotionDiscounts(grid);
    EXPECT_EQ(held.size(), 20);
    EXPECT_EQ(held.value(QStringLiteral("A00000")), 5);
    EXPECT_EQ(held.value(QStringLiteral("A01900")), 24);
    EXPECT_FALSE(held.contains(QStringLiteral("A00001")));
}

TEST(SalesPromotionRules, ALaterRowOfOneCodeWins) {
    struct Case {
        std::vector<PromotionRow> rows;
        double held;  // -1: no entry, the article gets 0
    };
    const Case cases[] = {
        {{{"10", "B1 ", ""}, {"", "B1", ""}}, -1},  // a later empty cell takes the discount away
        {{{"", "B1", ""}, {"7", "B1", ""}}, 7},
        {{{"5", "B1", ""}, {"8", "B1  ", ""}}, 8},  // blanks at the end do not count in a key
        {{{"0", "B1", ""}}, -1},
        {{{"12x", "B1", ""}}, 12},
    };
    for (const Case& c : cases) {
        const PromotionDiscountTable held = PromotionDiscounts(c.rows);
        EXPECT_EQ(held.value(QStringLiteral("B1"), -1), c.held) << c.rows.front().discount.toStdString();
        EXPECT_LE(held.size(), 1);
    }
}

TEST_F(SalesPromotionTest, ListsFollowTheOrderAndTheFilters) {
    std::vector<PromotionRow> rows;
    ASSERT_EQ(ListPromotionArticles(PromotionOrder::ByCode, {}, false, rows), vmx::Ok);
    EXPECT_EQ(codes(rows), (QStringList{"A1", "B2", "C3", "D4"}));
    EXPECT_EQ(rows[1].description, QStringLiteral("Bulloni"));
    EXPECT_EQ(rows[1].discount, QString());  // a plain list shows no discount

    ASSERT_EQ(ListPromotionArticles(PromotionOrder::ByDescription, {}, false, rows), vmx::Ok);
    EXPECT_EQ(codes(rows), (QStringList{"D4", "B2", "C3", "A1"}));

    ASSERT_EQ(ListPromotionArticles(PromotionOrder::ByCode, {"viteria", "rosso", ""}, true, rows), vmx::Ok);
    EXPECT_EQ(codes(rows), (QStringList{"A1", "B2"}));
    EXPECT_EQ(rows[0].discount, QString());
    EXPECT_EQ(rows[1].discount, QStringLiteral("12"));
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(SalesPromotionTest, RegisteringReplacesThePreviousPromotionWhole) {
    SalesOfferRecord before;
    before.reserved6 = 3.5;
    before.reserved7 = QStringLiteral("r7");
    before.reserved8 = QStringLiteral("r8");
    promotionkit::StoreOffer(before);

    const std::vector<PromotionRow> rows = {
        {"15", "A1", "Viti"}, {"", "C3", "Chiodi"}, {"30", "GONE", "Tolto"}, {"7x", "D4", "Ancore"}};
    PromotionSettings s{QStringLiteral("01/03/2024"), QStringLiteral("29/02/2024"), 3, 20};
    ASSERT_EQ(RegisterSalesPromotion(rows, s), vmx::Ok);

    // B2 was not listed: its old discount is gone; C3's empty cell stores 0;
    // the row of an article deleted meanwhile is skipped.
    EXPECT_EQ(Discounts(), (std::map<QString, double>{{"A1", 15}, {"B2", 0}, {"C3", 0}, {"D4", 7}}));
    const SalesOfferRecord r = promotionkit::StoredOffer();
    EXPECT_EQ(r.promotionStart, QStringLiteral("20240301"));
    EXPECT_EQ(r.promotionEnd, QStringLiteral("20240229"));  // stored as typed, though before the start
    EXPECT_EQ(r.combineMode, 3);
    EXPECT_EQ(r.proposedDiscount, 20);
    EXPECT_EQ(r.promotionSaved, 1.0);
    EXPECT_EQ(r.reserved6, 3.5);
    EXPECT_EQ(r.reserved7, QStringLiteral("r7"));
    EXPECT_EQ(r.reserved8, QStringLiteral("r8"));
    // The shared copy the document windows read is the new one.
    EXPECT_EQ(G.fx.rb.promotionStart, QStringLiteral("20240301"));
    EXPECT_EQ(G.fx.rb.combineMode, 3);
    EXPECT_EQ(G.fx.rb.promotionSaved, 1.0);
    EXPECT_TRUE(data.responder.messages().empty());

    // The quantities stay as they were, and hold the stock rule.
    Table<ArticleRecord> ma("ma");
    ASSERT_EQ(ma.open(), vmx::Ok);
    ArticleRecord a;
    ASSERT_EQ(ma.find(QStringLiteral("B2"), a), vmx::Ok);
    EXPECT_EQ(a.stockQuantity, 4);
    EXPECT_EQ(a.availableQuantity, 4);
}

// Each row reads the article a find of its code reads: blanks at the end
// and characters beyond the key's length do not count in a key, blanks at the
// start do, and characters beyond ASCII are compared as stored.
TEST_F(SalesPromotionTest, EveryRowTakesTheArticleItsCodeFinds) {
    promotionkit::StoreArticles({{" F7", "Fascette", "", "", "", 3},
                                 {"G8 ", "Ganci"},
                                 {"\u00C89", "Elle"},
                                 {"LUNGO0123456789", "Lungo"}});
    const std::vector<PromotionRow> rows = {
        {"15", "A1   ", ""},  // blanks after the code
        {"10", "B2", ""},   {"", "B2", ""},      // listed twice: the later empty cell wins
        {"", "C3", ""},     {"8", "C3 ", ""},    // and the later discount
        {"6", " F7", ""},   {"4", "F7", ""},     // no article "F7"
        {"7", "G8", ""},    {"9", "\u00C89", ""}, {"5", " \u00C89", ""},
        {"11", "LUNGO0123456789XYZ", ""},  // cut to the key's length
        {"30", "GONE", ""},  // no longer in the archive
    };
    ASSERT_EQ(RegisterSalesPromotion(rows, {QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), 1, 0}),
              vmx::Ok);
    EXPECT_EQ(Discounts(), (std::map<QString, double>{{"A1", 15},
                                                      {"B2", 0},
                                                      {"C3", 8},
                                                      {"D4", 0},
                                                      {" F7", 6},
                                                      {"G8", 7},
                                                      {QStringLiteral("\u00C89"), 9},
                                                      {"LUNGO0123456789", 11}}));
    EXPECT_TRUE(data.responder.messages().empty());
}

// A leading blank belongs to a code: " C3" and "C3" are two articles, listed
// as stored and each given the discount of its own row, whichever comes
// first in the grid.
TEST_F(SalesPromotionTest, CodesDifferingByALeadingBlankAreTwoArticles) {
    promotionkit::StoreArticles({{" C3", "Chiodi corti"}});
    std::vector<PromotionRow> listed;
    ASSERT_EQ(ListPromotionArticles(PromotionOrder::ByCode, {}, false, listed), vmx::Ok);
    EXPECT_EQ(codes(listed), (QStringList{" C3", "A1", "B2", "C3", "D4"}));

    struct Case {
        const char* blankFirst;  // the discount of the row of " C3"
        const char* plainFirst;  // of the row of "C3"
        bool blankRowFirst;
        double blank, plain;
    };
    const Case cases[] = {
        {"20", "10", true, 20, 10},
        {"20", "10", false, 20, 10},
        {"", "10", true, 0, 10},
        {"20", "", false, 20, 0},
    };
    for (const Case& c : cases) {
        std::vector<PromotionRow> rows = {{c.blankFirst, " C3", ""}, {c.plainFirst, "C3", ""}};
        if (!c.blankRowFirst) std::swap(rows[0], rows[1]);
        ASSERT_EQ(RegisterSalesPromotion(rows, {QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), 1, 0}),
                  vmx::Ok);
        const auto d = Discounts();
        EXPECT_EQ(d.at(QStringLiteral(" C3")), c.blank) << c.blankFirst << "|" << c.plainFirst << "|" << c.blankRowFirst;
        EXPECT_EQ(d.at(QStringLiteral("C3")), c.plain) << c.blankFirst << "|" << c.plainFirst << "|" << c.blankRowFirst;
        EXPECT_EQ(d.at(QStringLiteral("B2")), 0);
    }
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(SalesPromotionTest, AFailedRegistrationLeavesTheOldPromotionWhole) {
    SalesOfferRecord old;
    old.promotionStart = QStringLiteral("20240101");
    old.promotionEnd = QStringLiteral("20240131");
    old.combineMode = 1;
    old.promotionSaved = 1.0;
    promotionkit::StoreOffer(old);
    const auto discountsBefore = Discounts();
    // The offer record refuses to be written, after every article was.
    const QByteArray table = "\"" + vmx::locate(ArchiveName(QStringLiteral("fx"))).table.toUtf8() + "\"";
    ExecOnDatabaseOf(ArchiveName(QStringLiteral("fx")),
                     "CREATE TRIGGER refuse_upd BEFORE UPDATE ON " + table +
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                         "CREATE TRIGGER refuse_ins BEFORE INSERT ON " + table +
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    data.responder.answer(1);
    const std::vector<PromotionRow> rows = {{"40", "A1", "Viti"}};
    EXPECT_NE(RegisterSalesPromotion(rows, {QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), 2, 40}),
              vmx::Ok);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  3399")));
    EXPECT_EQ(Discounts(), discountsBefore);
    const SalesOfferRecord r = promotionkit::StoredOffer();
    EXPECT_EQ(r.promotionStart, QStringLiteral("20240101"));
    EXPECT_EQ(r.combineMode, 1);
}

// A second workstation registers promotions of every article at one
// discount, killed at a random moment: every article holds the discount of
// one registration, never of two.
TEST(SalesPromotionKills, AKilledRegistrationLeavesEveryDiscountOfOneRegistration) {
    testsupport::TestData data;
    std::vector<promotionkit::Article> articles;
    for (int i = 0; i < 1500; ++i) articles.push_back({QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')), "Pezzo"});
    promotionkit::StoreArticles(articles);
    QRandomGenerator random(91);
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        QProcess w;
        w.setProgram(testsupport::HelperProgram(QStringLiteral("documents_worker")));
        w.setArguments({data.dir(), QStringLiteral("AB"), QStringLiteral("2024"), QStringLiteral("2"),
                        QString::number(trial % 2 ? 5 : 7), QStringLiteral("promotion")});
        w.start();
        QByteArray out;
        while (!out.contains("ready\n") && w.waitForReadyRead(120000)) out += w.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << w.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(120000u));
        w.kill();
        w.waitForFinished(30000);
        const auto discounts = Discounts();
        ASSERT_EQ(int(discounts.size()), 1500);
        const double first = discounts.begin()->second;
        for (const auto& [code, d] : discounts) ASSERT_EQ(d, first) << code.toStdString();
    }
}

}  // namespace
