#include "receipts/ReceiptImageFile.h"

#include "store/FileSystemError.h"
#include "store/FolderRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QUuid>

namespace ReceiptImageFile {

QString write(const QImage &image, const QString &temporaryRoot)
{
    if (image.isNull())
        throw FileSystemError(QStringLiteral("no receipt image to write"));
    const QString name = QLatin1String(kFolderPrefix)
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QDir root(temporaryRoot);
    // Made with its permissions, so there is no moment in which others may enter it.
    if (!root.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw FileSystemError(QStringLiteral("cannot create ") + root.filePath(name));
    const QString folder = root.filePath(name);
    const QString path = QDir(folder).filePath(QLatin1String(kFileName));
    QImageWriter writer(path, "png");
    const bool written
        = writer.write(image) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!written) {
        FolderRemoval::removeTree(folder, FolderRemoval::Require::ownPrivate);
        throw FileSystemError(QStringLiteral("cannot write ") + path);
    }
    return path;
}

void discard(const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    const QString folder = QFileInfo(filePath).absolutePath();
    // Never more than the one private folder this writer made, and nothing a link points to.
    if (!QFileInfo(folder).fileName().startsWith(QLatin1String(kFolderPrefix)))
        return;
    FolderRemoval::removeTree(folder, FolderRemoval::Require::ownPrivate);
}

} // namespace ReceiptImageFile
