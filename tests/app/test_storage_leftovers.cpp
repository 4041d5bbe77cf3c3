// A new company or a new year killed at a random moment of its making: once
// the program has started again, the data folder holds no file of it unless
// the creation was committed whole, and nothing of the companies and years
// that were there before is touched.

#include "app/StartupLogic.h"
#include "tests/company/CompanyTestKit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>

using namespace companytest;

namespace {

QStringList folder(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Why a file of the folder may be there after a start: the installation's
// files, a company the register names, a year whose marker opens, the lock
// and log files beside them.  Empty when it may.
QString unexplained(const QString& dir, const QString& file) {
    static const QRegularExpression database(QStringLiteral("^((\\d{4})?([A-Z0-9]{2}))\\.tdb(\\.lck)?$"));
    if (file.startsWith(QLatin1String("archivi.tdb")) && !file.contains(QLatin1String("-"))) return {};
    if (file == QLatin1String("sugg6.dat") || file.endsWith(QLatin1String(".isx"))) return {};
    const QRegularExpressionMatch m = database.match(file);
    if (!m.hasMatch()) return QStringLiteral("not a file the program keeps");
    if (!QFileInfo::exists(dir + m.captured(1) + QStringLiteral(".tdb"))) return QStringLiteral("a lock file without its database");
    if (m.captured(2).isEmpty()) {
        CompanyRecord r;
        if (company::FindCompanyByCode(m.captured(3), r) != vmx::Ok || r.companyName.isEmpty())
            return QStringLiteral("a company the register does not name");
        return {};
    }
    vmx::Handle h = 0;
    if (vmx::VmxOpen(dir + m.captured(1) + QStringLiteral("ct"), 0, 3, h, QString()) != vmx::Ok)
        return QStringLiteral("a year without its marker");
    vmx::VmxClose(h);
    return {};
}

struct Mode {
    const char* name;
    QStringList arguments;  // after the data folder
};

}  // namespace

TEST(StorageLeftovers, AKilledNewCompanyOrNewYearLeavesNoFileOnceTheProgramHasStarted) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const Mode modes[] = {
        {"new company", {QStringLiteral("Bianchi S.p.A."), QStringLiteral("2024")}},
        {"new year", {QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")}},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const QString program = mode.name == std::string("new company") ? QStringLiteral("newcompany") : QStringLiteral("newyear");
        qint64 lasts = -1;  // how long a creation takes, from a first run left to finish
        int leftBehind = 0;
        for (int run = 0; run < 10; ++run) {
            SCOPED_TRACE(testing::Message() << "run " << run);
            Installation inst;
            inst.data.responder.onUnexpected = nullptr;
            NewCompany(QStringLiteral("Rossi S.r.l."));
            CloseMainArchives();
            OpenCompanyRegister();
            vmx::commitAll();
            const QString dir = inst.data.dir();
            const QStringList before = folder(dir);

            QProcess worker;
            worker.setProgram(testsupport::HelperProgram(QStringLiteral("company_worker")));
            worker.setArguments(QStringList{program, dir} + mode.arguments);
            worker.start();
            ASSERT_TRUE(testsupport::WaitForLineStarting(worker, "ready", 60000)) << worker.readAllStandardError().toStdString();
            QElapsedTimer timer;
            timer.start();
            worker.write("go\n");
            ASSERT_TRUE(worker.waitForBytesWritten(10000));
            if (lasts < 0) {
                ASSERT_TRUE(testsupport::WaitForLineStarting(worker, "outcome 0", 60000));
                lasts = timer.elapsed();
                worker.waitForFinished(10000);
                continue;
            }
            QThread::msleep(random.bounded(quint32(lasts + 1)));
            const qint64 killedAfter = timer.elapsed();
            worker.kill();
            ASSERT_TRUE(worker.waitForFinished(10000));
            // A creation that had ended before the kill took less than the
            // first run measured (that run may have met a busier machine):
            // the next kills fall within the time this one took.
            if (worker.readAllStandardOutput().contains("outcome")) lasts = std::min(lasts, killedAfter);
            const QStringList afterKill = folder(dir);
            for (const QString& f : afterKill)
                if (!before.contains(f) && !unexplained(dir, f).isEmpty()) ++leftBehind;

            // The next start, under the same data folder, with nothing open.
            CloseMainArchives();
            app::PrepareDataDirectory(QStringLiteral(TAVRO_SOURCE_INSTALL_DIR));
            OpenCompanyRegister();
            for (const QString& f : folder(dir)) {
                const QString why = before.contains(f) ? QString() : unexplained(dir, f);
                EXPECT_TRUE(why.isEmpty()) << "left after the start: " << f.toStdString() << ", " << why.toStdString();
            }
            for (const QString& f : before) EXPECT_TRUE(QFileInfo::exists(dir + f)) << "taken away: " << f.toStdString();
            // What was there before still opens.
            EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), company::ChoiceOutcome::Opened);
            CloseMainArchives();
            ASSERT_FALSE(testing::Test::HasFailure());
        }
        EXPECT_GT(leftBehind, 0) << "no kill left anything behind: the test proved nothing";
    }
}

// Leftovers of a creation under way on another workstation stay: the clean-up
// takes the creations' lock, and a creation holding it keeps its files.
TEST(StorageLeftovers, TheFilesOfACreationUnderWayStay) {
    Installation inst;
    NewCompany(QStringLiteral("Rossi S.r.l."));
    inst.writeFile(QStringLiteral("2025AD.tdb"), QByteArray());
    inst.writeFile(QStringLiteral("ZZ.tdb"), QByteArray());
    {
        // Another workstation making the year 2025 of AD.
        QProcess holder;
        holder.setProgram(testsupport::HelperProgram(QStringLiteral("archive_worker")));
        holder.setArguments({QStringLiteral("namedlock"), company::CreationLockFile(),
                             company::YearCreationLockName(QStringLiteral("AD"), QStringLiteral("2025"))});
        holder.start();
        ASSERT_TRUE(testsupport::WaitForLineStarting(holder, "locked", 60000));
        EXPECT_EQ(company::ClearCreationLeftovers(), 1);  // ZZ.tdb only
        EXPECT_TRUE(QFileInfo::exists(inst.path(QStringLiteral("2025AD.tdb"))));
        EXPECT_FALSE(QFileInfo::exists(inst.path(QStringLiteral("ZZ.tdb"))));
        holder.write("go\n");
        ASSERT_TRUE(holder.waitForFinished(10000));
    }
    EXPECT_EQ(company::ClearCreationLeftovers(), 1);
    EXPECT_FALSE(QFileInfo::exists(inst.path(QStringLiteral("2025AD.tdb"))));
    // A database that holds anything stays, named or not.
    EXPECT_TRUE(QFileInfo::exists(inst.path(QStringLiteral("2024AD.tdb"))));
    EXPECT_TRUE(QFileInfo::exists(inst.path(QStringLiteral("AD.tdb"))));
}
