/*
 * Measures and paints column headings that wrap. The size hint lays each visible heading out at
 * its section's width and takes the tallest; painting lets the style draw the bare section and
 * then draws the same wrapped lines over it. Both take their width from headingRect and their
 * spare height from verticalPadding, so an override of either changes measuring and painting
 * together. Whatever can change the line count or the line height (section widths, the model's
 * headings, font, style) ends in updateGeometry, which has the hint asked for again.
 */
#include "foundation/WrappingHeaderView.h"

#include "foundation/LedgerWrappedText.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionHeaderV2>

#include <algorithm>

WrappingHeaderView::WrappingHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setTextElideMode(Qt::ElideNone);
    // A narrower column may take another line, so the header's height follows its sections.
    connect(this, &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });
}

void WrappingHeaderView::setModel(QAbstractItemModel *model)
{
    // Setting the current model again must stop here, or the disconnect below would cut the
    // connections of a model that stays in use.
    if (model == this->model())
        return;
    // Qt's own connections of the old model go with it in QHeaderView::setModel.
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QHeaderView::setModel(model);
    if (!model)
        return;
    // New headings may take other lines.
    const auto headingsChanged = [this] {
        updateGeometry();
    };
    // These connections have this header as their context object, so the disconnect above also
    // removes them when the model is replaced.
    connect(model, &QAbstractItemModel::headerDataChanged, this, headingsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, headingsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, headingsChanged);
}

QString WrappingHeaderView::heading(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                   : QString();
}

Qt::Alignment WrappingHeaderView::headingAlignment(int logicalIndex) const
{
    const QVariant alignment = model()
        ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole)
        : QVariant();
    return alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
}

// The index is unused here; it is passed for overrides that place some columns differently.
QRect WrappingHeaderView::headingRect(const QRect &section, int) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    return section.adjusted(margin, 0, -margin, 0);
}

int WrappingHeaderView::headingWidth(int logicalIndex) const
{
    // Only the width of this section is read, so its height of 1 is arbitrary.
    const QRect section(0, 0, sectionSize(logicalIndex), 1);
    // A section narrower than its two margins would give a negative width; the text is then laid
    // out at 1 pixel.
    return std::max(1, headingRect(section, logicalIndex).width());
}

QStringList WrappingHeaderView::headingLines(int logicalIndex) const
{
    return LedgerWrappedText::Lines(heading(logicalIndex), font(), headingWidth(logicalIndex))
        .texts();
}

int WrappingHeaderView::verticalPadding() const
{
    // Asks the base class by name: this class's own sizeHint calls verticalPadding, so a virtual
    // call would recurse without end.
    return std::max(0, QHeaderView::sizeHint().height() - fontMetrics().height());
}

QSize WrappingHeaderView::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    if (!model() || orientation() != Qt::Horizontal)
        return hint;
    int tallest = 0;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        // A hidden section has size 0, and its heading wrapped at the 1 pixel minimum would make
        // the whole header far too tall.
        if (isSectionHidden(logical))
            continue;
        tallest = std::max(
            tallest, LedgerWrappedText::height(heading(logical), font(), headingWidth(logical)));
    }
    // Never lower than Qt's own hint. With a padding of 8, a heading of three 16 pixel lines gives
    // 3 * 16 + 8 = 56.
    hint.setHeight(std::max(hint.height(), tallest + verticalPadding()));
    return hint;
}

void WrappingHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // The text is blanked so that the style cannot draw the heading on one line beneath the
    // wrapped one.
    option.text = QString();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    const QRect room = headingRect(rect, logicalIndex);
    const Qt::Alignment alignment = headingAlignment(logicalIndex);
    const LedgerWrappedText::Lines lines(heading(logicalIndex), font(), room.width(),
                                         alignment & Qt::AlignHorizontal_Mask, layoutDirection());
    const QVariant foreground
        = model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    painter->save();
    // A model without a foreground gives an invalid variant, which does not convert, so the
    // palette's colour is used.
    painter->setPen(foreground.canConvert<QBrush>() ? qvariant_cast<QBrush>(foreground).color()
                                                    : palette().color(QPalette::ButtonText));
    const int height = lines.size().height();
    // Centred unless the alignment names top or bottom: 32 pixels of lines in a 40 pixel room
    // start 4 below its top. Those two cases keep half the padding at their edge, and the bottom
    // one adds 1 because QRect::bottom() is the last row inside the rectangle.
    int top = room.top() + (room.height() - height) / 2;
    if (alignment & Qt::AlignTop)
        top = room.top() + verticalPadding() / 2;
    else if (alignment & Qt::AlignBottom)
        top = room.bottom() + 1 - verticalPadding() / 2 - height;
    // Chinese glyphs come from a fallback font that reaches below the line: drawn unclipped.
    lines.draw(painter, QPointF(room.left(), top));
    painter->restore();
}

bool WrappingHeaderView::event(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    return QHeaderView::event(event);
}
