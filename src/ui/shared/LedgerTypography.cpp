#include "shared/LedgerTypography.h"

#include "foundation/LedgerTextSize.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace LedgerTypography {

double scale()
{
    return std::max(0.5, LedgerTextSize::scale());
}

QFont sized(double points, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(points * scale()))));
    font.setWeight(weight);
    return font;
}

QFont font(Style style, QFont::Weight weight)
{
    const LedgerTextSize::TextStyleMetrics metrics = LedgerTextSize::metrics(style);
    return sized(metrics.points, weight == QFont::Normal ? metrics.weight : weight);
}

} // namespace LedgerTypography
