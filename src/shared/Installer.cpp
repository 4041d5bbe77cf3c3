#include "shared/Installer.h"

#include "shared/archive/Records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <variant>

#ifndef TAVRO_SOURCE_INSTALL_DIR
#define TAVRO_SOURCE_INSTALL_DIR ""
#endif

namespace {

// One record of an installation file: its key and its values by field and element.
struct InstallRecord {
    QString key;
    QMap<QPair<int, int>, QString> values;  // (field 1-based, element) -> text
};

struct InstallFile {
    QString archive;
    int keyLength = 0;
    QString layout;
    QList<InstallRecord> records;
};

bool parseFile(const QString& path, InstallFile& out, QString& error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("%1: impossibile leggere il file").arg(path);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                error = QStringLiteral("%1:%2: chiave non chiusa").arg(path).arg(lineNo);
                return false;
            }
            out.records.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            error = QStringLiteral("%1:%2: riga non valida").arg(path).arg(lineNo);
            return false;
        }
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        if (out.records.isEmpty()) {
            if (name == QLatin1String("archive")) out.archive = value.trimmed();
            else if (name == QLatin1String("keylength")) out.keyLength = value.trimmed().toInt();
            else if (name == QLatin1String("layout")) out.layout = value.trimmed();
            else {
                error = QStringLiteral("%1:%2: voce sconosciuta").arg(path).arg(lineNo);
                return false;
            }
            continue;
        }
        int field = 0, element = 0;
        bool ok = true;
        const int br = name.indexOf(QLatin1Char('['));
        if (br >= 0 && name.endsWith(QLatin1Char(']'))) {
            field = name.left(br).toInt(&ok);
            bool ok2 = false;
            element = name.mid(br + 1, name.size() - br - 2).toInt(&ok2);
            ok = ok && ok2;
        } else {
            field = name.toInt(&ok);
        }
        if (!ok || field < 1) {
            error = QStringLiteral("%1:%2: numero di campo non valido").arg(path).arg(lineNo);
            return false;
        }
        out.records.last().values.insert({field, element}, value);
    }
    return true;
}

// Encodes a record by its layout alone, as the typed codec would for a struct.
bool encode(const vmx::Layout& layout, const InstallRecord& r, QByteArray& blob, QVector<QString>& indexTexts,
            QString& error) {
    vmx::codec::Writer w;
    indexTexts = QVector<QString>(layout.fields.size());
    for (auto it = r.values.begin(); it != r.values.end(); ++it) {
        const int field = it.key().first, element = it.key().second;
        if (field > layout.fields.size()) {
            error = QStringLiteral("campo %1 oltre il tracciato").arg(field);
            return false;
        }
        const vmx::FieldDef& def = layout.fields[field - 1];
        if (element < 0 || element >= std::max(1, def.count) || (def.count == 0 && element != 0)) {
            error = QStringLiteral("elemento %1 del campo %2 non valido").arg(element).arg(field);
            return false;
        }
    }
    for (int n = 1; n <= layout.fields.size(); ++n) {
        const vmx::FieldDef& def = layout.fields[n - 1];
        const int count = std::max(1, def.count);
        for (int e = 0; e < count; ++e) {
            const QString text = r.values.value({n, e});
            switch (def.type) {
            case '$': w(text); break;
            case '#': w(text.toDouble()); break;
            case '%': w(qint16(text.toInt())); break;
            case '&': w(qint32(text.toInt())); break;
            }
        }
        if (def.indexWidth > 0) indexTexts[n - 1] = r.values.value({n, 0});
    }
    blob = w.out;
    return true;
}

}  // namespace

QStringList InstallArchives(const QString& installDir, const QString& dataDir) {
    QStringList errors;
    QDir().mkpath(dataDir);
    const QDir dir(installDir);
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) errors << QStringLiteral("%1: nessun file di installazione").arg(installDir);
    for (const QString& fileName : files) {
        InstallFile file;
        QString error;
        if (!parseFile(dir.filePath(fileName), file, error)) {
            errors << error;
            continue;
        }
        const QString name = QDir(dataDir).filePath(file.archive);
        if (vmx::archiveExists(name)) continue;
        // Built under a work name and renamed at the end, so that a run that
        // stops halfway leaves no half-filled archive behind.
        const QString work = name + QStringLiteral(".install");
        vmx::VmxKill(work);
        qint16 st = vmx::VmxCreate(work, file.keyLength, 0, 0, 0, file.layout);
        vmx::Handle h = 0;
        if (st == vmx::Ok) st = vmx::VmxOpen(work, 0, 3, h, QString());
        vmx::Layout layout;
        layout.parse(file.layout);
        bool encodeReported = false;
        for (const InstallRecord& r : file.records) {
            if (st != vmx::Ok) break;
            QByteArray blob;
            QVector<QString> idx;
            if (!encode(layout, r, blob, idx, error)) {
                errors << QStringLiteral("%1 [%2]: %3").arg(fileName, r.key, error);
                encodeReported = true;
                st = vmx::BadArgument;
                break;
            }
            st = vmx::VmxPutRaw(h, r.key, blob, idx, vmx::Add);
        }
        if (h) {
            const qint16 cst = vmx::VmxClose(h);
            if (st == vmx::Ok) st = cst;
        }
        if (st == vmx::Ok) {
            for (const QString& f : vmx::archiveFiles(work)) {
                const QString target = vmx::databaseFile(name) + f.mid(vmx::databaseFile(work).size());
                if (!QFile::rename(f, target)) st = vmx::DiskError;
            }
        }
        if (st != vmx::Ok) {
            vmx::VmxKill(work);
            if (!encodeReported) errors << QStringLiteral("%1: errore %2 nella creazione dell'archivio %3").arg(fileName).arg(st).arg(file.archive);
        }
    }
    return errors;
}

QString DefaultInstallDir() {
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/install");
    if (QFileInfo::exists(besideProgram)) return besideProgram;
    return QStringLiteral(TAVRO_SOURCE_INSTALL_DIR);
}
