/*
 * Lays a picture and a text side by side in one row and keeps the picture in step with the text.
 * The constructor and the setters for symbol, colour and font end in redrawSymbol, which reads
 * font and colour back from the text label, so a setter must change the label before it redraws.
 */
#include "exchange/ExchangeSymbolLabel.h"

#include "foundation/LedgerLabel.h"
#include "foundation/SymbolIcon.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

ExchangeSymbolLabel::ExchangeSymbolLabel(const QString &symbol, LedgerTextSize::TextStyle style,
                                         bool secondary, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_image(new QLabel(this)),
      m_text(ledgerLabel(style, secondary, true, this))
{
    m_image->setAlignment(Qt::AlignCenter);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The symbol stands by the first line however many lines the text takes.
    row->addWidget(m_image, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    redrawSymbol();
}

void ExchangeSymbolLabel::setText(const QString &text)
{
    m_text->setText(text);
    setAccessibleName(text);
}

QString ExchangeSymbolLabel::text() const
{
    return m_text->text();
}

void ExchangeSymbolLabel::setSymbol(const QString &symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    redrawSymbol();
}

// Setting the label's palette sends no change event to this widget, so the redraw is called here.
// An empty colour puts back a default QPalette, which lets the label inherit its colours again.
void ExchangeSymbolLabel::setColor(const std::optional<QColor> &color)
{
    m_color = color;
    QPalette palette = m_text->palette();
    if (color)
        palette.setColor(m_text->foregroundRole(), *color);
    else
        palette = QPalette();
    m_text->setPalette(palette);
    redrawSymbol();
}

void ExchangeSymbolLabel::setTextFont(const QFont &font)
{
    m_text->setFont(font);
    redrawSymbol();
}

// A palette change on this widget, such as a theme switch, can alter the inherited ink that the
// drawn pixmap has already baked in.
void ExchangeSymbolLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        redrawSymbol();
}

int ExchangeSymbolLabel::symbolSide(const QFont &font)
{
    // A font 20 pixels high gives a side of 16; the floor of 1 keeps the pixmap from being empty.
    return std::max(1, int(std::lround(QFontMetrics(font).height() * 0.8)));
}

void ExchangeSymbolLabel::redrawSymbol()
{
    const int side = symbolSide(m_text->font());
    m_image->setFixedSize(side, QFontMetrics(m_text->font()).lineSpacing());
    const QColor tint = m_color.value_or(m_text->palette().color(m_text->foregroundRole()));
    m_image->setPixmap(
        SymbolIcon::pixmap(m_symbol, QSize(side, side), tint, m_image->devicePixelRatioF()));
}
