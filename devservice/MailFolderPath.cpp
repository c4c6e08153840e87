#include "MailFolderPath.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace MailFolderPath {

namespace {

// As the system allows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

QList<QByteArray> namesOf(const QByteArray &path)
{
    QList<QByteArray> names;
    for (const QByteArray &name : path.split('/')) {
        if (!name.isEmpty() && name != ".")
            names.append(name);
    }
    return names;
}

QByteArray joined(const QList<QByteArray> &names)
{
    QByteArray path;
    for (const QByteArray &name : names)
        path += '/' + name;
    return path.isEmpty() ? QByteArrayLiteral("/") : path;
}

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

bool trusted(uid_t owner, uid_t runner)
{
    return owner == 0 || owner == runner;
}

// Why a folder on the way to the mail folder is unsafe, or an empty text.
QString folderRefusal(const QByteArray &path, const Entry &entry, uid_t runner)
{
    if (!trusted(entry.owner, runner))
        return QStringLiteral("the folder %1 on its path belongs to another user").arg(shown(path));
    // In a sticky folder only an entry's owner may rename or remove it.
    if ((entry.mode & (S_IWGRP | S_IWOTH)) != 0 && (entry.mode & S_ISVTX) == 0)
        return QStringLiteral("other users can write into the folder %1 on its path")
            .arg(shown(path));
    return {};
}

// A folder that no user but its owner (root or the runner) may pass through: nothing inside it
// can be looked at by anyone else, whatever its own mode. (An access list that lets another user
// through shows as the group's search permission.)
bool closed(const Entry &entry)
{
    return entry.kind == Entry::Kind::folder && (entry.mode & (S_IXGRP | S_IXOTH)) == 0;
}

} // namespace

Entry lookOnDisk(const QByteArray &path)
{
    Entry entry;
    struct stat status = {};
    if (::lstat(path.constData(), &status) != 0) {
        if (errno != ENOENT)
            entry.error = errno;
        return entry;
    }
    entry.owner = status.st_uid;
    entry.mode = status.st_mode;
    if (S_ISDIR(status.st_mode)) {
        entry.kind = Entry::Kind::folder;
    } else if (S_ISLNK(status.st_mode)) {
        entry.kind = Entry::Kind::link;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size())
            entry.error = length < 0 ? errno : ENAMETOOLONG;
        else
            entry.target = target.left(length);
    } else {
        entry.kind = Entry::Kind::other;
    }
    return entry;
}

std::variant<Resolved, QString> resolve(const QByteArray &path, const QByteArray &workingFolder,
                                        uid_t runner, const Look &look)
{
    if (path.isEmpty())
        return QStringLiteral("no folder named");
    // Trailing "/" and "." name the same entry as the name before them, a link included.
    QList<QByteArray> pending = namesOf(path);
    if (!path.startsWith('/'))
        pending = namesOf(workingFolder) + pending;
    QList<QByteArray> resolved;
    QList<Entry> entries; // what each name of `resolved` is
    int links = 0;

    const Entry root = look(QByteArrayLiteral("/"));
    if (root.kind != Entry::Kind::folder)
        return QStringLiteral("the root folder cannot be read");
    if (QString why = folderRefusal(QByteArrayLiteral("/"), root, runner); !why.isEmpty())
        return why;
    // Whether the folder lies inside one that no other user may pass through: else they could
    // look at it, and at when and how it changes.
    const auto hidden = [&] {
        if (closed(root))
            return true;
        for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
            if (closed(entries.at(i)))
                return true;
        }
        return false;
    };
    const QString seen = QStringLiteral(
        "other users can see it, and when mail arrives in it; name a folder inside one only you "
        "can enter (chmod go-x), such as \"$(mktemp -d)/mail\"");

    while (!pending.isEmpty()) {
        const QByteArray name = pending.takeFirst();
        if (name == "..") {
            // Its folder was judged on the way in; the one above was judged before it.
            if (!resolved.isEmpty()) {
                resolved.removeLast();
                entries.removeLast();
            }
            continue;
        }
        const bool named = pending.isEmpty(); // the mail folder itself
        resolved.append(name);
        const QByteArray here = joined(resolved);
        const Entry entry = look(here);
        entries.append(entry);
        if (entry.error != 0)
            return QStringLiteral("%1 cannot be read: %2")
                .arg(shown(here), QString::fromLocal8Bit(std::strerror(entry.error)));
        switch (entry.kind) {
        case Entry::Kind::missing:
            if (named)
                return hidden() ? std::variant<Resolved, QString>(Resolved{ here, false }) : seen;
            return QStringLiteral("the folder %1 on its path does not exist").arg(shown(here));
        case Entry::Kind::other:
            return named ? QStringLiteral("is not a folder")
                         : QStringLiteral("%1 on its path is not a folder").arg(shown(here));
        case Entry::Kind::link:
            if (named)
                return QStringLiteral("is a symbolic link; name the folder itself");
            if (!trusted(entry.owner, runner))
                return QStringLiteral("the symbolic link %1 on its path belongs to another user")
                    .arg(shown(here));
            if (++links > kMaxLinks)
                return QStringLiteral("its path has too many symbolic links");
            resolved.removeLast();
            entries.removeLast();
            if (entry.target.startsWith('/')) {
                resolved.clear();
                entries.clear();
            }
            pending = namesOf(entry.target) + pending;
            break;
        case Entry::Kind::folder:
            if (named)
                break; // judged once it is open
            if (QString why = folderRefusal(here, entry, runner); !why.isEmpty())
                return why;
            break;
        }
    }
    if (!hidden())
        return seen;
    return Resolved{ joined(resolved), true };
}

} // namespace MailFolderPath
