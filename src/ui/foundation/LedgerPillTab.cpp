/*
 * Measures and paints a checkable tab whose title wraps. The size hints pick a width and pass it
 * to heightForWidth, which lays the title out with the same font and padding as paintEvent, so the
 * lines drawn are the lines measured. The checked state alone decides between the shown and the
 * idle look, and the scheme is read from the palette at each paint.
 */
#include "foundation/LedgerPillTab.h"

#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappedText.h"

#include <QPainter>

#include <algorithm>

namespace {

// Above and below the title's lines when they outgrow the tab's least height.
constexpr int kPillTabVerticalRoom = 8;

} // namespace

LedgerPillTab::Look LedgerPillTab::look(const Shape &shape, bool shown,
                                        LedgerTheme::ColorScheme scheme)
{
    // The shown look is the same for every shape; idleInInk matters only to the tabs not shown.
    if (shown)
        return { LedgerTheme::accent(scheme), LedgerTheme::selected(scheme) };
    return { shape.idleInInk ? LedgerTheme::ink(scheme) : LedgerTheme::muted(scheme),
             QColor(Qt::transparent) };
}

LedgerPillTab::LedgerPillTab(const QString &title, const Shape &shape, QWidget *parent)
    : QAbstractButton(parent), m_shape(shape)
{
    setText(title);
    setCheckable(true);
    // Checking one tab unchecks its auto-exclusive siblings, so tabs that form one choice need a
    // common parent, and separate sets need separate ones.
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
    setProperty(LedgerWrappedText::kStyleProperty, true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QFont LedgerPillTab::titleFont() const
{
    // Measuring and painting both ask here, so an override changes them together.
    return LedgerTextSize::font(font(), LedgerTextSize::TextStyle::subheadline, QFont::Medium);
}

QSize LedgerPillTab::sizeHint() const
{
    // A point of slack so the title does not wrap at exactly its own width.
    const int width
        = LedgerWrappedText::naturalWidth(text(), titleFont()) + 2 * m_shape.padding + 1;
    return { width, heightForWidth(width) };
}

QSize LedgerPillTab::minimumSizeHint() const
{
    // Padding is added without the extra point, as this is the least width and wrapping is
    // expected.
    const int width = LedgerWrappedText::narrowestWidth(text(), titleFont()) + 2 * m_shape.padding;
    return { width, heightForWidth(width) };
}

int LedgerPillTab::heightForWidth(int width) const
{
    // A width smaller than the two paddings still leaves the text 1 to be laid out in.
    const int textWidth = std::max(width - 2 * m_shape.padding, 1);
    const int lines = LedgerWrappedText::height(text(), titleFont(), textWidth);
    return std::max(m_shape.minimumHeight, lines + 2 * kPillTabVerticalRoom);
}

void LedgerPillTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Look colours = look(m_shape, isChecked(), LedgerTheme::scheme(palette()));
    painter.setOpacity(isDown() ? 0.65 : 1.0);
    if (colours.fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.fill);
        painter.drawRoundedRect(QRectF(rect()), m_shape.radius, m_shape.radius);
    }
    painter.setPen(colours.text);
    const QRect textArea = rect().adjusted(m_shape.padding, 0, -m_shape.padding, 0);
    LedgerWrappedText::draw(&painter, textArea, text(), titleFont(),
                            m_shape.alignment | Qt::AlignVCenter);
    // The dimming of a pressed tab ends here, so the focus ring is drawn at full strength.
    painter.setOpacity(1.0);
    LedgerStyle::drawFocusRingFor(&painter, this, m_shape.radius);
}
