#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the member form: roles, viewing scope, bookkeeping duty and their hints. The role
// rows double as the display names of the role codes.
namespace MemberAccessCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace MemberAccessCopy
