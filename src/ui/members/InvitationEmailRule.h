#pragma once

#include "language/WordTable.h"

#include <QString>

#include <optional>

// What an invitation's e-mail text must be for the form to send it: it holds an "@" somewhere
// and no character a new address may not hold (EmailFieldRule); the service checks the rest. And
// the reason given next to the field when it is refused.
namespace InvitationEmailRule {

const WordTable &table();

[[nodiscard]] bool accepts(const QString &email);
// The reason the e-mail text keeps the invitation from being sent; none when it is accepted or
// while nothing is typed yet.
[[nodiscard]] std::optional<QString> refusal(const QString &email, const QString &locale);

} // namespace InvitationEmailRule
