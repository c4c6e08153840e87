// The day text of a moment in a time zone.
#include "model/LedgerDay.h"

#include <gtest/gtest.h>

namespace {

// Stepping into another zone can move the day either way, and the year is padded to four digits
// without being cut: 999 gives "0999", 12345 stays "12345".
TEST(LedgerDayTest, DayOfAMomentFollowsTheTimeZoneAndIsZeroPadded)
{
    // 23:30 UTC on 7 March is 00:30 on the 8th one hour east and 06:30 in Ho Chi Minh City, but
    // still 18:30 on the 7th in New York.
    const QDateTime lateEvening(QDate(2025, 3, 7), QTime(23, 30), QTimeZone::utc());
    struct Case
    {
        QDateTime moment;
        QTimeZone zone;
        const char *day;
    } cases[] = {
        { lateEvening, QTimeZone::utc(), "2025-03-07" },
        { lateEvening, QTimeZone(3600), "2025-03-08" },
        { lateEvening, QTimeZone("Asia/Ho_Chi_Minh"), "2025-03-08" },
        { lateEvening, QTimeZone("America/New_York"), "2025-03-07" },
        { QDateTime(QDate(999, 1, 2), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc(),
          "0999-01-02" },
        { QDateTime(QDate(12345, 11, 30), QTime(0, 0), QTimeZone::utc()), QTimeZone::utc(),
          "12345-11-30" },
    };
    for (const Case &c : cases) {
        // A zone name missing from the system's time zone data gives an invalid zone, so the test
        // stops here.
        ASSERT_TRUE(c.zone.isValid());
        EXPECT_EQ(LedgerDay::localGregorian(c.moment, c.zone), QLatin1String(c.day))
            << c.moment.toString(Qt::ISODate).toStdString() << " in " << c.zone.id().toStdString();
    }
}

} // namespace
