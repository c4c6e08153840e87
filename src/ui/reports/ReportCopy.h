#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the financial reports that other pages show too.
namespace ReportCopy {
[[nodiscard]] const WordTable &table();
// The key itself when the table lacks it.
[[nodiscard]] QString text(const QString &key, const QString &locale);
} // namespace ReportCopy
