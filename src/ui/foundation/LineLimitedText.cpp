#include "foundation/LineLimitedText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

QStringList lineLimitedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int consumed = 0;
    int lastStart = 0;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lastStart = line.textStart();
        const int length = line.textLength();
        consumed = lastStart + length;
        lines.append(text.mid(lastStart, length).trimmed());
    }
    layout.endLayout();
    if (consumed < text.size() && !lines.isEmpty()) {
        // The rest of the text goes onto the last line, spaces and all, cut with an ellipsis
        // where the line ends.
        const QFontMetrics metrics(font);
        lines.last() = metrics.elidedText(text.mid(lastStart).trimmed(), Qt::ElideRight, width);
    }
    return lines;
}

LineLimitedLabel::LineLimitedLabel(const QFont &font, int maxLines, QWidget *parent)
    : QWidget(parent), m_maxLines(std::max(1, maxLines))
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LineLimitedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setToolTip(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList LineLimitedLabel::lines() const
{
    return lineLimitedLines(m_text, font(), width(), m_maxLines);
}

int LineLimitedLabel::heightForWidth(int width) const
{
    const auto count = lineLimitedLines(m_text, font(), width, m_maxLines).size();
    return int(std::max<qsizetype>(1, count)) * fontMetrics().lineSpacing();
}

QSize LineLimitedLabel::sizeHint() const
{
    // As wide as the text on one line, plus a point so it does not wrap at its own width.
    const int natural = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text))) + 1;
    return { natural, fontMetrics().lineSpacing() };
}

QSize LineLimitedLabel::minimumSizeHint() const
{
    // Any width holds the text in its lines; the ellipsis needs the least.
    return { fontMetrics().horizontalAdvance(QStringLiteral("…")) + 1,
             fontMetrics().lineSpacing() };
}

void LineLimitedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int lineHeight = fontMetrics().lineSpacing();
    int top = 0;
    for (const QString &line : lines()) {
        painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignLeading | Qt::AlignVCenter,
                         line);
        top += lineHeight;
    }
}

void LineLimitedLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
