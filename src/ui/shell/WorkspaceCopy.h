#pragma once

#include "language/WordTable.h"

#include <QString>

// The words the workspace frame shows for the reports and capital pages: their page titles, the
// capital page's manage action, and the title of a session notice. The settings title and the
// bookkeeping-start banner take theirs from the financial settings' table.
namespace WorkspaceCopy {

const WordTable &table();

// This table's text; a key the table lacks goes to the general lookup `L`.
QString text(const QString &key, const QString &locale);

} // namespace WorkspaceCopy
