#pragma once

class QMenu;

// Empties a menu that is filled afresh each time, of everything its last filling made.
// QMenu::clear() deletes only the actions the menu owns: the submenus addMenu() made and the
// action groups that hold its choices stay its children, one more of each after every filling,
// and a button's menu walks every submenu it holds each time it opens. A menu emptied here holds
// what its next filling makes and nothing older.
void clearMenu(QMenu *menu);
