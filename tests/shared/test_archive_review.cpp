// The indexed-archive library when another workstation holds the database:
// a record lock stays taken until the writes made under it are committed, and
// a wait for a database lock never keeps what the other workstation waits for.
// The other workstation is played by plain SQLite connections on a thread.

#include "shared/archive/Records.h"
#include "shared/Counters.h"
#include "shared/records/CounterRecord.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <future>
#include <sqlite3.h>
#include <sys/resource.h>
#include <thread>
#include <QProcess>
#include "tests/support/Support.h"

namespace archivereviewtest {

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

// Two workstations run operations that cross: one locks and writes a record
// of A, then of B; the other B, then A.  Neither waits for the other for
// ever: both finish, and every operation stands whole.
TEST(ArchiveReview, CrossingOperationsOfTwoProcessesBothFinish) {
    QTemporaryDir dir;
    const QString a = createCounters(dir, "a"), b = createCounters(dir, "b");
    const int rounds = 40;
    QProcess workers[2];
    workers[0].start(testsupport::HelperProgram(QStringLiteral("archive_worker")),
                     {QStringLiteral("cross"), a, b, QString::number(rounds), QStringLiteral("P")});
    workers[1].start(testsupport::HelperProgram(QStringLiteral("archive_worker")),
                     {QStringLiteral("cross"), b, a, QString::number(rounds), QStringLiteral("Q")});
    for (QProcess& w : workers) {
        ASSERT_TRUE(w.waitForFinished(60000)) << "the two operations wait on each other";
        EXPECT_EQ(w.exitCode(), 0) << w.readAllStandardError().toStdString();
    }
    for (const QString& name : {a, b}) {
        vmx::Handle h = 0;
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
        EXPECT_EQ(valueOf(h, "conto"), 2 * rounds) << "every operation drew once on each archive";
        vmx::VmxClose(h);
    }
}

// Another workstation holds a record across a commit point and then writes
// under it; an operation here that waits for that record before writing
// anything does not keep the database from it, and both finish.
TEST(ArchiveReview, AnOperationWaitingForARecordLeavesTheDatabaseFree) {
    QTemporaryDir dir;
    const QString name = createCounters(dir, "pr");
    QProcess holder;
    holder.start(testsupport::HelperProgram(QStringLiteral("archive_worker")),
                 {QStringLiteral("holdacross"), name, QStringLiteral("300")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "locked");
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    {
        vmx::Operation op;
        ASSERT_EQ(LockWithRetry(h, QStringLiteral("k")), vmx::Ok);
        CounterRecord c;
        QString f, p;
        ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("k"), f, p, c), vmx::Ok);
        EXPECT_EQ(c.counterText, "fuori") << "the holder wrote before letting go";
        c.counterText = QStringLiteral("dentro");
        ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("k"), c, vmx::Store), vmx::Ok);
        EXPECT_EQ(op.commit(), vmx::Ok);
    }
    ASSERT_TRUE(holder.waitForFinished(20000)) << "the holder waits for our database lock";
    EXPECT_EQ(holder.exitCode(), 0);
    vmx::VmxClose(h);
}

// A record unlocked inside an operation that the error report then took back
// is free once the operation ends: nothing is pending on it.
TEST(ArchiveReview, ALockOfAnAbortedOperationGoesWithIt) {
    QTemporaryDir dir;
    const QString name = createCounters(dir, "pr");
    vmx::Handle h = 0, other = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, other, QString()), vmx::Ok);
    {
        vmx::Operation op;
        ASSERT_EQ(vmx::VmxLock(h, "mm"), vmx::Ok);
        vmx::abortOperation();
        EXPECT_EQ(vmx::VmxUnlock(h, "mm"), vmx::Ok);
        EXPECT_EQ(op.commit(), vmx::Aborted);
    }
    EXPECT_EQ(vmx::VmxLock(other, "mm"), vmx::Ok);
    vmx::VmxUnlock(other, "mm");
    vmx::VmxClose(other);
    vmx::VmxClose(h);
}

// One operation locking a record through two handles of its archive (two
// rows of one article posted together) holds it once: the second lock is
// granted, another handle outside the operation waits until it ends.
TEST(ArchiveReview, AnOperationLocksARecordThroughTwoHandles) {
    QTemporaryDir dir;
    const QString name = createCounters(dir, "pr");
    vmx::Handle first = 0, second = 0, other = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, first, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, second, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, other, QString()), vmx::Ok);
    {
        vmx::Operation op;
        ASSERT_EQ(vmx::VmxLock(first, "mm"), vmx::Ok);
        EXPECT_EQ(vmx::VmxUnlock(first, "mm"), vmx::Ok);
        EXPECT_EQ(vmx::VmxLock(second, "mm"), vmx::Ok);
        EXPECT_EQ(vmx::VmxUnlock(second, "mm"), vmx::Ok);
        EXPECT_EQ(op.commit(), vmx::Ok);
    }
    EXPECT_EQ(vmx::VmxLock(other, "mm"), vmx::Ok);
    // Outside an operation another handle is refused as before.
    EXPECT_EQ(vmx::VmxLock(first, "mm"), vmx::RecordLocked);
    vmx::VmxUnlock(other, "mm");
    vmx::VmxClose(other);
    vmx::VmxClose(second);
    vmx::VmxClose(first);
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

}  // namespace archivereviewtest
