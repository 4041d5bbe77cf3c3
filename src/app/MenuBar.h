#pragma once
// The main window's menu bar: its menus, submenus and items in order, and for
// every command key the window it opens, how it is shown and whether it waits
// until the main window is alone on the screen.

#include <QString>
#include <vector>

class QMenuBar;
class QMenu;

namespace app {

enum class ItemKind { Command, Separator, Submenu };
// The refusal while other windows are visible: none, "Tutte le finestre devono
// essere chiuse", or the same followed by " prima di effettuare l'operazione
// richiesta".
enum class Guard { None, Short, Long };

struct MenuItemDef {
    ItemKind kind = ItemKind::Command;
    const char* caption = "";  // UTF-8; "&" marks the item's letter
    const char* key = "";      // the command key, or the submenu's key
    const char* window = "";   // the window opened (see WindowForKey for e6 and v6)
    bool modal = false;
    Guard guard = Guard::None;
};

struct MenuDef {
    const char* key;
    const char* caption;  // empty for a submenu
    bool onBar;
    std::vector<MenuItemDef> items;
};

// The menus in the order they are added: each menu on the bar followed by the
// submenus that hang from it.
const std::vector<MenuDef>& MenuTable();
// The dispatch entry of a command key (exact, case-sensitive); nullptr when
// the key has none.
const MenuItemDef* FindDispatchEntry(const QString& key);
// The window a key opens now: for "e6" and "v6" chosen by the parameters;
// empty when the key opens nothing (v6 with another notes choice).
QString WindowForKey(const MenuItemDef& entry);
// Every window a key may open (both of "e6", both of "v6").
std::vector<QString> CandidateWindows(const MenuItemDef& entry);
QString GuardText(Guard guard);

// Fills `bar` with the menus of the table.  Each menu's QMenu carries the
// menu's key as objectName; each command item's QAction carries its key as
// objectName and data.
void BuildMenuBar(QMenuBar* bar);

}  // namespace app
