/*
 * Works out a page's size and the pane's combined lock from plain values.
 */
#include "shared/SettingsFrameRules.h"

#include <algorithm>

std::optional<QSize> settingsPageSize(bool embedded, int width, int height)
{
    if (embedded)
        return std::nullopt;
    return QSize(width, height);
}

bool combinedNavigationLock(const QList<bool> &published)
{
    // An empty list gives false, so a pane without pages is unlocked.
    return std::any_of(published.begin(), published.end(), [](bool locked) { return locked; });
}
