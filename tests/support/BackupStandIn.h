#pragma once
// "&Backup archivi" answers with its guard while a window is open, before
// its own window would open: a test that wants that guard's message (one
// that refuses nothing of the field being typed) puts this stand-in in its
// place in the menu while it lives.

#include "shared/WindowRegistry.h"

#include <QDialog>
#include <QStringLiteral>

namespace testsupport {

struct BackupStandIn {
    BackupStandIn() {
        windows::registerWindow(QStringLiteral("BACK1"), [] { return new QDialog; }, windows::Modality::Modal);
    }
    ~BackupStandIn() { windows::unregisterWindow(QStringLiteral("BACK1")); }
    BackupStandIn(const BackupStandIn&) = delete;
    BackupStandIn& operator=(const BackupStandIn&) = delete;
};

}  // namespace testsupport
