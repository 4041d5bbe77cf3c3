#include "maintenance/Backup.h"

#include "shared/Errors.h"
#include "shared/FixedNameFiles.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <zip.h>

namespace maintenance {

QString BackupEntryName(const QString& dataPath, const QString& fileName) {
    QString folder = QDir::cleanPath(QDir(dataPath).absolutePath());
    while (folder.startsWith(QLatin1Char('/'))) folder.remove(0, 1);
    return folder.isEmpty() ? fileName : folder + QLatin1Char('/') + fileName;
}

namespace {

bool isRegularFile(const QString& path) {
    const QFileInfo f(path);
    return f.isFile() && !f.isSymLink();
}

void take(std::vector<BackupFile>& set, const QString& dataPath, const QString& fileName, bool database) {
    const QString path = dataPath + fileName;
    if (isRegularFile(path)) set.push_back(BackupFile{path, BackupEntryName(dataPath, fileName), database});
}

}  // namespace

std::vector<BackupFile> BackupFileSet(const BackupChoice& c) {
    std::vector<BackupFile> set;
    if (c.wholeFolder) {
        const QStringList names = QDir(c.dataPath).entryList({QStringLiteral("*.tdb"), QStringLiteral("*--.isx")},
                                                             QDir::Files | QDir::NoSymLinks, QDir::Name);
        for (const QString& n : names) take(set, c.dataPath, n, n.endsWith(QLatin1String(".tdb")));
        return set;
    }
    const ArchivePaths chosen{c.dataPath, c.company, c.year};
    const auto name = [](const QString& path) { return QFileInfo(path).fileName(); };
    take(set, c.dataPath, name(chosen.database(ArchiveScope::CompanyYear)), true);
    take(set, c.dataPath, name(chosen.backupDateFile()), false);
    take(set, c.dataPath, name(chosen.errorLog()), false);
    take(set, c.dataPath, name(chosen.database(ArchiveScope::Company)), true);
    if (c.commonArchives) take(set, c.dataPath, name(chosen.database(ArchiveScope::Installation)), true);
    return set;
}

bool BackupNameRefused(const QString& name) {
    for (QChar ch : name)
        if (QStringLiteral(".\"*?<>/|").contains(ch)) return true;
    return false;
}

namespace {

struct Progress {
    const std::function<void(int)>* report;
};

void onProgress(zip_t*, double done, void* state) {
    const auto* p = static_cast<Progress*>(state);
    if (*p->report) (*p->report)(int(done * 100 + 0.5));
}

// Writes the zip of `files`, each read from `sources` at the same place, to
// the new file `target`.
bool writeZip(const QString& target, const std::vector<BackupFile>& files, const QStringList& sources,
              const std::function<void(int)>& progress) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return false;
    Progress state{&progress};
    zip_register_progress_callback_with_state(za, 0.01, onProgress, nullptr, &state);
    for (size_t i = 0; i < files.size(); ++i) {
        zip_source_t* src = zip_source_file(za, QFile::encodeName(sources[int(i)]).constData(), 0, -1);
        if (!src || zip_file_add(za, files[i].entry.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            zip_discard(za);
            return false;
        }
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        return false;
    }
    return true;
}

}  // namespace

BackupResult RunBackup(const BackupChoice& choice, const QString& zipFile, const std::function<void(int)>& progress) {
    const std::vector<BackupFile> files = BackupFileSet(choice);
    if (files.empty()) return BackupResult::NothingToBackUp;
    // The copies are made in the data folder, out of sight of every pattern
    // of the file set, and go with this folder.
    QTemporaryDir copies(choice.dataPath + QStringLiteral("backup-XXXXXX"));
    if (!copies.isValid()) return BackupResult::SnapshotFailed;
    QStringList databases, snapshots, sources;
    for (const BackupFile& f : files) {
        if (f.database) {
            databases << f.path;
            snapshots << copies.filePath(QFileInfo(f.path).fileName());
            sources << snapshots.last();
        } else {
            sources << f.path;
        }
    }
    if (vmx::snapshotDatabases(choice.dataPath, databases, snapshots) != vmx::Ok) return BackupResult::SnapshotFailed;
    const bool whole = ReplaceFixedNameFile(zipFile, [&](const QString& fresh) { return writeZip(fresh, files, sources, progress); });
    return whole ? BackupResult::Done : BackupResult::ZipFailed;
}

void RecordBackup(const QString& today, const QString& companyName) {
    G.PendingLogText = QStringLiteral("Effettuato backup ") + companyName;
    AppendErrorLog();
    ReplaceFixedNameFile(ArchivePaths::current().backupDateFile(), (today + QStringLiteral("\r\n")).toUtf8());
}

}  // namespace maintenance
