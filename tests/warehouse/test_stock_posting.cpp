// The posting routines: a movement posted and cancelled with its article,
// an article changed under its lock, all or nothing, also with
// two workstations posting one article at once.

#include "shared/Counters.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/StockPosting.h"
#include "warehouse/StockRule.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace stockkit;
using namespace warehouse;

namespace {

// Exercises PostStockMovement, CancelStockMovement and ChangeArticle against the kit's archives.
// Each test checks the stored movements, the article's progressives and derived quantities, the
// movement counter, responder messages and the error log. A posting stores the movement under the
// next free number and applies it to its article; a cancellation reverses it and deletes the
// movement; a change rereads the article under its lock and recomputes stock and available. A
// vmx::Operation left uncommitted takes back whatever they wrote inside it. The process tests run
// a helper program as other workstations on the same data directory.
const PostingPositions kAt{1170, 1171, 1172, 1173};

// Fresh TestData per test, also used for counters, the responder and the error log.
class StockPostingTest : public ::testing::Test {
protected:
    testsupport::TestData data;
};

// PutArticle gives initial 10, committed 2 and ordered 5, so a load of 4 at 10 yields stock 14,
// available 14 - 2 + 5 = 17 and price 10 / 4 = 2.5.
TEST_F(StockPostingTest, APostingStoresTheMovementAndAppliesItToItsArticle) {
    PutArticle(QStringLiteral("ART1"), 10, 2, 5);
    QString key;
    // The code is padded with spaces; the stored movement holds it trimmed, and the article is
    // still found.
    StockMovementRecord m = Movement("ca", QStringLiteral(" ART1  "), 4, 10, "20240320");
    m.partyCode = QStringLiteral("00012");
    m.partyProvince = QStringLiteral("MI");
    m.documentNumber = QStringLiteral("7");
    m.articleCategory = QStringLiteral("CAT");
    ASSERT_EQ(PostStockMovement(G.pr.handle, m, kAt, key), vmx::Ok);
    // With the counter at zero the first number is 1, padded to eight digits.
    EXPECT_EQ(key, QStringLiteral("00000001"));

    const auto moves = StockMovements();
    ASSERT_EQ(moves.size(), 1u);
    const StockMovementRecord& stored = moves.at(key);
    EXPECT_EQ(stored.articleCode, QStringLiteral("ART1"));
    EXPECT_EQ(stored.partyCode, QStringLiteral("00012"));
    EXPECT_EQ(stored.partyProvince, QStringLiteral("MI"));
    EXPECT_EQ(stored.documentNumber, QStringLiteral("7"));

    const ArticleRecord a = Article(QStringLiteral("ART1"));
    EXPECT_EQ(a.loadedQuantity, 4);
    EXPECT_EQ(a.loadedValue, 10);
    EXPECT_EQ(a.lastPurchasePrice, 2.5);
    EXPECT_EQ(a.lastLoadDate, QStringLiteral("20240320"));
    EXPECT_EQ(a.stockQuantity, 14);
    EXPECT_EQ(a.availableQuantity, 14 - 2 + 5);
    // Fields no posting touches.
    EXPECT_EQ(a.description, QStringLiteral("Articolo ART1"));
    // Minimum stock 3, initial value 20 and the price list entry are PutArticle's own values.
    EXPECT_EQ(a.minimumStock, 3);
    EXPECT_EQ(a.initialValue, 20);
    EXPECT_EQ(a.priceList[50], 99);
    EXPECT_TRUE(data.responder.messages().empty());
}

// The caller's spare fields never reach the stored record. The second posting's movement names no
// party, and none is stored: nothing carries over from the previous call.
TEST_F(StockPostingTest, EachMovementIsFilledAfreshWhateverTheWriterLeftInIt) {
    PutArticle(QStringLiteral("ART1"));
    StockMovementRecord m = Movement("sc", QStringLiteral("ART1"), 1, 5);
    m.spare8 = QStringLiteral("vecchio");
    m.spare10 = QStringLiteral("vecchio");
    m.spareKey11 = QStringLiteral("vecchio");
    m.spare14 = m.spare15 = m.spare16 = QStringLiteral("vecchio");
    QString first, second;
    m.partyCode = QStringLiteral("00012");
    m.partyProvince = QStringLiteral("MI");
    ASSERT_EQ(PostStockMovement(G.pr.handle, m, kAt, first), vmx::Ok);
    // The second writer gives no party: none of the first one's comes along.
    ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("sc", QStringLiteral("ART1"), 1, 5), kAt, second), vmx::Ok);
    const auto moves = StockMovements();
    const StockMovementRecord& a = moves.at(first);
    EXPECT_TRUE(a.spare8.isEmpty() && a.spare10.isEmpty() && a.spareKey11.isEmpty() && a.spare14.isEmpty() &&
                a.spare15.isEmpty() && a.spare16.isEmpty());
    const StockMovementRecord& b = moves.at(second);
    EXPECT_TRUE(b.partyCode.isEmpty());
    EXPECT_TRUE(b.partyProvince.isEmpty());
}

// Keys 5 and 6 are stored without moving the counter. The posting starts from 4, finds 5 and 6
// taken and settles on 7, and the article gets the load once, not once per try.
TEST_F(StockPostingTest, ATakenMovementNumberGivesTheNextFreeOne) {
    PutArticle(QStringLiteral("ART1"));
    data.setCounter(QStringLiteral("mm"), 4);
    PutMovement(QStringLiteral("00000005"), Movement("ca", QStringLiteral("ALTRO"), 1, 1));
    PutMovement(QStringLiteral("00000006"), Movement("ca", QStringLiteral("ALTRO"), 1, 1));
    QString key;
    ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("ART1"), 2, 8), kAt, key), vmx::Ok);
    EXPECT_EQ(key, QStringLiteral("00000007"));
    EXPECT_EQ(StockMovements().at(key).articleCode, QStringLiteral("ART1"));
    EXPECT_EQ(Article(QStringLiteral("ART1")).loadedQuantity, 2) << "applied once";
}

TEST_F(StockPostingTest, APostingFailingHalfWayLeavesNothing) {
    // The movement is stored before its article is found missing: the
    // movement and its number go back with the failure.
    data.setCounter(QStringLiteral("mm"), 9);
    // Answers ahead the message the missing article raises, so the test never waits on it.
    data.responder.answer(1);
    // Set beforehand to show that a failed posting leaves the out key unchanged.
    QString key = QStringLiteral("prima");
    EXPECT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("NESSUNO"), 2, 8), kAt, key),
              vmx::NotFound);
    EXPECT_EQ(key, QStringLiteral("prima"));
    EXPECT_TRUE(StockMovements().empty());
    // The counter is back at 9: the number taken for the stored movement went back with the
    // failure.
    EXPECT_EQ(data.counter(QStringLiteral("mm")), 9);
    ASSERT_FALSE(data.responder.messages().empty());
    // The failure is logged with the first of the positions passed in kAt.
    EXPECT_TRUE(data.errorLog().contains(QStringLiteral("1170")));
}

// Each posting joins the caller's operation instead of committing alone. Leaving the first block
// without commit discards both postings. In the second block, the failed posting makes commit
// refuse, so the first posting goes back too.
TEST_F(StockPostingTest, PostingsInsideTheCallersOperationStandOrFallWithIt) {
    PutArticle(QStringLiteral("ART1"));
    PutArticle(QStringLiteral("ART2"));
    {
        vmx::Operation op;
        QString key;
        ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("ART1"), 2, 8), kAt, key), vmx::Ok);
        ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("sc", QStringLiteral("ART2"), 1, 3), kAt, key), vmx::Ok);
        // The caller gives up: neither movement nor article change stays.
    }
    EXPECT_TRUE(StockMovements().empty());
    EXPECT_EQ(Article(QStringLiteral("ART1")).loadedQuantity, 0);
    EXPECT_EQ(Article(QStringLiteral("ART2")).unloadedQuantity, 0);
    {
        vmx::Operation op;
        QString key;
        ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("ART1"), 2, 8), kAt, key), vmx::Ok);
        // Answers the message the missing VIA will raise.
        data.responder.answer(1);
        // The second line names an article that is gone: the whole operation goes back.
        EXPECT_NE(PostStockMovement(G.pr.handle, Movement("sc", QStringLiteral("VIA"), 1, 3), kAt, key), vmx::Ok);
        EXPECT_NE(op.commit(), vmx::Ok);
    }
    EXPECT_TRUE(StockMovements().empty());
    EXPECT_EQ(Article(QStringLiteral("ART1")).loadedQuantity, 0);
}

// Load 10 at 25, then sale 3 at 30. After cancelling the load, stock is 10 - 3 = 7 and available 7
// - 1 + 2 = 8. The price 25 / 10 = 2.5 and the load date stay, since a reversal sets neither.
TEST_F(StockPostingTest, ACancellationReversesTheArticleAndDeletesTheMovement) {
    PutArticle(QStringLiteral("ART1"), 10, 1, 2);
    QString load, sale;
    ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("ART1"), 10, 25, "20240301"), kAt, load),
              vmx::Ok);
    ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("sc", QStringLiteral("ART1"), 3, 30, "20240302"), kAt, sale),
              vmx::Ok);
    ASSERT_EQ(CancelStockMovement(load, kAt), vmx::Ok);
    const ArticleRecord a = Article(QStringLiteral("ART1"));
    EXPECT_EQ(a.loadedQuantity, 0);
    EXPECT_EQ(a.loadedValue, 0);
    EXPECT_EQ(a.unloadedQuantity, 3);
    EXPECT_EQ(a.lastPurchasePrice, 2.5) << "the reversal keeps the last price";
    EXPECT_EQ(a.lastLoadDate, QStringLiteral("20240301"));
    EXPECT_EQ(a.stockQuantity, 7);
    EXPECT_EQ(a.availableQuantity, 7 - 1 + 2);
    const auto moves = StockMovements();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.begin()->first, sale);

    // Gone already: nothing changes, nothing is said.
    EXPECT_EQ(CancelStockMovement(load, kAt), vmx::NotFound);
    // The failed cancel reversed nothing on the article.
    EXPECT_EQ(Article(QStringLiteral("ART1")).stockQuantity, 7);
    EXPECT_TRUE(data.responder.messages().empty());
}

// Unlike a posting, a cancellation whose article is missing still deletes the movement, returns Ok
// and raises no message.
TEST_F(StockPostingTest, AMovementWhoseArticleIsGoneIsStillCancelled) {
    PutMovement(QStringLiteral("00000003"), Movement("sc", QStringLiteral("VIA"), 1, 1));
    EXPECT_EQ(CancelStockMovement(QStringLiteral("00000003"), kAt), vmx::Ok);
    EXPECT_TRUE(StockMovements().empty());
    EXPECT_TRUE(Articles().empty()) << "no article is made";
    EXPECT_TRUE(data.responder.messages().empty());
}

// Posted outside, then cancelled inside an operation left without commit: the movement and the
// load of 5 both remain.
TEST_F(StockPostingTest, ACancellationInsideAFailedOperationLeavesBoth) {
    PutArticle(QStringLiteral("ART1"));
    QString key;
    ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("ART1"), 5, 5), kAt, key), vmx::Ok);
    {
        vmx::Operation op;
        ASSERT_EQ(CancelStockMovement(key, kAt), vmx::Ok);
    }
    EXPECT_EQ(StockMovements().size(), 1u);
    EXPECT_EQ(Article(QStringLiteral("ART1")).loadedQuantity, 5);
}

// The stale copy is read before the posting; ChangeArticle rereads the article, so the load of 5
// survives. The callback moves only committed and ordered; stock 10 + 5 = 15 and available 15 - 4
// + 1 = 12 are recomputed after it.
TEST_F(StockPostingTest, AChangeReadsAfreshAndRecomputesStockAndAvailable) {
    ArticleRecord stale = PutArticle(QStringLiteral("ART1"), 10);
    QString key;
    ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("ART1"), 5, 5), kAt, key), vmx::Ok);
    ASSERT_EQ(ChangeArticle(QStringLiteral("ART1"),
                            [](ArticleRecord& a) {
                                a.committedQuantity += 4;
                                a.orderedQuantity += 1;
                            },
                            kAt),
              vmx::Ok);
    const ArticleRecord a = Article(QStringLiteral("ART1"));
    EXPECT_EQ(a.loadedQuantity, 5) << "the posting is kept: the change started from a fresh read";
    EXPECT_EQ(a.committedQuantity, 4);
    EXPECT_EQ(a.stockQuantity, 15);
    EXPECT_EQ(a.availableQuantity, 15 - 4 + 1);
    (void)stale;
}

// A missing article gives NotFound before the callback runs, and no record appears under that
// code.
TEST_F(StockPostingTest, AnArticleDeletedMeanwhileIsNeverRecreated) {
    bool called = false;
    EXPECT_EQ(ChangeArticle(QStringLiteral("VIA"), [&](ArticleRecord&) { called = true; }, kAt), vmx::NotFound);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Articles().empty());
    EXPECT_TRUE(data.responder.messages().empty());
}

// A second handle on the archive the articles are stored in holds ART1's lock. ChangeArticle waits
// and calls the hook on each wait. The third call frees the lock, so the change goes through after
// at least three waits.
TEST_F(StockPostingTest, AChangeWaitsForTheArticleLockOfAnotherWorkstation) {
    PutArticle(QStringLiteral("ART1"));
    // The lock held by another handle is seen as held.
    vmx::Handle other = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("ma")), 0, 3, other, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxLock(other, QStringLiteral("ART1")), vmx::Ok);
    int waits = 0;
    setLockWaitHook([&] {
        if (++waits == 3) vmx::VmxUnlock(other, QStringLiteral("ART1"));
    });
    EXPECT_EQ(ChangeArticle(QStringLiteral("ART1"), [](ArticleRecord& a) { a.minimumStock = 8; }, kAt), vmx::Ok);
    // Cleared so no later change in this process calls the hook with its dangling captures.
    setLockWaitHook({});
    vmx::VmxClose(other);
    EXPECT_GE(waits, 3);
    EXPECT_EQ(Article(QStringLiteral("ART1")).minimumStock, 8);
}

// Two helper processes post 300 movements each on COMUNE at once, one all "ca" and one all "sc".
// If either lost the other's update, the article's sums would fall short of the stored movements'
// sums. EXPECT_DOUBLE_EQ allows for the processes adding in another order than the map's.
TEST(StockPostingProcesses, TwoWorkstationsPostingOneArticleAddUp) {
    testsupport::TestData data;
    PutArticle(QStringLiteral("COMUNE"), 100, 6, 9);
    const int perWorker = 300;
    QProcess workers[2];
    const char* types[2] = {"ca", "sc"};
    for (int w = 0; w < 2; ++w) {
        workers[w].setProgram(testsupport::HelperProgram(QStringLiteral("warehouse_worker")));
        workers[w].setArguments({data.dir(), QStringLiteral("AB"), QStringLiteral("2024"), QString::number(perWorker),
                                 QStringLiteral("COMUNE"), QLatin1String(types[w])});
        workers[w].start();
    }
    // Each worker gets 10 seconds to start.
    for (QProcess& p : workers) ASSERT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
    for (QProcess& p : workers) {
        // The workers wait for each other without limit, as the program does:
        // only a hang reaches this bound.
        ASSERT_TRUE(p.waitForFinished(280000)) << "a worker still posting after 280 s: hung";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    const auto moves = StockMovements();
    // Every posting of both workers is stored, none lost or overwritten.
    ASSERT_EQ(int(moves.size()), 2 * perWorker);
    double loadedQ = 0, loadedV = 0, unloadedQ = 0, unloadedV = 0;
    for (const auto& [key, m] : moves) {
        if (m.movementType == QLatin1String("ca")) {
            loadedQ += m.quantity;
            loadedV += m.value;
        } else {
            unloadedQ += m.quantity;
            unloadedV += m.value;
        }
    }
    const ArticleRecord a = Article(QStringLiteral("COMUNE"));
    EXPECT_DOUBLE_EQ(a.loadedQuantity, loadedQ);
    EXPECT_DOUBLE_EQ(a.loadedValue, loadedV);
    EXPECT_DOUBLE_EQ(a.unloadedQuantity, unloadedQ);
    EXPECT_DOUBLE_EQ(a.unloadedValue, unloadedV);
    EXPECT_DOUBLE_EQ(a.stockQuantity, 100 + loadedQ - unloadedQ);
    // Committed 6 and ordered 9 are the values PutArticle was given.
    EXPECT_DOUBLE_EQ(a.availableQuantity, a.stockQuantity - 6 + 9);
    // The counter at 600 shows each number was issued once across both processes.
    EXPECT_EQ(data.counter(QStringLiteral("mm")), 2 * perWorker);
}

// A workstation that starts while a posting is under way clears what a
// killed writer left beside the database only when nobody writes: the
// database's write lock taken meanwhile would make the posting's first
// write, made once it reads the database, be refused at once.
TEST(StockPostingProcesses, AWorkstationStartingMeanwhileLeavesAPostingUnderWayAlone) {
    testsupport::TestData data;
    PutArticle(QStringLiteral("COMUNE"), 100);
    // A journal whose header was never written, as a writer killed at once leaves it.
    const QString journal = vmx::databaseFile(ArchiveName(QStringLiteral("mm"))) + QStringLiteral("-journal");
    {
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(512, '\0')), 512);
    }
    // Opened before the worker starts, so the posting below runs in this operation while the
    // worker opens the database.
    vmx::Operation op;
    // From this read on the operation holds the writers' byte and reads the database.
    ASSERT_EQ(ReadArticle(QStringLiteral("COMUNE")).stockQuantity, 100);
    QProcess worker;
    worker.setProgram(testsupport::HelperProgram(QStringLiteral("warehouse_worker")));
    // No movement: it opens the database and ends.
    worker.setArguments({data.dir(), QStringLiteral("AB"), QStringLiteral("2024"), QStringLiteral("0"),
                         QStringLiteral("COMUNE"), QStringLiteral("ca")});
    worker.start();
    ASSERT_TRUE(worker.waitForFinished(280000)) << "the starting workstation still opening after 280 s: hung";
    EXPECT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().toStdString();
    // The journal is still there, so the worker did not clear it while the operation was under
    // way.
    EXPECT_TRUE(QFileInfo::exists(journal)) << "the starting workstation took the database's write lock under the posting";
    QString key;
    // This first write goes through, so no other workstation took the write lock meanwhile; stock
    // becomes 100 + 2 = 102.
    ASSERT_EQ(PostStockMovement(G.pr.handle, Movement("ca", QStringLiteral("COMUNE"), 2, 8), kAt, key), vmx::Ok);
    ASSERT_EQ(op.commit(), vmx::Ok);
    EXPECT_EQ(StockMovements().size(), 1u);
    EXPECT_EQ(Article(QStringLiteral("COMUNE")).stockQuantity, 102);
}

}  // namespace
