/*
 * Breaks text into lines with QTextLayout and answers sizes, drawing and hit tests from the same
 * laid-out lines. A Lines object does the work once, in its constructor: typed line breaks are
 * converted, text over a line limit is cut, and the result is laid out; the other methods read
 * that layout. height() and draw() each build their own Lines, so they agree as long as text, font
 * and whole-pixel width are the same.
 */
#include "foundation/LedgerWrappedText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace LedgerWrappedText {

namespace {

// A line break the member typed stays a line break.
QString laidOutText(const QString &text)
{
    QString laid = text;
    // QTextLayout breaks at U+2028, not at '\n'. One character replaces one, so positions still
    // match the caller's string.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return laid;
}

// In effect no limit: layOut() then stops at the first invalid line, when the text is used up.
constexpr int kAnyLines = std::numeric_limits<int>::max();

QTextOption wrapping(Qt::Alignment alignment, Qt::LayoutDirection direction)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    return option;
}

// Lays `layout` out in lines of `width` (at least one point), one under another, as `limit`
// holds them; the widest line's own width and the height of the lines, rounded up.
QSize layOut(QTextLayout &layout, int width, Lines::AtMost limit)
{
    const qreal lineWidth = std::max(1, width);
    qreal y = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (int count = 0; count < limit.lines; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        // A pitch replaces the line's own height: three lines at pitch 20 make 60, however tall
        // the font is.
        y += limit.pitch > 0 ? limit.pitch : line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return { int(std::ceil(widest)), int(std::ceil(y)) };
}

// `laid` as shown in at most `mostLines` lines of `width`: where it goes on past them, the last
// line's text runs on with the rest, its line breaks turned to spaces, cut with an ellipsis
// where the line ends.
QString cutAfter(const QString &laid, const QFont &font, int width, int mostLines,
                 Qt::LayoutDirection direction)
{
    QTextLayout layout(laid, font);
    layout.setTextOption(wrapping(Qt::AlignLeft, direction));
    layOut(layout, width, Lines::AtMost{ mostLines });
    // Fewer lines than allowed, or a last line that reaches the end of the text, means nothing is
    // left over to cut.
    if (layout.lineCount() < mostLines)
        return laid;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    if (last.textStart() + last.textLength() >= laid.size())
        return laid;
    // If the last allowed line starts at position 8, the first 8 characters stay and all the rest
    // is elided to one line's width.
    QString rest = laid.mid(last.textStart());
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    return laid.left(last.textStart())
        + QFontMetrics(font).elidedText(rest.trimmed(), Qt::ElideRight, std::max(1, width));
}

} // namespace

Lines::Lines(const QString &text, const QFont &font, int width, Qt::Alignment alignment,
             Qt::LayoutDirection direction)
    : Lines(laidOutText(text), font, width, AtMost{ kAnyLines }, alignment, direction, false)
{
}

// The limit is raised to at least one because cutAfter() reads the last line laid out, and with
// none allowed there would be no such line.
Lines::Lines(const QString &text, const QFont &font, int width, AtMost limit,
             Qt::Alignment alignment, Qt::LayoutDirection direction)
    : Lines(laidOutText(text), font, width, AtMost{ std::max(1, limit.lines), limit.pitch },
            alignment, direction, true)
{
}

// m_text must stay declared before m_layout: members are initialised in that order, and the layout
// is built from the finished text. After a cut, positions count in m_text, not in the text given.
Lines::Lines(QString laid, const QFont &font, int width, AtMost limit, Qt::Alignment alignment,
             Qt::LayoutDirection direction, bool cut)
    : m_text(cut ? cutAfter(laid, font, width, limit.lines, direction) : std::move(laid)),
      m_layout(m_text, font)
{
    // The option has to be set before layOut(), where the line breaks are decided.
    m_layout.setTextOption(wrapping(alignment, direction));
    m_layout.setCacheEnabled(true);
    m_size = layOut(m_layout, width, limit);
}

int Lines::lineCount() const
{
    return m_layout.lineCount();
}

QRectF Lines::textRect() const
{
    QRectF covered;
    for (int i = 0; i < m_layout.lineCount(); ++i)
        covered |= m_layout.lineAt(i).naturalTextRect();
    return covered;
}

QStringList Lines::texts() const
{
    QStringList texts;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        // trimmed() also removes the line separator, which Qt counts as a space.
        texts.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    return texts;
}

bool Lines::breaksInsideWord() const
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, m_text);
    for (int i = 0; i + 1 < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        // "savings" broken as "savi" and "ngs" ends its line at 4, where no break is allowed, so
        // the word was split; "my savings" broken at 3, after the space, was not.
        const int end = line.textStart() + line.textLength();
        if (end >= m_text.size() || m_text.at(end - 1) == QChar::LineSeparator)
            continue;
        breaks.setPosition(end);
        if (!breaks.isAtBoundary())
            return true;
    }
    return false;
}

void Lines::draw(QPainter *painter, const QPointF &origin,
                 const QList<QTextLayout::FormatRange> &selections) const
{
    m_layout.draw(painter, origin, selections);
}

void Lines::drawCursor(QPainter *painter, const QPointF &origin, int position) const
{
    m_layout.drawCursor(painter, origin, position);
}

int Lines::positionAt(const QPointF &point) const
{
    if (m_layout.lineCount() == 0)
        return 0;
    QTextLine line = m_layout.lineAt(0);
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        line = m_layout.lineAt(i);
        if (point.y() < line.y() + line.height())
            break;
    }
    return line.xToCursor(point.x());
}

int height(const QString &text, const QFont &font, int width)
{
    return Lines(text, font, width).size().height();
}

void draw(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
          Qt::Alignment alignment)
{
    const Lines lines(text, font, int(rect.width()), alignment);
    qreal top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - lines.size().height()) / 2;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - lines.size().height();
    lines.draw(painter, QPointF(rect.left(), top));
}

int naturalWidth(const QString &text, const QFont &font)
{
    return Lines(text, font, kUnbounded).size().width();
}

int narrowestWidth(const QString &text, const QFont &font)
{
    // The font's height stands in for the width of one character.
    return std::min(naturalWidth(text, font), QFontMetrics(font).height());
}

int widestWordWidth(const QString &text, const QFont &font)
{
    qreal widest = 0;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    const QFontMetricsF metrics(font);
    qsizetype start = 0;
    // "Cash in bank" is measured as "Cash", "in" and "bank"; the space ending each piece is
    // trimmed off. Empty text gives 0.
    for (qsizetype end = breaks.toNextBoundary(); end != -1; end = breaks.toNextBoundary()) {
        widest
            = std::max(widest, metrics.horizontalAdvance(text.mid(start, end - start).trimmed()));
        start = end;
    }
    return int(std::ceil(widest));
}

QFont fontKeepingWordsWhole(const QString &text, const QFont &font, int width)
{
    width = std::max(1, width);
    if (!Lines(text, font, width).breaksInsideWord())
        return font;
    // The widest word sets the first guess; the lines themselves decide, a pixel at a time.
    const int widest = widestWordWidth(text, font);
    // QFontInfo gives pixels even for a font set in points, whose own pixelSize() is -1.
    const int pixels = QFontInfo(font).pixelSize();
    QFont fitted = font;
    // At 20 pixels, a word 80 wide in a width of 60 gives a first guess of 15. The upper bound
    // makes sure the size shrinks by at least one.
    int size = std::clamp(int(pixels * width / std::max<qreal>(widest, 1)), 1, pixels - 1);
    for (;; --size) {
        fitted.setPixelSize(size);
        // Size 1 ends the search even if a word still breaks.
        if (size == 1 || !Lines(text, fitted, width).breaksInsideWord())
            return fitted;
    }
}

} // namespace LedgerWrappedText
