// The first window fits its screen's available area with its frame: at 1160 by 760 where that
// fits, smaller where it does not, never below 900 by 640, and with its frame on the screen as far
// as its size allows. It is tried on whatever screen the test runs on: the offscreen platform's,
// and real X displays with a window manager's frame, a laptop's 1366 by 768 among them
// (tests/CMakeLists.txt).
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
