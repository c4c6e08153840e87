/*
 * Turns day, month and period identifiers into localized titles. Text goes through
 * ledgerIdentifierNumbers() and then gregorianDay(), and only a real date reaches IcuDateFormat;
 * other text comes back as the caller wrote it. period() relies on range() for weeks and month()
 * for months, and formats the first day directly for years. No state is kept: the zone is taken
 * from LedgerClock whenever a title is formatted.
 */
#include "period/LedgerDatePresentation.h"

#include "period/IcuDateFormat.h"
#include "period/LedgerClock.h"

#include <climits>
#include <cmath>

namespace {

// A Gregorian day from year, month and day numbers, or none when they name no real day.
std::optional<QDate> gregorianDay(qint64 year, qint64 month, qint64 day)
{
    // Checked on the 64-bit values, because the int casts below could wrap a huge number into a
    // plausible one: month 4294967297 would become 1.
    if (year > INT_MAX || month > 12 || day > 31)
        return std::nullopt;
    const QDate date{ int(year), int(month), int(day) };
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> LedgerDatePresentation::parseDay(const QString &dayID)
{
    const QList<qint64> numbers = ledgerIdentifierNumbers(dayID);
    if (numbers.size() != 3)
        return std::nullopt;
    return gregorianDay(numbers[0], numbers[1], numbers[2]);
}

QString LedgerDatePresentation::day(const QString &dayID, const QString &locale)
{
    const std::optional<QDate> parsed = parseDay(dayID);
    if (!parsed)
        return dayID;
    return IcuDateFormat::day(*parsed, locale, QStringLiteral("yMMMd"), LedgerClock::timeZone());
}

QString LedgerDatePresentation::range(const QString &firstDayID, const QString &lastDayID,
                                      const QString &locale)
{
    const std::optional<QDate> first = parseDay(firstDayID);
    const std::optional<QDate> last = parseDay(lastDayID);
    if (!first || !last)
        return firstDayID + QStringLiteral(" – ") + lastDayID;
    // Compared as dates, not text, so "2024-2-5" and "2024-02-05" give one day title instead of a
    // span.
    if (*first == *last)
        return day(firstDayID, locale);
    return IcuDateFormat::interval(*first, *last, locale, LedgerClock::timeZone());
}

QString LedgerDatePresentation::month(const QString &monthID, const QString &locale)
{
    const QList<qint64> numbers = ledgerIdentifierNumbers(monthID);
    if (numbers.size() != 2)
        return monthID;
    // A month number outside 1…12 is never produced by the system; showing the identifier as
    // given is more honest than letting a calendar roll it into another year.
    const std::optional<QDate> first = gregorianDay(numbers[0], numbers[1], 1);
    if (!first)
        return monthID;
    return IcuDateFormat::day(*first, locale, QStringLiteral("yMMMM"), LedgerClock::timeZone());
}

QString LedgerDatePresentation::period(const LedgerPeriod &period, const QString &locale)
{
    switch (period.kind()) {
    case LedgerPeriodKind::week:
        // end() is the start of the week's last day, so its identifier names Sunday, not the
        // following Monday.
        return range(period.startID(), period.dayID(period.end()), locale);
    case LedgerPeriodKind::month:
        // Seven characters cover year and month: "2024-02-01" becomes "2024-02".
        return month(period.startID().left(7), locale);
    case LedgerPeriodKind::year:
        return IcuDateFormat::day(period.firstDay(), locale, QStringLiteral("y"),
                                  LedgerClock::timeZone());
    }
    return period.id();
}
