/*
 * Turns a contribution record into its signed amount in minor units and into display text, where
 * the sign depends solely on whether reversalOf is set.
 */
#include "capital/CapitalContributionAmount.h"

#include "money/Money.h"

namespace CapitalContributionAmount {

std::optional<qint64> signedMinor(const CapitalContribution &contribution)
{
    if (!contribution.reversalOf)
        return contribution.amountMinor;
    qint64 negated = 0;
    // 2500 becomes -2500; the smallest qint64 overflows and gives no amount.
    if (__builtin_sub_overflow(qint64(0), contribution.amountMinor, &negated))
        return std::nullopt;
    return negated;
}

QString text(const CapitalContribution &contribution, const QString &locale)
{
    const std::optional<qint64> amount = signedMinor(contribution);
    if (!amount)
        return QStringLiteral("—");
    return Money::format(*amount, contribution.currency, locale);
}

} // namespace CapitalContributionAmount
