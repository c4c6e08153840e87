/*
 * Fills a widget with a rounded theme colour and can stroke a held field's focus ring along the
 * plate's edge. The field's focus events only schedule a repaint; painting reads the focus state
 * afresh.
 */
#include "foundation/LedgerPlate.h"

#include "foundation/LedgerStyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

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

void LedgerPlate::ringFocusOf(QWidget *field)
{
    m_field = field;
    field->installEventFilter(this);
}

void LedgerPlate::paintEvent(QPaintEvent *)
{
    paintLedgerPlate(*this, m_fill, m_radius);
    // Null until ringFocusOf is called, and again once the field is destroyed, as QPointer clears
    // itself.
    if (!m_field)
        return;
    QStyleOption option;
    option.initFrom(m_field);
    if (!LedgerStyle::showsFocusRing(option))
        return;
    QPainter painter(this);
    LedgerStyle::drawFocusRing(&painter, QRectF(rect()), m_radius, palette());
}

bool LedgerPlate::eventFilter(QObject *watched, QEvent *event)
{
    // The event still goes on to the field, which needs it to handle its own focus.
    if (watched == m_field
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}
