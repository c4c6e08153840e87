/*
 * Formats a leg's amount and marks positive ones with a plus; zero and negatives stay as
 * formatted.
 */
#include "ledger/LedgerSignedAmount.h"

#include "money/Money.h"

QString ledgerSignedAmount(const LedgerLeg &leg, const QString &locale)
{
    QString text = Money::format(leg.amountMinor, leg.currency, locale);
    if (leg.amountMinor >= 1)
        text.insert(leg.currency.size() + 1, QLatin1Char('+'));
    return text;
}
