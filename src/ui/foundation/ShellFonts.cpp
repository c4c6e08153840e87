/*
 * Measures and sets fonts in pixels, so a base font given in points scales like any other.
 */
#include "foundation/ShellFonts.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace ShellFonts {

double points(const QFont &base)
{
    // pixelSize() is -1 for a font set in points; QFontInfo then resolves it.
    if (base.pixelSize() > 0)
        return base.pixelSize();
    return QFontInfo(base).pixelSize();
}

QFont sized(const QFont &base, double points, QFont::Weight weight)
{
    QFont font = base;
    font.setPixelSize(std::max(1, int(std::lround(points))));
    font.setWeight(weight);
    return font;
}

QFont scaled(const QFont &base, double factor)
{
    QFont font = base;
    font.setPixelSize(std::max(1, int(std::lround(points(base) * factor))));
    return font;
}

} // namespace ShellFonts
