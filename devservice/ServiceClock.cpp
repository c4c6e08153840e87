/*
 * Shifts the system's UTC time by the stored offset and formats times as sortable text.
 */
#include "ServiceClock.h"

#include <QTimeZone>

QDateTime ServiceClock::now() const
{
    return QDateTime::currentDateTimeUtc().addSecs(m_offsetSeconds);
}

QString ServiceClock::timestamp(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}
