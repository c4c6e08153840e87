#include "exchange/ExchangeCard.h"

#include "foundation/LedgerTheme.h"

#include <QPainter>

namespace {

constexpr qreal kCardRadius = 10;

} // namespace

ExchangeCard::ExchangeCard(bool outlined, QWidget *parent) : QFrame(parent), m_outlined(outlined)
{
    setFrameShape(QFrame::NoFrame);
}

void ExchangeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    painter.setBrush(LedgerTheme::background(scheme));
    if (m_outlined) {
        // A one-point line whose outer half would fall outside the card is drawn half a point in.
        painter.setPen(QPen(LedgerTheme::rule(scheme), 1));
        const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(edge, kCardRadius - 0.5, kCardRadius - 0.5);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    }
}
