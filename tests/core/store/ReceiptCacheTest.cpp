// The receipt files of one cache namespace: private folders and files, the size probe, the
// measurement and removal that never reaches outside its folder.
#include "store/ReceiptCache.h"

#include "PermissionBits.h"
#include "store/FileSystemError.h"
#include "store/PrivatePermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ReceiptCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_caches.isValid()); }
    // The namespace folder lies a few levels down, as under the real cache folder.
    [[nodiscard]] QString root() const
    {
        return m_caches.filePath(QStringLiteral("Vantor/Receipts/ns"));
    }

    QTemporaryDir m_caches;
};

TEST_F(ReceiptCacheTest, WriteMakesFoldersAndFilePrivate)
{
    // An existing namespace folder with a looser mode is tightened; "Vantor" keeps its mode.
    ASSERT_TRUE(QDir().mkpath(root()));
    const QFile::Permissions vantorBefore
        = QFile::permissions(m_caches.filePath(QStringLiteral("Vantor"))) & kPosixBits;
    QFile::setPermissions(root(),
                          PrivatePermissions::folder | QFile::ReadGroup | QFile::ExeGroup
                              | QFile::ReadOther | QFile::ExeOther);

    const QString path = ReceiptCache::writeCachedAttachment(
        "%PDF-1", root(), QStringLiteral("att_1"), QStringLiteral("scan.pdf"));
    EXPECT_EQ(path, root() + QStringLiteral("/att_1/scan.pdf"));
    EXPECT_EQ(QFile::permissions(root()) & kPosixBits, PrivatePermissions::folder);
    EXPECT_EQ(QFile::permissions(root() + QStringLiteral("/att_1")) & kPosixBits,
              PrivatePermissions::folder);
    EXPECT_EQ(QFile::permissions(path) & kPosixBits, PrivatePermissions::file);
    EXPECT_EQ(QFile::permissions(m_caches.filePath(QStringLiteral("Vantor"))) & kPosixBits,
              vantorBefore);

    // A second write replaces the file whole; no temporary file stays behind.
    ReceiptCache::writeCachedAttachment("%PDF-22", root(), QStringLiteral("att_1"),
                                        QStringLiteral("scan.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-22"));
    EXPECT_EQ(QDir(root() + QStringLiteral("/att_1"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{ QStringLiteral("scan.pdf") });
}

TEST_F(ReceiptCacheTest, NewFoldersAreCreatedPrivate)
{
    ReceiptCache::writeCachedAttachment("x", root(), QStringLiteral("att_1"),
                                        QStringLiteral("a.bin"));
    for (const QString &folder : { m_caches.filePath(QStringLiteral("Vantor")),
                                   m_caches.filePath(QStringLiteral("Vantor/Receipts")) })
        EXPECT_EQ(QFile::permissions(folder) & kPosixBits, PrivatePermissions::folder)
            << folder.toStdString();
}

TEST_F(ReceiptCacheTest, ProbeHitsOnlyOnTheRecordedSize)
{
    const QString id = QStringLiteral("att_1");
    EXPECT_EQ(ReceiptCache::cachedAttachment(root(), id, QStringLiteral("a.pdf"), 3), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(root())); // the probe creates nothing

    const QString path
        = ReceiptCache::writeCachedAttachment("abc", root(), id, QStringLiteral("a.pdf"));
    put(root() + QStringLiteral("/att_1/other.png"), "png");
    EXPECT_EQ(ReceiptCache::cachedAttachment(root(), id, QStringLiteral("a.pdf"), 3), path);
    // Without a record any existing file counts.
    EXPECT_EQ(ReceiptCache::cachedAttachment(root(), id, QStringLiteral("a.pdf"), std::nullopt),
              path);
    // A copy of another size takes the whole attachment folder with it.
    EXPECT_EQ(ReceiptCache::cachedAttachment(root(), id, QStringLiteral("a.pdf"), 4), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/att_1")));
    EXPECT_TRUE(QFileInfo(root()).isDir());
}

TEST_F(ReceiptCacheTest, SizeCountsVisibleRegularFilesOnly)
{
    EXPECT_EQ(ReceiptCache::cacheSize(root()), 0); // no folder yet
    put(root() + QStringLiteral("/att_1/a.pdf"), "12345");
    put(root() + QStringLiteral("/att_2/b.png"), "123");
    put(root() + QStringLiteral("/att_2/.hidden.bin"), "1234567");
    put(root() + QStringLiteral("/.att_3/c.pdf"), "1234567");
    ASSERT_TRUE(QFile::link(root() + QStringLiteral("/att_1/a.pdf"),
                            root() + QStringLiteral("/att_2/link.pdf")));
    EXPECT_EQ(ReceiptCache::cacheSize(root()), 8);
}

TEST_F(ReceiptCacheTest, RemovalStaysInsideItsContainer)
{
    put(root() + QStringLiteral("/att_1/a.pdf"), "1");
    QTemporaryDir outside;
    put(outside.filePath(QStringLiteral("keep/me.txt")), "1");

    EXPECT_FALSE(ReceiptCache::removeInside(root(), outside.filePath(QStringLiteral("keep"))));
    EXPECT_FALSE(ReceiptCache::removeInside(root(), root() + QStringLiteral("/../../..")));
    // A link inside the container is removed as a link; its target stays.
    ASSERT_TRUE(
        QFile::link(outside.filePath(QStringLiteral("keep")), root() + QStringLiteral("/att_9")));
    EXPECT_TRUE(ReceiptCache::removeInside(root(), root() + QStringLiteral("/att_9")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep/me.txt"))));

    EXPECT_TRUE(ReceiptCache::removeInside(root(), root() + QStringLiteral("/att_1")));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/att_1")));
    EXPECT_TRUE(ReceiptCache::removeInside(root(), root() + QStringLiteral("/att_missing")));
}

} // namespace
