/*
 * Turns text styles and lengths given for the standard text size into sizes for the current
 * application font. The factor is that font's point size over the standard one; lengths and style
 * sizes are multiplied by it, and the font builders pass the product to ShellFonts. The factor is
 * read afresh on each call, so fonts and lengths obtained earlier do not follow a later change.
 */
#include "foundation/LedgerTextSize.h"

#include "foundation/ShellFonts.h"

#include <QGuiApplication>

#include <cmath>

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

// Halves round away from zero: 5 at a scale of 1.5 is 7.5 and gives 8.
int scaledPixels(double length)
{
    return int(std::lround(scaled(length)));
}

TextStyleMetrics metrics(TextStyle style)
{
    switch (style) {
    case TextStyle::caption2:
        return { 10, QFont::Normal };
    case TextStyle::caption:
        return { 11, QFont::Normal };
    case TextStyle::footnote:
        return { 11.5, QFont::Normal };
    case TextStyle::subheadline:
        return { 12, QFont::Normal };
    case TextStyle::callout:
        return { 12.5, QFont::Normal };
    case TextStyle::body:
        return { 13, QFont::Normal };
    case TextStyle::headline:
        return { 14, QFont::DemiBold };
    case TextStyle::title3:
        return { 17, QFont::Normal };
    case TextStyle::title2:
        return { 20, QFont::Normal };
    case TextStyle::title1:
        return { 22, QFont::Normal };
    case TextStyle::largeTitle:
        return { 26, QFont::Normal };
    }
    // Reached only by a value outside the listed styles, which then measures like body.
    return { 13, QFont::Normal };
}

double points(TextStyle style)
{
    return scaled(metrics(style).points);
}

QFont font(const QFont &base, TextStyle style)
{
    const QFont::Weight weight = metrics(style).weight;
    // A style of normal weight keeps the base's weight, so a bold base stays bold as title3, while
    // headline imposes its semibold.
    return font(base, style, weight == QFont::Normal ? QFont::Weight(base.weight()) : weight);
}

QFont font(const QFont &base, TextStyle style, QFont::Weight weight)
{
    return ShellFonts::sized(base, points(style), weight);
}

QFont font(TextStyle style)
{
    // Passes the style's weight outright, so here the application font's own weight is not
    // inherited.
    return font(QGuiApplication::font(), style, metrics(style).weight);
}

QFont font(TextStyle style, QFont::Weight weight)
{
    return font(QGuiApplication::font(), style, weight);
}

// Expects a size not yet scaled; a result of points() would be scaled twice.
QFont sized(const QFont &base, double standardPoints, QFont::Weight weight)
{
    return ShellFonts::sized(base, scaled(standardPoints), weight);
}

QFont monospacedDigits(const QFont &base)
{
    QFont font = base;
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    return font;
}

} // namespace LedgerTextSize
