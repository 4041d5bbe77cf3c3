#pragma once
// The spreadsheet window: one sheet with a tool bar for file, clipboard, sort
// and format commands, border buttons, a zoom list and the sheet's name.  The
// operator opens it empty; report windows fill it through the routines at the
// end of this file, and hand the filled sheet to the outside spreadsheet
// program when the parameters ask for it.

#include "shared/spreadsheet/SheetView.h"
#include "shared/spreadsheet/SheetWidgets.h"
#include "shared/Window.h"

#include <QColor>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QToolBar;
class QToolButton;

class Foglio : public windows::Form {
    Q_OBJECT
public:
    explicit Foglio(QWidget* parent = nullptr);

    QToolBar* Toolbar1;
    sheet::SheetTextBox* text1;  // the sheet's name
    QComboBox* Combo1;           // zoom in percent
    sheet::SheetView* F1Book1;   // the cells
    QFrame* bordersPanel;
    std::array<QToolButton*, 12> bordo{};

    // State of the window.
    qint16 modifiedFlag = 0;  // the operator changed the content since load or "Nuovo"
    qint16 gridFlag = 1;      // grid lines shown and printed
    qint16 bordersFlag = 0;   // borders panel shown

    // The tool bar's button with `key` ("p1" …), nullptr when there is none.
    QAction* toolButton(const QString& key) const;
    // Runs the tool bar command of `key`, as its button does.
    void runCommand(const QString& key);
    // Runs border button `index`.
    void runBorder(int index);

    // The colour dialog of "Colore sfondo": an invalid colour when cancelled.
    // Tests put their own answer here.
    std::function<QColor(const QColor& initial)> chooseColour;

    // Closes the window without the question on a changed sheet.
    void unloadWithoutQuestion();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commandNew();
    void commandOpen();
    void commandSave();
    void applyName();
    bool closeWithoutQuestion_ = false;
};

// ---------------------------------------------------------------------------
// What report windows use.  Rows and columns count from 1.
//
// The filling protocol:
//   if (!SpreadsheetFillBegin()) return;          // hourglass; a visible sheet is
//                                                 // unloaded; hidden when handed over
//   SpreadsheetSetText(1, 1, "Codice"); …         // loads the window on first use
//   SpreadsheetSetNumber(2, 3, 1234.5); …
//   SpreadsheetSetSelection(2, 3, n, 3); SpreadsheetSetNumberFormat("#.##0,00");
//   SpreadsheetSetSelection(1, 1, 1, 5); SpreadsheetSetBold(true);
//   SpreadsheetAutoFitColumns(1, 1, n, 5);
//   SpreadsheetFillEnd();                         // cursor on A1; hand-over when asked
// ---------------------------------------------------------------------------

// The window, made (and shown) on its first reference.
Foglio* SpreadsheetWindow();
// The window when it is loaded, else nullptr; never makes it.
Foglio* LoadedSpreadsheetWindow();
bool SpreadsheetWindowVisible();
// Unloads the window.  With `ask`, a sheet the operator changed asks first
// ("Uscire senza registrare il foglio …"); false when the operator keeps it.
bool UnloadSpreadsheetWindow(bool ask = true);

// Minimises and hides the window (making it when it is not loaded), so that a
// sheet meant for the outside program never shows.
void HideSpreadsheetWindow();
// Writes the sheet to "Foglio1.XLS" in the Temp folder of the data directory,
// starts the outside spreadsheet program on it and unloads the window; when a
// step fails the window is shown instead, in its normal size.
void OpenInSpreadsheetProgram();
// The "Excel" button: writes the sheet under the name in the name box (in
// Temp, ".XLS" added) and starts the outside program on it; the window stays.
void OpenInSpreadsheetProgramAs();

// Steps 1 to 3 of the protocol; false when the operator keeps a changed
// sheet that was on the screen (the report then writes nothing).
bool SpreadsheetFillBegin();
// Cursor and selection on row 1, column 1, the hand-over when the parameters
// ask for it, and the normal pointer.
void SpreadsheetFillEnd();

void SpreadsheetSetText(int row, int col, const QString& text);
void SpreadsheetSetNumber(int row, int col, double value);
QString SpreadsheetText(int row, int col);
void SpreadsheetSetSelection(int r1, int c1, int r2, int c2);
// Number format of the selection, Italian notation ("#.##0,00", "#.##0", "general").
void SpreadsheetSetNumberFormat(const QString& format);
void SpreadsheetSetBold(bool bold);
// The font of the selection: `name`, `size`, bold or not; neither italic,
// underlined nor struck out, black.
void SpreadsheetSetFont(const QString& name, double size, bool bold);
void SpreadsheetAutoFitColumns(int r1, int c1, int r2, int c2);
void SpreadsheetSetActiveCell(int row, int col);

// The Temp folder of the data directory, ending in a separator.
QString SpreadsheetTempFolder();
// The file name the "Excel" button writes for the text of the name box:
// trimmed, blanks as "_", and whatever could leave the Temp folder or cannot
// stand in a file name ("/", "\", "..", ":" …) as "_"; ".XLS" appended.
QString SpreadsheetFileName(const QString& nameBox);
