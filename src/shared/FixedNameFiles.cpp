#include "shared/FixedNameFiles.h"

#include "shared/State.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all of `data` to `fd`, through short writes and interruptions.
bool writeAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// A new file beside `path`, made by this call alone (never an existing file
// or a link); its name, or the empty text when none could be made.
QString makeNewFileBeside(const QString& path, const QString& tag) {
    const QFileInfo info(path);
    QString stem = info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.');
    if (!tag.isEmpty()) stem += tag + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            stem + QString::number(QRandomGenerator::global()->generate64(), 36) + QLatin1String(".tmp");
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

bool syncFile(const QString& name) {
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The content of the regular file at `path`, read without following a
// symbolic link; empty when there is none.
QByteArray ownContent(const QString& path) {
    QByteArray out;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            out.append(buffer, n);
        }
    }
    ::close(fd);
    return out;
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

bool LeavesDataFolder(const QString& path) {
    if (G.DataPath.isEmpty()) return false;
    const QString data = QDir::cleanPath(QFileInfo(G.DataPath).absoluteFilePath());
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    if (!folder.startsWith(data + QLatin1Char('/'))) return false;
    for (QString f = folder; f.size() > data.size(); f = QFileInfo(f).path())
        if (isLink(f)) return true;
    return false;
}

bool ReplaceFixedNameFile(const QString& path, const std::function<bool(const QString&)>& write, const QString& tag) {
    if (path.isEmpty() || LeavesDataFolder(path)) return false;
    const QString fresh = makeNewFileBeside(path, tag);
    if (fresh.isEmpty()) return false;
    // rename() replaces whatever the name holds (a link included) and never
    // writes through it.
    const bool ok = write(fresh) && syncFile(fresh) &&
                    ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) ::unlink(QFile::encodeName(fresh).constData());
    return ok;
}

bool ReplaceFixedNameFile(const QString& path, const QByteArray& content, const QString& tag) {
    return ReplaceFixedNameFile(
        path,
        [&](const QString& fresh) {
        const int fd = ::open(QFile::encodeName(fresh).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = writeAll(fd, content);
        return ::close(fd) == 0 && ok;
        },
        tag);
}

bool AppendToFixedNameFile(const QString& path, const QByteArray& content) {
    if (path.isEmpty() || LeavesDataFolder(path)) return false;
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
                const bool ok = writeAll(fd, content);
                return ::close(fd) == 0 && ok;
            }
            ::close(fd);
            break;  // a hard link or no regular file: replaced below
        }
        if (errno == ENOENT) {
            // Made here and now, or by another workstation a moment before:
            // then the next round appends to it.
            fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                const bool ok = writeAll(fd, content);
                return ::close(fd) == 0 && ok;
            }
            if (errno == EEXIST) continue;
            return false;
        }
        if (errno != ELOOP && errno != EISDIR && errno != ENXIO && errno != EWOULDBLOCK) return false;
        break;  // a symbolic link (ELOOP) or something that is no file
    }
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) return false;
    return ReplaceFixedNameFile(path, ownContent(path) + content);
}
