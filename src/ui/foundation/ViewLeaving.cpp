#include "foundation/ViewLeaving.h"

#include <QWidget>

bool hasLeftView(const QWidget &widget)
{
    // A minimised window is neither hidden itself nor hides its widgets: both keep their shown
    // state and are only unmapped until the window comes back.
    const QWidget *window = widget.window();
    return window->isHidden() || !widget.isVisibleTo(window);
}
