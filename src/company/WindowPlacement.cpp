/*
 * Moves a widget on its own screen, or on the primary screen when it has none, centring it across
 * and putting it halfway or an eighth down.
 */
#include "company/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace company {

void CentreOnScreen(QWidget* w, bool topEighth) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->geometry();
    const int dx = (area.width() - w->width()) / 2;
    const int dy = (area.height() - w->height()) / (topEighth ? 8 : 2);
    w->move(area.left() + dx, area.top() + dy);
}

}  // namespace company
