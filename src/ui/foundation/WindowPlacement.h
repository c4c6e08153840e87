#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of the application stands on its screen. A new window opens at its preferred
// size where the screen's available area (the screen less its panels) holds that with the frame
// the window system puts around it, smaller where it does not, never below its minimum; and its
// frame lies inside that area as far as its size allows, with the title bar in reach where it is
// larger.
namespace WindowPlacement {

// The window's size, without its frame, in `available` with `frame` around it.
[[nodiscard]] QSize firstSize(const QRect &available, const QMargins &frame, const QSize &preferred,
                              const QSize &minimum);

// Where the frame's top-left corner goes: the frame `frame` moved the least that puts it inside
// `available`; along a side where it is longer than the area, at the area's start.
[[nodiscard]] QPoint framePosition(const QRect &available, const QRect &frame);

// A window hung below something the member may still want to reach (a page's controls): its
// frame's top-left corner and its size, without the frame.
struct Hung
{
    QPoint at;
    QSize size;
    bool operator==(const Hung &) const = default;
};

// Hangs a window of `preferred` size with its frame's top-left corner at `at`: it keeps that place
// and gives up height, down to `minimumHeight`, to end inside `available` with `frame` around it;
// where even that does not fit, it moves up the least that does, over what it hung below. Sideways
// its frame moves the least into the area.
[[nodiscard]] Hung hangBelow(const QRect &available, const QMargins &frame, QPoint at,
                             const QSize &preferred, int minimumHeight);

} // namespace WindowPlacement
