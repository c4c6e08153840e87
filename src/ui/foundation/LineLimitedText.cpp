#include "foundation/LineLimitedText.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

QStringList lineLimitedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return {};
    return LedgerWrappedText::Lines(text, font, width, LedgerWrappedText::Lines::AtMost{ maxLines })
        .texts();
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

LedgerWrappedText::Lines LineLimitedLabel::laidOut(int width) const
{
    // In rows of the font's line spacing, as the rows of text beside the label.
    const LedgerWrappedText::Lines::AtMost limit{ m_maxLines, fontMetrics().lineSpacing() };
    return { m_text, font(), width, limit, Qt::AlignLeft, layoutDirection() };
}

int LineLimitedLabel::heightForWidth(int width) const
{
    return laidOut(width).size().height();
}

QSize LineLimitedLabel::sizeHint() const
{
    // As wide as the text on one line, plus a point so it does not wrap at its own width.
    const int natural = LedgerWrappedText::naturalWidth(m_text, font()) + 1;
    return { natural, heightForWidth(natural) };
}

QSize LineLimitedLabel::minimumSizeHint() const
{
    // Any width holds the text in its lines; the ellipsis needs the least.
    return { LedgerWrappedText::naturalWidth(QStringLiteral("…"), font()) + 1,
             fontMetrics().lineSpacing() };
}

void LineLimitedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    laidOut(width()).draw(&painter, QPointF(0, 0));
}

void LineLimitedLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
