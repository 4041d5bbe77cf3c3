#include "shared/Workstation.h"

#include <QCoreApplication>
#include <QFile>

namespace {
QString& programFolderSetting() {
    static QString folder;
    return folder;
}
QString rrPath() { return ProgramFolder() + QStringLiteral("/rr"); }
}  // namespace

QString ProgramFolder() {
    QString folder = programFolderSetting();
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

void setProgramFolder(const QString& folder) { programFolderSetting() = folder; }

QString ReadRrLine() {
    QFile f(rrPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString line = QString::fromUtf8(f.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return line;
}

bool WriteRrLine(const QString& line) {
    QFile f(rrPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    return f.write(bytes) == bytes.size() && f.flush();
}

QString DataDirectoryFromRr() {
    const QString own = ProgramFolder() + QLatin1Char('/');
    const QString item = FirstItem(ReadRrLine());
    // The directory is taken as written: nothing is added or trimmed.
    if (item.isEmpty() || item == QLatin1String("mono")) return own;
    return item;
}

QString FirstItem(const QString& line) {
    if (line.startsWith(QLatin1Char('"'))) {
        const int end = line.indexOf(QLatin1Char('"'), 1);
        return end < 0 ? line.mid(1) : line.mid(1, end - 1);
    }
    const int comma = line.indexOf(QLatin1Char(','));
    return comma < 0 ? line : line.left(comma);
}
