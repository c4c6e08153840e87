/*
 * Tests LedgerPeriod, the week, month or year around an anchor day. A period is built from a kind
 * and an instant; it takes the time zone from the clock at that moment and keeps it afterwards.
 * The tests pin the zone with a LedgerClock::Override, then read the boundaries back as day ids,
 * which makes them independent of the time of day. They cover year ends, leap years, clock
 * changes, stepping, and the difference between equality and id.
 */
#include "period/LedgerPeriod.h"
#include "period/LedgerClock.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// Noon exists on days when the clocks change at midnight, so the calendar day given here is the
// one the period sees.
QDateTime noonIn(const char *zone, int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(12, 0), QTimeZone(zone));
}

// Weeks run from Monday to Sunday. February shows the leap year rule: 2000 has a 29th, being
// divisible by 400, and 1900 has none. Ids pad the year to four digits, as in "0999-01-01".
TEST(LedgerPeriodTest, BoundariesOfWeeksMonthsAndYears)
{
    const LedgerClock::Override clock({ {}, QTimeZone("Europe/Berlin"), {} });
    struct Case
    {
        LedgerPeriodKind kind;
        QDate anchor;
        const char *first;
        const char *last;
    } cases[] = {
        // A week straddling a year end belongs to neither year alone.
        { LedgerPeriodKind::week, { 2024, 12, 30 }, "2024-12-30", "2025-01-05" },
        { LedgerPeriodKind::week, { 2024, 12, 31 }, "2024-12-30", "2025-01-05" },
        { LedgerPeriodKind::week, { 2025, 1, 5 }, "2024-12-30", "2025-01-05" },
        { LedgerPeriodKind::week, { 2025, 1, 6 }, "2025-01-06", "2025-01-12" },
        { LedgerPeriodKind::month, { 2024, 2, 10 }, "2024-02-01", "2024-02-29" },
        { LedgerPeriodKind::month, { 2023, 2, 28 }, "2023-02-01", "2023-02-28" },
        { LedgerPeriodKind::month, { 1900, 2, 1 }, "1900-02-01", "1900-02-28" },
        { LedgerPeriodKind::month, { 2000, 2, 1 }, "2000-02-01", "2000-02-29" },
        { LedgerPeriodKind::year, { 2023, 7, 4 }, "2023-01-01", "2023-12-31" },
        { LedgerPeriodKind::year, { 999, 6, 1 }, "0999-01-01", "0999-12-31" },
        { LedgerPeriodKind::week, { 999, 1, 1 }, "0998-12-31", "0999-01-06" },
        { LedgerPeriodKind::month, { 999, 12, 31 }, "0999-12-01", "0999-12-31" },
    };
    for (const Case &c : cases) {
        // The zone here has to match the override; an instant that is midnight in Berlin may still
        // be the day before in another zone.
        const LedgerPeriod period(c.kind, c.anchor.startOfDay(QTimeZone("Europe/Berlin")));
        const QString what = LedgerPeriodKinds::rawValue(c.kind) + " " + c.anchor.toString();
        EXPECT_EQ(period.startID(), c.first) << what.toStdString();
        EXPECT_EQ(period.dayID(period.start()), c.first) << what.toStdString();
        // The end lies within the last day and not at the start of the day after, so its day id
        // can be used as an inclusive bound.
        EXPECT_EQ(period.dayID(period.end()), c.last) << what.toStdString();
        EXPECT_EQ(period.id(), LedgerPeriodKinds::rawValue(c.kind) + ":" + c.first);
    }
}

// The zone decides even the month: read in UTC, the same instant would belong to January.
TEST(LedgerPeriodTest, AnchorIsTheStartOfTheDayInTheCapturedZone)
{
    const LedgerClock::Override clock({ {}, QTimeZone("Asia/Jakarta"), {} });
    // 20:00 UTC on 31 January is already 1 February in Jakarta (UTC+7).
    const LedgerPeriod period(LedgerPeriodKind::month,
                              QDateTime(QDate(2024, 1, 31), QTime(20, 0), QTimeZone::utc()));
    EXPECT_EQ(period.startID(), "2024-02-01");
    EXPECT_EQ(period.anchor(), QDate(2024, 2, 1).startOfDay(QTimeZone("Asia/Jakarta")));
    EXPECT_EQ(period.calendar().timeZone(), QTimeZone("Asia/Jakarta"));
}

// A week with a clock change isn't 168 hours long. The one ending on 31 March 2024 has 167, so
// adding seven times 24 hours to its start would land at 01:00 on Monday; the one ending on 27
// October has 169 and would stop at 23:00 on Sunday.
TEST(LedgerPeriodTest, DaylightSavingDaysKeepWholeCalendarDays)
{
    struct Case
    {
        const char *zone;
        QDate day;
        LedgerPeriodKind kind;
        const char *first;
        const char *last;
    } cases[] = {
        // Spring forward on Sunday 31 March 2024 and fall back on 27 October 2024 in Berlin.
        { "Europe/Berlin", { 2024, 3, 31 }, LedgerPeriodKind::week, "2024-03-25", "2024-03-31" },
        { "Europe/Berlin", { 2024, 10, 27 }, LedgerPeriodKind::week, "2024-10-21", "2024-10-27" },
        { "Europe/Berlin", { 2024, 3, 15 }, LedgerPeriodKind::month, "2024-03-01", "2024-03-31" },
        // Midnight itself did not exist in São Paulo on 4 November 2018.
        { "America/Sao_Paulo",
          { 2018, 11, 4 },
          LedgerPeriodKind::week,
          "2018-10-29",
          "2018-11-04" },
        { "America/Sao_Paulo",
          { 2018, 11, 5 },
          LedgerPeriodKind::week,
          "2018-11-05",
          "2018-11-11" },
    };
    for (const Case &c : cases) {
        // Lives for one pass of the loop, so each row runs in its own zone.
        const LedgerClock::Override clock({ {}, QTimeZone(c.zone), {} });
        const LedgerPeriod period(c.kind, noonIn(c.zone, c.day.year(), c.day.month(), c.day.day()));
        EXPECT_EQ(period.dayID(period.anchor()), ledgerDayID(c.day)) << c.zone;
        EXPECT_EQ(period.startID(), c.first) << c.zone;
        EXPECT_EQ(period.dayID(period.end()), c.last) << c.zone;
    }
    const LedgerClock::Override clock({ {}, QTimeZone("America/Sao_Paulo"), {} });
    // The last day of this week is the one without a midnight. Its anchor is the first instant
    // that exists, 01:00.
    const LedgerPeriod gapDay(LedgerPeriodKind::week, noonIn("America/Sao_Paulo", 2018, 11, 4));
    EXPECT_EQ(gapDay.anchor().time(), QTime(1, 0));
}

// The anchor moves by calendar units and is cut to the last day of a shorter month: 31 January
// plus one month is 29 February.
TEST(LedgerPeriodTest, SteppingAddsCalendarUnitsInTheOwnCalendar)
{
    const LedgerClock::Override clock({ {}, QTimeZone("Europe/Berlin"), {} });
    const LedgerPeriod january(LedgerPeriodKind::month, noonIn("Europe/Berlin", 2024, 1, 31));
    const LedgerPeriod february = january.stepped(1);
    EXPECT_EQ(february.startID(), "2024-02-01");
    EXPECT_EQ(february.dayID(february.anchor()), "2024-02-29");
    EXPECT_EQ(february.stepped(1).startID(), "2024-03-01");
    // Two months in one step keep the 31st, whereas two single steps would pass through 29
    // February and lose it. Steps of one can't simply replace a larger step if the anchor day
    // matters.
    EXPECT_EQ(january.stepped(2).dayID(january.stepped(2).anchor()), "2024-03-31");
    EXPECT_EQ(january.stepped(-1).startID(), "2023-12-01");

    const LedgerPeriod leapDay(LedgerPeriodKind::year, noonIn("Europe/Berlin", 2024, 2, 29));
    // The same cut applies to years: 29 February 2024 becomes 28 February 2025.
    EXPECT_EQ(leapDay.stepped(1).dayID(leapDay.stepped(1).anchor()), "2025-02-28");
    // 2024 minus 1025 is 999, which also checks the padded id far in the past.
    EXPECT_EQ(leapDay.stepped(-1025).startID(), "0999-01-01");

    const LedgerPeriod week(LedgerPeriodKind::week, noonIn("Europe/Berlin", 2024, 12, 25));
    // 25 December plus seven days is 1 January 2025, and the Monday of that week still lies in
    // 2024.
    EXPECT_EQ(week.stepped(1).id(), "week:2024-12-30");
    EXPECT_EQ(week.stepped(2).id(), "week:2025-01-06");

    // The step keeps the calendar the period was made in, whatever the system zone is now.
    const LedgerClock::Override moved({ {}, QTimeZone("Pacific/Auckland"), {} });
    EXPECT_EQ(january.stepped(1).calendar(), january.calendar());
}

// Equality asks for the same kind, anchor day and zone, while the id depends only on the kind and
// the first day. Code that wants to know whether two values show the same period has to compare
// ids.
TEST(LedgerPeriodTest, EqualityIsAnchorAndZoneWhileIdIsThePeriodItself)
{
    const LedgerClock::Override clock({ {}, QTimeZone("Europe/Berlin"), {} });
    const LedgerPeriod monday(LedgerPeriodKind::week, noonIn("Europe/Berlin", 2024, 12, 30));
    const LedgerPeriod wednesday(LedgerPeriodKind::week, noonIn("Europe/Berlin", 2025, 1, 1));
    const LedgerPeriod mondayAgain(
        LedgerPeriodKind::week,
        QDateTime(QDate(2024, 12, 30), QTime(23, 59), QTimeZone("Europe/Berlin")));
    EXPECT_NE(monday, wednesday);
    EXPECT_EQ(monday.id(), wednesday.id());
    EXPECT_EQ(monday.id(), "week:2024-12-30");
    // The times differ, 12:00 and 23:59, but both are reduced to the start of the same day. The
    // hashes must then agree too, or equal periods would be found apart in a hash container.
    EXPECT_EQ(monday, mondayAgain);
    EXPECT_EQ(qHash(monday), qHash(mondayAgain));
    // The same anchor with another kind is a different period.
    EXPECT_NE(LedgerPeriod(LedgerPeriodKind::month, monday.anchor()), monday);

    // A period keeps its zone after the system zone changes and then differs from a new one.
    const LedgerClock::Override moved({ {}, QTimeZone("Asia/Jakarta"), {} });
    // Midnight in Berlin is 06:00 in Jakarta, so the day is still 30 December, but its start is
    // now midnight in Jakarta, six hours earlier. Anchor and zone both differ from those of the
    // older period.
    const LedgerPeriod later(LedgerPeriodKind::week, monday.anchor());
    EXPECT_NE(later, monday);
    EXPECT_EQ(monday.calendar().timeZone(), QTimeZone("Europe/Berlin"));
}

// The raw texts also form the first part of the period id, as in "week:2024-12-30", so changing
// one changes the ids. Reading them back is exact: neither another letter case nor an unknown kind
// gives a value.
TEST(LedgerPeriodTest, KindsTravelAsRawTexts)
{
    EXPECT_EQ(LedgerPeriodKinds::allCases(),
              (QList{ LedgerPeriodKind::week, LedgerPeriodKind::month, LedgerPeriodKind::year }));
    for (LedgerPeriodKind kind : LedgerPeriodKinds::allCases())
        EXPECT_EQ(LedgerPeriodKinds::fromRawValue(LedgerPeriodKinds::rawValue(kind)), kind);
    EXPECT_FALSE(LedgerPeriodKinds::fromRawValue("Week"));
    EXPECT_FALSE(LedgerPeriodKinds::fromRawValue("day"));
}

} // namespace
