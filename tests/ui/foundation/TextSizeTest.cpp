#include "foundation/LedgerTextSize.h"

#include <gtest/gtest.h>

namespace {

QFont fontOf(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

TEST(TextSizeTest, AccessibilitySizesStartAtOnePointSixTimesTheStandard)
{
    struct Case
    {
        int pixels;
        double scale;
        bool accessibility;
    } cases[] = {
        { 13, 1.0, false },      { 20, 20.0 / 13, false },
        { 21, 21.0 / 13, true }, // 20.8 is the threshold
        { 26, 2.0, true },       { 10, 10.0 / 13, false },
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(LedgerTextSize::scale(fontOf(c.pixels)), c.scale) << c.pixels;
        EXPECT_EQ(LedgerTextSize::isAccessibilitySize(fontOf(c.pixels)), c.accessibility)
            << c.pixels;
    }
}

} // namespace
