#pragma once
// Small routines that windows share: the offer to acquire the paper image of
// a document just registered and the right-button pop-up menus; with those
// that need no window (RoutineTexts.h): the hint on the status line, the
// name of the system and the texts of the CD writer's errors.

#include "shared/RoutineTexts.h"

#include <QString>
#include <functional>

class QTabWidget;
class QWidget;

// Adds a page titled `title` to `tabs` and answers it, for the fields of a
// tabbed window.
QWidget* AddTabPage(QTabWidget* tabs, const QString& title);
// A window emptied for the next entry is as a freshly opened one: each page
// of its tab controls (and of any other stacked pages) forgets the field the
// cursor was last in there, so that opened again it gives the cursor to its
// first field, as Qt gives a page that never had the cursor.  The field the
// window gives the cursor to now keeps it: call this once the window has put
// its cursor where the next entry starts.  `window` is the window itself, not
// the main window it may stand in.
void ForgetPagesCursor(QWidget* window);
// The window background of the parameters on a tab control whose pages are
// made: the main window's picture and the colour of the style (1, 2 or 3;
// above 3 the colour of style 3); nothing when the parameters want none.
void StyleTabPages(QTabWidget* tabs);

// After a registration or an issue: reads ImageDocumentSide (1 purchases,
// 2 sales) and the parameter documentImageMode, may ask "Registrare
// l'immagine del documento?" and opens the image window `SCANN` modally for
// the document of ImageDocumentNumber.  While the program has no image window
// it asks nothing and opens nothing.
void AskDocumentImage();

// ---- the shared document view ----
// The read-only view of one stored document, "VISDOC1", is reached by name:
// the lists that open it (the party cards, the document lists) do not link
// to the documents.
inline constexpr char kDocumentViewWindow[] = "VISDOC1";
// Calls the view's public operation `operation` ("azzeravisdoc1" empties it,
// "visualvisdoc1" reads the document of SelectedDocumentKey into it),
// loading the view without showing it when it is not loaded.  False when
// the program has no such view.
bool CallDocumentView(const char* operation);
// The document whose key is `key` in the view, as a list shows the line
// picked: SelectedDocumentKey := key, the view emptied, filled and shown
// modeless; the caller does not wait for it.  A key no document has leaves
// an empty view on the screen.
void ShowDocumentInView(const QString& key);

// ---- pop-up menus ----
// The menus are the main window's (built while it loads); these show them at
// the mouse pointer.  Until the main window has built them they show nothing.
void ShowEditPopupMenu();         // "PopMenu1": cut, copy, paste, select all
void ShowChartPopupMenu();        // "PopMenu2": the article card's chart
void ShowSpreadsheetPopupMenu();  // "PopMenu3": the cells of the spreadsheet window
void ShowNotesPopupMenu();        // "PopMenu7": the notes boxes (set NotesPopupTarget first)

// What shows a menu, by its name: installed by the main window's menus;
// nullptr removes it.
void setPopupMenuShower(std::function<void(const QString& menuName)> shower);

// Makes the right mouse button on `field` (a text box, a masked or numeric
// field, a rich-text box, or any widget holding one) give the field the focus
// and show the edit menu, in place of the platform's own context menu.
void UseEditPopupMenu(QWidget* field);

// ---- waiting for another workstation ----
// The status line's hint while this workstation waits for another one.
QString OtherWorkstationWaitHint();
// What the program shows while a write or read waits for another workstation
// (a bulk rewrite running there, its writers' lock, a record it holds): from
// the first failed try to the end of the wait the hourglass pointer and
// OtherWorkstationWaitHint() on the status line, then the pointer and hint
// as they were; between tries the windows repaint what changed and, while
// the wait lasts, are drawn whole a few times a second (so that what a
// window closed over them left on the screen goes), while the operator's
// keys and clicks, the window system's other requests and the program's own
// queued work wait until the wait is over.  Installed once by the start.
void InstallOtherWorkstationWait();
