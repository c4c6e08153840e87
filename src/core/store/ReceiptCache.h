#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The receipt files of one cache namespace (one service address, company and member) on disk:
// `root` is the namespace folder, inside it one folder per attachment id holding the receipt
// file. Plain functions over paths: they read no store state and may run on any thread.
// Callers pass an attachment id that passed the path-segment rule and a file name from
// AttachmentFilename::safeBasename, so neither can leave its folder.
namespace ReceiptCache {

// The cached file, when one exists under `filename` and (with `expectedBytes`) has that size.
// A file of another size takes its whole attachment folder with it (the next download fetches
// it again); that removal never reaches outside `root`. Creates nothing. Throws
// FileSystemError when the file's size cannot be read.
[[nodiscard]] std::optional<QString> cachedAttachment(const QString &root, const QString &id,
                                                      const QString &filename,
                                                      std::optional<qint64> expectedBytes);

// Writes the receipt atomically (a reader never sees half a file) and returns its path.
// Folders it creates get 0700, the namespace and attachment folders are set to 0700 on every
// write, the file to 0600. Throws FileSystemError; nothing written before is undone.
QString writeCachedAttachment(const QByteArray &bytes, const QString &root, const QString &id,
                              const QString &filename);

// The bytes of all regular files below `root`, hidden entries skipped; 0 when the folder does
// not exist or cannot be read.
[[nodiscard]] qint64 cacheSize(const QString &root);

// Removes `folder` with everything in it, but only when it lies strictly inside `container`
// (both resolved, links not followed into); anything else is left alone. A missing folder is
// no error. Returns false when the removal failed.
bool removeInside(const QString &container, const QString &folder);

} // namespace ReceiptCache
