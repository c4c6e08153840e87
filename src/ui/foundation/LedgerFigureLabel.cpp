#include "foundation/LedgerFigureLabel.h"

#include "foundation/LedgerTextMetrics.h"

#include <QResizeEvent>

#include <algorithm>

LedgerFigureLabel::LedgerFigureLabel(const QString &figures, const QFont &font, QWidget *parent)
    : LedgerWrappingLabel(LedgerTextMetrics::keepingFiguresWhole(figures), parent),
      m_figures(figures), m_font(font)
{
    setFont(m_font);
    setAccessibleName(figures);
}

void LedgerFigureLabel::setFigures(const QString &figures)
{
    if (figures == m_figures)
        return;
    m_figures = figures;
    setAccessibleName(figures);
    setText(LedgerTextMetrics::keepingFiguresWhole(figures));
    // The size the new text is drawn in at the current width.
    const QFont shown = fontAt(std::max(1, width() - sides()));
    if (shown != font())
        setFont(shown);
    updateGeometry();
}

int LedgerFigureLabel::sides() const
{
    const QMargins margins = contentsMargins();
    return margins.left() + margins.right() + 2 * margin();
}

QFont LedgerFigureLabel::fontAt(int width) const
{
    return LedgerWrappedText::fontKeepingWordsWhole(text(), m_font, width);
}

QSize LedgerFigureLabel::sizeHint() const
{
    // The figures at their own size on one line, whatever size the current width draws them in.
    const int width = LedgerWrappedText::naturalWidth(text(), m_font) + 1 + sides();
    return QSize(width, heightForWidth(width)).expandedTo(minimumSize());
}

int LedgerFigureLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = std::max(1, width - sides());
    return LedgerWrappedText::height(text(), fontAt(inner), inner) + margins.top()
        + margins.bottom() + 2 * margin();
}

void LedgerFigureLabel::resizeEvent(QResizeEvent *event)
{
    LedgerWrappingLabel::resizeEvent(event);
    // The label draws and measures its lines in its own font, so the font follows the width.
    const QFont shown = fontAt(std::max(1, width() - sides()));
    if (shown != font())
        setFont(shown);
}
