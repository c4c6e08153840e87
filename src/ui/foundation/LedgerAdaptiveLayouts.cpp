/*
 * Connects Qt's layout protocol to the geometry types of AdaptiveGeometry. The base class turns
 * each non-empty item into a query that answers a proposed width with a size; subclasses hand
 * those queries to their line, grid or wrapping geometry, which yields a total size for the hints
 * and frames for placement. Frames are matched to items by order, so measuring and placing must
 * skip the same empty items. The widgets at the end install a line layout on themselves and reach
 * it again through layout().
 */
#include "foundation/LedgerAdaptiveLayouts.h"

#include "foundation/FieldExample.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QWidgetItem>

#include <algorithm>
#include <cmath>

using AdaptiveGeometry::Arrangement;
using AdaptiveGeometry::SizeQuery;

namespace {

QRect toRect(const QRectF &frame)
{
    const int left = int(std::lround(frame.left()));
    const int top = int(std::lround(frame.top()));
    const int right = int(std::lround(frame.right()));
    const int bottom = int(std::lround(frame.bottom()));
    return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

// The one-line width of a word-wrapping label, which its size hint does not report.
std::optional<double> wrappingLabelWidth(QLayoutItem *item)
{
    // An empty result doubles as the test for "not a wrapping label", which answer() and
    // minimumSize() rely on.
    const auto *label = qobject_cast<QLabel *>(item->widget());
    if (!label || !label->wordWrap())
        return std::nullopt;
    const QFontMetricsF metrics(label->font());
    // Explicit line breaks stay breaks, so the widest single line counts, not the length of the
    // whole text.
    double widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins margins = label->contentsMargins();
    return std::ceil(widest) + margins.left() + margins.right() + 2 * label->margin()
        + 1; // rounding slack so the text does not wrap at exactly its own width
}

// The width a one-line field needs to show its placeholder whole, which its size hint does not
// report; with or without text, so the field keeps its place while the member types.
std::optional<double> promptedFieldWidth(QLayoutItem *item)
{
    const auto *field = qobject_cast<QLineEdit *>(item->widget());
    if (!field || field->placeholderText().isEmpty())
        return std::nullopt;
    const double prompt = QFontMetricsF(field->font()).horizontalAdvance(field->placeholderText());
    // The current width less the text room is what the field spends around its text. With a width
    // of 200, a room of 184 and a prompt of 150.3, the result is 151 + 16 = 167, unless the size
    // hint is larger.
    return std::max(double(item->sizeHint().width()),
                    std::ceil(prompt) + field->width() - lineEditTextRoom(field));
}

} // namespace

LedgerAdaptiveLayoutBase::LedgerAdaptiveLayoutBase(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

LedgerAdaptiveLayoutBase::~LedgerAdaptiveLayoutBase()
{
    // The layout owns its items but not the widgets in them: deleting a QWidgetItem leaves its
    // widget to the widget's parent.
    qDeleteAll(m_items);
}

void LedgerAdaptiveLayoutBase::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *LedgerAdaptiveLayoutBase::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end is a
    // normal call.
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem *LedgerAdaptiveLayoutBase::takeAt(int index)
{
    // Ownership of the item passes to the caller, since the destructor no longer finds it in the
    // list.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSizeF LedgerAdaptiveLayoutBase::answer(QLayoutItem *item, std::optional<double> width)
{
    const QSize hint = item->sizeHint();
    const std::optional<double> labelWidth = wrappingLabelWidth(item);
    const double naturalWidth
        = labelWidth.value_or(promptedFieldWidth(item).value_or(hint.width()));
    const auto heightAt = [item, &hint](double w) {
        // Rounding the width down asks for the height at no more than the real width, so wrapped
        // text is not measured with too few lines.
        return item->hasHeightForWidth() ? double(item->heightForWidth(int(std::floor(w))))
                                         : double(hint.height());
    };
    if (!width)
        return { naturalWidth, labelWidth ? heightAt(naturalWidth) : double(hint.height()) };
    // A wrapping label may shrink freely, so its minimum counts as zero. For other items the
    // minimum wins over the offer: with a natural width of 120 and a minimum of 80, an offer of 60
    // gives 80 and an offer of 200 gives 120.
    const double minimum = labelWidth ? 0.0 : double(item->minimumSize().width());
    const double answered = std::max(std::min(*width, naturalWidth), minimum);
    return { answered, heightAt(answered) };
}

QList<SizeQuery> LedgerAdaptiveLayoutBase::queries() const
{
    QList<SizeQuery> result;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // The query keeps the bare item pointer, so it must not outlive the item; the callers here
        // build a new list for each calculation.
        result.append([item](std::optional<double> width) { return answer(item, width); });
    }
    return result;
}

int LedgerAdaptiveLayoutBase::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // Margins wider than the offered width leave a proposal of zero, not a negative one.
    const double inner = std::max(width - margins.left() - margins.right(), 0);
    return int(std::ceil(geometrySize(inner).height())) + margins.top() + margins.bottom();
}

QSize LedgerAdaptiveLayoutBase::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSizeF natural = geometrySize(std::nullopt);
    return QSize(int(std::ceil(natural.width())) + margins.left() + margins.right(),
                 int(std::ceil(natural.height())) + margins.top() + margins.bottom());
}

QSize LedgerAdaptiveLayoutBase::minimumSize() const
{
    // Narrow enough to stack: as wide as the widest child's own minimum.
    int widest = 0;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            widest = std::max(widest, wrappingLabelWidth(item) ? 0 : item->minimumSize().width());
    }
    const QMargins margins = contentsMargins();
    // The height is left at zero because the height needed depends on the width, which
    // heightForWidth() answers.
    return QSize(widest + margins.left() + margins.right(), 0);
}

void LedgerAdaptiveLayoutBase::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QList<QRectF> frames = geometryFrames(QRectF(inner));
    qsizetype next = 0;
    for (QLayoutItem *item : m_items) {
        // The frame index moves on only for non-empty items, matching queries(): with A, a hidden
        // B and C, the second frame goes to C. An item without a frame keeps its old geometry.
        if (item->isEmpty() || next >= frames.size())
            continue;
        item->setGeometry(toRect(frames[next++]));
    }
}

LedgerAdaptiveLineLayout::LedgerAdaptiveLineLayout(Arrangement arrangement, double spacing,
                                                   double verticalSpacing, QWidget *parent)
    : LedgerAdaptiveLayoutBase(parent), m_line{ spacing, verticalSpacing, arrangement }
{
}

void LedgerAdaptiveLineLayout::setLineAlignment(AdaptiveGeometry::LineAlignment alignment)
{
    m_line.alignment = alignment;
    invalidate();
}

void LedgerAdaptiveLineLayout::setLineSpacing(double spacing)
{
    m_line.spacing = spacing;
    invalidate();
}

void LedgerAdaptiveLineLayout::setArrangementObserver(std::function<void(bool oneLine)> observer)
{
    m_observer = std::move(observer);
    // Forgetting the last arrangement makes the next setGeometry() tell the new observer, even if
    // the arrangement has not changed.
    m_oneLine.reset();
    invalidate();
}

void LedgerAdaptiveLineLayout::setGeometry(const QRect &rect)
{
    if (m_observer) {
        const QRect inner = rect.marginsRemoved(contentsMargins());
        const bool oneLine = shownLine().measure(queries(), double(inner.width())).horizontal;
        if (m_oneLine != oneLine) {
            // Stored before the call, so a nested setGeometry() with the same arrangement does not
            // notify again. The placement below builds its queries after the observer has run and
            // so sees the sizes it leaves behind.
            m_oneLine = oneLine;
            m_observer(oneLine);
        }
    }
    LedgerAdaptiveLayoutBase::setGeometry(rect);
}

QSizeF LedgerAdaptiveLineLayout::geometrySize(std::optional<double> width) const
{
    return shownLine().size(queries(), width);
}

QList<QRectF> LedgerAdaptiveLineLayout::geometryFrames(const QRectF &bounds) const
{
    return shownLine().place(queries(), bounds);
}

AdaptiveGeometry::LineLayout LedgerAdaptiveLineLayout::shownLine() const
{
    // A pair whose trailing value is hidden is its leading part alone, at the leading edge: the
    // one part left is not the value.
    AdaptiveGeometry::LineLayout line = m_line;
    // Only the local copy changes; m_line remains a pair, so the value returns to its place once
    // it is shown again.
    if (line.arrangement == Arrangement::pair && count() > 0 && itemAt(count() - 1)->isEmpty())
        line.arrangement = Arrangement::leading;
    return line;
}

LedgerAdaptiveGridLayout::LedgerAdaptiveGridLayout(double minimumCellWidth, double columnSpacing,
                                                   double rowSpacing, QWidget *parent)
    : LedgerAdaptiveLayoutBase(parent), m_grid{ minimumCellWidth, columnSpacing, rowSpacing }
{
}

void LedgerAdaptiveGridLayout::setColumnSpacing(double spacing)
{
    m_grid.columnSpacing = spacing;
    invalidate();
}

void LedgerAdaptiveGridLayout::setRowSpacing(double spacing)
{
    m_grid.rowSpacing = spacing;
    invalidate();
}

QSizeF LedgerAdaptiveGridLayout::geometrySize(std::optional<double> width) const
{
    return m_grid.size(queries(), width);
}

QList<QRectF> LedgerAdaptiveGridLayout::geometryFrames(const QRectF &bounds) const
{
    return m_grid.place(queries(), bounds);
}

LedgerWrappingRow::LedgerWrappingRow(double spacing, double rowSpacing, QWidget *parent)
    : LedgerAdaptiveLayoutBase(parent), m_row{ spacing, rowSpacing }
{
}

QSizeF LedgerWrappingRow::geometrySize(std::optional<double> width) const
{
    return m_row.size(queries(), width);
}

QList<QRectF> LedgerWrappingRow::geometryFrames(const QRectF &bounds) const
{
    return m_row.place(queries(), bounds);
}

LedgerAdaptivePair::LedgerAdaptivePair(QWidget *leading, QWidget *trailing, double spacing,
                                       double verticalSpacing, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new LedgerAdaptiveLineLayout(Arrangement::pair, spacing, verticalSpacing, this);
    // The order matters: shownLine() takes the last item for the value.
    layout->addWidget(leading);
    layout->addWidget(trailing);
}

void LedgerAdaptivePair::setLineAlignment(AdaptiveGeometry::LineAlignment alignment)
{
    // The cast holds because the constructor installs exactly this layout type; giving the widget
    // another layout would break it and the two setters below.
    static_cast<LedgerAdaptiveLineLayout *>(layout())->setLineAlignment(alignment);
}

void LedgerAdaptivePair::setSpacing(double spacing)
{
    static_cast<LedgerAdaptiveLineLayout *>(layout())->setLineSpacing(spacing);
}

void LedgerAdaptivePair::setArrangementObserver(std::function<void(bool oneLine)> observer)
{
    static_cast<LedgerAdaptiveLineLayout *>(layout())->setArrangementObserver(std::move(observer));
}

LedgerAdaptiveActions::LedgerAdaptiveActions(double spacing, double stackedSpacing, Edge edge,
                                             QWidget *parent)
    : QWidget(parent)
{
    // Passing this as the parent installs the layout on the widget, which then owns it.
    new LedgerAdaptiveLineLayout(edge == Edge::leading ? Arrangement::leading
                                                       : Arrangement::trailing,
                                 spacing, stackedSpacing, this);
}

void LedgerAdaptiveActions::addWidget(QWidget *button)
{
    // Stacked buttons keep their own width at the leading edge instead of stretching.
    layout()->addWidget(button);
    // setAlignment() looks the button up among the layout's items, so the button has to be added
    // first.
    layout()->setAlignment(button, Qt::AlignLeading | Qt::AlignTop);
}

LedgerAdaptiveColumns::LedgerAdaptiveColumns(double spacing, QWidget *parent)
    : LedgerAdaptiveColumns(spacing, 12, parent)
{
}

LedgerAdaptiveColumns::LedgerAdaptiveColumns(double spacing, double stackedSpacing, QWidget *parent)
    : QWidget(parent)
{
    new LedgerAdaptiveLineLayout(Arrangement::equal, spacing, stackedSpacing, this);
}

void LedgerAdaptiveColumns::addWidget(QWidget *column)
{
    layout()->addWidget(column);
}
