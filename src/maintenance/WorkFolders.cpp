#include "maintenance/WorkFolders.h"

#include "maintenance/Restore.h"
#include "shared/Installer.h"
#include "shared/archive/Upkeep.h"
#include "shared/archive/Vmx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <sys/stat.h>

namespace maintenance {
namespace {

// The places a work writes down, one absolute folder a line.
const QString kPlaces = QStringLiteral("luoghi.lst");

QString markFile(const QString& dataPath) { return QDir(dataPath).absoluteFilePath(QStringLiteral("archivi.tdb.lck")); }
QString markName(const QString& tag) { return QStringLiteral("lavoro ") + tag; }

QString randomPart() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 8; ++i) s += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
    return s;
}

// Removes from `folder` what the work tagged `tag` made there: the folder
// named as the tag, and the files whose names carry the tag between points
// (the new files beside a fixed name, and what the zip library makes beside
// those).
void removeTagged(const QString& folder, const QString& tag) {
    const QDir dir(folder);
    const QString inName = QLatin1Char('.') + tag + QLatin1Char('.');
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        if (name == tag) {
            if (QFileInfo(path).isSymLink()) QFile::remove(path);
            else QDir(path).removeRecursively();  // links inside go, never what they point to
        } else if (name.startsWith(QLatin1Char('.')) && name.contains(inName)) {
            QFile::remove(path);
        }
    }
}

QStringList places(const QString& folder) {
    QStringList out;
    QFile f(folder + QLatin1Char('/') + kPlaces);
    if (QFileInfo(f.fileName()).isSymLink() || !f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString place = QString::fromUtf8(line);
        if (!place.isEmpty() && QDir::isAbsolutePath(place)) out << place;
    }
    return out;
}

}  // namespace

bool IsWorkFolderName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^(?:backup|ripristino)-[A-Za-z0-9]{6,16}$"));
    return pattern.match(name).hasMatch();
}

WorkFolder::WorkFolder(const QString& dataPath, const QString& kind) : dataPath_(dataPath) {
    const QDir data(dataPath);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString tag = kind + QLatin1Char('-') + randomPart();
        auto mark = std::make_unique<vmx::UseLock>();
        if (mark->tryLock(markFile(dataPath), markName(tag), true) != vmx::Ok) continue;
        // Made only now that the mark is held; a name taken (a dead work's
        // folder still there) is left to the clean-up.
        if (::mkdir(QFile::encodeName(data.absoluteFilePath(tag)).constData(), 0777) != 0) {
            if (errno == EEXIST) continue;
            return;
        }
        tag_ = tag;
        path_ = data.absoluteFilePath(tag);
        mark_ = std::move(mark);
        return;
    }
}

WorkFolder::~WorkFolder() {
    if (!isValid() || kept_) return;
    RemoveWorkFolder(dataPath_, path_);
}

bool WorkFolder::recordPlace(const QString& folder) {
    QFile f(filePath(kPlaces));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray line = (QDir(folder).absolutePath() + QLatin1Char('\n')).toUtf8();
    return f.write(line) == line.size() && f.flush();
}

void RemoveWorkFolder(const QString& dataPath, const QString& folder) {
    const QString tag = QFileInfo(folder).fileName();
    if (!IsWorkFolderName(tag)) return;
    const QString data = QDir(dataPath).absolutePath();
    for (const QString& place : places(folder))
        if (QDir::cleanPath(place) != data) removeTagged(place, tag);
    // The folder itself goes with the data folder's own tagged files.
    removeTagged(data, tag);
}

int RemoveAbandonedWorkFolders(const QString& dataPath) {
    vmx::NamedLock installation;
    if (WaitForInstallationLock(installation, dataPath) != vmx::Ok) return 0;
    const QDir data(dataPath);
    QSet<QString> needed;
    for (const QString& f : PendingRestoreFolders(dataPath)) needed.insert(QFileInfo(f).fileName());
    int removed = 0;
    for (const QString& name : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
        if (!IsWorkFolderName(name) || needed.contains(name)) continue;
        vmx::UseLock mark;
        if (mark.tryLock(markFile(dataPath), markName(name), true) != vmx::Ok) continue;  // its maker is at work
        RemoveWorkFolder(dataPath, data.absoluteFilePath(name));
        ++removed;
    }
    return removed;
}

}  // namespace maintenance
