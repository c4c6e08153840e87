/*
 * Picks the tint for a row's symbol in color() and draws the symbol with a given tint in paint().
 */
#include "shared/LedgerCategoryIcon.h"

#include "foundation/SymbolIcon.h"

#include <QPaintDevice>
#include <QPainter>

namespace LedgerCategoryIcon {

QColor color(const QString &kind, bool neutral, LedgerTheme::ColorScheme scheme,
             const QMap<QString, QString> &transactionColors)
{
    if (neutral)
        return LedgerTheme::ink(scheme);
    return LedgerTheme::transaction(kind, scheme, transactionColors);
}

void paint(QPainter *painter, const QRect &frame, const QString &symbol, const QColor &color)
{
    const QSize size(16, 16);
    // A 20 by 24 frame at (0, 0) puts the symbol at (2, 4).
    const QPoint origin(frame.left() + (frame.width() - size.width()) / 2,
                        frame.top() + (frame.height() - size.height()) / 2);
    // Asking for the pixmap at the device's ratio keeps it sharp on dense screens; a painter
    // without a device counts as 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(origin, SymbolIcon::pixmap(symbol, size, color, ratio));
}

} // namespace LedgerCategoryIcon
