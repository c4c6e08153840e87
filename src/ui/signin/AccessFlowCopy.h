#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the e-mail access-code flow (joining a company, resetting a password); the sign-in
// page and the company access page borrow "forgot" and "preview".
namespace AccessFlowCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace AccessFlowCopy
