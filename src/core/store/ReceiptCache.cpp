/*
 * Keeps receipts on disk under root, attachment id and file name, and holds no state besides the
 * disk itself. A write creates the missing folders, sets the modes of the root and attachment
 * folders, then commits a finished temporary file into place. A lookup judges a copy by its size
 * alone and, on a mismatch, drops the attachment's whole folder through removeInside(), which
 * checks where the folder lies before deleting. Lookups and writes report failure as
 * FileSystemError, removeInside() by its return value.
 */
#include "store/ReceiptCache.h"

#include "store/FileSystemError.h"
#include "store/FolderRemoval.h"
#include "store/PrivatePermissions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString attachmentFolder(const QString &root, const QString &id)
{
    return root + QLatin1Char('/') + id;
}

[[noreturn]] void fail(const QString &what, const QString &path)
{
    throw FileSystemError(what + QStringLiteral(": ") + path);
}

// Creates every missing folder of `path` with mode 0700; existing ones keep theirs.
void makePrivatePath(const QString &path)
{
    // Recurses up to the nearest existing folder, then creates the missing ones on the way back,
    // outermost first.
    const QFileInfo info(path);
    if (info.isDir())
        return;
    // A dangling link does not count as existing, so it is asked about separately.
    if (info.exists() || info.isSymLink())
        fail(QStringLiteral("not a folder"), path);
    makePrivatePath(info.absolutePath());
    // mkdir() also fails when someone else created the folder in the meantime; a folder that is
    // there now counts as success.
    if (!QDir().mkdir(path, PrivatePermissions::folder) && !QFileInfo(path).isDir())
        fail(QStringLiteral("cannot create folder"), path);
}

void setMode(const QString &path, QFile::Permissions mode)
{
    if (!QFile::setPermissions(path, mode))
        fail(QStringLiteral("cannot set permissions"), path);
}

} // namespace

namespace ReceiptCache {

std::optional<QString> cachedAttachment(const QString &root, const QString &id,
                                        const QString &filename,
                                        std::optional<qint64> expectedBytes)
{
    const QString folder = attachmentFolder(root, id);
    const QString path = folder + QLatin1Char('/') + filename;
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    if (!expectedBytes)
        return path;
    if (!info.isFile())
        fail(QStringLiteral("cannot read receipt"), path);
    if (info.size() == *expectedBytes)
        return path;
    // A stale or damaged copy: the next download fetches the receipt again.
    removeInside(root, folder);
    return std::nullopt;
}

QString writeCachedAttachment(const QByteArray &bytes, const QString &root, const QString &id,
                              const QString &filename)
{
    const QString folder = attachmentFolder(root, id);
    makePrivatePath(folder);
    // makePrivatePath() leaves the mode of existing folders alone, so both are set here.
    setMode(root, PrivatePermissions::folder);
    setMode(folder, PrivatePermissions::folder);
    const QString path = folder + QLatin1Char('/') + filename;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString(), path);
    // The temporary file is made private before any byte reaches it.
    file.setPermissions(PrivatePermissions::file);
    // A short write returns before commit(), so an earlier receipt at this path stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(file.errorString(), path);
    setMode(path, PrivatePermissions::file);
    return path;
}

qint64 cacheSize(const QString &root)
{
    qint64 total = 0;
    // Without QDir::Hidden the iterator neither lists nor descends into hidden entries.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isFile() && !info.isSymLink())
            total += info.size();
    }
    return total;
}

bool removeInside(const QString &container, const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString base = QFileInfo(container).canonicalFilePath();
    // The parent is resolved, not the folder itself, so a link is judged by where it lies.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    // The added slash keeps siblings out: for base /c/ab, the parent /c/abc is refused. The
    // container itself is refused too, as its parent lies above the base.
    if (base.isEmpty() || parent.isEmpty()
        || (parent != base && !parent.startsWith(base + QLatin1Char('/'))))
        return false;
    // Removing a link deletes the link, not its target.
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(folder);
    return FolderRemoval::removeTree(folder, FolderRemoval::Require::nothing);
}

} // namespace ReceiptCache
