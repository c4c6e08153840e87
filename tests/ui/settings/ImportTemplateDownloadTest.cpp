/*
 * Checks saving the import template from the settings directory. A click on the template row opens
 * a save dialog, the test answers it, and the file on disk is compared byte for byte with the
 * expected template. The tests cover a plain save, replacing a file already there, many typed
 * names, a dialog withdrawn with its page, and a place that cannot be written. Files go to a
 * temporary folder that is removed when the test ends.
 */
#include "settings/ImportTemplateDownload.h"
#include "settings/WorkspaceSettingsView.h"
#include "support/ImportTemplateBytes.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"
#include "ui/RealChooser.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ImportTemplateDownloadTest, TheDirectorySavesTheExactTemplateBytes)
{
    QTemporaryDir folder;
    OfflineStore store(SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
    WorkspaceSettingsView directory(*store);
    directory.resize(1100, 700);
    directory.show();

    ASSERT_TRUE(directory.rowButton(QStringLiteral("template")));
    directory.rowButton(QStringLiteral("template"))->click();
    // Found by object name beneath the directory, so the test relies on the dialog being its
    // descendant and on the name staying the same.
    auto *dialog = directory.findChild<QFileDialog *>(QStringLiteral("importTemplateDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // selectedFiles gives whole paths; the part after the last slash is the file name offered to
    // the member.
    EXPECT_EQ(dialog->selectedFiles().value(0).section(u'/', -1),
              QStringLiteral("Brinvale-ledger-import-template-中英.csv"));

    const QString target = folder.filePath(QStringLiteral("template.csv"));
    dialog->selectFile(target);
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides its own override
    EXPECT_EQ(fileContents(target), kImportTemplateBytes); // UTF-8, no byte-order mark
    EXPECT_FALSE(store->errorMessage());
}

// The template saved over a file that is there, through the system's chooser and its question;
// and under every name a member may type, with its extension.
TEST(ImportTemplateDownloadTest, SavingOverAFileThereReplacesItOnceTheMemberSaysSo)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("template.csv"));
    // Known contents that differ from the template, so the checks below can tell a kept file from
    // a replaced one.
    ASSERT_TRUE(placeFile(target, "kept"));
    OfflineStore store(SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
    WorkspaceSettingsView directory(*store);
    directory.resize(1100, 700);
    directory.show();

    ASSERT_TRUE(directory.rowButton(QStringLiteral("template")));
    QTest::mouseClick(directory.rowButton(QStringLiteral("template")), Qt::LeftButton);
    // "Cancel" keeps the file and goes back to the chooser; "Replace" writes the template.
    ASSERT_TRUE(saveOverExisting(QStringLiteral("importTemplateDialog"), target, false,
                                 Typed::withoutExtension));
    EXPECT_EQ(fileContents(target), QByteArray("kept"));
    // No new click on the row comes before this: after "Cancel" the same chooser is still open,
    // and this answers it a second time.
    ASSERT_TRUE(saveOverExisting(QStringLiteral("importTemplateDialog"), target, true));
    EXPECT_EQ(fileContents(target), kImportTemplateBytes);
    EXPECT_FALSE(store->errorMessage());

    // Opens a fresh dialog with a click and then runs the given answer, so the helpers below can
    // repeat the whole save as often as they need.
    const auto save = [&](const std::function<void()> &answer) {
        QTest::mouseClick(directory.rowButton(QStringLiteral("template")), Qt::LeftButton);
        answer();
    };
    saveUnderEveryTypedName(QStringLiteral("importTemplateDialog"), QStringLiteral("csv"),
                            kImportTemplateBytes, save);
    EXPECT_FALSE(store->errorMessage());
    saveThatCannotBeWritten(QStringLiteral("importTemplateDialog"), QStringLiteral("csv"), save);
}

// The template's save dialog belongs to the directory on screen: whatever takes the directory
// off screen closes it unanswered, and the name the member had typed is never written.
TEST(ImportTemplateDownloadTest, TheSaveDialogClosesUnansweredWhenTheDirectoryGoesOffScreen)
{
    QTemporaryDir folder;
    OfflineStore store(SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
    // The workspace's stack of pages, in small.
    QStackedWidget window;
    // The stack takes ownership of both pages in addWidget, so neither is deleted by hand. The
    // store is declared before the stack and therefore outlives the directory that uses it.
    auto *directory = new WorkspaceSettingsView(*store);
    auto *otherPage = new QWidget;
    window.addWidget(directory);
    window.addWidget(otherPage);
    window.resize(1100, 700);
    window.show();

    struct Case
    {
        const char *name;
        std::function<void()> withdraw;
        std::function<void()> restore;
    };
    // Each restore undoes its own withdraw, so the next case starts with the directory on screen
    // again. The lambdas capture by reference and run only while the window and both pages exist.
    const Case cases[] = {
        { "another page in its place", [&] { window.setCurrentWidget(otherPage); },
          [&] {
              window.setCurrentWidget(directory);
          } },
        { "the directory hidden", [&] { directory->hide(); },
          [&] {
              directory->show();
          } },
        { "its window hidden", [&] { window.hide(); },
          [&] {
              window.show();
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Confirms that the previous case was undone; otherwise the dialog would be opened from a
        // page already hidden.
        ASSERT_TRUE(directory->isVisible());
        ASSERT_TRUE(directory->rowButton(QStringLiteral("template")));
        directory->rowButton(QStringLiteral("template"))->click();
        // A QPointer turns null when its dialog is deleted, so it can still be examined after the
        // withdrawal.
        QPointer<QFileDialog> dialog = waitForChooser(QStringLiteral("importTemplateDialog"));
        ASSERT_TRUE(dialog);
        // The case name goes into the file name, as in "the directory hidden.csv", so a file
        // written in one case cannot be mistaken for another's.
        const QString target = folder.filePath(QString::fromLatin1(c.name) + ".csv");
        typeIntoChooser(dialog, target);

        // The name has been typed but not accepted, so closing the dialog must count as no answer:
        // no file and no error message.
        c.withdraw();
        EXPECT_TRUE(chooserWithdrawn(dialog));
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(store->errorMessage());
        c.restore();
    }
}

TEST(ImportTemplateDownloadTest, AnUnwritablePlaceWritesNothing)
{
    QTemporaryDir folder;
    // None of the three folders in this path exists, so the file cannot be created there and write
    // has to report it by returning false.
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/t.csv"));
    EXPECT_FALSE(ImportTemplateDownload::write(missing));
    EXPECT_FALSE(QFile::exists(missing));
    // The same call one level up, in a folder that exists, succeeds, which ties the failure above
    // to the place.
    const QString fine = folder.filePath(QStringLiteral("t.csv"));
    ASSERT_TRUE(ImportTemplateDownload::write(fine));
    EXPECT_EQ(fileContents(fine), kImportTemplateBytes);
}

} // namespace
