#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the category pages.
namespace CategoryManagementCopy {

const WordTable &table();

// The key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace CategoryManagementCopy
