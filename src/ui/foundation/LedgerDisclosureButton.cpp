/*
 * Draws a checkable tool button with a chevron at its left, turned a quarter when checked. The
 * room for the chevron is added to both size hints and taken from the label's rectangle by the
 * same amount when painting, so the label keeps the width it asked for.
 */
#include "foundation/LedgerDisclosureButton.h"

#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <cmath>

LedgerDisclosureButton::LedgerDisclosureButton(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::toggled, this, qOverload<>(&QWidget::update));
}

int LedgerDisclosureButton::chevronSide() const
{
    // QFontInfo gives a pixel size even for a font set in points, where QFont reports -1. At 14
    // pixels, 9.8 rounds to a side of 10, and the chevron's room is 4 + 10 + 6 = 20.
    return std::max(1, int(std::lround(QFontInfo(font()).pixelSize() * 0.7)));
}

int LedgerDisclosureButton::chevronRoom() const
{
    return 4 + chevronSide() + 6;
}

QRect LedgerDisclosureButton::chevronRect() const
{
    const int side = chevronSide();
    return QRect(4, (height() - side) / 2, side, side);
}

QSize LedgerDisclosureButton::sizeHint() const
{
    return QToolButton::sizeHint() + QSize(chevronRoom(), 0);
}

QSize LedgerDisclosureButton::minimumSizeHint() const
{
    return QToolButton::minimumSizeHint() + QSize(chevronRoom(), 0);
}

void LedgerDisclosureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The chevron alone shows the open state, so the style must not draw a checked or pressed
    // face.
    option.state &= ~(QStyle::State_On | QStyle::State_Sunken);
    option.rect = rect().adjusted(chevronRoom(), 0, 0, 0);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QRect place = chevronRect();
    const QColor colour = LedgerTheme::muted(LedgerTheme::scheme(palette()));
    // Drawn heavy, as a small mark must be to read at its size.
    const QPixmap chevron = SymbolIcon::pixmap(QStringLiteral("chevron.right"), place.size(),
                                               colour, devicePixelRatioF(), QFont::Bold);
    painter.save();
    if (!isEnabled())
        painter.setOpacity(0.5);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the origin to the chevron's centre makes the rotation turn it in place; the pixmap is
    // then drawn half its side up and left.
    painter.translate(QRectF(place).center());
    // Turned a quarter down while the group is open.
    if (isChecked())
        painter.rotate(90);
    painter.drawPixmap(QPointF(-place.width() / 2.0, -place.height() / 2.0), chevron);
    painter.restore();
}
