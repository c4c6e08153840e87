#pragma once

#include "foundation/LedgerTheme.h"

#include <QMap>
#include <QRect>
#include <QString>

class QPainter;

// The symbol at the start of a row of records or categories: tinted with the colour of a
// transaction kind, or in ink when neutral (and for a kind without a palette colour). Drawn
// 16 points tall, centred in a frame 20 points wide and 24 high.
namespace LedgerCategoryIcon {

inline constexpr QSize kFrame{ 20, 24 };

[[nodiscard]] QColor color(const QString &kind, bool neutral, LedgerTheme::ColorScheme scheme,
                           const QMap<QString, QString> &transactionColors);

// Draws the symbol centred in `frame`.
void paint(QPainter *painter, const QRect &frame, const QString &symbol, const QColor &color);

} // namespace LedgerCategoryIcon
