/*
 * Pure width arithmetic that chooses between the one-line and stacked forms; an exact fit still
 * counts as fitting.
 */
#include "shared/OverviewFigureLayout.h"

namespace OverviewFigureLayout {

AmountForm amountForm(double oneLineWidth, double offeredWidth)
{
    return oneLineWidth <= offeredWidth ? AmountForm::oneLine : AmountForm::twoLines;
}

// With a title of 100, an amount of 60 and a chevron of 10, the sum is 100 + 8 + 60 + 10 + 48 =
// 226, so valueRowForm() stacks at 225.
double sideBySideWidth(double titleWidth, double amountWidth, double chevronWidth)
{
    // Four items (title, gap, amount, chevron) with the spacing between each neighbour.
    return titleWidth + kRowLeastGap + amountWidth + chevronWidth + 3 * kRowSpacing;
}

RowForm valueRowForm(double titleWidth, double amountWidth, double chevronWidth,
                     double offeredWidth)
{
    return sideBySideWidth(titleWidth, amountWidth, chevronWidth) <= offeredWidth
        ? RowForm::sideBySide
        : RowForm::stacked;
}

QString accessibleName(const QString &title, const QString &amountText)
{
    return title + QLatin1Char(' ') + amountText;
}

} // namespace OverviewFigureLayout
