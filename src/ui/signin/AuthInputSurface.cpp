/*
 * Gives a line edit a frame and background that the widget paints itself. paintEvent draws the
 * style's frame first, then QLineEdit puts its text and cursor on top, which leaves the frame
 * visible only while the Base colour is transparent. applyPalette sets that at construction and
 * again after a palette change.
 */
#include "signin/AuthInputSurface.h"

#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"

#include <QEvent>
#include <QPainter>

AuthInputSurface::AuthInputSurface(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(12, 10, 12, 10);
    setMinimumHeight(kMinimumHeight);
    setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::body));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyPalette();
}

AuthInputSurface::Outline AuthInputSurface::outline(bool focused, LedgerTheme::ColorScheme scheme)
{
    if (focused)
        return { LedgerTheme::accent(scheme), LedgerStyle::kInputFocusedLine };
    return { LedgerTheme::rule(scheme), 1 };
}

AuthInputSurface::Outline AuthInputSurface::currentOutline() const
{
    return outline(hasFocus(), LedgerTheme::scheme(palette()));
}

void AuthInputSurface::paintEvent(QPaintEvent *event)
{
    {
        // The same frame as every line edit of the style, at this input's larger size.
        QPainter painter(this);
        LedgerStyle::drawInputFrame(&painter, QRectF(rect()), hasFocus(), palette());
    }
    // The block above has closed its painter by now; a widget takes one active painter at a time,
    // and the base class opens its own.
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
    // setPalette below sends a new PaletteChange, which returns here through changeEvent; this
    // check stops the second round.
    if (colours.color(QPalette::Base) == Qt::transparent)
        return;
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
}
