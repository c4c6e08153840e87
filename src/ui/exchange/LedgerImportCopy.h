#pragma once

#include "language/WordTable.h"

#include <QString>
#include <QStringList>

// Words of the ledger import page, including the texts of the plan's issue keys.
namespace LedgerImportCopy {

const WordTable &table();

// The text of `key` with its "%d" and "%@" placeholders filled in order from `arguments`. Only
// the table's own texts are ever filled: a key the table lacks (an issue message that is no
// key) comes back as it stands, so text from a file is never treated as a format. A placeholder
// without an argument stays as written; surplus arguments are ignored.
[[nodiscard]] QString text(const QString &key, const QString &locale,
                           const QStringList &arguments = {});

} // namespace LedgerImportCopy
