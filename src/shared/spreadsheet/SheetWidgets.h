#pragma once
// Small pieces of the spreadsheet window and its dialogs: the text box they
// share, the right-button menus the main window lends them, and the pictures
// of the tool bar and border buttons.

#include <QIcon>
#include <QLineEdit>

namespace sheet {

// The cell menu ("PopMenu3") and the edit menu ("PopMenu1") that the right
// mouse button shows on the sheet and on the text boxes of the spreadsheet
// window and its dialogs: the main window's, as every window shows them.
void ShowCellMenu();
void ShowEditMenu();

// A text box whose numeric keypad decimal key types a comma and whose right
// mouse button shows the edit menu.
class SheetTextBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};

// The picture of a tool bar button, by its key ("p1" …).
QIcon ToolIcon(const QString& key);
// The picture of border button `index` (0 to 11).
QIcon BorderIcon(int index);

}  // namespace sheet
