#pragma once

#include <QList>
#include <QSize>
#include <QString>

// The entry sheet's size by kind. The expense and income sheets grow with the rows of their
// category grid, up to two rows beyond two; a kind selector that explains missing kinds adds a
// line. Pure numbers, so the rules are checked without a window.
namespace EntrySheetMetrics {

[[nodiscard]] int width(const QString &kind);

// The width the category grid gets inside a sheet placed in a container of this width.
[[nodiscard]] double gridWidth(double containerWidth);

struct HeightInput
{
    QString kind;
    int categoryCount = 0;
    double cellWidth = 60; // the grid's minimum cell width, whole points
    double containerWidth = 0;
    bool accessibilitySize = false;
    int availableKinds = 4;
};

[[nodiscard]] int height(const HeightInput &input);

// The one size the sheet keeps while it is open, whichever of `kinds` the member switches to:
// the widest and the tallest of their sizes, so switching never moves the sheet's edges.
[[nodiscard]] QSize lifetimeSize(const QList<HeightInput> &kinds);

} // namespace EntrySheetMetrics
