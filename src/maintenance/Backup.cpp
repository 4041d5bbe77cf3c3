#include "maintenance/Backup.h"

#include "maintenance/WorkFolders.h"

#include "shared/Errors.h"
#include "shared/FixedNameFiles.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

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

bool DatabaseIntact(const QString& file, bool structureOnly) {
    sqlite3* db = nullptr;
    bool intact = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                                  nullptr) == SQLITE_OK;
    // The whole check looks up every row in each of its table's indexes, in
    // the table's order: with a cache of a quarter of the file (up to
    // 256 MB) the indexes stay in memory instead of being read again from
    // the system for each row, which took longer than the check itself.
    const qint64 cacheKib = std::min<qint64>(QFileInfo(file).size() / 4 / 1024, 256 * 1024);
    if (intact && !structureOnly && cacheKib > 2048)
        sqlite3_exec(db, QStringLiteral("PRAGMA cache_size=-%1").arg(cacheKib).toUtf8().constData(), nullptr, nullptr,
                     nullptr);
    sqlite3_stmt* s = nullptr;
    intact = intact &&
             sqlite3_prepare_v2(db, structureOnly ? "PRAGMA quick_check" : "PRAGMA integrity_check", -1, &s, nullptr) ==
                 SQLITE_OK &&
             sqlite3_step(s) == SQLITE_ROW && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return intact;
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
        const zip_int64_t index = src ? zip_file_add(za, files[i].entry.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            zip_discard(za);
            return false;
        }
        // Deflate at the level the zip tools use by default: the backup is
        // made while the operator waits.
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        return false;
    }
    return true;
}

// Gives the entries of the databases found whole the mark of a checked copy.
// The zip is written again with its entries copied as they are compressed.
bool markChecked(const QString& target, const std::vector<BackupFile>& files, const std::vector<char>& checked) {
    if (std::find(checked.begin(), checked.end(), 1) == checked.end()) return true;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(target).constData(), 0, &err);
    if (!za) return false;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!checked[i]) continue;
        const zip_int64_t index = zip_name_locate(za, files[i].entry.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_file_set_comment(za, zip_uint64_t(index), kCheckedEntryComment,
                                              zip_uint16_t(std::strlen(kCheckedEntryComment)), 0) != 0) {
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

// The whole check of each database copy, made while the zip is compressed
// by two threads taking the copies largest first (a check costs about what
// compressing the same file costs; two bound the memory their caches take).
// `wait` is called before the marks are given, and the threads are waited
// for in any case before the copies go.
class CopyChecks {
public:
    CopyChecks(const std::vector<BackupFile>& files, const QStringList& sources) : checked_(files.size(), 0) {
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i].database) queue_.push_back({QFileInfo(sources[int(i)]).size(), i, sources[int(i)]});
        std::sort(queue_.begin(), queue_.end(), [](const Copy& a, const Copy& b) { return a.size > b.size; });
        for (size_t t = 0; t < std::min<size_t>(2, queue_.size()); ++t)
            threads_.emplace_back([this] {
                for (size_t next; (next = taken_.fetch_add(1)) < queue_.size();)
                    checked_[queue_[next].index] = DatabaseIntact(queue_[next].file, false);
            });
    }
    ~CopyChecks() { wait(); }
    const std::vector<char>& wait() {
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
        return checked_;
    }

private:
    struct Copy {
        qint64 size;
        size_t index;
        QString file;
    };
    std::vector<char> checked_;
    std::vector<Copy> queue_;
    std::atomic<size_t> taken_{0};
    std::vector<std::thread> threads_;
};

}  // namespace

BackupResult RunBackup(const BackupChoice& choice, const QString& zipFile, const std::function<void(int)>& progress,
                       const VolumeQuestion& askDisk) {
    const std::vector<BackupFile> files = BackupFileSet(choice);
    if (files.empty()) return BackupResult::NothingToBackUp;
    // What killed backups and restores left goes first.
    RemoveAbandonedWorkFolders(choice.dataPath);
    // The copies are made in the data folder, out of sight of every pattern
    // of the file set, and go with this folder; the new zip's files beside
    // the backup file carry its tag.
    WorkFolder copies(choice.dataPath, QStringLiteral("backup"));
    if (!copies.isValid()) return BackupResult::SnapshotFailed;
    if (!copies.recordPlace(QFileInfo(zipFile).absolutePath())) return BackupResult::ZipFailed;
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
    // A copy that fails the check is still backed up, unmarked: its restore
    // then checks it whole and refuses it, as it would have refused it before.
    CopyChecks checks(files, sources);
    const auto zipAndMark = [&](const QString& target) {
        return writeZip(target, files, sources, progress) && markChecked(target, files, checks.wait());
    };
    if (choice.multiVolume) {
        const QString wholeZip = copies.filePath(QStringLiteral("backup.zip"));
        if (!zipAndMark(wholeZip)) return BackupResult::ZipFailed;
        bool cancelled = false;
        if (SplitIntoVolumes(wholeZip, zipFile, choice.volumeSize, askDisk, &cancelled, copies.tag()))
            return BackupResult::Done;
        return cancelled ? BackupResult::Cancelled : BackupResult::ZipFailed;
    }
    const bool whole =
        ReplaceFixedNameFile(zipFile, [&](const QString& fresh) { return zipAndMark(fresh); }, copies.tag());
    return whole ? BackupResult::Done : BackupResult::ZipFailed;
}

QString VolumeName(const QString& zipFile, int n) {
    QString base = zipFile;
    if (base.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) base.chop(4);
    return base + QStringLiteral(".z%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool SplitIntoVolumes(const QString& wholeZip, const QString& zipFile, qint64 volumeSize, const VolumeQuestion& askDisk,
                      bool* cancelled, const QString& tag) {
    if (cancelled) *cancelled = false;
    QFile whole(wholeZip);
    if (!whole.open(QIODevice::ReadOnly)) return false;
    const QString folder = QFileInfo(zipFile).absolutePath();
    for (int n = 1; whole.bytesAvailable() > 0 || n == 1; ++n) {
        if (askDisk && !askDisk(QStringLiteral("Inserire il disco numero ") + QString::number(n))) {
            if (cancelled) *cancelled = true;
            return false;
        }
        qint64 room = volumeSize;
        if (room <= 0) room = QStorageInfo(folder).bytesAvailable() - 64 * 1024;
        if (room <= 0) return false;
        // The volume is copied in pieces: a disk's free space may be far more
        // than memory holds.
        const qint64 start = whole.pos();
        const auto writeVolume = [&](const QString& fresh) {
            whole.seek(start);
            QFile out(fresh);
            if (!out.open(QIODevice::WriteOnly)) return false;
            for (qint64 left = room; left > 0 && !whole.atEnd();) {
                const QByteArray chunk = whole.read(qMin<qint64>(left, 1 << 20));
                if (chunk.isEmpty() || out.write(chunk) != chunk.size()) return false;
                left -= chunk.size();
            }
            return out.flush();
        };
        const bool last = whole.size() - start <= room;
        if (!ReplaceFixedNameFile(last ? zipFile : VolumeName(zipFile, n), writeVolume, tag)) return false;
        whole.seek(qMin(whole.size(), start + room));
        if (last) {
            // Volumes of an older, longer set at the names after this one's
            // would be read as part of it.
            for (int k = n; QFileInfo::exists(VolumeName(zipFile, k)); ++k) QFile::remove(VolumeName(zipFile, k));
            return true;
        }
    }
    return true;
}

namespace {

bool appendFile(QFile& out, const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) return false;
    }
    return true;
}

bool isZip(const QString& file) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
    if (!za) return false;
    zip_discard(za);
    return true;
}

}  // namespace

bool IsWholeZip(const QString& zipFile) { return !QFileInfo::exists(VolumeName(zipFile, 1)) && isZip(zipFile); }

bool JoinVolumes(const QString& zipFile, const QString& joined, const VolumeQuestion& askDisk) {
    QFile out(joined);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    if (!QFileInfo::exists(VolumeName(zipFile, 1))) {
        if (isZip(zipFile)) return appendFile(out, zipFile);
        // The last disk of a set is in the drive: the first is wanted.
        while (!QFileInfo::exists(VolumeName(zipFile, 1)))
            if (!askDisk || !askDisk(QStringLiteral("Inserire il primo disco "))) return false;
    }
    if (!appendFile(out, VolumeName(zipFile, 1))) return false;
    for (int n = 2;; ++n) {
        if (!askDisk || !askDisk(QStringLiteral("Inserire il disco %1. ").arg(n))) return false;
        const QString volume = QFileInfo::exists(VolumeName(zipFile, n)) ? VolumeName(zipFile, n) : zipFile;
        if (!appendFile(out, volume)) return false;
        if (volume == zipFile) return out.flush();
    }
}

std::vector<int> WriteSpeeds(int top) {
    std::vector<int> speeds;
    for (int n = top; n > 0;) {
        speeds.push_back(n);
        if (n > 4) n -= 4;
        else n = int(std::nearbyint(n / 2.0));  // the default rounding: halves to even
    }
    return speeds;
}

void RecordBackup(const QString& today, const QString& companyName) {
    G.PendingLogText = QStringLiteral("Effettuato backup ") + companyName;
    AppendErrorLog();
    ReplaceFixedNameFile(ArchivePaths::current().backupDateFile(), (today + QStringLiteral("\r\n")).toUtf8());
}

QString ProposedBackupFolder(const QString& dataPath) {
    QDir parent(QDir::cleanPath(dataPath));
    if (!dataPath.isEmpty() && parent.cdUp() && !parent.isRoot()) {
        const QFileInfo info(parent.absolutePath());
        if (info.isDir() && info.isWritable()) return parent.absolutePath();
    }
    return QDir::homePath();
}

QString BackupDoneMessage(const QString& zipFile) {
    return QStringLiteral("Operazione effettuata") + QLatin1Char('\n') + QStringLiteral("File di backup: ") +
           QDir::toNativeSeparators(QDir::cleanPath(zipFile));
}

}  // namespace maintenance
