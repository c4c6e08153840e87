/*
 * Computes the sheet's width and height for each kind from plain numbers, then joins them into one
 * size that fits all kinds offered.
 */
#include "entry/EntrySheetMetrics.h"

#include "foundation/AdaptiveGeometry.h"

#include <algorithm>

namespace EntrySheetMetrics {

int width(const QString &kind)
{
    return kind == QLatin1String("transfer") || kind == QLatin1String("exchange") ? 650 : 520;
}

double gridWidth(double containerWidth)
{
    // A container of 500 gives 452 - 36 = 416, and from 568 up it is 484. At 49 or less the result
    // is -35, which is why height() holds the columns to at least 1.
    return std::clamp(containerWidth - 48, 1.0, 520.0) - 36;
}

int height(const HeightInput &input)
{
    int base = 420;
    if (input.kind == QLatin1String("expense") || input.kind == QLatin1String("income")) {
        if (input.accessibilitySize) {
            base = 580;
        } else {
            const int columns = std::max(1,
                                         LedgerGridMetrics::columnCount(
                                             gridWidth(input.containerWidth), input.cellWidth, 4));
            // Rounds up: 9 categories in 4 columns make 3 rows, so 480 + 50 = 530. Four rows or
            // more stop at 580.
            const int rows = (input.categoryCount + columns - 1) / columns;
            base = 480 + 50 * std::clamp(rows - 2, 0, 2);
        }
    } else if (input.kind == QLatin1String("exchange") || input.kind == QLatin1String("refund")) {
        base = 430;
    } else if (input.kind == QLatin1String("transfer")) {
        base = 350;
    }
    if (input.kind != QLatin1String("opening") && input.availableKinds < 4)
        base += 40;
    return base;
}

QSize lifetimeSize(const QList<HeightInput> &kinds)
{
    // Starts as an invalid QSize of -1 by -1, which an empty list returns. Sizes of 650 x 350 and
    // 520 x 480 join to 650 x 480.
    QSize size;
    for (const HeightInput &kind : kinds)
        size = size.expandedTo(QSize(width(kind.kind), height(kind)));
    return size;
}

} // namespace EntrySheetMetrics
