#include "signin/AuthInputSurface.h"

#include "signin/SignInTypography.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

AuthInputSurface::AuthInputSurface(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(12, 10, 12, 10);
    setMinimumHeight(kMinimumHeight);
    setFont(SignInTypography::font(SignInTypography::Style::body));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyPalette();
}

AuthInputSurface::Outline AuthInputSurface::outline(bool focused, LedgerTheme::ColorScheme scheme)
{
    if (focused)
        return { LedgerTheme::accent(scheme), 1.5 };
    return { LedgerTheme::rule(scheme), 1 };
}

AuthInputSurface::Outline AuthInputSurface::currentOutline() const
{
    return outline(m_showsFocus && hasFocus(), LedgerTheme::scheme(palette()));
}

void AuthInputSurface::setShowsFocus(bool shows)
{
    m_showsFocus = shows;
    update();
}

void AuthInputSurface::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Outline line = currentOutline();
        // Stroked inside the edge: the rectangle shrinks by half the line width.
        const qreal inset = line.width / 2;
        const QRectF frame = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        QPainterPath shape;
        shape.addRoundedRect(frame, kCornerRadius, kCornerRadius);
        painter.fillPath(shape, LedgerTheme::surface(LedgerTheme::scheme(palette())));
        painter.setPen(QPen(line.color, line.width));
        painter.drawPath(shape);
    }
    QLineEdit::paintEvent(event);
}

void AuthInputSurface::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    update();
}

void AuthInputSurface::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

void AuthInputSurface::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void AuthInputSurface::applyPalette()
{
    // The surface is painted here; the line edit's own panel must not cover it.
    QPalette colours = palette();
    if (colours.color(QPalette::Base) == Qt::transparent)
        return;
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
}
