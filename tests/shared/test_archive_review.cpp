// The indexed-archive library when another workstation holds the database:
// a record lock stays taken until the writes made under it are committed, and
// a wait for a database lock never keeps what the other workstation waits for.
// The other workstation is played by plain SQLite connections on a thread.

#include "shared/archive/Records.h"
#include "shared/records/CounterRecord.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <future>
#include <sqlite3.h>
#include <sys/resource.h>
#include <thread>

namespace {

// Sets how long a busy archive is waited for, for the handles opened while it
// lives, and puts the program's bound back at the end.
struct BusyWait {
    explicit BusyWait(int ms) { vmx::setBusyTimeoutMs(ms); }
    ~BusyWait() { vmx::setBusyTimeoutMs(20000); }
};

// A plain connection to an archive's database, as another workstation has it.
struct Raw {
    sqlite3* db = nullptr;
    Raw(const QString& name, int busyMs) {
        sqlite3_open_v2(vmx::databaseFile(name).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, busyMs);
    }
    ~Raw() { sqlite3_close(db); }
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

QString createCounters(const QTemporaryDir& dir, const char* file) {
    const QString name = dir.path() + QLatin1Char('/') + QLatin1String(file);
    EXPECT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, QStringLiteral("&,$")), vmx::Ok);
    return name;
}

qint32 valueOf(vmx::Handle h, const char* key) {
    CounterRecord r;
    QString f, p;
    EXPECT_EQ(vmx::VmxGet(h, 0, vmx::Find, QLatin1String(key), f, p, r), vmx::Ok) << key;
    return r.counterValue;
}

TEST(ArchiveReview, UnlockWhoseCommitFailsKeepsTheLockUntilTheWritesAreCommitted) {
    QTemporaryDir dir;
    BusyWait wait(200);
    const QString name = createCounters(dir, "pr");
    vmx::Handle h = 0, other = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, other, QString()), vmx::Ok);
    CounterRecord c;
    c.counterValue = 41;
    ASSERT_EQ(vmx::VmxPut(h, "mm", c, vmx::Store), vmx::Ok);
    ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok);

    // Another workstation is in the middle of a read: the commit cannot go through.
    Raw reader(name, 0);
    ASSERT_EQ(reader.exec("BEGIN; SELECT count(*) FROM rec;"), SQLITE_OK);
    ASSERT_EQ(vmx::VmxLock(h, "mm"), vmx::Ok);
    c.counterValue = 42;
    ASSERT_EQ(vmx::VmxPut(h, "mm", c, vmx::Store), vmx::Ok);
    EXPECT_EQ(vmx::VmxUnlock(h, "mm"), vmx::Busy);
    // The number is not yet on disk: nobody else may draw it meanwhile.
    EXPECT_EQ(vmx::VmxLock(other, "mm"), vmx::RecordLocked);

    ASSERT_EQ(reader.exec("COMMIT"), SQLITE_OK);
    // The next commit point writes it and lets the lock go.
    vmx::commitAll();
    ASSERT_EQ(vmx::VmxLock(other, "mm"), vmx::Ok);
    EXPECT_EQ(valueOf(other, "mm"), 42);
    EXPECT_EQ(vmx::VmxUnlock(other, "mm"), vmx::Ok);
    vmx::VmxClose(other);
    vmx::VmxClose(h);
}

TEST(ArchiveReview, ALockTakenAgainBeforeTheDelayedCommitIsNotLetGoByIt) {
    QTemporaryDir dir;
    BusyWait wait(200);
    const QString name = createCounters(dir, "pr");
    vmx::Handle h = 0, other = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, other, QString()), vmx::Ok);
    CounterRecord c;
    ASSERT_EQ(vmx::VmxPut(h, "mm", c, vmx::Store), vmx::Ok);
    ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok);

    Raw reader(name, 0);
    ASSERT_EQ(reader.exec("BEGIN; SELECT count(*) FROM rec;"), SQLITE_OK);
    ASSERT_EQ(vmx::VmxLock(h, "mm"), vmx::Ok);
    c.counterValue = 1;
    ASSERT_EQ(vmx::VmxPut(h, "mm", c, vmx::Store), vmx::Ok);
    EXPECT_EQ(vmx::VmxUnlock(h, "mm"), vmx::Busy);
    // The same handle draws again (a key that turned out taken).
    ASSERT_EQ(vmx::VmxLock(h, "mm"), vmx::Ok);
    ASSERT_EQ(reader.exec("COMMIT"), SQLITE_OK);
    ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok);
    EXPECT_EQ(vmx::VmxLock(other, "mm"), vmx::RecordLocked) << "the second draw still holds the lock";
    c.counterValue = 2;
    ASSERT_EQ(vmx::VmxPut(h, "mm", c, vmx::Store), vmx::Ok);
    ASSERT_EQ(vmx::VmxUnlock(h, "mm"), vmx::Ok);
    ASSERT_EQ(vmx::VmxLock(other, "mm"), vmx::Ok);
    EXPECT_EQ(valueOf(other, "mm"), 2);
    vmx::VmxClose(other);
    vmx::VmxClose(h);
}

// We read archive A and commit a write to B; the other workstation reads B
// and commits a write to A.  Each commit waits for the other's read: ours
// must let its read go rather than wait while keeping it.
TEST(ArchiveReview, ACommitWaitingForAnotherWorkstationFirstLetsOurReadsGo) {
    QTemporaryDir dir;
    BusyWait wait(3000);
    const QString a = createCounters(dir, "a"), b = createCounters(dir, "b");
    vmx::Handle ha = 0, hb = 0;
    ASSERT_EQ(vmx::VmxOpen(a, 0, 3, ha, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(b, 0, 3, hb, QString()), vmx::Ok);
    CounterRecord c;
    ASSERT_EQ(vmx::VmxPut(ha, "uno", c, vmx::Add), vmx::Ok);
    ASSERT_EQ(vmx::VmxFlush(ha), vmx::Ok);

    ASSERT_EQ(valueOf(ha, "uno"), 0);                       // a read of A stays open
    ASSERT_EQ(vmx::VmxPut(hb, "due", c, vmx::Add), vmx::Ok);  // a write of B waits for its commit

    std::promise<void> holding;
    std::future<int> theirs = std::async(std::launch::async, [&] {
        Raw readsB(b, 0), writesA(a, 10000);
        int rc = readsB.exec("BEGIN; SELECT count(*) FROM rec;");
        if (rc == SQLITE_OK) rc = writesA.exec("BEGIN IMMEDIATE; INSERT INTO rec(pk, data) VALUES('loro', x'0000000000');");
        holding.set_value();
        if (rc == SQLITE_OK) rc = writesA.exec("COMMIT");  // waits for our read of A
        readsB.exec("COMMIT");
        return rc;
    });
    holding.get_future().wait();
    EXPECT_EQ(vmx::VmxFlush(hb), vmx::Ok);
    EXPECT_EQ(theirs.get(), SQLITE_OK);
    CounterRecord r;
    QString f, p;
    EXPECT_EQ(vmx::VmxGet(ha, 0, vmx::Find, "loro", f, p, r), vmx::Ok);
    EXPECT_EQ(vmx::VmxGet(hb, 0, vmx::Find, "due", f, p, r), vmx::Ok);
    vmx::VmxClose(ha);
    vmx::VmxClose(hb);
}

// We hold a write to A and start one to B; the other workstation holds a
// write to B and starts one to A.  Ours must commit A before it waits for B.
TEST(ArchiveReview, AWriteWaitingForAnotherWorkstationFirstCommitsOurOtherWrites) {
    QTemporaryDir dir;
    BusyWait wait(3000);
    const QString a = createCounters(dir, "a"), b = createCounters(dir, "b");
    vmx::Handle ha = 0, hb = 0;
    ASSERT_EQ(vmx::VmxOpen(a, 0, 3, ha, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(b, 0, 3, hb, QString()), vmx::Ok);
    CounterRecord c;
    ASSERT_EQ(vmx::VmxPut(ha, "nostro", c, vmx::Add), vmx::Ok);  // a write of A, not yet committed

    std::promise<void> holding;
    std::future<int> theirs = std::async(std::launch::async, [&] {
        Raw writesB(b, 0), writesA(a, 10000);
        int rc = writesB.exec("BEGIN IMMEDIATE; INSERT INTO rec(pk, data) VALUES('loro', x'0000000000');");
        holding.set_value();
        if (rc == SQLITE_OK) rc = writesA.exec("BEGIN IMMEDIATE; INSERT INTO rec(pk, data) VALUES('loro', x'0000000000'); COMMIT;");
        if (rc == SQLITE_OK) rc = writesB.exec("COMMIT");
        else writesB.exec("ROLLBACK");
        return rc;
    });
    holding.get_future().wait();
    EXPECT_EQ(vmx::VmxPut(hb, "nostro", c, vmx::Add), vmx::Ok);
    EXPECT_EQ(theirs.get(), SQLITE_OK);
    EXPECT_EQ(vmx::VmxFlush(hb), vmx::Ok);
    for (vmx::Handle h : {ha, hb})
        for (const char* key : {"nostro", "loro"}) EXPECT_EQ(valueOf(h, key), 0);
    vmx::VmxClose(ha);
    vmx::VmxClose(hb);
}

// A commit made at a commit point that nobody checks (before a message, when
// control goes back to the event loop) fails for want of room: the writes are
// gone, and the handle says so at its next flush or close instead of Ok.
TEST(ArchiveReview, WritesLostInACommitNobodyCheckedAreReportedByTheHandle) {
    QTemporaryDir dir;
    const QString name = createCounters(dir, "pr");
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    CounterRecord c;
    c.counterText = QString(200000, QLatin1Char('x'));
    ASSERT_EQ(vmx::VmxPut(h, "mm", c, vmx::Store), vmx::Ok);
    {
        // The database file may not grow: the commit cannot write the record.
        const qint64 size = QFileInfo(vmx::databaseFile(name)).size();
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        small.rlim_cur = rlim_t(size);
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        vmx::commitAll();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
    }
    EXPECT_NE(vmx::VmxFlush(h), vmx::Ok);
    EXPECT_EQ(vmx::VmxFlush(h), vmx::Ok) << "reported once";
    // What the handle writes next is kept.
    c.counterText = QStringLiteral("dopo");
    EXPECT_EQ(vmx::VmxPut(h, "mc", c, vmx::Store), vmx::Ok);
    EXPECT_EQ(vmx::VmxClose(h), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    QString f, p;
    EXPECT_EQ(vmx::VmxGet(h, 0, vmx::Find, "mm", f, p, c), vmx::NotFound);
    EXPECT_EQ(vmx::VmxGet(h, 0, vmx::Find, "mc", f, p, c), vmx::Ok);
    EXPECT_EQ(c.counterText, "dopo");
    vmx::VmxClose(h);
}

}  // namespace
