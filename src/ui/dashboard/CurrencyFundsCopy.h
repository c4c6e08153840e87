#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the one-currency funds sheet.
namespace CurrencyFundsCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace CurrencyFundsCopy
