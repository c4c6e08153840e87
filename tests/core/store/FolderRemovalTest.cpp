// Removing a folder tree without following links, and only the folders a caller may take.
#include "store/FolderRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using FolderRemoval::Require;

// The fatal check returns only from this helper, so a test whose file could not be opened runs on
// with the failure recorded.
void touchFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

class FolderRemovalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("outside/deep")));
        touchFile(outside() + QStringLiteral("/kept.txt"));
        touchFile(outside() + QStringLiteral("/deep/kept.txt"));
    }
    [[nodiscard]] QString path(const QString &name) const { return m_root.filePath(name); }
    [[nodiscard]] QString outside() const { return path(QStringLiteral("outside")); }
    // The outside files are only looked for by path; their contents are not compared.
    [[nodiscard]] bool outsideIntact() const
    {
        return QFileInfo::exists(outside() + QStringLiteral("/kept.txt"))
            && QFileInfo::exists(outside() + QStringLiteral("/deep/kept.txt"));
    }
    // A tree three folders deep with files on each level, links to the outside folder and to a
    // file in it, and a dangling link.
    [[nodiscard]] QString tree(QFile::Permissions mode) const
    {
        // The name is fixed, so an earlier tree must be gone before this is called again:
        // QFile::link fails where its link name already exists, and a leftover would fail the next
        // round here.
        const QString top = path(QStringLiteral("tree"));
        EXPECT_TRUE(QDir().mkpath(top + QStringLiteral("/a/b/c")));
        // The dot file is there because a plain directory listing leaves hidden entries out, and
        // one left behind would keep its folder from being removed.
        for (const char *file : { "/one", "/a/two", "/a/b/three", "/a/b/c/.hidden" })
            touchFile(top + QLatin1String(file));
        EXPECT_TRUE(QFile::link(outside(), top + QStringLiteral("/a/to-folder")));
        EXPECT_TRUE(QFile::link(outside() + QStringLiteral("/kept.txt"),
                                top + QStringLiteral("/a/b/to-file")));
        // QFileInfo::exists follows links and answers false for this one, so a removal that asked
        // it first would skip the link and find the top folder not empty.
        EXPECT_TRUE(QFile::link(path(QStringLiteral("nowhere")), top + QStringLiteral("/gone")));
        // Only the top folder gets the mode; the folders below keep what mkpath gave them.
        EXPECT_TRUE(QFile::setPermissions(top, mode));
        return top;
    }

    QTemporaryDir m_root;
};

TEST_F(FolderRemovalTest, RemovesATreeAndOnlyTheLinksInItNotWhatTheyPointTo)
{
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const Require require : { Require::nothing, Require::ownPrivate }) {
        const QString top = tree(own);
        EXPECT_TRUE(FolderRemoval::removeTree(top, require));
        EXPECT_FALSE(QFileInfo::exists(top));
        EXPECT_TRUE(outsideIntact());
    }
    // Nothing there is nothing left to remove.
    EXPECT_TRUE(FolderRemoval::removeTree(path(QStringLiteral("never")), Require::ownPrivate));
}

TEST_F(FolderRemovalTest, ALinkOrFileInThePlaceOfTheFolderIsLeftAlone)
{
    const QString link = path(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(outside(), link));
    EXPECT_FALSE(FolderRemoval::removeTree(link, Require::nothing));
    // isSymLink looks at the link itself, so this shows that the link survived, not merely its
    // target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(
        FolderRemoval::removeTree(outside() + QStringLiteral("/kept.txt"), Require::nothing));
    EXPECT_TRUE(outsideIntact());
}

TEST_F(FolderRemovalTest, APrivateRemovalTakesNoFolderOthersMayEnter)
{
    const QString top = tree(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                             | QFile::ReadOther | QFile::ExeOther);
    EXPECT_FALSE(FolderRemoval::removeTree(top, Require::ownPrivate));
    // The file lies two folders down, so the refusal must come before the removal descends.
    EXPECT_TRUE(QFileInfo::exists(top + QStringLiteral("/a/b/three")));
    // The caller who may take any folder of its own takes it.
    EXPECT_TRUE(FolderRemoval::removeTree(top, Require::nothing));
    EXPECT_FALSE(QFileInfo::exists(top));
    EXPECT_TRUE(outsideIntact());
}

} // namespace
