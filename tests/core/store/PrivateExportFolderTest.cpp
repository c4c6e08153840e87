// Private export folders: owner-only folder and file, a folder per export, and a file name
// that can never leave its folder.
#include "store/PrivateExportFolder.h"

#include "store/FileSystemError.h"
#include "store/PrivatePermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// QFile reports the user's and the owner's bits alike; only the owner and others matter here.
QFile::Permissions posixBits(const QString &path)
{
    return QFile::permissions(path)
        & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
           | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
           | QFile::ExeOther);
}

// Points the system's temporary directory at a folder of the test's own, so that what the
// functions create can be listed exactly while other tests run beside this one.
class PrivateExportFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_root.path().toUtf8());
        ASSERT_EQ(QDir::tempPath(), m_root.path());
    }
    void TearDown() override { qputenv("TMPDIR", m_previous); }

    [[nodiscard]] QStringList exportFolders() const
    {
        return QDir(m_root.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_root;
    QByteArray m_previous;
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
}

TEST_F(PrivateExportFolderTest, ANameThatLeavesTheFolderWritesNothing)
{
    for (const QString &name : { QStringLiteral("../escape.csv"), QStringLiteral("a/b.csv"),
                                 QStringLiteral(".."), QStringLiteral("") }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(PrivateExportFolder::makePrivateFile("x", name), FileSystemError);
    }
    // Nothing escaped, and the folder made for each refused name is gone again.
    EXPECT_TRUE(exportFolders().isEmpty());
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
