#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the dividend pages that other pages show too.
namespace DividendsCopy {
[[nodiscard]] const WordTable &table();
// The key itself when the table lacks it.
[[nodiscard]] QString text(const QString &key, const QString &locale);
} // namespace DividendsCopy
