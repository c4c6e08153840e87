/*
 * Checks that a typed day becomes noon of that day in the ledger's time zone when it is a real
 * calendar day in exact year-month-day form, and nothing otherwise.
 */
#include "shared/BookkeepingDate.h"

#include "period/LedgerClock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(BookkeepingDateTest, NoonOfRealDaysOnly)
{
    const QTimeZone zone("Asia/Jakarta");
    // Pins the zone, so the noon expected below does not depend on the machine's own time zone.
    LedgerClock::Override clock({ std::nullopt, zone, std::nullopt });

    const auto leap = BookkeepingDate::date(QStringLiteral("2024-02-29"));
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->toTimeZone(zone).date(), QDate(2024, 2, 29));
    EXPECT_EQ(leap->toTimeZone(zone).time(), QTime(12, 0));

    for (const char *text :
         { "2023-02-29", "2024-04-31", "2024-13-01", "2024-00-10", "2024-2-09", " 2024-02-09",
           "2024-02-09 ", "2024-02-09T10:00", "", "0000-01-01", "２０２４-02-09", "2024/02/09",
           "2024-02-09\n", "2024-02-29\r\n", "\n2024-02-09" })
        EXPECT_FALSE(BookkeepingDate::date(QString::fromUtf8(text))) << text;
}

} // namespace
