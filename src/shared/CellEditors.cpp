#include "shared/CellEditors.h"

#include "shared/EntryFields.h"

#include <QEvent>

bool TypedCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Qt's own handling ends the edit on any focus out but its own pop-up's;
    // a message, a menu or another window (whose coming forward takes the
    // cursor from this one first) is no leaving of the cell.
    if (event->type() == QEvent::FocusOut && FocusElsewhere(watched, event)) return false;
    return QStyledItemDelegate::eventFilter(watched, event);
}
