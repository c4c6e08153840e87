#include "entry/EntryAccountLine.h"

#include "foundation/LedgerWrappingLabel.h"

#include <QLabel>

#include <algorithm>

EntryAccountLine::EntryAccountLine(QLabel *caption, QWidget *chooser, QLabel *available,
                                   QWidget *parent)
    : LedgerAdaptiveLayoutBase(parent), m_caption(caption)
{
    // The layout hides the caption when the line stacks; its place is still measured.
    QSizePolicy kept = m_caption->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    m_caption->setSizePolicy(kept);
    addWidget(caption);
    addWidget(chooser);
    addWidget(available);
}

QList<AdaptiveGeometry::SizeQuery> EntryAccountLine::parts() const
{
    // The labels take the width their own text layout needs on one line, a point more than the
    // font's advance may say; anything else answers as in every adaptive layout.
    QList<AdaptiveGeometry::SizeQuery> parts;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *item = itemAt(i);
        if (item->isEmpty())
            continue;
        const auto *label = qobject_cast<const QLabel *>(item->widget());
        if (!label) {
            parts.append([item](std::optional<double> width) { return answer(item, width); });
            continue;
        }
        const QMargins margins = label->contentsMargins();
        const double natural = LedgerWrappedText::naturalWidth(label->text(), label->font()) + 1
            + margins.left() + margins.right() + 2 * label->margin();
        parts.append([item, natural](std::optional<double> width) {
            const double answered = std::min(width.value_or(natural), natural);
            return QSizeF(answered, item->heightForWidth(int(answered)));
        });
    }
    return parts;
}

void EntryAccountLine::setGeometry(const QRect &rect)
{
    const bool oneLine = m_line.fitsOnOneLine(parts(), rect.width());
    if (m_caption->isHidden() == oneLine)
        m_caption->setVisible(oneLine);
    LedgerAdaptiveLayoutBase::setGeometry(rect);
}

QSizeF EntryAccountLine::geometrySize(std::optional<double> width) const
{
    return m_line.size(parts(), width);
}

QList<QRectF> EntryAccountLine::geometryFrames(const QRectF &bounds) const
{
    return m_line.place(parts(), bounds);
}
