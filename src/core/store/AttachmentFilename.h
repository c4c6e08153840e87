#pragma once

#include <QString>

#include <optional>

// The file name a receipt gets in the receipt cache. The stored name and type come from the
// service, so the result is one plain path component and its extension is never the service's
// choice unless the type is one of the receipt types the client previews itself.
namespace AttachmentFilename {

// Stem "." extension, at most 240 UTF-8 bytes, never empty, never containing "/", "\", ":" or a
// control character. Known types (PDF, JPEG, PNG, HEIC/HEIF, matched exactly) keep an extension
// of their own from the name (its case as written) or get their usual one; any other type, or
// none, always ends in ".bin". A name that leaves nothing usable becomes the default base name
// of the interface language of `locale` ("凭证", "Bukti", "Chứng từ", "Receipt").
[[nodiscard]] QString safeBasename(const std::optional<QString> &name,
                                   const std::optional<QString> &mime, const QString &locale);

} // namespace AttachmentFilename
