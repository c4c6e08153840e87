/*
 * Builds the figure's full text with Money::format and derives the short text from it by cutting
 * off the code.
 */
#include "shared/OverviewAmountText.h"

#include "money/Money.h"

namespace OverviewAmountText {

QString text(std::optional<qint64> amount, const QString &currency, const QString &locale,
             bool showsPositiveSign)
{
    if (!amount)
        return QStringLiteral("\u2014");
    const QString formatted = Money::format(*amount, currency, locale);
    // Skips the code and one separator: "USD 5" becomes "USD +5". Zero and negative amounts get no
    // plus.
    if (showsPositiveSign && *amount >= 1)
        return currency + QStringLiteral(" +") + formatted.mid(currency.size() + 1);
    return formatted;
}

QString shortText(std::optional<qint64> amount, const QString &currency, const QString &locale,
                  bool showsPositiveSign)
{
    if (!amount)
        return QStringLiteral("\u2014");
    // The sign survives the cut: "USD +5" becomes "+5".
    return text(amount, currency, locale, showsPositiveSign).mid(currency.size() + 1);
}

} // namespace OverviewAmountText
