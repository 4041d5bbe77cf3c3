#pragma once
// The index rebuild of the current company year and of the installation's
// archives, and the reload by copy of the chart, the documents and the
// articles.  The rebuild window makes one run; these say what it does to
// each archive and which line it shows.

#include "shared/Catalogue.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace maintenance {

// What the rebuild of one archive answers: status 0 and "-EOF-," when it
// went through; otherwise the storage's status and the first problem found.
struct RebuildAnswer {
    qint16 status = 0;
    QString text;
};
inline const QString kRebuildEndText = QStringLiteral("-EOF-,");

// Rebuilds the indexes of the archive named `archiveName` and checks it, in
// one transaction (see vmx::rebuildIndexes).
RebuildAnswer RebuildArchive(const QString& archiveName);

// The archives of a run, in order: the full run or the short run.
const QStringList& FullRebuildList();
const QStringList& ShortRebuildList();

struct RebuildRun {
    QStringList lines;  // one per archive, in run order
    int errors = 0;     // each archive adds at most 2
};

// One run over the archives of `paths`: every archive gets its call and its
// line, whatever the earlier ones gave.  `call` is the library (tests hand
// their own answers).
RebuildRun RunRebuild(const ArchivePaths& paths, bool shortRun,
                      const std::function<RebuildAnswer(const QString& archiveName)>& call = RebuildArchive);

// The name an archive shows in the lines: its archive name and ".isd".
QString RebuildFileName(const ArchivePaths& paths, const QString& code);

// Rewrites `pc`, `xx` and `ma` of `paths` record by record: each is copied in
// key order into its temporary archive `temppc`, `tempxx` or `tempma` of the
// data folder (which stays there afterwards), and the archive's records are
// then replaced from it in one transaction.  An archive whose copy is not
// whole is left as it was.  Failures are reported as they come (the archive
// error reporter, or a message titled "Errore (ric. indici)"); the answer
// holds the codes of the archives left as they were.
QStringList ReloadByCopy(const ArchivePaths& paths);

}  // namespace maintenance
