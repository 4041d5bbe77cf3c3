// Backups and restores killed at a random moment, in a second process: once
// the program has started again the data folder holds no working copy,
// staging folder or temporary zip, and its databases are whole (a restore's
// wholly as before or wholly as the backup).  The working folders of a backup
// still running on another workstation stay through this one's start and
// backup.

#include "app/StartupLogic.h"
#include "maintenance/Backup.h"
#include "maintenance/Restore.h"
#include "maintenance/WorkFolders.h"
#include "shared/Catalogue.h"
#include "shared/DataLocks.h"
#include "shared/archive/Records.h"
#include "shared/records/AccountRecord.h"
#include "tests/company/CompanyTestKit.h"
#include "tests/maintenance/ZipKit.h"
#include "tests/support/Support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <zip.h>

using namespace maintenance;

namespace {

const char* const kDatabases[] = {"2024AB.tdb", "AB.tdb", "archivi.tdb"};

QStringList everything(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray hashOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); }
QByteArray fileHash(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? hashOf(f.readAll()) : QByteArray();
}

// Whether every database of a backup is in the zip, whole.
bool wholeBackup(const QString& zipFile, const QString& dataPath) {
    for (const char* db : kDatabases)
        if (!zipkit::EntryBytes(zipFile, BackupEntryName(dataPath, QLatin1String(db)), ZIP_RDONLY | ZIP_CHECKCONS))
            return false;
    return true;
}

// A data folder with the company AB and its year 2024, enough accounts that
// a backup or restore takes a moment, and the start made once.
struct KillData {
    testsupport::TestData data;
    QTemporaryDir dest;
    KillData() {
        data.responder.onUnexpected = nullptr;
        company::EnsureCompanyRegister();
        OpenCompanyRegister();
        {
            vmx::Operation op;
            for (int i = 0; i < 300; ++i) {
                AccountRecord a;
                a.accountName = QStringLiteral("Conto numero %1 con un nome lungo").arg(i);
                a.accountKind = QStringLiteral("cc");
                EXPECT_EQ(companytest::Put(ArchiveName(QStringLiteral("pc")), QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0')), a), 0);
            }
            op.commit();
        }
        start();
    }
    QString dir() const { return data.dir(); }
    QString zip() const { return dest.path() + QStringLiteral("/b.zip"); }
    // The next start, with nothing of this process open.
    static void start() {
        CloseMainArchives();
        vmx::releaseUnusedDatabases();
        app::PrepareDataDirectory(QStringLiteral(TAVRO_SOURCE_INSTALL_DIR));
        vmx::releaseUnusedDatabases();
    }
};

// Runs the worker, which prints "ready", waits for a line and then works.
struct Trial {
    QProcess worker;
    bool begin(const QStringList& arguments) {
        worker.setProgram(testsupport::HelperProgram(QStringLiteral("maintenance_worker")));
        worker.setArguments(arguments);
        worker.start();
        if (!testsupport::WaitForLineStarting(worker, "ready", 60000)) return false;
        worker.write("go\n");
        return worker.waitForBytesWritten(10000);
    }
};

// Trial `run` of a kill test: the first two runs go to the end and measure
// the work (from the word to go; the shorter counts in `lasts`), every other
// is killed at a random moment up to `reach` times that length.
void runOrKill(const QStringList& arguments, int run, qint64& lasts, QRandomGenerator& random, double reach) {
    Trial t;
    ASSERT_TRUE(t.begin(arguments)) << t.worker.readAllStandardError().toStdString();
    QElapsedTimer timer;
    timer.start();
    if (run < 2) {
        QByteArray outcome;
        ASSERT_TRUE(testsupport::WaitForLineStarting(t.worker, "outcome", 60000, &outcome));
        ASSERT_EQ(outcome, QByteArray("outcome 0"));
        lasts = lasts < 0 ? timer.elapsed() : qMin(lasts, timer.elapsed());
    } else {
        QThread::msleep(random.bounded(quint32(double(lasts) * reach) + 1));
        t.worker.kill();
    }
    ASSERT_TRUE(t.worker.waitForFinished(10000));
}

}  // namespace

TEST(WorkLeftovers, AKilledBackupLeavesNothingOnceTheProgramHasStarted) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    KillData d;
    const QStringList before = everything(d.dir());
    const QStringList arguments{QStringLiteral("backup"), d.dir(), QStringLiteral("AB"), QStringLiteral("2024"), d.zip()};
    qint64 lasts = -1;
    int leftBehind = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        runOrKill(arguments, run, lasts, random, 1.0);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        if (run < 2) {
            QFile::remove(d.zip());
            continue;
        }
        if (everything(d.dir()) != before || everything(d.dest.path()).size() > (QFileInfo::exists(d.zip()) ? 1 : 0))
            ++leftBehind;

        KillData::start();
        EXPECT_EQ(everything(d.dir()), before);
        // The backup file is there whole, or not at all, and nothing beside it.
        const QStringList dest = everything(d.dest.path());
        if (dest.isEmpty()) continue;
        EXPECT_EQ(dest, QStringList{QStringLiteral("b.zip")});
        EXPECT_TRUE(wholeBackup(d.zip(), d.dir()));
        QFile::remove(d.zip());
        ASSERT_FALSE(testing::Test::HasFailure());
    }
    for (const char* db : kDatabases) EXPECT_EQ(testsupport::IntegrityCheck(d.dir() + QLatin1String(db)), "ok") << db;
    EXPECT_GT(leftBehind, 0) << "no kill left anything behind: the test proved nothing";
}

TEST(WorkLeftovers, AKilledRestoreLeavesTheFolderWholeAndNothingBesideOnceTheProgramHasStarted) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    KillData d;
    CloseMainArchives();
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip()), BackupResult::Done);
    // The backup's side: the entries' bytes.
    QSet<QByteArray> backupSide;
    for (const char* db : kDatabases) {
        const auto data = zipkit::EntryBytes(d.zip(), BackupEntryName(d.dir(), QLatin1String(db)));
        ASSERT_TRUE(data) << db;
        backupSide.insert(hashOf(*data));
    }
    // The present side differs from the backup in every database (a copy's
    // bytes are never the live file's).
    OpenCompanyRegister();
    OpenCountersArchive();
    OpenYearControlArchive();
    OpenChartArchive();
    {
        AccountRecord a;
        a.accountName = QStringLiteral("Dopo il backup");
        ASSERT_EQ(companytest::Put(ArchiveName(QStringLiteral("pc")), QStringLiteral("09999"), a), 0);
        CompanyRecord r;
        QString f, p;
        ASSERT_EQ(vmx::VmxGet(G.dataz.handle, 0, vmx::Find, QStringLiteral("AB"), f, p, r), 0);
        r.companyName = QStringLiteral("Nome nuovo");
        ASSERT_EQ(vmx::VmxPut(G.dataz.handle, QStringLiteral("AB"), r, vmx::Replace), 0);
    }
    KillData::start();
    QTemporaryDir present;
    QSet<QByteArray> presentSide;
    for (const char* db : kDatabases) {
        ASSERT_TRUE(QFile::copy(d.dir() + QLatin1String(db), present.filePath(QLatin1String(db))));
        presentSide.insert(fileHash(d.dir() + QLatin1String(db)));
    }
    ASSERT_TRUE((presentSide & backupSide).isEmpty());
    // This process holds no part of the data while the worker restores.
    QTemporaryDir elsewhere;
    datalocks::HoldInstallation(elsewhere.path() + QLatin1Char('/'));
    QStringList before = everything(d.dir());
    before.removeAll(QLatin1String(kRegisterCopyFile));

    const QStringList arguments{QStringLiteral("restore"), d.dir(), d.zip()};
    qint64 lasts = -1;
    int leftBehind = 0, asBackup = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        // Now and then after the end: the restore has finished.
        runOrKill(arguments, run, lasts, random, 1.2);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        QStringList afterKill = everything(d.dir());
        afterKill.removeAll(QLatin1String(kRegisterCopyFile));
        if (afterKill != before) ++leftBehind;

        KillData::start();
        datalocks::HoldInstallation(elsewhere.path() + QLatin1Char('/'));
        QStringList after = everything(d.dir());
        after.removeAll(QLatin1String(kRegisterCopyFile));
        EXPECT_EQ(after, before);
        // Wholly as before or wholly as the backup, each database whole.
        int fromBackup = 0, fromPresent = 0;
        for (const char* db : kDatabases) {
            const QByteArray h = fileHash(d.dir() + QLatin1String(db));
            fromBackup += backupSide.contains(h);
            fromPresent += presentSide.contains(h);
            EXPECT_EQ(testsupport::IntegrityCheck(d.dir() + QLatin1String(db)), "ok") << db;
        }
        EXPECT_TRUE(fromBackup == 3 || fromPresent == 3) << fromBackup << " from the backup, " << fromPresent << " as before";
        ASSERT_FALSE(testing::Test::HasFailure());
        // The next trial starts from the present side again.
        if (fromBackup == 3) {
            ++asBackup;
            for (const char* db : kDatabases) {
                ASSERT_TRUE(QFile::remove(d.dir() + QLatin1String(db)));
                ASSERT_TRUE(QFile::copy(present.filePath(QLatin1String(db)), d.dir() + QLatin1String(db)));
            }
        }
    }
    EXPECT_GT(leftBehind, 0) << "no kill left anything behind: the test proved nothing";
    testing::Test::RecordProperty("restoredWhole", asBackup);
}

// A backup running on another workstation (another process, paused while it
// writes its zip) keeps its working copies and its new zip's files through
// this workstation's start and backup; once it has ended they are gone, and
// those of one killed meanwhile go at the next start.
TEST(WorkLeftovers, ARunningBackupOnAnotherWorkstationKeepsItsWorkingCopies) {
    KillData d;
    const auto workFolders = [&] {
        QStringList out;
        for (const QString& f : everything(d.dir()))
            if (IsWorkFolderName(f)) out << f;
        return out;
    };
    QTemporaryDir otherDest;
    const QString otherZip = otherDest.path() + QStringLiteral("/altra.zip");
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ends");
        Trial t;
        ASSERT_TRUE(t.begin({QStringLiteral("pausedbackup"), d.dir(), QStringLiteral("AB"), QStringLiteral("2024"), otherZip}));
        ASSERT_TRUE(testsupport::WaitForLineStarting(t.worker, "paused", 60000)) << t.worker.readAllStandardError().toStdString();
        const QStringList working = workFolders();
        ASSERT_EQ(working.size(), 1);
        EXPECT_TRUE(working[0].startsWith(QLatin1String("backup-")));
        const QStringList copies = everything(d.dir() + working[0]);
        EXPECT_TRUE(copies.contains(QStringLiteral("2024AB.tdb")));
        const QStringList beside = everything(otherDest.path());
        ASSERT_FALSE(beside.isEmpty());
        for (const QString& f : beside) EXPECT_TRUE(f.contains(QLatin1Char('.') + working[0] + QLatin1Char('.'))) << f.toStdString();

        KillData::start();
        EXPECT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip()), BackupResult::Done);
        EXPECT_EQ(workFolders(), working);
        EXPECT_EQ(everything(d.dir() + working[0]), copies);
        EXPECT_EQ(everything(otherDest.path()), beside);

        if (killed) {
            t.worker.kill();
            ASSERT_TRUE(t.worker.waitForFinished(10000));
            KillData::start();
            EXPECT_EQ(everything(otherDest.path()), QStringList());
        } else {
            t.worker.write("go\n");
            QByteArray outcome;
            ASSERT_TRUE(testsupport::WaitForLineStarting(t.worker, "outcome", 60000, &outcome));
            EXPECT_EQ(outcome, QByteArray("outcome 0"));
            ASSERT_TRUE(t.worker.waitForFinished(10000));
            EXPECT_EQ(everything(otherDest.path()), QStringList{QStringLiteral("altra.zip")});
            EXPECT_TRUE(wholeBackup(otherZip, d.dir()));
            QFile::remove(otherZip);
        }
        EXPECT_EQ(workFolders(), QStringList());
    }
}
