#pragma once

#include "language/WordTable.h"

#include <QString>

#include <optional>

// Words of Qt's own file dialog, as the chooser shows it: its labels, buttons, tool tips,
// column heads, sidebar and menu entries, and the type names of its detail list; and the entries
// of a field's menu (a line edit's, and what a spin box adds to it). Each row is
// keyed by Qt's English source text, mnemonic "&" included, and its English column is that text,
// so the table can stand in wherever Qt ships no translation of its own. FileChooserTranslator
// reads it for Qt's widgets, FileDetailDelegate for the type of a file.
namespace FileDialogCopy {

const WordTable &table();

// The text of `source` in the locale's language; none for a text the chooser does not show.
[[nodiscard]] std::optional<QString> find(const QString &source, const QString &locale);

} // namespace FileDialogCopy
