#pragma once

#include <QImage>
#include <QString>

// The private file of a shareable receipt image: "Brinvale.png" alone in a folder
// "Brinvale-receipt-<UUID>" under the temporary directory. The folder is owner-only from the
// moment it exists (0700) and the file is 0600 once written, so no other account ever reads a
// receipt, not even half-written. Whoever wrote it owns it until `discard`.
namespace ReceiptImageFile {

inline constexpr char kFolderPrefix[] = "Brinvale-receipt-";
inline constexpr char kFileName[] = "Brinvale.png";

// Writes `image` as PNG into a fresh folder under `temporaryRoot` and returns the file's path.
// Throws FileSystemError when the image is null or anything cannot be made; nothing is left
// behind then.
[[nodiscard]] QString write(const QImage &image, const QString &temporaryRoot);

// Removes the folder holding `filePath`, and only a folder of this shape; failures are ignored.
void discard(const QString &filePath);

} // namespace ReceiptImageFile
