#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFont;

// The column geometry of the ledger table for one width: date, purpose, account (only at 900
// points and wider), amount and receipt, 12 points apart. The amount column fits the widest
// amount text of the rows, measured once when the rows are made, so a resize measures nothing.
struct LedgerTableColumns
{
    double width = 0;
    double date = 56;
    double amount = 160;
    double receipt = 40;
    double account = 160;
    double spacing = 12;

    // `widestAmount` and `receiptTitle` are text widths in points, already rounded up.
    [[nodiscard]] static LedgerTableColumns make(double width, double widestAmount,
                                                 double receiptTitle);

    [[nodiscard]] bool isWide() const { return width >= 900; }
    // What is left for the purpose column, at least 72 points.
    [[nodiscard]] double purpose() const;

    static constexpr double kWideFrom = 900;
    static constexpr double kHorizontalInsets = 48;
    static constexpr double kRowInsets = 16;
    static constexpr double kMinimumPurpose = 72;
};

// The height of one row from what was measured when it was made: the title's one-line width,
// the number of amount lines and whether a "reversed" line follows the subtitle.
struct LedgerTableRowMetrics
{
    double titleLine = 0; // height of one title line
    double captionLine = 0; // the subtitle's line
    double caption2Line = 0; // the "reversed" line
    double amountLine = 0; // one amount line
    double accountLine = 0; // one line of the account cell's accounts

    // `accountLines` counts the lines of the account cell's accounts, 0 where the table shows no
    // account column.
    [[nodiscard]] double accountHeight(int accountLines) const
    {
        return accountLines * accountLine + 3 + captionLine;
    }
    [[nodiscard]] int rowHeight(double titleWidth, double purposeTextWidth, int amountLines,
                                bool reversedLine, int accountLines = 0) const;

    static constexpr int kMinimumHeight = 48;
    static constexpr int kVerticalPadding = 9;
};

// `text` broken into the lines it takes at `width` pixels in `font`: between words where it can,
// inside a word only where the word alone is wider. An empty text takes one empty line.
[[nodiscard]] QStringList ledgerWrappedLines(const QString &text, const QFont &font, int width);
