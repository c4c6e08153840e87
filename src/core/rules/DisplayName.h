#pragma once

#include <QString>

// The rule for a member's display name, shared by the profile page and the service: the name
// as typed less surrounding white space and line breaks, between 1 and 120 user-perceived
// characters (grapheme clusters, so "é" typed with a combining accent or a family emoji counts
// once).
namespace DisplayName {

inline constexpr qsizetype kMaxGraphemes = 120;

// Leading and trailing Unicode white space and line breaks removed.
[[nodiscard]] QString trimmed(const QString &name);
// The number of user-perceived characters (extended grapheme clusters).
[[nodiscard]] qsizetype graphemeCount(const QString &text);
// Whether the trimmed name has between 1 and 120 user-perceived characters.
[[nodiscard]] bool isValid(const QString &name);

} // namespace DisplayName
