#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the financial settings: the feature switches, the bookkeeping start and its setup, the
// opening-balance form and the settings entries of the workspace frame.
namespace FinancialSettingsCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace FinancialSettingsCopy
