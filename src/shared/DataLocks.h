#pragma once
// Which workstations are using the data: every running program holds the
// installation of its data folder shared from the time it opens the company
// register, and the company year it has chosen shared; a restore wants the
// installation for itself alone, a year deletion that year.  The holds are
// seen by every process on the data folder and go when a process ends.

#include "shared/archive/Upkeep.h"

#include <QString>
#include <memory>

namespace datalocks {

// Holds the installation of `dataPath` shared (in place of an earlier hold of
// another folder).  False when another process holds it for itself now.
bool HoldInstallation(const QString& dataPath);
// Holds the year `year` of company `company` of `dataPath` shared, in place
// of the year held before.  False when another process holds it for itself.
bool HoldYear(const QString& dataPath, const QString& company, const QString& year);

// The installation or one year for this process alone while it lives: taken
// only when no other process holds it, shared or not.  This process's own
// shared hold on it is let go for the time and taken back at the end.
class Exclusive {
public:
    Exclusive() = default;
    ~Exclusive();
    Exclusive(const Exclusive&) = delete;
    Exclusive& operator=(const Exclusive&) = delete;
    bool takeInstallation(const QString& dataPath);
    bool takeYear(const QString& dataPath, const QString& company, const QString& year);
    void release();

private:
    bool take(const QString& dataPath, const QString& name);
    std::unique_ptr<vmx::UseLock> held_;
    QString dataPath_, name_;
};

// The message shown when the data is in use elsewhere.
QString InUseMessage();

}  // namespace datalocks
