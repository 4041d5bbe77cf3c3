#include "shared/CellEditors.h"

#include "shared/EntryFields.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>

namespace {

// The window a control is in: its frame in the main window's area, or its
// own window.
QWidget* frameOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) return p;
    return nullptr;
}

// Whether the editor `watched` loses the cursor to an interruption rather
// than being left: to a message, a menu, or another window (whose coming
// forward takes the cursor from this one first).
bool interrupted(QObject* watched, QEvent* event) {
    if (FocusElsewhere(watched, event)) return true;
    auto* editor = qobject_cast<QWidget*>(watched);
    QWidget* next = QApplication::focusWidget();
    return editor && (!next || frameOf(next) != frameOf(editor));
}

}  // namespace

bool TypedCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Qt's own handling ends the edit on any focus out but its own pop-up's.
    if (event->type() == QEvent::FocusOut && interrupted(watched, event)) return false;
    return QStyledItemDelegate::eventFilter(watched, event);
}
