#pragma once

#include <QString>

#include <optional>

// The file name a receipt gets in the receipt cache: one plain path component, whatever name and
// type the service stored.
namespace AttachmentFilename {

// Stem "." extension, at most 240 UTF-8 bytes, never empty, never containing "/", "\", ":" or a
// control character. Known types (PDF, JPEG, PNG, HEIC/HEIF, in any letter case) keep an
// extension of their own from the name (its case as written) or get their usual one; any other
// type, or none, keeps the name's own extension when it is 1 to 16 ASCII letters and digits, and
// otherwise ends in ".bin". A name that leaves nothing usable becomes the default base name of
// the interface language of `locale` ("凭证", "Bukti", "Chứng từ", "Receipt").
[[nodiscard]] QString safeBasename(const std::optional<QString> &name,
                                   const std::optional<QString> &mime, const QString &locale);

// The name a receipt file gets when it has none of its own, by the interface language that
// `locale` resolves to: "凭证", "Bukti", "Chứng từ" or "Receipt".
[[nodiscard]] QString defaultBaseName(const QString &locale);

} // namespace AttachmentFilename
