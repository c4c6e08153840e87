#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <variant>

#include <sys/types.h>

// Whether a folder named on the command line is safe to keep access-code mail in, judged on the
// whole path as the system would walk it, links resolved: every folder on the way must belong to
// root or to the runner and be writable by nobody else unless it is sticky, and every link on the
// way must belong to root or to the runner. Otherwise another user could swap a folder on the
// way, or point the path, and with it the mail, wherever they chose. And some folder above it
// must let no other user through (no search permission for group or others): whoever can reach
// the folder can see its times and size change as a letter is written, and so tell which starts
// of the access-code flow were for an address with an account. The folder itself must not be a
// link; whether it is the runner's own and private is judged once it is open.
namespace MailFolderPath {

// One name on the path as lstat(2) and readlink(2) see it.
struct Entry
{
    enum class Kind { missing, folder, link, other };
    Kind kind = Kind::missing;
    uid_t owner = 0;
    mode_t mode = 0;
    QByteArray target; // of a link
    int error = 0; // errno when the name could not be looked at (other than missing)
};
// Looks at one absolute path without following a link at its end.
using Look = std::function<Entry(const QByteArray &path)>;

// The file system itself.
[[nodiscard]] Entry lookOnDisk(const QByteArray &path);

struct Resolved
{
    QByteArray folder; // absolute, every link resolved, no "." or ".."
    bool exists = false; // false: the last name is missing and may be made
};

// The folder `path` names (relative ones from `workingFolder`, an absolute path), or why it is
// refused. `runner` is the user the service runs as.
[[nodiscard]] std::variant<Resolved, QString>
resolve(const QByteArray &path, const QByteArray &workingFolder, uid_t runner, const Look &look);

} // namespace MailFolderPath
