#pragma once

#include "money/CurrencyInfo.h"

#include <QList>
#include <QSet>
#include <QString>

// The currency lists of both account forms.
namespace AccountCurrencyChoice {

// What a currency is found by: its localized label ("US dollar USD") and its catalogue name.
[[nodiscard]] QString searchText(const CurrencyInfo &currency, const QString &locale);

// The supported currencies in table order, less `excluded`, whose search text contains `search`
// ignoring case; an empty search keeps every one. The search is taken as typed, untrimmed.
[[nodiscard]] QList<CurrencyInfo> filtered(const QString &search, const QString &locale,
                                           const QSet<QString> &excluded = {});

// The chosen code that comes first in table order; empty for an empty set.
[[nodiscard]] QString firstInTableOrder(const QSet<QString> &codes);

// The codes in ascending text order.
[[nodiscard]] QList<QString> sorted(const QSet<QString> &codes);

} // namespace AccountCurrencyChoice
