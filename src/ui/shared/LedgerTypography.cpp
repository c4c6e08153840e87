#include "shared/LedgerTypography.h"

#include "foundation/LedgerTextSize.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace LedgerTypography {

namespace {

// The ledger's styles in standard points; those the interface shares come from its table.
double stylePoints(Style style)
{
    using LedgerTextSize::TextStyle;
    switch (style) {
    case Style::caption2:
        return 10;
    case Style::caption:
        return LedgerTextSize::points(TextStyle::caption) / scale();
    case Style::subheadline:
        return LedgerTextSize::points(TextStyle::subheadline) / scale();
    case Style::body:
        return LedgerTextSize::points(TextStyle::body) / scale();
    case Style::headline:
        return LedgerTextSize::points(TextStyle::headline) / scale();
    case Style::title3:
        return LedgerTextSize::points(TextStyle::title3) / scale();
    case Style::title2:
        return 20;
    }
    return 13;
}

} // namespace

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
    const bool headline = style == Style::headline && weight == QFont::Normal;
    return sized(stylePoints(style), headline ? QFont::DemiBold : weight);
}

} // namespace LedgerTypography
