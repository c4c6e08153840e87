/*
 * Turns a day text into the start of that day, by way of its three numbers.
 */
#include "shared/LedgerDate.h"

#include "period/LedgerClock.h"
#include "period/LedgerPeriod.h"

#include <limits>

std::optional<QDateTime> ledgerDate(const QString &day)
{
    const QList<qint64> numbers = ledgerIdentifierNumbers(day);
    if (numbers.size() != 3)
        return std::nullopt;
    for (qint64 number : numbers) {
        // Without this range check the casts below could wrap a huge year into a valid one:
        // 4294969321 would become 2025.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    const QDate date{ int(numbers[0]), int(numbers[1]), int(numbers[2]) };
    if (!date.isValid())
        return std::nullopt;
    return LedgerCalendar(LedgerClock::timeZone()).startOfDay(date);
}
