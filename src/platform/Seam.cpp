// Which platform the program works with.  Logic reaches the machine only
// through this seam, so the logic libraries need none of the machine's
// window and printing pieces.
#include "platform/Platform.h"

namespace platform {

namespace {

// Where no machine is linked: nothing to print on, every dialog cancelled.
class QuietPlatform : public Platform {
public:
    void beep() override {}
    void playSound(const QString&) override {}
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openWithDesktop(const QString&) override { return false; }
    UpdateAnswer checkForUpdate() override { return {}; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool chooseFont(QString&, int&, bool&) override { return false; }
    PrinterInfo printer() override { return {}; }
    bool choosePrinter(QString&) override { return false; }
    QStringList printerFonts() override { return {}; }
    bool fontIsFixedPitch(const QString&) override { return false; }
    QStringList scanSources() override { return {}; }
    int acquirePage(const QString&, QImage&) override { return -1; }
    CdWriteResult writeCd(const QStringList&) override { return {1, 0}; }
};

Platform* g_installed = nullptr;
Platform* g_machine = nullptr;

}  // namespace

Platform& current() {
    if (g_installed) return *g_installed;
    if (g_machine) return *g_machine;
    static QuietPlatform quiet;
    return quiet;
}

void install(Platform* p) { g_installed = p; }

void setMachine(Platform* p) { g_machine = p; }

}  // namespace platform
