// Where a window stands on its screen: a new one at its preferred size where the available area
// holds it with its frame, smaller where it does not, never below its minimum, its frame moved the
// least onto the area; one hung below a page's controls gives up height before it covers them.
#include "foundation/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

// Sizes and points in a failure report, as Qt writes them.
inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << "x" << size.height();
}
// GoogleTest finds this by argument-dependent lookup in the global namespace, where QPoint lives,
// so it must stay outside the unnamed namespace below; otherwise a failure would show only the
// object's bytes.
inline void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace {

// The application's main window.
constexpr QSize kPreferred(1160, 760);
// The minimum wins over the screen: a first window may come out larger than the available area.
constexpr QSize kMinimum(900, 640);

// The title bar's margins add 2 to the width and 25 to the height. On 1366x768 the width fits, as
// 1160 + 2 = 1162, and the height is cut to 768 - 25 = 743. Each side is cut on its own and then
// raised to its minimum: 1024x600 leaves 1022 by 575, and 575 becomes 640.
TEST(WindowPlacementTest, TheFirstSizeFitsTheAvailableAreaWithTheFrame)
{
    struct Case
    {
        QRect available;
        QMargins frame;
        QSize size;
        const char *what;
    };
    const QMargins titleBar(1, 20, 1, 5);
    const Case cases[] = {
        { QRect(0, 0, 1920, 1080), titleBar, kPreferred, "a desktop screen holds it whole" },
        { QRect(0, 0, 1162, 785), titleBar, kPreferred, "exactly room for it" },
        { QRect(0, 0, 1366, 768), titleBar, QSize(1160, 743), "a laptop: only the height gives" },
        { QRect(0, 0, 1366, 768), QMargins(), QSize(1160, 760), "no frame" },
        { QRect(0, 32, 1366, 736), titleBar, QSize(1160, 711), "a panel at the top" },
        { QRect(64, 0, 1302, 768), titleBar, QSize(1160, 743), "a dock at the left" },
        { QRect(0, 0, 1024, 768), titleBar, QSize(1022, 743), "narrower than the window" },
        { QRect(0, 0, 1024, 600), titleBar, QSize(1022, 640), "lower than the minimum" },
        { QRect(0, 0, 800, 600), titleBar, kMinimum, "smaller than the minimum" },
        { QRect(0, 0, 800, 800), QMargins(2, 2, 2, 2), QSize(900, 760), "the minimum's width" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WindowPlacement::firstSize(c.available, c.frame, kPreferred, kMinimum), c.size)
            << c.what;
    }
}

// Each axis moves on its own: 300 + 1162 = 1462 passes the right edge at 1366, so x goes back to
// 1366 - 1162 = 204. A frame longer than the area cannot keep both edges inside, and then the left
// or top one is kept.
TEST(WindowPlacementTest, TheFrameMovesTheLeastIntoTheAvailableArea)
{
    struct Case
    {
        QRect frame;
        QPoint at;
        const char *what;
    };
    const QRect laptop(0, 0, 1366, 768);
    const Case cases[] = {
        { QRect(100, 0, 1162, 768), QPoint(100, 0), "inside already" },
        { QRect(300, 10, 1162, 768), QPoint(204, 0), "over the bottom right" },
        { QRect(-40, -20, 1162, 768), QPoint(0, 0), "over the top left" },
        { QRect(-2, -2, 1164, 764), QPoint(0, 0), "a frame around a window at the origin" },
        { QRect(50, 300, 1400, 900), QPoint(0, 0), "larger than the area: its title in reach" },
        { QRect(50, 300, 1000, 900), QPoint(50, 0), "taller only" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::framePosition(laptop, c.frame), c.at) << c.what;
    // The area need not start at the origin. The frame's height of 785 exceeds 736, so its top
    // stays at 32 and the bottom runs over.
    EXPECT_EQ(WindowPlacement::framePosition(QRect(64, 32, 1302, 736), QRect(0, 0, 1162, 785)),
              QPoint(64, 32))
        << "a panel and a dock";
}

// The point is the frame's corner and the size leaves the frame out: from 147, 768 - 147 - 25 =
// 596 is left of the 620 wanted. From 400 only 343 is left, under the least height, so the window
// takes 400 and moves up to 768 - 425 = 343.
TEST(WindowPlacementTest, AWindowHungBelowControlsGivesUpHeightBeforeItCoversThem)
{
    struct Case
    {
        QRect available;
        QPoint at;
        WindowPlacement::Hung hung;
        const char *what;
    };
    const QMargins titleBar(1, 20, 1, 5);
    const QSize preview(760, 620);
    const Case cases[] = {
        { QRect(0, 0, 1920, 1080),
          QPoint(300, 130),
          { QPoint(300, 130), preview },
          "room for all of it" },
        { QRect(0, 0, 1366, 768),
          QPoint(240, 147),
          { QPoint(240, 147), QSize(760, 596) },
          "a laptop: shorter, in its place" },
        { QRect(0, 0, 1366, 768),
          QPoint(240, 123),
          { QPoint(240, 123), preview },
          "exactly room for it" },
        { QRect(0, 32, 1366, 736),
          QPoint(240, 400),
          { QPoint(240, 343), QSize(760, 400) },
          "not even the least height below: up over the controls" },
        { QRect(0, 0, 1366, 768),
          QPoint(1000, 147),
          { QPoint(604, 147), QSize(760, 596) },
          "over the right edge" },
    };
    for (const Case &c : cases) {
        const WindowPlacement::Hung hung
            = WindowPlacement::hangBelow(c.available, titleBar, c.at, preview, 400);
        // Compared field by field, so that a failure goes through the printers above.
        EXPECT_EQ(hung.at, c.hung.at) << c.what;
        EXPECT_EQ(hung.size, c.hung.size) << c.what;
    }
}

} // namespace
