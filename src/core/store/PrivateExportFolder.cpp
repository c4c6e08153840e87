#include "store/PrivateExportFolder.h"

#include "store/FileSystemError.h"
#include "store/PrivatePermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace {

QString uuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool isSafeNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
        || u == u'-' || u == u'_' || u == u'.';
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(file.errorString() + QStringLiteral(": ") + path);
    file.setPermissions(PrivatePermissions::file);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileSystemError(file.errorString() + QStringLiteral(": ") + path);
    if (!QFile::setPermissions(path, PrivatePermissions::file))
        throw FileSystemError(QStringLiteral("cannot set permissions: ") + path);
}

} // namespace

namespace PrivateExportFolder {

QString uniqueCSVName(const QString &prefix)
{
    return prefix + uuidText() + QStringLiteral(".csv");
}

QString safeCSVName(const QString &name)
{
    const qsizetype separator
        = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString kept;
    for (const QChar c : QStringView(name).mid(separator + 1)) {
        if (isSafeNameCharacter(c))
            kept.append(c);
    }
    if (kept.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        kept.chop(4);
    // A leading dot would hide the file from the user who is to save it.
    while (kept.startsWith(QLatin1Char('.')))
        kept.remove(0, 1);
    while (kept.endsWith(QLatin1Char('.')))
        kept.chop(1);
    if (kept.isEmpty())
        kept = QStringLiteral("export");
    // Room for the extension within common file-system limits.
    return kept.left(200) + QStringLiteral(".csv");
}

QString makePrivateFile(const QByteArray &bytes, const QString &filename)
{
    const QString temporary = QDir::tempPath();
    if (!QDir().mkpath(temporary))
        throw FileSystemError(QStringLiteral("cannot create folder: ") + temporary);
    const QString folder = QDir::cleanPath(
        QDir(temporary).absoluteFilePath(QStringLiteral("pelloran-") + uuidText()));
    // Made with its final mode in one step, so it is never readable by others, not even
    // briefly; an existing folder of that name is never reused.
    if (!QDir().mkdir(folder, PrivatePermissions::folder))
        throw FileSystemError(QStringLiteral("cannot create folder: ") + folder);
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + filename);
    try {
        // The name must stay one component of this folder, whatever built it.
        const QFileInfo target(path);
        if (filename.isEmpty() || target.absolutePath() != folder || target.fileName() != filename)
            throw FileSystemError(QStringLiteral("file name leaves its folder: ") + filename);
        writeFile(path, bytes);
    } catch (...) {
        QDir(folder).removeRecursively();
        throw;
    }
    return path;
}

} // namespace PrivateExportFolder
