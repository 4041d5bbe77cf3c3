#pragma once
// Builds the installation archives that no operation creates (VAT codes,
// payment conditions, parameters, notes settings and notes, print layouts)
// from the text files of the installation folder.

#include <QString>
#include <QtGlobal>
#include <QStringList>

// Creates, in `dataDir`, every archive described by a "*.txt" file of
// `installDir` that is not there yet; an archive that exists is left as it is.
// Returns the errors met, one line each (empty when all went well).
QStringList InstallArchives(const QString& installDir, const QString& dataDir);

// Waits while another instance installs into or prepares `dataDir`, then
// holds its lock: the first start of a data directory runs once at a time.
// Answers 0, or the status of a lock file that cannot be made.
namespace vmx {
class NamedLock;
}
qint16 WaitForInstallationLock(vmx::NamedLock& lock, const QString& dataDir);

// The installation folder shipped with the program: beside the executable, or
// the source tree's when run from a build folder.
QString DefaultInstallDir();
