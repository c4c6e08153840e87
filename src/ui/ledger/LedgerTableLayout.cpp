#include "ledger/LedgerTableLayout.h"

#include <algorithm>
#include <cmath>

LedgerTableColumns LedgerTableColumns::make(double width, double widestAmount, double receiptTitle)
{
    LedgerTableColumns columns;
    columns.width = width;
    columns.amount = std::max(160.0, widestAmount + 12);
    columns.receipt = std::max(40.0, receiptTitle + 8);
    return columns;
}

double LedgerTableColumns::purpose() const
{
    double left = std::floor(width) - kHorizontalInsets - kRowInsets - date - amount - receipt;
    if (isWide())
        left -= account + 4 * spacing;
    else
        left -= 3 * spacing;
    return std::max(kMinimumPurpose, left);
}

int LedgerTableRowMetrics::rowHeight(double titleWidth, double purposeTextWidth, int amountLines,
                                     bool reversedLine) const
{
    // The title wraps onto a second line (never more) when it does not fit on one.
    const int titleLines = titleWidth > purposeTextWidth ? 2 : 1;
    double text = titleLines * titleLine + 3 + captionLine;
    if (reversedLine)
        text += 3 + caption2Line;
    const double amounts = amountLines * amountLine + std::max(0, amountLines - 1) * 4;
    const double content = std::max({ text, amounts, 24.0 });
    return std::max(kMinimumHeight, int(std::ceil(content + 2 * kVerticalPadding)));
}
