/*
 * Turns a currency's flow figures into the strings the panel shows and reads out, and lists the
 * warning lines in the order the totals come in.
 */
#include "ledger/LedgerFlowText.h"

#include "ledger/LedgerFilterCopy.h"
#include "money/Money.h"

namespace LedgerFlowText {

QString cell(std::optional<qint64> figure, const QString &currency, const QString &locale)
{
    if (!figure)
        return QStringLiteral("—");
    // The text begins with the code and one separator, so currency.size() + 1 characters are cut:
    // 4 for "IDR".
    return Money::format(*figure, currency, locale).mid(currency.size() + 1);
}

QString cellAccessibleName(std::optional<qint64> figure, const QString &currency,
                           const QString &locale)
{
    return figure ? Money::format(*figure, currency, locale) : QStringLiteral("—");
}

QStringList warnings(const QList<LedgerCurrencyFlow> &totals, const QString &locale)
{
    QStringList lines;
    for (const LedgerCurrencyFlow &row : totals) {
        if (!row.hasOverflow && !row.hasUnresolvedReversals)
            continue;
        const QString reason = LedgerFilterCopy::text(
            row.hasOverflow ? QStringLiteral("overflow") : QStringLiteral("unresolved"), locale);
        lines.append(row.currency + QStringLiteral(" · ") + reason);
    }
    return lines;
}

} // namespace LedgerFlowText
