#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Draws a symbol name (a category's `symbol`, a page's or button's symbol) as a single-colour
// icon. Unknown names draw a neutral fallback, never nothing.
namespace SymbolIcon {

// The symbol in `color`, fitted and centred in `size` (device-independent pixels), rendered at
// `devicePixelRatio` so it stays sharp on high-density screens. An empty size gives a null pixmap.
QPixmap pixmap(const QString &symbol, const QSize &size, const QColor &color,
               qreal devicePixelRatio = 1.0);

// The same, drawn in `weight`: the drawings' strokes are laid down for the regular weight and
// grow with a heavier one, as a symbol's strokes follow the weight of the text beside it.
QPixmap pixmap(const QString &symbol, const QSize &size, const QColor &color,
               qreal devicePixelRatio, QFont::Weight weight);

// An icon that renders the symbol in `color` at whatever size and density it is asked for.
QIcon icon(const QString &symbol, const QColor &color);

} // namespace SymbolIcon
