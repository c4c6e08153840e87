/*
 * Picks the currencies an account form offers from the supported table and puts sets of chosen
 * codes in a fixed order. The search filter matches against the same text that searchText()
 * builds.
 */
#include "accounts/AccountCurrencyChoice.h"

#include "shared/EntryWords.h"

#include <algorithm>

namespace AccountCurrencyChoice {

QString searchText(const CurrencyInfo &currency, const QString &locale)
{
    return EntryWords::currency(currency.code, locale) + QLatin1Char(' ') + currency.name;
}

QList<CurrencyInfo> filtered(const QString &search, const QString &locale,
                             const QSet<QString> &excluded)
{
    QList<CurrencyInfo> shown;
    for (const CurrencyInfo &currency : CurrencyInfo::supported()) {
        if (excluded.contains(currency.code))
            continue;
        if (search.isEmpty() || searchText(currency, locale).contains(search, Qt::CaseInsensitive))
            shown.append(currency);
    }
    return shown;
}

QString firstInTableOrder(const QSet<QString> &codes)
{
    for (const CurrencyInfo &currency : CurrencyInfo::supported()) {
        if (codes.contains(currency.code))
            return currency.code;
    }
    // A non-empty set gets here only when none of its codes is in the supported table; taking the
    // smallest keeps the answer independent of the set's hash order.
    return codes.isEmpty() ? QString() : sorted(codes).first();
}

QList<QString> sorted(const QSet<QString> &codes)
{
    QList<QString> list(codes.cbegin(), codes.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace AccountCurrencyChoice
