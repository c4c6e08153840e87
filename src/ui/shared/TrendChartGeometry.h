#pragma once

#include "period/LedgerPeriod.h"

#include <QList>
#include <QString>
#include <QStringList>

// The numbers a trend chart's layout depends on. Each chart of the client has its own set: the
// compact summary preview and the report's trend card differ only in these.
struct TrendChartMetrics
{
    double horizontalInset = 54; // points of the chart's width the axes take
    double barFraction = 0.25; // share of a slot's width one bar takes
    double minimumBar = 2;
    double maximumBar = 8;
    double wideFrom = 520; // a chart this wide or wider labels more of its slots
    int narrowDivisor = 4; // aim for about this many labels when narrow
    int wideDivisor = 8; // and this many when wide
    int valueMarks = 3; // values the amount axis aims to label

    // The summary page's preview.
    [[nodiscard]] static TrendChartMetrics preview() { return {}; }
};

// Pure layout of a trend chart: which slots get an axis label, how wide a bar is and what an
// axis label reads. Widgets call these on every resize; tests call them directly.
namespace TrendChartGeometry {

// The width of one bar in points for `rowCount` slots across `width` points, held between the
// metrics' minimum and maximum.
[[nodiscard]] double barWidth(double width, qsizetype rowCount, const TrendChartMetrics &metrics);

// The indices of the slots that get a label: every step-th slot from the first and always the
// last one, where the step spreads about the metrics' divisor of labels over the slots.
[[nodiscard]] QList<qsizetype> tickIndices(qsizetype rowCount, double width,
                                           const TrendChartMetrics &metrics);
[[nodiscard]] QStringList ticks(const QStringList &ids, double width,
                                const TrendChartMetrics &metrics);

// The label of a slot: the day of the month for a week or a month, the abbreviated month name
// for a year, in the system's calendar and the interface locale; an id that is no day stays as
// given.
[[nodiscard]] QString shortDate(const QString &id, LedgerPeriodKind kind, const QString &locale);

} // namespace TrendChartGeometry
