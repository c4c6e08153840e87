/*
 * Works out bar widths, labelled slots and label texts from plain numbers and ids, without
 * touching a chart.
 */
#include "shared/TrendChartGeometry.h"

#include "period/IcuDateFormat.h"
#include "period/LedgerClock.h"
#include "shared/LedgerDate.h"

#include <algorithm>
#include <cmath>

namespace TrendChartGeometry {

double barWidth(double width, qsizetype rowCount, const TrendChartMetrics &metrics)
{
    const double slotCount = double(std::max<qsizetype>(rowCount, 1));
    // A width below the inset makes the share negative, which the lower bound then lifts to
    // minimumBar.
    const double bar = (width - metrics.horizontalInset) / slotCount * metrics.barFraction;
    return std::min(std::max(bar, metrics.minimumBar), metrics.maximumBar);
}

QList<qsizetype> tickIndices(qsizetype rowCount, double width, const TrendChartMetrics &metrics)
{
    QList<qsizetype> indices;
    if (rowCount <= 0)
        return indices;
    const qsizetype divisor
        = width < metrics.wideFrom ? metrics.narrowDivisor : metrics.wideDivisor;
    // Rounds up, so stepping gives at most divisor ticks: 31 rows with a divisor of 5 step by 35 /
    // 5 = 7, giving 0, 7, 14, 21 and 28.
    const qsizetype step
        = std::max<qsizetype>((rowCount + divisor - 1) / std::max<qsizetype>(divisor, 1), 1);
    for (qsizetype i = 0; i < rowCount; i += step)
        indices.append(i);
    // The last slot is labelled even off the step, so 30 joins that list as a sixth tick.
    if (indices.last() != rowCount - 1)
        indices.append(rowCount - 1);
    return indices;
}

QStringList ticks(const QStringList &ids, double width, const TrendChartMetrics &metrics)
{
    QStringList chosen;
    for (qsizetype index : tickIndices(ids.size(), width, metrics))
        chosen.append(ids.at(index));
    return chosen;
}

QString shortDate(const QString &id, LedgerPeriodKind kind, const QString &locale)
{
    const std::optional<QDateTime> date = ledgerDate(id);
    // An id that is no date serves as its own label.
    if (!date)
        return id;
    // A year's slots are months and show a short month name; other periods show the day's number.
    const QString skeleton
        = kind == LedgerPeriodKind::year ? QStringLiteral("MMM") : QStringLiteral("d");
    return IcuDateFormat::day(date->date(), locale, skeleton, LedgerClock::timeZone(),
                              LedgerClock::systemCalendar());
}

} // namespace TrendChartGeometry
