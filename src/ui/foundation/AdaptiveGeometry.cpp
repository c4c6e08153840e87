/*
 * Computes sizes and frames for five kinds of layout without touching a widget. A child is a
 * function that takes a width, or nothing for its natural size, and returns the size it would
 * have. In each layout, size and place settle the arrangement through the same helper, so a caller
 * that places into the width it measured gets the same arrangement. The methods keep no results
 * between calls, and so ask the children again each time. Frames come back in the order of the
 * children, in the coordinates of the bounds.
 */
#include "foundation/AdaptiveGeometry.h"

#include <algorithm>
#include <cmath>

namespace AdaptiveGeometry {

namespace {

// A missing, infinite or NaN width all count as no proposal, which sends the callers to natural
// widths.
bool finite(std::optional<double> value)
{
    return value && std::isfinite(*value);
}

double gaps(double spacing, qsizetype count)
{
    // Three children have two gaps, one child has none. The lower limit of 0 keeps an empty list,
    // or a count already reduced below zero, from giving a negative length.
    return spacing * double(std::max<qsizetype>(count - 1, 0));
}

} // namespace

// Decides between a line and a stack, and gives each child's size in the chosen form. Children are
// first asked for their natural sizes, then asked again wherever the width they receive differs,
// because their height may depend on it.
LineMeasurement LineLayout::measure(const QList<SizeQuery> &children,
                                    std::optional<double> proposedWidth) const
{
    const qsizetype n = children.size();
    QList<QSizeF> natural;
    natural.reserve(n);
    for (const SizeQuery &child : children)
        natural.append(child(std::nullopt));

    const double spacingTotal = gaps(spacing, n);
    double content = 0;
    if (arrangement == Arrangement::equal) {
        double widest = 0;
        for (const QSizeF &size : natural)
            widest = std::max(widest, size.width());
        // Equal columns must each hold the widest child. Widths of 40 and 60 with a spacing of 10
        // need 130, not 110, so at 120 they stack.
        content = widest * double(n);
    } else {
        for (const QSizeF &size : natural)
            content += size.width();
    }
    const double needed = spacingTotal + content;
    // Without a proposal the line gets just what it needs, so it does not stack.
    const double available = finite(proposedWidth) ? std::max(*proposedWidth, 0.0) : needed;

    LineMeasurement result;
    result.width = available;
    if (needed > available) {
        result.horizontal = false;
        for (const SizeQuery &child : children)
            result.sizes.append(child(available));
        return result;
    }
    if (arrangement == Arrangement::equal && n > 0) {
        // Spare width is shared out too: the same two children offered 150 get columns of 70.
        const double column = std::max((available - spacingTotal) / double(n), 0.0);
        for (const SizeQuery &child : children)
            result.sizes.append(QSizeF(column, child(column).height()));
    } else {
        result.sizes = natural;
    }
    if (arrangement == Arrangement::filling && n > 0) {
        // The first child takes all the width the others leave. Offered 300, with natural widths
        // of 50 and 40 and a spacing of 10, it gets 300 - (100 - 50) = 250, and its height is
        // asked for again at that width.
        const double first = available - (needed - natural.first().width());
        result.sizes.first() = QSizeF(first, children.first()(first).height());
    }
    return result;
}

QSizeF LineLayout::size(const QList<SizeQuery> &children, std::optional<double> proposedWidth) const
{
    const LineMeasurement m = measure(children, proposedWidth);
    double height = 0;
    if (m.horizontal) {
        for (const QSizeF &size : m.sizes)
            height = std::max(height, size.height());
    } else {
        for (const QSizeF &size : m.sizes)
            height += size.height();
        height += gaps(verticalSpacing, m.sizes.size());
    }
    // The width is the one offered, even when the children use less of it.
    return { m.width, height };
}

QList<QRectF> LineLayout::place(const QList<SizeQuery> &children, const QRectF &bounds) const
{
    const LineMeasurement m = measure(children, bounds.width());
    QList<QRectF> frames;
    if (!m.horizontal) {
        double y = bounds.top();
        for (const QSizeF &size : m.sizes) {
            // Stacked children span the whole bounds, whatever width they reported.
            frames.append(QRectF(bounds.left(), y, bounds.width(), size.height()));
            y += verticalSpacing + size.height();
        }
        return frames;
    }
    double x = bounds.left();
    double lineHeight = 0;
    for (const QSizeF &size : m.sizes)
        lineHeight = std::max(lineHeight, size.height());
    // A filling line is centred whatever its alignment says. Centring is within the tallest child,
    // not within the height of the bounds.
    const bool centred = arrangement == Arrangement::filling || alignment == LineAlignment::centre;
    const auto top = [&](const QSizeF &size) {
        return centred ? bounds.top() + (lineHeight - size.height()) / 2 : bounds.top();
    };
    if (arrangement == Arrangement::filling) {
        for (const QSizeF &size : m.sizes) {
            frames.append(QRectF(QPointF(x, top(size)), size));
            x += spacing + size.width();
        }
        return frames;
    }
    if (arrangement == Arrangement::trailing) {
        double total = gaps(spacing, m.sizes.size());
        for (const QSizeF &size : m.sizes)
            total += size.width();
        // The line is pushed against the right edge as a block: widths of 50 and 30 with a spacing
        // of 10 in bounds from 0 to 200 start at 110.
        x = bounds.right() - total;
    }
    for (qsizetype i = 0; i < m.sizes.size(); ++i) {
        const QSizeF &size = m.sizes[i];
        // In a pair the last child sits against the right edge and the others run from the left. A
        // single child is also the last one, so it goes to the right.
        const bool trailingValue = arrangement == Arrangement::pair && i == m.sizes.size() - 1;
        const double left = trailingValue ? bounds.right() - size.width() : x;
        frames.append(QRectF(QPointF(left, top(size)), size));
        x += spacing + size.width();
    }
    return frames;
}

namespace {

// The width of children side by side, each at its natural width.
double naturalLineWidth(const QList<SizeQuery> &children, double spacing)
{
    double width = gaps(spacing, children.size());
    for (const SizeQuery &child : children)
        width += child(std::nullopt).width();
    return width;
}

// Each child at its natural width, as tall as it is there.
QList<QSizeF> naturalSizes(const QList<SizeQuery> &children)
{
    QList<QSizeF> sizes;
    sizes.reserve(children.size());
    for (const SizeQuery &child : children) {
        const double natural = child(std::nullopt).width();
        sizes.append(QSizeF(natural, child(natural).height()));
    }
    return sizes;
}

double tallest(const QList<QSizeF> &sizes)
{
    double height = 0;
    for (const QSizeF &size : sizes)
        height = std::max(height, size.height());
    return height;
}

} // namespace

// Every child counts here, including the first one, which the stacked form leaves out. An exact
// fit stays on one line.
bool CaptionedLineLayout::fitsOnOneLine(const QList<SizeQuery> &children, double width) const
{
    return naturalLineWidth(children, spacing) <= width;
}

QSizeF CaptionedLineLayout::size(const QList<SizeQuery> &children,
                                 std::optional<double> proposedWidth) const
{
    if (!finite(proposedWidth))
        return { naturalLineWidth(children, spacing), tallest(naturalSizes(children)) };
    const double width = std::max(*proposedWidth, 0.0);
    if (fitsOnOneLine(children, width))
        return { width, tallest(naturalSizes(children)) };
    // The first child takes no room when stacked, so both the gaps and the heights skip it. Second
    // and third children 20 and 30 high with a stacked spacing of 4 give 54.
    double height = gaps(stackedSpacing, children.size() - 1);
    for (qsizetype i = 1; i < children.size(); ++i)
        height += children[i](width).height();
    return { width, height };
}

QList<QRectF> CaptionedLineLayout::place(const QList<SizeQuery> &children,
                                         const QRectF &bounds) const
{
    QList<QRectF> frames;
    if (fitsOnOneLine(children, bounds.width())) {
        const QList<QSizeF> sizes = naturalSizes(children);
        const double height = tallest(sizes);
        double x = bounds.left();
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const QSizeF &size = sizes[i];
            // The third child goes to the right edge; the first two follow each other from the
            // left.
            const double left = i == 2 ? bounds.right() - size.width() : x;
            const double top = bounds.top() + std::floor((height - size.height()) / 2);
            frames.append(QRectF(QPointF(left, top), size));
            x += size.width() + spacing;
        }
        return frames;
    }
    double y = bounds.top();
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (i == 0) {
            // The first child still gets an empty frame, so that frames and children keep matching
            // indexes.
            frames.append(QRectF(bounds.topLeft(), QSizeF(0, 0)));
            continue;
        }
        const QSizeF size = children[i](bounds.width());
        // The second child keeps the width it reports, while later ones take the full width.
        frames.append(
            QRectF(bounds.left(), y, i == 1 ? size.width() : bounds.width(), size.height()));
        y += size.height() + stackedSpacing;
    }
    return frames;
}

// The child at index 1 is the title and the others are buttons. The widest button sets the room
// kept on both sides, so the title stays centred between unequal buttons: widths of 30 and 60 with
// a spacing of 8 reserve 68 each side, leaving 264 of 400.
double TitleBarLayout::side(const QList<SizeQuery> &children) const
{
    double widest = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (i != 1)
            widest = std::max(widest, children[i](std::nullopt).width());
    }
    return widest + spacing;
}

bool TitleBarLayout::titleBesideButtons(const QList<SizeQuery> &children, double titleLeastWidth,
                                        double width) const
{
    return titleLeastWidth <= width - 2 * side(children);
}

QSizeF TitleBarLayout::size(const QList<SizeQuery> &children, double titleLeastWidth,
                            std::optional<double> proposedWidth) const
{
    // With no title at index 1 there is nothing to arrange; place returns no frames in the same
    // case.
    if (children.size() < 2)
        return { finite(proposedWidth) ? std::max(*proposedWidth, 0.0) : 0.0, 0.0 };
    double buttons = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (i != 1)
            buttons = std::max(buttons, children[i](std::nullopt).height());
    }
    if (!finite(proposedWidth)) {
        const QSizeF title = children[1](std::nullopt);
        return { title.width() + 2 * side(children), std::max(buttons, title.height()) };
    }
    const double width = std::max(*proposedWidth, 0.0);
    if (titleBesideButtons(children, titleLeastWidth, width)) {
        const double title = children[1](width - 2 * side(children)).height();
        return { width, std::max(buttons, title) };
    }
    // Below the buttons the title has the full width, and its height is measured at that width.
    return { width, buttons + rowSpacing + children[1](width).height() };
}

QList<QRectF> TitleBarLayout::place(const QList<SizeQuery> &children, double titleLeastWidth,
                                    const QRectF &bounds) const
{
    QList<QRectF> frames;
    if (children.size() < 2)
        return frames;
    const double width = bounds.width();
    const bool beside = titleBesideButtons(children, titleLeastWidth, width);
    QList<QSizeF> buttons;
    double buttonsHeight = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
        // The title's slot holds an empty size, which keeps the indexes in step and adds nothing
        // to the buttons' height.
        const QSizeF size = i == 1 ? QSizeF() : children[i](std::nullopt);
        buttons.append(size);
        buttonsHeight = std::max(buttonsHeight, size.height());
    }
    const double titleWidth = beside ? width - 2 * side(children) : width;
    const QSizeF title(titleWidth, children[1](titleWidth).height());
    // When the title stands below, the line is only as high as the buttons, and the title starts
    // under it.
    const double line = beside ? std::max(buttonsHeight, title.height()) : buttonsHeight;
    const auto centred = [&](double left, const QSizeF &size) {
        return QRectF(QPointF(left, bounds.top() + std::floor((line - size.height()) / 2)), size);
    };
    frames.append(centred(bounds.left(), buttons[0]));
    if (beside)
        frames.append(centred(bounds.left() + side(children), title));
    else
        frames.append(QRectF(QPointF(bounds.left(), bounds.top() + line + rowSpacing), title));
    if (children.size() > 2)
        frames.append(centred(bounds.right() - buttons[2].width(), buttons[2]));
    return frames;
}

int columnCount(double availableWidth, double minimumCellWidth, double spacing)
{
    if (!std::isfinite(availableWidth) || !std::isfinite(minimumCellWidth)
        || !std::isfinite(spacing))
        return 1;
    const double gap = std::max(spacing, 0.0);
    // The gap is added on both sides of the division because n cells have only n - 1 gaps. A width
    // of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns, while 319 gives 2.
    // Raising the cell to at least 44 keeps the divisor above zero.
    const double count
        = (std::max(availableWidth, 0.0) + gap) / (std::max(minimumCellWidth, 44.0) + gap);
    // Capped before the conversion, since turning a double too large for an int into one is
    // undefined.
    return std::max(1, int(std::trunc(std::min(count, 10000.0))));
}

GridGeometry GridLayout::geometry(double width, const QList<SizeQuery> &children) const
{
    const qsizetype n = children.size();
    GridGeometry g;
    // There are no more columns than children, so two children share a width that would hold
    // three. An empty list still gets one column, which keeps the divisions below valid.
    g.columns = std::min<int>(columnCount(width, minimumCellWidth, columnSpacing),
                              int(std::max<qsizetype>(n, 1)));
    g.cell = std::max((width - columnSpacing * double(g.columns - 1)) / double(g.columns), 0.0);
    // Rounded up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows, and no children make none.
    const qsizetype rows = (n + g.columns - 1) / g.columns;
    g.heights = QList<double>(rows, 0.0);
    for (qsizetype i = 0; i < n; ++i) {
        double &row = g.heights[i / g.columns];
        row = std::max(row, children[i](g.cell).height());
    }
    return g;
}

QSizeF GridLayout::size(const QList<SizeQuery> &children, std::optional<double> proposedWidth) const
{
    // This stands in for a proposal: ten children with a minimum of 100 are measured at 4 * 100 =
    // 400.
    const double fallbackCell
        = std::isfinite(minimumCellWidth) ? std::max(minimumCellWidth, 44.0) : 144.0;
    double width = finite(proposedWidth)
        ? *proposedWidth
        : fallbackCell * double(std::min<qsizetype>(children.size(), 4));
    width = std::max(width, 0.0);
    const GridGeometry g = geometry(width, children);
    double height = gaps(rowSpacing, g.heights.size());
    for (double row : g.heights)
        height += row;
    return { width, height };
}

QList<QRectF> GridLayout::place(const QList<SizeQuery> &children, const QRectF &bounds) const
{
    const GridGeometry g = geometry(bounds.width(), children);
    QList<QRectF> frames;
    double y = bounds.top();
    for (qsizetype i = 0; i < children.size(); ++i) {
        const qsizetype row = i / g.columns;
        const qsizetype column = i % g.columns;
        // A new row begins below the tallest cell of the row before it. Every cell then takes its
        // own row's full height, even if its child is shorter.
        if (i > 0 && column == 0)
            y += rowSpacing + g.heights[row - 1];
        frames.append(QRectF(bounds.left() + double(column) * (g.cell + columnSpacing), y, g.cell,
                             g.heights[row]));
    }
    return frames;
}

// Fills rows from the left, with positions counted from 0, 0; place moves them to the bounds.
WrappingPositions WrappingRowLayout::positions(const QList<SizeQuery> &children, double width) const
{
    WrappingPositions result;
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    qsizetype rowStart = 0;
    // A row's height is known only once the row is complete, so its items are set at the top and
    // moved down afterwards. This must run before rowHeight and rowStart are reset for the next
    // row.
    const auto centreRow = [&]() {
        for (qsizetype i = rowStart; i < result.items.size(); ++i) {
            QRectF &item = result.items[i];
            item.moveTop(item.top() + (rowHeight - item.height()) * 0.5);
        }
    };
    for (const SizeQuery &child : children) {
        const QSizeF ideal = child(std::nullopt);
        // A child wider than the row is offered the row's width and measured again, so its height
        // fits that width.
        const double offered = ideal.width() < width ? ideal.width() : width;
        const QSizeF size = child(offered);
        // Three children 40 wide with a spacing of 10 in a width of 100: the second ends at 90,
        // the third would end at 140 and wraps. The test on x keeps a child too wide for the row
        // from leaving an empty row above it.
        if (x > 0 && x + size.width() > width) {
            centreRow();
            y += rowSpacing + rowHeight;
            x = 0;
            rowHeight = 0;
            rowStart = result.items.size();
        }
        result.items.append(QRectF(QPointF(x, y), size));
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The last row has no wrap after it to centre it.
    centreRow();
    result.height = children.isEmpty() ? 0 : y + rowHeight;
    return result;
}

QSizeF WrappingRowLayout::size(const QList<SizeQuery> &children,
                               std::optional<double> proposedWidth) const
{
    // Without a proposal the width is that of all children in a single row.
    double sum = gaps(spacing, children.size());
    for (const SizeQuery &child : children)
        sum += child(std::nullopt).width();
    const double width = std::max(finite(proposedWidth) ? *proposedWidth : sum, 0.0);
    return { width, positions(children, width).height };
}

QList<QRectF> WrappingRowLayout::place(const QList<SizeQuery> &children, const QRectF &bounds) const
{
    QList<QRectF> frames = positions(children, bounds.width()).items;
    for (QRectF &frame : frames)
        frame.translate(bounds.topLeft());
    return frames;
}

} // namespace AdaptiveGeometry
