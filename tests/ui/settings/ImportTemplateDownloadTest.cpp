#include "settings/ImportTemplateDownload.h"
#include "settings/WorkspaceSettingsView.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QByteArray kTemplateBytes
    = "\"\xE6\x97\xA5\xE6\x9C\x9F Date\",\"\xE7\xB1\xBB\xE5\x9E\x8B Type\","
      "\"\xE8\xB4\xA6\xE6\x88\xB7 Account\",\"\xE5\xB8\x81\xE7\xA7\x8D Currency\","
      "\"\xE9\x87\x91\xE9\xA2\x9D Amount\",\"\xE5\x88\x86\xE7\xB1\xBB Category\","
      "\"\xE5\xA4\x87\xE6\xB3\xA8 Note\","
      "\"\xE7\x9B\xAE\xE6\xA0\x87\xE8\xB4\xA6\xE6\x88\xB7 Target Account\","
      "\"\xE7\x9B\xAE\xE6\xA0\x87\xE5\xB8\x81\xE7\xA7\x8D Target Currency\","
      "\"\xE7\x9B\xAE\xE6\xA0\x87\xE9\x87\x91\xE9\xA2\x9D Target Amount\"\r\n";

TEST(ImportTemplateDownloadTest, TheDirectorySavesTheExactTemplateBytes)
{
    QTemporaryDir folder;
    OfflineStore store(SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
    WorkspaceSettingsView directory(*store);
    directory.resize(1100, 700);
    directory.show();

    ASSERT_TRUE(directory.rowButton(QStringLiteral("template")));
    directory.rowButton(QStringLiteral("template"))->click();
    auto *dialog = directory.findChild<QFileDialog *>(QStringLiteral("importTemplateDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->selectedFiles().value(0).section(u'/', -1),
              QStringLiteral("Brinvale-ledger-import-template-中英.csv"));

    const QString target = folder.filePath(QStringLiteral("template.csv"));
    dialog->selectFile(target);
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides its own override
    EXPECT_EQ(fileContents(target), kTemplateBytes); // UTF-8, no byte-order mark
    EXPECT_FALSE(store->errorMessage());
}

TEST(ImportTemplateDownloadTest, AnUnwritablePlaceWritesNothing)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/t.csv"));
    EXPECT_FALSE(ImportTemplateDownload::write(missing));
    EXPECT_FALSE(QFile::exists(missing));
    const QString fine = folder.filePath(QStringLiteral("t.csv"));
    ASSERT_TRUE(ImportTemplateDownload::write(fine));
    EXPECT_EQ(fileContents(fine), kTemplateBytes);
}

} // namespace
