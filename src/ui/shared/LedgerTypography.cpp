#include "shared/LedgerTypography.h"

#include "foundation/LedgerTextSize.h"

#include <QGuiApplication>

#include <algorithm>

namespace LedgerTypography {

double scale()
{
    return std::max(0.5, LedgerTextSize::scale());
}

QFont sized(double points, QFont::Weight weight)
{
    return LedgerTextSize::sized(QGuiApplication::font(), points, weight);
}

QFont font(Style style, QFont::Weight weight)
{
    // A text that names no weight of its own takes its style's (the headline's semibold).
    return LedgerTextSize::font(
        style, weight == QFont::Normal ? LedgerTextSize::metrics(style).weight : weight);
}

} // namespace LedgerTypography
