#include "foundation/LedgerPlate.h"

#include <QPainter>

void paintLedgerPlate(QWidget &widget, LedgerPlateFill fill, qreal radius)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill(LedgerTheme::scheme(widget.palette())));
    painter.drawRoundedRect(QRectF(widget.rect()), radius, radius);
}

LedgerPlate::LedgerPlate(LedgerPlateFill fill, qreal radius, QWidget *parent)
    : QWidget(parent), m_fill(fill), m_radius(radius)
{
}

void LedgerPlate::paintEvent(QPaintEvent *)
{
    paintLedgerPlate(*this, m_fill, m_radius);
}
