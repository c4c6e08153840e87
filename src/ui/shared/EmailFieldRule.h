#pragma once

#include "language/WordTable.h"
#include "rules/EmailAddress.h"

#include <QString>

#include <optional>

// What an e-mail address typed into a form must be for the form to send it, as far as its
// characters go, and the reason given under the field when it is refused: within the white space
// around it, no character that the address's use refuses (EmailAddress: a new account or an
// invitation no space and no control, format or invisible character; an existing account no
// control character). Every form that takes an address names a refused character so, instead of
// sending the address for the service to refuse; the service checks the rest.
namespace EmailFieldRule {

const WordTable &table();

[[nodiscard]] bool accepts(const QString &email, EmailAddress::Use use);
// The reason the address keeps the form from being sent; none when it is accepted.
[[nodiscard]] std::optional<QString> refusal(const QString &email, EmailAddress::Use use,
                                             const QString &locale);

} // namespace EmailFieldRule
