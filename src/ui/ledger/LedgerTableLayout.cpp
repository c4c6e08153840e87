/*
 * Works out the ledger table's column widths, row heights and wrapped lines. The amount and
 * receipt columns are sized from measured text first, and the purpose column gets what remains.
 * Line counts taken from the wrapping feed the row height.
 */
#include "ledger/LedgerTableLayout.h"

#include <QTextLayout>
#include <QTextOption>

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
    // With the default columns a width of 1000 leaves 680 here and 472 after the account column
    // and four gaps; 600 leaves 280, then 244.
    double left = std::floor(width) - kHorizontalInsets - kRowInsets - date - amount - receipt;
    if (isWide())
        left -= account + 4 * spacing;
    else
        left -= 3 * spacing;
    return std::max(kMinimumPurpose, left);
}

int LedgerTableRowMetrics::rowHeight(double titleWidth, double purposeTextWidth, int amountLines,
                                     bool reversedLine, int accountLines) const
{
    // The title wraps onto a second line (never more) when it does not fit on one.
    const int titleLines = titleWidth > purposeTextWidth ? 2 : 1;
    double text = titleLines * titleLine + 3 + captionLine;
    if (reversedLine)
        text += 3 + caption2Line;
    // Gaps lie between lines only; without the max, zero lines would count as -4.
    const double amounts = amountLines * amountLine + std::max(0, amountLines - 1) * 4;
    // The accounts wrap onto as many lines as they need, the member's line below them.
    const double account = accountLines > 0 ? accountHeight(accountLines) : 0;
    // The cells stand side by side, so the tallest decides; content up to 30 ends at the 48
    // minimum.
    const double content = std::max({ text, amounts, account, 24.0 });
    return std::max(kMinimumHeight, int(std::ceil(content + 2 * kVerticalPadding)));
}

QStringList ledgerWrappedLines(const QString &text, const QFont &font, int width)
{
    if (text.isEmpty())
        return { QString() };
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's text range is read, since it decides where the
        // line breaks.
        line.setLineWidth(std::max(1, width));
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}
