// The program's start routine that loads the main window.
#include "app/Start.h"

#include "app/MDIForm1.h"
#include "app/Pictures.h"
#include "app/Splash.h"
#include "shared/MESSAGG.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"
#include "shared/Workstation.h"
#include "shared/archive/Vmx.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

namespace app {

namespace {
QString& helpFile() {
    static QString f;
    return f;
}
}  // namespace

QString HelpFile() { return helpFile(); }
void setHelpFile(const QString& file) { helpFile() = file; }

std::unique_ptr<MDIForm1> Main(const StartSettings& settings) {
    setProgramFolder(settings.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : settings.programFolder);
    if (settings.installMessageWindow) InstallMessageWindow();
    InstallOtherWorkstationWait();
    QApplication::setWindowIcon(ProgramIcon());
    // Whatever an operation wrote is committed once control is back in the
    // event loop, so no transaction outlives the handler that opened it.
    static bool committing = false;
    if (!committing) {
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
            QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [] { vmx::commitAll(); });
            committing = true;
        }
    }

    QPointer<Splash> splash;
    if (settings.showSplash) {
        splash = new Splash;
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();
    }
    auto frame = std::make_unique<MDIForm1>();
    const bool running = frame->load(settings, splash);
    if (splash) splash->close();
    if (!running) return nullptr;
    return frame;
}

}  // namespace app
