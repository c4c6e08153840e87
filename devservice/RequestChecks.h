#pragma once

#include "model/CommandTextLimits.h"
#include "rules/ShownName.h"

#include <QString>

#include <optional>

// Checks of single request values shared by the endpoints; each throws the ServiceError a client
// gets for that value.
namespace RequestChecks {

// One of the supported currency codes, exactly.
[[nodiscard]] bool knownCurrency(const QString &code);
// 400 invalid_input unless the text is a real calendar day ("yyyy-MM-dd").
void requireDay(const QString &day);
// 400 invalid_input for a blank or overlong idempotency key.
void requireKey(const QString &key);
// The longest note an entry keeps, whichever command books the entry.
constexpr qsizetype kMaxNoteLength = CommandTextLimits::kNote;
// 400 invalid_input for a note longer than kMaxNoteLength.
void requireNote(const std::optional<QString> &note);
// The trimmed name; 400 invalid_input when it breaks the rule of every name other members see
// (ShownName) under `limit` (a ShownName limit): `message` when it is blank or too long, a message
// of its own when it holds a control character, a separator or a bidi control. Such a name would
// reach other members' screens, and some a mail.
[[nodiscard]] QString checkedName(const QString &name, qsizetype limit, const QString &message);
// The trimmed text; 400 invalid_input when it is required and blank, or longer than `maxLength`.
[[nodiscard]] QString trimmed(const std::optional<QString> &text, bool required,
                              qsizetype maxLength);

} // namespace RequestChecks
