/*
 * Checks the titles shown for days, ranges, months and whole periods in the four interface
 * languages. Identifiers such as "2024-03-04" go in as text, or a LedgerPeriod is built by
 * periodAt, and the result is compared with literal UTF-8 text. The time zone comes from a
 * LedgerClock::Override that has to be in place before a period or title is made. The expected
 * texts depend on the ICU locale data, so another ICU release may need other literals. Identifiers
 * that can't be read come back unchanged.
 */
#include "period/LedgerDatePresentation.h"
#include "period/LedgerClock.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The position matters: the texts[4] arrays below list their titles in this order.
const char *const kLocales[] = { "zh-CN", "id-ID", "vi-VN", "en-US" };

// Reads the zone from the clock, so the override must be active when this is called. Noon lies
// well away from midnight, which some zones skip when daylight saving time begins.
LedgerPeriod periodAt(LedgerPeriodKind kind, QDate day)
{
    return LedgerPeriod(kind, QDateTime(day, QTime(12, 0), LedgerClock::timeZone()));
}

// The texts Debian's ICU 72 gives for the four interface languages (intervals set their dash
// between thin spaces).
TEST(LedgerDatePresentationTest, TitlesInTheFourLanguages)
{
    const LedgerClock::Override clock({ {}, QTimeZone("Asia/Jakarta"), {} });
    struct Case
    {
        const char *what;
        // Held as a function so that one row can be asked for its title once per locale, and not
        // before the loop runs.
        std::function<QString(const QString &)> title;
        const char *texts[4];
    } cases[] = {
        { "unpadded day",
          [](const QString &l) { return LedgerDatePresentation::day("2024-2-5", l); },
          { "2024年2月5日", "5 Feb 2024", "5 thg 2, 2024", "Feb 5, 2024" } },
        { "week inside a month",
          [](const QString &l) {
              // Both days lie in the same month, so month and year are written once: "4–10 Mar
              // 2024".
              return LedgerDatePresentation::range("2024-03-04", "2024-03-10", l);
          },
          { "2024年3月4日至10日", "4–10 Mar 2024", "4\u2009–\u200910 thg 3, 2024",
            "Mar 4\u2009–\u200910, 2024" } },
        { "week across months",
          [](const QString &l) {
              // The months differ, so each end names its own, while the year they share is still
              // written once.
              return LedgerDatePresentation::range("2024-03-25", "2024-04-02", l);
          },
          { "2024年3月25日至4月2日", "25 Mar\u2009–\u20092 Apr 2024",
            "25 thg 3\u2009–\u20092 thg 4, 2024", "Mar 25\u2009–\u2009Apr 2, 2024" } },
        { "week across a year end",
          [](const QString &l) {
              // The anchor, 31 December 2024, is a Tuesday. The title covers its whole week,
              // Monday 30 December to Sunday 5 January, and so must show both years.
              return LedgerDatePresentation::period(
                  periodAt(LedgerPeriodKind::week, { 2024, 12, 31 }), l);
          },
          { "2024年12月30日至2025年1月5日", "30 Des 2024\u2009–\u20095 Jan 2025",
            "Ngày 30 tháng 12 năm 2024 - Ngày 05 tháng 1 năm 2025",
            "Dec 30, 2024\u2009–\u2009Jan 5, 2025" } },
        { "month",
          [](const QString &l) { return LedgerDatePresentation::month("2024-09", l); },
          { "2024年9月", "September 2024", "tháng 9 năm 2024", "September 2024" } },
        { "year",
          [](const QString &l) {
              // Only the year of the anchor shows, although it lies in the middle of July.
              return LedgerDatePresentation::period(
                  periodAt(LedgerPeriodKind::year, { 2023, 7, 4 }), l);
          },
          { "2023年", "2023", "2023", "2023" } },
        // Days before 1582 stay on the proleptic Gregorian calendar the day ids count in.
        { "year 999 day",
          [](const QString &l) { return LedgerDatePresentation::day("0999-03-01", l); },
          { "999年3月1日", "1 Mar 999", "1 thg 3, 999", "Mar 1, 999" } },
        { "year 999 week",
          [](const QString &l) {
              // 1 January 999 is a Tuesday in the proleptic calendar, so the week begins on 31
              // December 998. The Julian calendar would put both days on other dates.
              return LedgerDatePresentation::period(periodAt(LedgerPeriodKind::week, { 999, 1, 1 }),
                                                    l);
          },
          { "998年12月31日至999年1月6日", "31 Des 998\u2009–\u20096 Jan 999",
            "Ngày 31 tháng 12 năm 998 - Ngày 06 tháng 1 năm 999",
            "Dec 31, 998\u2009–\u2009Jan 6, 999" } },
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.title(kLocales[i]), QString::fromUtf8(c.texts[i]))
                << c.what << " " << kLocales[i];
    }
}

// A day needs three numbers and a month two, so "2024-03" fails as a day and "2024-09-01" as a
// month. Dates that don't exist, such as 30 February, fail as well and are not moved to the next
// valid day. In a range, one bad end is enough to show both as given, joined by a dash between
// ordinary spaces.
TEST(LedgerDatePresentationTest, UnreadableIdentifiersAreShownAsGiven)
{
    const LedgerClock::Override clock({ {}, QTimeZone("Europe/Berlin"), {} });
    struct Case
    {
        // Holds the finished title, not a function, so the titles are made while the table is
        // built. The override above has to come first for that reason.
        QString title;
        const char *expected;
    } cases[] = {
        { LedgerDatePresentation::day("2024-02-30", "en-US"), "2024-02-30" },
        { LedgerDatePresentation::day("2023-02-29", "en-US"), "2023-02-29" },
        { LedgerDatePresentation::day("2024-03", "en-US"), "2024-03" },
        { LedgerDatePresentation::day("abc", "zh-CN"), "abc" },
        { LedgerDatePresentation::day("0000-01-01", "en-US"), "0000-01-01" },
        { LedgerDatePresentation::day("99999999999-01-01", "en-US"), "99999999999-01-01" },
        { LedgerDatePresentation::range("2024-13-01", "2024-12-31", "en-US"),
          "2024-13-01 – 2024-12-31" },
        { LedgerDatePresentation::range("2024-12-01", "", "en-US"), "2024-12-01 – " },
        { LedgerDatePresentation::month("2024-13", "en-US"), "2024-13" },
        { LedgerDatePresentation::month("2024-09-01", "en-US"), "2024-09-01" },
        { LedgerDatePresentation::month("", "en-US"), "" },
        // Lenient reading: empty pieces, a plus sign, leading zeros, non-numbers skipped.
        { LedgerDatePresentation::day("2024--+03-007", "en-US"), "Mar 7, 2024" },
        { LedgerDatePresentation::day("2024-x-03-07", "en-US"), "Mar 7, 2024" },
        { LedgerDatePresentation::month("+2024-9", "en-US"), "September 2024" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.title, QString::fromUtf8(c.expected));
}

// The zones lie at +14, -11 and -3 hours from UTC. A date built in one zone and formatted in
// another would show the day before or after in at least one of them.
TEST(LedgerDatePresentationTest, AgreeingTitlesAndZonesFarFromUtc)
{
    for (const char *zone : { "Pacific/Kiritimati", "Pacific/Pago_Pago", "America/Sao_Paulo" }) {
        const LedgerClock::Override clock({ {}, QTimeZone(zone), {} });
        for (const char *locale : kLocales) {
            // A range that starts and ends on the same day must read as that day alone, without a
            // dash.
            EXPECT_EQ(LedgerDatePresentation::range("2024-05-06", "2024-05-06", locale),
                      LedgerDatePresentation::day("2024-05-06", locale));
            // São Paulo had no midnight on this day, so the anchor can't be at 00:00 there; the
            // title must still be that of November.
            const LedgerPeriod month = periodAt(LedgerPeriodKind::month, { 2018, 11, 4 });
            EXPECT_EQ(LedgerDatePresentation::period(month, locale),
                      LedgerDatePresentation::month("2018-11", locale));
        }
        EXPECT_EQ(LedgerDatePresentation::day("2018-11-04", "en-US"), "Nov 4, 2018") << zone;
        // Two neighbouring days make a shift at either end visible, as the year would change too.
        EXPECT_EQ(LedgerDatePresentation::range("2024-12-31", "2025-01-01", "en-US"),
                  "Dec 31, 2024\u2009–\u2009Jan 1, 2025")
            << zone;
    }
}

// Unlike LedgerMonth::title, these titles ignore the calendar of the system: the year stays 2024
// and does not become 2567.
TEST(LedgerDatePresentationTest, NonGregorianSystemCalendarDoesNotChangeTitles)
{
    const LedgerClock::Override clock({ {}, QTimeZone("Asia/Bangkok"), "buddhist" });
    EXPECT_EQ(LedgerDatePresentation::month("2024-09", "en-US"), "September 2024");
    EXPECT_EQ(LedgerDatePresentation::day("2024-09-01", "zh-CN"), "2024年9月1日");
}

} // namespace
