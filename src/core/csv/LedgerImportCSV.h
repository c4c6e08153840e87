#pragma once

#include <QString>
#include <QStringList>

// The file format of a ledger import: its fixed bilingual header row and the downloadable
// template that carries it.
namespace LedgerImportCSV {

// The ten current column names, each a Chinese word, a space and an English word.
[[nodiscard]] const QStringList &headers();

// One template line: every cell in double quotes with inner double quotes doubled, joined by
// ",". No byte-order mark, no formula guard, no line end.
[[nodiscard]] QString csv(const QStringList &cells);

// The downloadable template: the header line followed by CR LF, no byte-order mark and no data
// rows. (`template` itself is a reserved word here.)
[[nodiscard]] const QString &templateText();

} // namespace LedgerImportCSV
