// A second workstation for the backup and restore tests: prints "ready",
// waits for a line, then runs a backup or an in-place restore of the data
// folder and prints "outcome" and its result.  With "pausedbackup" the backup
// stops at its first progress report (its copies made, its zip being
// written), prints "paused" and goes on when the next line comes.
//
//   maintenance_worker backup <data folder> <company> <year> <zip>
//   maintenance_worker pausedbackup <data folder> <company> <year> <zip>
//   maintenance_worker restore <data folder> <zip>

#include "maintenance/Backup.h"
#include "maintenance/Restore.h"
#include "shared/State.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void waitForLine() {
    std::string line;
    std::getline(std::cin, line);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) return 1;
    const QString mode = a[1];
    G.DataPath = a[2];
    if (mode == QLatin1String("backup") || mode == QLatin1String("pausedbackup")) {
        if (a.size() < 6) return 1;
        const maintenance::BackupChoice choice{a[2], a[3], a[4], true, false};
        bool paused = mode == QLatin1String("backup");
        say("ready");
        waitForLine();
        const auto progress = [&](int) {
            if (paused) return;
            paused = true;
            say("paused");
            waitForLine();
        };
        const maintenance::BackupResult r = maintenance::RunBackup(choice, a[5], progress);
        std::printf("outcome %d\n", int(r));
        std::fflush(stdout);
        return 0;
    }
    if (mode == QLatin1String("restore")) {
        say("ready");
        waitForLine();
        const maintenance::RestoreOutcome r = maintenance::RunRestore({a[2], a[3], QString(), true});
        std::printf("outcome %d\n", int(r.result));
        std::fflush(stdout);
        return 0;
    }
    return 1;
}
