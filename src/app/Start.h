#pragma once
// The program's start routine, which shows the splash and loads the main
// window, whose load runs the whole start sequence (its logic is in
// StartupLogic.h; the data directory comes from `rr`, see shared/Workstation.h).

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class MDIForm1;

namespace app {

// The title of the program's own messages.
inline const QString kProgramTitle = QStringLiteral("Tavro");

struct StartSettings {
    // The program folder, where `rr` is read; empty: the executable's folder.
    QString programFolder;
    // The installation files that a fresh data directory receives; empty:
    // those shipped with the program.
    QString installFolder;
    bool showSplash = true;
    // The program's own message window answers the messages; tests keep
    // their responder instead.
    bool installMessageWindow = true;
    // Ends the program at once (the exit, a company choice closed by its
    // close box).  Empty: commit what the archives hold and leave the event
    // loop.
    std::function<void()> endProgram;
};

// The help file chosen at start.
QString HelpFile();
void setHelpFile(const QString& file);

// The start routine: shows the splash, makes the main window and runs its
// load.  Returns the main window, or nullptr when the start ended the
// program.
std::unique_ptr<MDIForm1> Main(const StartSettings& settings);

}  // namespace app
