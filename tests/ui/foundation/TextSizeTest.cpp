/*
 * Checks how text sizes scale from a standard of 13 pixels and how the named text styles follow.
 * The scale is a font's pixel size divided by 13, and it multiplies a style's standard points
 * without touching its weight. The ramp test sets the text size for a scope, reads points and
 * fonts within it, and moves on to the next size.
 */
#include "foundation/LedgerTextSize.h"
#include "support/TestFonts.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Sizes the font in pixels, because the expected scales are ratios of pixel sizes.
QFont fontOf(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

TEST(TextSizeTest, AccessibilitySizesStartAtOnePointSixTimesTheStandard)
{
    // The threshold falls between two whole sizes: 20/13 is about 1.54 and stays ordinary, while
    // 21/13 is about 1.62 and passes 1.6.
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

// The one ramp of text styles: each style's size and weight at the standard text size, and the
// same style grown with the member's text size, its weight kept.
TEST(TextSizeTest, EveryStyleOfTheRampHasItsSizeAndWeightAtEachTextSize)
{
    using LedgerTextSize::TextStyle;
    struct Case
    {
        const char *name;
        TextStyle style;
        double points;
        QFont::Weight weight;
    } const cases[] = {
        { "caption 2", TextStyle::caption2, 10, QFont::Normal },
        { "caption", TextStyle::caption, 11, QFont::Normal },
        { "footnote", TextStyle::footnote, 11.5, QFont::Normal },
        { "subheadline", TextStyle::subheadline, 12, QFont::Normal },
        { "callout", TextStyle::callout, 12.5, QFont::Normal },
        { "body", TextStyle::body, 13, QFont::Normal },
        { "headline", TextStyle::headline, 14, QFont::DemiBold },
        { "title 3", TextStyle::title3, 17, QFont::Normal },
        { "title 2", TextStyle::title2, 20, QFont::Normal },
        { "title 1", TextStyle::title1, 22, QFont::Normal },
        { "large title", TextStyle::largeTitle, 26, QFont::Normal },
    };
    // Starts below the smallest style, so the first comparison passes and each later style must be
    // strictly larger than the one before. The table's order therefore matters.
    double smaller = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LedgerTextSize::TextStyleMetrics metrics = LedgerTextSize::metrics(c.style);
        EXPECT_DOUBLE_EQ(metrics.points, c.points);
        EXPECT_EQ(metrics.weight, c.weight);
        EXPECT_GT(metrics.points, smaller) << "the ramp rises step by step";
        smaller = metrics.points;
        for (const int pixels : { 13, 20 }) {
            SCOPED_TRACE(pixels);
            // Lives for one pass of the inner loop, so each size is set afresh before points() and
            // font() are read.
            const ScopedTextSize textSize(pixels);
            const double scale = pixels / 13.0;
            EXPECT_DOUBLE_EQ(LedgerTextSize::points(c.style), c.points * scale);
            const QFont font = LedgerTextSize::font(c.style);
            // Points keep their fraction, while a font needs whole pixels. A headline at text size
            // 20 has 14 * 20 / 13, about 21.54 points, and gets 22 pixels; a footnote's 11.5 at
            // the standard size rounds up to 12.
            EXPECT_EQ(font.pixelSize(), int(std::lround(c.points * scale)));
            EXPECT_EQ(font.weight(), c.weight);
            // A text in another weight keeps its style's size.
            EXPECT_EQ(LedgerTextSize::font(c.style, QFont::Medium).pixelSize(), font.pixelSize());
            // The weight passed in replaces the style's own, even for headline, whose own weight
            // is DemiBold.
            EXPECT_EQ(LedgerTextSize::font(c.style, QFont::Medium).weight(), QFont::Medium);
            // A size a text names in standard points follows the text size too.
            EXPECT_EQ(LedgerTextSize::sized(QFont(), 28, QFont::Normal).pixelSize(),
                      int(std::lround(28 * scale)));
        }
    }
}

} // namespace
