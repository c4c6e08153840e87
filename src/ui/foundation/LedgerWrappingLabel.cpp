#include "foundation/LedgerWrappingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A line break the member typed stays a line break.
QString laidOutText(const QString &text)
{
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return laid;
}

// Lays `layout` out over lines `width` wide and answers its height.
qreal layOut(QTextLayout &layout, qreal width)
{
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

QTextOption wrapping(Qt::Alignment alignment)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

namespace LedgerWrappedText {

int height(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(laidOutText(text), font);
    layout.setTextOption(wrapping(Qt::AlignLeft));
    return int(std::ceil(layOut(layout, width)));
}

void draw(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
          Qt::Alignment alignment)
{
    QTextLayout layout(laidOutText(text), font);
    layout.setTextOption(wrapping(alignment));
    const qreal height = layOut(layout, rect.width());
    qreal top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - height;
    layout.draw(painter, QPointF(rect.left(), top));
}

} // namespace LedgerWrappedText

LedgerWrappingLabel::LedgerWrappingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    // Marks the label as one whose height follows its width, for layouts and checks alike.
    setWordWrap(true);
}

QSize LedgerWrappingLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (const QString &line : text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins margins = contentsMargins();
    // One point of slack, so the text does not wrap at exactly its own width.
    const int width = int(std::ceil(widest)) + 1 + margins.left() + margins.right() + 2 * margin();
    return { width, heightForWidth(width) };
}

QSize LedgerWrappingLabel::minimumSizeHint() const
{
    // Narrow, and only as high as the text on one line: a layout asks heightForWidth() for the
    // height at the width it gives, and a height taken at the narrowest width would hold every
    // row that uses the label at that many lines.
    const QSize natural = sizeHint();
    const QMargins margins = contentsMargins();
    const int narrowest
        = std::min(natural.width(),
                   QFontMetrics(font()).height() + margins.left() + margins.right() + 2 * margin());
    return { narrowest, natural.height() };
}

int LedgerWrappingLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right() - 2 * margin();
    return LedgerWrappedText::height(text(), font(), std::max(inner, 1)) + margins.top()
        + margins.bottom() + 2 * margin();
}

void LedgerWrappingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
        : isActiveWindow()                          ? QPalette::Active
                                                    : QPalette::Inactive;
    painter.setPen(palette().color(group, foregroundRole()));
    const QRect area
        = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    LedgerWrappedText::draw(&painter, area, text(), font(), alignment());
}
