/*
 * Keeps one folder per kind of file in QSettings: remember() writes the chosen file's folder, and
 * start() reads it back under the same key() and checks it against the disk before using it.
 */
#include "foundation/FileChooserFolders.h"

#include "foundation/SettingsKey.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace FileChooserFolders {

namespace {

bool isFolder(const QString &path)
{
    // A relative path would be resolved against the working directory, so it is refused before the
    // disk is asked.
    return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo(path).isDir();
}

} // namespace

QString key(const QString &kind)
{
    return QStringLiteral("fileChooser.folder.") + SettingsKey::segment(kind);
}

QString start(const QString &kind, QStandardPaths::StandardLocation usual)
{
    if (!kind.isEmpty()) {
        const QString last = QSettings().value(key(kind)).toString();
        if (isFolder(last))
            return last;
    }
    const QString standard = QStandardPaths::writableLocation(usual);
    return isFolder(standard) ? standard : QDir::homePath();
}

void remember(const QString &kind, const QString &chosenFile)
{
    if (kind.isEmpty() || chosenFile.isEmpty())
        return;
    QSettings().setValue(key(kind), QFileInfo(chosenFile).absolutePath());
}

} // namespace FileChooserFolders
