#pragma once

#include "rules/ShownName.h"

#include <QString>

// The rule for a member's display name, shared by the profile page and the service: the name
// as typed less surrounding white space and line breaks, something a reader can see, between 1
// and 120 user-perceived characters (grapheme clusters, so "é" typed with a combining accent or a
// family emoji counts once) and within what such a name may store (ShownName). Which characters
// it may hold is the rule of every name (ShownName).
namespace DisplayName {

inline constexpr qsizetype kMaxGraphemes = ShownName::kDisplayName;

// Leading and trailing Unicode white space and line breaks removed.
[[nodiscard]] QString trimmed(const QString &name);
// The number of user-perceived characters (extended grapheme clusters).
[[nodiscard]] qsizetype graphemeCount(const QString &text);
// Whether the trimmed name shows something and fits the display name's limit.
[[nodiscard]] bool isValid(const QString &name);

} // namespace DisplayName
