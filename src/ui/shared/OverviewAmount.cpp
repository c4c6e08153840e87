/*
 * Shows one money figure and switches between a one-line and a stacked form according to the width
 * it gets. Both texts are made in advance by updateTexts(); measuring the one-line text decides
 * the form, and the short text is drawn under the currency code when stacked. The size hints,
 * heightForWidth() and paintEvent() must agree on fonts, spacing and wrapping, otherwise the
 * layout reserves a height that the drawing does not match.
 */
#include "shared/OverviewAmount.h"

#include "shared/OverviewAmountText.h"
#include "shared/OverviewFigureLayout.h"

#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "money/Money.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStackSpacing = 3;
// Used only for measuring; the dash that is shown comes from OverviewAmountText, so the two must
// stay the same character.
const QString kAbsentAmount = QStringLiteral("—");

// The number wraps anywhere once its own width is used up.
QTextOption numberWrapping()
{
    // An amount may have no blank to break at, so a break inside the digits is allowed when no
    // word boundary fits.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays the text out line by line without drawing it and adds up the line heights. paintEvent()
// repeats the same steps with the same options, so a change to one belongs in both.
int wrappedHeight(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(numberWrapping());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A widget can have zero width before it is laid out; at least one unit is offered to each
        // line.
        line.setLineWidth(std::max(1, width));
        height += line.height();
    }
    layout.endLayout();
    // Rounded up, so a fractional line height does not cut off the bottom of the last line.
    return int(std::ceil(height));
}

} // namespace

OverviewAmount::OverviewAmount(std::optional<qint64> amount, const QString &currency,
                               const QString &locale, QWidget *parent)
    : QWidget(parent), m_amount(amount), m_currency(currency), m_locale(locale)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateTexts();
}

QString OverviewAmount::text(std::optional<qint64> amount, const QString &currency,
                             const QString &locale, bool showsPositiveSign)
{
    return OverviewAmountText::text(amount, currency, locale, showsPositiveSign);
}

QString OverviewAmount::shortText(std::optional<qint64> amount, const QString &currency,
                                  const QString &locale, bool showsPositiveSign)
{
    return OverviewAmountText::shortText(amount, currency, locale, showsPositiveSign);
}

// The caption font and all measurements derive from font(), so a new amount font changes the
// code's size, the point of stacking and the height together.
void OverviewAmount::setAmountFont(const QFont &font)
{
    setFont(font);
    updateGeometry();
    update();
}

void OverviewAmount::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void OverviewAmount::setShowsPositiveSign(bool shows)
{
    m_showsPositiveSign = shows;
    updateTexts();
}

QString OverviewAmount::text() const
{
    return m_text;
}

// Must run after any change to the amount, currency, locale or sign, since measuring and painting
// read only the cached strings. The accessible name takes the full text even while the stacked
// form is on screen.
void OverviewAmount::updateTexts()
{
    m_text = text(m_amount, m_currency, m_locale, m_showsPositiveSign);
    m_short = shortText(m_amount, m_currency, m_locale, m_showsPositiveSign);
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

QFont OverviewAmount::captionFont() const
{
    return LedgerTextSize::font(font(), LedgerTextSize::TextStyle::caption, QFont::Normal);
}

bool OverviewAmount::isStacked() const
{
    return OverviewFigureLayout::amountForm(fontMetrics().horizontalAdvance(m_text), width())
        == OverviewFigureLayout::AmountForm::twoLines;
}

QSize OverviewAmount::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return { metrics.horizontalAdvance(m_text), metrics.height() };
}

// The width is the widest of the code, the dash and 1. With a code 30 wide and a dash 12 wide it
// is 30, and the height is then that of the number wrapped into 30.
QSize OverviewAmount::minimumSizeHint() const
{
    // The stacked form needs at least the code's width; the number wraps below it.
    const int code = QFontMetrics(captionFont()).horizontalAdvance(m_currency);
    const int dash = fontMetrics().horizontalAdvance(kAbsentAmount);
    const int width = std::max({ code, dash, 1 });
    return { width, stackedHeight(width) };
}

// With a caption 14 high and number lines of 20, one line gives 14 + 3 + 20 = 37 and a number
// wrapped onto two lines gives 57.
int OverviewAmount::stackedHeight(int width) const
{
    return QFontMetrics(captionFont()).height() + kStackSpacing
        + wrappedHeight(m_short, font(), width);
}

int OverviewAmount::heightForWidth(int width) const
{
    // Decides by the width passed in, not by isStacked(), because a layout asks about widths the
    // widget does not have yet.
    if (OverviewFigureLayout::amountForm(fontMetrics().horizontalAdvance(m_text), width)
        == OverviewFigureLayout::AmountForm::oneLine)
        return fontMetrics().height();
    return stackedHeight(width);
}

void OverviewAmount::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Without a set colour, the ink is looked up at each paint, so it follows a change of palette.
    painter.setPen(m_color.value_or(LedgerTheme::ink(LedgerTheme::scheme(palette()))));
    if (!isStacked()) {
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
        return;
    }
    const QFont caption = captionFont();
    painter.setFont(caption);
    const int codeHeight = QFontMetrics(caption).height();
    painter.drawText(QRect(0, 0, width(), codeHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_currency);
    painter.setFont(font());
    QTextLayout layout(m_short, font());
    layout.setTextOption(numberWrapping());
    layout.beginLayout();
    // Starts below the code by the same gap stackedHeight() counts.
    qreal y = codeHeight + kStackSpacing;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width()));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    layout.draw(&painter, QPointF());
}

void OverviewAmount::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The font can also change through a parent or the application, without setAmountFont() being
    // called.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}
