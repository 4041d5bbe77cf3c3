#pragma once
// The delegate of a grid whose cells the operator types into.

#include <QStyledItemDelegate>

// A cell's editor goes on being edited through an interruption: a message
// that refuses nothing, another window of the main window's area coming
// forward, the menu bar or a pop-up menu take the cursor away without the
// cell being left, and give it back with the text, cursor and selection as
// the operator left them.  The operator's own leaving (Tab, Enter, a click
// elsewhere in the window, a button) ends the edit and stores what was typed,
// as in any grid.
class TypedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
