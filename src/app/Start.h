#pragma once
// The program's start: the data directory named by the file `rr`, the working
// folders, and the start routine that shows the splash and loads the main
// window, whose load runs the whole start sequence.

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

// The data directory named by the file `rr` of `programFolder`: its first
// item, with a final separator, unless it is empty or "mono"; then (and when
// the file is missing or unreadable) the program folder followed by a
// separator.
QString DataDirectoryFromRr(const QString& programFolder);

// Creates "Temp", "Immagini", "ImmaginiModuli", "ImmaginiArticoli" and
// "Spesometro" under the data directory; a folder that cannot be made is
// passed over.
void CreateWorkFolders();

// The help file chosen at start.
QString HelpFile();
void setHelpFile(const QString& file);

// The program folder in use (where `rr` was read).
QString ProgramFolder();

// The start routine: shows the splash, makes the main window and runs its
// load.  Returns the main window, or nullptr when the start ended the
// program.
std::unique_ptr<MDIForm1> Main(const StartSettings& settings);

}  // namespace app
