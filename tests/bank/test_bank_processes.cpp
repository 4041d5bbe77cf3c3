// Two workstations posting to one account at the same time: every movement
// is kept under its own number and the balance is the sum of them all.

#include "tests/bank/BankAccountsTestKit.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

using namespace banktest;

namespace {

TEST(BankProcesses, TwoWorkstationsPostingToOneAccountLoseNothing) {
    auto data = MakeBankData();
    PutAccount(QStringLiteral("00058"), QStringLiteral("Banca Uno"), 100);
    const int perWorker = 1000;
    QProcess workers[2];
    const char* sides[2] = {"in", "out"};
    for (int w = 0; w < 2; ++w) {
        workers[w].setProgram(testsupport::HelperProgram(QStringLiteral("bank_worker")));
        workers[w].setArguments({data->dir(), QStringLiteral("AB"), QStringLiteral("2024"), QString::number(perWorker),
                                 QStringLiteral("00058"), QLatin1String(sides[w])});
        workers[w].start();
    }
    for (QProcess& p : workers) ASSERT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
    for (QProcess& p : workers) {
        ASSERT_TRUE(p.waitForFinished(280000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    const auto moves = Movements();
    ASSERT_EQ(int(moves.size()), 2 * perWorker);
    double expected = 100;
    QSet<QString> descriptions;
    for (const auto& [key, m] : moves) {
        expected += m.incomingAmount - m.outgoingAmount;
        descriptions.insert(m.description);
        EXPECT_EQ(m.bankAccountCode, QStringLiteral("00058"));
    }
    EXPECT_EQ(descriptions.size(), 2 * perWorker) << "every movement of both workers is there";
    EXPECT_EQ(moves.begin()->first, QStringLiteral("00000001"));
    EXPECT_EQ(moves.rbegin()->first, QStringLiteral("00002000"));
    EXPECT_EQ(data->counter(QStringLiteral("mcc")), 2 * perWorker);
    // Both sides moved the same amounts: the balance is back where it began.
    EXPECT_DOUBLE_EQ(expected, 100);
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("00058")), expected);
}

}  // namespace
