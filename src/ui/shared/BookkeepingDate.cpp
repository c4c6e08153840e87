/*
 * Turns a day text into noon of that day in two gates, first its shape and then the calendar, so
 * the number slices are cut only from text known to hold digits.
 */
#include "shared/BookkeepingDate.h"

#include "model/LedgerDay.h"
#include "period/LedgerClock.h"

#include <QDate>
#include <QTime>

namespace {

bool isDayShape(const QString &text)
{
    if (text.size() != 10)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool dash = i == 4 || i == 7;
        // Comparing code units refuses full-width and other non-ASCII digits.
        if (dash ? c != u'-' : (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

} // namespace

namespace BookkeepingDate {

std::optional<QDateTime> date(const QString &day)
{
    if (!isDayShape(day))
        return std::nullopt;
    // "2024-04-31" has the right shape but gives an invalid QDate, so it ends here.
    const QDate calendarDay(day.left(4).toInt(), day.mid(5, 2).toInt(), day.right(2).toInt());
    if (!calendarDay.isValid())
        return std::nullopt;
    const QTimeZone zone = LedgerClock::timeZone();
    const QDateTime noon(calendarDay, QTime(12, 0), zone);
    // The round trip through the ledger's day text refuses any day the calendar would roll over.
    if (!noon.isValid() || LedgerDay::localGregorian(noon, zone) != day)
        return std::nullopt;
    return noon;
}

} // namespace BookkeepingDate
