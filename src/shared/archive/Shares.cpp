/*
 * Judges whether a folder's byte-range locks reach other computers. The mountinfo text is parsed
 * into entries, the entry whose mount point holds the folder is picked, and its type and options
 * decide. FolderLockSharing runs these steps on the folder's resolved path, and statfs reporting
 * FUSE overrides whatever the entry says. A folder whose mount cannot be found counts as Shared.
 */
#include "shared/archive/Shares.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

namespace vmx {

namespace {

// The magic number statfs reports for every FUSE file system.
constexpr unsigned long kFuseMagic = 0x65735546;

// mountinfo writes a blank, a tab, a line end and a backslash in a path as
// three octal digits after a backslash.
QString unescape(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Needs the backslash and three more characters; anything that is not three octal digits
        // is kept as it stands, so "\040" becomes a blank.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QString::fromUtf8(out);
}

bool isUnder(const QString& path, const QString& mountPoint) {
    // The root is special-cased, since appending '/' to it would give "//" and match nothing.
    if (mountPoint == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
    // The '/' keeps "/mnt/ab" from counting as under "/mnt/a".
    return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

}  // namespace

QList<MountEntry> ParseMountInfo(const QByteArray& text) {
    QList<MountEntry> out;
    for (const QByteArray& line : text.split('\n')) {
        // simplified() folds runs of blanks; blanks inside a path arrive escaped, so splitting on
        // ' ' keeps each field whole.
        const QList<QByteArray> f = line.simplified().split(' ');
        // id, parent, device, root, mount point, options, optional fields…,
        // "-", type, source, the file system's options.
        const qsizetype dash = f.indexOf("-");
        // At least six fields must come before the "-" separator, and the type and the source must
        // follow it; any other line is skipped.
        if (f.size() < 6 || dash < 6 || dash + 2 >= f.size()) continue;
        MountEntry e;
        e.mountPoint = unescape(f[4]);
        e.fsType = QString::fromUtf8(f[dash + 1]);
        e.source = unescape(f[dash + 2]);
        e.options = QString::fromUtf8(f[5]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (dash + 3 < f.size()) e.options += QString::fromUtf8(f[dash + 3]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        out << e;
    }
    return out;
}

bool MountHolding(const QList<MountEntry>& entries, const QString& path, MountEntry& out) {
    bool found = false;
    for (const MountEntry& e : entries)
        if (isUnder(path, e.mountPoint) && (!found || e.mountPoint.size() >= out.mountPoint.size())) {
            out = e;
            found = true;
        }
    return found;
}

LockSharing LockSharingOf(const MountEntry& e) {
    const QString type = e.fsType.toLower();
    if (type == QLatin1String("fuse") || type == QLatin1String("fuseblk") || type.startsWith(QLatin1String("fuse.")))
        return LockSharing::Dropped;
    if (type == QLatin1String("cifs") || type == QLatin1String("smb3") || type == QLatin1String("smbfs"))
        return e.options.contains(QLatin1String("nobrl")) ? LockSharing::Dropped : LockSharing::Shared;
    if (type == QLatin1String("nfs") || type == QLatin1String("nfs4")) {
        // "nolock", or POSIX locks kept on the client ("local_lock=posix" or "all").
        for (const QString& o : e.options)
            if (o == QLatin1String("nolock") || o == QLatin1String("local_lock=posix") || o == QLatin1String("local_lock=all"))
                return LockSharing::Dropped;
    }
    return LockSharing::Shared;
}

LockSharing FolderLockSharing(const QString& folder, const QString& mountInfoFile, QString* fsType) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so the absolute path is used
    // instead.
    const QString path = QDir::cleanPath(canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical);
    QFile f(mountInfoFile);
    MountEntry entry;
    const bool known = f.open(QIODevice::ReadOnly) && MountHolding(ParseMountInfo(f.readAll()), path, entry);
    if (fsType) *fsType = known ? entry.fsType : QString();
    struct statfs st {};
    // Checked even when an entry was found: a FUSE file system answers Dropped whatever its
    // entry's type.
    if (::statfs(QFile::encodeName(path).constData(), &st) == 0 && static_cast<unsigned long>(st.f_type) == kFuseMagic) {
        if (fsType && !known) *fsType = QStringLiteral("fuse");
        return LockSharing::Dropped;
    }
    return known ? LockSharingOf(entry) : LockSharing::Shared;
}

}  // namespace vmx
