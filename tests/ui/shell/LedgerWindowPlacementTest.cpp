// A new window fits its screen's available area with its frame: at 1160 by 760 where that fits,
// smaller where it does not, never below 900 by 640, and with its frame on the screen as far as
// its size allows. The window itself is tried on whatever screen the test runs on: the offscreen
// platform's, and real X displays with a window manager's frame, a laptop's 1366 by 768 among
// them (tests/CMakeLists.txt).
#include "shell/LedgerWindowPlacement.h"
#include "shell/LedgerWindow.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

// Sizes and points in a failure report, as Qt writes them.
inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << "x" << size.height();
}
inline void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace {

constexpr QSize kPreferred = LedgerWindow::kDefaultSize;
constexpr QSize kMinimum = LedgerWindow::kMinimumSize;

TEST(LedgerWindowPlacementTest, TheFirstSizeFitsTheAvailableAreaWithTheFrame)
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
        EXPECT_EQ(LedgerWindowPlacement::firstSize(c.available, c.frame, kPreferred, kMinimum),
                  c.size)
            << c.what;
    }
}

TEST(LedgerWindowPlacementTest, TheFrameMovesTheLeastIntoTheAvailableArea)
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
        EXPECT_EQ(LedgerWindowPlacement::framePosition(laptop, c.frame), c.at) << c.what;
    EXPECT_EQ(
        LedgerWindowPlacement::framePosition(QRect(64, 32, 1302, 736), QRect(0, 0, 1162, 785)),
        QPoint(64, 32))
        << "a panel and a dock";
}

// One side of the window on its screen: its length, its frame's span, the area's span.
struct Side
{
    const char *name;
    int length;
    int frameStart;
    int frameLength;
    int areaStart;
    int areaLength;
    int preferred;
    int minimum;
};

std::ostream &operator<<(std::ostream &out, const Side &side)
{
    return out << side.name << ": window " << side.length << ", frame " << side.frameStart << "+"
               << side.frameLength << " on " << side.areaStart << "+" << side.areaLength;
}

// Whether the side is placed as it should be: whole inside the area at the preferred length
// where that fits with the frame; shrunk to fit, not below the minimum; where even the minimum
// does not fit, at the minimum from the area's start.
bool placedWell(const Side &side)
{
    const int frame = side.frameLength - side.length;
    const bool inside = side.frameStart >= side.areaStart
        && side.frameStart + side.frameLength <= side.areaStart + side.areaLength;
    if (side.minimum + frame > side.areaLength)
        return side.length == side.minimum && side.frameStart == side.areaStart;
    return inside && side.length == std::min(side.preferred, side.areaLength - frame);
}

TEST(LedgerWindowPlacementTest, TheFirstWindowFitsTheScreenItOpensOn)
{
    useApplicationStartup();
    OfflineStore store;
    LedgerWindow window(*store, store.settings());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    auto sides = [&] {
        const QRect frame = window.frameGeometry();
        return std::array<Side, 2>{
            Side{ "width", window.width(), frame.x(), frame.width(), area.x(), area.width(),
                  kPreferred.width(), kMinimum.width() },
            Side{ "height", window.height(), frame.y(), frame.height(), area.y(), area.height(),
                  kPreferred.height(), kMinimum.height() },
        };
    };
    // A window manager applies the fitted size and place a moment after it is asked.
    (void)QTest::qWaitFor([&] { return placedWell(sides()[0]) && placedWell(sides()[1]); }, 5000);
    for (const Side &side : sides())
        EXPECT_TRUE(placedWell(side)) << side;

    // Once placed, the window is the member's: a size they give it stays. The widget takes the
    // size at once, while a window manager still confirms the sizes asked before it, so the size
    // is read again once those answers are in.
    window.resize(kMinimum);
    QTest::qWait(500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == kMinimum; }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(window.size(), kMinimum);
}

} // namespace
