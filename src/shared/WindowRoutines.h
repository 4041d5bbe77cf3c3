#pragma once
// Small routines that windows share: the hint on the status line, the name
// of the system the program runs on, the offer to acquire the paper image of
// a document just registered, the texts of the CD writer's errors, and the
// right-button pop-up menus.

#include <QString>
#include <functional>

class QWidget;

// ---- the hint on the main window's status line ----
void ClearStatusHint();
void ShowHintF5();      // "F5 ricerca facilitata"
void ShowHintF5F6F7();  // "F5 F6 F7 ricerca facilitata"

// The name of the operating system, as the about box and the maintenance
// windows show it (stored in WindowsVersionName at start).
QString GetWindowsVersionName();

// After a registration or an issue: reads ImageDocumentSide (1 purchases,
// 2 sales) and the parameter documentImageMode, may ask "Registrare
// l'immagine del documento?" and opens the image window `SCANN` modally for
// the document of ImageDocumentNumber.  While the program has no image window
// it asks nothing and opens nothing.
void AskDocumentImage();

// ---- the CD writer's errors, in its own (English) words ----
// `errorKind` and `extendedCode` as the writer reports them; for the unknown
// device error (kind 3, code 1051) `extendedErrorData` is the text the writer
// keeps about it.
QString CdWriterErrorText(int errorKind, int extendedCode, const QString& extendedErrorData = QString());
// The message of an extended code followed by " (", the code and ")."; a code
// the table does not know gives only the bracketed code.
QString CdWriterExtendedErrorText(int extendedCode);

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
