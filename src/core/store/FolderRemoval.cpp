#include "store/FolderRemoval.h"

#include "store/FileDescriptor.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folders the product makes are one or two levels deep; a deeper tree is left where it stands
// rather than holding a descriptor per level.
constexpr int kMaxDepth = 64;
// Listings of one folder before giving up on a folder whose entries keep coming back.
constexpr int kMaxListings = 8;

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The names in the folder open as `folder`, read through a description of their own so the
// folder's descriptor keeps no position between listings.
bool listNames(int folder, QList<QByteArray> &names)
{
    names.clear();
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return false;
    DIR *listing = ::fdopendir(own);
    if (!listing) {
        ::close(own);
        return false;
    }
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(listing);
    return true;
}

bool removeContents(int folder, int depth);

// Removes one entry of `folder`: a file or link by itself, a folder through its own descriptor.
// True when the name is gone.
bool removeEntry(int folder, const QByteArray &name, int depth)
{
    if (::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    const FileDescriptor inner(::openat(folder, name.constData(), kOpenFolder));
    if (!inner.isOpen()) {
        // Swapped for a link or file since the unlink looked: it goes by itself on the next try.
        return (errno == ELOOP || errno == ENOTDIR || errno == ENOENT)
            && (::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT);
    }
    if (!removeContents(inner.get(), depth + 1))
        return false;
    if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT)
        return true;
    // A link put in the folder's place after it was opened goes by itself.
    return errno == ENOTDIR && ::unlinkat(folder, name.constData(), 0) == 0;
}

bool removeContents(int folder, int depth)
{
    if (depth > kMaxDepth)
        return false;
    QList<QByteArray> names;
    for (int listing = 0; listing < kMaxListings; ++listing) {
        if (!listNames(folder, names))
            return false;
        if (names.isEmpty())
            return true;
        for (const QByteArray &name : std::as_const(names)) {
            if (!removeEntry(folder, name, depth))
                return false;
        }
    }
    return false;
}

bool isOwnPrivate(const struct stat &status)
{
    return status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

namespace FolderRemoval {

bool removeTree(const QString &path, Require require)
{
    const QFileInfo info(path);
    const QByteArray parentPath = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    const FileDescriptor parent(::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isOpen())
        return errno == ENOENT;
    const FileDescriptor folder(::openat(parent.get(), name.constData(), kOpenFolder));
    if (!folder.isOpen())
        return errno == ENOENT;
    struct stat opened = {};
    if (::fstat(folder.get(), &opened) != 0)
        return false;
    if (require == Require::ownPrivate && !isOwnPrivate(opened))
        return false;
    if (!removeContents(folder.get(), 0))
        return false;
    // The name must still be the folder walked, not one put in its place meanwhile.
    struct stat named = {};
    if (::fstatat(parent.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
        return false;
    return ::unlinkat(parent.get(), name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

} // namespace FolderRemoval
