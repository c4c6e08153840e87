// Private export folders: owner-only folder and file, a folder per export, and a file name
// that can never leave its folder.
#include "store/PrivateExportFolder.h"

#include "store/FileSystemError.h"
#include "store/PrivatePermissions.h"
#include "support/TemporaryFolderScope.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>

#include <gtest/gtest.h>

#include "PermissionBits.h"

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QFile::Permissions posixBits(const QString &path)
{
    return QFile::permissions(path) & kPosixBits;
}

// Points the system's temporary directory at a folder of the test's own, so that what the
// functions create can be listed exactly while other tests run beside this one.
class PrivateExportFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    [[nodiscard]] QStringList exportFolders() const
    {
        return QDir(m_root.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Folders, files and owner markers alike.
    [[nodiscard]] QStringList everything() const
    {
        return QDir(m_root.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Makes a folder as an export folder of another process of this user would be, with `marker`
    // as the content of its owner marker (none when empty); returns its name.
    [[nodiscard]] QString foreignFolder(const QByteArray &marker,
                                        QFile::Permissions mode = PrivatePermissions::folder) const
    {
        const QString name = QStringLiteral("pelloran-")
            + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        EXPECT_TRUE(QDir(m_root.path()).mkdir(name));
        EXPECT_TRUE(QFile::setPermissions(QDir(m_root.path()).filePath(name), mode));
        QFile file(QDir(m_root.path()).filePath(name + QStringLiteral("/stale.csv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        if (!marker.isEmpty())
            writeMarker(name, marker);
        return name;
    }
    void writeMarker(const QString &folderName, const QByteArray &marker) const
    {
        QFile file(
            QDir(m_root.path()).filePath(QLatin1Char('.') + folderName + QStringLiteral(".owner")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(marker);
    }

    TemporaryFolderScope m_root;
};

TEST_F(PrivateExportFolderTest, EachFileGetsAPrivateFolderOfItsOwn)
{
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + "a,b\r\n";
    const QString first = PrivateExportFolder::makePrivateFile(bytes, QStringLiteral("x.csv"));
    const QString second = PrivateExportFolder::makePrivateFile(bytes, QStringLiteral("x.csv"));
    const QString folder = QFileInfo(first).absolutePath();
    EXPECT_NE(folder, QFileInfo(second).absolutePath());
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QDir::tempPath());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^pelloran-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
            .match(QFileInfo(folder).fileName())
            .hasMatch());
    EXPECT_EQ(posixBits(folder), PrivatePermissions::folder);
    EXPECT_EQ(posixBits(first), PrivatePermissions::file);
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{ QStringLiteral("x.csv") });
    EXPECT_EQ(exportFolders().size(), 2);
    // Beside each folder, the private marker of its owner.
    const QString marker = QDir::tempPath() + QStringLiteral("/.") + QFileInfo(folder).fileName()
        + QStringLiteral(".owner");
    EXPECT_TRUE(QFileInfo::exists(marker));
    EXPECT_EQ(posixBits(marker), PrivatePermissions::file);
    EXPECT_EQ(everything().size(), 4);

    PrivateExportFolder::removeFolder(folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_EQ(everything().size(), 2);
}

TEST_F(PrivateExportFolderTest, FoldersOfClientsThatEndedAreRemovedAndLiveOnesKept)
{
    // The folder of an export this process made.
    const QString ours
        = QFileInfo(PrivateExportFolder::makePrivateFile("a", QStringLiteral("a.csv")))
              .dir()
              .dirName();

    // A process that has ended: its id is free now, and no start time can be read for it.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted(5000));
    const QByteArray endedPid = QByteArray::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished(5000));
    const QByteArray boot = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }();
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    const QString dead = foreignFolder(endedPid + " 12345 " + boot);
    // Our own process id, but another start time: the id was reused, the owner is gone.
    const QString reused = foreignFolder(self + " 1 " + boot);
    const QString earlierBoot = foreignFolder(self + " 1 not-this-boot");
    // Without a marker (an older client made it): removed only once it is a day old.
    const QString unmarked = foreignFolder({});
    const QString unmarkedFresh = foreignFolder({});
    {
        const QByteArray path = QDir(m_root.path()).filePath(unmarked).toLocal8Bit();
        const time_t twoDaysAgo = time(nullptr) - 2 * 24 * 60 * 60;
        const timespec times[2] = { { twoDaysAgo, 0 }, { twoDaysAgo, 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    }
    // A marker whose folder went, of an owner that ended.
    writeMarker(QStringLiteral("pelloran-00000000-0000-0000-0000-000000000000"),
                endedPid + " 12345 " + boot);
    // Not an export folder: never touched.
    ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("pelloran-notes")));
    // Of an owner that ended, but open to other users, who may have put anything inside: it is
    // not what this product makes, and stays with its marker.
    const QString open = foreignFolder(endedPid + " 12345 " + boot,
                                       PrivatePermissions::folder | QFile::WriteOther
                                           | QFile::ExeOther | QFile::ReadOther);

    EXPECT_EQ(PrivateExportFolder::removeAbandoned(), 4);
    QStringList left = everything();
    left.sort();
    QStringList expected{ ours,
                          QLatin1Char('.') + ours + QStringLiteral(".owner"),
                          QStringLiteral("pelloran-notes"),
                          unmarkedFresh,
                          open,
                          QLatin1Char('.') + open + QStringLiteral(".owner") };
    expected.sort();
    EXPECT_EQ(left, expected);
    (void)dead;
    (void)reused;
    (void)earlierBoot;
    (void)unmarked;
}

TEST_F(PrivateExportFolderTest, ANameThatLeavesTheFolderWritesNothing)
{
    for (const QString &name : { QStringLiteral("../escape.csv"), QStringLiteral("a/b.csv"),
                                 QStringLiteral(".."), QStringLiteral("") }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(PrivateExportFolder::makePrivateFile("x", name), FileSystemError);
    }
    // Nothing escaped, and the folder made for each refused name is gone again, marker and all.
    EXPECT_TRUE(everything().isEmpty());
}

TEST_F(PrivateExportFolderTest, SafeCSVNameIsOnePlainComponent)
{
    struct Case
    {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        { QStringLiteral("vantor-ledger-2026-03-01_2026-03-31.csv"),
          QStringLiteral("vantor-ledger-2026-03-01_2026-03-31.csv") },
        { QStringLiteral("../../home/u/.bashrc"), QStringLiteral("bashrc.csv") },
        { QStringLiteral("..\\..\\x.CSV"), QStringLiteral("x.csv") },
        { QStringLiteral("report.exe"), QStringLiteral("report.exe.csv") },
        { QStringLiteral("a b\n:c.csv.csv"), QStringLiteral("abc.csv.csv") },
        { QStringLiteral("账本.csv"), QStringLiteral("export.csv") },
        { QStringLiteral(".."), QStringLiteral("export.csv") },
        { QStringLiteral(""), QStringLiteral("export.csv") },
        { QStringLiteral("x").repeated(300), QStringLiteral("x").repeated(200) + ".csv" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrivateExportFolder::safeCSVName(c.name), c.expected) << c.name.toStdString();
}

TEST_F(PrivateExportFolderTest, UniqueNamesCarryAFreshUpperCaseUUID)
{
    const QString a = PrivateExportFolder::uniqueCSVName(QStringLiteral("pelloran-capital-"));
    const QString b = PrivateExportFolder::uniqueCSVName(QStringLiteral("pelloran-capital-"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^pelloran-capital-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.csv$"))
            .match(a)
            .hasMatch());
}

} // namespace
