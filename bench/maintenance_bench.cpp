// The archive maintenance timed against the plain tools doing the same work:
//   - the backup of the whole data folder (snapshots under the writers' lock,
//     the zip, the whole check of each database copy) against the same work
//     done raw: `zip` of the same files followed by `PRAGMA integrity_check`
//     of each of them (on a connection of its own with the page cache the
//     backup's check takes), with how long the writers' lock was held and
//     the raw side's zip and check timed apart;
//   - the restore of that backup in place against `unzip` of it into a
//     folder, each run checked to have put in place every file of the zip,
//     as many as `unzip` extracted, with the disk syncs each asks for;
//   - the rebuild of the year's stock movements against a raw REINDEX of the
//     same table on its own connection (the library's journal, syncs and
//     page cache), with the disk syncs each pays;
//   - each maintenance window opened (made, its lists filled, shown and
//     painted), offscreen.
// The data folder is an installation as a first start makes it: the
// installation's archives, the company register listing the company "AB",
// whose company and year archives follow.  The size of the data is set by
// TAVRO_BENCH_MOVEMENTS (1,150,000 by default, about 250 MB of data folder);
// TAVRO_BENCH_DIR chooses the folder the data goes under.  The movements are
// laid out as a shop makes them: the days in order, each day's rows over
// articles and parties scattered.  A plain timed main: rounds taken in
// turns; each ratio is the median of the pairs' own ratios (the pairs
// alternate their first side), and each line says whether its target (1.5x
// for the backup and the restore, 1.2x for the rebuild) is met or MISSED.

#include "maintenance/BACK1.h"
#include "maintenance/BACK2.h"
#include "maintenance/Backup.h"
#include "maintenance/Rebuild.h"
#include "maintenance/Restore.h"
#include "maintenance/VALL2.h"
#include "maintenance/cancella.h"
#include "maintenance/copiapc.h"

#include "company/CompanyRegister.h"
#include "company/NewCompany.h"

#include "shared/Catalogue.h"
#include "shared/Installer.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/StockMovementRecord.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSqlite.h"
#include "SyncCount.h"
#include "WindowTiming.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include <zip.h>

namespace {

using benchtiming::Clock;
constexpr int kRounds = 3;
constexpr int kBackupPairs = 5;

using benchtiming::since;
using benchtiming::median;

using benchyear::fatal;

bool run(const QString& program, const QStringList& args, const QString& dir = QString()) {
    QProcess p;
    if (!dir.isEmpty()) p.setWorkingDirectory(dir);
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

qint64 folderSize(const QString& dir) {
    qint64 n = 0;
    QDirIterator it(dir, QDir::Files);
    while (it.hasNext()) n += QFileInfo(it.next()).size();
    return n;
}

// The names of the files the zip `zip` holds (its entries that are no
// folder), without their folders, in name order.
QStringList zipFiles(const QString& zip) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &err);
    if (!za) fatal("a zip cannot be read");
    QStringList names;
    for (zip_int64_t i = 0, n = zip_get_num_entries(za, 0); i < n; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        if (!name.endsWith(QLatin1Char('/'))) names << name.section(QLatin1Char('/'), -1);
    }
    zip_discard(za);
    names.sort();
    return names;
}

// The files under `dir`, at any depth.
int filesUnder(const QString& dir) {
    int n = 0;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    for (; it.hasNext(); it.next()) ++n;
    return n;
}

// The disk syncs (fsync, fdatasync: what SyncCount.h counts in this process)
// that one run of `program` asks for, counted by strace in a run of its own;
// -1 when strace is not there or cannot trace.
long childSyncs(const QString& program, const QStringList& args) {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    QTemporaryFile log;
    if (strace.isEmpty() || !log.open()) return -1;
    if (!run(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-e"), QStringLiteral("trace=fsync,fdatasync"),
                                 QStringLiteral("-o"), log.fileName(), program} + args))
        return -1;
    static const QRegularExpression call(QStringLiteral("\\b(?:fsync|fdatasync)\\("));
    long n = 0;
    for (const QByteArray& line : log.readAll().split('\n'))
        if (call.match(QString::fromUtf8(line)).hasMatch()) ++n;
    return n;
}

void fill(int movements) {
    Table<StockMovementRecord> mm("mm");
    if (mm.open()) fatal("mm cannot be opened");
    const int perOperation = 20000;
    for (int from = 0; from < movements; from += perOperation) {
        vmx::Operation op;
        for (int i = from; i < std::min(movements, from + perOperation); ++i) {
            StockMovementRecord m;
            m.movementType = QLatin1String(i % 3 ? "sc" : "ca");
            m.movementDate = benchyear::shopDay(i, movements).toString(QStringLiteral("yyyyMMdd"));
            m.documentNumber = QString::number(i / 7);
            m.articleCode = benchyear::articleCode(benchyear::scattered(i, 20000));
            m.quantity = 1 + i % 9;
            m.value = (i % 1000) * 1.25;
            m.partyCode = QStringLiteral("%1").arg(51 + benchyear::scattered(i, 3000), 5, 10, QLatin1Char('0'));
            if (mm.put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), m, vmx::Add)) fatal("a movement cannot be added");
        }
        if (op.commit()) fatal("a batch cannot be committed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int movements = qEnvironmentVariableIsSet("TAVRO_BENCH_MOVEMENTS") ? qEnvironmentVariableIntValue("TAVRO_BENCH_MOVEMENTS")
                                                                             : 1150000;
    QTemporaryDir root(benchyear::folderTemplate("maintenance_bench"));
    const QString data = root.path() + QStringLiteral("/dati/");
    QDir().mkpath(data);
    G.DataPath = data;
    G.CompanyCode = QStringLiteral("AB");
    G.FiscalYear = QStringLiteral("2024");
    if (!InstallArchives(QStringLiteral(TAVRO_SOURCE_INSTALL_DIR), data).isEmpty()) fatal("installation failed");
    // As a first start: the register, which lists "AB", and the company's
    // archives; then every other archive of the company and its year.  A
    // restore puts in place only the files of the companies the register
    // lists.
    if (!company::EnsureCompanyRegister() || !company::CreateCompanyArchives(G.FiscalYear, G.CompanyCode))
        fatal("the company cannot be made");
    for (const ArchiveInfo& a : Catalogue()) {
        const QString name = ArchiveName(QLatin1String(a.code));
        if (a.scope != ArchiveScope::Installation && !vmx::archiveExists(name) &&
            CreateCatalogueArchive(QLatin1String(a.code), name))
            fatal("an archive cannot be made");
    }
    fill(movements);
    vmx::releaseUnusedDatabases();
    const qint64 bytes = folderSize(data);
    std::printf("data folder: %.1f MB, %d stock movements\n", bytes / 1e6, movements);

    // The backup against zip and the whole check of the same files, each run
    // raw.
    const QStringList files = QDir(data).entryList({QStringLiteral("*.tdb"), QStringLiteral("*--.isx")}, QDir::Files);
    const QString zip = root.path() + QStringLiteral("/b.zip");
    const QString plainZip = root.path() + QStringLiteral("/plain.zip");
    std::vector<double> zipped, checked;
    const auto backup = [&] {
        if (maintenance::RunBackup({data, "AB", "2024", false, true}, zip) != maintenance::BackupResult::Done)
            fatal("backup failed");
    };
    const benchtiming::Paired backups = benchtiming::medianOfPairs(
        backup,
        [&] {
            auto t0 = Clock::now();
            if (!run(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), plainZip} + files, data)) fatal("zip failed");
            zipped.push_back(since(t0));
            t0 = Clock::now();
            for (const QString& f : files)
                if (f.endsWith(QLatin1String(".tdb")) && !maintenance::DatabaseIntact(data + f, false))
                    fatal("a database is not intact");
            checked.push_back(since(t0));
        },
        kBackupPairs, [&] {
            QFile::remove(zip);
            QFile::remove(plainZip);
        });
    // The backup the restore reads: the pairs' last side may have been the
    // raw one, before which the library's archive was removed.
    QFile::remove(zip);
    backup();
    // The writers' lock is held for the snapshots alone.
    std::vector<double> locked;
    for (int r = 0; r < kBackupPairs; ++r) {
        QTemporaryDir snaps(root.path() + QStringLiteral("/s-XXXXXX"));
        QStringList dbs, copies;
        for (const QString& f : QDir(data).entryList({QStringLiteral("*.tdb")}, QDir::Files)) {
            dbs << data + f;
            copies << snaps.path() + QLatin1Char('/') + f;
        }
        const auto t0 = Clock::now();
        if (vmx::snapshotDatabases(data, dbs, copies)) fatal("snapshots failed");
        locked.push_back(since(t0));
    }
    const double ratio = backups.ratio;
    std::printf("backup: %.3f s, zip + integrity_check %.3f s (zip %.3f s, check %.3f s), ratio %.2f (median of %d "
                "pairs); within 1.5x: %s; writers' lock held %.3f s\n",
                backups.library, backups.raw, median(zipped), median(checked), ratio, kBackupPairs,
                ratio <= 1.5 ? "met" : "MISSED", median(locked));

    // Restore in place against unzip into a fresh folder (made untimed).
    // Both must put every file of the zip in place: a restore that leaves a
    // company out as not listed does less than unzip, and its ratio would
    // mean nothing.
    const QStringList inZip = zipFiles(zip);
    const qsizetype databases = inZip.filter(QRegularExpression(QStringLiteral("\\.tdb$"))).size();
    std::printf("the backup holds %lld files, %lld of them databases: %s\n", qlonglong(inZip.size()),
                qlonglong(databases), qPrintable(inZip.join(QStringLiteral(", "))));
    std::optional<QTemporaryDir> into;
    const auto unzipArgs = [&] {
        return QStringList{QStringLiteral("-q"), QStringLiteral("-o"), zip, QStringLiteral("-d"), into->path()};
    };
    long restoreSyncs = 0;
    int restored = 0;
    const benchtiming::Paired restores = benchtiming::medianOfPairs(
        counted(restoreSyncs,
                [&] {
                    const maintenance::RestoreOutcome out = maintenance::RunRestore({data, zip, QString(), true});
                    if (out.result != maintenance::RestoreResult::Done) fatal("restore failed");
                    restored = out.restored;
                }),
        [&] {
            if (!run(QStringLiteral("unzip"), unzipArgs())) fatal("unzip failed");
        },
        kRounds, [&](benchtiming::Side) { into.emplace(root.path() + QStringLiteral("/u-XXXXXX")); },
        benchtiming::First::Alternating, [&](benchtiming::Side side) {
            const int files = side == benchtiming::Side::Library ? restored : filesUnder(into->path());
            if (files != inZip.size()) {
                std::fprintf(stderr, "%s: the %s put %d of the zip's %lld files in place\n",
                             program_invocation_short_name, side == benchtiming::Side::Library ? "restore" : "unzip",
                             files, qlonglong(inZip.size()));
                std::exit(2);
            }
        });
    // unzip runs in a process of its own: its syncs are counted apart, in one
    // more run, untimed.
    into.emplace(root.path() + QStringLiteral("/u-XXXXXX"));
    const long unzipSyncs = childSyncs(QStringLiteral("unzip"), unzipArgs());
    into.reset();
    std::printf("restore: %.3f s (%.1f syncs), unzip %.3f s (%s syncs), ratio %.2f (median of %d pairs), %lld files "
                "put in place by each; within 1.5x: %s\n",
                restores.library, double(restoreSyncs) / kRounds, restores.raw,
                unzipSyncs < 0 ? "not counted" : qPrintable(QString::number(unzipSyncs)), restores.ratio,
                kRounds, qlonglong(inZip.size()), restores.ratio <= 1.5 ? "met" : "MISSED");

    // Rebuild of the movements against raw REINDEX; before each side, untimed,
    // the library's unused databases closed and the raw connection opened
    // with the library's journal, syncs and page cache.
    long oursSyncs = 0, plainSyncs = 0;
    sqlite3* db = nullptr;
    const benchtiming::Paired rebuilds = benchtiming::medianOfPairs(
        counted(oursSyncs,
                [&] {
                    if (maintenance::RebuildArchive(ArchiveName(QStringLiteral("mm"))).status != 0)
                        fatal("rebuild failed");
                }),
        counted(plainSyncs,
                [&] {
                    if (sqlite3_exec(db, "REINDEX mm", nullptr, nullptr, nullptr) != SQLITE_OK)
                        fatal("raw REINDEX failed");
                }),
        kRounds, [&] {
            vmx::releaseUnusedDatabases();
            if (db) sqlite3_close(db);
            db = rawsql::open("mm");
        });
    sqlite3_close(db);
    std::printf("rebuild of mm: %.3f s (%.1f syncs), raw REINDEX %.3f s (%.1f syncs), ratio %.2f (median of %d pairs); "
                "within 1.2x: %s\n",
                rebuilds.library, double(oursSyncs) / kRounds, rebuilds.raw, double(plainSyncs) / kRounds,
                rebuilds.ratio, kRounds, rebuilds.ratio <= 1.2 ? "met" : "MISSED");

    // Each window opened: made (its lists filled), shown and painted.
    vmx::releaseUnusedDatabases();
    auto timeWindow = [](const char* name, const std::function<QWidget*()>& make) {
        std::printf("window %-9s opens (median of 5) %7.1f ms\n", name, benchtiming::medianOpenMillis(make));
    };
    timeWindow("BACK1", [] { return new BACK1; });
    timeWindow("BACK2", [] { return new BACK2; });
    timeWindow("VALL2", [] { return new VALL2; });
    timeWindow("cancella", [] { return new cancella; });
    timeWindow("copiapc", [] { return new copiapc; });
    return 0;
}
