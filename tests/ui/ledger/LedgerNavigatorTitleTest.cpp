#include "period/LedgerClock.h"
#include "shared/LedgerNavigatorTitle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const char *const kLocales[] = { "zh-CN", "id-ID", "vi-VN", "en-US" };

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
        EXPECT_GT(widths[0], 34) << locale;
        EXPECT_EQ(widths[0], std::ceil(widths[0])) << locale;
        EXPECT_GT(LedgerDatePresentation::navigatorTitleWidth(
                      periodAt(LedgerPeriodKind::week, { 2024, 2, 14 }), locale, 26),
                  widths[0])
            << locale;
    }
}

} // namespace
