/*
 * Turns each "*.txt" file of an installation folder into an archive of the data directory.
 * parseFile reads a file's header entries (archive, keylength, layout), then "[key]" lines, each
 * opening a record, and "field=value" or "field[element]=value" lines. InstallArchives takes the
 * data folder's lock and skips archives that already exist. It creates each missing archive,
 * checks every record against the parsed layout with checkValues and adds it through sendRecord,
 * all in one operation that is committed only when every step succeeded. Errors are gathered as
 * text lines, so a bad file does not keep the others from being installed.
 */
#include "shared/Installer.h"

#include "shared/Catalogue.h"
#include "shared/archive/Records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <variant>

#ifndef TAVRO_SOURCE_INSTALL_DIR
#define TAVRO_SOURCE_INSTALL_DIR ""
#endif

namespace {

// One record of an installation file: its key and its values by field and element.
struct InstallRecord {
    QString key;
    // Element is 0 for a field written without brackets: "3=x" stores (3,0) and "3[2]=x" stores
    // (3,2).
    QMap<QPair<int, int>, QString> values;  // (field 1-based, element) -> text
};

struct InstallFile {
    QString archive;
    // Stays 0 when the header has no keylength entry, and becomes 0 when its text is not a number.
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
    // Read as UTF-8 so that accented text in values comes out the same whatever the system locale.
    in.setEncoding(QStringConverter::Utf8);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        // Only a '#' in the first column marks a comment; a '#' after leading blanks is read as an
        // ordinary line.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                error = QStringLiteral("%1:%2: chiave non chiusa").arg(path).arg(lineNo);
                return false;
            }
            // The key is the text between the brackets, untrimmed, so "[ 001]" gives " 001"; a
            // repeated key opens a second record.
            out.records.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Rejects both a line with no '=' and one beginning with '=', which would have an empty
        // name.
        if (eq <= 0) {
            error = QStringLiteral("%1:%2: riga non valida").arg(path).arg(lineNo);
            return false;
        }
        const QString name = line.left(eq).trimmed();
        // A record value keeps its blanks after '=', which belong to the text; only the header
        // entries are trimmed.
        const QString value = line.mid(eq + 1);
        // Header entries are accepted only before the first "[key]" line; after it every name must
        // be a field number.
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
        // "4[1]" gives field 4, element 1; "4[]" or "4[x]" fails ok2 and is rejected, and a name
        // with '[' but no closing ']' fails toInt in the other branch.
        if (br >= 0 && name.endsWith(QLatin1Char(']'))) {
            field = name.left(br).toInt(&ok);
            bool ok2 = false;
            element = name.mid(br + 1, name.size() - br - 2).toInt(&ok2);
            ok = ok && ok2;
        } else {
            field = name.toInt(&ok);
        }
        // Only the lower bound is checked here; the upper one waits for checkValues, which needs
        // the layout parsed after the whole file.
        if (!ok || field < 1) {
            error = QStringLiteral("%1:%2: numero di campo non valido").arg(path).arg(lineNo);
            return false;
        }
        // A field and element given twice in one record keeps the later value, since QMap::insert
        // replaces.
        out.records.last().values.insert({field, element}, value);
    }
    return true;
}

// Checks that every value of a record names a field and element of the layout.
bool checkValues(const vmx::Layout& layout, const InstallRecord& r, QString& error) {
    for (auto it = r.values.begin(); it != r.values.end(); ++it) {
        const int field = it.key().first, element = it.key().second;
        // parseFile already ensured field >= 1, so with this check fields[field - 1] is in range.
        if (field > layout.fields.size()) {
            error = QStringLiteral("campo %1 oltre il tracciato").arg(field);
            return false;
        }
        const vmx::FieldDef& def = layout.fields[field - 1];
        // An array field (count > 0) takes elements 0 to count-1, a plain field only element 0;
        // with count 3, elements 0, 1 and 2 pass and 3 fails.
        if (element < 0 || element >= std::max(1, def.count) || (def.count == 0 && element != 0)) {
            error = QStringLiteral("elemento %1 del campo %2 non valido").arg(element).arg(field);
            return false;
        }
    }
    return true;
}

// Sends a record by its layout alone, as the typed access would for a struct.
void sendRecord(const vmx::Layout& layout, const InstallRecord& r, vmx::FieldSink& sink) {
    // Every field of the layout is sent, in order, including those the record leaves out: a
    // missing value reads as empty text, so numbers become 0 and texts empty.
    for (int n = 1; n <= layout.fields.size(); ++n) {
        const vmx::FieldDef& def = layout.fields[n - 1];
        auto number = [&](const QString& text, QByteArray& out) {
            // Reals are written with 17 significant digits so that the double survives the text
            // round-trip; text that is not a number gives 0.
            if (def.type == '#') out += QByteArray::number(text.toDouble(), 'g', 17);
            else out += QByteArray::number(text.toInt());
        };
        if (def.count > 0) {
            // An array field goes as one JSON array: an integer field of count 3 with only
            // "5[1]=7" sends "[0,7,0]".
            QByteArray json("[");
            for (int e = 0; e < def.count; ++e) {
                if (e) json += ',';
                const QString text = r.values.value({n, e});
                if (def.type == '$') vmx::codec::appendJson(json, text);
                else number(text, json);
            }
            json += ']';
            sink.array(json);
            continue;
        }
        const QString text = r.values.value({n, 0});
        // '$' is text and '#' a real; every other type code is sent as an integer.
        switch (def.type) {
        case '$': sink.text(text); break;
        case '#': sink.real(text.toDouble()); break;
        default: sink.integer(text.toInt()); break;
        }
    }
}

}  // namespace

// Retries every 20 ms, with no time limit, while another holder has the lock; any other status, Ok
// included, is answered at once.
qint16 WaitForInstallationLock(vmx::NamedLock& lock, const QString& dataDir) {
    const QString lockFile = QDir(dataDir).filePath(QStringLiteral("archivi.tdb.lck"));
    for (;;) {
        const qint16 st = lock.tryLock(lockFile, QStringLiteral("installazione"));
        if (st != vmx::RecordLocked) return st;
        QThread::msleep(20);
    }
}

QStringList InstallArchives(const QString& installDir, const QString& dataDir) {
    QStringList errors;
    // Made before the lock is taken because the lock file lives inside this folder.
    QDir().mkpath(dataDir);
    const QDir dir(installDir);
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // An empty folder is reported, but the lock is still taken; the loop then has nothing to do.
    if (files.isEmpty()) errors << QStringLiteral("%1: nessun file di installazione").arg(installDir);
    // A second instance started on the same empty folder waits for the first
    // and then finds its work done.
    vmx::NamedLock lock;
    // A lock failure ends the run before any archive is touched.
    if (const qint16 st = WaitForInstallationLock(lock, dataDir)) {
        errors << QStringLiteral("%1: errore %2 nel blocco della cartella dei dati").arg(dataDir).arg(st);
        return errors;
    }
    for (const QString& fileName : files) {
        InstallFile file;
        QString error;
        if (!parseFile(dir.filePath(fileName), file, error)) {
            errors << error;
            continue;
        }
        const QString name = QDir(dataDir).filePath(file.archive);
        // An existing archive is skipped unread, so an instance that waited on the lock finds the
        // first one's archives and creates none.
        if (vmx::archiveExists(name)) continue;
        vmx::Layout layout;
        layout.parse(file.layout);
        // The archive and its records appear together or not at all.
        vmx::Operation op;
        const ArchiveInfo* info = FindArchive(file.archive);
        QStringList columns;
        // Column names come from the catalogue only when its layout text equals the file's
        // exactly; otherwise an empty list is passed.
        if (info && QString::fromLatin1(info->layout) == file.layout)
            columns = QString::fromLatin1(info->columns).split(QLatin1Char(','));
        qint16 st = vmx::VmxCreate(name, file.keyLength, 0, 0, 0, file.layout, columns);
        vmx::Handle h = 0;
        if (st == vmx::Ok) st = vmx::VmxOpen(name, 0, 3, h, QString());
        // Keeps a record that failed its check from also producing the generic creation error
        // below.
        bool valuesReported = false;
        for (const InstallRecord& r : file.records) {
            if (st != vmx::Ok) break;
            if (!checkValues(layout, r, error)) {
                errors << QStringLiteral("%1 [%2]: %3").arg(fileName, r.key, error);
                valuesReported = true;
                // The first bad record ends this archive: the non-Ok status stops the loop and
                // leads to the rollback, so no part of the archive is kept.
                st = vmx::BadArgument;
                break;
            }
            st = vmx::VmxPutFields(h, r.key, vmx::Add, [&](vmx::FieldSink& sink) { sendRecord(layout, r, sink); });
        }
        // A failed commit leaves st non-Ok and is reported below with its status.
        if (st == vmx::Ok) st = op.commit();
        else op.rollback();
        // h is still 0 when creation or opening failed, so only a handle actually opened is
        // closed.
        if (h) vmx::VmxClose(h);
        if (st != vmx::Ok && !valuesReported)
            errors << QStringLiteral("%1: errore %2 nella creazione dell'archivio %3").arg(fileName).arg(st).arg(file.archive);
    }
    return errors;
}

QString DefaultInstallDir() {
    // The folder beside the executable wins over the path fixed at build time.
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/install");
    if (QFileInfo::exists(besideProgram)) return besideProgram;
    return QStringLiteral(TAVRO_SOURCE_INSTALL_DIR);
}
