/*
 * Pure arithmetic on rectangles, without state: both axes go through the same clamp, and a hung
 * window settles its height first and its position after.
 */
#include "foundation/WindowPlacement.h"

#include <algorithm>

namespace {

// The start along one side that moves a span of `length` the least into the area's span.
int placed(int start, int length, int areaStart, int areaLength)
{
    // Tested first because std::clamp needs an upper bound that is not below its lower one.
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QSize WindowPlacement::firstSize(const QRect &available, const QMargins &frame,
                                 const QSize &preferred, const QSize &minimum)
{
    const QSize room = available.size().shrunkBy(frame);
    return preferred.boundedTo(room).expandedTo(minimum);
}

QPoint WindowPlacement::framePosition(const QRect &available, const QRect &frame)
{
    return { placed(frame.x(), frame.width(), available.x(), available.width()),
             placed(frame.y(), frame.height(), available.y(), available.height()) };
}

WindowPlacement::Hung WindowPlacement::hangBelow(const QRect &available, const QMargins &frame,
                                                 QPoint at, const QSize &preferred,
                                                 int minimumHeight)
{
    // Can be negative, and then the minimum decides. In an area from 0 to 1000, `at` y 800 and a
    // 30 high frame leave 170; preferred 400 and minimum 300 give 300, and the 330 high frame
    // moves up to 670.
    const int room = available.y() + available.height() - at.y() - frame.top() - frame.bottom();
    const int height = std::min(preferred.height(), std::max(room, minimumHeight));
    const QSize size(preferred.width(), height);
    return { framePosition(available, QRect(at, size.grownBy(frame))), size };
}
