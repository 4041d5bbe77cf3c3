#include "maintenance/Restore.h"

#include "shared/Catalogue.h"
#include "shared/DataLocks.h"
#include "shared/FixedNameFiles.h"
#include "shared/archive/Vmx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace maintenance {

bool RestorableEntryName(const QString& name) {
    // The kinds a backup writes: databases, backup date files and error logs
    // of the data folder, each a plain name of letters and digits.
    static const QRegularExpression kinds(QStringLiteral("^(?:[A-Za-z0-9]{1,32}\\.tdb|[0-9]{4}[A-Za-z0-9]{2}BK\\.DAT|"
                                                         "[0-9]{4}[A-Za-z0-9]{2}--\\.isx)$"));
    return kinds.match(name).hasMatch();
}

namespace {

const QString kSwapList = QStringLiteral("ripristino.lst");

// One file extracted and checked, waiting to be put in place.
struct Staged {
    QString staged;  // in the staging folder
    QString target;  // its place
};

// True when the extracted database is whole and its archives have the
// catalogue's layouts.  A copy the backup found whole (and whose bytes the
// CRC found unchanged) has its structure checked, any other every index
// entry against its row as well.
bool databaseSound(const QString& file, bool checkedAtBackup) {
    if (!DatabaseIntact(file, checkedAtBackup)) return false;
    sqlite3* db = nullptr;
    bool sound = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                                 nullptr) == SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    if (sound && sqlite3_prepare_v2(db, "SELECT tbl, layout FROM _layouts", -1, &s, nullptr) == SQLITE_OK) {
        while (sound && sqlite3_step(s) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            const QString layout = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            if (const ArchiveInfo* a = FindArchive(table)) sound = layout == QLatin1String(a->layout);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return sound;
}

// Extracts entry `index` into the new file `path`, no more than its stated
// size; false when it cannot be read whole or its CRC is wrong.
bool extractEntry(zip_t* za, zip_int64_t index, zip_uint64_t size, const QString& path) {
    zip_file_t* zf = zip_fopen_index(za, index, 0);
    if (!zf) return false;
    QFile out(path);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    zip_uint64_t total = 0;
    std::vector<char> buffer(1 << 20);
    while (ok) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
        if (n < 0) ok = false;  // a CRC that does not match ends here too
        if (n <= 0) break;
        total += zip_uint64_t(n);
        ok = total <= size && out.write(buffer.data(), n) == n;
    }
    zip_fclose(zf);
    ok = ok && total == size && out.flush();
    out.close();
    return ok;
}

// Makes the register copy `tmpdataz` in the data folder: a database holding
// the register alone, taken as one moment under the writers' lock.
bool saveRegister(const QString& dataPath, const QString& work) {
    const QString snapshot = work + QStringLiteral("/registro.tdb");
    const QString installation = ArchivePaths{dataPath, QString(), QString()}.database(ArchiveScope::Installation);
    if (vmx::snapshotDatabases(dataPath, {installation}, {snapshot}) != vmx::Ok) return false;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(snapshot).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                              nullptr) == SQLITE_OK;
    QStringList others;
    sqlite3_stmt* s = nullptr;
    if (ok && sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN ('dataz', '_layouts')",
                                 -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) others << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    QString sql = QStringLiteral("BEGIN;");
    for (const QString& t : others) sql += QStringLiteral("DROP TABLE \"%1\";").arg(QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    sql += QStringLiteral("DELETE FROM _layouts WHERE tbl <> 'dataz'; COMMIT; VACUUM;");
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok || !databaseSound(snapshot, false)) return false;
    const QString target = dataPath + QLatin1String(kRegisterCopyFile);
    if (QFileInfo(target).isSymLink() || QFileInfo(target).isDir()) return false;
    return ::rename(QFile::encodeName(snapshot).constData(), QFile::encodeName(target).constData()) == 0;
}

// Puts the register of the copy into the extracted installation database.
bool putRegisterBack(const QString& installation, const QString& copy) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(installation).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                              nullptr) == SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    if (ok) {
        ok = sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS saved", -1, &s, nullptr) == SQLITE_OK;
        const QByteArray name = QFile::encodeName(copy);
        if (ok) sqlite3_bind_text(s, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
    }
    ok = ok && sqlite3_exec(db,
                            "BEGIN; DELETE FROM main.dataz; INSERT INTO main.dataz SELECT * FROM saved.dataz; COMMIT;",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ok;
}

bool renameOver(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool exists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// One line of the swap list: the staged file, its place, and the name the
// file in place is set aside under.
struct Swap {
    QString staged, target, aside;
};

// Puts one file in place: the file there (and a journal of it, which must
// never be played into its replacement) set aside first.  Each step is one
// rename, so a swap stopped anywhere is finished by doing it again.
bool swapIn(const Swap& w) {
    if (!exists(w.staged)) return true;  // done before
    const QString journal = w.target + QStringLiteral("-journal");
    if (exists(journal) && !renameOver(journal, w.aside + QStringLiteral("-journal"))) return false;
    if (exists(w.target) && !exists(w.aside) && !renameOver(w.target, w.aside)) return false;
    return renameOver(w.staged, w.target);
}

void clearAside(const std::vector<Swap>& swaps) {
    for (const Swap& w : swaps) {
        QFile::remove(w.aside);
        QFile::remove(w.aside + QStringLiteral("-journal"));
    }
}

std::vector<Swap> readSwapList(const QString& dataPath) {
    std::vector<Swap> swaps;
    QFile f(dataPath + kSwapList);
    if (!f.open(QIODevice::ReadOnly)) return swaps;
    const QString folder = QDir(dataPath).absolutePath() + QLatin1Char('/');
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QStringList parts = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (parts.size() != 3) continue;
        // Every name of the list lies in the data folder.
        bool inside = true;
        for (const QString& p : parts) inside = inside && QDir::cleanPath(p).startsWith(folder) && !p.contains(QLatin1String(".."));
        if (inside) swaps.push_back({parts[0], parts[1], parts[2]});
    }
    return swaps;
}

}  // namespace

void FinishPendingRestore(const QString& dataPath) {
    if (!QFileInfo::exists(dataPath + kSwapList)) return;
    datalocks::Exclusive use;
    if (!use.takeInstallation(dataPath)) return;  // another workstation's start finishes it
    const std::vector<Swap> swaps = readSwapList(dataPath);
    for (const Swap& w : swaps)
        if (!swapIn(w)) return;  // left for the next start
    clearAside(swaps);
    // The staging folders the list names (the files wait in their "f").
    for (const Swap& w : swaps) {
        const QString folder = QFileInfo(QFileInfo(w.staged).absolutePath()).absolutePath();
        if (QFileInfo(folder).fileName().startsWith(QLatin1String("ripristino-")) && !QFileInfo(folder).isSymLink())
            QDir(folder).removeRecursively();
    }
    QFile::remove(dataPath + kSwapList);
}

RestoreOutcome RunRestore(const RestoreChoice& c, const std::function<void(int)>& progress, const VolumeQuestion& askVolume) {
    RestoreOutcome out;
    const bool inPlace = c.alternativeFolder.isEmpty();
    QString destination = inPlace ? c.dataPath : c.alternativeFolder;
    if (!destination.endsWith(QLatin1Char('/'))) destination += QLatin1Char('/');
    datalocks::Exclusive use;
    // An archive still open in this process would keep reading and writing
    // the file it was opened on after that file was set aside.
    if (inPlace && (vmx::openHandleCount() > 0 || !use.takeInstallation(c.dataPath))) {
        out.result = RestoreResult::InUse;
        return out;
    }
    // Everything is made in a folder of the destination's own, so each file
    // is put in place by a rename on the same disk.
    QTemporaryDir staging(destination + QStringLiteral("ripristino-XXXXXX"));
    if (!staging.isValid()) return out;
    const QString work = staging.path();
    // A whole zip is read where it is; a set of volumes is joined first.
    QString zipFile = c.zipFile;
    if (!IsWholeZip(c.zipFile)) {
        zipFile = work + QStringLiteral("/backup.zip");
        if (!JoinVolumes(c.zipFile, zipFile, askVolume)) return out;
    }

    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return out;
    const std::unique_ptr<zip_t, void (*)(zip_t*)> closer(za, [](zip_t* z) { zip_discard(z); });
    const QString prefix = BackupEntryName(c.dataPath, QString());
    qint64 room = c.room >= 0 ? c.room : QStorageInfo(destination).bytesAvailable();
    std::vector<Staged> staged;
    QSet<QString> seen;
    bool selected = false;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    QDir().mkdir(work + QStringLiteral("/f"));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, i, 0, &st) != 0 || !st.name) continue;
        const QString entry = QString::fromUtf8(st.name);
        if (!entry.startsWith(prefix)) continue;  // another data folder's
        selected = true;
        const QString name = entry.mid(prefix.size());
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes);
        const mode_t mode = mode_t(attributes >> 16);
        const bool notRegular = opsys == ZIP_OPSYS_UNIX && mode != 0 && !S_ISREG(mode);
        // This run's own register copy is the one kept, never the backup's.
        if (name == QLatin1String(kRegisterCopyFile) && !notRegular) continue;
        if (!RestorableEntryName(name) || notRegular || seen.contains(name.toLower()) || !(st.valid & ZIP_STAT_SIZE) ||
            qint64(st.size) > room) {
            ++out.skipped;
            continue;
        }
        seen.insert(name.toLower());
        const QString file = work + QStringLiteral("/f/") + name;
        zip_uint32_t commentLength = 0;
        const char* comment = zip_file_get_comment(za, zip_uint64_t(i), &commentLength, ZIP_FL_ENC_RAW);
        const bool checkedAtBackup = comment && QByteArrayView(comment, commentLength) == QByteArrayView(kCheckedEntryComment);
        if (!extractEntry(za, i, st.size, file) ||
            (name.endsWith(QLatin1String(".tdb")) && !databaseSound(file, checkedAtBackup))) {
            out.result = RestoreResult::CheckFailed;
            return out;
        }
        room -= qint64(st.size);
        staged.push_back({file, destination + name});
        if (progress) progress(int((i + 1) * 100 / count));
    }
    if (!selected || staged.empty()) {
        out.result = RestoreResult::NothingToRestore;
        return out;
    }

    // The register as it is now, before anything is replaced.
    const bool registerSaved = saveRegister(c.dataPath, work);
    if (!registerSaved && !c.withRegister) {
        out.result = RestoreResult::RegisterNotSaved;
        return out;
    }
    const QString installationName = QFileInfo(ArchivePaths{c.dataPath, QString(), QString()}.database(ArchiveScope::Installation)).fileName();
    if (inPlace && !c.withRegister)
        for (const Staged& s : staged)
            if (QFileInfo(s.target).fileName() == installationName &&
                !putRegisterBack(s.staged, c.dataPath + QLatin1String(kRegisterCopyFile))) {
                out.result = RestoreResult::RegisterNotSaved;
                return out;
            }

    if (!inPlace) {
        for (const Staged& s : staged) {
            if (QFileInfo(s.target).isSymLink() || QFileInfo(s.target).isDir() || !renameOver(s.staged, s.target)) {
                out.result = RestoreResult::SwapFailed;
                return out;
            }
            ++out.restored;
        }
        out.result = RestoreResult::Done;
        return out;
    }

    // In place: nobody else has the data open, and this process lets go of
    // every database no handle uses.
    vmx::releaseUnusedDatabases();
    std::vector<Swap> swaps;
    QByteArray list;
    for (const Staged& s : staged) {
        const Swap w{s.staged, s.target, work + QStringLiteral("/vecchio-") + QFileInfo(s.target).fileName()};
        swaps.push_back(w);
        list += (w.staged + QLatin1Char('\t') + w.target + QLatin1Char('\t') + w.aside + QLatin1Char('\n')).toUtf8();
    }
    if (!ReplaceFixedNameFile(c.dataPath + kSwapList, list)) {
        out.result = RestoreResult::SwapFailed;
        return out;
    }
    // From here the swap belongs to the list: the staging folder stays until
    // it is finished, now or at the next start.
    staging.setAutoRemove(false);
    for (const Swap& w : swaps) {
        if (!swapIn(w)) {
            out.result = RestoreResult::SwapFailed;
            return out;
        }
        ++out.restored;
    }
    clearAside(swaps);
    QFile::remove(c.dataPath + kSwapList);
    QDir(work).removeRecursively();
    out.result = RestoreResult::Done;
    return out;
}

}  // namespace maintenance
