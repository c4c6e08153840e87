/*
 * Writes a leg's amount as money text, marking positive amounts.
 */
#include "shared/LedgerSignedAmount.h"

#include "money/Money.h"

QString ledgerSignedAmount(const LedgerLeg &leg, const QString &locale)
{
    return ledgerSignedText(leg, Money::format(leg.amountMinor, leg.currency, locale));
}

QString ledgerSignedText(const LedgerLeg &leg, QString formatted)
{
    // In "IDR 1,500" the code takes 3 characters, so "+" goes in at 4.
    if (leg.amountMinor >= 1)
        formatted.insert(leg.currency.size() + 1, QLatin1Char('+'));
    return formatted;
}
