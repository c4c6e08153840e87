/*
 * Checks the width that the period navigator reserves for its title. It is one width per locale
 * and font size, whatever the kind of period, worked out from sample titles and not from the title
 * shown. The first test compares kinds and sizes; the second repeats the measuring with font
 * metrics. Both hold a LedgerClock::Override to fix the time zone, which has to be in place before
 * a period is made.
 */
#include "shared/LedgerNavigatorTitle.h"
#include "period/LedgerClock.h"
#include "support/TestFonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const char *const kLocales[] = { "zh-CN", "id-ID", "vi-VN", "en-US" };

// Reads the clock's time zone, so call it under the override. Noon keeps the moment well inside
// the day.
LedgerPeriod periodAt(LedgerPeriodKind kind, QDate day)
{
    return LedgerPeriod(kind, QDateTime(day, QTime(12, 0), LedgerClock::timeZone()));
}

TEST(LedgerDatePresentationTest, NavigatorWidthIsOneWidthForEveryKind)
{
    const LedgerClock::Override clock({ {}, QTimeZone("Europe/Berlin"), {} });
    for (const char *locale : kLocales) {
        QList<qreal> widths;
        for (LedgerPeriodKind kind : LedgerPeriodKinds::allCases())
            widths.append(LedgerDatePresentation::navigatorTitleWidth(
                periodAt(kind, { 2024, 2, 14 }), locale, 13));
        EXPECT_EQ(widths[0], widths[1]) << locale;
        EXPECT_EQ(widths[0], widths[2]) << locale;
        // 34 is the padding, so a larger width shows that text was measured.
        EXPECT_GT(widths[0], 34) << locale;
        EXPECT_EQ(widths[0], std::ceil(widths[0])) << locale;
        EXPECT_GT(LedgerDatePresentation::navigatorTitleWidth(
                      periodAt(LedgerPeriodKind::week, { 2024, 2, 14 }), locale, 26),
                  widths[0])
            << locale;
    }
}

// The size is in interface points, which are pixels like every other measure of the interface:
// the reserved width is the widest of the three sample titles in the application font of that
// many pixels, plus the padding.
TEST(LedgerDatePresentationTest, NavigatorWidthMeasuresTheTitlesAtTheSizeInPixels)
{
    useTestFonts();
    const LedgerClock::Override clock({ {}, QTimeZone("Europe/Berlin"), {} });
    // The samples come from this date, while the period passed in below lies in February 2024: the
    // result must not depend on it.
    const QDateTime sample = QDate(2088, 9, 28).startOfDay(LedgerClock::timeZone());
    for (const char *locale : kLocales) {
        for (const int pixels : { 15, 24 }) {
            QFont font = QGuiApplication::font();
            font.setPixelSize(pixels);
            font.setWeight(QFont::Normal);
            const QFontMetricsF metrics(font);
            qreal widest = 0;
            // Titles are rounded up one by one, before the padding is added.
            for (LedgerPeriodKind kind : LedgerPeriodKinds::allCases())
                widest
                    = std::max(widest,
                               std::ceil(metrics.horizontalAdvance(LedgerDatePresentation::period(
                                   LedgerPeriod(kind, sample), locale))));
            EXPECT_EQ(LedgerDatePresentation::navigatorTitleWidth(
                          periodAt(LedgerPeriodKind::month, { 2024, 2, 14 }), locale, pixels),
                      std::ceil(widest + 34))
                << locale << " at " << pixels;
        }
    }
    // The application's own fonts, as the workspace shows the navigator.
    useApplicationStartup();
    // 154 pixels for the widest title and 34 of padding.
    EXPECT_EQ(LedgerDatePresentation::navigatorTitleWidth(
                  periodAt(LedgerPeriodKind::month, { 2024, 2, 14 }), "en-US", 15),
              188);
}

} // namespace
