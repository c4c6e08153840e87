#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the accounts page, the account creation and settings forms and their funding section.
namespace AccountsCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace AccountsCopy
