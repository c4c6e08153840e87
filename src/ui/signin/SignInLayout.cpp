/*
 * Turns the room the sign-in page has into its measures; isWide() is asked first, and its answer
 * steers the other functions.
 */
#include "signin/SignInLayout.h"

#include <algorithm>

namespace SignInLayout {

bool isWide(int width, bool accessibilityTextSize)
{
    return width >= kWideMinimumWidth && !accessibilityTextSize;
}

int sidePadding(bool wide)
{
    return wide ? 48 : 24;
}

int topBarHeight(bool wide)
{
    return wide ? 64 : 54;
}

int contentTopPadding(bool wide, int pageHeight)
{
    if (!wide)
        return 8;
    // Integer arithmetic keeps 8 % exact for whole-point heights.
    const long long eightPercent = static_cast<long long>(std::max(pageHeight, 0)) * 8 / 100;
    // A page 760 high gets 60; at 250 the result 20 is raised to 24, and at 1000 the result 80 is
    // cut to 72.
    return static_cast<int>(std::clamp<long long>(eightPercent, 24, 72));
}

int contentMinimumHeight(bool wide, int pageHeight)
{
    return std::max(0, pageHeight - (wide ? 136 : 78));
}

} // namespace SignInLayout
