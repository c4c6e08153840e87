#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a new window of the application stands on its screen. It opens at its preferred size where
// the screen's available area (the screen less its panels) holds that with the frame the window
// system puts around it, smaller where it does not, never below its minimum; and its frame lies
// inside that area as far as its size allows, with the title bar in reach where it is larger.
namespace LedgerWindowPlacement {

// The window's size, without its frame, in `available` with `frame` around it.
[[nodiscard]] QSize firstSize(const QRect &available, const QMargins &frame, const QSize &preferred,
                              const QSize &minimum);

// Where the frame's top-left corner goes: the frame `frame` moved the least that puts it inside
// `available`; along a side where it is longer than the area, at the area's start.
[[nodiscard]] QPoint framePosition(const QRect &available, const QRect &frame);

} // namespace LedgerWindowPlacement
