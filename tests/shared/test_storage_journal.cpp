// A writer killed with its journal synced leaves a hot journal beside its
// database: the next reader must play it back before it decides anything, so
// the first read after the crash answers as every later one does.  And the
// routines that bring an optional archive into being give an archive found
// without its first record that record.

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sqlite3.h>

namespace {

// A journal whose header has been synced: SQLite plays it back.
bool isHot(const QString& journal) {
    QFile f(journal);
    return f.open(QIODevice::ReadOnly) && f.size() > 0 && f.read(1) != QByteArray(1, '\0');
}

// Kills a worker that wrote records of `archive` until its journal was
// synced and the database written, leaving the journal hot.
void leaveHotJournal(const QString& archive) {
    QProcess worker;
    worker.setProgram(testsupport::HelperProgram(QStringLiteral("archive_worker")));
    worker.setArguments({QStringLiteral("hot"), archive});
    worker.start();
    ASSERT_TRUE(testsupport::WaitForLine(worker, "synced", 60000)) << "worker ended with " << worker.exitCode() << ": "
                                                                   << worker.readAllStandardError().toStdString();
    worker.kill();
    ASSERT_TRUE(worker.waitForFinished(10000));
    ASSERT_TRUE(isHot(vmx::databaseFile(archive) + QStringLiteral("-journal")));
}

// Runs `whileHeld` as soon as a connection of this process holds the write
// lock of `database`, before it lets it go: every connection opened while
// this lives is watched (SQLite's automatic extensions run at each open), and
// the lock is seen as its BEGIN IMMEDIATE ends holding it.
class WriteLockWatch {
public:
    WriteLockWatch(const QString& database, std::function<void()> whileHeld)
        : file_(QFileInfo(database).canonicalFilePath()), whileHeld_(std::move(whileHeld)) {
        watching = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&opened));
    }
    ~WriteLockWatch() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&opened));
        watching = nullptr;
    }
    WriteLockWatch(const WriteLockWatch&) = delete;
    WriteLockWatch& operator=(const WriteLockWatch&) = delete;
    bool seen = false;

private:
    static int opened(sqlite3* db, const char**, const sqlite3_api_routines*) {
        const QString file = QString::fromUtf8(sqlite3_db_filename(db, "main"));
        if (watching && QFileInfo(file).canonicalFilePath() == watching->file_)
            sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &ran, watching);
        return SQLITE_OK;
    }
    static int ran(unsigned, void* watch, void* statement, void*) {
        auto* w = static_cast<WriteLockWatch*>(watch);
        auto* s = static_cast<sqlite3_stmt*>(statement);
        if (w == watching && !w->seen && qstrcmp(sqlite3_sql(s), "BEGIN IMMEDIATE") == 0 &&
            sqlite3_txn_state(sqlite3_db_handle(s), "main") == SQLITE_TXN_WRITE) {
            w->seen = true;
            w->whileHeld_();
        }
        return 0;
    }
    static inline WriteLockWatch* watching = nullptr;
    QString file_;
    std::function<void()> whileHeld_;
};

// Each scope's database left with a hot journal, and before it an archive of
// that scope taken away that the first read brings into being: every first
// read answers 0, with no message, and the killed writer's records are gone.
TEST(StorageJournal, EveryFirstReadAfterAHotJournalAnswers0) {
    struct Case {
        const char* scope;
        const char* writtenBy;  // the archive the killed writer filled
        std::function<void()> before;
        std::function<qint16()> firstRead;
    };
    const std::vector<Case> cases = {
        {"installation", "nn", [] {},
         [] {
             OpenParametersArchive();
             if (G.IsamStatus != vmx::Ok) return G.IsamStatus;
             QString f, p;
             const qint16 st = vmx::VmxGet(G.param.handle, 0, vmx::Find, QStringLiteral("1"), f, p, G.param.rb);
             CloseParametersArchive();
             return st;
         }},
        {"company, sales offers not made yet", "ba", [] {},
         [] {
             SalesOfferRecord offer;
             return ReadSalesOffer(offer);
         }},
        {"company, the assets the writer filled", "ba", [] {},
         [] {
             OpenAssetsArchive();
             const qint16 st = G.IsamStatus;
             if (G.ba.handle) CloseAssetsArchive();
             return st;
         }},
        {"year, bank archives not made yet", "mm",
         [] {
             ASSERT_EQ(vmx::VmxKill(ArchiveName(QStringLiteral("cc"))), vmx::Ok);
             ASSERT_EQ(vmx::VmxKill(ArchiveName(QStringLiteral("cx"))), vmx::Ok);
         },
         [] {
             OpenBankAccountsArchive();
             if (G.IsamStatus != vmx::Ok) return G.IsamStatus;
             QString f, p;
             const qint16 st = vmx::VmxGet(G.cc.handle, 0, vmx::Find, QStringLiteral("99999"), f, p, G.cc.rb);
             CloseBankAccountsArchive();
             return st;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        testsupport::TestData data;
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        c.before();
        // Nothing of this process holds the databases while the worker writes.
        const QString written = ArchiveName(QLatin1String(c.writtenBy));
        vmx::commitAll();
        leaveHotJournal(written);
        if (testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(c.firstRead(), vmx::Ok);
        EXPECT_EQ(c.firstRead(), vmx::Ok);
        EXPECT_FALSE(QFileInfo::exists(vmx::databaseFile(written) + QStringLiteral("-journal")));
        // The killed operation's records are gone.
        vmx::Handle h = 0;
        ASSERT_EQ(vmx::VmxOpen(written, 0, 3, h, QString()), vmx::Ok);
        QString f, p;
        EXPECT_EQ(vmx::VmxGetFields(h, 0, vmx::Find, QString::number(0).rightJustified(vmx::keyLengthOf(h), QLatin1Char('0')), f,
                                    p, [](vmx::FieldSource&) { return true; }),
                  vmx::NotFound);
        vmx::VmxClose(h);
        EXPECT_TRUE(data.responder.messages().empty());
    }
}

// A workstation opening the folder finds what a killed writer left beside a
// database (a journal whose header was never written, or the empty database
// of a new company whose making was killed) while another workstation writes
// that database, stopped between its first read and its first write.  Taking
// the database's write lock then would have that write refused at once (a
// writer reading a database is refused, without waiting, the write lock
// another connection holds), and removing what looks empty would take away
// the database being written: the opening leaves it alone.  Should it take
// the lock, the writer is let write while it is held.
TEST(StorageJournal, OpeningTheFolderLeavesAWriterBetweenItsFirstReadAndWriteAlone) {
    struct Case {
        const char* left;
        const char* company;  // whose assets archive the writer writes
        bool emptyDatabase;   // else a journal beside a database holding the archive
    };
    const Case cases[] = {
        {"a killed writer's journal, settled", "AB", false},
        {"the empty database of a killed making, removed", "AD", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        testsupport::TestData data;
        // Nothing of this process holds a database: it is the workstation opening the folder.
        CloseMainArchives();
        vmx::releaseUnusedDatabases();
        const ArchivePaths paths{data.dir(), QLatin1String(c.company), QStringLiteral("2024")};
        const QString assets = paths.archive(QStringLiteral("ba"));
        const QString database = vmx::databaseFile(assets);
        if (c.emptyDatabase) {
            QFile f(database);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QProcess writer;
        writer.setProgram(testsupport::HelperProgram(QStringLiteral("archive_worker")));
        writer.setArguments({QStringLiteral("firstwrite"), assets, ArchiveName(QStringLiteral("pr"))});
        writer.start();
        ASSERT_TRUE(testsupport::WaitForLine(writer, "read", 60000)) << "writer ended with " << writer.exitCode() << ": "
                                                                     << writer.readAllStandardError().toStdString();
        if (!c.emptyDatabase) {
            // As a writer killed before its journal's header was written leaves it.
            QFile f(database + QStringLiteral("-journal"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(QByteArray(512, '\0')), 512);
        }
        QByteArray wrote;
        const auto letWrite = [&] {
            writer.write("go\n");
            return writer.waitForBytesWritten(10000) && testsupport::WaitForLineStarting(writer, "wrote", 60000, &wrote);
        };
        {
            WriteLockWatch watch(database, letWrite);
            if (c.emptyDatabase) EXPECT_FALSE(vmx::removeEmptyDatabase(database));
            else vmx::settleJournal(database);
            EXPECT_FALSE(watch.seen) << "the opening took the write lock of the database being written";
        }
        if (wrote.isEmpty()) {
            ASSERT_TRUE(letWrite()) << writer.readAllStandardError().toStdString();
        }
        EXPECT_EQ(wrote.toStdString(), "wrote 0");
        EXPECT_TRUE(testsupport::WaitForLine(writer, "committed 0", 60000));
        ASSERT_TRUE(writer.waitForFinished(60000));
        // What it wrote is in the database, under its name.
        EXPECT_EQ(testsupport::SqlAnswer(database, "SELECT description FROM ba WHERE _pk = '00001'"), "scritto");
    }
}

// The existence of an archive is told by its database after the playback:
// the archive a killed writer was making is not there, one made before is.
TEST(StorageJournal, ExistenceIsDecidedAfterThePlayback) {
    testsupport::TestData data;
    const QString offers = ArchiveName(QStringLiteral("fx"));
    vmx::commitAll();
    leaveHotJournal(ArchiveName(QStringLiteral("ba")));
    if (testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(vmx::archiveExists(offers));
    EXPECT_TRUE(vmx::archiveExists(ArchiveName(QStringLiteral("ba"))));
    EXPECT_FALSE(QFileInfo::exists(vmx::databaseFile(offers) + QStringLiteral("-journal")));
}

// A sales-offers archive present without its record "1" gets it from its
// Ensure routine, and the first read answers 0 with an empty offer.
TEST(StorageJournal, EnsureRoutinesRepairAnArchiveWithoutItsFirstRecord) {
    testsupport::TestData data;
    data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
        ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
    };
    ASSERT_EQ(CreateArchive(QStringLiteral("fx"), ArchiveName(QStringLiteral("fx"))), vmx::Ok);
    SalesOfferRecord offer;
    offer.promotionStart = QStringLiteral("resto");
    EXPECT_EQ(ReadSalesOffer(offer), vmx::Ok);
    EXPECT_TRUE(vmx::encodeRecord(offer) == vmx::encodeRecord(SalesOfferRecord{}));

    EXPECT_TRUE(data.responder.messages().empty());
}

}  // namespace
