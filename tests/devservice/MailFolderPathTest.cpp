// The whole path of the mail folder is judged, links resolved, on a made-up file system, so that
// folders and links of other users can be tried without root: every folder on the way belongs to
// root or the runner and no one else can write into it unless it is sticky, every link on the
// way belongs to root or the runner, and some folder above the mail folder lets no other user
// through, so that nobody else can look at the folder.
#include "MailFolderPath.h"

#include <QHash>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using MailFolderPath::Entry;

constexpr uid_t kRunner = 1000;
constexpr uid_t kNeighbour = 1001;

Entry folder(uid_t owner, mode_t mode)
{
    return Entry{ Entry::Kind::folder, owner, mode_t(S_IFDIR | mode), {}, 0 };
}

Entry link(uid_t owner, const QByteArray &target)
{
    return Entry{ Entry::Kind::link, owner, mode_t(S_IFLNK | 0777), target, 0 };
}

// A system with the usual shared folders, a home of the runner's and one of the neighbour's.
QHash<QByteArray, Entry> baseSystem()
{
    return {
        { "/", folder(0, 0755) },
        { "/home", folder(0, 0755) },
        { "/home/me", folder(kRunner, 0700) },
        { "/home/me/mail", folder(kRunner, 0700) },
        { "/home/nei", folder(kNeighbour, 0755) },
        { "/home/nei/mail", folder(kRunner, 0700) },
        { "/home/nei/open", folder(kNeighbour, 0777) },
        { "/home/nei/open/mail", folder(kRunner, 0700) },
        { "/tmp", folder(0, 01777) },
        { "/tmp/mine", folder(kRunner, 0700) },
        { "/tmp/mine/mail", folder(kRunner, 0755) },
        { "/home/grp", folder(kRunner, 0750) },
        { "/home/grp/mail", folder(kRunner, 0700) },
        { "/home/all", folder(kRunner, 0711) },
        { "/home/all/mail", folder(kRunner, 0700) },
        { "/root", folder(0, 0700) },
        { "/tmp/theirs", link(kNeighbour, "/home/me") },
        { "/tmp/shared", folder(kNeighbour, 01777) },
        { "/tmp/shared/mine", folder(kRunner, 0700) },
        { "/srv", folder(0, 0775) },
        { "/srv/mail", folder(kRunner, 0700) },
        { "/home/me/to-open", link(kRunner, "../nei/open") },
        { "/home/me/to-tmp", link(kRunner, "/tmp") },
        { "/home/me/loop", link(kRunner, "loop") },
        { "/home/me/file", Entry{ Entry::Kind::other, kRunner, S_IFREG | 0600, {}, 0 } },
    };
}

std::variant<MailFolderPath::Resolved, QString> resolve(const QByteArray &path,
                                                        const QByteArray &workingFolder = "/")
{
    const QHash<QByteArray, Entry> system = baseSystem();
    return MailFolderPath::resolve(path, workingFolder, kRunner,
                                   [&](const QByteArray &at) { return system.value(at, Entry{}); });
}

TEST(MailFolderPathTest, AFolderOnAPathNoOtherUserCanChangeIsTaken)
{
    const struct Case
    {
        const char *path;
        const char *workingFolder;
        const char *folder;
        bool exists;
    } cases[] = {
        { "/home/me/mail", "/", "/home/me/mail", true },
        { "/home/me/mail/", "/", "/home/me/mail", true },
        { "/home/me/new", "/", "/home/me/new", false },
        { "mail", "/home/me", "/home/me/mail", true },
        { "../me/./mail", "/home/me", "/home/me/mail", true },
        // Sticky and root's: nobody else can move the runner's folder out of it. A folder
        // `mktemp -d` made lets nobody else through, whatever the mail folder's own mode.
        { "/tmp/mine/mail", "/", "/tmp/mine/mail", true },
        { "/tmp/mine/new", "/", "/tmp/mine/new", false },
        // The runner's own link, to a path as safe.
        { "/home/me/to-tmp/mine/mail", "/", "/tmp/mine/mail", true },
        { "/home/me/to-tmp/../home/me/mail", "/", "/home/me/mail", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const auto resolved = resolve(c.path, c.workingFolder);
        ASSERT_TRUE(std::holds_alternative<MailFolderPath::Resolved>(resolved))
            << std::get<QString>(resolved).toStdString();
        EXPECT_EQ(std::get<MailFolderPath::Resolved>(resolved).folder, QByteArray(c.folder));
        EXPECT_EQ(std::get<MailFolderPath::Resolved>(resolved).exists, c.exists);
    }
}

TEST(MailFolderPathTest, APathAnotherUserCouldChangeIsRefusedSayingWhy)
{
    static constexpr const char *kSeen
        = "other users can see it, and when mail arrives in it; name a folder inside one only you "
          "can enter (chmod go-x), such as \"$(mktemp -d)/mail\"";
    const struct Case
    {
        const char *path;
        const char *says;
    } cases[] = {
        { "/home/nei/mail", "the folder /home/nei on its path belongs to another user" },
        { "/home/nei/open/mail", "the folder /home/nei on its path belongs to another user" },
        { "/tmp/shared/mine", "the folder /tmp/shared on its path belongs to another user" },
        { "/srv/mail", "other users can write into the folder /srv on its path" },
        { "/tmp/theirs/mail", "the symbolic link /tmp/theirs on its path belongs to another user" },
        { "/home/me/to-open/mail", "the folder /home/nei on its path belongs to another user" },
        { "/home/me/mail/../to-tmp", "is a symbolic link; name the folder itself" },
        { "/home/me/to-tmp", "is a symbolic link; name the folder itself" },
        { "/home/me/to-tmp/", "is a symbolic link; name the folder itself" },
        { "/home/me/to-tmp/.", "is a symbolic link; name the folder itself" },
        { "/home/me/loop/mail", "its path has too many symbolic links" },
        { "/home/me/file", "is not a folder" },
        { "/home/me/file/mail", "/home/me/file on its path is not a folder" },
        { "/home/me/gone/mail", "the folder /home/me/gone on its path does not exist" },
        { "", "no folder named" },
        // Whoever may pass through the folders above it can look at the folder, and at its times
        // and size as letters are written: a folder of mode 0700 itself is no help.
        { "/tmp/mine", kSeen },
        { "/tmp/new", kSeen },
        { "/home/grp/mail", kSeen },
        { "/home/all/mail", kSeen },
        // The folders above are those of the path the links lead to.
        { "/home/me/to-tmp/mine", kSeen },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const auto resolved = resolve(c.path);
        ASSERT_TRUE(std::holds_alternative<QString>(resolved));
        EXPECT_EQ(std::get<QString>(resolved), QString::fromLatin1(c.says));
    }
}

// Root may run the service too: then only root's folders and links are trusted on the way.
TEST(MailFolderPathTest, ForRootOnlyRootsFoldersAndLinksAreTrusted)
{
    const QHash<QByteArray, Entry> system = baseSystem();
    const auto look = [&](const QByteArray &at) {
        return system.value(at, Entry{});
    };
    EXPECT_TRUE(std::holds_alternative<MailFolderPath::Resolved>(
        MailFolderPath::resolve("/root/anything", "/", 0, look)));
    EXPECT_EQ(std::get<QString>(MailFolderPath::resolve("/home/me/mail", "/", 0, look)),
              QStringLiteral("the folder /home/me on its path belongs to another user"));
}

} // namespace
