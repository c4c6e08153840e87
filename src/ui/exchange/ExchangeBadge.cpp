/*
 * Draws a fixed-size capsule with a short text centred in it. The size follows from the text and
 * the widget's font, and the colours are looked up from the palette at each paint, so
 * changeEvent() only has to ask for a new layout or a repaint.
 */
#include "exchange/ExchangeBadge.h"

#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kBadgeHorizontalPadding = 8;
constexpr int kBadgeVerticalPadding = 4;

} // namespace

ExchangeBadge::ExchangeBadge(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setFont(ledgerFont(LedgerTextSize::TextStyle::caption, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize ExchangeBadge::sizeHint() const
{
    // A text 40 wide and 14 high gives a badge of 56 by 22.
    const QFontMetrics metrics = fontMetrics();
    return { metrics.horizontalAdvance(m_text) + 2 * kBadgeHorizontalPadding,
             metrics.height() + 2 * kBadgeVerticalPadding };
}

void ExchangeBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const QRectF capsule = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(LedgerTheme::selected(scheme));
    // Half the height as radius makes the ends full semicircles.
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.setPen(LedgerTheme::accent(scheme));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

void ExchangeBadge::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    if (event->type() == QEvent::PaletteChange)
        update();
}
