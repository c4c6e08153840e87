#include "foundation/MenuRefill.h"

#include <QActionGroup>
#include <QMenu>

void clearMenu(QMenu *menu)
{
    QList<QMenu *> submenus;
    for (QAction *action : menu->actions()) {
        // Only a submenu the menu owns: one a page keeps and adds again stays the page's.
        if (QMenu *submenu = action->menu(); submenu && submenu->parent() == menu)
            submenus.append(submenu);
    }
    menu->clear();
    // A submenu's own action goes with it.
    qDeleteAll(submenus);
    // The groups of the choices just deleted hold nothing now; a group still holding an action
    // belongs to something the menu keeps.
    for (QActionGroup *group : menu->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly)) {
        if (group->actions().isEmpty())
            delete group;
    }
}
