#pragma once

#include <QString>

#include <optional>

// What a company or person name typed into a form must be for the form to send it, beyond the
// form's own rule for blank and long names: no control character and no line or paragraph
// separator within the white space around it (TextCharacters), as the service requires of every
// such name. And the reason shown with the field when it is refused.
namespace NameFieldRule {

[[nodiscard]] bool accepts(const QString &name);
// The reason the name keeps the form from being sent; none when it is accepted.
[[nodiscard]] std::optional<QString> refusal(const QString &name, const QString &locale);

} // namespace NameFieldRule
