#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the window shell and the pages around it: progress, page titles, the sign-in
// page's sample-company button, the settings directory, the category and member forms.
namespace ShellCopy {

const WordTable &table();

// This table's text; a key the table lacks goes to the general lookup `L`, so it never comes
// back as the bare key.
QString text(const QString &key, const QString &locale);

} // namespace ShellCopy
