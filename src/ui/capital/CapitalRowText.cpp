#include "capital/CapitalRowText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What a box as wide as the widest screen gives a text that keeps to one line.
constexpr qreal kUnbounded = 1 << 20;

// Lays `layout` out in lines `width` wide, or on one line, each line under the last; gives the
// height of all of them.
qreal layOut(QTextLayout &layout, std::optional<qreal> width, Qt::Alignment alignment = {})
{
    QTextOption option;
    option.setWrapMode(width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    layout.setTextOption(option);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width.value_or(kUnbounded), 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

void CapitalRowText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_widestDigit = QChar();
    m_lines.clear();
    m_wrapped.clear();
}

QSize CapitalRowText::line(const QString &text) const
{
    const auto found = m_lines.constFind(text);
    if (found != m_lines.cend())
        return *found;
    QTextLayout layout(text, m_font);
    const qreal height = layOut(layout, std::nullopt);
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    const QSize size(int(std::ceil(width)), int(std::ceil(height)));
    m_lines.insert(text, size);
    return size;
}

QString CapitalRowText::widened(const QString &text) const
{
    if (m_widestDigit.isNull()) {
        const QFontMetricsF metrics(m_font);
        qreal widest = -1;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            const qreal advance = metrics.horizontalAdvance(QChar(digit));
            if (advance > widest) {
                widest = advance;
                m_widestDigit = QChar(digit);
            }
        }
    }
    QString out = text;
    for (QChar &c : out) {
        if (c >= u'0' && c <= u'9')
            c = m_widestDigit;
    }
    return out;
}

QSize CapitalRowText::shapeLine(const QString &text) const
{
    const QSize as = line(text);
    return QSize(std::max(as.width(), line(widened(text)).width()), as.height());
}

int CapitalRowText::heightAt(const QString &text, int width) const
{
    const QSize one = line(text);
    if (one.width() <= width)
        return one.height();
    const std::pair<QString, int> key(text, width);
    const auto found = m_wrapped.constFind(key);
    if (found != m_wrapped.cend())
        return *found;
    QTextLayout layout(text, m_font);
    const int height = int(std::ceil(layOut(layout, qreal(width))));
    m_wrapped.insert(key, height);
    return height;
}

void CapitalRowText::draw(QPainter &painter, const QRect &box, const QString &text,
                          Qt::Alignment alignment) const
{
    QTextLayout layout(text, m_font);
    const qreal height = layOut(layout, qreal(std::max(box.width(), 1)), alignment);
    qreal top = box.top();
    if (alignment & Qt::AlignVCenter)
        top += (box.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        top += box.height() - height;
    layout.draw(&painter, QPointF(box.left(), top));
}
