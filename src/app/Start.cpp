// The program's start: the data directory, the working folders and the start
// routine that loads the main window.
#include "app/Start.h"

#include "app/MDIForm1.h"
#include "app/Pictures.h"
#include "app/Splash.h"
#include "shared/MESSAGG.h"
#include "shared/RrFile.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFile>

namespace app {

namespace {
QString& helpFile() {
    static QString f;
    return f;
}
QString& programFolder() {
    static QString f;
    return f;
}
}  // namespace

QString DataDirectoryFromRr(const QString& folder) {
    const QString own = folder + QLatin1Char('/');
    QFile rr(own + QStringLiteral("rr"));
    if (!rr.open(QIODevice::ReadOnly)) return own;
    const QString item = RrItem(QString::fromUtf8(rr.readLine()));
    if (item.isEmpty() || item == QLatin1String("mono")) return own;
    // Nothing is trimmed; a missing final separator is added, so that the
    // program's files go inside the folder, not beside it.
    return RrFolder(item);
}

void CreateWorkFolders() {
    static const char* const folders[] = {"Temp", "Immagini", "ImmaginiModuli", "ImmaginiArticoli", "Spesometro"};
    QDir dir;
    for (const char* f : folders) dir.mkdir(G.DataPath + QLatin1String(f));
}

QString HelpFile() { return helpFile(); }
void setHelpFile(const QString& file) { helpFile() = file; }

QString ProgramFolder() { return programFolder(); }

std::unique_ptr<MDIForm1> Main(const StartSettings& settings) {
    programFolder() = settings.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : settings.programFolder;
    while (programFolder().endsWith(QLatin1Char('/')) && programFolder().size() > 1) programFolder().chop(1);
    if (settings.installMessageWindow) InstallMessageWindow();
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
