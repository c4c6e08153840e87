#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

// The geometry of the adaptive layouts as plain functions of their children's answers and the
// offered width, so it can be checked without any widget. A child is asked for its size under
// a width proposal: no width means its natural (ideal) size.
namespace AdaptiveGeometry {

using SizeQuery = std::function<QSizeF(std::optional<double> width)>;

// A group kept on one line while it fits, stacked otherwise: a label and value `pair` (value
// flush with the trailing edge), a row of actions against the `trailing` edge, or `equal`
// columns sharing the width, or controls from the `leading` edge, or a `filling` field that
// takes what the controls after it leave of the line (each centred in the line's height).
enum class Arrangement { pair, trailing, equal, leading, filling };

// Where children shorter than the line stand on it: at its top, or centred in its height.
enum class LineAlignment { top, centre };

struct LineMeasurement
{
    double width = 0;
    QList<QSizeF> sizes;
    bool horizontal = true;
};

struct LineLayout
{
    double spacing = 8;
    double verticalSpacing = 8;
    Arrangement arrangement = Arrangement::pair;
    // A filling line always centres its children.
    LineAlignment alignment = LineAlignment::top;

    [[nodiscard]] LineMeasurement measure(const QList<SizeQuery> &children,
                                          std::optional<double> proposedWidth) const;
    // Under a finite width the layout claims all of it.
    [[nodiscard]] QSizeF size(const QList<SizeQuery> &children,
                              std::optional<double> proposedWidth) const;
    [[nodiscard]] QList<QRectF> place(const QList<SizeQuery> &children, const QRectF &bounds) const;
};

// Children in this order: a caption, a control and, optionally, a value. On one line while all
// fit at their natural widths, centred on the line (on whole points, an odd point below), the
// value flush with the trailing edge; otherwise the control over the value without the caption,
// whose frame is then empty, the control as wide as it answers and the value across the width.
struct CaptionedLineLayout
{
    double spacing = 8;
    double stackedSpacing = 2;

    [[nodiscard]] bool fitsOnOneLine(const QList<SizeQuery> &children, double width) const;
    // Under a finite width the layout claims all of it.
    [[nodiscard]] QSizeF size(const QList<SizeQuery> &children,
                              std::optional<double> proposedWidth) const;
    [[nodiscard]] QList<QRectF> place(const QList<SizeQuery> &children, const QRectF &bounds) const;
};

// Columns that fit the width with cells no narrower than the minimum (never under 44), at
// least 1 and at most 10000; 1 for any non-finite input.
[[nodiscard]] int columnCount(double availableWidth, double minimumCellWidth, double spacing);

struct GridGeometry
{
    int columns = 1;
    double cell = 0;
    QList<double> heights; // one per row
};

// Equal cells filled row by row; each row as tall as its tallest cell.
struct GridLayout
{
    double minimumCellWidth = 44;
    double columnSpacing = 8;
    double rowSpacing = 8;

    [[nodiscard]] GridGeometry geometry(double width, const QList<SizeQuery> &children) const;
    [[nodiscard]] QSizeF size(const QList<SizeQuery> &children,
                              std::optional<double> proposedWidth) const;
    [[nodiscard]] QList<QRectF> place(const QList<SizeQuery> &children, const QRectF &bounds) const;
};

// A sheet's title bar. Children in this order: the leading button, the title and, optionally, the
// trailing button. The title stands between the buttons, centred over the whole width (the wider
// button's width kept free on both sides), while its longest word (`titleLeastWidth`) fits there,
// and wraps between its words as it must; otherwise it goes under the buttons, across the width.
// Each part is centred in the height of its line.
struct TitleBarLayout
{
    double spacing = 8;
    double rowSpacing = 4;

    [[nodiscard]] bool titleBesideButtons(const QList<SizeQuery> &children, double titleLeastWidth,
                                          double width) const;
    // Under a finite width the bar claims all of it.
    [[nodiscard]] QSizeF size(const QList<SizeQuery> &children, double titleLeastWidth,
                              std::optional<double> proposedWidth) const;
    [[nodiscard]] QList<QRectF> place(const QList<SizeQuery> &children, double titleLeastWidth,
                                      const QRectF &bounds) const;

private:
    // The width kept for the wider button on either side of the title, gaps included.
    [[nodiscard]] double side(const QList<SizeQuery> &children) const;
};

struct WrappingPositions
{
    QList<QRectF> items; // relative to the row's top-left corner
    double height = 0;
};

// Children left to right like words in a paragraph, a new row when the next one does not fit,
// each row's children centred vertically. A child wider than the row stands alone.
struct WrappingRowLayout
{
    double spacing = 8;
    double rowSpacing = 8;

    [[nodiscard]] WrappingPositions positions(const QList<SizeQuery> &children, double width) const;
    [[nodiscard]] QSizeF size(const QList<SizeQuery> &children,
                              std::optional<double> proposedWidth) const;
    [[nodiscard]] QList<QRectF> place(const QList<SizeQuery> &children, const QRectF &bounds) const;
};

} // namespace AdaptiveGeometry

// The name pages use for the column rule of grids.
namespace LedgerGridMetrics {
using AdaptiveGeometry::columnCount;
} // namespace LedgerGridMetrics
