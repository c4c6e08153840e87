#pragma once

#include <QString>

// Removes a folder with everything in it without ever following a symbolic link, at any depth:
// the folder is opened by a descriptor with O_NOFOLLOW, and each entry below it is looked at,
// opened and removed relative to its own folder's descriptor (openat, unlinkat). A link met on
// the way, also one swapped in for a sub-folder while the walk runs, is removed itself; what it
// points to is never entered. So a folder that another local user can write into (or planted)
// never turns the removal into one of the member's own files. Plain functions: they read no
// state and may run on any thread.
namespace FolderRemoval {

enum class Require {
    // Any folder this process may remove (below a folder only its user can write).
    nothing,
    // Only a folder owned by this process's user that gives no other user any access, judged on
    // the folder as opened (not through a link): what this product makes in a shared folder.
    ownPrivate,
};

// Removes the folder at `path` and its contents. True when no folder is left there: it was
// removed or there was none. False, and nothing removed, when `path` names a link, a file or
// (with Require::ownPrivate) a folder of somebody else's or one others may enter; false too
// when something inside could not be removed.
bool removeTree(const QString &path, Require require);

} // namespace FolderRemoval
