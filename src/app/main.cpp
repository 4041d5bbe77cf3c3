// The program's start: finds the data directory, brings the installation
// archives into it on first start, and shows the main window.

#include "shared/Installer.h"
#include "shared/MESSAGG.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QTextStream>

namespace {

// The data directory named by the file "rr" in the program folder: "mono",
// an empty line or no file mean the program folder itself.
QString dataDirectoryFromRr() {
    const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QFile rr(programDir + QStringLiteral("rr"));
    if (!rr.open(QIODevice::ReadOnly | QIODevice::Text)) return programDir;
    QString line = QTextStream(&rr).readLine().trimmed();
    if (line.isEmpty() || line == QLatin1String("mono")) return programDir;
    if (!line.endsWith(QLatin1Char('/'))) line += QLatin1Char('/');
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QApplication::setApplicationName(QStringLiteral("Tavro"));
    InstallMessageWindow();
    // Whatever an operation wrote is committed once control is back in the
    // event loop, so no transaction outlives the handler that opened it.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] { vmx::commitAll(); });

    G.DataPath = dataDirectoryFromRr();
    const QStringList errors = InstallArchives(DefaultInstallDir(), G.DataPath);
    if (!errors.isEmpty())
        ShowMessage(QStringLiteral("Installazione degli archivi non riuscita:\r") + errors.join(QLatin1Char('\r')),
                    MsgExclamation, QStringLiteral("Errore"));

    QMainWindow frame;
    frame.setObjectName(QStringLiteral("MDIForm1"));
    frame.setWindowTitle(QStringLiteral("Tavro"));
    auto* area = new QMdiArea(&frame);
    area->setObjectName(QStringLiteral("MDIArea"));
    frame.setCentralWidget(area);
    frame.statusBar()->showMessage(G.DataPath);
    frame.resize(1024, 700);
    frame.show();
    return app.exec();
}
