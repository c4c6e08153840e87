#include "foundation/LedgerTextSize.h"

#include "foundation/ShellFonts.h"

#include <QGuiApplication>

namespace LedgerTextSize {

double scale(const QFont &font)
{
    return ShellFonts::points(font) / kStandardPoints;
}

double scale()
{
    return scale(QGuiApplication::font());
}

bool isAccessibilitySize(const QFont &font)
{
    return scale(font) >= kAccessibilityFactor;
}

bool isAccessibilitySize()
{
    return isAccessibilitySize(QGuiApplication::font());
}

double scaled(double length)
{
    return length * scale();
}

double points(TextStyle style)
{
    switch (style) {
    case TextStyle::caption:
        return scaled(11);
    case TextStyle::subheadline:
        return scaled(12);
    case TextStyle::body:
        return scaled(13);
    case TextStyle::headline:
        return scaled(14);
    case TextStyle::title3:
        return scaled(17);
    }
    return scaled(13);
}

QFont font(const QFont &base, TextStyle style)
{
    return ShellFonts::sized(base, points(style),
                             style == TextStyle::headline ? QFont::DemiBold : base.weight());
}

} // namespace LedgerTextSize
