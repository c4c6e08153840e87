#include "foundation/LedgerWrappedText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace LedgerWrappedText {

namespace {

// A line break the member typed stays a line break.
QString laidOutText(const QString &text)
{
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return laid;
}

// Runs at most this many characters long are words, kept whole.
constexpr qsizetype kLongestWord = 30;
constexpr QChar kZeroWidthSpace(0x200B);

} // namespace

QString breakableAnywhere(const QString &text)
{
    QString broken;
    broken.reserve(text.size());
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = lines.toNextBoundary(); end != -1; end = lines.toNextBoundary()) {
        const QString run = text.mid(start, end - start);
        start = end;
        if (run.trimmed().size() <= kLongestWord) {
            broken += run;
            continue;
        }
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, run);
        qsizetype from = 0;
        for (qsizetype to = graphemes.toNextBoundary(); to != -1;
             to = graphemes.toNextBoundary()) {
            if (from > 0 && !run.at(from).isSpace())
                broken += kZeroWidthSpace;
            broken += run.mid(from, to - from);
            from = to;
        }
    }
    return broken;
}

Lines::Lines(const QString &text, const QFont &font, int width, Qt::Alignment alignment,
             Qt::LayoutDirection direction)
    : m_text(laidOutText(text)), m_layout(m_text, font)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    const qreal lineWidth = std::max(1, width);
    qreal y = 0;
    qreal widest = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    m_layout.endLayout();
    m_size = QSize(int(std::ceil(widest)), int(std::ceil(y)));
}

int Lines::lineCount() const
{
    return m_layout.lineCount();
}

bool Lines::breaksInsideWord() const
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, m_text);
    for (int i = 0; i + 1 < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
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
    return std::min(naturalWidth(text, font), QFontMetrics(font).height());
}

} // namespace LedgerWrappedText
