#pragma once

#include "model/CommandTextLimits.h"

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
// The longest company or person name the service takes, in UTF-16 units (a member's own display
// name has the client's rule, DisplayName).
constexpr qsizetype kMaxNameLength = 200;
// 400 invalid_input when a company or person name holds a control character or a line or
// paragraph separator (TextCharacters); such a name would reach mail and other members' screens.
void requireNameCharacters(const QString &name);
// The trimmed company or person name; 400 invalid_input with `message` when it is blank or longer
// than kMaxNameLength, and as requireNameCharacters says.
[[nodiscard]] QString checkedName(const QString &name, const QString &message);
// The trimmed text; 400 invalid_input when it is required and blank, or longer than `maxLength`.
[[nodiscard]] QString trimmed(const std::optional<QString> &text, bool required,
                              qsizetype maxLength);

} // namespace RequestChecks
