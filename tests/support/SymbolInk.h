#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <cstdlib>

// The colour a single-colour symbol was drawn in: that of its most opaque pixel, where the edge
// smoothing has not thinned it.
inline QColor symbolInk(const QPixmap &symbol)
{
    const QImage image = symbol.toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink;
    int alpha = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > alpha) {
                alpha = pixel.alpha();
                ink = pixel;
            }
        }
    }
    ink.setAlpha(255);
    return ink;
}

// Whether two colours match within the rounding that drawing with partial cover leaves.
inline bool sameInk(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
        && std::abs(a.blue() - b.blue()) <= 3;
}
