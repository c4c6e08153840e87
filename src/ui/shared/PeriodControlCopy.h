#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the period controls that every page with a week, month or year uses.
namespace PeriodControlCopy {
[[nodiscard]] const WordTable &table();
// The key itself when the table lacks it.
[[nodiscard]] QString text(const QString &key, const QString &locale);
} // namespace PeriodControlCopy
