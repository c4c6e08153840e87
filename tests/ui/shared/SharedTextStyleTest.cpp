// The texts of the shared views take the style their pages name from the one ramp, at the member's
// text size: the trend chart's day labels in caption 2 and its amounts in caption, a figure's
// currency code in caption, the period navigator's title in the subheadline, and the capital and
// dividend pages' styles as the ramp holds them.
#include "foundation/LedgerTextSize.h"
#include "period/LedgerPeriod.h"
#include "shared/CapitalComponents.h"
#include "shared/LedgerMenuButton.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/OverviewAmount.h"
#include "shared/TrendBarChart.h"
#include "support/TestFonts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using LedgerTextSize::TextStyle;

int pixelsOf(TextStyle style)
{
    return LedgerTextSize::font(style).pixelSize();
}

TEST(SharedTextStyleTest, SharedViewsTakeTheirStylesFromTheRampAtTheMembersTextSize)
{
    useTestFonts();
    for (const int pixels : { 13, 20 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize textSize(pixels);

        TrendBarChart chart(TrendChartMetrics::preview());
        const QList<QAbstractAxis *> days = chart.chart()->axes(Qt::Horizontal);
        ASSERT_EQ(days.size(), 1);
        EXPECT_EQ(days.first()->labelsFont().pixelSize(), pixelsOf(TextStyle::caption2));
        EXPECT_EQ(chart.valueAxis()->labelsFont().pixelSize(), pixelsOf(TextStyle::caption));

        const LedgerPeriod period(LedgerPeriodKind::month, QDate(2025, 3, 15).startOfDay());
        LedgerPeriodNavigator navigator(period, QStringLiteral("en-US"), true);
        EXPECT_EQ(navigator.titleButton()->font().pixelSize(), pixelsOf(TextStyle::subheadline));

        // The headline is the ramp's 14-point semibold, not the body's size.
        const QFont headline = CapitalTextStyle::font(CapitalTextStyle::Role::headline);
        EXPECT_EQ(headline.pixelSize(), pixelsOf(TextStyle::headline));
        EXPECT_EQ(headline.weight(), QFont::DemiBold);
        EXPECT_EQ(
            CapitalTextStyle::font(CapitalTextStyle::Role::title3, QFont::DemiBold).pixelSize(),
            pixelsOf(TextStyle::title3));
    }
}

// A figure too wide for its place shows its code in the caption style above the number, whatever
// size the figure itself is drawn at: the narrowest it goes is that code's width in the caption.
TEST(SharedTextStyleTest, AStackedFiguresCodeIsInTheCaptionStyle)
{
    useTestFonts();
    OverviewAmount amount(123456789012345, QStringLiteral("IDR"), QStringLiteral("id-ID"));
    amount.setAmountFont(LedgerTextSize::font(TextStyle::title2));
    const QFontMetrics caption(LedgerTextSize::font(TextStyle::caption));
    const int dash = QFontMetrics(amount.font()).horizontalAdvance(QStringLiteral("\u2014"));
    EXPECT_EQ(amount.minimumSizeHint().width(),
              std::max(caption.horizontalAdvance(QStringLiteral("IDR")), dash));
}

} // namespace
