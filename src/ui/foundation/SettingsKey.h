#pragma once

#include <QString>

// Pieces of the user-settings keys that hold per-company and per-member choices
// ("ledger.page.<company>.<member>", "ledger.entry.<company>.<member>").
namespace SettingsKey {

// An id made safe to stand between the dots of a key: every byte of its UTF-8 form outside
// letters, digits, "_" and "-" is percent-encoded, "%" itself included. So no id can reach another
// member's key or another settings group (a "." or "/" cannot shift a boundary), two different
// ids never give the same text, and plain ids appear unchanged.
[[nodiscard]] QString segment(const QString &id);

} // namespace SettingsKey
