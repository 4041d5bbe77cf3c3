#pragma once
// The main window's pop-up menus: the edit menu of the entry fields, the
// chart menu of the article card, the cell menu of the spreadsheet window and
// the notes menu.  They are built once while the main window loads into its
// one pop-up component `XPPop1`; the display routines of the shared layer
// (ShowEditPopupMenu …) show them at the mouse pointer, and every chosen
// item comes to DispatchPopupItem by its key.  An item acts on what it finds
// when it is chosen (the control with the focus, the chart of the active
// window, the sheet of the spreadsheet window, the notes box named by
// NotesPopupTarget), never on a control handed to it.
//
// The chart of the article card is met by name: the control `VtChart1` of
// the active window, answering the invokable methods setChartType(int)
// (1 bars, 3 lines), copyToClipboard() and printChart().  The notes boxes
// are the rich-text boxes `RichTextBox1` and `RichTextBox2` of the window
// `NOTES` and `RichTextBox1` of `NOTES2`.  While those windows are not
// loaded their items do nothing.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace app {

class PopupComponent : public QObject {
    Q_OBJECT
public:
    enum class ItemKind { Command, Separator };

    explicit PopupComponent(QWidget* owner);
    ~PopupComponent() override;

    void addMenu(const QString& name);
    void addItem(const QString& menuName, ItemKind kind, const QString& caption, const QString& key);
    // Closes a menu still on the screen; made before every display.
    void reset();
    // Shows the menu `name` with its top left corner at a screen position in
    // twips; returns at once, the choice coming through itemChosen.
    void showMenu(const QString& name, double xTwips, double yTwips);

    QStringList menuNames() const { return order_; }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    // The menu on the screen, nullptr when none.
    QMenu* shownMenu() const;

signals:
    void itemChosen(const QString& key);

private:
    QPointer<QWidget> owner_;
    QStringList order_;
    QHash<QString, QMenu*> menus_;
};

// Builds the four menus into the main window's pop-up component, connects
// its choices to DispatchPopupItem and makes the shared display routines
// show them.  Called once by the main window's load, after the menu bar; a
// second call rebuilds them.  The component lives as long as `mainWindow`.
PopupComponent* BuildPopupMenus(QWidget* mainWindow);
// The component built last, nullptr before (or once its window has gone).
PopupComponent* PopupMenus();

// Performs the item with `key`; a key of no menu does nothing.
void DispatchPopupItem(const QString& key);

// "Somma automatica": under a column of cells or right of a row of cells of
// the spreadsheet window, the formula "Sum(" + the selection + ")".  A single
// cell only beeps; a block of several rows and columns is left alone.
void SpreadsheetAutoSum();

}  // namespace app
