// The chart's numbering from counter "conto": numbers, groups, ordering keys,
// the order of the chart, and an add that meets a number already taken.

#include "accounts/Accounts.h"
#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "tests/accounts/AccountEntryTestKit.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace accounttest;

namespace {

// Builds a record holding only a name, kind, group and nature; the add supplies the code and the
// ordering key.
AccountRecord Entry(const char* name, const char* kind, const char* group = "", const char* nature = "") {
    AccountRecord r;
    r.accountName = QString::fromUtf8(name);
    r.accountKind = QLatin1String(kind);
    r.groupCode = QLatin1String(group);
    r.accountNature = QLatin1String(nature);
    return r;
}

// Adds with AddNumberedAccount on the pr and pc archives with positions 189, 190, 194 and 195,
// expects 0, and returns the code given.
QString Add(const AccountRecord& r) {
    QString code;
    EXPECT_EQ(accounts::AddNumberedAccount(G.pr.handle, G.pc.handle, r, {189, 190, 194, 195}, code), 0);
    return code;
}

}  // namespace

TEST(AccountNumbers, PredefinedBelowFifty) {
    struct Case {
        const char* code;
        bool predefined;
    };
    // Codes up to 00049 are predefined, and from 00050 on they are not.
    for (const Case& c : {Case{"00001", true}, Case{"00002", true}, Case{"00049", true}, Case{"00050", false},
                          Case{"00051", false}, Case{"99999", false}})
        EXPECT_EQ(accounts::IsPredefinedNumber(QLatin1String(c.code)), c.predefined) << c.code;
    // Numbers are written with five digits, zero padded.
    EXPECT_EQ(accounts::AccountNumberText(51), QStringLiteral("00051"));
}

TEST(AccountNumbers, KindsInterleaveOnOneCounterWithTheBankAccounts) {
    testsupport::TestData data;
    EXPECT_EQ(Add(Entry("Spese generali", "m", "", "c")), QStringLiteral("00051"));
    EXPECT_EQ(Add(Entry("Bianchi S.p.A.", "c", "00001")), QStringLiteral("00052"));
    qint32 bank = 0;  // a bank account takes its number from the same counter
    ASSERT_EQ(DrawNumber(G.pr.handle, QStringLiteral("conto"), 1, 2, bank), 0);
    // The bank account took 53 between two adds, so the next summary account gets 00054 and the
    // counter ends on the last number given.
    EXPECT_EQ(bank, 53);
    EXPECT_EQ(Add(Entry("Ricavi", "m", "", "r")), QStringLiteral("00054"));
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 54);
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST(AccountNumbers, GroupsAndOrderingKeysPlaceEachEntryInTheChart) {
    testsupport::TestData data;
    EXPECT_EQ(Add(Entry("Spese generali", "m", "", "c")), QStringLiteral("00051"));
    EXPECT_EQ(Add(Entry("Ricavi", "m", "", "r")), QStringLiteral("00052"));
    // The counter is set to 59 so that the next add takes 00060.
    data.setCounter(QStringLiteral("conto"), 59);
    EXPECT_EQ(Add(Entry("Cancelleria", "cc", "00051", "c")), QStringLiteral("00060"));
    EXPECT_EQ(Add(Entry("Rossi Mario", "c", "00001")), QStringLiteral("00061"));
    EXPECT_EQ(Add(Entry("Verdi S.r.l.", "f", "00002")), QStringLiteral("00062"));
    EXPECT_EQ(Add(Entry("Vendite", "cc", "00052", "r")), QStringLiteral("00063"));

    const auto chart = Chart();
    struct Want {
        const char* code;
        const char* group;
        const char* orderingKey;
    };
    // A summary account is its own group, with ordering key code plus "00000". Any other entry
    // keys on group then code, so 00061 in group 00001 gives "0000100061".
    for (const Want& w : {Want{"00051", "00051", "0005100000"}, Want{"00052", "00052", "0005200000"},
                          Want{"00060", "00051", "0005100060"}, Want{"00061", "00001", "0000100061"},
                          Want{"00062", "00002", "0000200062"}, Want{"00063", "00052", "0005200063"}}) {
        const AccountRecord& r = chart.at(QLatin1String(w.code));
        EXPECT_EQ(r.groupCode, QLatin1String(w.group)) << w.code;
        EXPECT_EQ(r.orderingKey, QLatin1String(w.orderingKey)) << w.code;
    }
    // The nature passed in is stored as given.
    EXPECT_EQ(chart.at(QStringLiteral("00060")).accountNature, QStringLiteral("c"));
    // Customers, suppliers, then each summary account before its own accounts.
    EXPECT_EQ(ChartOrder(), (QStringList{QStringLiteral("00061"), QStringLiteral("00062"), QStringLiteral("00051"),
                                         QStringLiteral("00060"), QStringLiteral("00052"), QStringLiteral("00063")}));
    // The counter holds the last number given, 63.
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 63);
}

TEST(AccountNumbers, AnAddThatMeetsATakenNumberTakesTheNextOneSilently) {
    testsupport::TestData data;
    // A chart copied from another company holds numbers the counter has not given.
    PutEntry(QStringLiteral("00051"), QStringLiteral("Copiato 1"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    PutEntry(QStringLiteral("00052"), QStringLiteral("Copiato 2"), QStringLiteral("m"), QStringLiteral("00052"),
             QStringLiteral("c"));
    // The numbers 51 and 52 are already taken, so the add stores under 53 and leaves the counter
    // at 53, with no message, beep or logged error.
    EXPECT_EQ(Add(Entry("Nuovo mastro", "m", "", "r")), QStringLiteral("00053"));
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 53);
    const auto chart = Chart();
    EXPECT_EQ(chart.at(QStringLiteral("00051")).accountName, QStringLiteral("Copiato 1"));
    EXPECT_EQ(chart.at(QStringLiteral("00053")).accountName, QStringLiteral("Nuovo mastro"));
    // Its ordering key is built from 53, the number it stored under.
    EXPECT_EQ(chart.at(QStringLiteral("00053")).orderingKey, QStringLiteral("0005300000"));
    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_EQ(data.platform.beeps, 0);
    EXPECT_TRUE(data.errorLog().isEmpty());
}

TEST(AccountNumbers, ACounterThatCannotBeReadGivesNoNumber) {
    testsupport::TestData data;
    // Deleting the counter's record makes the draw fail.
    vmx::VmxDelete(G.pr.handle, QStringLiteral("conto"));
    vmx::VmxFlush(G.pr.handle);
    data.responder.answer(1);
    QString code;
    // The add fails with vmx::NotFound and stores nothing, and its one message names position 189,
    // the first of the four positions passed.
    EXPECT_EQ(accounts::AddNumberedAccount(G.pr.handle, G.pc.handle, Entry("Mastro", "m", "", "c"), {189, 190, 194, 195},
                                           code),
              vmx::NotFound);
    EXPECT_TRUE(code.isEmpty());
    EXPECT_TRUE(Chart().empty());
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  189")));
}

// Only the two entries of kind "m" are named; the account, the customer and the supplier are left
// out.
TEST(AccountNumbers, SummaryAccountNamesInKindOrder) {
    testsupport::TestData data;
    PutEntry(QStringLiteral("00051"), QStringLiteral("Zeta"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    PutEntry(QStringLiteral("00052"), QStringLiteral("Conto"), QStringLiteral("cc"), QStringLiteral("00051"),
             QStringLiteral("c"));
    PutEntry(QStringLiteral("00053"), QStringLiteral("Alfa"), QStringLiteral("m"), QStringLiteral("00053"),
             QStringLiteral("r"));
    PutEntry(QStringLiteral("00054"), QStringLiteral("Cliente"), QStringLiteral("c"), QStringLiteral("00001"));
    PutEntry(QStringLiteral("00055"), QStringLiteral("Fornitore"), QStringLiteral("f"), QStringLiteral("00002"));
    // Entries that share a kind come in the order they were added.
    EXPECT_EQ(accounts::SummaryAccountNames(G.pc.handle), (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alfa")}));
}

// Another workstation drawing a number holds the counter: the add waits for
// it and then takes the number after the one it gave.
TEST(AccountNumbers, AnAddWaitsForTheCounterHeldElsewhere) {
    testsupport::TestData data;
    QProcess worker;
    // A helper process locks the counter "conto" of archive pr and writes "locked" once it holds
    // the lock.
    worker.start(testsupport::HelperProgram(QStringLiteral("archive_worker")),
                 {QStringLiteral("lock"), ArchiveName(QStringLiteral("pr")), QStringLiteral("conto")});
    ASSERT_TRUE(worker.waitForReadyRead(10000));
    ASSERT_EQ(worker.readLine().trimmed(), "locked");
    int waits = 0;
    // Called on each wait for the lock. On the third wait it tells the helper to release and waits
    // for it to end, so the add can go on.
    setLockWaitHook([&] {
        if (++waits != 3) return;
        worker.write("release\n");
        worker.closeWriteChannel();
        worker.waitForFinished(10000);
    });
    EXPECT_EQ(Add(Entry("Spese generali", "m", "", "c")), QStringLiteral("00051"));
    // Cleared before the test ends, since the hook captures this test's locals by reference.
    setLockWaitHook(nullptr);
    EXPECT_GE(waits, 3);
    // Only one number was given, so the counter is 51.
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 51);
    EXPECT_TRUE(data.responder.messages().empty());
}
