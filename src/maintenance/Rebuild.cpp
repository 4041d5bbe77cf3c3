/*
 * Runs index rebuilds over a fixed list of archive codes and reloads three archives by copy.
 * RunRebuild walks the full or short list in order and hands each archive name to `call`, which
 * defaults to RebuildArchive around vmx::rebuildIndexes. It turns each answer into one line, built
 * by okLine or statusLine, and keeps an error count. ReloadByCopy stands apart: for pc, xx and ma
 * it clears the temporary archive, copies into it, then replaces the archive's records from it,
 * collecting the codes it could not reload.
 */
#include "maintenance/Rebuild.h"

#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/archive/Upkeep.h"
#include "shared/archive/Vmx.h"

namespace maintenance {

RebuildAnswer RebuildArchive(const QString& archiveName) {
    QString problem;
    const qint16 st = vmx::rebuildIndexes(archiveName, problem);
    // Any status other than vmx::Ok carries the library's own status and its problem text, so the
    // run's line can show both.
    return st == vmx::Ok ? RebuildAnswer{0, kRebuildEndText} : RebuildAnswer{st, problem};
}

const QStringList& FullRebuildList() {
    static const QStringList l{"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "ma",
                               "mm", "xx", "cc", "cx", "param", "gg", "cpag", "civa", "dataz"};
    return l;
}

const QStringList& ShortRebuildList() {
    static const QStringList l{"pc", "ma", "mm", "xx", "iv", "ia", "tt", "si", "sd", "sf", "cc", "cx", "param", "gg"};
    return l;
}

QString RebuildFileName(const ArchivePaths& paths, const QString& code) {
    return paths.archive(code) + QStringLiteral(".isd");
}

namespace {

QString okLine(const QString& file) { return QStringLiteral("OK archivio ") + file; }

// A non-negative status gets one more space so signs line up: status 5 gives "ERRORE  5  su
// archivio X.isd", status -3 gives "ERRORE -3  su archivio X.isd".
QString statusLine(qint16 status, const QString& file) {
    return QStringLiteral("ERRORE ") + (status >= 0 ? QStringLiteral(" ") : QString()) + QString::number(status) +
           QStringLiteral("  su archivio ") + file;
}

}  // namespace

RebuildRun RunRebuild(const ArchivePaths& paths, bool shortRun,
                      const std::function<RebuildAnswer(const QString&)>& call) {
    RebuildRun run;
    for (const QString& code : shortRun ? ShortRebuildList() : FullRebuildList()) {
        const QString file = RebuildFileName(paths, code);
        RebuildAnswer a = call(paths.archive(code));
        // The library's "try once more" answers get their second call in the
        // full run only.
        if (!shortRun && (a.status == 4 || a.status == 1)) a = call(paths.archive(code));
        QString line;
        // In the short run "si" always starts from the OK line and adds no error whatever its
        // status; only the text test below can mark it.
        if (shortRun && code == QLatin1String("si")) {
            line = okLine(file);
        } else if (a.status == 0) {
            line = okLine(file);
        } else {
            // Every failing status has its own line and counts, 11 included:
            // no archive shows the line of the one before.
            line = statusLine(a.status, file);
            ++run.errors;
        }
        const bool textTested = !shortRun || code == QLatin1String("si");
        // A text other than "-EOF-," replaces the status line and adds a second error, which is
        // why one archive adds at most 2.
        if (textTested && a.text != kRebuildEndText) {
            line = QStringLiteral("ERRORE su archivio ") + file + QLatin1Char(' ') + a.text;
            ++run.errors;
        }
        run.lines << line;
    }
    return run;
}

QStringList ReloadByCopy(const ArchivePaths& paths) {
    struct Reload {
        const char* code;
        const char* temp;
        int number, createPosition;
    };
    static const Reload reloads[] = {{"pc", "temppc", 1, 867}, {"xx", "tempxx", 12, 674}, {"ma", "tempma", 14, 867}};
    QStringList kept;
    for (const Reload& r : reloads) {
        // The temporary archive sits directly in the data folder, not under the company-year
        // archive path.
        const QString archive = paths.archive(QLatin1String(r.code)), temp = paths.dataPath + QLatin1String(r.temp);
        // A leftover of an earlier reload goes first; a missing one is no error.
        vmx::VmxKill(temp);
        // The temporary archive is made and filled in key order in one step.
        const qint16 copied = vmx::copyArchive(archive, temp);
        if (copied != vmx::Ok) {
            ReportStatus(copied, OpCreate, r.number, r.createPosition);
            kept << QLatin1String(r.code);
            continue;
        }
        qint64 count = 0;
        const qint16 replaced = vmx::replaceRecords(temp, archive, count);
        // A failed copy or replace leaves the archive untouched, and its code is returned so the
        // caller can tell which archives were not reloaded.
        if (replaced != vmx::Ok) {
            ShowMessage(QStringLiteral("L'archivio ") + archive + QStringLiteral(" non è stato ricaricato (errore ") +
                            QString::number(replaced) + QStringLiteral("): è rimasto com'era."),
                        MsgExclamation, QStringLiteral("Errore (ric. indici)"));
            kept << QLatin1String(r.code);
        }
    }
    return kept;
}

}  // namespace maintenance
