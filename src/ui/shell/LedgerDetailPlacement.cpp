/*
 * Sizes the detail panel from the window width and decides whether it fits beside the list.
 */
#include "shell/LedgerDetailPlacement.h"

#include <algorithm>

LedgerDetailPlacement LedgerDetailPlacement::forWidth(double containerWidth)
{
    constexpr double kNarrowest = 368;
    constexpr double kWidest = 420;
    const double proportional = 0.32 * containerWidth;
    LedgerDetailPlacement placement;
    placement.panelWidth = std::clamp(proportional, kNarrowest, kWidest);
    // Up to 1150 points the panel is 368 wide, so it stands beside the list from 368 + 560 + 74 +
    // 11 = 1013 points.
    const double required = placement.panelWidth + kMinimumListWidth;
    placement.besideList = required <= containerWidth - kSidebarWidth - kPanelMargins;
    return placement;
}
