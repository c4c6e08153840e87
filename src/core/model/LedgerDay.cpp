#include "model/LedgerDay.h"

#include <QDate>

namespace LedgerDay {

QString localGregorian(const QDateTime &moment, const QTimeZone &timeZone)
{
    // QDate is the proleptic Gregorian calendar; asprintf formats without any locale, so the
    // digits are ASCII and never grouped.
    const QDate day = moment.toTimeZone(timeZone).date();
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

} // namespace LedgerDay
