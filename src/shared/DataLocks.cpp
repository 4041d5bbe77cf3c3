/*
 * Keeps this process's use locks on the file "archivi.tdb.lck" of a data folder. There are two
 * process-wide slots: one holds the installation name and one holds a year name, each taken
 * through vmx::UseLock::tryLock with the flag false. Exclusive takes the same names with the flag
 * true. Before it tries, it lets go of this process's own matching slot, and it retakes that slot
 * when it fails or releases.
 */
#include "shared/DataLocks.h"

#include "shared/archive/Upkeep.h"
#include "shared/archive/Vmx.h"

#include <QDir>
#include <memory>

namespace datalocks {
namespace {

const QString kInstallation = QStringLiteral("in uso");

QString lockFile(const QString& dataPath) { return QDir(dataPath).absoluteFilePath(QStringLiteral("archivi.tdb.lck")); }
// Year first, then company, after the installation name; e.g. company "01", year "2024" gives "in
// uso 202401".
QString yearName(const QString& company, const QString& year) { return kInstallation + QLatin1Char(' ') + year + company; }

struct Hold {
    QString dataPath, name;
    std::unique_ptr<vmx::UseLock> lock;
};
Hold& installationHold() {
    static Hold h;
    return h;
}
Hold& yearHold() {
    static Hold h;
    return h;
}

// Asking again for the same path and name with the lock present is a no-op. Otherwise the old lock
// goes first, and the path and name are recorded even when tryLock fails. A failed slot then has
// no lock but still names what it wanted, which is how release() finds it.
bool hold(Hold& h, const QString& dataPath, const QString& name) {
    if (h.lock && h.dataPath == dataPath && h.name == name) return true;
    h.lock.reset();
    h.dataPath = dataPath;
    h.name = name;
    auto lock = std::make_unique<vmx::UseLock>();
    if (lock->tryLock(lockFile(dataPath), name, false) != vmx::Ok) return false;
    h.lock = std::move(lock);
    return true;
}

// Only a slot whose lock is present counts, so a slot that failed is never let go here.
Hold* ownHold(const QString& dataPath, const QString& name) {
    for (Hold* h : {&installationHold(), &yearHold()})
        if (h->lock && h->dataPath == dataPath && h->name == name) return h;
    return nullptr;
}

}  // namespace

bool HoldInstallation(const QString& dataPath) { return hold(installationHold(), dataPath, kInstallation); }

bool HoldYear(const QString& dataPath, const QString& company, const QString& year) {
    return hold(yearHold(), dataPath, yearName(company, year));
}

Exclusive::~Exclusive() { release(); }

// Any earlier exclusive lock is released first, so its shared slot comes back before a new name is
// tried.
bool Exclusive::take(const QString& dataPath, const QString& name) {
    release();
    Hold* own = ownHold(dataPath, name);
    if (own) own->lock.reset();
    auto lock = std::make_unique<vmx::UseLock>();
    if (lock->tryLock(lockFile(dataPath), name, true) != vmx::Ok) {
        if (own) hold(*own, dataPath, name);
        return false;
    }
    held_ = std::move(lock);
    dataPath_ = dataPath;
    name_ = name;
    return true;
}

bool Exclusive::takeInstallation(const QString& dataPath) { return take(dataPath, kInstallation); }
bool Exclusive::takeYear(const QString& dataPath, const QString& company, const QString& year) {
    return take(dataPath, yearName(company, year));
}

// An empty name means nothing is taken; this also makes a second call, such as the destructor
// after an explicit release, do nothing.
void Exclusive::release() {
    if (name_.isEmpty()) return;
    held_.reset();
    // The shared hold this process had before comes back.
    if (Hold* h = &installationHold(); h->dataPath == dataPath_ && h->name == name_ && !h->lock) {
        const QString path = h->dataPath, name = h->name;
        h->name.clear();
        hold(*h, path, name);
    }
    if (Hold* h = &yearHold(); h->dataPath == dataPath_ && h->name == name_ && !h->lock) {
        const QString path = h->dataPath, name = h->name;
        h->name.clear();
        hold(*h, path, name);
    }
    dataPath_.clear();
    name_.clear();
}

QString InUseMessage() {
    return QStringLiteral("Gli archivi sono in uso su un'altra postazione. Chiudere il programma sulle altre postazioni e "
                          "ripetere l'operazione.");
}

}  // namespace datalocks
