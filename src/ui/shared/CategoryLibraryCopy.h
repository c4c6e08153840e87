#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the add-category library, of which the entry form's category directory and browser
// and the icon picker read single rows.
namespace CategoryLibraryCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace CategoryLibraryCopy
