/*
 * Answers for the time, zone and calendar by walking a chain of overrides from the innermost
 * outwards, then asking the system. An override links itself in when constructed and out when
 * destroyed.
 */
#include "period/LedgerClock.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>

#include <memory>

namespace LedgerClock {

namespace {

Override *innermost = nullptr;

QString icuDefaultCalendar()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::Locale::getDefault(), status));
    // Falls back to Gregorian when ICU cannot create a calendar for the default locale.
    if (U_FAILURE(status) || !calendar)
        return QStringLiteral("gregorian");
    return QString::fromLatin1(calendar->getType());
}

} // namespace

Override::Override(Values values) : m_values(std::move(values)), m_outer(innermost)
{
    innermost = this;
}

Override::~Override()
{
    // Restores the previous head, which is right only when overrides end in reverse order of
    // creation, as nested scopes do.
    innermost = m_outer;
}

QDateTime now()
{
    // An override without this value is skipped, so one that sets just the zone leaves an outer
    // fixed time in force.
    for (const Override *o = innermost; o; o = o->m_outer) {
        if (o->m_values.now)
            return *o->m_values.now;
    }
    return QDateTime::currentDateTime();
}

QTimeZone timeZone()
{
    for (const Override *o = innermost; o; o = o->m_outer) {
        if (o->m_values.timeZone)
            return *o->m_values.timeZone;
    }
    return QTimeZone::systemTimeZone();
}

QString systemCalendar()
{
    for (const Override *o = innermost; o; o = o->m_outer) {
        if (o->m_values.systemCalendar)
            return *o->m_values.systemCalendar;
    }
    return icuDefaultCalendar();
}

} // namespace LedgerClock
