#include "foundation/PopupMenu.h"

#include <QMenu>

void popUpMenu(QMenu *menu, const QPoint &globalPosition)
{
    // Hidden before its chosen action is triggered, so the deletion waits for the event loop.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(globalPosition);
}
