/*
 * Builds the menu bar from the menu table in two passes. The first pass creates an empty menu for
 * every entry not placed on the bar. The second pass gives each entry its menu and fills it with
 * separators, submenus and command actions. The key of each action is stored as its data, and the
 * main window dispatches on that key.
 */
#include "app/MenuBar.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace app {

void BuildMenuBar(QMenuBar* bar) {
    // Clearing first lets the bar be rebuilt without keeping old menus or actions.
    bar->clear();
    QHash<QString, QMenu*> submenus;
    // Submenus first, so that their parent items can hang them; they are
    // shown only from those items.
    for (const MenuDef& m : MenuTable()) {
        if (m.onBar) continue;
        auto* menu = new QMenu(bar);
        menu->setObjectName(QString::fromUtf8(m.key));
        submenus.insert(menu->objectName(), menu);
    }
    auto fill = [&](QMenu* menu, const MenuDef& m) {
        for (const MenuItemDef& i : m.items) {
            switch (i.kind) {
            case ItemKind::Separator: menu->addSeparator(); break;
            case ItemKind::Submenu: {
                // A Submenu item finds its menu by key and sets that menu's title from its own
                // caption. The menu was created in the first pass.
                QMenu* sub = submenus.value(QString::fromUtf8(i.key));
                sub->setTitle(QString::fromUtf8(i.caption));
                menu->addMenu(sub);
                break;
            }
            case ItemKind::Command: {
                QAction* a = menu->addAction(QString::fromUtf8(i.caption));
                a->setObjectName(QString::fromUtf8(i.key));
                // The key is stored as the action's data, which the main window reads to dispatch
                // the click and to decide whether the action is enabled.
                a->setData(QString::fromUtf8(i.key));
                break;
            }
            }
        }
    };
    for (const MenuDef& m : MenuTable()) {
        // Bar entries create their menu here. Other entries fill the menu made for them in the
        // first pass.
        QMenu* menu = m.onBar ? bar->addMenu(QString::fromUtf8(m.caption)) : submenus.value(QString::fromUtf8(m.key));
        if (m.onBar) menu->setObjectName(QString::fromUtf8(m.key));
        fill(menu, m);
    }
}

}  // namespace app
