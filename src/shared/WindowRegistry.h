#pragma once
// The one registry of the program's windows, keyed by window name: each
// subsystem registers how to make its windows; the main window's dispatch opens
// them.  A window is created on first use, one instance each; showing a window
// that is open brings it to the front.  Modeless windows are children of the
// main window's MDI area, modal ones run as dialogs.
//
// Closing a window unloads it (it is deleted, the next open makes a new one);
// a window that only hides itself stays loaded.  A modal window is unloaded
// when it closes.

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QWidget;
class QMdiArea;

namespace windows {

enum class Modality { Modeless, Modal };

using Factory = std::function<QWidget*()>;

// Registers the window `name` (the name of the window in the program, e.g.
// "ANTEP", "SCELTA").  A later registration of the same name replaces it.
// Safe to call before the application object exists (static registration).
void registerWindow(const QString& name, Factory factory, Modality modality);
bool isRegistered(const QString& name);
QStringList registeredNames();
// The modality the window was registered with (Modeless when unknown).
Modality registeredModality(const QString& name);
// The factory the window was registered with (empty when unknown).
Factory registeredFactory(const QString& name);
// Forgets a registration (tests); a loaded instance stays until unloaded.
void unregisterWindow(const QString& name);
// After every registration the session says windowsChanged, so that menus
// can enable what became available.

// What a window states for its frame in the main window's area, as
// properties the window base sets: placed centred across and an eighth of
// the free height down once its frame is sized (a bool), and the title-bar
// boxes of its frame (the window's Qt::WindowFlags as an int; the frame keeps
// the area's own boxes when the window states none).
inline constexpr char kPlaceAnEighthDown[] = "tavroPlaceAnEighthDown";
// Where that rule put the window before it had a frame (a QPoint): a window
// found elsewhere has moved itself, and stays where it went.
inline constexpr char kPlacedByRule[] = "tavroPlacedByRule";
inline constexpr char kFrameHints[] = "tavroFrameHints";

// The MDI area that holds the modeless windows (set by the main window).
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// Opens the window: creates it on first use, shows it (modal windows run until
// closed).  Returns the window, nullptr when `name` is not registered or the
// window could not be loaded.  A failure while the window is made or shown
// restores the default mouse pointer and shows the load-error message.  For a
// modal window the pointer returned is valid only until control goes back to
// the event loop (the window is unloaded when it closes).
QWidget* open(const QString& name);
// The same, showing the window modal or modeless as the caller says, and
// titling a load-error message with `errorTitle`.
QWidget* open(const QString& name, Modality how, const QString& errorTitle = QString());
// Loads the window without showing it: made on first use (its load runs),
// kept as it is when loaded.  The next open shows it where a window is shown.
// nullptr when `name` is not registered or the window could not be loaded
// (with the load-error message).
QWidget* load(const QString& name);
// The error number of the last open that failed to load its window, 0 when
// the last open loaded (or found) it.
int lastLoadError();
// The instance of `name` if it exists (loaded), else nullptr.
QWidget* find(const QString& name);
// Unloads the window: closes it (its own close handling may refuse) and
// deletes it; the next open makes a new one.
void unload(const QString& name);
// Deletes every loaded window without its close handling (the end of the
// program, and between tests).
void unloadAll();
// Names of the loaded windows that are visible.
QStringList visibleWindows();
// Names of the loaded windows, visible or not.
QStringList loadedWindows();

// Called with each modal window once its modal loop runs (tests drive modal
// windows from here).  nullptr removes it.
void setModalShownHook(std::function<void(const QString& name, QWidget* window)> hook);

// A window that cannot load may throw LoadError with the number the load-error
// message shows; other exceptions show a number of their kind (7 out of
// memory, 5 any other failure), a factory that returns nothing 91.
class LoadError : public std::exception {
public:
    explicit LoadError(int number) : number_(number) {}
    int number() const { return number_; }
    const char* what() const noexcept override { return "window load error"; }

private:
    int number_;
};
// "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. ("
// followed by the number and ")".
QString loadErrorText(int number);
// Restores the default pointer and shows the load-error message (stop picture).
void showLoadError(int number, const QString& title = QString());

// The main window's `PictureX`: the window background in force, which every
// window takes as its own background when the parameter asks for one.
QPixmap backgroundPicture();
void setBackgroundPicture(const QPixmap& picture);
// Gives `window` the background picture when the parameters' window
// background is greater than 0 and a picture is set; otherwise nothing.
void applyWindowBackground(QWidget* window);

}  // namespace windows
