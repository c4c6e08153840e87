/*
 * Works out the periods and text keys the controls use, changing nothing it is given. withKind and
 * stepped derive from the period passed in; current and around start from LedgerClock's time or
 * zone, and earlier builds on current.
 */
#include "shared/LedgerPeriodChoices.h"

#include "foundation/LedgerTextMetrics.h"
#include "period/LedgerClock.h"
#include "shared/PeriodControlCopy.h"

#include <algorithm>

namespace LedgerPeriodChoices {

LedgerPeriod withKind(const LedgerPeriod &period, LedgerPeriodKind kind)
{
    return period.withKind(kind);
}

LedgerPeriod stepped(const LedgerPeriod &period, int step)
{
    return period.stepped(step);
}

LedgerPeriod current(LedgerPeriodKind kind)
{
    return LedgerPeriod(kind, LedgerClock::now());
}

QList<LedgerPeriod> earlier(LedgerPeriodKind kind)
{
    // Read once, so all the entries count back from the same moment even if midnight passes
    // meanwhile.
    const LedgerPeriod today = current(kind);
    QList<LedgerPeriod> periods;
    periods.reserve(kEarlierPeriods);
    for (int i = 1; i <= kEarlierPeriods; ++i)
        periods.append(today.stepped(-i));
    return periods;
}

LedgerPeriod around(LedgerPeriodKind kind, const QDate &day)
{
    const LedgerCalendar calendar(LedgerClock::timeZone());
    return LedgerPeriod(kind, calendar.startOfDay(day));
}

QString previousKey(LedgerPeriodKind kind)
{
    // The navigator looks this key up in PeriodControlCopy, so prefix and raw value must match an
    // entry there.
    return QStringLiteral("previous-") + LedgerPeriodKinds::rawValue(kind);
}

QString nextKey(LedgerPeriodKind kind)
{
    return QStringLiteral("next-") + LedgerPeriodKinds::rawValue(kind);
}

QString currentKey(LedgerPeriodKind kind)
{
    return QStringLiteral("current-") + LedgerPeriodKinds::rawValue(kind);
}

double kindPickerMinimumWidth(const QString &locale, double labelSize)
{
    double widest = 0;
    for (LedgerPeriodKind kind : LedgerPeriodKinds::allCases()) {
        const QString option = PeriodControlCopy::text(LedgerPeriodKinds::rawValue(kind), locale);
        widest = std::max(widest, LedgerTextMetrics::width(option, labelSize, QFont::Medium));
    }
    // Each segment gets the widest option's room: with three kinds, a widest text of 50 gives (50
    // + 24) × 3 + 6 = 228.
    return (widest + 24) * LedgerPeriodKinds::allCases().size() + 6;
}

} // namespace LedgerPeriodChoices
