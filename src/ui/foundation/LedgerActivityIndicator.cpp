/*
 * Turns an open arc while its widget is visible: a timer, started on show and stopped on hide,
 * steps an angle, and each repaint passes that angle to a static painter that keeps no state.
 */
#include "foundation/LedgerActivityIndicator.h"

#include <QPainter>

LedgerActivityIndicator::LedgerActivityIndicator(QWidget *parent, int side)
    : QWidget(parent), m_side(side)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Twelve steps of 30 degrees, 80 ms apart, make a full turn in about 960 ms.
    m_turn.setInterval(80);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void LedgerActivityIndicator::paintArc(QPainter &painter, const QRectF &area, int angle,
                                       const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the negated angle turns
    // clockwise; the inset of 1 keeps the 2 wide pen inside the area.
    painter.drawArc(area.adjusted(1, 1, -1, -1), -angle * 16, 270 * 16);
    painter.restore();
}

void LedgerActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintArc(painter, QRectF(rect()), m_angle, palette().color(QPalette::PlaceholderText));
}

void LedgerActivityIndicator::showEvent(QShowEvent *event)
{
    m_turn.start();
    QWidget::showEvent(event);
}

void LedgerActivityIndicator::hideEvent(QHideEvent *event)
{
    m_turn.stop();
    QWidget::hideEvent(event);
}
