#include "maintenance/Restore.h"

#include "maintenance/WorkFolders.h"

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
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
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

// Whether the extracted database is whole and its archives have the
// catalogue's layouts.  A copy the backup found whole (and whose bytes the
// CRC found unchanged) has its structure checked, any other every index
// entry against its row as well.
EntryFault databaseFault(const QString& file, bool checkedAtBackup) {
    if (!DatabaseIntact(file, checkedAtBackup)) return EntryFault::Damaged;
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
    return sound ? EntryFault::None : EntryFault::OtherLayout;
}

bool databaseSound(const QString& file, bool checkedAtBackup) {
    return databaseFault(file, checkedAtBackup) == EntryFault::None;
}

// The codes of the companies the register of the installation database
// `file` lists (a code without a name is no company); empty when it has none
// or cannot be read.
QSet<QString> listedCompanies(const QString& file) {
    QSet<QString> codes;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT _pk FROM dataz WHERE trim(companyName) <> ''", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                codes.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return codes;
}

// Whether the file `name` of a backup belongs in a data folder whose register
// lists `companies`: the installation's databases always, a company's and its
// years' files when the register lists the company.
bool listedFile(const QString& name, const QSet<QString>& companies) {
    static const QRegularExpression installation(QStringLiteral("^(?:archivi|temppc|tempxx|tempma)\\.tdb$"));
    static const QRegularExpression company(
        QStringLiteral("^(?:[0-9]{4})?([A-Za-z0-9]{2})(?:\\.tdb|BK\\.DAT|--\\.isx)$"));
    if (installation.match(name).hasMatch()) return true;
    const QRegularExpressionMatch m = company.match(name);
    return m.hasMatch() && companies.contains(m.captured(1));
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

// The folder of the swap's staged file: the working folder, whose files wait
// in its "f".
QString workFolderOf(const Swap& w) { return QFileInfo(QFileInfo(w.staged).absolutePath()).absolutePath(); }

// The working folders of `swaps`, each once.
QStringList workFoldersOf(const std::vector<Swap>& swaps) {
    QStringList folders;
    for (const Swap& w : swaps)
        if (!folders.contains(workFolderOf(w))) folders << workFolderOf(w);
    return folders;
}

// Closes the swap list of `dataPath` once every file of `swaps` is in place:
// what was set aside, the working folders and the list go.
bool closeSwap(const QString& dataPath, const std::vector<Swap>& swaps) {
    clearAside(swaps);
    for (const QString& folder : workFoldersOf(swaps))
        if (IsWorkFolderName(QFileInfo(folder).fileName())) RemoveWorkFolder(dataPath, folder);
    return QFile::remove(dataPath + kSwapList);
}

// Finishes the swap list of `dataPath`, if there is one, and removes its
// working folders: false when a file cannot be put in place (the list stays
// for the next try).  The caller holds the installation for itself.
bool finishSwap(const QString& dataPath) {
    if (!QFileInfo::exists(dataPath + kSwapList)) return true;
    const std::vector<Swap> swaps = readSwapList(dataPath);
    for (const Swap& w : swaps)
        if (!swapIn(w)) return false;
    return closeSwap(dataPath, swaps);
}

// Where an entry's name comes from once the data folder's path is taken
// away: `name`, or why the entry cannot be restored.  Entries of another
// data folder leave `name` empty.
struct EntryPlace {
    bool ours = false;
    QString name;
    EntryFault fault = EntryFault::None;
};

EntryPlace placeOf(const QString& entry, const QString& prefix) {
    EntryPlace p;
    QString path = entry;
    bool absolute = false;
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[/\\\\]"));
    if (drive.match(path).hasMatch()) {
        path.remove(0, 2);
        absolute = true;
    }
    while (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'))) {
        path.remove(0, 1);
        absolute = true;
    }
    if (!path.startsWith(prefix)) return p;
    p.ours = true;
    p.name = path.mid(prefix.size());
    const QStringList parts = p.name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (absolute) p.fault = EntryFault::Absolute;
    else if (parts.contains(QStringLiteral(".."))) p.fault = EntryFault::LeavesFolder;
    else if (parts.size() > 1) p.fault = EntryFault::Subfolder;
    return p;
}

QString faultText(EntryFault f) {
    switch (f) {
    case EntryFault::None: break;
    case EntryFault::Absolute: return QStringLiteral("ha un percorso assoluto");
    case EntryFault::LeavesFolder: return QStringLiteral("ha un percorso che esce dalla cartella dei dati");
    case EntryFault::Subfolder: return QStringLiteral("si trova in una sottocartella della cartella dei dati");
    case EntryFault::NotAKind:
        return QStringLiteral("non è un archivio, un file della data di backup o un registro degli errori del programma");
    case EntryFault::NotRegular: return QStringLiteral("è un collegamento o non è un file normale");
    case EntryFault::Twice: return QStringLiteral("compare più di una volta nel file di backup");
    case EntryFault::TooBig: return QStringLiteral("non c'è abbastanza spazio su disco per estrarlo");
    case EntryFault::Unreadable: return QStringLiteral("non è leggibile o il suo controllo (CRC) è errato");
    case EntryFault::Damaged: return QStringLiteral("è un archivio danneggiato");
    case EntryFault::OtherLayout: return QStringLiteral("contiene archivi con una struttura diversa da quella del programma");
    }
    return {};
}

// "a, b, c" for up to five names, then how many more.
QString someNames(const QStringList& names) {
    QString text = names.mid(0, 5).join(QStringLiteral(", "));
    if (names.size() > 5) text += QStringLiteral(" e altri %1").arg(names.size() - 5);
    return text;
}

}  // namespace

QString RestoreMessage(const RestoreOutcome& o) {
    const QChar line(13);
    QString text = o.result == RestoreResult::Done ? QStringLiteral("Ripristino effettuato")
                                                   : QStringLiteral("Il ripristino non è stato effettuato");
    switch (o.result) {
    case RestoreResult::Done: break;
    case RestoreResult::InUse: text += line + datalocks::InUseMessage(); break;
    case RestoreResult::Unreadable:
        text += line + QStringLiteral("Il file di backup non può essere letto, oppure la lettura è stata annullata.");
        break;
    case RestoreResult::NothingToRestore:
        text += line + QStringLiteral("Il file di backup non contiene archivi di questa cartella dei dati.");
        break;
    case RestoreResult::CheckFailed:
        text += line + QStringLiteral("Il file ") + o.entry + QStringLiteral(" del backup ") + faultText(o.fault) +
                QStringLiteral(": nessun archivio è stato sostituito.");
        break;
    case RestoreResult::RegisterNotSaved:
        text += line + QStringLiteral("Non è stato possibile salvare l'elenco delle aziende: nessun archivio è stato sostituito.");
        break;
    case RestoreResult::SwapFailed:
        text += line + (o.entry.isEmpty() ? QStringLiteral("Un ripristino precedente non è stato completato")
                                          : QStringLiteral("Non è stato possibile sostituire il file ") + o.entry) +
                QStringLiteral(": il ripristino sarà completato al prossimo avvio del programma.");
        break;
    case RestoreResult::NoWorkFolder:
        text += line + QStringLiteral("Non è stato possibile creare la cartella di lavoro del ripristino nella cartella "
                                      "dei dati: nessun archivio è stato sostituito.");
        break;
    }
    if (!o.otherFolder.isEmpty())
        text += line + QStringLiteral("File di un'altra cartella dei dati, non ripristinati: ") + someNames(o.otherFolder) +
                QLatin1Char('.');
    if (!o.notListed.isEmpty())
        text += line + QStringLiteral("File di aziende che l'elenco delle aziende non contiene, non ripristinati: ") +
                someNames(o.notListed) + QLatin1Char('.');
    return text;
}

QStringList PendingRestoreFolders(const QString& dataPath) { return workFoldersOf(readSwapList(dataPath)); }

void FinishPendingRestore(const QString& dataPath) {
    if (!QFileInfo::exists(dataPath + kSwapList)) return;
    datalocks::Exclusive use;
    if (!use.takeInstallation(dataPath)) return;  // another workstation's start finishes it
    finishSwap(dataPath);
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
    // A swap an earlier restore left is finished before this one begins: its
    // list would be overwritten, and what it set aside lost.
    if (inPlace && !finishSwap(c.dataPath)) {
        out.result = RestoreResult::SwapFailed;
        return out;
    }
    RemoveAbandonedWorkFolders(c.dataPath);
    // The working folder is in the data folder; the files are extracted into
    // a folder of the destination's own (the working folder itself in place),
    // so each is put in place by a rename on the same disk.
    WorkFolder work(c.dataPath, QStringLiteral("ripristino"));
    QString staging = work.path();
    if (work.isValid() && !inPlace) {
        staging = destination + work.tag();
        if (!work.recordPlace(destination) || !QDir().mkdir(staging)) staging.clear();
    }
    if (!work.isValid() || staging.isEmpty() || !QDir().mkdir(staging + QStringLiteral("/f"))) {
        out.result = RestoreResult::NoWorkFolder;
        return out;
    }
    // A whole zip is read where it is; a set of volumes is joined first.
    QString zipFile = c.zipFile;
    if (!IsWholeZip(c.zipFile)) {
        zipFile = staging + QStringLiteral("/backup.zip");
        if (!JoinVolumes(c.zipFile, zipFile, askVolume)) return out;
    }

    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return out;
    const std::unique_ptr<zip_t, void (*)(zip_t*)> closer(za, [](zip_t* z) { zip_discard(z); });
    const QString prefix = BackupEntryName(c.dataPath, QString());
    const QString installationName =
        QFileInfo(ArchivePaths{c.dataPath, QString(), QString()}.database(ArchiveScope::Installation)).fileName();

    // First every entry's name and kind: one refused entry of this data
    // folder refuses the restore before anything is extracted.
    struct Entry {
        zip_int64_t index;
        QString name;
        zip_uint64_t size;
        bool checkedAtBackup;
    };
    std::vector<Entry> entries;
    QSet<QString> seen;
    const auto refuse = [&](const QString& entry, EntryFault fault) {
        out.result = RestoreResult::CheckFailed;
        out.entry = entry;
        out.fault = fault;
        return out;
    };
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, i, 0, &st) != 0 || !st.name) return refuse(QString::number(i + 1), EntryFault::Unreadable);
        const QString entry = QString::fromUtf8(st.name);
        const EntryPlace place = placeOf(entry, prefix);
        if (!place.ours) {
            out.otherFolder << entry;
            continue;
        }
        if (place.name.isEmpty()) continue;  // the data folder's own entry
        if (place.fault != EntryFault::None) return refuse(entry, place.fault);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes);
        const mode_t mode = mode_t(attributes >> 16);
        if (opsys == ZIP_OPSYS_UNIX && mode != 0 && !S_ISREG(mode)) return refuse(entry, EntryFault::NotRegular);
        // This run's own register copy is the one kept, never the backup's.
        if (place.name == QLatin1String(kRegisterCopyFile)) continue;
        if (!RestorableEntryName(place.name)) return refuse(entry, EntryFault::NotAKind);
        if (seen.contains(place.name.toLower())) return refuse(entry, EntryFault::Twice);
        if (!(st.valid & ZIP_STAT_SIZE)) return refuse(entry, EntryFault::Unreadable);
        seen.insert(place.name.toLower());
        zip_uint32_t commentLength = 0;
        const char* comment = zip_file_get_comment(za, zip_uint64_t(i), &commentLength, ZIP_FL_ENC_RAW);
        const bool checkedAtBackup = comment && QByteArrayView(comment, commentLength) == QByteArrayView(kCheckedEntryComment);
        entries.push_back({i, place.name, st.size, checkedAtBackup});
    }
    if (entries.empty()) {
        out.result = RestoreResult::NothingToRestore;
        return out;
    }

    // In place, only the files of the companies that the register in place
    // afterwards lists: the backup's register when it brings one, or the
    // present one.  The installation's database comes first, to be read.
    std::stable_partition(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == installationName; });
    const bool registerFromBackup = c.withRegister && entries.front().name == installationName;
    QSet<QString> companies;
    if (inPlace && !registerFromBackup) companies = listedCompanies(c.dataPath + installationName);
    qint64 room = c.room >= 0 ? c.room : QStorageInfo(destination).bytesAvailable();
    std::vector<Staged> staged;
    int done = 0;
    for (const Entry& e : entries) {
        const QString entry = prefix + e.name;
        if (inPlace && !listedFile(e.name, companies)) {
            out.notListed << e.name;
            continue;
        }
        if (qint64(e.size) > room) return refuse(entry, EntryFault::TooBig);
        const QString file = staging + QStringLiteral("/f/") + e.name;
        if (!extractEntry(za, e.index, e.size, file)) return refuse(entry, EntryFault::Unreadable);
        if (e.name.endsWith(QLatin1String(".tdb")))
            if (const EntryFault fault = databaseFault(file, e.checkedAtBackup); fault != EntryFault::None)
                return refuse(entry, fault);
        if (inPlace && registerFromBackup && e.name == installationName) companies = listedCompanies(file);
        room -= qint64(e.size);
        staged.push_back({file, destination + e.name});
        if (progress) progress(int(++done * 100 / qint64(entries.size())));
    }
    if (staged.empty()) {
        out.result = RestoreResult::NothingToRestore;
        return out;
    }

    // The register as it is now, before anything is replaced.
    const bool registerSaved = saveRegister(c.dataPath, work.path());
    if (!registerSaved && !c.withRegister) {
        out.result = RestoreResult::RegisterNotSaved;
        return out;
    }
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
                out.entry = QFileInfo(s.target).fileName();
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
        const Swap w{s.staged, s.target, work.filePath(QStringLiteral("vecchio-") + QFileInfo(s.target).fileName())};
        swaps.push_back(w);
        list += (w.staged + QLatin1Char('\t') + w.target + QLatin1Char('\t') + w.aside + QLatin1Char('\n')).toUtf8();
    }
    if (!ReplaceFixedNameFile(c.dataPath + kSwapList, list, work.tag())) {
        out.result = RestoreResult::SwapFailed;
        return out;
    }
    // From here the swap belongs to the list: the working folder stays until
    // it is finished, now or at the next start.
    work.keep();
    for (const Swap& w : swaps) {
        if (!swapIn(w)) {
            out.result = RestoreResult::SwapFailed;
            out.entry = QFileInfo(w.target).fileName();
            return out;
        }
        ++out.restored;
    }
    closeSwap(c.dataPath, swaps);
    out.result = RestoreResult::Done;
    return out;
}

}  // namespace maintenance
