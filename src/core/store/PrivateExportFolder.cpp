#include "store/PrivateExportFolder.h"

#include "store/FileDescriptor.h"
#include "store/FileSystemError.h"
#include "store/FolderRemoval.h"
#include "store/PrivatePermissions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

const QLatin1String kFolderPrefix("pelloran-");
constexpr qint64 kUnmarkedLifetimeSeconds = 24 * 60 * 60;

QString markerOf(const QString &folder)
{
    const QFileInfo info(folder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".owner");
}

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// The text of an owner marker this user wrote: a plain file of this user's, opened without
// following a link and without waiting on a pipe someone put in its place. Nothing for anything
// else.
std::optional<QByteArray> readOwnMarker(const QString &path)
{
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_uid != ::geteuid())
        return std::nullopt;
    QByteArray text(4096, '\0');
    const ssize_t got = ::read(fd.get(), text.data(), size_t(text.size()));
    text.resize(std::max<ssize_t>(got, 0));
    return text;
}

// True for a marker that is a plain file of this user's; looked at without following a link.
bool isOwnFile(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
        && status.st_uid == ::geteuid();
}

// The start time of a process in clock ticks since boot (field 22 of /proc/<pid>/stat, counted
// after the command name, which may itself hold spaces and parentheses); empty when it is gone.
QByteArray processStart(qint64 pid)
{
    const QByteArray stat = readSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

QByteArray bootID()
{
    return readSmallFile(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed();
}

QByteArray ownMarker()
{
    static const QByteArray text = [] {
        const qint64 pid = QCoreApplication::applicationPid();
        return QByteArray::number(pid) + ' ' + processStart(pid) + ' ' + bootID() + '\n';
    }();
    return text;
}

// True while the process a marker's text names still runs. An unreadable marker counts as gone.
bool ownerRunning(const QByteArray &marker)
{
    const QList<QByteArray> fields = marker.trimmed().split(' ');
    if (fields.size() != 3)
        return false;
    bool ok = false;
    const qint64 pid = fields[0].toLongLong(&ok);
    if (!ok || pid <= 0 || fields[2] != bootID())
        return false;
    const QByteArray start = processStart(pid);
    return !start.isEmpty() && start == fields[1];
}

} // namespace

namespace PrivateExportFolder {

bool removeFolder(const QString &folder)
{
    // Only a folder this user made private, and nothing a link inside it points to.
    if (!FolderRemoval::removeTree(folder, FolderRemoval::Require::ownPrivate))
        return false;
    const QString marker = markerOf(folder);
    if (isOwnFile(marker))
        QFile::remove(marker);
    return true;
}

int removeAbandoned()
{
    static const QRegularExpression folderName(
        QStringLiteral("^pelloran-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    static const QRegularExpression markerName(
        QStringLiteral("^\\.(pelloran-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12})\\.owner$"));
    const QDir temporary(QDir::tempPath());
    int removed = 0;
    const QFileInfoList entries = temporary.entryInfoList(
        { kFolderPrefix + QLatin1Char('*'), QLatin1Char('.') + kFolderPrefix + QLatin1Char('*') },
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    // The temporary folder is shared: a name of this shape may belong to another user, who may
    // have made it to be found here. Only what this user made is judged, and a folder is taken
    // only when it is this user's and private (checked again on the folder as it is removed).
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && folderName.match(entry.fileName()).hasMatch()) {
            if (entry.ownerId() != ::geteuid())
                continue;
            const QString folder = entry.absoluteFilePath();
            const QString marker = markerOf(folder);
            // A folder without a marker was made by a client that wrote none (an older
            // version, perhaps still running): only an old one is taken to be abandoned. A
            // marker that is not this user's plain file is somebody else's doing: the folder
            // is left.
            bool abandoned = false;
            if (QFileInfo::exists(marker) || QFileInfo(marker).isSymLink()) {
                const std::optional<QByteArray> text = readOwnMarker(marker);
                abandoned = text && !ownerRunning(*text);
            } else {
                abandoned = entry.lastModified().secsTo(QDateTime::currentDateTimeUtc())
                    > kUnmarkedLifetimeSeconds;
            }
            if (abandoned && removeFolder(folder))
                ++removed;
        } else if (entry.isFile()) {
            const auto match = markerName.match(entry.fileName());
            if (!match.hasMatch() || entry.ownerId() != ::geteuid())
                continue;
            const QFileInfo folder(temporary.filePath(match.captured(1)));
            const std::optional<QByteArray> text = readOwnMarker(entry.absoluteFilePath());
            if (!folder.exists() && !folder.isSymLink() && text && !ownerRunning(*text))
                QFile::remove(entry.absoluteFilePath());
        }
    }
    return removed;
}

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
    const QString folder
        = QDir::cleanPath(QDir(temporary).absoluteFilePath(kFolderPrefix + uuidText()));
    // The owner first: a client starting meanwhile must never find this folder without one.
    const QString marker = markerOf(folder);
    try {
        writeFile(marker, ownMarker());
    } catch (...) {
        QFile::remove(marker);
        throw;
    }
    // Made with its final mode in one step, so it is never readable by others, not even
    // briefly; an existing folder of that name is never reused.
    if (!QDir().mkdir(folder, PrivatePermissions::folder)) {
        QFile::remove(marker);
        throw FileSystemError(QStringLiteral("cannot create folder: ") + folder);
    }
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + filename);
    try {
        // The name must stay one component of this folder, whatever built it.
        const QFileInfo target(path);
        if (filename.isEmpty() || target.absolutePath() != folder || target.fileName() != filename)
            throw FileSystemError(QStringLiteral("file name leaves its folder: ") + filename);
        writeFile(path, bytes);
    } catch (...) {
        removeFolder(folder);
        throw;
    }
    return path;
}

} // namespace PrivateExportFolder
