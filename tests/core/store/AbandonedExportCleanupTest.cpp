// The clean-up of abandoned export folders at start-up, in a temporary folder that other users
// share: it takes only the member's own private folders, and no link planted inside one, also
// one swapped in while the clean-up runs, leads it to anything outside.
#include "store/PrivateExportFolder.h"
#include "store/PrivatePermissions.h"
#include "support/QStringPrinting.h"
#include "support/TemporaryFolderScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A marker naming no running process: pid 0 is never a client.
const QByteArray kEndedOwner = "0 0 0\n";

QString exportFolderName()
{
    return QStringLiteral("pelloran-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A folder of the member's own outside the temporary folder, with the files a clean-up that
// followed a link would delete.
class MemberFolder
{
public:
    MemberFolder()
    {
        EXPECT_TRUE(m_folder.isValid());
        EXPECT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("nested")));
        for (const QString &name : names())
            writeFile(m_folder.filePath(name));
    }
    [[nodiscard]] QString path() const { return m_folder.path(); }
    [[nodiscard]] QStringList missing() const
    {
        QStringList gone;
        for (const QString &name : names()) {
            if (!QFileInfo::exists(m_folder.filePath(name)))
                gone.append(name);
        }
        return gone;
    }

private:
    static QStringList names()
    {
        return { QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("nested/c.txt") };
    }
    QTemporaryDir m_folder;
};

// Makes an abandoned export folder in the temporary folder as a client of this user leaves one:
// private, with a marker naming an owner that ended, and some files and a sub-folder inside.
QString abandonedFolder(const QString &temporary, int files = 20)
{
    const QString name = exportFolderName();
    const QDir root(temporary);
    EXPECT_TRUE(root.mkdir(name, PrivatePermissions::folder));
    writeFile(root.filePath(QLatin1Char('.') + name + QStringLiteral(".owner")), kEndedOwner);
    const QDir folder(root.filePath(name));
    for (int i = 0; i < files; ++i)
        writeFile(folder.filePath(QStringLiteral("f%1.csv").arg(i)));
    EXPECT_TRUE(folder.mkdir(QStringLiteral("sub")));
    writeFile(folder.filePath(QStringLiteral("sub/inner.csv")));
    return folder.path();
}

// Exchanges `folder`/sub, a folder, with `folder`/held, a link to `target`, in one step each time
// (renameat2 with RENAME_EXCHANGE), as fast as it can until it goes. Neither name is ever
// missing: each is a folder or the link whenever anybody looks, so a removal that judges a name
// and then goes through it meets the other kind at once in about half of its tries. What the
// clean-up removes is put back, so the swaps go on.
class LinkSwapper
{
public:
    LinkSwapper(const QString &folder, const QString &target)
        : m_sub(QFile::encodeName(folder + QStringLiteral("/sub"))),
          m_held(QFile::encodeName(folder + QStringLiteral("/held"))),
          m_target(QFile::encodeName(target))
    {
        m_ready = ::symlink(m_target.constData(), m_held.constData()) == 0;
        if (!m_ready)
            return;
        m_thread = std::thread([this] { run(); });
        // Swapping already, so that the clean-up meets it from its first step.
        while (m_swaps < 50 && !m_failed)
            sched_yield();
        m_ready = !m_failed;
    }
    ~LinkSwapper()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // False when the file system cannot exchange two names in one step: the test proves nothing.
    [[nodiscard]] bool isSwapping() const { return m_ready; }

private:
    void run()
    {
        while (!m_stop) {
            if (::renameat2(AT_FDCWD, m_sub.constData(), AT_FDCWD, m_held.constData(),
                            RENAME_EXCHANGE)
                == 0) {
                ++m_swaps;
            } else if (errno == ENOENT) {
                restore();
            } else {
                m_failed = true;
                return;
            }
        }
    }
    // Puts back the folder or the link the clean-up removed, whichever is missing.
    void restore()
    {
        struct stat status = {};
        const bool sub = ::lstat(m_sub.constData(), &status) == 0;
        const bool subIsLink = sub && S_ISLNK(status.st_mode);
        const bool held = ::lstat(m_held.constData(), &status) == 0;
        const bool heldIsLink = held && S_ISLNK(status.st_mode);
        if (!sub)
            (void)(heldIsLink ? ::mkdir(m_sub.constData(), 0700)
                              : ::symlink(m_target.constData(), m_sub.constData()));
        if (!held)
            (void)(sub && !subIsLink ? ::symlink(m_target.constData(), m_held.constData())
                                     : ::mkdir(m_held.constData(), 0700));
    }

    QByteArray m_sub;
    QByteArray m_held;
    QByteArray m_target;
    bool m_ready = false;
    std::atomic<bool> m_stop{ false };
    std::atomic<bool> m_failed{ false };
    std::atomic<int> m_swaps{ 0 };
    std::thread m_thread;
};

TEST(AbandonedExportCleanupTest, ALinkSwappedInWhileTheCleanUpRunsLeadsItNowhere)
{
    const MemberFolder member;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const TemporaryFolderScope temporary;
        ASSERT_TRUE(temporary.isValid());
        const QString planted = abandonedFolder(temporary.path());
        {
            const LinkSwapper swapper(planted, member.path());
            ASSERT_TRUE(swapper.isSwapping());
            PrivateExportFolder::removeAbandoned();
        }
        ASSERT_EQ(member.missing(), QStringList());
        // Once nobody swaps any more, the member's own abandoned folder goes.
        PrivateExportFolder::removeAbandoned();
        EXPECT_FALSE(QFileInfo::exists(planted) || QFileInfo(planted).isSymLink());
    }
}

TEST(AbandonedExportCleanupTest, LinksInsideAnOwnFolderAreRemovedNotFollowed)
{
    const MemberFolder member;
    const TemporaryFolderScope temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString folder = abandonedFolder(temporary.path());
    ASSERT_TRUE(QFile::link(member.path(), folder + QStringLiteral("/to-folder")));
    ASSERT_TRUE(QFile::link(member.path() + QStringLiteral("/a.txt"),
                            folder + QStringLiteral("/sub/to-file")));

    EXPECT_EQ(PrivateExportFolder::removeAbandoned(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(member.missing(), QStringList());
}

// Names of the export shape that are not a private folder of the member's: each stays, with
// what it points to.
TEST(AbandonedExportCleanupTest, WhatIsNotTheMembersPrivateFolderStays)
{
    const MemberFolder member;
    const TemporaryFolderScope temporary;
    ASSERT_TRUE(temporary.isValid());
    const QDir root(temporary.path());

    // A link of the export folders' shape to one of the member's folders, with a marker.
    const QString link = exportFolderName();
    ASSERT_TRUE(QFile::link(member.path(), root.filePath(link)));
    writeFile(root.filePath(QLatin1Char('.') + link + QStringLiteral(".owner")), kEndedOwner);
    // A folder whose marker is a link to a file naming an owner that ended.
    const QString linkedMarker = exportFolderName();
    ASSERT_TRUE(root.mkdir(linkedMarker, PrivatePermissions::folder));
    writeFile(member.path() + QStringLiteral("/marker"), kEndedOwner);
    ASSERT_TRUE(
        QFile::link(member.path() + QStringLiteral("/marker"),
                    root.filePath(QLatin1Char('.') + linkedMarker + QStringLiteral(".owner"))));
    // A folder whose marker is a pipe: reading it must not wait for a writer.
    const QString piped = exportFolderName();
    ASSERT_TRUE(root.mkdir(piped, PrivatePermissions::folder));
    const QByteArray pipe
        = QFile::encodeName(root.filePath(QLatin1Char('.') + piped + QStringLiteral(".owner")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // The member's own abandoned folder beside them still goes.
    const QString own = abandonedFolder(temporary.path());

    EXPECT_EQ(PrivateExportFolder::removeAbandoned(), 1);
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo(root.filePath(link)).isSymLink());
    EXPECT_TRUE(QFileInfo(root.filePath(linkedMarker)).isDir());
    EXPECT_TRUE(QFileInfo(root.filePath(piped)).isDir());
    EXPECT_EQ(member.missing(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(member.path() + QStringLiteral("/marker")));
}

TEST(AbandonedExportCleanupTest, AFolderOfAnotherUserIsNeverEntered)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a folder of another user's takes root (chown); this run is not";
    constexpr uid_t kNobody = 65534;
    const MemberFolder member;
    const TemporaryFolderScope temporary;
    ASSERT_TRUE(temporary.isValid());
    // Another user's plant, the way one would make it: open to all, a marker naming an owner
    // that ended, links inside to the member's files, a sub-folder swapped with a link too.
    const QString planted = abandonedFolder(temporary.path());
    ASSERT_TRUE(QFile::link(member.path(), planted + QStringLiteral("/to-folder")));
    const QString marker = QFileInfo(planted).absolutePath() + QStringLiteral("/.")
        + QFileInfo(planted).fileName() + QStringLiteral(".owner");
    for (const QString &path : { planted, marker, planted + QStringLiteral("/sub") })
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), 0777), 0);
    const QString own = abandonedFolder(temporary.path());

    {
        const LinkSwapper swapper(planted, member.path());
        ASSERT_TRUE(swapper.isSwapping());
        EXPECT_EQ(PrivateExportFolder::removeAbandoned(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo(planted).isDir());
    EXPECT_TRUE(QFileInfo::exists(marker));
    EXPECT_TRUE(QFileInfo::exists(planted + QStringLiteral("/f0.csv")));
    EXPECT_EQ(member.missing(), QStringList());
}

} // namespace
