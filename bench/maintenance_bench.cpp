// The archive maintenance timed against the plain tools doing the same work:
//   - the backup of the whole data folder (snapshots under the writers' lock,
//     the zip, the whole check of each database copy) against the same work
//     done raw: `zip` of the same files followed by `PRAGMA integrity_check`
//     of each of them (on a connection of its own with the page cache the
//     backup's check takes), with how long the writers' lock was held and
//     the raw side's zip and check timed apart;
//   - the restore of that backup in place against `unzip` of it into a
//     folder;
//   - the rebuild of the year's stock movements against a raw REINDEX of the
//     same table on its own connection (the library's journal, syncs and
//     page cache), with the disk syncs each pays;
//   - each maintenance window opened (made, its lists filled, shown and
//     painted), offscreen.
// The size of the data is set by TAVRO_BENCH_MOVEMENTS (1,150,000 by default,
// about 250 MB of data folder); TAVRO_BENCH_DIR chooses the folder the data
// goes under.  The movements are laid out as a shop makes them: the days in
// order, each day's rows over articles and parties scattered.  A plain timed
// main: rounds taken in turns; each ratio is the median of the pairs' own
// ratios (the backup's pairs alternate their first side).

#include "maintenance/BACK1.h"
#include "maintenance/BACK2.h"
#include "maintenance/Backup.h"
#include "maintenance/Rebuild.h"
#include "maintenance/Restore.h"
#include "maintenance/VALL2.h"
#include "maintenance/cancella.h"
#include "maintenance/copiapc.h"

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
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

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
    for (const ArchiveInfo& a : Catalogue())
        if (a.scope != ArchiveScope::Installation) CreateCatalogueArchive(QLatin1String(a.code), ArchiveName(QLatin1String(a.code)));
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
    std::optional<QTemporaryDir> into;
    const benchtiming::Paired restores = benchtiming::medianOfPairs(
        [&] {
            const maintenance::RestoreOutcome out = maintenance::RunRestore({data, zip, QString(), true});
            if (out.result != maintenance::RestoreResult::Done) fatal("restore failed");
        },
        [&] {
            if (!run(QStringLiteral("unzip"),
                     {QStringLiteral("-q"), QStringLiteral("-o"), zip, QStringLiteral("-d"), into->path()}))
                fatal("unzip failed");
        },
        kRounds, [&] { into.emplace(root.path() + QStringLiteral("/u-XXXXXX")); });
    into.reset();
    std::printf("restore: %.3f s, unzip %.3f s, ratio %.2f (median of %d pairs)\n", restores.library, restores.raw,
                restores.ratio, kRounds);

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
    std::printf("rebuild of mm: %.3f s (%.1f syncs), raw REINDEX %.3f s (%.1f syncs), ratio %.2f (median of %d pairs)\n",
                rebuilds.library, double(oursSyncs) / kRounds, rebuilds.raw, double(plainSyncs) / kRounds,
                rebuilds.ratio, kRounds);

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
