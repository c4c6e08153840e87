/*
 * Plain arithmetic for sheet and header sizes, with no state.
 */
#include "foundation/LedgerMetrics.h"

#include <algorithm>

namespace LedgerMetrics {

QSizeF clampSheetSize(const QSizeF &requested, const QSizeF &container)
{
    // A request of 800 by 700 in a container of 900 by 640 gives 800 by 576; a container 30 wide
    // gives a width of 1, not -18.
    return { std::min(requested.width(), std::max(container.width() - 48, 1.0)),
             std::min(requested.height(), std::max(container.height() - 64, 1.0)) };
}

double headerHeight(const QList<double> &reported)
{
    if (reported.isEmpty())
        return kDefaultHeaderHeight;
    return *std::max_element(reported.begin(), reported.end());
}

} // namespace LedgerMetrics
