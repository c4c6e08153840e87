#pragma once

#include "rules/ShownName.h"

#include <QString>

#include <optional>

// What a name typed into a form must be for the form to send it: the rule of every name other
// members see (ShownName), with the limit of the field's kind of name (ShownName::k...). And the
// field's error when it is refused.
//
// A blank name (nothing but white space and characters that show nothing) counts as an empty
// one: it is never sent, and each form treats it as it treats an empty field, which is not an
// error under the field.
namespace NameFieldRule {

[[nodiscard]] bool isBlank(const QString &name);
// Whether the form may send the name: not blank, no refused character, within `limit`.
[[nodiscard]] bool accepts(const QString &name, qsizetype limit);
// The field's error: why the name cannot be sent (a refused character, or more than `limit`
// characters); none when it is accepted, and none for a blank name.
[[nodiscard]] std::optional<QString> refusal(const QString &name, qsizetype limit,
                                             const QString &locale);

} // namespace NameFieldRule
