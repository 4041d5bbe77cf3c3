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
