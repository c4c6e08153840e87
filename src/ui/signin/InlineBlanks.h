#pragma once

#include <QString>

// Blanks within a line: the Unicode space separators and the tab. Line breaks are not blanks
// here, so a name made of a line break still counts as typed.
namespace InlineBlanks {

[[nodiscard]] bool isBlank(QChar c);
// The text without blanks at either end.
[[nodiscard]] QString trimmed(const QString &text);

} // namespace InlineBlanks
