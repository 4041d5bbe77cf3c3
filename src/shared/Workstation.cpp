/*
 * Finds this workstation's program folder and reads or writes the one-line file `rr` inside it,
 * from which the data directory is taken. The folder set by setProgramFolder wins; otherwise the
 * executable's folder is used, so any path to `rr` follows whichever is in force at the call.
 */
#include "shared/Workstation.h"

#include "shared/FixedNameFiles.h"
#include "shared/RrFile.h"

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
    return RrItem(QString::fromUtf8(f.readLine()));
}

bool WriteRrLine(const QString& line) {
    return ReplaceFixedNameFile(rrPath(), RrLineFor(line).toUtf8() + "\r\n");
}

QString DataDirectoryFromRr() {
    const QString own = ProgramFolder() + QLatin1Char('/');
    const QString item = ReadRrLine();
    if (item.isEmpty() || item == QLatin1String("mono")) return own;
    // Nothing is trimmed; a missing final separator is added, so that the
    // program's files go inside the folder, not beside it.
    return RrFolder(item);
}

QString FirstItem(const QString& line) {
    if (line.startsWith(QLatin1Char('"'))) {
        const int end = line.indexOf(QLatin1Char('"'), 1);
        // An unclosed quote yields the rest of the line: "\"a,b" gives "a,b"; "\"a,b\",c" gives
        // "a,b".
        return end < 0 ? line.mid(1) : line.mid(1, end - 1);
    }
    const int comma = line.indexOf(QLatin1Char(','));
    return comma < 0 ? line : line.left(comma);
}
