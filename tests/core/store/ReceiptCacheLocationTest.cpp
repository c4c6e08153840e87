// Where the receipt cache lives: the user's cache folder, then "Vantor", "Receipts" and the
// namespace; and the one-time removal of the folder that earlier versions used below the
// application's own cache folder, which never follows a link out of it.
#include "support/StoreTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace {

void writeLocationFile(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("receipt");
}

TEST(ReceiptCacheLocationTest, TheRootIsBelowTheUsersCacheFolderItself)
{
    const QString ns(64, QLatin1Char('a'));
    EXPECT_EQ(LedgerStoreTestAccess::cacheRoot(ns),
              QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                  + QStringLiteral("/Vantor/Receipts/") + ns);
    EXPECT_NE(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
              QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

TEST(ReceiptCacheLocationTest, TheOldFolderIsRemovedAndNothingElse)
{
    const QDir application(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    const QDir generic(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    // Other test programs share the generic cache folder: only folders of this test's own are
    // made and cleaned there.
    const QString own = QUuid::createUuid().toString(QUuid::Id128);
    const QString old = application.filePath(QStringLiteral("Vantor/Receipts/ns/att/a.pdf"));
    const QString kept
        = generic.filePath(QStringLiteral("Vantor/Receipts/") + own + QStringLiteral("/att/a.pdf"));
    const QString beside = application.filePath(QStringLiteral("other/keep.txt"));
    writeLocationFile(old);
    writeLocationFile(kept);
    writeLocationFile(beside);

    LedgerStore::removeLegacyReceiptCache();
    EXPECT_FALSE(QFileInfo::exists(application.filePath(QStringLiteral("Vantor"))));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(QFileInfo::exists(beside));
    // Nothing left to remove: a second start changes nothing.
    LedgerStore::removeLegacyReceiptCache();
    EXPECT_TRUE(QFileInfo::exists(kept));

    // An old folder that is a link is removed itself; what it points to stays.
    const QString target = generic.filePath(QStringLiteral("elsewhere-") + own);
    writeLocationFile(target + QStringLiteral("/precious.txt"));
    ASSERT_TRUE(QFile::link(target, application.filePath(QStringLiteral("Vantor"))));
    LedgerStore::removeLegacyReceiptCache();
    EXPECT_FALSE(QFileInfo(application.filePath(QStringLiteral("Vantor"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/precious.txt")));

    QDir(generic.filePath(QStringLiteral("Vantor/Receipts/") + own)).removeRecursively();
    QDir(target).removeRecursively();
    QDir(application.filePath(QStringLiteral("other"))).removeRecursively();
}

} // namespace
