/*
 * Checks that the first day of the week follows the interface language, both in a standalone
 * calendar and in the popup calendar of a date field. A table of locales drives the first test
 * through the lookup, the calendar and the field in turn. The second test sets one field up twice,
 * as a change of language would.
 */
#include "foundation/DatePickers.h"

#include <QCalendarWidget>
#include <QDateEdit>

#include <gtest/gtest.h>

namespace {

struct WeekCase
{
    const char *locale;
    Qt::DayOfWeek first;
};

// As the locale data has it: only Vietnamese starts the week on Monday.
constexpr WeekCase kWeeks[]{ { "zh-CN", Qt::Sunday },
                             { "en-US", Qt::Sunday },
                             { "id-ID", Qt::Sunday },
                             { "vi-VN", Qt::Monday } };

TEST(DatePickersTest, TheWeekStartsOnTheInterfaceLanguagesFirstDay)
{
    for (const WeekCase &week : kWeeks) {
        const QString locale = QString::fromLatin1(week.locale);
        EXPECT_EQ(DatePickers::firstDayOfWeek(locale), week.first) << week.locale;
        QCalendarWidget calendar;
        DatePickers::setLocale(&calendar, locale);
        EXPECT_EQ(calendar.firstDayOfWeek(), week.first) << week.locale;
        QDateEdit field(QDate(2025, 3, 4));
        DatePickers::setUp(&field, locale);
        ASSERT_NE(field.calendarWidget(), nullptr) << week.locale;
        EXPECT_EQ(field.calendarWidget()->firstDayOfWeek(), week.first) << week.locale;
        // The date text stays year first whatever the locale; only the calendar's week changes.
        EXPECT_EQ(field.text(), QStringLiteral("2025-03-04")) << week.locale;
    }
}

TEST(DatePickersTest, ADateFieldFollowsALanguageChangeWithTheSameCalendar)
{
    QDateEdit field(QDate(2025, 3, 4));
    DatePickers::setUp(&field, QStringLiteral("en-US"));
    // Held from the first set-up, to show that the second changes this calendar and does not
    // replace it.
    QCalendarWidget *calendar = field.calendarWidget();
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
    DatePickers::setUp(&field, QStringLiteral("vi-VN"));
    EXPECT_EQ(field.calendarWidget(), calendar);
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(calendar->locale(), QLocale(QStringLiteral("vi-VN")));
}

} // namespace
