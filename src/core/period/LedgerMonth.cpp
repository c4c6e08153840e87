/*
 * Converts between an instant, a year and month pair, its identifier and its title, asking
 * LedgerClock for the current time zone in each conversion that needs one.
 */
#include "period/LedgerMonth.h"

#include "period/IcuDateFormat.h"
#include "period/LedgerClock.h"

LedgerMonth::LedgerMonth(const QDateTime &date)
{
    const QDate day = date.toTimeZone(LedgerClock::timeZone()).date();
    if (day.isValid()) {
        year = day.year();
        month = day.month();
    }
}

QString LedgerMonth::id() const
{
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

QDateTime LedgerMonth::date() const
{
    const QDateTime first = QDate(year, month, 1).startOfDay(LedgerClock::timeZone());
    return first.isValid() ? first : LedgerClock::now();
}

QString LedgerMonth::title(const QString &locale) const
{
    const QTimeZone zone = LedgerClock::timeZone();
    // date() may have fallen back to now, so the day is taken again in the same zone the formatter
    // is given.
    return IcuDateFormat::day(date().toTimeZone(zone).date(), locale, QStringLiteral("yMMMM"), zone,
                              LedgerClock::systemCalendar());
}
