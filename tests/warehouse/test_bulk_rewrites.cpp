// The bulk rewrites of the articles: one lock on the whole article archive,
// honoured by every article lock and waiting for those held; one operation,
// so that a stop at any moment leaves every article wholly old or wholly
// new; only the rows and columns that change written.

#include "shared/Counters.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/PriceLists.h"
#include "warehouse/Rebuild.h"
#include "warehouse/StockPosting.h"
#include "warehouse/StockRule.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <array>
#include <ranges>

using namespace stockkit;
using namespace warehouse;

namespace {

const PostingPositions kBulkAt{1170, 1171, 0, 0};
const ListPriceChange kTenPercent{10, 0, 0, PriceListRounding::None};

QString BulkCode(int i) { return QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0')); }

// The progressives a rebuild finds wrong: what it must put right, wholly.
void Spoil(ArticleRecord& a, int i) {
    a.loadedQuantity = 1000 + i;
    a.unloadedValue = 7;
    a.stockQuantity = -3;
    a.availableQuantity = -4;
}

// `n` articles in one operation, list 1 at 100 and list 50 at 99, their
// progressives spoiled; and `movements` loads and sales spread over them as
// a shop's days make them (one article after another at random).
void PutBulkData(int n, int movements) {
    Table<ArticleRecord> ma("ma");
    Table<StockMovementRecord> mm("mm");
    ASSERT_EQ(ma.open(), vmx::Ok);
    ASSERT_EQ(mm.open(), vmx::Ok);
    vmx::Operation op;
    for (int i = 0; i < n; ++i) {
        ArticleRecord a;
        a.articleCode = BulkCode(i);
        a.description = QStringLiteral("Articolo %1").arg(i);
        a.initialQuantity = i % 9;
        a.priceList[1] = 100;
        a.priceList[50] = 99;
        Spoil(a, i);
        ASSERT_EQ(ma.put(a.articleCode, a, vmx::Add), vmx::Ok);
    }
    QRandomGenerator random(4242);
    for (int k = 0; k < movements; ++k) {
        StockMovementRecord m = Movement(k % 3 ? "ca" : "sc", BulkCode(int(random.bounded(n))), 1 + k % 5, 2.5);
        ASSERT_EQ(mm.put(QStringLiteral("%1").arg(k + 1, 8, 10, QLatin1Char('0')), m, vmx::Add), vmx::Ok);
    }
    ASSERT_EQ(op.commit(), vmx::Ok);
}

// The articles put back as they were, the prices as they are now.
void PutBack(const std::map<QString, ArticleRecord>& articles) {
    const auto now = Articles();
    Table<ArticleRecord> ma("ma");
    ASSERT_EQ(ma.open(), vmx::Ok);
    vmx::Operation op;
    for (ArticleRecord a : articles | std::views::values) {
        a.priceList = now.at(a.articleCode).priceList;
        ASSERT_EQ(ma.put(a.articleCode, a, vmx::Replace), vmx::Ok);
    }
    ASSERT_EQ(op.commit(), vmx::Ok);
}

// What a rebuild makes of each article: its initial quantity and the sums
// of its stored movements.
std::map<QString, ArticleRecord> Rebuilt(std::map<QString, ArticleRecord> articles) {
    for (auto& [code, a] : articles) ClearStockProgressives(a);
    for (const auto& [key, m] : StockMovements()) ReplayStockMovement(m, articles.at(m.articleCode));
    for (auto& [code, a] : articles) RecomputeStockQuantities(a);
    return articles;
}

using Quantities = std::array<double, 5>;
Quantities QuantitiesOf(const ArticleRecord& a) {
    return {a.loadedQuantity, a.unloadedQuantity, a.unloadedValue, a.stockQuantity, a.availableQuantity};
}

// A second workstation (see warehouse_worker), started and seen ready.
class Workstation {
public:
    Workstation(const testsupport::TestData& data, const QStringList& rest) {
        p_.setProgram(testsupport::HelperProgram(QStringLiteral("warehouse_worker")));
        p_.setArguments(QStringList{data.dir(), QStringLiteral("AB"), QStringLiteral("2024")} + rest);
        p_.start();
    }
    ~Workstation() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(30000);
        }
    }
    // Waits for the worker to write `line` (false when it ends first).
    bool waitFor(const QByteArray& line) {
        while (!out_.contains(line + '\n')) {
            if (!p_.waitForReadyRead(120000)) return false;
            out_ += p_.readAllStandardOutput();
        }
        return true;
    }
    QProcess& process() { return p_; }

private:
    QProcess p_;
    QByteArray out_;
};

class BulkRewriteTest : public ::testing::Test {
protected:
    testsupport::TestData data;
};

TEST_F(BulkRewriteTest, OnlyTheChangedRowsAndTheFieldsWrittenChange) {
    for (int i = 0; i < 23; ++i) PutArticle(BulkCode(i), i);
    // Quantities that disagree with their rule: a rewrite of other fields
    // neither recomputes nor rewrites them.
    ArticleRecord odd = PutArticle(BulkCode(23), 5);
    odd.stockQuantity = 77;
    Put("ma", BulkCode(23), odd);
    int seen = 0;
    const vmx::FieldSet<ArticleRecord> reads(&ArticleRecord::initialQuantity, &ArticleRecord::description),
        writes(&ArticleRecord::reportQuantity);
    EXPECT_EQ(RewriteArticles(reads, writes,
                              [&](ArticleRecord& a) {
                                  ++seen;
                                  EXPECT_EQ(a.description, QStringLiteral("Articolo ") + a.articleCode);
                                  EXPECT_EQ(a.priceList[1], 0) << "a field not asked for is not read";
                                  a.description = QStringLiteral("cambiata");  // not among the fields written
                                  a.reportQuantity = a.initialQuantity * 10;
                                  return int(a.initialQuantity) % 2 == 0;
                              },
                              kBulkAt),
              vmx::Ok);
    EXPECT_EQ(seen, 24);
    for (const auto& [code, a] : Articles()) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(a.reportQuantity, int(a.initialQuantity) % 2 ? 0 : a.initialQuantity * 10);
        EXPECT_EQ(a.description, QStringLiteral("Articolo ") + code);
        EXPECT_EQ(a.priceList[1], 12.5);
    }
    EXPECT_EQ(Article(BulkCode(23)).stockQuantity, 77);
}

TEST_F(BulkRewriteTest, APriceUpdateKeepsTheQuantitiesAndARebuildThePrices) {
    PutBulkData(40, 120);
    ASSERT_EQ(UpdatePriceList(1, {}, kTenPercent), vmx::Ok);
    for (const auto& [code, a] : Articles()) {
        ASSERT_DOUBLE_EQ(a.priceList[1], 110) << code.toStdString();
        ASSERT_EQ(a.stockQuantity, -3) << code.toStdString();
    }
    const RebuildOutcome out = RebuildStockProgressives();
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.articlesWritten, 40);
    for (const auto& [code, a] : Articles()) {
        ASSERT_DOUBLE_EQ(a.priceList[1], 110) << code.toStdString();
        ASSERT_EQ(a.description, QStringLiteral("Articolo %1").arg(code.mid(1).toInt())) << code.toStdString();
    }
    // Run again, nothing changes and nothing is written.
    EXPECT_EQ(RebuildStockProgressives().articlesWritten, 0);
}

TEST_F(BulkRewriteTest, ABulkRewriteWaitsForAnArticleLockHeldAndThenGoesOn) {
    PutBulkData(30, 0);
    Table<ArticleRecord> other("ma");
    ASSERT_EQ(other.open(), vmx::Ok);
    ASSERT_EQ(other.lock(BulkCode(17)), vmx::Ok);
    vmx::commitAll();  // the lock stays; its transaction is over
    int waits = 0;
    setLockWaitHook([&] {
        if (++waits == 1) {
            EXPECT_EQ(Article(BulkCode(0)).priceList[1], 100) << "nothing written while it waits";
        }
        if (waits == 3) other.unlock(BulkCode(17));
    });
    EXPECT_EQ(UpdatePriceList(1, {}, kTenPercent), vmx::Ok);
    setLockWaitHook({});
    EXPECT_GE(waits, 3);
    for (const auto& [code, a] : Articles()) EXPECT_DOUBLE_EQ(a.priceList[1], 110) << code.toStdString();
}

TEST_F(BulkRewriteTest, AnArticleWriterWaitsForARunningBulkRewriteAndThenPosts) {
    PutBulkData(10, 0);
    Table<ArticleRecord> ma("ma");
    ASSERT_EQ(ma.open(), vmx::Ok);
    auto bulk = std::make_unique<vmx::Operation>();
    ASSERT_EQ(ma.lockArchive(), vmx::Ok);
    Workstation poster(data, {QStringLiteral("1"), BulkCode(3), QStringLiteral("ca")});
    ASSERT_TRUE(poster.waitFor("wait")) << poster.process().readAllStandardError().toStdString();
    EXPECT_TRUE(StockMovements().empty());
    bulk.reset();  // the bulk work ends: the lock goes
    ASSERT_TRUE(poster.process().waitForFinished(120000));
    EXPECT_EQ(poster.process().exitCode(), 0) << poster.process().readAllStandardError().toStdString();
    EXPECT_EQ(StockMovements().size(), 1u);
    EXPECT_EQ(Article(BulkCode(3)).loadedQuantity, 1000 + 3 + 1);
}

// Kills at random moments of price-list updates and rebuilds: every time the
// list and the quantities are wholly old or wholly new, the database whole.
TEST_F(BulkRewriteTest, AKilledUpdateOrRebuildLeavesEveryArticleWhollyOldOrWhollyNew) {
    const int articles = 1500;
    PutBulkData(articles, 3000);
    const auto spoiled = Articles();
    const auto rebuilt = Rebuilt(spoiled);
    QRandomGenerator random(77);
    for (int trial = 0; trial < 40; ++trial) {
        const bool rebuild = trial % 2;
        SCOPED_TRACE("trial " + std::to_string(trial));
        {
            Workstation w(data, {QStringLiteral("3"), QStringLiteral("-"),
                                 rebuild ? QStringLiteral("rebuild") : QStringLiteral("update")});
            ASSERT_TRUE(w.waitFor("ready"));
            QThread::usleep(random.bounded(150000u));
            w.process().kill();
            w.process().waitForFinished(30000);
        }
        const auto now = Articles();  // the first reader plays back what the killed writer left
        ASSERT_EQ(testsupport::IntegrityCheck(data.dir() + QStringLiteral("2024AB.tdb")), "ok");
        ASSERT_EQ(int(now.size()), articles);
        const double price = now.begin()->second.priceList[1];
        const bool old = QuantitiesOf(now.begin()->second) == QuantitiesOf(spoiled.at(now.begin()->first));
        for (const auto& [code, a] : now) {
            ASSERT_EQ(a.priceList[1], price) << code.toStdString();
            ASSERT_EQ(a.priceList[50], 99) << code.toStdString();
            ASSERT_EQ(QuantitiesOf(a), QuantitiesOf((old ? spoiled : rebuilt).at(code))) << code.toStdString();
        }
        if (!old) PutBack(spoiled);
    }
}

// One workstation rewrites the articles in bulk again and again while two
// others post movements on them: no posting is lost or overwritten, and
// every price is one whole generation of the updates.
TEST(BulkRewriteProcesses, PostingsDuringBulkRewritesAreNeitherLostNorOverwritten) {
    testsupport::TestData data;
    PutBulkData(300, 0);
    const int updates = 12, rebuilds = 8, postings = 120;
    Workstation updater(data, {QString::number(updates), QStringLiteral("-"), QStringLiteral("update")});
    Workstation rebuilder(data, {QString::number(rebuilds), QStringLiteral("-"), QStringLiteral("rebuild")});
    Workstation loader(data, {QString::number(postings), BulkCode(1), QStringLiteral("ca")});
    Workstation seller(data, {QString::number(postings), BulkCode(2), QStringLiteral("sc")});
    for (Workstation* w : {&updater, &rebuilder, &loader, &seller}) {
        ASSERT_TRUE(w->process().waitForFinished(280000));
        EXPECT_EQ(w->process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w->process().exitCode(), 0) << w->process().readAllStandardError().toStdString();
    }
    ASSERT_EQ(int(StockMovements().size()), 2 * postings);
    double price = 100;
    for (int i = 0; i < updates; ++i) price = kTenPercent.apply(price);
    // The sums of the movements, whatever the rebuilds left of the spoiled
    // values: a posting adds to what it finds, so an article never rebuilt
    // keeps its spoiled values plus its postings.
    const auto now = Articles();
    std::map<QString, ArticleRecord> fromMovements;
    for (const auto& [code, a] : now) {
        ArticleRecord r = a;
        ClearStockProgressives(r);
        fromMovements.emplace(code, r);
    }
    for (const auto& [key, m] : StockMovements()) ReplayStockMovement(m, fromMovements.at(m.articleCode));
    for (auto& [code, a] : fromMovements) RecomputeStockQuantities(a);
    for (const auto& [code, a] : now) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(a.priceList[1], price);
        EXPECT_EQ(QuantitiesOf(a), QuantitiesOf(fromMovements.at(code)));
    }
}

}  // namespace
