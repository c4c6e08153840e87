#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of a management form whose save could not be confirmed: the lock notice, the check
// button, the two outcomes of the check, and the rule that managing needs viewing.
namespace ManagementRecoveryCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace ManagementRecoveryCopy
