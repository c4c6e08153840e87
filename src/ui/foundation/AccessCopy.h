#pragma once

#include "language/WordTable.h"

#include <QString>

// The words of roles, permission templates, company capabilities, account actions and
// account purposes, shared by every page that names them.
namespace AccessCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

// The display name of a member's role code: the four company roles from the member-access
// table, "viewer" as its permission template, anything else through the general lookup.
QString role(const QString &code, const QString &locale);

} // namespace AccessCopy
