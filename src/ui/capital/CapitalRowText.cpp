/*
 * Measures and draws texts in one font, so that rows can be sized before they are painted.
 * `heightAt` first asks `line` whether the text fits and wraps it only when it does not, while
 * `shapeLine` measures the text beside its `widened` form. Both caches are filled from const
 * methods and hold for `m_font` alone, so a new font empties them.
 */
#include "capital/CapitalRowText.h"

#include "capital/CapitalPersonRecords.h"
#include "foundation/LedgerWrappingLabel.h"

#include <QFontMetricsF>

namespace {

// Wrapped heights are kept for this many widths at a time: the few a list's boxes take, not
// every width a resize passes through.
constexpr qsizetype kKeptWidths = 4;

} // namespace

void CapitalRowText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_lines.clear();
    m_wrapped.clear();
}

QSize CapitalRowText::line(const QString &text) const
{
    const auto found = m_lines.constFind(text);
    if (found != m_lines.cend())
        return *found;
    const QSize size = LedgerWrappedText::Lines(text, m_font, LedgerWrappedText::kUnbounded).size();
    m_lines.insert(text, size);
    return size;
}

QString CapitalRowText::widened(const QString &text) const
{
    const QFontMetricsF metrics(m_font);
    return CapitalPersonRecords::widened(
        text, [&metrics](QChar digit) { return metrics.horizontalAdvance(digit); });
}

QSize CapitalRowText::shapeLine(const QString &text) const
{
    const QSize as = line(text);
    // The width is never less than the text's own, whatever the widened form measures; the height
    // stays that of the text as given.
    return QSize(std::max(as.width(), line(widened(text)).width()), as.height());
}

int CapitalRowText::heightAt(const QString &text, int width) const
{
    const QSize one = line(text);
    if (one.width() <= width)
        return one.height();
    // Must come before `m_wrapped[width]`, which adds the width. With four widths kept, a fifth
    // drops all four, not just the oldest.
    if (!m_wrapped.contains(width) && m_wrapped.size() >= kKeptWidths)
        m_wrapped.clear();
    QHash<QString, int> &atWidth = m_wrapped[width];
    const auto found = atWidth.constFind(text);
    if (found != atWidth.cend())
        return *found;
    const int height = LedgerWrappedText::height(text, m_font, width);
    atWidth.insert(text, height);
    return height;
}

void CapitalRowText::draw(QPainter &painter, const QRect &box, const QString &text,
                          Qt::Alignment alignment) const
{
    LedgerWrappedText::draw(&painter, box, text, m_font, alignment);
}
